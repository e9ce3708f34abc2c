// The line profile the panel shows: which line it follows, its samples and
// distances, and its texts for the clipboard and the CSV file.
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "output/profiletext.h"
#include "session/session.h"
#include "usecases/lineprofiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// A 9 x 5 grey picture whose value is ten times x plus y, a reference of 8
// pixels for 4 µm (0.5 µm a pixel), a segment, an area and a chain.
class LineProfilesTest : public ::testing::Test {
protected:
    LineProfilesTest()
    {
        QImage picture(9, 5, QImage::Format_Grayscale8);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.scanLine(y)[x] = uchar(10 * x + y);
        session.startImage(picture);
        session.setReferenceWidth(9);
        session.setUnit(QStringLiteral("µm"));
        setRows({ { kindReference, "0", "4", "8", "4", "8", "4" },
            { kindSeparateSegment, "0", "1", "4", "1" }, { kindPolygonArea, "1", "1" },
            { "", "3", "1" }, { "", "3", "3" }, { kindConnectedSegments, "2", "0", "2", "2" },
            { "", "2", "2", "5", "2" }, {} });
    }
    void setRows(const QList<QStringList>& rows)
    {
        session.table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < 7; ++column)
                session.table.setCell(column, row + 1, rows[row].value(column));
        session.table.recompute(session.numbers);
    }

    QTemporaryDir work;
    Session session { work.path(), NumberTexts(QLatin1Char(',')) };
    LineProfiles profiles;
};

} // namespace

TEST_F(LineProfilesTest, TheSelectedLineOrElseTheLastIsProfiledAndFollowedWhenItMoves)
{
    // Nothing selected: the chain, the last line, walked in hundredths of a
    // pixel down x = 2, then along y = 2, a sample each time a pixel is covered.
    auto chain = profiles.start(session, -1);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->firstRow, 6);
    EXPECT_EQ(chain->name, QStringLiteral("0003-Verbundstrecke"));
    // The walk ends short of the last point, which gets no sample of its own.
    const double walked[] = { 20, 21, 22, 32, 42 };
    ASSERT_EQ(chain->profile.values.size(), std::size(walked));
    for (std::size_t i = 0; i < std::size(walked); ++i)
        EXPECT_NEAR(chain->profile.values[i], walked[i], 1e-9) << i;

    // The segment along y = 1 from x = 0 to 4: five samples, both ends included.
    auto segment = profiles.start(session, 2);
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->name, QStringLiteral("0001-Strecke"));
    EXPECT_EQ(segment->profile.values, (std::vector<double> { 1, 11, 21, 31, 41 }));
    EXPECT_EQ(segment->profile.distances, (std::vector<double> { 0, 0.5, 1, 1.5, 2 }));
    EXPECT_EQ(segment->profile.unit, QStringLiteral("µm"));

    // Moved down a pixel, it is followed; an area selected leaves it followed.
    session.table.setCell(Y1, 2, "2");
    session.table.setCell(Y2, 2, "2");
    auto moved = profiles.follow(session, 3);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->firstRow, 2);
    EXPECT_EQ(moved->profile.values, (std::vector<double> { 2, 12, 22, 32, 42 }));
    // The reference selected is profiled, half a pixel apart between sample centres.
    auto reference = profiles.follow(session, 1);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->name, QStringLiteral("0000-Referenz"));
    EXPECT_EQ(reference->profile.values.size(), 9u);

    // Gone, the segment gives way to the last line; without lines there is none.
    profiles.start(session, 2);
    setRows({ { kindReference, "0", "4", "8", "4", "8", "4" }, { kindPolygonArea, "1", "1" },
        { "", "3", "1" }, { "", "3", "3" }, {} });
    auto last = profiles.follow(session, -1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->firstRow, 1);
    setRows({ { kindReference }, { kindPolygonArea, "1", "1" }, { "", "3", "1" }, {} });
    EXPECT_FALSE(profiles.follow(session, -1));
}

TEST_F(LineProfilesTest, WithoutACalibrationTheDistancesArePixels)
{
    setRows({ { kindReference }, { kindSeparateSegment, "0", "0", "0", "3" }, {} });
    auto profile = profiles.start(session, -1);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->profile.unit, QStringLiteral("px"));
    EXPECT_EQ(profile->profile.distances, (std::vector<double> { 0, 1, 2, 3 }));
    EXPECT_EQ(profile->profile.values, (std::vector<double> { 0, 1, 2, 3 }));
}

TEST(ProfileTexts, TheClipboardAndTheCsvFileFollowTheDecimalSeparator)
{
    const LineProfile profile { { 0, 0.5, 1.25 }, { 12, 7.5, 1.0 / 3 }, QStringLiteral("µm") };
    const struct {
        QChar decimal;
        QString clipboard;
        QString csv;
    } cases[] = {
        { QLatin1Char(','), "0\t12\r\n0,5\t7,5\r\n1,25\t0,3333333333\r\n",
            "Abstand [µm];Grauwert\r\n0;12\r\n0,5;7,5\r\n1,25;0,3333333333\r\n" },
        { QLatin1Char('.'), "0\t12\r\n0.5\t7.5\r\n1.25\t0.3333333333\r\n",
            "Abstand [µm],Grauwert\r\n0,12\r\n0.5,7.5\r\n1.25,0.3333333333\r\n" },
    };
    for (const auto& c : cases) {
        const NumberTexts numbers(c.decimal);
        EXPECT_EQ(profileClipboardText(profile, numbers), c.clipboard);
        EXPECT_EQ(profileCsv(profile, numbers), QByteArray("\xEF\xBB\xBF") + c.csv.toUtf8());
    }
    EXPECT_EQ(profileFileBaseName(QStringLiteral("zelle")), QStringLiteral("zelle_Profil"));
}
