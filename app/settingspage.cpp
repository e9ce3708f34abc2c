#include "app/settingspage.h"

#include "app/scalebarstylebox.h"
#include "app/tform1texts.h"
#include "files/settingsfile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>

using namespace mensorix;

namespace {

QString caption(const char* text)
{
    return QCoreApplication::translate("TForm1", text);
}

template <typename T> T* named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

} // namespace

SettingsPage::SettingsPage(DrawingSettings& drawing, QWidget* parent)
    : QWidget(parent)
    , m_drawing(drawing)
{
    setObjectName(QStringLiteral("TabSheet3"));
    auto checkBox = [this](const QString& name, const QString& text, QRect place) {
        auto* box = named(new QCheckBox(text, this), name);
        // The place fits the caption in the font it was laid out for; ours may be wider.
        box->setGeometry(QRect(place.topLeft(), place.size().expandedTo(box->sizeHint())));
        box->setChecked(true);
        return box;
    };
    showReference = checkBox(QStringLiteral("Referenzstreckeanzeigen"),
        caption(QT_TRANSLATE_NOOP("TForm1", "Referenzstrecke anzeigen")), { 24, 16, 153, 17 });
    connect(showReference, &QCheckBox::toggled, this,
        [this](bool on) { m_drawing.showReference = on; });

    lineWidthBox = named(new QGroupBox(this), QStringLiteral("GroupBox2"));
    lineWidthBox->setGeometry(16, 46, 161, 51);
    lineWidth = named(new QSlider(Qt::Horizontal, lineWidthBox), QStringLiteral("linienstaerke"));
    lineWidth->setGeometry(2, 16, 155, 30);
    lineWidth->setRange(1, 5);
    lineWidth->setValue(m_drawing.lineWidth);
    lineWidth->setTickInterval(1);
    lineWidth->setPageStep(1);
    lineWidth->setTickPosition(QSlider::TicksBelow);
    connect(lineWidth, &QSlider::valueChanged, this, [this](int points) {
        m_drawing.lineWidth = points;
        emit lineWidthChanged();
    });

    whiteLabelBackground = checkBox(QStringLiteral("schriftweissunterlegen"),
        caption(QT_TRANSLATE_NOOP("TForm1", "Beschriftung weiß unterlegen")), { 24, 104, 161, 17 });
    connect(whiteLabelBackground, &QCheckBox::toggled, this,
        [this](bool on) { m_drawing.whiteLabelBackground = on; });
    openSavedImage = checkBox(QStringLiteral("Messbilddateioeffnen"),
        caption(QT_TRANSLATE_NOOP("TForm1", "Messbilddatei nach speichern öffnen")),
        { 24, 128, 201, 17 });
    openSavedReport = checkBox(QStringLiteral("Messwertdateioeffnen"),
        caption(QT_TRANSLATE_NOOP("TForm1", "Exportdatei der Messwerte nach speichern öffnen")),
        { 24, 152, 265, 17 });
    fileCalibration = checkBox(QStringLiteral("CheckBoxDateikalibrierung"),
        caption(QT_TRANSLATE_NOOP("TForm1", "Kalibrierung aus der Bilddatei übernehmen?")),
        { 24, 176, 265, 17 });
    connect(fileCalibration, &QCheckBox::toggled, this, &SettingsPage::fileCalibrationToggled);
    scaleBarStyle = new ScaleBarStyleBox(this);
    scaleBarStyle->move(16, 208);
    scaleBarStyle->resize(scaleBarStyle->sizeHint());
    connect(scaleBarStyle, &ScaleBarStyleBox::changed, this, [this] {
        m_drawing.scaleBarStyle = scaleBarStyle->style();
        emit scaleBarStyleChanged();
    });

    markedRow = named(new QLabel(QStringLiteral("zuloeschendermesswert"), this),
        QStringLiteral("zuloeschendermesswert"));
    markedRow->move(443, 40);
    markedRow->hide();
    referenceWidth
        = named(new QLabel(QStringLiteral("0"), this), QStringLiteral("xgroessebeireferenz"));
    referenceWidth->move(443, 56);
    referenceWidth->hide();
    scaleStore = named(new QListWidget(this), QStringLiteral("massstaebe"));
    scaleStore->setGeometry(360, 152, 345, 249);
    scaleStore->hide();
}

void SettingsPage::showSettings(const Settings& settings)
{
    showReference->setChecked(settings.showReference);
    {
        // Nothing is drawn yet; the caption follows below.
        const QSignalBlocker noHandler(lineWidth);
        lineWidth->setValue(settings.lineWidth);
    }
    m_drawing.lineWidth = lineWidth->value();
    // The caption follows the slider even when the value did not change.
    lineWidthBox->setTitle(lineWidthCaption(lineWidth->value()));
    whiteLabelBackground->setChecked(settings.whiteLabelBackground);
    openSavedImage->setChecked(settings.openSavedImage);
    openSavedReport->setChecked(settings.openSavedReport);
}

void SettingsPage::fillSettings(Settings& settings) const
{
    settings.showReference = showReference->isChecked();
    settings.lineWidth = lineWidth->value();
    settings.whiteLabelBackground = whiteLabelBackground->isChecked();
    settings.openSavedImage = openSavedImage->isChecked();
    settings.openSavedReport = openSavedReport->isChecked();
}

void SettingsPage::showScaleBarStyle(const ScaleBarStyle& style)
{
    scaleBarStyle->setStyle(style);
    m_drawing.scaleBarStyle = scaleBarStyle->style();
}
