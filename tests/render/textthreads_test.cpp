#include "render/canvas.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace mensorix;

namespace {

// A label drawn alone on a fresh canvas, on a thread of its own, after that
// thread drew `before` (also on a canvas of its own).
QImage labelOnThread(const QFont& font, const QString& label, const QString& before)
{
    QImage drawn;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        if (!before.isEmpty()) {
            QImage scratch = createBitmap(QSize(2000, 40));
            CanvasState state;
            Canvas canvas(scratch, state);
            canvas.setFont(font, Qt::black);
            canvas.textOut(0, 0, before);
        }
        drawn = createBitmap(QSize(160, 40));
        drawn.fill(Qt::lightGray);
        CanvasState state;
        Canvas canvas(drawn, state);
        canvas.setFont(font, Qt::black);
        canvas.textOut(4, 10, label);
    }));
    thread->start();
    thread->wait();
    return drawn;
}

// Characters the font lacks (controls, the replacement character, private
// use) are drawn alike by every thread, whatever it drew before: Qt loads
// the faces that stand in for a missing glyph one thread at a time, as the
// thread meets characters they have.
TEST(TextOnThreads, aLabelHasTheSamePixelsWhicheverThreadDrawsIt)
{
    QString many;
    for (char32_t c = 0x20; c < 0x3000; c += 7)
        many += QString::fromUcs4(&c, 1);
    for (char32_t c = 0x1D400; c < 0x1D800; c += 13)
        many += QString::fromUcs4(&c, 1);
    for (const QFont& font : { canvasDefaultFont(), QFont(QStringLiteral("DejaVu Serif"), 10),
             QFont(QStringLiteral("DejaVu Sans Mono"), 12, QFont::Bold) }) {
        for (const char32_t lacking : { U'\u0000', U'\u0001', U'\uFFFD', U'\uF000', U'\uE123' }) {
            SCOPED_TRACE(QStringLiteral("%1 U+%2")
                             .arg(font.family())
                             .arg(quint32(lacking), 4, 16, QLatin1Char('0'))
                             .toStdString());
            const QString label
                = QStringLiteral("12 ") + QString::fromUcs4(&lacking, 1) + QStringLiteral(" µm");
            EXPECT_TRUE(labelOnThread(font, label, QString()) == labelOnThread(font, label, many));
        }
    }
}

} // namespace
