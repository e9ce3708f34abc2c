#pragma once

#include <QString>

namespace mensorix {

class MeasurementTable;

// Every row from the header to the last (empty rows too), each cell followed by
// a TAB, CR LF after every line. Cells go in unchanged, line breaks included.
QString clipboardText(const MeasurementTable& table);

// The confirmation after the tool button's copy; the pop-up entry shows none.
inline const QString kClipboardMessageTitle = QStringLiteral("Export in Zwischenablage");
inline const QString kClipboardMessageText
    = QStringLiteral("Die Messwertetabelle wurde in die Zwischenablage exportiert\r\n"
                     "und kann mit Strg + V in z.B. MS Excel oder OpenOffice Calc eingefügt "
                     "werden.");

} // namespace mensorix
