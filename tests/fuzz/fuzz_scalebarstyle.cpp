// Any bytes as the scale bar's style file, then drawn: the file reads without a
// crash, its style is written back and read again unchanged and without a
// complaint, and the bar of that style, of a length and on a picture taken from
// the input, stays within what it may change: the canvas's state but the pen
// position, and nothing outside the picture.
#include "files/scalebarstylefile.h"
#include "fuzzsupport.h"
#include "render/scalebar.h"

#include <QFile>
#include <algorithm>

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFolder().filePath(kScaleBarStyleFileName);
    fuzz::writeInputFile(path, data, size);
    QStringList problems;
    const ScaleBarStyle style = readScaleBarStyle(path, &problems);
    writeScaleBarStyle(path, style);
    problems.clear();
    if (!(readScaleBarStyle(path, &problems) == style))
        fuzz::fail("the style changed on the round trip");
    if (!problems.isEmpty())
        fuzz::fail("a written style does not read back cleanly", problems.join(u'\n'));

    // The last bytes choose the picture and the bar; small pictures come first.
    const auto byteAt = [&](size_t back) { return size > back ? int(data[size - 1 - back]) : 0; };
    const int width = 1 + byteAt(0) * 3;
    const int height = 1 + byteAt(1) * 2;
    const int bar = (byteAt(2) << 4) - 100;
    const QString digits = QString::number(byteAt(3) * 997 + byteAt(4));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(byteAt(5), byteAt(6), byteAt(7)));
    const QImage beneath = picture.copy();
    CanvasState state;
    state.penWidth = 1 + byteAt(8) % 5;
    state.brushSolid = byteAt(9) % 2 == 0;
    CanvasState before = state;
    {
        Canvas canvas(picture, state);
        drawScaleBar(canvas, picture.size(), bar, digits, QStringLiteral("µm"), style, beneath);
    }
    before.penPosition = state.penPosition;
    if (!(state == before))
        fuzz::fail("the bar changed the canvas's pen, brush or font");
    if (picture.size() != QSize(width, height) || picture.format() != QImage::Format_RGB32)
        fuzz::fail("the picture changed its size or format");
    return 0;
}
