#pragma once

#include "model/numbertext.h"
#include "usecases/lineprofiles.h"

#include <QDockWidget>
#include <optional>

class QLabel;
class QPushButton;
class PlotView;

// The grey values along a line against the calibrated distance, beside the
// picture; the window gives it the profile after each redraw. Copying puts
// the samples on the clipboard; saving is the window's, which the buttons ask.
class ProfilePanel : public QDockWidget {
    Q_OBJECT

public:
    explicit ProfilePanel(QWidget* parent = nullptr);

    void showProfile(
        std::optional<mensorix::MeasurementProfile> profile, const mensorix::NumberTexts& numbers);
    const std::optional<mensorix::MeasurementProfile>& profile() const { return m_profile; }
    // The samples as the copy button puts them on the clipboard.
    QString clipboardText() const;
    QByteArray csv() const;
    // The plot as shown, for the PNG file.
    QImage picture();

signals:
    void csvRequested();
    void pngRequested();

private:
    QLabel* m_name = nullptr;
    PlotView* m_plot = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_csv = nullptr;
    QPushButton* m_png = nullptr;
    std::optional<mensorix::MeasurementProfile> m_profile;
    mensorix::NumberTexts m_numbers;
};
