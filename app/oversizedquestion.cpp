#include "app/oversizedquestion.h"

#include "app/handlerguard.h"
#include "files/picturebudget.h"

#include <QCoreApplication>
#include <QDir>

namespace mensorix {

std::optional<OversizedPictures> askOpeningOversized(QWidget* parent, const QString& path)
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
    if (askChoice(parent, question, choices, 0) != 1)
        return std::nullopt;
    return OversizedPictures::Decode;
}

} // namespace mensorix
