#pragma once

#include "analysis/measurementchoice.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

// "Messgrößen festlegen": one check box per group of ImageJ's measurements.
// Not modal, like the calibration dialog; OK hands the choice over.
class TMessgroessen : public QDialog {
    Q_OBJECT

public:
    explicit TMessgroessen(QWidget* parent = nullptr);

    // Shows the choice in force and brings the dialog to the front.
    void showChoice(const mensorix::MeasurementChoice& choice);
    mensorix::MeasurementChoice choice() const;

signals:
    // OK: the dialog is hidden.
    void chosen(const mensorix::MeasurementChoice& choice);

private:
    std::array<QCheckBox*, mensorix::kMeasurementGroupCount> m_boxes {};
    QPushButton* mg_ok = nullptr;
    QPushButton* mg_abbrechen = nullptr;
};
