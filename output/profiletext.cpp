#include "output/profiletext.h"

#include "analysis/lineprofile.h"
#include "model/numbertext.h"
#include "output/csvexport.h"

namespace mensorix {

QString profileClipboardText(const LineProfile& profile, const NumberTexts& numbers)
{
    QString text;
    for (std::size_t i = 0; i < profile.values.size(); ++i)
        text += numbers.exported(profile.distances[i]) + u'\t' + numbers.exported(profile.values[i])
            + QStringLiteral("\r\n");
    return text;
}

QByteArray profileCsv(const LineProfile& profile, const NumberTexts& numbers)
{
    const QChar separator = csvSeparator(numbers);
    const auto line = [separator](const QString& first, const QString& second) {
        return csvField(first, separator) + separator + csvField(second, separator)
            + QStringLiteral("\r\n");
    };
    // The file's own header, German in every language as the CSV export's.
    QString text
        = line(QStringLiteral("Abstand [%1]").arg(profile.unit), QStringLiteral("Grauwert"));
    for (std::size_t i = 0; i < profile.values.size(); ++i)
        text += line(numbers.exported(profile.distances[i]), numbers.exported(profile.values[i]));
    // The mark tells spreadsheets that the file is UTF-8, not the ANSI code page.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString profileFileBaseName(const QString& imageBaseName)
{
    return imageBaseName + QStringLiteral("_Profil");
}

} // namespace mensorix
