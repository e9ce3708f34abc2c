#include "app/workprogress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <atomic>

namespace {

// About a 24-megapixel camera's picture.
std::atomic<qint64> largePixels { 24'000'000 };

} // namespace

WorkProgress::WorkProgress(QWidget* parent, const QString& label, int steps)
    : m_dialog(std::make_unique<QProgressDialog>(label, QString(), 0, steps, parent))
{
    m_dialog->setObjectName(QCoreApplication::translate("WorkProgress", "Fortschritt"));
    m_dialog->setWindowTitle(QCoreApplication::translate("WorkProgress", "Bitte warten"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
    m_dialog->show();
    // Painted before the long call starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WorkProgress::WorkProgress(QWidget* parent, const QString& label, Cancelable cancelable)
    : m_dialog(std::make_unique<QProgressDialog>(
        label, QCoreApplication::translate("WorkProgress", "Abbrechen"), 0, 1, parent))
{
    m_dialog->setObjectName(QCoreApplication::translate("WorkProgress", "Fortschritt"));
    m_dialog->setWindowTitle(QCoreApplication::translate("WorkProgress", "Bitte warten"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(cancelable.showAtOnce ? 0 : 1000);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
    m_cancelable = true;
    if (cancelable.showAtOnce) {
        m_dialog->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

WorkProgress::~WorkProgress()
{
    m_dialog->close();
}

void WorkProgress::setSteps(int steps)
{
    m_dialog->setMaximum(steps);
}

void WorkProgress::setDone(int done)
{
    m_dialog->setValue(done);
    // The window is blocked by the modal dialog; its button must be heard.
    QCoreApplication::processEvents(
        m_cancelable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

bool WorkProgress::canceled() const
{
    return m_dialog->wasCanceled();
}

qint64 WorkProgress::largePicturePixels()
{
    return largePixels;
}

void WorkProgress::setLargePicturePixels(qint64 pixels)
{
    largePixels = pixels;
}
