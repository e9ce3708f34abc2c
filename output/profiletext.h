#pragma once

#include <QByteArray>
#include <QString>

namespace mensorix {

struct LineProfile;
class NumberTexts;

// One line per sample: the distance, a TAB and the value, with the user's
// decimal separator and 10 significant digits, CR LF after every line, as a
// spreadsheet pastes it.
QString profileClipboardText(const LineProfile& profile, const NumberTexts& numbers);

// The same samples as the CSV export writes its measurements: UTF-8 with a
// byte-order mark, the separator and decimal separator of its rule, a header
// "Abstand [µm]", "Grauwert".
QByteArray profileCsv(const LineProfile& profile, const NumberTexts& numbers);

// "NAME_Profil" for the files named after the picture.
QString profileFileBaseName(const QString& imageBaseName);

} // namespace mensorix
