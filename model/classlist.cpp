#include "model/classlist.h"

#include "model/contentlimits.h"

#include <QCoreApplication>
#include <array>

namespace mensorix {

namespace {

// A class name is shown in a list and a status bar, written into a line of a
// file and into ROI names: a few hundred characters are plenty.
constexpr qsizetype kLongestClassName = 200;
static_assert(kLongestClassName < limits::kTextCharacters);

} // namespace

QString noClassCaption()
{
    return QStringLiteral("Ohne Klasse");
}

ClassList::ClassList(const std::vector<MeasurementClass>& userClasses)
{
    for (const MeasurementClass& entry : userClasses)
        add(entry.name, entry.color);
}

MeasurementClass ClassList::at(int index) const
{
    if (index <= 0 || index >= count())
        return {};
    return m_classes[size_t(index - 1)];
}

QStringList ClassList::names() const
{
    QStringList all { QString() };
    for (const MeasurementClass& entry : m_classes)
        all.append(entry.name);
    return all;
}

int ClassList::indexOf(const QString& name) const
{
    if (name.isEmpty() || name == noClassCaption())
        return 0;
    for (size_t i = 0; i < m_classes.size(); ++i) {
        if (m_classes[i].name == name)
            return int(i) + 1;
    }
    return -1;
}

QString ClassList::refusal(const QString& name, int index) const
{
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate("ClassList", "Bitte geben Sie einen Namen ein.");
    if (name.contains(u'\n') || name.contains(u'\r') || name.contains(QChar(0)))
        return QCoreApplication::translate(
            "ClassList", "Der Name einer Klasse passt in eine Zeile.");
    if (name.size() > kLongestClassName)
        return QCoreApplication::translate(
            "ClassList", "Der Name einer Klasse hat höchstens %1 Zeichen.")
            .arg(kLongestClassName);
    if (name == noClassCaption() || name == QCoreApplication::translate("ClassList", "Ohne Klasse"))
        return QCoreApplication::translate(
            "ClassList", "\"%1\" ist die Klasse der Messungen ohne Klasse.")
            .arg(name);
    const int existing = indexOf(name);
    if (existing > 0 && existing != index)
        return QCoreApplication::translate("ClassList", "Die Klasse \"%1\" gibt es schon.")
            .arg(name);
    return {};
}

bool ClassList::add(const QString& name, const QColor& color)
{
    if (!refusal(name).isEmpty())
        return false;
    m_classes.push_back({ name, color.isValid() ? color : proposedColor(int(m_classes.size())) });
    return true;
}

bool ClassList::rename(int index, const QString& name)
{
    if (index <= 0 || index >= count() || !refusal(name, index).isEmpty())
        return false;
    m_classes[size_t(index - 1)].name = name;
    return true;
}

bool ClassList::setColor(int index, const QColor& color)
{
    if (index <= 0 || index >= count() || !color.isValid())
        return false;
    m_classes[size_t(index - 1)].color = color.toRgb();
    return true;
}

bool ClassList::remove(int index)
{
    if (index <= 0 || index >= count())
        return false;
    m_classes.erase(m_classes.begin() + (index - 1));
    return true;
}

int ClassList::addMissing(const QStringList& names, const std::vector<MeasurementClass>& colors)
{
    int added = 0;
    for (const QString& name : names) {
        if (indexOf(name) >= 0)
            continue;
        QColor color;
        for (const MeasurementClass& known : colors) {
            if (known.name == name)
                color = known.color;
        }
        if (add(name, color))
            ++added;
    }
    return added;
}

QColor ClassList::proposedColor(int n)
{
    // The first nine are the keys' classes; after them the hues repeat.
    static constexpr std::array<QRgb, 9> kColors { 0xe6194b, 0x3cb44b, 0x4363d8, 0xf58231, 0x911eb4,
        0x42d4f4, 0xf032e6, 0xbfef45, 0x9a6324 };
    return QColor::fromRgb(kColors[size_t(n < 0 ? 0 : n) % kColors.size()]);
}

} // namespace mensorix
