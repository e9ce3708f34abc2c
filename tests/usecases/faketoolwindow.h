#pragma once

#include "render/transientdrawing.h"
#include "session/document.h"
#include "session/session.h"
#include "tests/usecases/fakedocumenthost.h"
#include "usecases/toolbox.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The window as the tools and the document see it: the modifier keys held
// are the ones set, and the transient drawing goes onto canvas unless that
// is null.
class FakeToolWindow : public FakeDocumentHost, public mensorix::ToolHost {
public:
    void redraw() override
    {
        FakeDocumentHost::redraw();
        drawing.clear();
    }

    // The tools' asks.
    bool hasPicture() const override { return true; }
    mensorix::TransientDrawing& transientDrawing() override
    {
        if (!canvas.isNull())
            drawing.setTarget(&canvas);
        return drawing;
    }
    void transientCanvasChanged(const QRect&) override { }
    void showCalibrationDialog() override { }
    void showTextLabelDialog(const QString&, const QString&) override { }
    void setStatusText(int, const QString&) override { }
    bool shiftDown() const override { return held.testFlag(Qt::ShiftModifier); }
    Qt::KeyboardModifiers modifiersDown() const override { return held; }
    void referenceWidthChanged() override { ++referenceWidthChanges; }
    void setCursor(Qt::CursorShape) override { }
    void ensureVisible(const QRect&) override { }

    QImage canvas;
    mensorix::TransientDrawing drawing;
    Qt::KeyboardModifiers held;
    int referenceWidthChanges = 0;
};

// The toolbox of a session of its own on that window, numbers with a comma.
class ToolboxOnFakeWindow : public ::testing::Test {
protected:
    ToolboxOnFakeWindow() { window.session = &session; }

    // The pointer comes to the point and presses there, as a hand does.
    void click(QPoint display)
    {
        toolbox.move(display);
        toolbox.press(display);
        toolbox.release(display);
    }
    void click(int x, int y) { click(QPoint(x, y)); }

    QTemporaryDir work;
    FakeToolWindow window;
    mensorix::Session session { work.path(), mensorix::NumberTexts(QLatin1Char(',')) };
    mensorix::Document document { session, window, work.filePath("Wiederherstellung") };
    mensorix::Toolbox toolbox { session, document, window,
        [] { return mensorix::MeasurementStyle {}; } };
};
