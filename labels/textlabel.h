#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace mensorix {

class Session;
class TransientDrawing;

struct TextLabel {
    QString left; // display coordinates, as typed
    QString top;
    QString text; // lines separated by any line break
    QFont font;
    QColor color;
    bool whiteBackground = true;
};

// Draws the label at once on the shown picture and stores it as a "Text" row
// in the open row, which it then closes. The position is read first: a field
// that is not a whole number throws ConversionError and nothing is written.
void placeTextLabel(Session& session, TransientDrawing& shownPicture, const TextLabel& label);

// Top of a label whose last line ends about 30 pixels above the picture's
// lower edge.
int bottomLeftLabelTop(int pictureHeight, const QString& text, int pointSize);

// The label's text as a file name to propose: characters that cannot stand in
// a file name become "_".
QString fileNameFromLabel(const QString& text);

} // namespace mensorix
