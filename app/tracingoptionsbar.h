#pragma once

#include "model/tracingoptions.h"
#include "tools/toolhost.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

// The wand's and scissors' options in a small bar above the picture
// (`zauberstableiste`), shown while one of them is the active tool: the
// tolerance `toleranz` and mode `zauberstabmodus` of the wand, and
// `konturglaetten`. It edits the session's options and reports each change.
class TracingOptionsBar : public QWidget {
    Q_OBJECT

public:
    explicit TracingOptionsBar(mensorix::TracingOptions& options, QWidget* parent = nullptr);

    // Shows what the options hold, without reporting a change.
    void showOptions();
    // The tolerance reaches 255 on 8-bit and colour pictures and 65535 on
    // 16-bit ones, which count in their own samples. A larger tolerance kept
    // from a 16-bit picture shows as 255 and acts as it, and comes back with
    // the next 16-bit picture.
    void showPictureDepth(bool sixteenBit);
    // Visible for the wand and the scissors only; the scissors have no tolerance.
    void showForTool(mensorix::ToolId tool);

    QDoubleSpinBox* tolerance = nullptr;
    QComboBox* mode = nullptr;
    QCheckBox* smooth = nullptr;

signals:
    void changed();

private:
    mensorix::TracingOptions& m_options;
    QLabel* m_toleranceLabel = nullptr;
    QLabel* m_modeLabel = nullptr;
};
