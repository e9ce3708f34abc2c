// Makes the pictures of tests/data/scalebars/: micrographs of tests/data/real
// with scale bars and labels burnt in, in the styles microscopes and authors
// use, and expected.tsv with each bar's ends and label. Run by
// scripts/scalebarpictures.sh.
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

namespace {

enum class Style { InfoBand, WhiteOverDark, BlackWithTicks, Outlined, WhiteBox };

struct Case {
    const char* picture;
    Style style;
    const char* family;
    bool bold;
    int letterPixels;
    QString label;
    double value;
    QString unit;
    int barPixels;
    bool jpeg;
};

const QString micro = QString(QChar(0x00B5));
const QString greekMu = QString(QChar(0x03BC));

QImage picture(const QString& real, const char* name)
{
    QImage image(real + QLatin1Char('/')
        + (QLatin1String(name) == QLatin1String("ihc-lower.png") ? QStringLiteral("ihc.png")
                                                                 : QLatin1String(name)));
    image = image.convertToFormat(QImage::Format_RGB32);
    // Small pictures keep the test data small; the lower right part of the
    // brightfield picture is lighter than its upper left.
    const QPoint origin = QLatin1String(name) == QLatin1String("ihc-lower.png")
        ? QPoint(image.width() - 420, image.height() - 320)
        : QPoint(0, 0);
    const QRect crop(origin, QSize(std::min(480, image.width()), std::min(360, image.height())));
    return image.copy(crop.intersected(image.rect()));
}

struct Drawn {
    QImage image;
    QRect bar;
};

Drawn draw(const QImage& source, const Case& c)
{
    QFont font(QLatin1String(c.family));
    font.setPixelSize(c.letterPixels);
    font.setBold(c.bold);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(c.label);
    const int thickness = std::max(2, c.letterPixels / 4);
    QImage image = source;
    QRect bar;
    if (c.style == Style::InfoBand) {
        const int band = std::max(40, c.letterPixels * 2 + 16);
        image = QImage(source.width(), source.height() + band, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        p.drawImage(0, 0, source);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(Qt::white);
        const int top = source.height();
        bar = QRect(source.width() - c.barPixels - textWidth - 24, top + band / 2 - thickness / 2,
            c.barPixels, std::max(2, thickness / 2));
        // What else such a band says, where there is room for it.
        const QString settings = QStringLiteral("HV 15.0 kV");
        if (8 + metrics.horizontalAdvance(settings) + 24 < bar.left())
            p.drawText(
                QRect(8, top, bar.left() - 16, band), Qt::AlignVCenter | Qt::AlignLeft, settings);
        p.fillRect(bar, Qt::white);
        p.drawText(QRect(bar.right() + 10, top, textWidth + 10, band),
            Qt::AlignVCenter | Qt::AlignLeft, c.label);
        return { image, bar };
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    const int margin = 12;
    const int right = image.width() - margin;
    const int bottom = image.height() - margin;
    const int left = right - std::max(c.barPixels, textWidth);
    const int barLeft = left + (std::max(c.barPixels, textWidth) - c.barPixels) / 2;
    const int textLeft = left + (std::max(c.barPixels, textWidth) - textWidth) / 2;
    const int textHeight = metrics.height();
    switch (c.style) {
    case Style::WhiteOverDark:
        bar = QRect(barLeft, bottom - thickness, c.barPixels, thickness);
        p.fillRect(bar, Qt::white);
        p.setPen(Qt::white);
        p.drawText(textLeft, bar.top() - 6 - metrics.descent(), c.label);
        break;
    case Style::BlackWithTicks: {
        const int tick = thickness * 3;
        const int textTop = bottom - textHeight;
        bar = QRect(barLeft, textTop - 6 - tick / 2 - thickness / 2, c.barPixels, thickness);
        p.fillRect(bar, Qt::black);
        const int tickWidth = std::max(2, thickness / 2);
        p.fillRect(QRect(bar.left(), bar.center().y() - tick / 2, tickWidth, tick), Qt::black);
        p.fillRect(QRect(bar.right() - tickWidth + 1, bar.center().y() - tick / 2, tickWidth, tick),
            Qt::black);
        bar = bar.united(QRect(bar.left(), bar.center().y() - tick / 2, c.barPixels, tick));
        p.setPen(Qt::black);
        p.drawText(textLeft, textTop + metrics.ascent(), c.label);
        break;
    }
    case Style::Outlined: {
        bar = QRect(barLeft, bottom - thickness * 2, c.barPixels, thickness * 2);
        p.fillRect(bar, Qt::white);
        p.fillRect(bar.adjusted(2, 2, -2, -2), Qt::black);
        p.setPen(Qt::white);
        p.drawText(textLeft, bar.top() - 6 - metrics.descent(), c.label);
        break;
    }
    case Style::WhiteBox: {
        const QRect box(left - 10, bottom - thickness - textHeight - 24,
            std::max(c.barPixels, textWidth) + 20, thickness + textHeight + 24 + 6);
        p.fillRect(box, Qt::white);
        bar = QRect(barLeft, box.bottom() - 8 - thickness, c.barPixels, thickness);
        p.fillRect(bar, Qt::black);
        p.setPen(Qt::black);
        p.drawText(textLeft, bar.top() - 6 - metrics.descent(), c.label);
        break;
    }
    case Style::InfoBand:
        break;
    }
    return { image, bar };
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REAL_PICTURES_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QString real = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString sans = QStringLiteral("DejaVu Sans");
    const std::vector<Case> cases = {
        { "cell.png", Style::InfoBand, "DejaVu Sans", false, 14, "10 " + micro + "m", 10, "µm", 120,
            false },
        { "hubble_deep_field.jpg", Style::InfoBand, "DejaVu Sans Mono", false, 20, "500 nm", 500,
            "nm", 150, true },
        { "ihc.png", Style::InfoBand, "DejaVu Serif", false, 12, "2 mm", 2, "mm", 90, true },
        { "coins.png", Style::InfoBand, "DejaVu Sans", true, 28, "100" + micro + "m", 100, "µm",
            160, false },
        { "retina.jpg", Style::InfoBand, "DejaVu Sans", false, 40, "1 " + greekMu + "m", 1, "µm",
            100, true },
        { "hubble_deep_field.jpg", Style::WhiteOverDark, "DejaVu Sans", false, 16,
            "50 " + micro + "m", 50, "µm", 100, false },
        { "retina.jpg", Style::WhiteOverDark, "DejaVu Sans", true, 24, "200 nm", 200, "nm", 140,
            true },
        { "cell.png", Style::WhiteOverDark, "DejaVu Serif", false, 32, "20 " + micro + "m", 20,
            "µm", 180, false },
        { "hubble_deep_field.jpg", Style::WhiteOverDark, "DejaVu Sans Mono", true, 12, "5 mm", 5,
            "mm", 60, true },
        { "retina.jpg", Style::WhiteOverDark, "DejaVu Sans", false, 10, "1 " + greekMu + "m", 1,
            "µm", 70, false },
        { "ihc.png", Style::BlackWithTicks, "DejaVu Sans", false, 18, "100 " + micro + "m", 100,
            "µm", 130, false },
        { "ihc.png", Style::BlackWithTicks, "DejaVu Serif", true, 30, "0.5 mm", 0.5, "mm", 200,
            true },
        { "ihc-lower.png", Style::BlackWithTicks, "DejaVu Sans Mono", false, 22, "250 nm", 250,
            "nm", 110, true },
        { "ihc.png", Style::BlackWithTicks, "DejaVu Sans", true, 40, "2 cm", 2, "cm", 150, false },
        { "ihc.png", Style::BlackWithTicks, "DejaVu Sans", false, 12, "10" + micro + "m", 10, "µm",
            80, true },
        { "hubble_deep_field.jpg", Style::Outlined, "DejaVu Sans", false, 20, "10 " + micro + "m",
            10, "µm", 120, false },
        { "retina.jpg", Style::Outlined, "DejaVu Serif", false, 14, "500 nm", 500, "nm", 90, true },
        { "cell.png", Style::Outlined, "DejaVu Sans", true, 36, "5 " + greekMu + "m", 5, "µm", 170,
            false },
        { "cell.png", Style::WhiteBox, "DejaVu Sans", false, 16, "20 " + micro + "m", 20, "µm", 110,
            false },
        { "coins.png", Style::WhiteBox, "DejaVu Sans Mono", false, 26, "2 mm", 2, "mm", 140, true },
        { "hubble_deep_field.jpg", Style::WhiteBox, "DejaVu Serif", true, 18, "100 nm", 100, "nm",
            100, false },
        { "retina.jpg", Style::WhiteBox, "DejaVu Sans", true, 34, "50" + micro + "m", 50, "µm", 190,
            true },
        // A monospaced 1 that reads as i; an n read as m at 12 pixels; a bold
        // 1 cm that reads only larger; a first digit run into the tissue.
        { "hubble_deep_field.jpg", Style::WhiteOverDark, "DejaVu Sans Mono", false, 35, "1nm", 1,
            "nm", 72, false },
        { "retina.jpg", Style::WhiteOverDark, "DejaVu Sans", false, 12, "100 nm", 100, "nm", 150,
            true },
        { "hubble_deep_field.jpg", Style::WhiteOverDark, "DejaVu Sans", true, 20, "1 cm", 1, "cm",
            180, false },
        { "ihc-lower.png", Style::BlackWithTicks, "DejaVu Sans", false, 31, "50 mm", 50, "mm", 183,
            true },
    };
    QFile table(out + QStringLiteral("/expected.tsv"));
    if (!table.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream rows(&table);
    rows << "file\tx1\ty1\tx2\ty2\tvalue\tunit\n";
    const char* styleNames[] = { "band", "whitebar", "ticks", "outlined", "whitebox" };
    int n = 0;
    for (const Case& c : cases) {
        const Drawn drawn = draw(picture(real, c.picture), c);
        const QString name = QStringLiteral("%1_%2_%3px.%4")
                                 .arg(++n, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(styleNames[int(c.style)]))
                                 .arg(c.letterPixels)
                                 .arg(c.jpeg ? QStringLiteral("jpg") : QStringLiteral("png"));
        if (!drawn.image.save(out + QLatin1Char('/') + name, nullptr, c.jpeg ? 90 : -1))
            return 1;
        const int y = drawn.bar.center().y();
        rows << name << '\t' << drawn.bar.left() << '\t' << y << '\t' << drawn.bar.right() + 1
             << '\t' << y << '\t' << c.value << '\t' << c.unit << '\n';
    }
    return 0;
}
