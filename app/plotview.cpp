#include "app/plotview.h"

#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

PlotView::PlotView(QWidget* parent)
    : QChartView(parent)
{
    auto* chart = new QChart();
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    m_x = new QValueAxis(chart);
    m_y = new QValueAxis(chart);
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);
    m_line = new QLineSeries(chart);
    m_barTops = new QLineSeries(chart);
    m_bars = new QAreaSeries(m_barTops);
    m_bars->setParent(chart);
    m_bars->setPen(QPen(Qt::white, 1));
    for (QAbstractSeries* series :
        { static_cast<QAbstractSeries*>(m_line), static_cast<QAbstractSeries*>(m_bars) }) {
        chart->addSeries(series);
        series->attachAxis(m_x);
        series->attachAxis(m_y);
    }
    // Ticks at round values, as many as the axis' length allows.
    for (QValueAxis* axis : { m_x, m_y }) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setLabelFormat(QStringLiteral("%g"));
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(240, 160);
    clear();
}

void PlotView::setAxisTitles(const QString& x, const QString& y)
{
    m_x->setTitleText(x);
    m_y->setTitleText(y);
}

namespace {

// A step between ticks of 1, 2 or 5 times a power of ten that gives about
// five ticks over the range.
double niceStep(double range)
{
    if (!(range > 0) || !std::isfinite(range))
        return 1;
    const double rough = range / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : { 1.0, 2.0, 5.0 })
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

} // namespace

void PlotView::setRanges(double left, double right, double bottom, double top)
{
    if (!(right > left)) {
        left -= 0.5;
        right += 0.5;
    }
    if (!(top > bottom))
        top = bottom + 1;
    m_x->setRange(left, right);
    m_y->setRange(bottom, top);
    for (QValueAxis* axis : { m_x, m_y }) {
        const double step = niceStep(axis->max() - axis->min());
        axis->setTickAnchor(std::floor(axis->min() / step) * step);
        axis->setTickInterval(step);
    }
}

void PlotView::showLine(const std::vector<double>& x, const std::vector<double>& y)
{
    QList<QPointF> points;
    points.reserve(qsizetype(std::min(x.size(), y.size())));
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        points.append(QPointF(x[i], y[i]));
    m_barTops->clear();
    m_line->replace(points);
    if (points.isEmpty()) {
        setRanges(0, 1, 0, 1);
        return;
    }
    const auto [low, high] = std::minmax_element(y.begin(), y.end());
    // The values' own range, a little room above and below.
    const double margin = std::max((*high - *low) * 0.05, 0.5);
    setRanges(x.front(), x.back(), *low - margin, *high + margin);
}

void PlotView::showBars(const std::vector<int>& counts, double minimum, double maximum)
{
    m_line->clear();
    QList<QPointF> tops;
    const double width = counts.empty() ? 0 : (maximum - minimum) / double(counts.size());
    // All values alike: one bar a unit wide around them.
    const double left = width > 0 ? minimum : minimum - 0.5;
    const double barWidth
        = width > 0 ? width : 1.0 / double(std::max<std::size_t>(counts.size(), 1));
    // Down to the axis between bars, so that the outline parts bars of one height.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double from = left + double(i) * barWidth;
        const double to = left + double(i + 1) * barWidth;
        tops.append(
            { QPointF(from, 0), QPointF(from, counts[i]), QPointF(to, counts[i]), QPointF(to, 0) });
    }
    m_barTops->replace(tops);
    const int highest = counts.empty() ? 1 : *std::max_element(counts.begin(), counts.end());
    setRanges(left, left + double(counts.size()) * barWidth, 0, std::max(1, highest));
    // Counts are whole.
    m_y->setTickInterval(std::max(1.0, std::ceil(m_y->tickInterval())));
}

void PlotView::clear()
{
    m_line->clear();
    m_barTops->clear();
    setRanges(0, 1, 0, 1);
}

QImage PlotView::picture()
{
    // As shown, at the view's size, once the chart has laid out what it was
    // last given.
    QCoreApplication::sendPostedEvents();
    return grab().toImage().convertToFormat(QImage::Format_RGB32);
}
