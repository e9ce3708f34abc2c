// The work of a window on a large picture, run by zoomunderlimit_test.cpp in a
// child process whose address space it limits: a 6000 x 4000 picture with
// measurements is zoomed to 500 %, drawn where the view stands, scrolled and
// saved at its own size; and the view's window is placed on the display of a
// 20000 x 20000 picture at 500 % (40 GB whole). Exit status 0 when all of it
// went through, 2 when memory ran out, 3 on any other failure.
#include "model/errors.h"
#include "model/measurementkind.h"
#include "output/measuredimagebands.h"
#include "render/framewindow.h"
#include "session/session.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <new>

using namespace mensorix;

namespace {

void addMeasurements(MeasurementTable& table)
{
    // Table coordinates are the picture's pixels: the reference is taken at 100 %.
    const QList<QStringList> rows = {
        { kindReference, "100", "100", "1100", "100" },
        { kindSeparateSegment, "0", "0", "5999", "3999" },
        // An area over nearly the whole picture: its mask at 500 % would be
        // 30000 x 20000 pixels.
        { kindPolygonArea, "10", "10" },
        { "", "5990", "20" },
        { "", "5980", "3990" },
        { "", "20", "3980" },
        { kindRoundArea, "2400", "1600" },
        { "", "2700", "1650" },
        { "", "2650", "1900" },
        { kindArrow, "2500", "1700", "2600", "1750" },
        { kindAngle, "2300", "1500", "2450", "1650" },
        { "", "2450", "1650", "2600", "1500", "", "90° " },
        { kindText, "2440", "1640", "Probe 7\nquer" },
    };
    table.setRows(int(rows.size()) + 2);
    int row = 1;
    for (const QStringList& cells : rows) {
        for (int column = 0; column < cells.size(); ++column)
            table.setCell(column, row, cells[column]);
        ++row;
    }
    table.setCell(RealLength, 1, QStringLiteral("250"));
}

bool drawView(Session& session, const RenderInputs& inputs, const QRect& area)
{
    bool shown = false;
    session.drawRegion(inputs, area, [&](const QImage& pixels, QPoint origin) {
        shown = pixels.size() == area.size() && origin == area.topLeft();
    });
    return shown;
}

// The window at the lower right of a frame far larger than the address space.
bool placedOnHugeFrame(QSize view)
{
    const QSize frame(100000, 100000);
    FrameWindow window;
    window.reserve(frame);
    window.prepareWindow(view);
    window.place(
        frame, QRect(QPoint(frame.width() - view.width(), frame.height() - view.height()), view));
    window.clearWindow();
    QImage pixels = window.window();
    pixels.fill(Qt::red);
    return window.frame().pixel(frame.width() - 1, frame.height() - 1) == qRgb(255, 0, 0);
}

int run(const QString& folder)
{
    QImage picture(6000, 4000, QImage::Format_RGB32);
    picture.fill(QColor(90, 120, 150));
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(1000, 1000, 3000, 1500), QColor(200, 180, 60));
    }
    Session session(folder, NumberTexts(QLatin1Char(',')));
    session.startImage(std::move(picture));
    session.setUnit(QStringLiteral("µm"));
    session.setReferenceWidth(6000);
    addMeasurements(session.table);

    RenderInputs inputs;
    inputs.zoomPercent = 500;
    inputs.referenceWidth = 6000;
    inputs.unit = session.currentUnit();
    inputs.scaleBarText = QStringLiteral("100");
    const QSize view(935, 768);
    if (!placedOnHugeFrame(view)) {
        std::fputs("the window on a huge frame does not hold its pixels\n", stderr);
        return 3;
    }
    session.startRedraw(inputs.zoomPercent);
    session.startRegionPasses(view);
    // Where the picture's middle is in view, then a scroll step down and one
    // to the right, then the lower right corner with the scale bar.
    const QSize zoomed = displaySize(session.source().size(), inputs.zoomPercent);
    const QPoint middle(
        zoomed.width() / 2 - view.width() / 2, zoomed.height() / 2 - view.height() / 2);
    for (const QPoint& at : { middle, middle + QPoint(0, 20), middle + QPoint(20, 20),
             QPoint(zoomed.width() - view.width(), zoomed.height() - view.height()) }) {
        if (!drawView(session, inputs, QRect(at, view))) {
            std::fputs("a part of the view was not shown\n", stderr);
            return 3;
        }
    }

    RenderInputs original = inputs;
    original.zoomPercent = 100;
    const QString written
        = saveMeasuredImageInBands(session.source(), session.table, session.numbers, original,
            session.renderer.passStart(), folder + QStringLiteral("/gross.bmp"),
            ImageFileType::Bitmap, [](int, int) { return true; });
    const QImage saved(written);
    if (saved.size() != session.source().size()) {
        std::fputs("the saved picture does not have the picture's size\n", stderr);
        return 3;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fputs("usage: zoomunderlimit folder\n", stderr);
        return 3;
    }
    try {
        return run(QString::fromLocal8Bit(argv[1]));
    } catch (const std::bad_alloc&) {
        std::fputs("out of memory\n", stderr);
        return 2;
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 3;
    }
}
