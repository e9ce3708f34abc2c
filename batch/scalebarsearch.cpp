#include "batch/scalebarsearch.h"

#include "calibration/barreference.h"
#include "files/imagefile.h"
#include "model/errors.h"
#include "recognition/scalebarrecognition.h"

#include <QCoreApplication>
#include <QDir>

namespace mensorix {

namespace {

QString plainNumber(double value)
{
    return QString::number(value, 'g', 10);
}

} // namespace

int findScaleBars(const QStringList& files, const std::function<void(const QString&)>& line,
    const std::function<void(const QString&)>& failure)
{
    int status = 0;
    for (const QString& file : files) {
        const QString shown = QDir::toNativeSeparators(file);
        std::optional<FoundScaleBar> found;
        try {
            found = findScaleBar(readImageFile(file));
        } catch (const Error& error) {
            failure(shown + QStringLiteral(": ") + error.message());
            status = 1;
            continue;
        } catch (const std::bad_alloc&) {
            failure(shown + QStringLiteral(": ")
                + QCoreApplication::translate("Batch", "Zu wenig Arbeitsspeicher."));
            status = 1;
            continue;
        }
        if (!found) {
            failure(shown + QStringLiteral(": ")
                + QCoreApplication::translate(
                    "Batch", "Im Bild ist kein Maßstabsbalken zu finden."));
            status = 1;
            continue;
        }
        QStringList cells { shown, QString::number(found->bar.start().x()),
            QString::number(found->bar.start().y()), QString::number(found->bar.end().x()),
            QString::number(found->bar.end().y()) };
        const std::optional<FilePixelSize> size = barPixelSize(*found);
        cells << (found->label ? plainNumber(found->label->value) : QString())
              << (found->label ? found->label->unit : QString())
              << (size ? plainNumber(size->size) : QString());
        line(cells.join(QLatin1Char('\t')));
    }
    return status;
}

} // namespace mensorix
