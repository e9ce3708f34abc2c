#include "calibration/scalestore.h"

#include "session/session.h"

namespace mensorix {

void keepScaleLibrary(Session& session)
{
    if (!session.writeScaleFileBack)
        return;
    session.scales.setLines(session.files.saveScales(session.scales));
}

} // namespace mensorix
