#pragma once

#include <QImage>
#include <QStringList>

namespace mensorix {

// An 8-bit picture drawn as text, one string a row: '.' is 0, '#' is 200 and a
// digit d is 20 d + 10, for small steps of value.
inline QImage maskPicture(const QStringList& rows)
{
    QImage picture(int(rows.front().size()), int(rows.size()), QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const QChar c = rows.at(y).at(x);
            line[x] = c == u'#' ? 200 : c.isDigit() ? uchar(20 * c.digitValue() + 10) : 0;
        }
    }
    return picture;
}

} // namespace mensorix
