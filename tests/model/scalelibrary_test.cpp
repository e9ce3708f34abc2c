/*
 * Checks a library of named lengths that is held as one flat list of lines, three per entry: name,
 * length and unit. Names are therefore found at every third line, and the tests cover how reading,
 * appending, searching and removing keep to that grouping, also when the last entry is cut short.
 * The sorted list offered for selection is built separately from the names and contains one
 * additional fixed entry.
 */
#include "model/scalelibrary.h"

#include <gtest/gtest.h>

using namespace mensorix;

// Lets gtest show a QString as readable text in failure messages. It has to stand outside the
// unnamed namespace, because gtest finds it by argument-dependent lookup in the global namespace,
// where QString is declared.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

TEST(ScaleLibrary, StartsWithTheFourSampleEntries)
{
    const ScaleLibrary library;
    EXPECT_EQ(library.lines(),
        QStringList({ "abc", "90", "µm", "ashgö", "200", "µm", "jkdghlk", "1000", "µm", "ttttttt",
            "5000", "µm" }));
    EXPECT_EQ(library.lines(), ScaleLibrary::sampleLines());
    EXPECT_EQ(library.names(), QStringList({ "abc", "ashgö", "jkdghlk", "ttttttt" }));
}

struct NamesCase {
    const char* name;
    QStringList lines;
    QStringList names;
};

class ScaleNames : public testing::TestWithParam<NamesCase> { };

TEST_P(ScaleNames, AreEveryThirdLineFromTheFirst)
{
    // setLines replaces the sample entries a new library starts with. Seven or eight lines still
    // give three names, as an incomplete last entry counts.
    ScaleLibrary library;
    library.setLines(GetParam().lines);
    EXPECT_EQ(library.names(), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(ScaleLibrary, ScaleNames,
    testing::Values(NamesCase { "EmptyFile", {}, {} },
        NamesCase { "OneEntry", { "a", "1", "µm" }, { "a" } },
        NamesCase { "SevenLines", { "a", "1", "µm", "b", "2", "mm", "c" }, { "a", "b", "c" } },
        NamesCase { "EightLines", { "a", "1", "µm", "b", "2", "mm", "c", "3" }, { "a", "b", "c" } },
        NamesCase { "EmptyNameLine", { "", "1", "µm" }, { "" } }),
    [](const testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

struct SortCase {
    const char* name;
    QStringList names;
    QStringList entries;
};

class ListEntries : public testing::TestWithParam<SortCase> { };

TEST_P(ListEntries, AreSortedAlphabeticallyWithTheNewReferenceEntry)
{
    EXPECT_EQ(ScaleLibrary::sortedListEntries(GetParam().names), GetParam().entries);
}

// The additional entry is sorted in like any name, not pinned to one end: it falls between messer
// and Mikro. Case does not count and Ö sorts as O, so names that differ in case alone compare
// equal and must keep their given order. A user's entry with the same text is not merged with it.
INSTANTIATE_TEST_SUITE_P(ScaleLibrary, ListEntries,
    testing::Values(SortCase { "EmptyLibrary", {}, { kNewReferenceEntry } },
        SortCase { "Samples", { "abc", "ashgö", "jkdghlk", "ttttttt" },
            { "abc", "ashgö", "jkdghlk", kNewReferenceEntry, "ttttttt" } },
        SortCase { "CaseIsIgnored", { "zeta", "Alpha", "Mikro", "beta", "messer" },
            { "Alpha", "beta", "messer", kNewReferenceEntry, "Mikro", "zeta" } },
        SortCase { "UmlautsSortWithTheirBaseLetter", { "Pollen", "Öl", "Nadel", "Zelle" },
            { kNewReferenceEntry, "Nadel", "Öl", "Pollen", "Zelle" } },
        SortCase { "EqualEntriesKeepTheirOrder", { "ABC", "abc", "Abc" },
            { "ABC", "abc", "Abc", kNewReferenceEntry } },
        SortCase { "ANameLikeTheNewReferenceEntryIsListedTwice", { kNewReferenceEntry, "x" },
            { kNewReferenceEntry, kNewReferenceEntry, "x" } }),
    [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(ScaleLibrary, AHundredEntriesAreAllListed)
{
    ScaleLibrary library;
    library.setLines({});
    // Padding to three digits makes alphabetical order match numeric order; unpadded, 10 would
    // come before 2.
    for (int i = 0; i < 100; ++i)
        library.append(QStringLiteral("Maßstab %1").arg(i, 3, 10, QLatin1Char('0')), "1", "µm");

    EXPECT_EQ(library.lines().size(), 300);
    const QStringList entries = ScaleLibrary::sortedListEntries(library.names());
    ASSERT_EQ(entries.size(), 101);
    EXPECT_EQ(entries.first(), "Maßstab 000");
    EXPECT_EQ(entries.at(99), "Maßstab 099");
    EXPECT_EQ(entries.last(), kNewReferenceEntry);
}

TEST(ScaleLibrary, AppendedEntriesGoToTheEnd)
{
    ScaleLibrary library;
    library.append("Objektiv 40x", "312,5", "µm");
    // Twelve sample lines plus the three new ones, which therefore start at index 12.
    EXPECT_EQ(library.lines().size(), 15);
    EXPECT_EQ(library.lines().mid(12), QStringList({ "Objektiv 40x", "312,5", "µm" }));
    EXPECT_EQ(library.names().last(), "Objektiv 40x");
}

class DuplicateNames : public testing::Test {
protected:
    // Runs anew for each test, so a removal in one does not affect the others.
    DuplicateNames() { m_library.setLines({ "x", "10", "µm", "y", "20", "mm", "x", "30", "nm" }); }
    ScaleLibrary m_library;
};

TEST_F(DuplicateNames, FindingUsesTheLastEntry)
{
    const auto entry = m_library.findLast("x");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->name, "x");
    EXPECT_EQ(entry->length, "30");
    EXPECT_EQ(entry->unit, "nm");
}

// Searching takes the other end: after the first removal the entry with length 30, the one
// findLast returns, is still there.
TEST_F(DuplicateNames, RemovingTakesTheFirstEntry)
{
    EXPECT_TRUE(m_library.removeFirst("x"));
    EXPECT_EQ(m_library.lines(), QStringList({ "y", "20", "mm", "x", "30", "nm" }));
    EXPECT_TRUE(m_library.removeFirst("x"));
    EXPECT_EQ(m_library.lines(), QStringList({ "y", "20", "mm" }));
    EXPECT_FALSE(m_library.removeFirst("x"));
    EXPECT_EQ(m_library.lines(), QStringList({ "y", "20", "mm" }));
}

TEST_F(DuplicateNames, OnlyNameLinesMatchAndOnlyExactly)
{
    // 20 and mm do occur in the list, but as length and unit, and must not match. Unlike sorting,
    // the comparison respects case and blanks.
    for (const char* text : { "X", "x ", "20", "mm", "" }) {
        EXPECT_FALSE(m_library.findLast(text).has_value()) << text;
        EXPECT_FALSE(m_library.removeFirst(text)) << text;
    }
    EXPECT_EQ(m_library.lines().size(), 9);
}

TEST(ScaleLibrary, AnIncompleteLastEntryReadsAsEmptyAndIsRemovedAsFarAsItGoes)
{
    ScaleLibrary library;
    library.setLines({ "a", "1", "µm", "b", "2" });

    const auto entry = library.findLast("b");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->length, "2");
    EXPECT_EQ(entry->unit, "");

    // Just two lines are left of this entry; removal must stop at the end of the list instead of
    // counting on a third.
    EXPECT_TRUE(library.removeFirst("b"));
    EXPECT_EQ(library.lines(), QStringList({ "a", "1", "µm" }));
}

} // namespace
