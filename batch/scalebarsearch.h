#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace mensorix {

// --find-scale-bar: for each file one line, tab-separated: the file, the
// bar's x1, y1, x2, y2 in picture pixels, the value and unit of its label
// (empty when unreadable) and the size of a pixel (empty without a label).
// Numbers are written with a point in every locale, for scripts. A file that
// cannot be read, or shows no bar, is named in a failure instead.
// Returns 0 when every file has a bar, else 1.
int findScaleBars(const QStringList& files, const std::function<void(const QString&)>& line,
    const std::function<void(const QString&)>& failure);

} // namespace mensorix
