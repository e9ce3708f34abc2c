#pragma once

#include "session/drawingsettings.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QSlider;

namespace mensorix {
class ScaleBarStyleBox;
struct Settings;
}

// The tab "Einstellungen" (`TabSheet3`): how the measurements are drawn, which
// it edits in the session's drawing settings, what happens after saving,
// whether a picture's stated pixel size is taken, and the window's hidden
// stores that users' automation knows. The main window redraws on its signals.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    SettingsPage(mensorix::DrawingSettings& drawing, QWidget* parent = nullptr);

    // The settings file's lines that the page shows, and back.
    void showSettings(const mensorix::Settings& settings);
    void fillSettings(mensorix::Settings& settings) const;
    // Shows the style read at start without taking it for a change.
    void showScaleBarStyle(const mensorix::ScaleBarStyle& style);

    QCheckBox* showReference = nullptr; // Referenzstreckeanzeigen
    QGroupBox* lineWidthBox = nullptr; // GroupBox2
    QSlider* lineWidth = nullptr; // linienstaerke
    QCheckBox* whiteLabelBackground = nullptr; // schriftweissunterlegen
    QCheckBox* openSavedImage = nullptr; // Messbilddateioeffnen
    QCheckBox* openSavedReport = nullptr; // Messwertdateioeffnen
    QCheckBox* fileCalibration = nullptr; // CheckBoxDateikalibrierung
    mensorix::ScaleBarStyleBox* scaleBarStyle = nullptr; // balkenstil
    QLabel* markedRow = nullptr; // zuloeschendermesswert
    QLabel* referenceWidth = nullptr; // xgroessebeireferenz
    QListWidget* scaleStore = nullptr; // massstaebe

signals:
    // The slider moved; the drawing settings follow it, the caption and the
    // picture are the window's.
    void lineWidthChanged();
    void scaleBarStyleChanged();
    void fileCalibrationToggled(bool on);

private:
    mensorix::DrawingSettings& m_drawing;
};
