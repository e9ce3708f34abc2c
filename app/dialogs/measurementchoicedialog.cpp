#include "app/dialogs/measurementchoicedialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace mensorix;

namespace {

// In the order of ImageJ's dialog, which users know.
const char* const kCaptions[kMeasurementGroupCount] = {
    QT_TRANSLATE_NOOP("TMessgroessen", "Fläche"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Mittlerer Grauwert"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Standardabweichung"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Modaler Grauwert"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Minimum und Maximum"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Schwerpunkt"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Massenschwerpunkt"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Umfang"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Umschließendes Rechteck"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Ellipse anpassen"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Formbeschreibung"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Feret-Durchmesser"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Integrierte Dichte"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Median"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Schiefe"),
    QT_TRANSLATE_NOOP("TMessgroessen", "Wölbung"),
};

} // namespace

TMessgroessen::TMessgroessen(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TMessgroessen"));
    setWindowTitle(QCoreApplication::translate("TMessgroessen", "Messgrößen festlegen"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Two columns, filled row by row as ImageJ's.
    for (int g = 0; g < kMeasurementGroupCount; ++g) {
        auto* box = new QCheckBox(QCoreApplication::translate("TMessgroessen", kCaptions[g]), this);
        box->setObjectName(
            QStringLiteral("mg_") + QLatin1String(measurementGroupKey(MeasurementGroup(g))));
        grid->addWidget(box, g / 2, g % 2);
        m_boxes[std::size_t(g)] = box;
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    mg_ok = new QPushButton(QCoreApplication::translate("TMessgroessen", "OK"), this);
    mg_ok->setObjectName(QStringLiteral("mg_ok"));
    mg_ok->setDefault(true);
    mg_abbrechen = new QPushButton(QCoreApplication::translate("TMessgroessen", "Abbrechen"), this);
    mg_abbrechen->setObjectName(QStringLiteral("mg_abbrechen"));
    buttons->addStretch(1);
    buttons->addWidget(mg_ok);
    buttons->addWidget(mg_abbrechen);
    layout->addLayout(buttons);
    connect(mg_ok, &QPushButton::clicked, this, [this] {
        hide();
        emit chosen(choice());
    });
    connect(mg_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TMessgroessen::showChoice(const MeasurementChoice& choice)
{
    for (int g = 0; g < kMeasurementGroupCount; ++g)
        m_boxes[std::size_t(g)]->setChecked(choice.chosen(MeasurementGroup(g)));
    show();
    raise();
    activateWindow();
}

MeasurementChoice TMessgroessen::choice() const
{
    MeasurementChoice made;
    for (int g = 0; g < kMeasurementGroupCount; ++g)
        made.set(MeasurementGroup(g), m_boxes[std::size_t(g)]->isChecked());
    return made;
}
