/*
 * Keeps named reference lengths as a flat list of lines, three to an entry: name, length text and
 * unit. Entries are found by stepping in threes from the start, so additions and removals must
 * keep that grouping. Each one is also recorded, and applyChanges can replay the record on another
 * list of lines. Names may repeat: findLast takes the last match, removeFirst the first.
 */
#include "model/scalelibrary.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace mensorix {

namespace {
constexpr qsizetype kLinesPerEntry = 3;
}

ScaleLibrary::ScaleLibrary()
    : m_lines(sampleLines())
    , m_baseLines(m_lines)
{
}

void ScaleLibrary::setLines(const QStringList& lines)
{
    m_lines = lines;
    // The recorded changes count from these base lines, so both are reset together.
    m_baseLines = lines;
    m_changes.clear();
}

QStringList ScaleLibrary::sampleLines()
{
    return {
        QStringLiteral("abc"),
        QStringLiteral("90"),
        QStringLiteral("µm"),
        QStringLiteral("ashgö"),
        QStringLiteral("200"),
        QStringLiteral("µm"),
        QStringLiteral("jkdghlk"),
        QStringLiteral("1000"),
        QStringLiteral("µm"),
        QStringLiteral("ttttttt"),
        QStringLiteral("5000"),
        QStringLiteral("µm"),
    };
}

QStringList ScaleLibrary::names() const
{
    QStringList result;
    for (qsizetype i = 0; i < m_lines.size(); i += kLinesPerEntry)
        result.append(m_lines.at(i));
    return result;
}

QStringList ScaleLibrary::sortedListEntries(const QStringList& names)
{
    QStringList entries = names;
    entries.append(kNewReferenceEntry);
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal, such as two differing only in case, keep their order in the list.
    std::stable_sort(entries.begin(), entries.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return entries;
}

void ScaleLibrary::append(const QString& name, const QString& lengthText, const QString& unit)
{
    const QStringList entry = { name, lengthText, unit };
    m_lines << entry;
    m_changes.append({ Change::Added, entry });
}

std::optional<ScaleLibrary::Entry> ScaleLibrary::findLast(const QString& name) const
{
    std::optional<Entry> found;
    for (qsizetype i = 0; i < m_lines.size(); i += kLinesPerEntry) {
        // The search runs on after a match so that a later duplicate wins. value() gives an empty
        // text where a cut-off last entry lacks lines.
        if (m_lines.at(i) == name)
            found = Entry { m_lines.at(i), m_lines.value(i + 1), m_lines.value(i + 2) };
    }
    return found;
}

bool ScaleLibrary::removeFirst(const QString& name)
{
    for (qsizetype i = 0; i < m_lines.size(); i += kLinesPerEntry) {
        if (m_lines.at(i) == name) {
            // A last entry may be incomplete: with 7 lines, the one at index 6 has a single line
            // to remove.
            const qsizetype count = std::min(kLinesPerEntry, m_lines.size() - i);
            m_changes.append({ Change::Removed, m_lines.mid(i, count) });
            m_lines.remove(i, count);
            return true;
        }
    }
    return false;
}

QStringList ScaleLibrary::applyChanges(QStringList lines, const QList<Change>& changes)
{
    for (const Change& change : changes) {
        if (change.kind == Change::Added) {
            lines << change.lines;
            continue;
        }
        for (qsizetype i = 0; i < lines.size(); i += kLinesPerEntry) {
            // All lines must match, so an entry with the same name but another length or unit
            // stays. A removal that finds no match changes nothing.
            if (lines.mid(i, kLinesPerEntry) == change.lines) {
                lines.remove(i, change.lines.size());
                break;
            }
        }
    }
    return lines;
}

} // namespace mensorix
