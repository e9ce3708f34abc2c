#pragma once

// The installed ImageJ, which tests compare their numbers with. A test target
// that includes this calls mensorix_compare_with_imagej (tests/CMakeLists.txt).

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QPolygon>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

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

// Runs the macro the same way and gives the text of the file it writes its
// answer into; a failure of either is reported to the test and gives nothing.
inline std::optional<QString> macroAnswer(
    const QString& macro, const QString& argument, const QString& answerFile, int seconds = 120)
{
    const std::optional<QByteArray> ran = runMacro(macro, argument, seconds);
    if (!ran)
        return std::nullopt;
    QFile file(answerFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "ImageJ wrote no " << answerFile.toStdString() << ": "
                      << ran->toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// One selection as a line of a cases file: its ImageJ type ("line",
// "polyline", "polygon", ...), its x and its y coordinates, each list
// comma-separated with the digits that give back a double.
inline QByteArray selectionCase(const char* type, const std::vector<QPointF>& points)
{
    QStringList xs, ys;
    for (const QPointF& p : points) {
        xs.append(QString::number(p.x(), 'g', 17));
        ys.append(QString::number(p.y(), 'g', 17));
    }
    return QByteArray(type) + '\t' + xs.join(u',').toLatin1() + '\t' + ys.join(u',').toLatin1()
        + '\n';
}

// The macro function selectCase(text) that makes the selection of such a
// line on the current picture.
inline const QByteArray kSelectCaseFunction
    = QByteArrayLiteral("function selectCase(text) {\n"
                        "  parts = split(text, '\\t');\n"
                        "  xs = split(parts[1], ',');\n"
                        "  ys = split(parts[2], ',');\n"
                        "  for (i = 0; i < xs.length; i++) {\n"
                        "    xs[i] = parseFloat(xs[i]);\n"
                        "    ys[i] = parseFloat(ys[i]);\n"
                        "  }\n"
                        // A selection of type "line" would be a polyline of two points.
                        "  if (parts[0] == 'line') makeLine(xs[0], ys[0], xs[1], ys[1]);\n"
                        "  else makeSelection(parts[0], xs, ys);\n"
                        "}\n");

// The outline of a selection as a macro prints what getSelectionCoordinates
// gives, each list joined with spaces.
inline QPolygon outlineOf(const QString& xs, const QString& ys)
{
    const QStringList xTexts = xs.split(u' ', Qt::SkipEmptyParts);
    const QStringList yTexts = ys.split(u' ', Qt::SkipEmptyParts);
    QPolygon outline;
    for (int i = 0; i < xTexts.size() && i < yTexts.size(); ++i)
        outline.append(QPoint(xTexts[i].toInt(), yTexts[i].toInt()));
    return outline;
}

// The first vertices of an outline for a failure's message, and their count
// when there are more.
inline std::string vertices(const QPolygon& outline, int shown)
{
    std::string text;
    for (int i = 0; i < outline.size() && i < shown; ++i)
        text += std::to_string(outline[i].x()) + "," + std::to_string(outline[i].y()) + " ";
    if (outline.size() > shown)
        text += "... (" + std::to_string(outline.size()) + " vertices)";
    return text;
}

} // namespace imagej
