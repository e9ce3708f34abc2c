#pragma once

// The session, the fake window and the tools that the tool tests press on.
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "render/transientdrawing.h"
#include "session/session.h"
#include "tools/measuringtool.h"
#include "tools/measuringtools.h"

#include <QDir>
#include <QImage>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

using namespace mensorix;

namespace {

const NumberTexts comma(QLatin1Char(','));

inline QImage whiteImage(int width, int height = 300)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

inline bool isBlack(const QImage& image, QPoint at)
{
    return image.pixel(at) == qRgb(0, 0, 0);
}

inline int blackPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += isBlack(image, QPoint(x, y));
    }
    return count;
}

// Records what the tools ask of the window. Its redraw does what the window's
// does to the table and to the image control.
class FakeHost : public ToolHost {
public:
    explicit FakeHost(Session& session)
        : m_session(session)
    {
    }

    bool hasPicture() const override { return picture; }
    TransientDrawing& transientDrawing() override
    {
        drawing.setTarget(&canvas);
        return drawing;
    }
    void transientCanvasChanged(const QRect& area) override { changedAreas.push_back(area); }
    void redraw() override
    {
        ++redraws;
        m_session.table.recompute(m_session.numbers);
        canvas = m_session.renderer.wholePicture();
        drawing.clear();
    }
    void showCalibrationDialog() override { ++calibrationDialogs; }
    void showTextLabelDialog(const QString& left, const QString& top) override
    {
        textLabelDialogs.emplace_back(left, top);
    }
    void setStatusText(int panel, const QString& text) override { status.at(panel) = text; }
    bool shiftDown() const override { return shift; }
    void referenceWidthChanged() override { ++referenceWidthChanges; }
    void setCursor(Qt::CursorShape) override { }
    void ensureVisible(const QRect&) override { }

    bool picture = true;
    bool shift = false;
    QImage canvas;
    TransientDrawing drawing;
    std::vector<QRect> changedAreas;
    int redraws = 0;
    int calibrationDialogs = 0;
    int referenceWidthChanges = 0;
    std::vector<std::pair<QString, QString>> textLabelDialogs;
    std::array<QString, 3> status;

private:
    Session& m_session;
};

// A session with a white picture, the fake window and the tools on them.
struct Rig {
    explicit Rig(int displayWidth = 400)
    {
        session.startImage(whiteImage(displayWidth));
        host.canvas = session.renderer.wholePicture();
    }

    // Reference (0, 0)-(150, 0) of 15 µm; the open row is row 2.
    void calibrate(int referenceWidth = 0)
    {
        const QStringList reference = { kindReference, "0", "0", "150", "0", "150", "15" };
        for (int column = 0; column < reference.size(); ++column)
            session.table.setCell(column, 1, reference[column]);
        session.table.setRows(3);
        session.setReferenceWidth(
            referenceWidth > 0 ? referenceWidth : session.displaySize().width());
        session.setUnit(QStringLiteral("µm"));
    }

    // The picture shown at another zoom; the transient drawing goes onto a
    // display picture of that size.
    void zoomTo(int percent)
    {
        session.setZoom(percent);
        host.canvas = whiteImage(session.displaySize().width(), session.displaySize().height());
    }

    // The measuring tool of the id, as the tool bar registers it.
    Tool& tool(ToolId id)
    {
        for (const std::unique_ptr<Tool>& tool : measuringTools) {
            if (tool->id() == id)
                return *tool;
        }
        throw std::invalid_argument("no measuring tool");
    }
    void press(int x, int y, ToolId id)
    {
        ToolStep step;
        tool(id).press(QPoint(x, y), step);
    }
    void move(int x, int y, ToolId id)
    {
        ToolStep step;
        tool(id).move(QPoint(x, y), step);
    }
    void release(int x, int y, ToolId id)
    {
        ToolStep step;
        tool(id).release(QPoint(x, y), step);
    }
    void click(int x, int y, ToolId tool)
    {
        press(x, y, tool);
        release(x, y, tool);
    }

    // Columns 0 to 4 of a row, or all seven.
    QStringList row(int row, int columns = 5) const
    {
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts << session.table.cell(column, row);
        return texts;
    }
    int rows() const { return session.table.rows(); }

    Session session { QDir::tempPath(), comma };
    FakeHost host { session };
    MeasuringTools tools { session, host };
    std::vector<std::unique_ptr<Tool>> measuringTools = makeMeasuringTools(tools);
};

inline const QStringList emptyRow(5);

} // namespace
