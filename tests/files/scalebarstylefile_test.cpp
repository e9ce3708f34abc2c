#include "files/scalebarstylefile.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

using Style = ScaleBarStyle;

TEST(ScaleBarStyleFile, theDefaultStyleIsWrittenInWordsAndAMissingFileGivesIt)
{
    EXPECT_EQ(scaleBarStyleText(Style {}),
        QByteArray("Groesse=wie bisher\nFarbe=wie bisher\nHintergrund=wie bisher\n"
                   "Ecke=unten rechts\nBeschriftung=rechts\n"));
    QTemporaryDir dir;
    QStringList problems;
    EXPECT_EQ(readScaleBarStyle(dir.filePath(kScaleBarStyleFileName), &problems), Style {});
    EXPECT_TRUE(problems.isEmpty());
}

// Every value of every part survives the file.
TEST(ScaleBarStyleFile, everyStyleReadsBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kScaleBarStyleFileName);
    int styles = 0;
    for (const auto size : { Style::Size::Fixed, Style::Size::Relative })
        for (const auto color : { Style::Color::Canvas, Style::Color::Black, Style::Color::White,
                 Style::Color::Automatic })
            for (const auto background : { Style::Background::Canvas, Style::Background::WhiteBox,
                     Style::Background::Outline })
                for (const auto corner : { Style::Corner::LowerRight, Style::Corner::LowerLeft,
                         Style::Corner::UpperRight, Style::Corner::UpperLeft })
                    for (const auto label :
                        { Style::LabelPlace::Right, Style::LabelPlace::Above }) {
                        const Style style { size, color, background, corner, label };
                        QStringList problems;
                        EXPECT_EQ(
                            scaleBarStyleFromText(scaleBarStyleText(style), &problems), style);
                        EXPECT_TRUE(problems.isEmpty());
                        ++styles;
                    }
    EXPECT_EQ(styles, 192);

    const Style style { Style::Size::Relative, Style::Color::Automatic, Style::Background::Outline,
        Style::Corner::UpperLeft, Style::LabelPlace::Above };
    writeScaleBarStyle(path, style);
    QStringList problems;
    EXPECT_EQ(readScaleBarStyle(path, &problems), style);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(fileBytes(path),
        "Groesse=relativ\nFarbe=automatisch\nHintergrund=Umriss\nEcke=oben links\n"
        "Beschriftung=oben\n");
}

// A file written by hand: blanks and CR LF are forgiven, parts in any order,
// a missing part keeps its default; an unknown line is named and changes nothing.
TEST(ScaleBarStyleFile, unknownLinesAreNamedAndTheRestApplies)
{
    QStringList problems;
    const Style style = scaleBarStyleFromText(
        "Ecke = oben links\r\nFarbe=lila\r\n\r\nGroesse=relativ\r\nSchatten=ja\r\n", &problems);
    EXPECT_EQ(style.corner, Style::Corner::UpperLeft);
    EXPECT_EQ(style.size, Style::Size::Relative);
    EXPECT_EQ(style.color, Style::Color::Canvas);
    EXPECT_EQ(style.background, Style::Background::Canvas);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].startsWith("Zeile 2: \"Farbe=lila\"")) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].startsWith("Zeile 5: \"Schatten=ja\"")) << problems[1].toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(kScaleBarStyleFileName);
    putFile(path, "Farbe=lila\n");
    problems.clear();
    EXPECT_EQ(readScaleBarStyle(path, &problems), Style {});
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(kScaleBarStyleFileName)) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains("Zeile 1")) << problems[0].toStdString();

    // A folder in the file's place cannot be read: the default and one message.
    QDir(dir.path()).mkpath("Ordner.txt");
    problems.clear();
    EXPECT_EQ(readScaleBarStyle(dir.filePath("Ordner.txt"), &problems), Style {});
    EXPECT_EQ(problems.size(), 1);
}

} // namespace
