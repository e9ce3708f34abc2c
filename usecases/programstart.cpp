#include "usecases/programstart.h"

#include "files/filecalibrationsetting.h"
#include "files/scalebarstylefile.h"
#include "files/tracingoptionsfile.h"
#include "session/session.h"

namespace mensorix {

ProgramStart startProgram(Session& session)
{
    const ProgramFiles::StartupState loaded = session.files.load();
    session.scales.setLines(loaded.scaleLines);
    session.writeScaleFileBack = loaded.writeScaleFileBack;
    ProgramStart start;
    start.settings = loaded.settings;
    start.messages = loaded.messages;
    start.fileCalibration = readFileCalibrationSetting(
        session.files.path(kFileCalibrationSettingFileName), &start.messages);
    start.scaleBarStyle
        = readScaleBarStyle(session.files.path(kScaleBarStyleFileName), &start.messages);
    start.tracing
        = readTracingOptions(session.files.path(kTracingOptionsFileName), &start.messages);
    return start;
}

QStringList endProgram(const Session& session, const Settings& settings)
{
    return session.files.save(settings, session.scales, session.writeScaleFileBack);
}

void keepScaleBarStyle(Session& session, const ScaleBarStyle& style)
{
    session.drawing.scaleBarStyle = style;
    writeScaleBarStyle(session.files.path(kScaleBarStyleFileName), style);
}

void keepTracingOptions(const Session& session)
{
    writeTracingOptions(session.files.path(kTracingOptionsFileName), session.tracing);
}

void keepFileCalibrationSetting(const Session& session, bool on)
{
    writeFileCalibrationSetting(session.files.path(kFileCalibrationSettingFileName), on);
}

} // namespace mensorix
