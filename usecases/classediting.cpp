#include "usecases/classediting.h"

#include "files/classfile.h"
#include "model/measurementkind.h"
#include "session/document.h"
#include "session/session.h"

#include <QCoreApplication>
#include <unordered_set>

namespace mensorix {

bool giveNewMeasurementsTheCurrentClass(Session& session, const Document& document)
{
    const QString name = session.classes.name(session.currentClass);
    if (name.isEmpty())
        return false;
    std::unordered_set<MeasurementId> before;
    for (const MeasurementId id : document.restingPoint().measurements.ids)
        before.insert(id);
    MeasurementTable& table = session.table;
    bool classified = false;
    for (int row = 2; row < table.rows(); ++row) {
        if (table.cell(Kind, row).isEmpty())
            continue;
        const MeasurementId id = table.idOfGroup(row);
        if (id == 0 || before.count(id) || !table.measurementClass(id).isEmpty())
            continue;
        table.setMeasurementClass(id, name);
        classified = true;
    }
    return classified;
}

ClassEditing::ClassEditing(Session& session, Document& document)
    : m_session(session)
    , m_document(document)
{
}

QString ClassEditing::addStep()
{
    return QCoreApplication::translate("ClassEditing", "Neue Klasse");
}

QString ClassEditing::renameStep()
{
    return QCoreApplication::translate("ClassEditing", "Klasse umbenennen");
}

QString ClassEditing::colorStep()
{
    return QCoreApplication::translate("ClassEditing", "Farbe der Klasse");
}

QString ClassEditing::removeStep()
{
    return QCoreApplication::translate("ClassEditing", "Klasse löschen");
}

QString ClassEditing::assignStep()
{
    return QCoreApplication::translate("ClassEditing", "Klasse ändern");
}

QString ClassEditing::noOwnClass()
{
    return QCoreApplication::translate(
        "ClassList", "Bitte wählen Sie eine Klasse außer „Ohne Klasse“.");
}

void ClassEditing::load(QStringList* messages)
{
    m_session.classes = readClassList(m_session.files.path(kClassFileName), messages);
    m_session.currentClass = 0;
}

void ClassEditing::save()
{
    m_document.host().reportingFailures(
        [this] { writeClassList(m_session.files.path(kClassFileName), m_session.classes); });
}

void ClassEditing::redrawAndRecord(const QString& step)
{
    save();
    if (m_session.hasImage())
        m_document.host().reportingFailures([this] { m_document.host().redraw(); });
    m_document.record(step);
}

void ClassEditing::moveMeasurements(const QString& from, const QString& to)
{
    MeasurementTable& table = m_session.table;
    for (int row = 2; row < table.rows(); ++row) {
        if (table.cell(Kind, row).isEmpty())
            continue;
        const MeasurementId id = table.idOfGroup(row);
        if (id != 0 && table.measurementClass(id) == from)
            table.setMeasurementClass(id, to);
    }
}

QString ClassEditing::add(const QString& name)
{
    const QString refused = m_session.classes.refusal(name);
    if (!refused.isEmpty())
        return refused;
    m_session.classes.add(name, ClassList::proposedColor(m_session.classes.count() - 1));
    // The new class is the one the next measurement gets.
    m_session.currentClass = m_session.classes.count() - 1;
    redrawAndRecord(addStep());
    return {};
}

QString ClassEditing::rename(int index, const QString& name)
{
    if (index <= 0 || index >= m_session.classes.count())
        return noOwnClass();
    const QString refused = m_session.classes.refusal(name, index);
    if (!refused.isEmpty())
        return refused;
    const QString before = m_session.classes.name(index);
    if (before == name)
        return {};
    m_session.classes.rename(index, name);
    moveMeasurements(before, name);
    redrawAndRecord(renameStep());
    return {};
}

QString ClassEditing::recolor(int index, const QColor& color)
{
    if (index <= 0 || index >= m_session.classes.count())
        return noOwnClass();
    if (!color.isValid() || m_session.classes.at(index).color == color.toRgb())
        return {};
    m_session.classes.setColor(index, color);
    redrawAndRecord(colorStep());
    return {};
}

QString ClassEditing::remove(int index)
{
    if (index <= 0 || index >= m_session.classes.count())
        return noOwnClass();
    const QString removed = m_session.classes.name(index);
    m_session.classes.remove(index);
    if (m_session.currentClass == index)
        m_session.currentClass = 0;
    else if (m_session.currentClass > index)
        --m_session.currentClass;
    moveMeasurements(removed, QString());
    redrawAndRecord(removeStep());
    return {};
}

bool ClassEditing::choose(int index)
{
    if (index < 0 || index >= m_session.classes.count())
        return false;
    m_session.currentClass = index;
    return true;
}

bool ClassEditing::assign(int row, int index)
{
    MeasurementTable& table = m_session.table;
    if (index < 0 || index >= m_session.classes.count() || row < 2 || row >= table.rows())
        return false;
    const int first = table.groupFirstRow(row);
    const MeasurementId id = first >= 2 ? table.idOfGroup(first) : 0;
    const QString name = m_session.classes.name(index);
    if (id == 0 || table.measurementClass(id) == name)
        return false;
    table.setMeasurementClass(id, name);
    m_document.host().reportingFailures([this] { m_document.host().redraw(); });
    m_document.record(assignStep());
    return true;
}

int ClassEditing::adoptClassesOfMeasurements(const std::vector<MeasurementClass>& colors)
{
    const MeasurementTable& table = m_session.table;
    QStringList named;
    for (int row = 2; row < table.rows(); ++row) {
        if (table.cell(Kind, row).isEmpty())
            continue;
        const QString name = table.measurementClass(table.idOfGroup(row));
        if (!name.isEmpty() && m_session.classes.indexOf(name) < 0 && !named.contains(name))
            named.append(name);
    }
    const int added = m_session.classes.addMissing(named, colors);
    if (added > 0)
        save();
    return added;
}

int ClassEditing::count(int index) const
{
    const MeasurementTable& table = m_session.table;
    const QString name = m_session.classes.name(index);
    int counted = 0;
    for (int row = 2; row < table.rows(); ++row) {
        if (!table.cell(Kind, row).isEmpty()
            && table.measurementClass(table.idOfGroup(row)) == name)
            ++counted;
    }
    return counted;
}

QString ClassEditing::statusText() const
{
    const int index = m_session.currentClass;
    const QString name = index == 0 ? QCoreApplication::translate("ClassList", "Ohne Klasse")
                                    : m_session.classes.name(index);
    return QCoreApplication::translate("ClassList", "Klasse „%1“: %2").arg(name).arg(count(index));
}

} // namespace mensorix
