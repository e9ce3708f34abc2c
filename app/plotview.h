#pragma once

#include <QChartView>
#include <QImage>
#include <vector>

class QAreaSeries;
class QLineSeries;
class QValueAxis;

// A plot of values against a value axis, drawn by Qt Charts: both axes with
// their titles and nicely spaced ticks, no legend. The profile panel shows a
// line in it, the statistics panel's histogram bars.
class PlotView : public QChartView {
    Q_OBJECT

public:
    explicit PlotView(QWidget* parent = nullptr);

    void setAxisTitles(const QString& x, const QString& y);
    // y against x, a point for each.
    void showLine(const std::vector<double>& x, const std::vector<double>& y);
    // Bars of equal width from minimum to maximum, touching each other.
    void showBars(const std::vector<int>& counts, double minimum, double maximum);
    void clear();

    QValueAxis* xAxis() const { return m_x; }
    QValueAxis* yAxis() const { return m_y; }
    // The plot as shown, for the PNG file.
    QImage picture();

private:
    void setRanges(double left, double right, double bottom, double top);

    QValueAxis* m_x = nullptr;
    QValueAxis* m_y = nullptr;
    QLineSeries* m_line = nullptr;
    QLineSeries* m_barTops = nullptr;
    QAreaSeries* m_bars = nullptr;
};
