#include "files/measurementchoicefile.h"
#include "files/textfile.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

TEST(MeasurementChoice, StartsWithImageJsAreaMeanAndMinMax)
{
    const MeasurementChoice choice;
    for (int g = 0; g < kMeasurementGroupCount; ++g) {
        const auto group = MeasurementGroup(g);
        const bool expected = group == MeasurementGroup::Area || group == MeasurementGroup::Mean
            || group == MeasurementGroup::Min;
        EXPECT_EQ(choice.chosen(group), expected) << measurementGroupKey(group);
    }
    EXPECT_TRUE(choice.shows(ResultColumn::Max, SelectionKind::Polygon));
    EXPECT_FALSE(choice.shows(ResultColumn::Perim, SelectionKind::Polygon));
    // ImageJ adds a line's length and a straight line's or an angle's angle.
    EXPECT_TRUE(choice.shows(ResultColumn::Length, SelectionKind::Polyline));
    EXPECT_FALSE(choice.shows(ResultColumn::Length, SelectionKind::Freehand));
    EXPECT_TRUE(choice.shows(ResultColumn::Angle, SelectionKind::StraightLine));
    EXPECT_TRUE(choice.shows(ResultColumn::Angle, SelectionKind::Angle));
    EXPECT_FALSE(choice.shows(ResultColumn::Angle, SelectionKind::Polyline));
    EXPECT_FALSE(choice.shows(ResultColumn::Angle, SelectionKind::Polygon));
}

TEST(MeasurementChoice, GroupsGiveImageJsColumns)
{
    int columns = 0;
    for (int g = 0; g < kMeasurementGroupCount; ++g)
        columns += int(groupColumns(MeasurementGroup(g)).size());
    // Every column but Length, which only lines have, once.
    EXPECT_EQ(columns, kResultColumnCount - 1);
    EXPECT_EQ(groupColumns(MeasurementGroup::Shape),
        (std::vector {
            ResultColumn::Circ, ResultColumn::AR, ResultColumn::Round, ResultColumn::Solidity }));
    EXPECT_EQ(groupColumns(MeasurementGroup::Feret),
        (std::vector { ResultColumn::Feret, ResultColumn::FeretX, ResultColumn::FeretY,
            ResultColumn::FeretAngle, ResultColumn::MinFeret }));
    EXPECT_EQ(groupColumns(MeasurementGroup::Integrated),
        (std::vector { ResultColumn::IntDen, ResultColumn::RawIntDen }));
}

TEST(MeasurementChoiceFile, KeepsTheChoiceAndReadsAnythingElseAsTheDefaults)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(kMeasurementChoiceFileName);
    EXPECT_EQ(readMeasurementChoice(path), MeasurementChoice()) << "missing";

    MeasurementChoice chosen;
    chosen.set(MeasurementGroup::Area, false);
    chosen.set(MeasurementGroup::Feret, true);
    chosen.set(MeasurementGroup::Kurtosis, true);
    writeMeasurementChoice(path, chosen);
    EXPECT_EQ(readMeasurementChoice(path), chosen);
    EXPECT_EQ(readMeasurementChoice(path + QStringLiteral(".x")), MeasurementChoice());
    EXPECT_EQ(measurementChoiceFromText(measurementChoiceText(MeasurementChoice::everything())),
        MeasurementChoice::everything());
    // Lines end CR LF; a file edited with LF only reads the same.
    QByteArray lf = measurementChoiceText(chosen);
    EXPECT_TRUE(lf.startsWith("area=nein\r\nmean=ja\r\n"));
    lf.replace("\r\n", "\n");
    EXPECT_EQ(measurementChoiceFromText(lf), chosen);

    const QByteArray whole = measurementChoiceText(chosen);
    const QByteArray damaged[] = {
        whole.left(whole.size() / 2), // cut off: groups missing
        whole + "feret=ja\r\n", // a group twice
        QByteArray(whole).replace("feret=ja", "feret=vielleicht"),
        QByteArray(whole).replace("feret=ja", "feret"),
        whole + "farbe=ja\r\n",
        QByteArray("\0\1\2\3", 4),
        QByteArray(100000, 'a'),
    };
    for (const QByteArray& text : damaged) {
        writeFileBytes(path, text);
        EXPECT_EQ(readMeasurementChoice(path), MeasurementChoice()) << text.left(60).toStdString();
    }
    // A folder under the name.
    QFile::remove(path);
    ASSERT_TRUE(QDir(folder.path()).mkdir(kMeasurementChoiceFileName));
    EXPECT_EQ(readMeasurementChoice(path), MeasurementChoice());
    EXPECT_THROW(writeMeasurementChoice(path, chosen), FileError);
}
