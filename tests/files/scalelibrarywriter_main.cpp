// A second program that shares the scale file: it reads the program files of
// the directory it is given, adds one scale, says "bereit" and waits for a line
// on its input before it shuts down as the window does.
#include "files/programfiles.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    const mensorix::ProgramFiles files(arguments.at(1));
    const mensorix::ProgramFiles::StartupState state = files.load();
    mensorix::ScaleLibrary scales;
    scales.setLines(state.scaleLines);
    scales.append(arguments.at(2), QStringLiteral("100"), QStringLiteral("µm"));

    std::fputs("bereit\n", stdout);
    std::fflush(stdout);
    QTextStream(stdin).readLine();
    return files.save(state.settings, scales, state.writeScaleFileBack).isEmpty() ? 0 : 1;
}
