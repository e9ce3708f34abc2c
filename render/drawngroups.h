#pragma once

#include "model/classlist.h"
#include "model/measurementlist.h"
#include "render/canvas.h"
#include "render/kinddrawing.h"
#include "render/passbudget.h"

#include <QChar>
#include <QRect>
#include <QSize>
#include <unordered_map>
#include <vector>

namespace mensorix {

// Measurements drawn in earlier passes, as the pixels their drawing changed.
// A measurement's drawing depends on nothing but the measurement as read
// from the table (whose start says what the drawings before it left) and
// what a pass holds fixed for all of them (picture size, scale, options, the
// pass's font and colour), and it sets or inverts pixels whatever they held.
// So a measurement unchanged in a pass like the one it was drawn in is drawn
// by applying its patch again: the picture is the same to the pixel.
class DrawnGroups {
public:
    struct Group {
        Measurement measurement;
        PixelPatch patch;
        CanvasState end;
        // The kept pass it was drawn in.
        quint64 pass = 0;
        PassBudget::Use use;
    };

    // What a pass holds fixed for all of its measurements.
    struct Pass {
        QSize imageSize;
        int referenceWidth = 0;
        QChar decimalSeparator;
        KindDrawingOptions options;
        // The labels' font before any text label, the measurement colour and
        // the classes' colours.
        QFont passFont = canvasDefaultFont();
        QColor measurementColor;
        ClassList classes;
        bool operator==(const Pass&) const = default;
    };

    // Starts a pass; drawings of a few passes unlike it (other zooms) are kept.
    // True when one like it was drawn before, whose drawings may serve again.
    bool beginPass(const Pass& pass);
    const Group* find(const Measurement& measurement);
    void keep(const Measurement& measurement, Group group);
    // An empty recording for the next group to be drawn into, kept from
    // group to group with its memory.
    PixelRecording& freshRecording();

private:
    void evict();

    struct KeptPass {
        Pass pass;
        quint64 id;
    };
    std::vector<KeptPass> m_passes;
    quint64 m_lastPassId = 0;
    quint64 m_currentPass = 0;
    // The pixels of some thousands of measurements at a high zoom.
    PassBudget m_budget { size_t(64) << 20 }; // bytes
    std::unordered_map<int, std::vector<Group>> m_groups;
    PixelRecording m_recording;
};

} // namespace mensorix
