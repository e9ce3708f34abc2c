#pragma once

#include <QString>
#include <QtGlobal>

namespace mensorix {

class MeasurementTable;

// Every row from the header to the last (empty rows too), each cell followed by
// a TAB, CR LF after every line. Cells go in unchanged, line breaks included.
QString clipboardText(const MeasurementTable& table);

// The confirmation after the tool button's copy; the pop-up entry shows none.
// The German originals; the window shows them translated (context "Output").
inline constexpr char kClipboardMessageTitleSource[]
    = QT_TRANSLATE_NOOP("Output", "Export in Zwischenablage");
// One literal: lupdate reads no concatenation inside QT_TRANSLATE_NOOP.
// clang-format off
inline constexpr char kClipboardMessageTextSource[] = QT_TRANSLATE_NOOP("Output", "Die Messwertetabelle wurde in die Zwischenablage exportiert\r\nund kann mit Strg + V in z.B. MS Excel oder OpenOffice Calc eingefügt werden.");
// clang-format on
inline const QString kClipboardMessageTitle = QString::fromUtf8(kClipboardMessageTitleSource);
inline const QString kClipboardMessageText = QString::fromUtf8(kClipboardMessageTextSource);

} // namespace mensorix
