#include "files/colortext.h"

#include "model/errors.h"
#include "model/numbertext.h"

#include <QCoreApplication>
#include <array>

namespace mensorix {

namespace {

// The value has red in its lowest byte, the reverse of QRgb, so clRed is 0x000000FF. The table of
// system colours below uses the QRgb order instead.
struct NamedColor {
    const char* name;
    quint32 value;
};

// In lookup order: writing only ever uses the first 16.
constexpr std::array<NamedColor, 42> kNamedColors = { {
    { "clBlack", 0x00000000 },
    { "clMaroon", 0x00000080 },
    { "clGreen", 0x00008000 },
    { "clOlive", 0x00008080 },
    { "clNavy", 0x00800000 },
    { "clPurple", 0x00800080 },
    { "clTeal", 0x00808000 },
    { "clGray", 0x00808080 },
    { "clSilver", 0x00C0C0C0 },
    { "clRed", 0x000000FF },
    { "clLime", 0x0000FF00 },
    { "clYellow", 0x0000FFFF },
    { "clBlue", 0x00FF0000 },
    { "clFuchsia", 0x00FF00FF },
    { "clAqua", 0x00FFFF00 },
    { "clWhite", 0x00FFFFFF },
    { "clScrollBar", 0x80000000 },
    { "clBackground", 0x80000001 },
    { "clActiveCaption", 0x80000002 },
    { "clInactiveCaption", 0x80000003 },
    { "clMenu", 0x80000004 },
    { "clWindow", 0x80000005 },
    { "clWindowFrame", 0x80000006 },
    { "clMenuText", 0x80000007 },
    { "clWindowText", 0x80000008 },
    { "clCaptionText", 0x80000009 },
    { "clActiveBorder", 0x8000000A },
    { "clInactiveBorder", 0x8000000B },
    { "clAppWorkSpace", 0x8000000C },
    { "clHighlight", 0x8000000D },
    { "clHighlightText", 0x8000000E },
    { "clBtnFace", 0x8000000F },
    { "clBtnShadow", 0x80000010 },
    { "clGrayText", 0x80000011 },
    { "clBtnText", 0x80000012 },
    { "clInactiveCaptionText", 0x80000013 },
    { "clBtnHighlight", 0x80000014 },
    { "cl3DDkShadow", 0x80000015 },
    { "cl3DLight", 0x80000016 },
    { "clInfoText", 0x80000017 },
    { "clInfoBk", 0x80000018 },
    { "clNone", 0x1FFFFFFF },
} };
// colorToText searches only this many entries, so the basic colours must stay at the front of the
// table. clScrollBar is therefore read by name but written as $80000000.
constexpr std::size_t kBasicColorCount = 16;

constexpr quint32 kSystemColorFlag = 0x80000000;

// Classic Windows defaults (as 0xRRGGBB) of the system colours, by index.
constexpr std::array<QRgb, 25> kSystemColorRgb = {
    0xD4D0C8, // clScrollBar
    0x3A6EA5, // clBackground
    0x0A246A, // clActiveCaption
    0x808080, // clInactiveCaption
    0xD4D0C8, // clMenu
    0xFFFFFF, // clWindow
    0x000000, // clWindowFrame
    0x000000, // clMenuText
    0x000000, // clWindowText
    0xFFFFFF, // clCaptionText
    0xD4D0C8, // clActiveBorder
    0xD4D0C8, // clInactiveBorder
    0x808080, // clAppWorkSpace
    0x0A246A, // clHighlight
    0xFFFFFF, // clHighlightText
    0xD4D0C8, // clBtnFace
    0x808080, // clBtnShadow
    0x808080, // clGrayText
    0x000000, // clBtnText
    0xD4D0C8, // clInactiveCaptionText
    0xFFFFFF, // clBtnHighlight
    0x404040, // cl3DDkShadow
    0xD4D0C8, // cl3DLight
    0x000000, // clInfoText
    0xFFFFE1, // clInfoBk
};

ConversionError notAColor(const QString& text)
{
    return ConversionError(
        QCoreApplication::translate("ProgramFiles", "'%1' ist kein gültiger Farbwert")
            .arg(quotedInput(text)));
}

quint32 hexColor(const QString& text, QStringView digits)
{
    // A lone "$" has no value, and a ninth digit would push the first one out of the 32 bits. The
    // full text is passed along only for the message.
    if (digits.isEmpty() || digits.size() > 8)
        throw notAColor(text);
    quint32 value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        quint32 digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            throw notAColor(text);
        // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 16 + 15 = 31.
        value = value << 4 | digit;
    }
    return value;
}

} // namespace

QString colorToText(quint32 value)
{
    for (std::size_t i = 0; i < kBasicColorCount; ++i) {
        if (kNamedColors[i].value == value)
            return QLatin1String(kNamedColors[i].name);
    }
    // Zeros fill the number up to eight digits, so 0x1234 becomes $00001234.
    return QLatin1Char('$') + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

quint32 colorFromText(const QString& text)
{
    for (const NamedColor& named : kNamedColors) {
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.value;
    }
    // Blanks around the "$" form are dropped here, while the error message still quotes the text
    // as it was given.
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('$')))
        return hexColor(text, QStringView(trimmed).sliced(1));
    // For example, -2147483633 becomes 0x8000000F, the value of clBtnFace.
    try {
        // Negative numbers are the same 32 bits read as signed.
        return quint32(NumberTexts::toInt(text));
    } catch (const ConversionError&) {
        // Replaces the number error, so every refused text is reported as an invalid colour.
        throw notAColor(text);
    }
}

QColor colorFromValue(quint32 value)
{
    // The top byte must be exactly 0x80 and the index must lie inside the table: 0x8000000F picks
    // entry 15, while 0x80000019 is one past the last entry, 24, and falls through to the plain
    // bytes. fromRgb ignores the alpha byte, so the table entries come out opaque.
    if ((value & 0xFF000000) == kSystemColorFlag && (value & 0x00FFFFFF) < kSystemColorRgb.size())
        return QColor::fromRgb(kSystemColorRgb[value & 0x00FFFFFF]);
    // Everything else, clNone included, uses its low three bytes.
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

quint32 valueFromColor(const QColor& color)
{
    // Colours held in another model, such as HSV, are converted first so that the components are
    // read as RGB. Alpha is dropped and the top byte stays 0, so the result never names a system
    // colour.
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16;
}

} // namespace mensorix
