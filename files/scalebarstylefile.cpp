#include "files/scalebarstylefile.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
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
    return "Groesse=" + wordOf(kSizes, style.size) + "\nFarbe=" + wordOf(kColors, style.color)
        + "\nHintergrund=" + wordOf(kBackgrounds, style.background) + "\nEcke="
        + wordOf(kCorners, style.corner) + "\nBeschriftung=" + wordOf(kLabels, style.label) + '\n';
}

ScaleBarStyle scaleBarStyleFromText(const QByteArray& text, QStringList* problems)
{
    ScaleBarStyle style;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray word = equals < 0 ? QByteArray() : line.mid(equals + 1).trimmed();
        bool known = false;
        if (key == "Groesse")
            known = readWord(kSizes, word, style.size);
        else if (key == "Farbe")
            known = readWord(kColors, word, style.color);
        else if (key == "Hintergrund")
            known = readWord(kBackgrounds, word, style.background);
        else if (key == "Ecke")
            known = readWord(kCorners, word, style.corner);
        else if (key == "Beschriftung")
            known = readWord(kLabels, word, style.label);
        if (!known && problems)
            problems->append(QStringLiteral("Zeile %1: \"%2\" ist unbekannt")
                                 .arg(n + 1)
                                 .arg(QString::fromUtf8(line)));
    }
    return style;
}

ScaleBarStyle readScaleBarStyle(const QString& path, QStringList* problems)
{
    if (!QFile::exists(path))
        return {};
    try {
        QStringList lineProblems;
        const ScaleBarStyle style = scaleBarStyleFromText(readFileBytes(path), &lineProblems);
        if (!lineProblems.isEmpty() && problems)
            problems->append(
                QStringLiteral("Die Datei des Maßstabsbalkens \"%1\" konnte nicht vollständig "
                               "gelesen werden; für diese Zeilen gilt, was bisher galt:\n%2")
                    .arg(QDir::toNativeSeparators(path), lineProblems.join(u'\n')));
        return style;
    } catch (const FileError& error) {
        if (problems)
            problems->append(error.message());
        return {};
    }
}

void writeScaleBarStyle(const QString& path, const ScaleBarStyle& style)
{
    writeFileBytes(path, scaleBarStyleText(style));
}

} // namespace mensorix
