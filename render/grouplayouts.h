#pragma once

#include "render/canvas.h"
#include "render/drawngroups.h"

#include <QRect>
#include <QtGlobal>
#include <list>
#include <unordered_map>

namespace mensorix {

// Where each measurement reaches on the whole picture, learnt from passes
// over any region. A later pass at the same zoom over an unchanged table
// passes over a measurement wholly outside its region: it only takes on the
// drawing state the measurement leaves, and the region's pixels are the
// same. A few zooms are kept, so that going back to one costs nothing anew.
class GroupLayouts {
public:
    struct Placed {
        CanvasState start;
        CanvasState end;
        QRect reach;
    };

    // Starts a pass over any region.
    void beginPass(const DrawnGroups::Pass& pass, quint64 tableRevision);
    // The measurement's place, when it starts from this state as before.
    const Placed* find(int firstRow, const CanvasState& start) const;
    void keep(int firstRow, Placed placed);

private:
    struct Layout {
        DrawnGroups::Pass pass;
        quint64 tableRevision = 0;
        std::unordered_map<int, Placed> groups;
    };
    // The current pass's layout first.
    std::list<Layout> m_layouts;
};

} // namespace mensorix
