#include "model/textlines.h"

#include <cmath>

namespace mensorix {

QStringList splitLines(const QString& text)
{
    QStringView rest(text);
    if (const qsizetype nul = rest.indexOf(QChar(0)); nul >= 0)
        rest.truncate(nul);

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(rest.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < rest.size() && rest.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A text without a final break leaves its last line here; after "a\n" start is 2, the size,
    // and nothing is added.
    if (start < rest.size())
        lines.append(rest.sliced(start).toString());
    return lines;
}

int fontPointSize(const QFont& font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    return int(std::lround(font.pixelSize() * 72.0 / 96.0));
}

} // namespace mensorix
