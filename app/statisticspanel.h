#pragma once

#include "model/numbertext.h"
#include "output/statistics.h"

#include <QDockWidget>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;
class PlotView;

// The values of one kind as bars of Scott's bin width, over an axis of the
// values in their unit and an axis of the counts.
class HistogramView : public QWidget {
    Q_OBJECT

public:
    explicit HistogramView(QWidget* parent = nullptr);
    // valueTitle: what the bars count, with its unit.
    void setCounts(
        std::vector<int> counts, double minimum, double maximum, const QString& valueTitle);
    const std::vector<int>& counts() const { return m_counts; }
    PlotView* plot() const { return m_plot; }
    QSize sizeHint() const override;

private:
    std::vector<int> m_counts;
    PlotView* m_plot = nullptr;
};

// The statistics of each kind of measurement beside the table, and the
// histogram of the kind chosen in it; the window fills it after each redraw.
class StatisticsPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit StatisticsPanel(QWidget* parent = nullptr);

    // The figures with 4 significant digits, titles and kinds in the
    // interface's language.
    void showStatistics(
        std::vector<mensorix::KindStatistics> kinds, const mensorix::NumberTexts& numbers);
    // The figures as tab-separated text, as the copy button puts them on the
    // clipboard: German titles and 10 significant digits, as the file has them.
    const QString& text() const { return m_text; }

private:
    void showHistogram();

    QTableWidget* m_table = nullptr;
    QComboBox* m_kind = nullptr;
    HistogramView* m_histogram = nullptr;
    QPushButton* m_copy = nullptr;
    std::vector<mensorix::KindStatistics> m_kinds;
    mensorix::NumberTexts m_numbers;
    QString m_text;
};
