#include "app/tracingoptionsbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

using namespace mensorix;

namespace {

constexpr WandMode kModes[]
    = { WandMode::FourConnected, WandMode::EightConnected, WandMode::Legacy };
// ImageJ's names of the modes, in the order of kModes.
const char* const kModeCaptions[] = { QT_TRANSLATE_NOOP("TracingOptionsBar", "4er-Nachbarschaft"),
    QT_TRANSLATE_NOOP("TracingOptionsBar", "8er-Nachbarschaft"),
    QT_TRANSLATE_NOOP("TracingOptionsBar", "Legacy") };

} // namespace

TracingOptionsBar::TracingOptionsBar(TracingOptions& options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("zauberstableiste"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    m_toleranceLabel = new QLabel(tr("Toleranz:"), this);
    row->addWidget(m_toleranceLabel);
    tolerance = new QDoubleSpinBox(this);
    tolerance->setObjectName(QStringLiteral("toleranz"));
    tolerance->setRange(0, 255);
    tolerance->setDecimals(1);
    tolerance->setToolTip(tr("Abweichung vom angeklickten Wert, die noch zum Objekt gehört: "
                             "0 bis 255, bei 16-Bit-Bildern in deren Werten"));
    m_toleranceLabel->setBuddy(tolerance);
    row->addWidget(tolerance);
    m_modeLabel = new QLabel(tr("Modus:"), this);
    row->addWidget(m_modeLabel);
    mode = new QComboBox(this);
    mode->setObjectName(QStringLiteral("zauberstabmodus"));
    for (const char* caption : kModeCaptions)
        mode->addItem(QCoreApplication::translate("TracingOptionsBar", caption));
    m_modeLabel->setBuddy(mode);
    row->addWidget(mode);
    smooth = new QCheckBox(tr("Kontur glätten"), this);
    smooth->setObjectName(QStringLiteral("konturglaetten"));
    smooth->setToolTip(tr("Umrisse in Schritten von 1 Pixel mit gleitendem Mittel über drei "
                          "Punkte statt der Pixelkanten"));
    row->addWidget(smooth);
    row->addStretch(1);
    showOptions();

    connect(tolerance, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        m_options.tolerance = value;
        emit changed();
    });
    connect(mode, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_options.mode = kModes[std::clamp(index, 0, 2)];
        emit changed();
    });
    connect(smooth, &QCheckBox::toggled, this, [this](bool on) {
        m_options.smooth = on;
        emit changed();
    });
}

void TracingOptionsBar::showOptions()
{
    const QSignalBlocker toleranceQuiet(tolerance);
    const QSignalBlocker modeQuiet(mode);
    const QSignalBlocker smoothQuiet(smooth);
    tolerance->setValue(m_options.tolerance);
    for (int i = 0; i < 3; ++i)
        if (kModes[i] == m_options.mode)
            mode->setCurrentIndex(i);
    smooth->setChecked(m_options.smooth);
}

void TracingOptionsBar::showPictureDepth(bool sixteenBit)
{
    const QSignalBlocker quiet(tolerance);
    tolerance->setMaximum(sixteenBit ? 65535 : 255);
    tolerance->setValue(m_options.tolerance);
}

void TracingOptionsBar::showForTool(ToolId tool)
{
    const bool wand = tool == ToolId::Wand;
    for (QWidget* part :
        { static_cast<QWidget*>(m_toleranceLabel), static_cast<QWidget*>(tolerance),
            static_cast<QWidget*>(m_modeLabel), static_cast<QWidget*>(mode) })
        part->setVisible(wand);
    setVisible(wand || tool == ToolId::Scissors);
}
