#pragma once

#include <QPoint>
#include <QPolygon>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace mensorix {

class Session;
class ToolHost;

// Outlines traced on the picture (by the wand or the scissors) as "Runde
// Fläche" measurements, and the area that the wand's Shift and Alt clicks
// change: the area whose row is marked, else the one traced last while it is
// still in the table as it was traced.
class TracedAreas {
public:
    TracedAreas(Session& session, ToolHost& host);

    // The picture's own pixel under a display position, as the
    // nearest-neighbour scaling picks it, and the display position of a
    // picture point.
    QPoint pictureAt(QPoint display) const;
    QPoint displayAt(QPoint picture) const;

    // The outline (picture coordinates), smoothed if the options ask, as a
    // new measurement before the open row; it becomes the area traced last.
    // Outlines of fewer than three vertices are not measured.
    void add(const QPolygon& outline);

    struct Target {
        int firstRow = -1;
        QPolygon outline; // picture coordinates
    };
    std::optional<Target> target() const;
    // The measurement at firstRow replaced by the outlines, smoothed if the
    // options ask; none removes it. The first becomes the area traced last.
    void replace(int firstRow, const std::vector<QPolygon>& outlines);

private:
    QPolygon finished(const QPolygon& outline) const;
    std::vector<std::array<QString, 2>> tableCells(const QPolygon& outline) const;
    std::optional<Target> areaAt(int firstRow) const;
    // The table's rows from firstRow on replaced by the areas' rows and then
    // by the rows that followed the count replaced.
    void writeAreas(int firstRow, int replacedRows, const std::vector<QPolygon>& outlines);

    Session& m_session;
    ToolHost& m_host;
    // The area traced last: its first row and its point cells.
    int m_lastRow = -1;
    std::vector<std::array<QString, 2>> m_lastCells;
};

} // namespace mensorix
