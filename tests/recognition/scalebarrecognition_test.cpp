#include "recognition/scalebarrecognition.h"

#include <QFile>
#include <QImage>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

struct ExpectedBar {
    QString file;
    QPoint start;
    QPoint end;
    double value;
    QString unit;
};

std::vector<ExpectedBar> expectedBars()
{
    std::vector<ExpectedBar> bars;
    QFile table(QStringLiteral(MENSORIX_TESTDATA_DIR "/scalebars/expected.tsv"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return bars;
    QTextStream rows(&table);
    rows.readLine();
    while (!rows.atEnd()) {
        const QStringList cells = rows.readLine().split(QLatin1Char('\t'));
        if (cells.size() != 7)
            continue;
        bars.push_back({ cells[0], QPoint(cells[1].toInt(), cells[2].toInt()),
            QPoint(cells[3].toInt(), cells[4].toInt()), cells[5].toDouble(), cells[6] });
    }
    return bars;
}

TEST(ScaleBarRecognition, FindsEveryBarOfTheTestSetAndReadsItsLabel)
{
    const auto expected = expectedBars();
    ASSERT_GE(expected.size(), 20u);
    for (const ExpectedBar& bar : expected) {
        SCOPED_TRACE(bar.file.toStdString());
        const QImage picture(QStringLiteral(MENSORIX_TESTDATA_DIR "/scalebars/") + bar.file);
        ASSERT_FALSE(picture.isNull());
        const auto found = findScaleBar(picture);
        ASSERT_TRUE(found.has_value());
        EXPECT_LE(std::abs(found->bar.start().x() - bar.start.x()), 1);
        EXPECT_LE(std::abs(found->bar.start().y() - bar.start.y()), 1);
        EXPECT_LE(std::abs(found->bar.end().x() - bar.end.x()), 1);
        ASSERT_TRUE(found->label.has_value());
        EXPECT_DOUBLE_EQ(found->label->value, bar.value);
        EXPECT_EQ(found->label->unit, bar.unit);
    }
}

TEST(ScaleBarRecognition, PicturesWithoutABarGiveNoneOrNoLabel)
{
    for (const char* name : { "real/cell.png", "real/coins.png", "real/ihc.png" }) {
        const QImage picture(QStringLiteral(MENSORIX_TESTDATA_DIR "/") + QLatin1String(name));
        ASSERT_FALSE(picture.isNull()) << name;
        const auto found = findScaleBar(picture);
        if (found)
            EXPECT_FALSE(found->label.has_value()) << name;
    }
}

} // namespace
