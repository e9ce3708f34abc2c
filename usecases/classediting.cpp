#include "usecases/classediting.h"

#include "files/classfile.h"
#include "session/session.h"

#include <QCoreApplication>

namespace mensorix {

ClassEditing::ClassEditing(Session& session)
    : m_session(session)
{
}

void ClassEditing::load(QStringList* messages)
{
    m_session.classes = readClassList(m_session.files.path(kClassFileName), messages);
    m_session.currentClass = 0;
}

void ClassEditing::save()
{
    writeClassList(m_session.files.path(kClassFileName), m_session.classes);
}

QString ClassEditing::add(const QString& name)
{
    const QString refused = m_session.classes.refusal(name);
    if (!refused.isEmpty())
        return refused;
    m_session.classes.add(name, ClassList::proposedColor(m_session.classes.count() - 1));
    save();
    return {};
}

QString ClassEditing::rename(int index, const QString& name)
{
    if (index <= 0 || index >= m_session.classes.count())
        return QCoreApplication::translate(
            "ClassList", "Bitte wählen Sie eine Klasse außer „Ohne Klasse“.");
    const QString refused = m_session.classes.refusal(name, index);
    if (!refused.isEmpty())
        return refused;
    m_session.classes.rename(index, name);
    save();
    return {};
}

QString ClassEditing::recolor(int index, const QColor& color)
{
    if (index <= 0 || index >= m_session.classes.count())
        return QCoreApplication::translate(
            "ClassList", "Bitte wählen Sie eine Klasse außer „Ohne Klasse“.");
    if (!color.isValid() || m_session.classes.at(index).color == color)
        return {};
    m_session.classes.setColor(index, color);
    save();
    return {};
}

QString ClassEditing::remove(int index)
{
    if (index <= 0 || index >= m_session.classes.count())
        return QCoreApplication::translate(
            "ClassList", "Bitte wählen Sie eine Klasse außer „Ohne Klasse“.");
    m_session.classes.remove(index);
    if (m_session.currentClass == index)
        m_session.currentClass = 0;
    else if (m_session.currentClass > index)
        --m_session.currentClass;
    save();
    return {};
}

bool ClassEditing::choose(int index)
{
    if (index < 0 || index >= m_session.classes.count())
        return false;
    m_session.currentClass = index;
    return true;
}

QString ClassEditing::statusText(int count) const
{
    const int index = m_session.currentClass;
    const QString name = index == 0 ? QCoreApplication::translate("ClassList", "Ohne Klasse")
                                    : m_session.classes.name(index);
    return QCoreApplication::translate("ClassList", "Klasse „%1“: %2").arg(name).arg(count);
}

} // namespace mensorix
