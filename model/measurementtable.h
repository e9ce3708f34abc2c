#pragma once

#include "model/measurementid.h"
#include "model/measurementlist.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace mensorix {

class NumberTexts;

// The store of every measurement: 7 columns of texts, row 0 the header, row 1
// the reference, then the measurement groups; the last row is the open row.
// Row 0 and column 0 are not editable in a view.
class MeasurementTable : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int ColumnCount = 7;
    static constexpr int MinimumRows = 2;

    explicit MeasurementTable(QObject* parent = nullptr);

    // A row outside the table reads as empty.
    QString cell(int column, int row) const;
    // The same as cell(column, row) == text, without copying the cell.
    bool cellEquals(int column, int row, const QString& text) const;
    // Writing outside the table is a caller's mistake: it is ignored with a
    // warning.
    void setCell(int column, int row, const QString& text);

    // Writes the column titles into row 0; column 6 names no unit yet.
    void writeHeader();
    // Column 6's title once the reference has a unit.
    void setRealLengthHeader(const QString& unit);

    int rows() const { return int(m_rows.size()); }
    // At least 2; new rows are empty, dropped rows are lost from the end.
    void setRows(int count);

    void clearRow(int row);
    // Copies the texts; row colours stay with their rows. The group's
    // identity, name and class go with the texts: the row copied from, should
    // it keep a kind, starts a measurement of its own.
    void copyRow(int from, int to);

    // The identity of the group the row belongs to (its kind row's); 0 for a
    // row no group claims.
    MeasurementId idOfGroup(int row) const;
    // The kind row of the measurement; -1 once it is gone.
    int firstRowOf(MeasurementId id) const;
    // A name and a class the user gives a measurement; an empty class is the
    // default class, "Ohne Klasse". Changes of either are changes of the
    // group's rows; unknown ids are ignored.
    QString measurementName(MeasurementId id) const;
    void setMeasurementName(MeasurementId id, const QString& name);
    QString measurementClass(MeasurementId id) const;
    void setMeasurementClass(MeasurementId id, const QString& className);
    // The same three at once for the group's kind row, without looking the
    // id up; empty for a row without a kind.
    struct GroupIdentity {
        MeasurementId id = 0;
        QString name;
        QString className;
    };
    GroupIdentity groupIdentity(int kindRow) const;
    // For restoring a kept state, in one change: each kind row's identity,
    // name and class by row. An id of 0 keeps the row's own; a row that
    // holds an id given to another row takes a new one.
    void restoreIdentities(const std::vector<GroupIdentity>& byRow);
    // For restoring a kept state: the kind row's identity, name and class.
    // An id the table gave elsewhere moves here.
    void setGroupIdentity(int row, MeasurementId id, const QString& name, const QString& className);

    int currentRow() const { return m_currentRow; }
    // Emits currentRowChanged when the row differs from the current one.
    void setCurrentRow(int row);

    // Rows of a measurement group: the kind row and the rows without a kind
    // below it, down to the next kind; an area's group ends earlier, before
    // the first row without X1. groupFirstRow is -1 for a row that no group
    // below the reference claims (a row with neither kind nor X1 is none).
    int groupFirstRow(int row) const;
    int groupLastRow(int firstRow) const;

    // An invalid colour is the view's default background.
    void setRowColor(int row, const QColor& color);
    QColor rowColor(int row) const;

    // Fills columns 5 and 6 of the reference and of the segment rows from the
    // coordinates, and of the first row of every area (its area in table
    // pixels and calibrated). Throws ConversionError for a coordinate or a
    // reference value that is not a number and FloatingPointError for
    // impossible arithmetic; cells written before stay written. While the
    // reference has no real length or no pixel length, segment and area rows
    // get their pixel values and an empty column 6.
    void recompute(const NumberTexts& numbers);

    // Grows with every change of a cell or of the row count: equal
    // revisions mean equal contents.
    quint64 revision() const { return m_revision; }
    // The revision at which the row's texts last changed; 0 beyond the table.
    quint64 rowRevision(int row) const
    {
        return row >= 0 && row < rows() ? m_rows[size_t(row)].changed : 0;
    }
    // The measurement groups of this revision, read once for it (and the
    // decimal separator of the label texts). Valid until the next change.
    const MeasurementList& measurements(const NumberTexts& numbers) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Horizontal: the texts of row 0, so a view can show row 0 as its header.
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // For the program's changes as well as for a view's; also when shrinking
    // moves the current row to the new last row.
    void currentRowChanged(int row);

private:
    quint64 m_revision = 0;
    // The revision and decimal separator the computed columns were last
    // computed for.
    quint64 m_computedRevision = ~quint64(0);
    QChar m_computedSeparator;
    // A segment row's last recompute: what it read and what it wrote. Most
    // redraws recompute rows unchanged since the one before, and formatting
    // the numbers again costs more than comparing the texts.
    struct SegmentMemo {
        bool valid = false;
        QChar decimalSeparator;
        std::array<QString, 4> ends;
        QString distance;
        QString referenceRealLength;
        QString referenceDistance;
        QString realLength;
    };
    // The same for the first row of an area: its corners' coordinate texts.
    struct AreaMemo {
        bool valid = false;
        QChar decimalSeparator;
        std::vector<QString> corners;
        QString referenceRealLength;
        QString referenceDistance;
        QString pixelArea;
        QString realArea;
    };
    struct Naming {
        QString name;
        QString className;
    };
    // Names, classes and memos live apart from the rows that have none, so
    // that the thousands of rows of outlines cost their cells alone.
    struct Row {
        std::array<QString, ColumnCount> cells;
        // On a kind row only.
        MeasurementId id = 0;
        std::unique_ptr<Naming> naming;
        QColor color;
        std::unique_ptr<SegmentMemo> memo;
        std::unique_ptr<AreaMemo> areaMemo;
        quint64 changed = 0;

        const QString& name() const;
        const QString& className() const;
        void setNaming(const QString& name, const QString& className);
    };

    bool isRow(int row, const char* operation) const;
    // A kind row has an id, any other none (nor a name or class).
    void settleId(Row& row);
    void identityChanged(int row);
    void rowTextsChanged(int row);
    void computeColumns(const NumberTexts& numbers);
    void recomputeSegment(int row, const NumberTexts& numbers);
    void recomputeArea(int firstRow, const NumberTexts& numbers);
    int coordinate(int column, int row) const;

    std::vector<Row> m_rows;
    MeasurementId m_lastId = 0;
    // Where each id's kind row was at the revision noted.
    mutable std::unordered_map<MeasurementId, int> m_rowOfId;
    mutable quint64 m_rowOfIdRevision = ~quint64(0);
    int m_currentRow = 1;
    mutable std::unique_ptr<MeasurementList> m_measurements;
    mutable quint64 m_measurementsRevision = 0;
    mutable QChar m_measurementsSeparator;
};

} // namespace mensorix
