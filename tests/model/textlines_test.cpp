/*
 * Table-driven checks of how a text is cut into lines: CR, LF and CR LF each end a line, a NUL
 * ends the whole text, and the part after the last break counts only if it has characters.
 */
#include "model/textlines.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

struct SplitCase {
    const char* name;
    QString text;
    QStringList lines;
};

class SplitLines : public testing::TestWithParam<SplitCase> { };

TEST_P(SplitLines, GivesTheLines)
{
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
}

// In "a\n\rb" LF ends "a" and CR then ends an empty line, leaving "b"; only CR directly before LF
// pairs up, so "\r\n" alone gives one empty line.
INSTANTIATE_TEST_SUITE_P(TextLines, SplitLines,
    testing::Values(SplitCase { "Empty", "", {} }, SplitCase { "NoBreak", "a", { "a" } },
        SplitCase { "CrLf", "a\r\nb", { "a", "b" } }, SplitCase { "Cr", "a\rb", { "a", "b" } },
        SplitCase { "Lf", "a\nb", { "a", "b" } },
        SplitCase { "Mixed", "a\rb\nc\r\nd", { "a", "b", "c", "d" } },
        SplitCase { "FinalBreakMakesNoEmptyLine", "a\r\nb\r\n", { "a", "b" } },
        SplitCase { "OnlyABreak", "\r\n", { "" } },
        SplitCase { "EmptyLinesKept", "a\n\n\nb\n\n", { "a", "", "", "b", "" } },
        SplitCase { "LfCrIsTwoBreaks", "a\n\rb", { "a", "", "b" } },
        SplitCase { "CrCrLfIsTwoBreaks", "a\r\r\nb", { "a", "", "b" } },
        SplitCase { "NulEndsTheText",
            QStringLiteral("a\r\nb") + QChar(0) + QStringLiteral("c\r\nd"), { "a", "b" } },
        SplitCase { "NulAtTheStart", QString(QChar(0)) + QStringLiteral("a"), {} }),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

} // namespace
