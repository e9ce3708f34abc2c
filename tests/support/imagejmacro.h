#pragma once

// The installed ImageJ, which tests compare their numbers with. A test target
// that includes this calls mensorix_compare_with_imagej (tests/CMakeLists.txt).

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace imagej {

// The tool that ImageJ needs and this machine lacks, or nothing.
inline QString missingTool()
{
    for (const char* tool : { MENSORIX_XVFB_RUN, MENSORIX_JAVA, MENSORIX_IMAGEJ_JAR })
        if (!QFileInfo::exists(QString::fromUtf8(tool)))
            return QString::fromUtf8(tool);
    return {};
}

// Runs a macro file with its argument and gives what ImageJ printed; a failure
// is reported to the test and gives nothing. ImageJ's menus need a display even
// in batch mode: a virtual one. timeout ends ImageJ when a dialog waits, and
// xvfb-run its display with it, where killing xvfb-run would leave both.
inline std::optional<QByteArray> runMacro(
    const QString& macro, const QString& argument, int seconds = 120)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(MENSORIX_XVFB_RUN),
        { QStringLiteral("-a"), QStringLiteral("timeout"), QString::number(seconds),
            QStringLiteral(MENSORIX_JAVA), QStringLiteral("-Djava.awt.headless=false"),
            QStringLiteral("-jar"), QStringLiteral(MENSORIX_IMAGEJ_JAR), QStringLiteral("-batch"),
            macro, argument });
    if (!process.waitForFinished((seconds + 60) * 1000) || process.exitCode() != 0) {
        process.kill();
        ADD_FAILURE() << "ImageJ failed: " << process.readAll().toStdString();
        return std::nullopt;
    }
    return process.readAll();
}

} // namespace imagej
