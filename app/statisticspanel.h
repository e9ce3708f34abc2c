#pragma once

#include "model/numbertext.h"
#include "output/statistics.h"

#include <QDockWidget>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;

// The values of one kind as bars of Scott's bin width.
class HistogramView : public QWidget {
    Q_OBJECT

public:
    explicit HistogramView(QWidget* parent = nullptr);
    // minimum and maximum as the panel shows them.
    void setCounts(std::vector<int> counts, const QString& minimum, const QString& maximum,
        const QString& label);
    const std::vector<int>& counts() const { return m_counts; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> m_counts;
    QString m_label;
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
