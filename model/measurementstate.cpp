#include "model/measurementstate.h"

#include "model/measurementkind.h"

#include <algorithm>

namespace mensorix {

QList<MeasurementIdentity> MeasurementState::namedIdentities() const
{
    QList<MeasurementIdentity> named;
    for (const MeasurementIdentity& identity : identities) {
        if (identity.name.isEmpty() && identity.className.isEmpty())
            continue;
        if (identity.row < 0 || identity.row >= rows.size() || rows[identity.row][Kind].isEmpty())
            continue;
        named.append(identity);
    }
    // In the order of the rows, each row once.
    std::stable_sort(named.begin(), named.end(),
        [](const MeasurementIdentity& a, const MeasurementIdentity& b) { return a.row < b.row; });
    named.erase(std::unique(named.begin(), named.end(),
                    [](const MeasurementIdentity& a, const MeasurementIdentity& b) {
                        return a.row == b.row;
                    }),
        named.end());
    return named;
}

bool MeasurementState::operator==(const MeasurementState& other) const
{
    if (rows != other.rows || referenceWidth != other.referenceWidth || unit != other.unit
        || shownUnit != other.shownUnit || column6Header != other.column6Header
        || scaleBarText != other.scaleBarText)
        return false;
    const QList<MeasurementIdentity> mine = namedIdentities();
    const QList<MeasurementIdentity> theirs = other.namedIdentities();
    return std::equal(mine.cbegin(), mine.cend(), theirs.cbegin(), theirs.cend(),
        [](const MeasurementIdentity& a, const MeasurementIdentity& b) {
            return a.row == b.row && a.name == b.name && a.className == b.className;
        });
}

} // namespace mensorix
