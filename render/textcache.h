#pragma once

#include "render/passbudget.h"
#include "render/runscanner.h"

#include <QFont>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

namespace mensorix {

// Every glyph from the one face the font resolves to, a character it lacks
// as that face's missing glyph. Qt would take such a character from a stand-in
// face, but loads those one thread at a time as the thread meets characters
// they have: which one draws it would depend on the thread and what it drew
// before.
QFont singleFaceFont(const QFont& font);
// Crisp glyphs in exactly the font colour, as on a bitmap font, from one face.
QFont drawingFont(const QFont& font);

// A line of text as the painter draws it at one place: its extent and the
// pixels of its glyphs. Not exact when a glyph pixel is not fully covered or
// may reach beyond the area looked at; such text is drawn by the painter.
struct TextRuns {
    int width = 0;
    int height = 0;
    QPoint origin;
    QSize areaSize;
    std::vector<MaskRun> runs;
    bool exact = false;
    bool tooLarge = false;
    PassBudget::Use use;
};

// The runs of a text and where their origin stands on the picture.
struct PlacedText {
    const TextRuns& drawn;
    QPoint origin;
};

// Shaping and drawing a text costs far more than setting its pixels, and a
// redraw mostly repeats the labels of the last one, if at other places after
// a zoom.
class TextCache {
public:
    // Valid until the next call.
    PlacedText runs(const QFont& font, const QString& text, QPoint position, QSize imageSize);
    void nextPass() { m_budget.nextPass(); }

private:
    struct Key {
        QString text;
        QPoint position;
        QSize imageSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            return qHashMulti(0, key.text, key.position.x(), key.position.y(),
                key.imageSize.width(), key.imageSize.height());
        }
    };
    struct FontTexts {
        QFont source;
        QFont font;
        std::unordered_map<QString, TextRuns> shapes;
        std::unordered_map<Key, TextRuns, KeyHash> entries;
    };

    TextRuns counted(TextRuns drawn);
    FontTexts& fontTexts(const QFont& font);
    void evict();

    std::vector<FontTexts> m_fonts;
    PassBudget m_budget { size_t(1) << 20 }; // runs
};

} // namespace mensorix
