#include "app/scalebarstylebox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

namespace mensorix {

namespace {

// The entries in the order of the style's values.
QComboBox* addChoice(
    QFormLayout* form, const QString& name, const QString& caption, const QStringList& entries)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(entries);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    form->addRow(caption, box);
    return box;
}

template <typename Value> Value valueAt(const QComboBox* box)
{
    return static_cast<Value>(std::max(0, box->currentIndex()));
}

} // namespace

ScaleBarStyleBox::ScaleBarStyleBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Maßstabsbalken"), parent)
{
    setObjectName(QStringLiteral("balkenstil"));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(8, 4, 8, 8);
    form->setVerticalSpacing(4);
    m_size = addChoice(form, QStringLiteral("balkengroesse"), QStringLiteral("Größe:"),
        { QStringLiteral("wie bisher"), QStringLiteral("relativ zur Bildgröße") });
    m_color = addChoice(form, QStringLiteral("balkenfarbe"), QStringLiteral("Farbe:"),
        { QStringLiteral("wie bisher"), QStringLiteral("schwarz"), QStringLiteral("weiß"),
            QStringLiteral("automatisch (schwarz oder weiß)") });
    m_background
        = addChoice(form, QStringLiteral("balkenhintergrund"), QStringLiteral("Hintergrund:"),
            { QStringLiteral("wie bisher"), QStringLiteral("weißer Kasten"),
                QStringLiteral("kein Kasten, Umriss") });
    m_corner = addChoice(form, QStringLiteral("balkenecke"), QStringLiteral("Ecke:"),
        { QStringLiteral("unten rechts"), QStringLiteral("unten links"),
            QStringLiteral("oben rechts"), QStringLiteral("oben links") });
    m_label = addChoice(form, QStringLiteral("balkenbeschriftung"), QStringLiteral("Beschriftung:"),
        { QStringLiteral("rechts neben dem Balken"), QStringLiteral("über dem Balken") });
    for (QComboBox* box : { m_size, m_color, m_background, m_corner, m_label })
        connect(box, &QComboBox::currentIndexChanged, this, &ScaleBarStyleBox::changed);
}

ScaleBarStyle ScaleBarStyleBox::style() const
{
    ScaleBarStyle style;
    style.size = valueAt<ScaleBarStyle::Size>(m_size);
    style.color = valueAt<ScaleBarStyle::Color>(m_color);
    style.background = valueAt<ScaleBarStyle::Background>(m_background);
    style.corner = valueAt<ScaleBarStyle::Corner>(m_corner);
    style.label = valueAt<ScaleBarStyle::LabelPlace>(m_label);
    return style;
}

void ScaleBarStyleBox::setStyle(const ScaleBarStyle& style)
{
    const QSignalBlocker quiet(this);
    m_size->setCurrentIndex(int(style.size));
    m_color->setCurrentIndex(int(style.color));
    m_background->setCurrentIndex(int(style.background));
    m_corner->setCurrentIndex(int(style.corner));
    m_label->setCurrentIndex(int(style.label));
}

} // namespace mensorix
