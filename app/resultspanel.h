#pragma once

#include "analysis/measurementchoice.h"
#include "model/numbertext.h"
#include "output/resultstable.h"

#include <QAbstractTableModel>
#include <QDockWidget>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

// The rows of the results table as the panel shows them: the number, the
// name, the kind in the interface's language and the chosen quantities with
// 4 significant digits.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const std::vector<mensorix::ResultRow>& rows,
        const mensorix::MeasurementChoice& choice, const mensorix::NumberTexts& numbers);
    // The table row of the measurement a row shows.
    int firstRow(int row) const;
    // The row that shows the measurement starting at the table row; -1 for none.
    int rowOf(int firstRow) const;
    // Every digit, the user's decimal separator, ImageJ's column names.
    QString clipboardText() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<mensorix::ResultRow> m_rows;
    std::vector<mensorix::ResultColumn> m_columns;
    mensorix::MeasurementChoice m_choice;
    mensorix::NumberTexts m_numbers;
};

// ImageJ's measurements of every measurement, one row each, beside the
// picture; the window fills it after each redraw while it is shown.
class ResultsPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit ResultsPanel(QWidget* parent = nullptr);

    void showResults(const std::vector<mensorix::ResultRow>& rows,
        const mensorix::MeasurementChoice& choice, const mensorix::NumberTexts& numbers,
        const mensorix::PixelCalibration& calibration);
    // Marks the row of the measurement that starts at the table row, or none.
    void markMeasurement(int firstRow);
    // What the copy button puts on the clipboard, made when it is pressed.
    QString text() const { return m_model->clipboardText(); }

signals:
    // A row was clicked: the measurement of that table row.
    void measurementClicked(int firstRow);

private:
    QTableView* m_view = nullptr;
    ResultsModel* m_model = nullptr;
    QLabel* m_calibration = nullptr;
    QPushButton* m_copy = nullptr;
};
