#include "model/measurementtable.h"

#include "model/arithmetic.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"

#include <QBrush>
#include <QtDebug>
#include <unordered_set>
#include <utility>

namespace mensorix {

MeasurementTable::MeasurementTable(QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(MinimumRows)
{
}

QString MeasurementTable::cell(int column, int row) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= ColumnCount)
        return QString();
    return m_rows[row].cells[column];
}

bool MeasurementTable::cellEquals(int column, int row, const QString& text) const
{
    // Agrees with cell(): a place outside the table reads as empty, so it equals an empty text and
    // no other.
    if (row < 0 || row >= rows() || column < 0 || column >= ColumnCount)
        return text.isEmpty();
    return m_rows[row].cells[column] == text;
}

void MeasurementTable::setCell(int column, int row, const QString& text)
{
    if (!isRow(row, "setCell"))
        return;
    if (column < 0 || column >= ColumnCount) {
        qWarning("MeasurementTable::setCell: no column %d", column);
        return;
    }
    QString& cell = m_rows[row].cells[column];
    if (cell == text)
        return;
    cell = text;
    if (column == Kind)
        settleId(m_rows[row]);
    m_rows[row].changed = ++m_revision;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, { Qt::DisplayRole, Qt::EditRole });
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void MeasurementTable::writeHeader()
{
    static const std::array<QString, ColumnCount> titles
        = { QString(), QStringLiteral("X1"), QStringLiteral("Y1"), QStringLiteral("X2"),
              QStringLiteral("Y2"), QStringLiteral("Abstand"), QStringLiteral("entspricht") };
    for (int column = 1; column < ColumnCount; ++column)
        setCell(column, 0, titles[column]);
}

void MeasurementTable::setRealLengthHeader(const QString& unit)
{
    setCell(RealLength, 0, QStringLiteral("entspricht [%1]").arg(unit));
}

void MeasurementTable::setRows(int count)
{
    count = std::max(count, MinimumRows);
    if (count != rows())
        ++m_revision;
    if (count > rows()) {
        beginInsertRows(QModelIndex(), rows(), count - 1);
        const int added = rows();
        m_rows.resize(count);
        for (int row = added; row < count; ++row)
            m_rows[size_t(row)].changed = m_revision;
        endInsertRows();
    } else if (count < rows()) {
        beginRemoveRows(QModelIndex(), count, rows() - 1);
        m_rows.resize(count);
        endRemoveRows();
        // A view may have moved its current row while the rows went; ours
        // follows to the new last row like a selection would.
        if (m_currentRow >= count)
            setCurrentRow(count - 1);
    }
}

void MeasurementTable::clearRow(int row)
{
    if (!isRow(row, "clearRow"))
        return;
    m_rows[row].cells = {};
    settleId(m_rows[row]);
    m_rows[row].changed = ++m_revision;
    rowTextsChanged(row);
}

const QString& MeasurementTable::Row::name() const
{
    static const QString none;
    return naming ? naming->name : none;
}

const QString& MeasurementTable::Row::className() const
{
    static const QString none;
    return naming ? naming->className : none;
}

void MeasurementTable::Row::setNaming(const QString& name, const QString& className)
{
    if (name.isEmpty() && className.isEmpty())
        naming.reset();
    else if (naming)
        *naming = { name, className };
    else
        naming = std::make_unique<Naming>(Naming { name, className });
}

void MeasurementTable::copyRow(int from, int to)
{
    if (!isRow(from, "copyRow") || !isRow(to, "copyRow"))
        return;
    if (from == to)
        return;
    Row& source = m_rows[from];
    Row& target = m_rows[to];
    target.cells = source.cells;
    target.id = std::exchange(source.id, 0);
    target.naming = std::move(source.naming);
    settleId(source);
    settleId(target);
    target.changed = ++m_revision;
    source.changed = m_revision;
    rowTextsChanged(to);
}

void MeasurementTable::settleId(Row& row)
{
    if (row.cells[Kind].isEmpty()) {
        row.id = 0;
        row.naming.reset();
    } else if (row.id == 0) {
        row.id = ++m_lastId;
    }
}

MeasurementId MeasurementTable::idOfGroup(int row) const
{
    if (row < 0 || row >= rows())
        return 0;
    if (m_rows[size_t(row)].id != 0)
        return m_rows[size_t(row)].id;
    const int first = groupFirstRow(row);
    return first < 0 ? 0 : m_rows[size_t(first)].id;
}

int MeasurementTable::firstRowOf(MeasurementId id) const
{
    if (id == 0)
        return -1;
    if (m_rowOfIdRevision != m_revision) {
        m_rowOfId.clear();
        for (int row = 0; row < rows(); ++row) {
            if (m_rows[size_t(row)].id != 0)
                m_rowOfId.emplace(m_rows[size_t(row)].id, row);
        }
        m_rowOfIdRevision = m_revision;
    }
    const auto found = m_rowOfId.find(id);
    return found == m_rowOfId.end() ? -1 : found->second;
}

MeasurementTable::GroupIdentity MeasurementTable::groupIdentity(int kindRow) const
{
    if (kindRow < 0 || kindRow >= rows() || m_rows[size_t(kindRow)].id == 0)
        return {};
    const Row& row = m_rows[size_t(kindRow)];
    return { row.id, row.name(), row.className() };
}

QString MeasurementTable::measurementName(MeasurementId id) const
{
    const int row = firstRowOf(id);
    return row < 0 ? QString() : m_rows[size_t(row)].name();
}

QString MeasurementTable::measurementClass(MeasurementId id) const
{
    const int row = firstRowOf(id);
    return row < 0 ? QString() : m_rows[size_t(row)].className();
}

void MeasurementTable::setMeasurementName(MeasurementId id, const QString& name)
{
    const int row = firstRowOf(id);
    if (row < 0 || m_rows[size_t(row)].name() == name)
        return;
    Row& target = m_rows[size_t(row)];
    target.setNaming(name, target.className());
    identityChanged(row);
}

void MeasurementTable::setMeasurementClass(MeasurementId id, const QString& className)
{
    const int row = firstRowOf(id);
    if (row < 0 || m_rows[size_t(row)].className() == className)
        return;
    Row& target = m_rows[size_t(row)];
    target.setNaming(target.name(), className);
    identityChanged(row);
}

void MeasurementTable::setGroupIdentity(
    int row, MeasurementId id, const QString& name, const QString& className)
{
    if (!isRow(row, "setGroupIdentity"))
        return;
    Row& target = m_rows[size_t(row)];
    if (target.cells[Kind].isEmpty())
        return;
    bool changed = false;
    if (id != 0 && id != target.id) {
        // Another row holding the id takes a new one.
        const int holder = firstRowOf(id);
        if (holder >= 0) {
            m_rows[size_t(holder)].id = 0;
            settleId(m_rows[size_t(holder)]);
            m_rows[size_t(holder)].changed = m_revision + 1;
        }
        target.id = id;
        m_lastId = std::max(m_lastId, id);
        changed = true;
    }
    if (target.name() != name || target.className() != className) {
        target.setNaming(name, className);
        changed = true;
    }
    if (changed)
        identityChanged(row);
}

void MeasurementTable::restoreIdentities(const std::vector<GroupIdentity>& byRow)
{
    const auto entry = [&](int row) -> const GroupIdentity* {
        return size_t(row) < byRow.size() ? &byRow[size_t(row)] : nullptr;
    };
    std::unordered_set<MeasurementId> given;
    for (int row = 0; row < rows(); ++row) {
        const GroupIdentity* identity = entry(row);
        if (identity && identity->id != 0 && !m_rows[size_t(row)].cells[Kind].isEmpty())
            given.insert(identity->id);
    }
    bool changed = false;
    const quint64 revision = m_revision + 1;
    for (int row = 0; row < rows(); ++row) {
        Row& target = m_rows[size_t(row)];
        if (target.cells[Kind].isEmpty())
            continue;
        const GroupIdentity* identity = entry(row);
        MeasurementId id = target.id;
        QString name;
        QString className;
        if (identity) {
            if (identity->id != 0)
                id = identity->id;
            name = identity->name;
            className = identity->className;
        }
        if (id == target.id && given.count(id) && !(identity && identity->id == id))
            id = ++m_lastId;
        m_lastId = std::max(m_lastId, id);
        if (id == target.id && name == target.name() && className == target.className())
            continue;
        target.id = id;
        target.setNaming(name, className);
        target.changed = revision;
        changed = true;
    }
    if (changed)
        m_revision = revision;
}

void MeasurementTable::identityChanged(int row)
{
    // Seen by redraws and the undo history like any change of the group.
    m_rows[size_t(row)].changed = ++m_revision;
}

void MeasurementTable::setCurrentRow(int row)
{
    // Setting the same row again ends here, so a view that answers currentRowChanged by setting
    // that row does not start a loop.
    if (!isRow(row, "setCurrentRow") || row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged(row);
}

void MeasurementTable::setRowColor(int row, const QColor& color)
{
    if (!isRow(row, "setRowColor"))
        return;
    // The revision stays as it is: no computed column depends on a colour.
    m_rows[row].color = color;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), { Qt::BackgroundRole });
}

QColor MeasurementTable::rowColor(int row) const
{
    if (row < 0 || row >= rows())
        return QColor();
    return m_rows[row].color;
}

void MeasurementTable::recompute(const NumberTexts& numbers)
{
    // A redraw after a zoom change or a scroll finds nothing to compute.
    if (m_computedRevision == m_revision && m_computedSeparator == numbers.decimalSeparator())
        return;
    computeColumns(numbers);
    // Stored only after the computation, because computeColumns raises the revision through its
    // own setCell calls. If it throws, nothing is stored and the next call computes again.
    m_computedRevision = m_revision;
    m_computedSeparator = numbers.decimalSeparator();
}

void MeasurementTable::computeColumns(const NumberTexts& numbers)
{
    if (!cell(X2, 1).isEmpty()) {
        setCell(Distance, 1,
            numbers.real(pixelDistance(
                coordinate(X1, 1), coordinate(Y1, 1), coordinate(X2, 1), coordinate(Y2, 1))));
    }
    if (rows() <= MinimumRows)
        return;

    const int count = rows();
    for (int row = 0; row < count; ++row) {
        const QString& kindText = m_rows[size_t(row)].cells[Kind];
        if (kindText.isEmpty())
            continue;
        const KindType& kind = kindType(kindText);
        if (kind.isArea())
            recomputeArea(row, numbers);
        if (!kind.holdsSegmentLengths())
            continue;
        for (int member = row;; ++member) {
            recomputeSegment(member, numbers);
            if (member + 1 >= count || !cell(Kind, member + 1).isEmpty())
                break;
        }
    }
}

void MeasurementTable::recomputeSegment(int row, const NumberTexts& numbers)
{
    if (cell(X2, row).isEmpty())
        return; // still being drawn
    // Copies: setCell tells the views, which might change the table.
    const SegmentMemo memo = m_rows[row].memo ? *m_rows[row].memo : SegmentMemo {};
    const auto& cells = m_rows[row].cells;
    const std::array<QString, 4> ends = { cells[X1], cells[Y1], cells[X2], cells[Y2] };
    const bool sameEnds
        = memo.valid && memo.decimalSeparator == numbers.decimalSeparator() && memo.ends == ends;
    const QString distance = sameEnds
        ? memo.distance
        : numbers.real(pixelDistance(
            coordinate(X1, row), coordinate(Y1, row), coordinate(X2, row), coordinate(Y2, row)));
    setCell(Distance, row, distance);

    // Without a calibrated reference there is no real length to show; this is
    // not an error while the user is still calibrating.
    const QString realText = cell(RealLength, 1);
    const QString pixelText = cell(Distance, 1);
    QString realLength;
    if (realText.isEmpty() || pixelText.isEmpty()) {
        realLength = QString();
    } else if (sameEnds && memo.referenceRealLength == realText
        && memo.referenceDistance == pixelText) {
        realLength = memo.realLength;
    } else {
        const double pixelLength = numbers.toReal(distance);
        const double realReference = numbers.toReal(realText);
        const double pixelReference = numbers.toReal(pixelText);
        if (pixelReference != 0)
            realLength = numbers.real(calibratedLength(pixelLength, realReference, pixelReference));
    }
    setCell(RealLength, row, realLength);
    if (row < rows()) {
        std::unique_ptr<SegmentMemo>& kept = m_rows[row].memo;
        if (!kept)
            kept = std::make_unique<SegmentMemo>();
        *kept
            = { true, numbers.decimalSeparator(), ends, distance, realText, pixelText, realLength };
    }
}

void MeasurementTable::recomputeArea(int firstRow, const NumberTexts& numbers)
{
    const int lastRow = groupLastRow(firstRow);
    const auto sameCorners = [&](const std::vector<QString>& corners) {
        if (corners.size() != size_t(lastRow - firstRow + 1) * 2)
            return false;
        for (int row = firstRow, i = 0; row <= lastRow; ++row, i += 2)
            if (!cellEquals(X1, row, corners[size_t(i)])
                || !cellEquals(Y1, row, corners[size_t(i) + 1]))
                return false;
        return true;
    };
    {
        // An area in the reference's row writes the reference's cells
        // itself: no memo there.
        const AreaMemo* memo = m_rows[firstRow].areaMemo.get();
        if (firstRow != 1 && memo && memo->valid
            && memo->decimalSeparator == numbers.decimalSeparator()
            && cellEquals(RealLength, 1, memo->referenceRealLength)
            && cellEquals(Distance, 1, memo->referenceDistance) && sameCorners(memo->corners)) {
            // Copies: setCell tells the views, which might change the table.
            const QString pixelArea = memo->pixelArea;
            const QString realArea = memo->realArea;
            setCell(Distance, firstRow, pixelArea);
            setCell(RealLength, firstRow, realArea);
            return;
        }
    }
    std::vector<QString> corners;
    corners.reserve(size_t(lastRow - firstRow + 1) * 2);
    for (int row = firstRow; row <= lastRow; ++row) {
        corners.push_back(cell(X1, row));
        corners.push_back(cell(Y1, row));
    }

    std::vector<int> xs;
    std::vector<int> ys;
    for (int row = firstRow; row <= lastRow; ++row) {
        xs.push_back(coordinate(X1, row));
        ys.push_back(coordinate(Y1, row));
    }
    const double pixelArea = shoelaceArea(xs, ys);
    const QString pixelAreaText = numbers.real(pixelArea);
    setCell(Distance, firstRow, pixelAreaText);

    // As for segments: no calibrated value while the reference cannot give one.
    const QString realText = cell(RealLength, 1);
    const QString pixelText = cell(Distance, 1);
    QString realArea;
    if (!realText.isEmpty() && !pixelText.isEmpty()) {
        const double pixelReference = numbers.toReal(pixelText);
        if (pixelReference != 0)
            realArea
                = numbers.real(calibratedArea(pixelArea, numbers.toReal(realText), pixelReference));
    }
    setCell(RealLength, firstRow, realArea);
    if (firstRow < rows())
        m_rows[firstRow].areaMemo
            = std::make_unique<AreaMemo>(AreaMemo { true, numbers.decimalSeparator(),
                std::move(corners), realText, pixelText, pixelAreaText, realArea });
}

const MeasurementList& MeasurementTable::measurements(const NumberTexts& numbers) const
{
    if (!m_measurements || m_measurementsRevision != m_revision
        || m_measurementsSeparator != numbers.decimalSeparator()) {
        // Groups whose rows are unchanged are taken over from the last list.
        const bool sameSeparator
            = m_measurements && m_measurementsSeparator == numbers.decimalSeparator();
        m_measurements = std::make_unique<MeasurementList>(
            *this, numbers, sameSeparator ? m_measurements.get() : nullptr, m_measurementsRevision);
        m_measurementsRevision = m_revision;
        m_measurementsSeparator = numbers.decimalSeparator();
    }
    return *m_measurements;
}

int MeasurementTable::groupFirstRow(int row) const
{
    if (row < 2 || row >= rows() || (cell(Kind, row).isEmpty() && cell(X1, row).isEmpty()))
        return -1;
    int first = row;
    while (cell(Kind, first).isEmpty()) {
        // Stops before the reference in row 1 can be taken for the start of a group.
        if (--first < 2)
            return -1;
    }
    // An area can end above the row the search began at. With an area in rows 3 to 5, no X1 in row
    // 6 and a stray X1 in row 7, the walk up from 7 finds 3, but its last row is 5, so the result
    // is -1.
    return groupLastRow(first) >= row ? first : -1;
}

int MeasurementTable::groupLastRow(int firstRow) const
{
    const bool area = kindType(cell(Kind, firstRow)).isArea();
    int last = firstRow;
    while (last + 1 < rows() && cell(Kind, last + 1).isEmpty()
        && !(area && cell(X1, last + 1).isEmpty()))
        ++last;
    return last;
}

int MeasurementTable::coordinate(int column, int row) const
{
    return NumberTexts::toInt(cell(column, row));
}

int MeasurementTable::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : rows();
}

int MeasurementTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MeasurementTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.column(), index.row());
    case Qt::BackgroundRole: {
        const QColor color = rowColor(index.row());
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    default:
        return QVariant();
    }
}

bool MeasurementTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags are asked again because a caller can reach setData without going through an
    // editor. The program's own writes use setCell and are not bound by them.
    if (role != Qt::EditRole || !index.isValid() || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    setCell(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags MeasurementTable::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags fixed = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Column 0 decides where groups begin and how they are computed, so a view may select it but
    // not edit it.
    if (index.row() == 0 || index.column() == Kind)
        return fixed;
    return fixed | Qt::ItemIsEditable;
}

QVariant MeasurementTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < ColumnCount)
        return cell(section, 0);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool MeasurementTable::isRow(int row, const char* operation) const
{
    if (row >= 0 && row < rows())
        return true;
    qWarning("MeasurementTable::%s: row %d is outside the %d rows", operation, row, rows());
    return false;
}

void MeasurementTable::rowTextsChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), { Qt::DisplayRole, Qt::EditRole });
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

} // namespace mensorix
