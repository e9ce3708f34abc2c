#pragma once

#include "model/classlist.h"
#include "model/measurementid.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace mensorix {

class Document;
class Session;

// Every measurement made since the document's last step gets the current
// class, unless it has one; true when one did (it is to be drawn anew).
bool giveNewMeasurementsTheCurrentClass(Session& session, const Document& document);

// The changes of the classes that the class panel and the picture's context
// menu start. The list is the user's, like the scale library: it is kept in its
// file beside the settings file at every change. Each change of the list or
// of a measurement's class is drawn and made one undo step of the document,
// which holds the list with the measurements, so that undo puts both back
// together. Choosing the current class is no step: it changes nothing drawn.
class ClassEditing {
public:
    ClassEditing(Session& session, Document& document);

    // Reads the list from its file at start; a problem adds one text to messages.
    void load(QStringList* messages);

    // Each returns why the change was refused, empty when it was made. A file
    // that cannot be written, or a picture that cannot be drawn, is reported
    // through the document's host after the change, which stays made.
    QString add(const QString& name);
    // The measurements of the class keep it under its new name.
    QString rename(int index, const QString& name);
    QString recolor(int index, const QColor& color);
    // Removes the class; its measurements become "Ohne Klasse", and the current
    // class too if it was this one.
    QString remove(int index);
    // The class the next measurement gets; false for an index outside the list.
    bool choose(int index);
    // Gives the measurement of the group that row belongs to the class of the
    // entry; false when the row holds no measurement (or the reference) or it
    // has that class already.
    bool assign(int row, int index);
    // Classes the measurements name that the list lacks (a file from another
    // computer, an import) are added, so that they show and can be chosen.
    // No step: the measurements brought them, in the colours given by name
    // (others in colours of their own). Returns how many were added.
    int adoptClassesOfMeasurements(const std::vector<MeasurementClass>& colors = {});

    // How many measurements besides the reference have the class of the entry.
    int count(int index) const;
    // "Klasse „Kern“: 37": the current class and how many measurements have it.
    QString statusText() const;

    // The names of the steps, in the interface's language.
    static QString addStep();
    static QString renameStep();
    static QString colorStep();
    static QString removeStep();
    static QString assignStep();

private:
    static QString noOwnClass();
    void save();
    void redrawAndRecord(const QString& step);
    // Every measurement of the class from gets the class to.
    void moveMeasurements(const QString& from, const QString& to);

    Session& m_session;
    Document& m_document;
};

} // namespace mensorix
