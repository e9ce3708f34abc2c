#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace mensorix {

// A class that measurements belong to: its name and the colour they are drawn in.
struct MeasurementClass {
    QString name;
    QColor color;

    bool operator==(const MeasurementClass&) const = default;
};

// The classes the user counts and measures by. Entry 0 is always "Ohne Klasse",
// the class of every measurement nobody classified: its name is empty (files
// write nothing for it) and it has no colour of its own, so its measurements keep
// the measurement colour. The user's classes follow in the order they were made.
class ClassList {
public:
    ClassList() = default;
    // The user's classes, in order; entries that could not be added (empty or
    // repeated names) are left out.
    explicit ClassList(const std::vector<MeasurementClass>& userClasses);

    // With "Ohne Klasse".
    int count() const { return int(m_classes.size()) + 1; }
    // Entry 0 is "Ohne Klasse"; an index outside the list reads as it too.
    MeasurementClass at(int index) const;
    QString name(int index) const { return at(index).name; }
    const std::vector<MeasurementClass>& userClasses() const { return m_classes; }
    // Every entry's name, the empty one of "Ohne Klasse" first.
    QStringList names() const;
    // The entry of a name: 0 for the empty name, -1 for a name not in the list.
    int indexOf(const QString& name) const;

    // Why a name cannot be given to the class at index (-1 for a new one): empty,
    // "Ohne Klasse", a line break, too long, or another class's name. Empty when
    // the name is fine.
    QString refusal(const QString& name, int index = -1) const;
    // Each returns false and changes nothing where refusal() says no, or for
    // entry 0, which can be neither renamed, recoloured nor deleted.
    bool add(const QString& name, const QColor& color);
    bool rename(int index, const QString& name);
    bool setColor(int index, const QColor& color);
    bool remove(int index);
    // Adds the names that the list does not hold yet, each in a colour of its own
    // unless colors gives one (by name); returns how many were added.
    int addMissing(const QStringList& names, const std::vector<MeasurementClass>& colors = {});

    // A colour for the n-th new class (from 0): distinct, strong hues that show on
    // grey and coloured pictures alike.
    static QColor proposedColor(int n);

    bool operator==(const ClassList&) const = default;

private:
    std::vector<MeasurementClass> m_classes;
};

// The caption of entry 0, untranslated: "Ohne Klasse".
QString noClassCaption();

} // namespace mensorix
