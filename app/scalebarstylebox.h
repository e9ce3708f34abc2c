#pragma once

#include "model/scalebarstyle.h"

#include <QGroupBox>

class QComboBox;

namespace mensorix {

// The group "Maßstabsbalken" of the settings tab: one list of choices per part
// of the scale bar's style, each starting at what the bar always looked like.
class ScaleBarStyleBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ScaleBarStyleBox(QWidget* parent = nullptr);

    ScaleBarStyle style() const;
    // Shows the style without emitting changed().
    void setStyle(const ScaleBarStyle& style);

signals:
    // Another value was chosen in one of the lists.
    void changed();

private:
    QComboBox* m_size;
    QComboBox* m_color;
    QComboBox* m_background;
    QComboBox* m_corner;
    QComboBox* m_label;
};

} // namespace mensorix
