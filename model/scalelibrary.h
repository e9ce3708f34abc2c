#pragma once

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

    static QStringList sampleLines();

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }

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
};

} // namespace mensorix
