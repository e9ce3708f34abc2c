// Which of ImageJ's measurements the results show, in the groups of its
// "Set Measurements" dialog.
#pragma once

#include "analysis/measurement.h"
#include "analysis/selection.h"

#include <array>
#include <vector>

namespace mensorix {

enum class MeasurementGroup {
    Area,
    Mean,
    Standard,
    Modal,
    Min,
    Centroid,
    Center,
    Perimeter,
    Bounding,
    Fit,
    Shape,
    Feret,
    Integrated,
    Median,
    Skewness,
    Kurtosis,
};

constexpr int kMeasurementGroupCount = int(MeasurementGroup::Kurtosis) + 1;

// "area", "mean", "standard", …: the group's word in ImageJ's macros, which
// the file of the choice and the dialog's check boxes use too.
const char* measurementGroupKey(MeasurementGroup group);

// The columns a group switches on, as ImageJ fills them: min gives Min and
// Max, shape Circ., AR, Round and Solidity, and so on.
std::vector<ResultColumn> groupColumns(MeasurementGroup group);

class MeasurementChoice {
public:
    // ImageJ's first choice: area, mean, min and max.
    MeasurementChoice();
    static MeasurementChoice everything();

    bool chosen(MeasurementGroup group) const { return m_chosen[std::size_t(group)]; }
    void set(MeasurementGroup group, bool on) { m_chosen[std::size_t(group)] = on; }
    bool operator==(const MeasurementChoice&) const = default;

    // Whether a selection of the kind shows the column: a chosen one, and a
    // line's Length and a straight line's or an angle's Angle, which ImageJ
    // adds whatever was chosen.
    bool shows(ResultColumn column, SelectionKind kind) const;

private:
    std::array<bool, kMeasurementGroupCount> m_chosen {};
};

} // namespace mensorix
