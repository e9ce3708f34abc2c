#pragma once

#include <QList>
#include <QString>
#include <array>

namespace mensorix {

// What a piece of measuring work consists of apart from the image: every table
// row below the header and the calibration state the captions show. Undo, the
// measurement files and the recovery after a crash keep and restore exactly this.
struct MeasurementState {
    // Rows 1 (the reference) to the last (the open row), seven cells each.
    QList<std::array<QString, 7>> rows;
    int referenceWidth = 0;
    // The unit of the real lengths, at most five characters, and the unit as
    // the scale-bar caption shows it.
    QString unit;
    QString shownUnit;
    QString column6Header;
    // The text of the scale-bar length field.
    QString scaleBarText;

    bool operator==(const MeasurementState&) const = default;
};

} // namespace mensorix
