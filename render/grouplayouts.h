#pragma once

#include "render/canvas.h"
#include "render/drawngroups.h"
#include "render/kinddrawing.h"

#include <QColor>
#include <QRect>
#include <QtGlobal>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mensorix {

// Where each measurement reaches on the whole picture, learnt from passes
// over any region. A later pass at the same zoom over an unchanged table
// passes over a measurement wholly outside its region: it only takes on the
// drawing state the measurement leaves, and the region's pixels are the
// same. A few zooms are kept, so that going back to one costs nothing anew.
class GroupLayouts {
public:
    // What bounds a measurement's drawing at any zoom: its points, in table
    // units, and how far its fixed-size parts may stand from them.
    struct Extent {
        // False when the drawing gives no bound (a text larger than the
        // picture, or nothing drawn): it is then looked at at every zoom.
        bool bounded = false;
        TableBox points;
        int margin = 0;
    };

    struct Placed {
        CanvasState start;
        CanvasState end;
        QRect reach;
        Extent extent;
        // The reach is a bound from another zoom, not yet drawn at this one.
        bool foreseen = false;
    };

    // Every measurement of a pass in the table's order, with the state the
    // pass starts and ends with and the measurement colour it draws in.
    struct WholePass {
        CanvasState start;
        QColor measurementColor;
        CanvasState end;
        std::vector<std::pair<int, const Placed*>> groups;
    };

    // Starts a pass over any region.
    void beginPass(const DrawnGroups::Pass& pass, quint64 tableRevision);
    // The measurement's place, when it starts from this state as before.
    const Placed* find(int firstRow, const CanvasState& start) const;
    void keep(int firstRow, Placed placed);
    // The pass went over every measurement (the first rows given in order);
    // a later pass like it need not look at those outside its region.
    void completePass(const CanvasState& start, const QColor& measurementColor,
        const CanvasState& end, const std::vector<int>& firstRows);
    // A whole pass known from that start state and colour.
    const WholePass* wholePass(const CanvasState& start, const QColor& measurementColor) const;
    // A whole pass at a zoom not drawn before, foreseen from one at another
    // zoom of the same table: drawing states do not change with the zoom,
    // and each measurement's reach is bounded from its extent. ratio: table
    // to display pixels at this zoom.
    const WholePass* foreseePass(
        const CanvasState& start, const QColor& measurementColor, double ratio);

    // A foreseen measurement drawn at this zoom: its reach, known exactly
    // now, replaces the bound; the pass stays known.
    void refine(int firstRow, const QRect& reach, const Extent& extent);

    // The extent of a drawing that reached as far as given, through the
    // points given.
    static Extent extentOf(const Reach& reach, const PlacedPoints& points);

private:
    struct Layout {
        DrawnGroups::Pass pass;
        quint64 tableRevision = 0;
        std::unordered_map<int, Placed> groups;
        // Points into groups; gone when any of them changes.
        std::optional<WholePass> whole;
    };
    // The current pass's layout first.
    std::list<Layout> m_layouts;
};

} // namespace mensorix
