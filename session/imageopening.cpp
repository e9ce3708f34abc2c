#include "session/imageopening.h"

#include "files/imagefile.h"
#include "session/session.h"

namespace mensorix {

void openImageFile(Session& session, const QString& path)
{
    QImage decoded = readImageFile(path);
    writeBmpFile(session.files.tempImagePath(), decoded);

    // Reading tmp.bmp back would give these very pixels.
    session.startImage(std::move(decoded));
}

} // namespace mensorix
