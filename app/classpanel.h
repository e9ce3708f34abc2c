#pragma once

#include "usecases/classediting.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QColorDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace mensorix {
class Document;
class Session;
}

// The class panel of the right column, under the scale library: the list
// `klassen` with "Ohne Klasse" first, the name field `klassenname` and the
// buttons `klasseneu`, `klasseumbenennen`, `klassefarbe` and `klasseloeschen`.
// Choosing an entry makes it the current class; so do the keys 1 to 9 while
// the picture has the focus. The list's changes are the core's; the panel
// shows the session's list and reports what the user does.
class ClassPanel : public QObject {
    Q_OBJECT

public:
    // dialogParent: the window that the colour dialog and the questions belong to.
    ClassPanel(mensorix::Session& session, mensorix::Document& document, QWidget* column,
        QWidget* dialogParent);

    QGroupBox* box = nullptr;
    QListWidget* list = nullptr; // klassen
    QLineEdit* name = nullptr; // klassenname
    QPushButton* addButton = nullptr; // klasseneu
    QPushButton* renameButton = nullptr; // klasseumbenennen
    QPushButton* colorButton = nullptr; // klassefarbe
    QPushButton* removeButton = nullptr; // klasseloeschen
    QColorDialog* colorDialog = nullptr;
    // "Klasse „Kern“: 37" in the status bar, once the user has classes.
    QLabel* status = nullptr;

    // Reads the list from its file at start; a problem adds a text to messages.
    void load(QStringList* messages);
    // Shows the session's list with its current class.
    void showClasses();
    // The first row of the measurement the user selected (selection tool or
    // table), which a class chosen in the list is given to; -1 for none.
    void setSelectedRow(std::function<int()> selectedRow)
    {
        m_selectedRow = std::move(selectedRow);
    }
    // The measurements were put back (undo, redo, a file): the list shows the
    // classes they name.
    void measurementsRestored();
    // The count of the current class, after each redraw: the measurements
    // changed, or their classes.
    void updateStatus();
    mensorix::ClassEditing& editing() { return m_editing; }
    // The keys 1 to 9 typed on this widget choose a class.
    void watchKeys(QObject* widget);
    // The entry the list marks: the current class.
    int chosenIndex() const;
    // Where the last context menu on a watched widget was asked for, in its coordinates.
    QPoint contextMenuAt() const { return m_contextMenuAt; }

signals:
    // The user chose the entry as the current class (list or key).
    void classChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addClicked();
    void renameClicked();
    void colorClicked();
    void removeClicked();
    void choose(int index);
    // Shows a refusal, if any; true when there was none.
    bool accepted(const QString& refusal);
    void enableButtons();

    mensorix::Session& m_session;
    mensorix::ClassEditing m_editing;
    QWidget* m_dialogParent;
    std::function<int()> m_selectedRow;
    QPoint m_contextMenuAt;
};
