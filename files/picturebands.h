#pragma once

#include <QImage>
#include <functional>

namespace mensorix {

// Gives the rows [top, top + rows) of a picture as an image of the picture's width
// and `rows` rows, in any format the image writers accept (RGB32 in practice) and
// with any bytesPerLine; it may be a header over memory of the source's own, valid
// until the next call. A null image cancels the writing.
using PictureBands = std::function<QImage(int top, int rows)>;

// The bands of a whole picture in memory: headers over its rows, no copies. The
// picture must outlive the writing and have no colour table.
inline PictureBands bandsOf(const QImage& picture)
{
    return [&picture](int top, int rows) {
        return QImage(picture.constScanLine(top), picture.width(), rows, picture.bytesPerLine(),
            picture.format());
    };
}

} // namespace mensorix
