// A window that measures on an image and is then killed from outside: the
// program directory and the image come as arguments. It says "bereit" with the
// cells of the reference and of a segment once its recovery file holds them,
// then waits.
#include "app/imagecontrol.h"
#include "app/tform1.h"
#include "files/measurementfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdio>

using namespace mensorix;

namespace {

MeasurementState recovered()
{
    const QDir dir(TForm1::recoveryDirectory());
    for (const QString& name : dir.entryList({ QStringLiteral("sitzung-*.mxm") })) {
        try {
            return readMeasurementFile(dir.filePath(name), NumberTexts::system()).state;
        } catch (const Error&) {
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    TForm1 form(QString::fromLocal8Bit(argv[1]));
    form.resize(1400, 1050);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    form.openImageFromFile(QString::fromLocal8Bit(argv[2]));
    QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("ansicht100vh")), Qt::LeftButton);

    auto* image = form.findChild<ImageControl*>(QStringLiteral("Image1"));
    for (const QPoint at : { QPoint(50, 100), QPoint(950, 100) }) {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
    }
    auto* calibration = form.findChild<QDialog*>(QStringLiteral("Form2"));
    calibration->findChild<QLineEdit*>(QStringLiteral("strecke"))->setText(QStringLiteral("90"));
    calibration->findChild<QLineEdit*>(QStringLiteral("Einheit"))->setText(QStringLiteral("µm"));
    QTest::mouseClick(
        calibration->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);

    // A reference alone is no work worth recovering.
    for (const QPoint at : { QPoint(100, 200), QPoint(400, 260) }) {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
    }

    const MeasurementState measured = form.session().measurementState();
    if (!QTest::qWaitFor([&] { return recovered().rows == measured.rows; }, 10000))
        return 4;
    std::printf("bereit\n");
    for (int row : { 0, 1 }) {
        QStringList cells;
        for (const QString& cell : measured.rows.at(row))
            cells.append(cell);
        std::printf("%s\n", qPrintable(cells.join(u'|')));
    }
    std::fflush(stdout);
    return app.exec();
}
