#include "usecases/opening.h"

#include "calibration/filecalibration.h"
#include "files/imagefile.h"
#include "files/picturebudget.h"
#include "session/imageopening.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace mensorix {

Opening::Opening(Session& session, Document& document, OpeningHost& host)
    : m_session(session)
    , m_document(document)
    , m_documentHost(document.host())
    , m_host(host)
{
}

bool Opening::open(const QString& path)
{
    return openImage(path, Purpose::NewWork);
}

bool Opening::openForRestoring(const QString& path)
{
    const QScopedValueRollback restoring(m_restoring, true);
    return openImage(path, Purpose::Restoring);
}

bool Opening::openImage(const QString& path, Purpose purpose)
{
    const std::optional<OversizedPictures> oversized = askOversized(path);
    if (!oversized)
        return false;
    m_host.openingStarted(imageFileSize(path));
    const auto ended = qScopeGuard([this] { m_host.openingEnded(); });
    const FileCalibration fromFile
        = openImageFile(m_session, path, m_host.readsFileCalibration(), *oversized);
    m_scaleFits.clear();
    // A new image is a new piece of work; whatever fails from here on, the
    // history of the image before is gone.
    m_document.imageOpened(path);
    auto historyStarts = qScopeGuard([this] { m_document.startNewHistory(); });
    // The picture as opened; it is drawn when it comes into view.
    m_session.renderer.showPlainPicture();
    m_session.renderer.dropTransientDrawing();
    m_host.pictureOpened();
    if (!applyFileCalibration(fromFile))
        applyChosenScale();
    // Measurements put back start the history themselves, once they are.
    historyStarts.dismiss();
    if (purpose == Purpose::NewWork)
        m_document.startWork();
    if (!fromFile.problem.isEmpty())
        m_documentHost.tellUser(fileCalibrationProblemMessage(path, fromFile.problem));
    return true;
}

std::optional<OversizedPictures> Opening::askOversized(const QString& path)
{
    const std::optional<OversizedPicture> oversized = oversizedPicture(path);
    // Beyond the machine's memory no answer could open it: the refusal says why.
    if (!oversized || oversized->decodedBytes > imageMemoryLimit())
        return OversizedPictures::Refuse;
    const QString question
        = QCoreApplication::translate("OversizedQuestion",
            "Die Bilddatei \"%1\": %2\nSoll das Bild trotzdem geöffnet werden?")
              .arg(QDir::toNativeSeparators(path), oversizedPictureReason(*oversized));
    const QStringList choices = { QCoreApplication::translate("OversizedQuestion", "Nicht öffnen"),
        QCoreApplication::translate("OversizedQuestion", "Trotzdem öffnen") };
    if (m_host.askChoice(question, choices, 0) != 1)
        return std::nullopt;
    return OversizedPictures::Decode;
}

bool Opening::applyFileCalibration(const FileCalibration& calibration)
{
    if (!calibration.pixelSize || !m_host.hasPicture())
        return false;
    applyFilePixelSize(m_session, *calibration.pixelSize);
    m_host.referenceWidthChanged();
    m_host.showReference(false);
    redraw();
    // No stored scale is in force.
    m_session.setCalibrationInForce(
        QString(), filePixelSizeStatus(m_session, *calibration.pixelSize));
    m_host.showCalibrationInForce();
    return true;
}

void Opening::applyChosenScale()
{
    if (!m_host.hasPicture())
        return;
    QString entry = m_host.chosenScaleEntry();
    const std::optional<ScaleFit> fit = scaleFitFor(entry);
    // Declined: the picture stays uncalibrated, as the new-reference entry leaves it.
    if (!fit)
        entry = kNewReferenceEntry;
    const ScaleChoice choice = applyScaleEntry(m_session, entry, fit.value_or(ScaleFit::Stretch));
    m_host.referenceWidthChanged();
    m_session.setCalibrationInForce(entry, QString());
    m_host.showCalibrationInForce();
    if (choice == ScaleChoice::NewReference) {
        m_host.measureNewReference();
        m_host.showReference(true);
        return;
    }
    if (choice == ScaleChoice::StoredScale)
        m_host.showReference(false);
    redraw();
    if (choice == ScaleChoice::StoredScale) {
        m_session.setCalibrationInForce(entry, appliedScaleStatus(m_session, entry));
        m_host.showCalibrationInForce();
    }
}

void Opening::redraw()
{
    // Measurements about to be put back are drawn once they are.
    if (!m_restoring)
        m_documentHost.redraw();
}

std::optional<ScaleFit> Opening::scaleFitFor(const QString& entry)
{
    const auto mismatch = scaleWidthMismatch(m_session, entry);
    // Measurements put back on their image bring their own calibration.
    if (!mismatch || m_restoring)
        return ScaleFit::Stretch;
    // Asked once per image and scale: choosing the scale again keeps the answer.
    const auto answered = m_scaleFits.constFind(entry);
    if (answered != m_scaleFits.constEnd())
        return *answered;
    const QStringList choices = { scaleFitChoice(m_session, *mismatch, ScaleFit::PerPixel),
        scaleFitChoice(m_session, *mismatch, ScaleFit::Stretch), leaveUncalibratedChoice() };
    // Escape or the window's close box leaves the picture uncalibrated too.
    const int chosen = m_host.askChoice(scaleWidthQuestion(m_session, *mismatch), choices, 0, 2);
    if (chosen == 2)
        return std::nullopt;
    const ScaleFit fit = chosen == 1 ? ScaleFit::Stretch : ScaleFit::PerPixel;
    m_scaleFits.insert(entry, fit);
    return fit;
}

} // namespace mensorix
