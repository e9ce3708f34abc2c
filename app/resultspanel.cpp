#include "app/resultspanel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

using namespace mensorix;

namespace {

// Columns before the quantities: the number, the name and the kind.
constexpr int kLeadingColumns = 4;

// The table's kinds are German in every language; the panel names them in the
// interface's.
QString kindName(const QString& kind)
{
    static const char* const kinds[][2] = {
        { "Referenzmessung", QT_TRANSLATE_NOOP("ResultsPanel", "Referenzmessung") },
        { "Separate Strecke", QT_TRANSLATE_NOOP("ResultsPanel", "Separate Strecke") },
        { "Verbundstrecke", QT_TRANSLATE_NOOP("ResultsPanel", "Verbundstrecke") },
        { "Eckige Fläche", QT_TRANSLATE_NOOP("ResultsPanel", "Eckige Fläche") },
        { "Runde Fläche", QT_TRANSLATE_NOOP("ResultsPanel", "Runde Fläche") },
        { "Winkel", QT_TRANSLATE_NOOP("ResultsPanel", "Winkel") },
        { "Zählpunkt", QT_TRANSLATE_NOOP("ResultsPanel", "Zählpunkt") },
    };
    for (const auto& [german, source] : kinds)
        if (kind == QString::fromUtf8(german))
            return QCoreApplication::translate("ResultsPanel", source);
    return kind;
}

} // namespace

void ResultsModel::setRows(
    const std::vector<ResultRow>& rows, const MeasurementChoice& choice, const NumberTexts& numbers)
{
    std::vector<ResultColumn> columns = shownColumns(rows, choice);
    // The same shape of table keeps the view's scroll position and selection.
    const bool sameShape = rows.size() == m_rows.size() && columns == m_columns;
    if (!sameShape)
        beginResetModel();
    m_rows = rows;
    m_columns = std::move(columns);
    m_choice = choice;
    m_numbers = numbers;
    if (!sameShape)
        endResetModel();
    else if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ResultsModel::firstRow(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].firstRow : -1;
}

int ResultsModel::rowOf(int firstRow) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].firstRow == firstRow)
            return int(row);
    return -1;
}

QString ResultsModel::clipboardText() const
{
    return resultsClipboardText(m_rows, m_choice, m_numbers);
}

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kLeadingColumns + int(m_columns.size());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role == Qt::TextAlignmentRole && index.column() != 1 && index.column() != 2
        && index.column() != 3)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const ResultRow& row = m_rows[std::size_t(index.row())];
    switch (index.column()) {
    case 0:
        return QString::number(row.number);
    case 1:
        return row.name;
    case 2:
        return kindName(row.kind);
    case 3:
        return row.className;
    default:
        break;
    }
    const ResultColumn column = m_columns.at(std::size_t(index.column() - kLeadingColumns));
    const std::optional<double> value = row.results.value(column);
    if (!value || !m_choice.shows(column, row.selection))
        return QString();
    if (role == Qt::ToolTipRole || !std::isfinite(*value))
        return resultText(row, column, m_choice, m_numbers);
    return m_numbers.shown(*value);
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("Nr.");
    if (section == 1)
        return QStringLiteral("Label");
    if (section == 2)
        return QCoreApplication::translate("ResultsPanel", "Art");
    if (section == 3)
        return QCoreApplication::translate("ResultsPanel", "Klasse");
    if (section - kLeadingColumns < int(m_columns.size()))
        return resultColumnName(m_columns[std::size_t(section - kLeadingColumns)]);
    return {};
}

ResultsPanel::ResultsPanel(QWidget* parent)
    : QDockWidget(QCoreApplication::translate("ResultsPanel", "Messergebnisse"), parent)
{
    setObjectName(QStringLiteral("Messergebnisse"));
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    m_view = new QTableView(content);
    m_view->setObjectName(QStringLiteral("ergebnistabelle"));
    m_model = new ResultsModel(this);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    m_calibration = new QLabel(content);
    m_calibration->setObjectName(QStringLiteral("ergebniskalibrierung"));
    m_copy = new QPushButton(
        QCoreApplication::translate("ResultsPanel", "In Zwischenablage kopieren"), content);
    m_copy->setObjectName(QStringLiteral("ergebniskopieren"));
    layout->addWidget(m_view, 1);
    layout->addWidget(m_calibration);
    layout->addWidget(m_copy);
    setWidget(content);
    connect(m_copy, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setText(text()); });
    connect(m_view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        const int first = m_model->firstRow(index.row());
        if (first >= 0)
            emit measurementClicked(first);
    });
}

void ResultsPanel::showResults(const std::vector<ResultRow>& rows, const MeasurementChoice& choice,
    const NumberTexts& numbers, const PixelCalibration& calibration)
{
    m_model->setRows(rows, choice, numbers);
    // Without a calibration the table has no unit and ImageJ's is "pixel".
    m_calibration->setText(calibration.unit == PixelCalibration().unit
            ? QCoreApplication::translate("ResultsPanel", "Ohne Kalibrierung: Werte in Pixeln")
            : QCoreApplication::translate("ResultsPanel", "1 Pixel = %1 %2")
                  .arg(numbers.real(calibration.pixelSize, 10), calibration.unit));
}

void ResultsPanel::markMeasurement(int firstRow)
{
    const int row = m_model->rowOf(firstRow);
    if (row < 0) {
        m_view->clearSelection();
        return;
    }
    m_view->selectRow(row);
    m_view->scrollTo(m_model->index(row, 0));
}
