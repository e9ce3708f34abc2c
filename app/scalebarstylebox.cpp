#include "app/scalebarstylebox.h"

#include <QComboBox>
#include <QCoreApplication>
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

// The texts name their context: tr() would look them up under the namespaced
// class name, which lupdate does not write.
ScaleBarStyleBox::ScaleBarStyleBox(QWidget* parent)
    : QGroupBox(QCoreApplication::translate("ScaleBarStyleBox", "Maßstabsbalken"), parent)
{
    setObjectName(QStringLiteral("balkenstil"));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(8, 4, 8, 8);
    form->setVerticalSpacing(4);
    m_size = addChoice(form, QStringLiteral("balkengroesse"),
        QCoreApplication::translate("ScaleBarStyleBox", "Größe:"),
        { QCoreApplication::translate("ScaleBarStyleBox", "wie bisher"),
            QCoreApplication::translate("ScaleBarStyleBox", "relativ zur Bildgröße") });
    m_color = addChoice(form, QStringLiteral("balkenfarbe"),
        QCoreApplication::translate("ScaleBarStyleBox", "Farbe:"),
        { QCoreApplication::translate("ScaleBarStyleBox", "wie bisher"),
            QCoreApplication::translate("ScaleBarStyleBox", "schwarz"),
            QCoreApplication::translate("ScaleBarStyleBox", "weiß"),
            QCoreApplication::translate("ScaleBarStyleBox", "automatisch (schwarz oder weiß)") });
    m_background = addChoice(form, QStringLiteral("balkenhintergrund"),
        QCoreApplication::translate("ScaleBarStyleBox", "Hintergrund:"),
        { QCoreApplication::translate("ScaleBarStyleBox", "wie bisher"),
            QCoreApplication::translate("ScaleBarStyleBox", "weißer Kasten"),
            QCoreApplication::translate("ScaleBarStyleBox", "kein Kasten, Umriss") });
    m_corner = addChoice(form, QStringLiteral("balkenecke"),
        QCoreApplication::translate("ScaleBarStyleBox", "Ecke:"),
        { QCoreApplication::translate("ScaleBarStyleBox", "unten rechts"),
            QCoreApplication::translate("ScaleBarStyleBox", "unten links"),
            QCoreApplication::translate("ScaleBarStyleBox", "oben rechts"),
            QCoreApplication::translate("ScaleBarStyleBox", "oben links") });
    m_label = addChoice(form, QStringLiteral("balkenbeschriftung"),
        QCoreApplication::translate("ScaleBarStyleBox", "Beschriftung:"),
        { QCoreApplication::translate("ScaleBarStyleBox", "rechts neben dem Balken"),
            QCoreApplication::translate("ScaleBarStyleBox", "über dem Balken") });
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
