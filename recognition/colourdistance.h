#pragma once

#include <QRgb>
#include <algorithm>
#include <cstdlib>

namespace mensorix {

// How far apart two colours are: their largest difference in one channel, so
// that a bar and its label of one colour stay together in any picture.
inline int channelDistance(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b)) });
}

} // namespace mensorix
