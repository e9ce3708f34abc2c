#include "session/imageopening.h"

#include "files/imagefile.h"
#include "session/session.h"

namespace mensorix {

void openImageFile(Session& session, const QString& path)
{
    QImage decoded = readImageFileWithBmpCopy(path, session.files.tempImagePath());

    // Reading tmp.bmp back would give these very pixels.
    session.startImage(std::move(decoded));
}

} // namespace mensorix
