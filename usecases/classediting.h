#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace mensorix {

class Session;

// The changes of the class list that the class panel starts. The list is the
// user's, like the scale library: it is kept in its file beside the settings
// file at every change, and is no step of a document's undo history.
class ClassEditing {
public:
    explicit ClassEditing(Session& session);

    // Reads the list from its file; a problem adds one text to messages.
    void load(QStringList* messages);

    // Each returns why the change was refused, empty when it was made (and
    // written: a file that cannot be written throws FileError after the
    // change).
    QString add(const QString& name);
    QString rename(int index, const QString& name);
    QString recolor(int index, const QColor& color);
    // Removes the class; the current class becomes "Ohne Klasse" if it was this one.
    QString remove(int index);
    // The class the next measurement gets; false for an index outside the list.
    bool choose(int index);

    // "Klasse „Kern“: 37": the current class and how many measurements have it.
    QString statusText(int count) const;

private:
    void save();

    Session& m_session;
};

} // namespace mensorix
