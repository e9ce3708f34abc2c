#include "files/filecalibrationsetting.h"
#include "files/scalebarstylefile.h"
#include "model/errors.h"
#include "session/session.h"
#include "usecases/programstart.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const NumberTexts kComma(QLatin1Char(','));

TEST(ProgramStart, AFreshProgramDirectoryGivesTheDefaults)
{
    QTemporaryDir work;
    Session session(work.path(), kComma);
    const ProgramStart start = startProgram(session);
    EXPECT_TRUE(start.fileCalibration);
    EXPECT_EQ(start.scaleBarStyle, ScaleBarStyle {});
    EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join('\n').toStdString();
    EXPECT_EQ(session.scales.lines(), ScaleLibrary::sampleLines());
}

TEST(ProgramStart, TheChoicesKeptAreWhatTheNextStartReads)
{
    QTemporaryDir work;
    ScaleBarStyle style;
    style.corner = ScaleBarStyle::Corner::UpperLeft;
    style.label = ScaleBarStyle::LabelPlace::Above;
    {
        Session session(work.path(), kComma);
        startProgram(session);
        keepScaleBarStyle(session, style);
        EXPECT_EQ(session.drawing.scaleBarStyle, style) << "drawn from now on";
        keepFileCalibrationSetting(session, false);
    }
    Session next(work.path(), kComma);
    const ProgramStart start = startProgram(next);
    EXPECT_EQ(start.scaleBarStyle, style);
    EXPECT_FALSE(start.fileCalibration);
}

// A folder where each file belongs: read as the defaults, each told once, in
// the order read; keeping them fails, and the style is drawn all the same.
TEST(ProgramStart, FilesThatCannotBeReadOrWrittenAreToldAndTheDefaultsTaken)
{
    QTemporaryDir work;
    for (const QString& name : { kFileCalibrationSettingFileName, kScaleBarStyleFileName })
        ASSERT_TRUE(QDir(work.path()).mkdir(name));
    Session session(work.path(), kComma);
    const ProgramStart start = startProgram(session);
    ASSERT_EQ(start.messages.size(), 2) << start.messages.join('\n').toStdString();
    EXPECT_TRUE(start.messages[0].contains(kFileCalibrationSettingFileName));
    EXPECT_TRUE(start.messages[1].contains(kScaleBarStyleFileName));
    EXPECT_TRUE(start.fileCalibration);
    EXPECT_EQ(start.scaleBarStyle, ScaleBarStyle {});

    ScaleBarStyle style;
    style.corner = ScaleBarStyle::Corner::LowerLeft;
    EXPECT_THROW(keepScaleBarStyle(session, style), FileError);
    EXPECT_EQ(session.drawing.scaleBarStyle, style);
    EXPECT_THROW(keepFileCalibrationSetting(session, false), FileError);
}

} // namespace
