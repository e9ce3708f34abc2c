#include "app/statisticspanel.h"

#include "model/numbertext.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace mensorix;

HistogramView::HistogramView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("histogramm"));
    setMinimumHeight(120);
}

void HistogramView::setCounts(
    std::vector<int> counts, double minimum, double maximum, const QString& label)
{
    m_counts = std::move(counts);
    m_label = m_counts.empty() ? QString()
                               : QStringLiteral("%1 \u2013 %2 %3")
                                     .arg(minimum, 0, 'g', 6)
                                     .arg(maximum, 0, 'g', 6)
                                     .arg(label);
    update();
}

QSize HistogramView::sizeHint() const
{
    return { 240, 160 };
}

void HistogramView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (m_counts.empty())
        return;
    const int textHeight = fontMetrics().height() + 4;
    const QRect plot = rect().adjusted(4, 4, -4, -textHeight);
    const int highest = std::max(1, *std::max_element(m_counts.begin(), m_counts.end()));
    const double width = double(plot.width()) / double(m_counts.size());
    painter.setPen(palette().color(QPalette::WindowText));
    for (size_t i = 0; i < m_counts.size(); ++i) {
        const int height = int(std::lround(double(plot.height()) * m_counts[i] / highest));
        const QRect bar(plot.left() + int(std::lround(i * width)), plot.bottom() - height + 1,
            std::max(1, int(std::lround((i + 1) * width)) - int(std::lround(i * width)) - 1),
            height);
        painter.fillRect(bar, palette().color(QPalette::Highlight));
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignBottom | Qt::AlignHCenter, m_label);
}

StatisticsPanel::StatisticsPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Statistik"), parent)
{
    setObjectName(QStringLiteral("Statistik1"));
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    m_table = new QTableWidget(content);
    m_table->setObjectName(QStringLiteral("statistiktabelle"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_kind = new QComboBox(content);
    m_kind->setObjectName(QStringLiteral("statistikart"));
    m_histogram = new HistogramView(content);
    m_copy = new QPushButton(QStringLiteral("In Zwischenablage kopieren"), content);
    m_copy->setObjectName(QStringLiteral("statistikkopieren"));
    layout->addWidget(m_table, 1);
    layout->addWidget(m_kind);
    layout->addWidget(m_histogram, 1);
    layout->addWidget(m_copy);
    setWidget(content);
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { showHistogram(); });
    connect(m_copy, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setText(m_text); });
}

void StatisticsPanel::showStatistics(std::vector<KindStatistics> kinds, const NumberTexts& numbers)
{
    m_kinds = std::move(kinds);
    m_text = statisticsText(m_kinds, numbers);
    const QStringList lines = m_text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).split(u'\t');
    m_table->setColumnCount(int(header.size()));
    m_table->setHorizontalHeaderLabels(header);
    m_table->setRowCount(int(lines.size()) - 1);
    for (int row = 1; row < lines.size(); ++row) {
        const QStringList fields = lines[row].split(u'\t');
        for (int column = 0; column < fields.size(); ++column)
            m_table->setItem(row - 1, column, new QTableWidgetItem(fields[column]));
    }
    const QString chosen = m_kind->currentText();
    {
        const QSignalBlocker quiet(m_kind);
        m_kind->clear();
        for (const KindStatistics& kind : m_kinds)
            m_kind->addItem(kind.kind);
        const int again = m_kind->findText(chosen);
        m_kind->setCurrentIndex(again >= 0 ? again : 0);
    }
    showHistogram();
}

void StatisticsPanel::showHistogram()
{
    const int index = m_kind->currentIndex();
    if (index < 0 || index >= int(m_kinds.size())) {
        m_histogram->setCounts({}, 0, 0, QString());
        return;
    }
    const KindStatistics& kind = m_kinds[size_t(index)];
    m_histogram->setCounts(histogram(kind.values, kind.summary, scottBinCount(kind.summary)),
        kind.summary.minimum, kind.summary.maximum, kind.unit);
}
