#include "batch/classcounts.h"

#include "files/measurementfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "output/interchange.h"
#include "output/interchangereading.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace mensorix {

namespace {

class Counter {
public:
    Counter() { m_counts.push_back({}); }
    void add(const QString& kind, const QString& className)
    {
        if (kind.isEmpty() || kind == kindReference)
            return;
        qsizetype index = 0;
        if (!className.isEmpty()) {
            index = m_index.value(className, -1);
            if (index < 0) {
                index = qsizetype(m_counts.size());
                m_index.insert(className, index);
                m_counts.push_back({ className, 0, 0 });
            }
        }
        ClassCount& count = m_counts[size_t(index)];
        ++count.measurements;
        if (kind == kindCountPoint)
            ++count.points;
    }
    std::vector<ClassCount> take() { return std::move(m_counts); }

private:
    std::vector<ClassCount> m_counts;
    QHash<QString, qsizetype> m_index;
};

QString csvField(const QString& value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n')
        && !value.contains(u'\r'))
        return value;
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

std::vector<ClassCount> classCounts(const QString& path, const NumberTexts& numbers)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    Counter counter;
    if (suffix == QLatin1String("mxm")) {
        const MeasurementFile file = readMeasurementFile(path, numbers);
        QHash<qsizetype, QString> classOfRow;
        for (const MeasurementIdentity& identity : file.state.namedIdentities())
            classOfRow.insert(identity.row, identity.className);
        // Index 0 is the reference's row.
        for (qsizetype row = 1; row < file.state.rows.size(); ++row)
            counter.add(file.state.rows[row][Kind], classOfRow.value(row));
    } else if (suffix == QLatin1String("zip") || suffix == QLatin1String("roi")
        || suffix == QLatin1String("geojson") || suffix == QLatin1String("json")) {
        const bool roi = suffix == QLatin1String("zip") || suffix == QLatin1String("roi");
        const ImportedSet set = roi ? readRoiSet(path) : readGeoJson(path);
        for (const ImportedMeasurement& measurement : set.measurements)
            counter.add(measurement.kind, measurement.className);
    } else {
        throw unreadable(path,
            QCoreApplication::translate("Batch",
                "Gezählt werden Messungen (.mxm), ImageJ-ROI-Sets (.zip, .roi) und GeoJSON "
                "(.geojson, .json)."));
    }
    return counter.take();
}

QByteArray classCountsHeader()
{
    return QStringLiteral("Datei,Klasse,Zählpunkte,Messungen\n").toUtf8();
}

QByteArray classCountsCsv(const QString& file, const std::vector<ClassCount>& counts)
{
    QString text;
    ClassCount total;
    const QString name = csvField(file);
    for (const ClassCount& count : counts) {
        text += name + u','
            + csvField(count.className.isEmpty() ? QStringLiteral("Ohne Klasse") : count.className)
            + u',' + QString::number(count.points) + u',' + QString::number(count.measurements)
            + u'\n';
        total.points += count.points;
        total.measurements += count.measurements;
    }
    text += name + QStringLiteral(",Gesamt,") + QString::number(total.points) + u','
        + QString::number(total.measurements) + u'\n';
    return text.toUtf8();
}

} // namespace mensorix
