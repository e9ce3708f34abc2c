#include "files/scalebarstylefile.h"

#include "files/keyvaluefile.h"
#include "files/textfile.h"

#include <QCoreApplication>
#include <array>
#include <utility>

namespace mensorix {

namespace {

using Style = ScaleBarStyle;

template <typename Value, std::size_t N> using Words = std::array<std::pair<Value, const char*>, N>;

constexpr Words<Style::Size, 2> kSizes { { { Style::Size::Fixed, "wie bisher" },
    { Style::Size::Relative, "relativ" } } };
constexpr Words<Style::Color, 4> kColors { { { Style::Color::Canvas, "wie bisher" },
    { Style::Color::Black, "schwarz" }, { Style::Color::White, "weiss" },
    { Style::Color::Automatic, "automatisch" } } };
constexpr Words<Style::Background, 3> kBackgrounds { { { Style::Background::Canvas, "wie bisher" },
    { Style::Background::WhiteBox, "weiss" }, { Style::Background::Outline, "Umriss" } } };
constexpr Words<Style::Corner, 4> kCorners { { { Style::Corner::LowerRight, "unten rechts" },
    { Style::Corner::LowerLeft, "unten links" }, { Style::Corner::UpperRight, "oben rechts" },
    { Style::Corner::UpperLeft, "oben links" } } };
constexpr Words<Style::LabelPlace, 2> kLabels { { { Style::LabelPlace::Right, "rechts" },
    { Style::LabelPlace::Above, "oben" } } };

template <typename Value, std::size_t N>
QByteArray wordOf(const Words<Value, N>& words, Value value)
{
    for (const auto& [known, word] : words)
        if (known == value)
            return QByteArray(word);
    return QByteArray(words.front().second);
}

template <typename Value, std::size_t N>
bool readWord(const Words<Value, N>& words, const QByteArray& word, Value& value)
{
    for (const auto& [known, text] : words) {
        if (word == text) {
            value = known;
            return true;
        }
    }
    return false;
}

} // namespace

QByteArray scaleBarStyleText(const ScaleBarStyle& style)
{
    return keyValueText(
        { { "Groesse", wordOf(kSizes, style.size) }, { "Farbe", wordOf(kColors, style.color) },
            { "Hintergrund", wordOf(kBackgrounds, style.background) },
            { "Ecke", wordOf(kCorners, style.corner) },
            { "Beschriftung", wordOf(kLabels, style.label) } });
}

namespace {

KeyValueReader styleReader(ScaleBarStyle& style)
{
    return [&style](const QByteArray& key, const QByteArray& word) {
        if (key == "Groesse")
            return readWord(kSizes, word, style.size);
        if (key == "Farbe")
            return readWord(kColors, word, style.color);
        if (key == "Hintergrund")
            return readWord(kBackgrounds, word, style.background);
        if (key == "Ecke")
            return readWord(kCorners, word, style.corner);
        if (key == "Beschriftung")
            return readWord(kLabels, word, style.label);
        return false;
    };
}

} // namespace

ScaleBarStyle scaleBarStyleFromText(const QByteArray& text, QStringList* problems)
{
    ScaleBarStyle style;
    readKeyValueText(text, styleReader(style), problems);
    return style;
}

ScaleBarStyle readScaleBarStyle(const QString& path, QStringList* problems)
{
    ScaleBarStyle style;
    readKeyValueFile(path, styleReader(style), problems,
        QCoreApplication::translate("ScaleBarStyleFile",
            "Die Datei des Maßstabsbalkens \"%1\" konnte nicht vollständig "
            "gelesen werden; für diese Zeilen gilt, was bisher galt:\n%2"));
    return style;
}

void writeScaleBarStyle(const QString& path, const ScaleBarStyle& style)
{
    writeFileBytes(path, scaleBarStyleText(style));
}

} // namespace mensorix
