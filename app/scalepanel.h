#pragma once

#include <QObject>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace mensorix {
class Session;
}

// The scale panel of the right column: the scale-bar length `massstab` in
// `GroupBox5`, whose caption names the unit, and the scale library
// `massstabsliste` with `massstabloeschen` in `GroupBox6`. It shows the
// session's library and the calibration in force and reports what the user
// does; the window's handlers apply it.
class ScalePanel : public QObject {
    Q_OBJECT

public:
    ScalePanel(mensorix::Session& session, QWidget* column);
    // The hidden list `massstaebe` that shows the library's lines.
    void setStore(QListWidget* store) { m_store = store; }

    QGroupBox* scaleBarBox = nullptr; // GroupBox5
    QLineEdit* scaleBarLength = nullptr; // massstab
    QGroupBox* libraryBox = nullptr; // GroupBox6
    QListWidget* library = nullptr; // massstabsliste
    QPushButton* removeScale = nullptr; // massstabloeschen

    // The library's lines in the hidden store, and its names in the list with
    // the row given chosen (-1 for none).
    void showStore();
    void showLibrary(int selectedIndex);
    // The library's entry of the row chosen, if it is selected.
    QString chosenEntry() const;
    // The list marks the entry of the calibration in force and status says
    // what it is.
    void showCalibrationInForce(QLabel* status);

    // The scale library's entry an item of the list stands for: a stored
    // scale's name, or the new-reference entry under its translated caption.
    static QString entryOf(const QListWidgetItem& item);

signals:
    // The length's text changed, or its field lost the focus.
    void lengthEdited();
    void lengthLeft();
    void scaleClicked();
    void removeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mensorix::Session& m_session;
    QListWidget* m_store = nullptr;
};
