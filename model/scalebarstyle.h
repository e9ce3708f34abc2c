#pragma once

namespace mensorix {

// How the scale bar looks. The default draws it as it always was: fixed pixel
// sizes in the lower right corner, in the pen, font and label background the
// canvas holds, the label to the right of the bar.
struct ScaleBarStyle {
    enum class Size {
        // 50 and 30 pixels from the edges, 10-pixel ticks, the canvas's pen and font.
        Fixed,
        // Thickness, ticks, font and margins follow the picture's shorter side.
        Relative,
    };
    enum class Color {
        // The pen and font colour the canvas holds.
        Canvas,
        Black,
        White,
        // Black or white, whichever differs more from the mean of the pixels beneath.
        Automatic,
    };
    enum class Background {
        // A white box while the canvas's brush is solid, none otherwise.
        Canvas,
        WhiteBox,
        // No box; the label gets a one-pixel outline in the contrasting colour.
        Outline,
    };
    enum class Corner { LowerRight, LowerLeft, UpperRight, UpperLeft };
    enum class LabelPlace { Right, Above };

    Size size = Size::Fixed;
    Color color = Color::Canvas;
    Background background = Background::Canvas;
    Corner corner = Corner::LowerRight;
    LabelPlace label = LabelPlace::Right;

    bool operator==(const ScaleBarStyle&) const = default;
};

} // namespace mensorix
