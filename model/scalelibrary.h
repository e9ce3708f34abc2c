#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mensorix {

// The scale name list's own entry for "no stored scale, measure a new reference".
inline const QString kNewReferenceEntry = QStringLiteral("Messung durchführen ...");

// The stored calibrations, three lines per entry in the order they were stored:
// name, real length of the full image width (a number text), unit. The lines
// are kept as they are, so a file whose line count is not a multiple of three
// is written back unchanged.
class ScaleLibrary {
public:
    struct Entry {
        QString name;
        QString length;
        QString unit;
    };

    // Starts with the sample entries, which stay when there is no scale file.
    ScaleLibrary();

    // One addition or removal of this run, as the lines of the entry.
    struct Change {
        enum Kind { Added, Removed } kind;
        QStringList lines;
    };

    static QStringList sampleLines();

    const QStringList& lines() const { return m_lines; }
    // The lines as a scale file gave them: they become the base that this run's
    // changes are counted from.
    void setLines(const QStringList& lines);
    // The lines the library started from, before any change of this run.
    const QStringList& baseLines() const { return m_baseLines; }
    const QList<Change>& changes() const { return m_changes; }
    // Another window may have changed the scale file since it was read: its
    // entries stay, and this run's additions and removals are made to them in
    // the order they were made here. A removal takes the first entry with the
    // same lines and is dropped when no entry has them any more.
    static QStringList applyChanges(QStringList lines, const QList<Change>& changes);

    // Every third line from the first; an incomplete last entry still has a name.
    QStringList names() const;
    // The names and kNewReferenceEntry in the order the list shows them: German
    // collation, case-insensitive, equal entries kept in the given order.
    static QStringList sortedListEntries(const QStringList& names);

    void append(const QString& name, const QString& lengthText, const QString& unit);
    // Choosing a name applies the last entry of that name...
    std::optional<Entry> findLast(const QString& name) const;
    // ... while deleting removes the first one. Returns false when no entry has the name.
    bool removeFirst(const QString& name);

private:
    QStringList m_lines;
    QStringList m_baseLines;
    QList<Change> m_changes;
};

} // namespace mensorix
