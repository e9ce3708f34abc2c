#include "app/statisticspanel.h"

#include "app/plotview.h"
#include "model/numbertext.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace mensorix;

namespace {

// The titles of the statistics in the interface's language; the clipboard
// and the file keep the German ones.
QStringList columnTitles()
{
    return { QCoreApplication::translate("StatisticsPanel", "Art"),
        QCoreApplication::translate("StatisticsPanel", "n"),
        QCoreApplication::translate("StatisticsPanel", "Mittelwert"),
        QCoreApplication::translate("StatisticsPanel", "Standardabweichung"),
        QCoreApplication::translate("StatisticsPanel", "Median"),
        QCoreApplication::translate("StatisticsPanel", "Minimum"),
        QCoreApplication::translate("StatisticsPanel", "Maximum"),
        QCoreApplication::translate("StatisticsPanel", "Summe"),
        QCoreApplication::translate("StatisticsPanel", "Einheit") };
}

// The table's kinds are German in every language; the panel names them in the
// interface's.
QString kindName(const QString& kind)
{
    static const char* const kinds[][2] = {
        { "Separate Strecke", QT_TRANSLATE_NOOP("StatisticsPanel", "Separate Strecke") },
        { "Verbundstrecke", QT_TRANSLATE_NOOP("StatisticsPanel", "Verbundstrecke") },
        { "Eckige Fläche", QT_TRANSLATE_NOOP("StatisticsPanel", "Eckige Fläche") },
        { "Runde Fläche", QT_TRANSLATE_NOOP("StatisticsPanel", "Runde Fläche") },
        { "Winkel", QT_TRANSLATE_NOOP("StatisticsPanel", "Winkel") },
        { "Zählpunkt", QT_TRANSLATE_NOOP("StatisticsPanel", "Zählpunkt") },
    };
    for (const auto& [german, source] : kinds)
        if (kind == QString::fromUtf8(german))
            return QCoreApplication::translate("StatisticsPanel", source);
    return kind;
}

// "Ohne Klasse" and "Gesamt" in the interface's language; the user's
// classes as they are named.
QString className(const QString& name)
{
    if (name == kNoClassName)
        return QCoreApplication::translate("StatisticsPanel", "Ohne Klasse");
    if (name == kAllClassesName)
        return QCoreApplication::translate("StatisticsPanel", "Gesamt");
    return name;
}

} // namespace

HistogramView::HistogramView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("histogramm"));
    // Room for the bars between both axes' labels and titles.
    setMinimumHeight(220);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_plot = new PlotView(this);
    m_plot->setObjectName(QStringLiteral("histogrammplot"));
    layout->addWidget(m_plot);
}

void HistogramView::setCounts(
    std::vector<int> counts, double minimum, double maximum, const QString& valueTitle)
{
    m_counts = std::move(counts);
    if (m_counts.empty()) {
        m_plot->setAxisTitles(QString(), QString());
        m_plot->clear();
        return;
    }
    m_plot->setAxisTitles(valueTitle, QCoreApplication::translate("StatisticsPanel", "Anzahl"));
    m_plot->showBars(m_counts, minimum, maximum);
}

QSize HistogramView::sizeHint() const
{
    return { 240, 200 };
}

StatisticsPanel::StatisticsPanel(QWidget* parent)
    : QDockWidget(QCoreApplication::translate("StatisticsPanel", "Statistik"), parent)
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
    m_copy = new QPushButton(
        QCoreApplication::translate("StatisticsPanel", "In Zwischenablage kopieren"), content);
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
    m_numbers = numbers;
    m_text = statisticsText(m_kinds, numbers);
    const bool byClass = !m_kinds.empty() && m_kinds.front().byClass;
    QStringList titles = columnTitles();
    if (byClass)
        titles.prepend(QCoreApplication::translate("StatisticsPanel", "Klasse"));
    m_table->setColumnCount(int(titles.size()));
    m_table->setHorizontalHeaderLabels(titles);
    m_table->setRowCount(int(m_kinds.size()));
    for (int row = 0; row < int(m_kinds.size()); ++row) {
        const KindStatistics& kind = m_kinds[size_t(row)];
        const Summary& s = kind.summary;
        const auto shown = [&](double value) {
            return std::isfinite(value) && !kind.countOnly ? numbers.shown(value) : QString();
        };
        QStringList fields = { kindName(kind.kind), QString::number(s.n), shown(s.mean),
            shown(s.standardDeviation), shown(s.median), shown(s.minimum), shown(s.maximum),
            shown(s.sum), kind.unit };
        if (byClass)
            fields.prepend(className(kind.className));
        for (int column = 0; column < fields.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(fields[column]));
    }
    // The chosen kind stays chosen, whatever language names it.
    const int chosenIndex = m_kind->currentIndex();
    const QString chosen = chosenIndex >= 0 ? m_kind->itemData(chosenIndex).toString() : QString();
    {
        const QSignalBlocker quiet(m_kind);
        m_kind->clear();
        // Counts have no values to show; each other line its histogram.
        for (int index = 0; index < int(m_kinds.size()); ++index) {
            const KindStatistics& kind = m_kinds[size_t(index)];
            if (kind.countOnly)
                continue;
            const QString name = byClass
                ? className(kind.className) + QStringLiteral(": ") + kindName(kind.kind)
                : kindName(kind.kind);
            m_kind->addItem(name, byClass ? kind.className + u'\t' + kind.kind : kind.kind);
            m_kind->setItemData(m_kind->count() - 1, index, Qt::UserRole + 1);
        }
        const int again = m_kind->findData(chosen);
        m_kind->setCurrentIndex(again >= 0 ? again : 0);
    }
    showHistogram();
}

void StatisticsPanel::showHistogram()
{
    const int chosen = m_kind->currentIndex();
    const int index = chosen < 0 ? -1 : m_kind->itemData(chosen, Qt::UserRole + 1).toInt();
    if (index < 0 || index >= int(m_kinds.size())) {
        m_histogram->setCounts({}, 0, 0, QString());
        return;
    }
    const KindStatistics& kind = m_kinds[size_t(index)];
    m_histogram->setCounts(histogram(kind.values, kind.summary, scottBinCount(kind.summary)),
        kind.summary.minimum, kind.summary.maximum,
        QStringLiteral("%1 (%2)").arg(kindName(kind.kind), kind.unit));
}
