#pragma once

#include "files/imagefile.h"

#include <QString>
#include <optional>

class QWidget;

namespace mensorix {

// Before a picture is opened in the window: a decompression bomb or a picture
// beyond the memory budget is decoded only when the user says so. Asks once,
// naming the sizes, with "Nicht öffnen" as the default; a picture beyond the
// machine's memory is refused without a question. Returns how to open the
// picture, or nothing when it stays closed.
std::optional<OversizedPictures> askOpeningOversized(QWidget* parent, const QString& path);

} // namespace mensorix
