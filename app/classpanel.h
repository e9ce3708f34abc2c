#pragma once

#include "usecases/classediting.h"

#include <QObject>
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
    ClassPanel(mensorix::Session& session, QWidget* column, QWidget* dialogParent);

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
    // How many measurements have the class of an entry, for the status bar.
    void setCounter(std::function<int(int index)> counter) { m_counter = std::move(counter); }
    void updateStatus();
    // The keys 1 to 9 typed on this widget choose a class.
    void watchKeys(QObject* widget);
    // The entry the list marks: the current class.
    int chosenIndex() const;

signals:
    // The user chose the entry as the current class (list or key).
    void classChosen(int index);
    // A class was renamed or given another colour: what is drawn in it changes.
    void classesChanged();
    // The user agreed to delete the class of this name; the list no longer holds it.
    void classRemoved(const QString& name);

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
    std::function<int(int)> m_counter;
};
