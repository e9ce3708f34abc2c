#include "labels/textlabel.h"

#include "model/arithmetic.h"
#include "model/contentlimits.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/textlines.h"
#include "render/canvas.h"
#include "render/transientdrawing.h"
#include "session/session.h"

#include <QCoreApplication>

namespace mensorix {

void placeTextLabel(Session& session, TransientDrawing& shownPicture, const TextLabel& label)
{
    // A longer text would make a measurement file that does not read back.
    if (label.text.size() > limits::kTextCharacters)
        throw ConversionError(QCoreApplication::translate(
            "TextLabel", "Der Text hat %1 Zeichen; ein Text darf höchstens %2 Zeichen lang sein.")
                                  .arg(label.text.size())
                                  .arg(limits::kTextCharacters));
    const int x = NumberTexts::toInt(label.left);
    const int y = NumberTexts::toInt(label.top);
    const int displayWidth = session.displaySize().width();
    // A label placed before any reference fixes the table coordinates itself.
    const double ratio = displayToTableRatio(session.ensureReferenceWidth(), displayWidth);
    const QStringList lines = splitLines(label.text);

    session.textLabelColor = label.color;
    shownPicture.textLines(
        QPoint(x, y), label.text, label.font, label.color, label.whiteBackground);

    MeasurementTable& table = session.table;
    const int open = table.rows() - 1;
    table.setCell(Kind, open, kindText);
    table.setCell(X1, open, NumberTexts::integer(toTableCoordinate(x, ratio)));
    table.setCell(Y1, open, NumberTexts::integer(toTableCoordinate(y, ratio)));
    table.setCell(X2, open, lines.join(QStringLiteral("\r\n")));
    table.setRows(table.rows() + 1);
}

int bottomLeftLabelTop(int pictureHeight, const QString& text, int pointSize)
{
    // Each line counts as pointSize + 5 pixels: height 600 with two lines of 10 points gives 600 -
    // 30 - 30 = 540.
    return pictureHeight - 30 - int(splitLines(text).size()) * (pointSize + 5);
}

QString fileNameFromLabel(const QString& text)
{
    QString name = text;
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<'
            || c == u'>' || c == u'|' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return name;
}

} // namespace mensorix
