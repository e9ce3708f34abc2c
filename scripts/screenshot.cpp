// Makes the README's screenshot: the main window measuring a real micrograph,
// driven with the mouse and the keyboard as a user drives it.
// Usage: mensorix_screenshot OUTPUT.png [IMAGE]
// scripts/screenshot.sh runs it under a virtual X server.
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/startup.h"
#include "app/tform1.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "screenshot: %s\n", qPrintable(what));
    std::exit(1);
}

template <typename T> T* child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromUtf8(name));
    if (!found)
        fail(QStringLiteral("no control %1").arg(QString::fromUtf8(name)));
    return found;
}

class Driver {
public:
    explicit Driver(TForm1& form)
        : m_form(form)
        , m_image(child<ImageControl>(form, "Image1"))
    {
    }

    void useTool(const char* name)
    {
        QTest::mouseClick(child<QToolButton>(m_form, name), Qt::LeftButton);
    }
    void click(QPoint at)
    {
        QTest::mouseMove(m_image, at);
        QTest::mouseClick(m_image, Qt::LeftButton, {}, at);
    }
    void segment(QPoint from, QPoint to)
    {
        click(from);
        click(to);
    }
    // The first measurement on an image is the reference: its two clicks open
    // the calibration dialog.
    void calibrate(QPoint from, QPoint to, const char* length, const char* unit, const char* name)
    {
        segment(from, to);
        auto* dialog = child<QDialog>(m_form, "Form2");
        if (!dialog->isVisible())
            fail(QStringLiteral("the calibration dialog did not open"));
        for (const auto& [field, text] : { std::pair { "strecke", length },
                 std::pair { "Einheit", unit }, std::pair { "massstabsname", name } }) {
            auto* edit = child<QLineEdit>(*dialog, field);
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromUtf8(text));
        }
        QTest::mouseClick(child<QPushButton>(*dialog, "Button1"), Qt::LeftButton);
        if (!QTest::qWaitForWindowExposed(&m_form))
            fail(QStringLiteral("the main window did not come back after calibrating"));
    }
    void moveTo(QPoint at) { QTest::mouseMove(m_image, at); }

private:
    TForm1& m_form;
    ImageControl* m_image;
};

} // namespace

int main(int argc, char** argv)
{
    // Numbers as a German user sees them.
    qputenv("LC_ALL", "de_DE.UTF-8");
    // The recovery file of this window goes to a folder of its own.
    const QTemporaryDir userData;
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
    QApplication application(argc, argv);
    mensorix::installGermanQtTranslation(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        fail(QStringLiteral("usage: mensorix_screenshot OUTPUT.png [IMAGE]"));
    const QString output = arguments.at(1);
    const QString picture = arguments.size() > 2
        ? arguments.at(2)
        : QStringLiteral(MENSORIX_SOURCE_DIR "/tests/data/real/cell.png");

    // Every message would wait for a click that never comes.
    mensorix::setMessagePresenter([](QWidget*, const QString& text) { fail(text); });
    mensorix::setQuestionPresenter([](QWidget*, const QString& text, QMessageBox::StandardButtons,
                                       QMessageBox::StandardButton) -> QMessageBox::StandardButton {
        fail(QStringLiteral("unexpected question: %1").arg(text));
    });

    // A program directory of its own, with two stored scales of a microscope
    // (Windows-1252, as the program writes them) instead of the first start's samples.
    const QTemporaryDir programDirectory;
    QFile scales(programDirectory.filePath(QStringLiteral("Massstaebe.txt")));
    if (!scales.open(QIODevice::WriteOnly)
        || scales.write("Objektiv 10x\r\n588,5\r\n\xb5m\r\nObjektiv 40x\r\n147,1\r\n\xb5m\r\n") < 0)
        fail(QStringLiteral("no scale file in %1").arg(programDirectory.path()));
    scales.close();
    TForm1 form(programDirectory.path());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        fail(QStringLiteral("the window did not show"));
    form.openImageFromFile(picture);
    if (!form.session().hasImage())
        fail(QStringLiteral("%1 did not open").arg(picture));
    QTest::mouseClick(child<QToolButton>(form, "ansicht100vh"), Qt::LeftButton);

    // The quantitative phase image of a cell, 0.107 µm a pixel: a reference of
    // 400 pixels is 42.8 µm.
    Driver user(form);
    user.calibrate({ 20, 600 }, { 420, 600 }, "42,8", "µm", "Phasenbild 0,107 µm/px");

    // The cell's diameter and its outline.
    user.segment({ 428, 313 }, { 428, 437 });
    user.useTool("flaechee");
    const QPoint centre(428, 375);
    QList<QPoint> outline;
    for (int i = 0; i < 12; ++i) {
        const double angle = 2 * M_PI * i / 12;
        outline.append(centre
            + QPoint(
                int(std::lround(64 * std::cos(angle))), int(std::lround(60 * std::sin(angle)))));
    }
    for (QPoint vertex : outline)
        user.click(vertex);
    // A second click at the last vertex closes the outline.
    user.click(outline.constLast());
    user.useTool("pfeil");
    user.segment({ 230, 215 }, { 345, 310 });
    user.useTool("strecke");

    // A scale bar of 10 µm in the lower right corner.
    auto* barLength = child<QLineEdit>(form, "massstab");
    barLength->selectAll();
    QTest::keyClicks(barLength, QStringLiteral("10"));

    // The pointer rests on the cell, so the status bar tells where it is.
    user.moveTo(centre);
    QCoreApplication::processEvents();
    if (!form.grab().save(output, "PNG"))
        fail(QStringLiteral("%1 could not be written").arg(output));
    std::printf("%s\n", qPrintable(output));
    return 0;
}
