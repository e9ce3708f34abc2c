#include "files/measurementfile.h"

#include "files/regularfile.h"
#include "files/textfile.h"
#include "model/contentlimits.h"
#include "model/errors.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cctype>

namespace mensorix {

namespace {

const QString kImageKey = QStringLiteral("Bild");
const QString kHashKey = QStringLiteral("SHA-256");
const QString kReferenceWidthKey = QStringLiteral("Referenzbreite");
const QString kUnitKey = QStringLiteral("Einheit");
const QString kShownUnitKey = QStringLiteral("Einheit der Beschriftung");
const QString kColumn6Key = QStringLiteral("Spalte 6");
const QString kScaleBarKey = QStringLiteral("Maßstabsbalken");
const QString kRowsKey = QStringLiteral("Zeilen");
// After the rows, only in files where a measurement has a name or a class:
// the count, then a line of table row, name and class for each.
const QString kNamesKey = QStringLiteral("Namen und Klassen");

using Row = std::array<QString, 7>;

// What the angle tool writes after the angle in column 5.
const QString kDegreeSuffix = QStringLiteral("° ");

constexpr int kCoordinateLimit = kMeasurementFileCoordinateLimit;

const std::array<QString, 7> kColumnNames
    = { QString(), QStringLiteral("X1"), QStringLiteral("Y1"), QStringLiteral("X2"),
          QStringLiteral("Y2"), QStringLiteral("Abstand"), QStringLiteral("entspricht") };

// A text label's X2 holds its text, not a coordinate.
bool isCoordinate(const Row& row, int column)
{
    return column >= X1 && column <= Y2 && !(column == X2 && kindType(row[Kind]).textInX2());
}

bool holdsPoint(const QList<Row>& rows)
{
    return std::any_of(rows.cbegin(), rows.cend(), [](const Row& row) {
        for (int column = X1; column <= Y2; ++column) {
            if (isCoordinate(row, column) && !row[column].isEmpty())
                return true;
        }
        return false;
    });
}

// The points a row adds to its group: its start point, and the end point that
// begins a group of segments (each later segment starts where the one before
// ended). So a chain of n segments has n + 1 points, as when it was imported.
qsizetype pointsOfRow(const Row& row, bool startsGroup)
{
    qsizetype points = row[X1].isEmpty() ? 0 : 1;
    if (startsGroup && !row[X2].isEmpty() && !kindType(row[Kind]).textInX2())
        ++points;
    return points;
}

// The kind of the group each row belongs to: its own or the last one above.
template <typename Rows, typename Visit> void forEachRowWithKind(Rows& rows, Visit visit)
{
    QString kind;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows[i][Kind].isEmpty())
            kind = rows[i][Kind];
        visit(i, rows[i], kind);
    }
}

// Applies convert to the number of a cell of columns 5 and 6; an angle's
// degree suffix stays as it is.
template <typename Convert>
QString withNumberConverted(const QString& cell, bool angle, Convert convert)
{
    if (angle && cell.endsWith(kDegreeSuffix))
        return convert(cell.chopped(kDegreeSuffix.size())) + kDegreeSuffix;
    return convert(cell);
}

bool isNumberColumn(int column)
{
    return column == Distance || column == RealLength;
}

bool isAngle(int column, const QString& kind)
{
    return column == Distance && kindType(kind).angleInDistance();
}

// Numbers go into the file with a point, so that it reads the same in every
// locale.
QString cellForFile(const QString& cell, int column, const QString& kind)
{
    if (!isNumberColumn(column))
        return cell;
    return withNumberConverted(cell, isAngle(column, kind), NumberTexts::withPoint);
}

// Cells hold line breaks (text labels) and any character a user typed; one
// line per row and a TAB between cells need these four escapes.
QString escaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            result += QStringLiteral("\\\\");
            break;
        case u'\t':
            result += QStringLiteral("\\t");
            break;
        case u'\n':
            result += QStringLiteral("\\n");
            break;
        case u'\r':
            result += QStringLiteral("\\r");
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Reads a measurement file line by line and names the line of any fault.
class Reader {
public:
    Reader(const QString& path, const QByteArray& bytes)
        : m_path(path)
    {
        const QString text = QString::fromUtf8(bytes);
        if (text.toUtf8() != bytes)
            fail(QCoreApplication::translate("MeasurementFile", "kein UTF-8-Text"), 1);
        m_lines = text.split(u'\n');
        // The last line ends with a break like every other.
        if (m_lines.constLast().isEmpty())
            m_lines.removeLast();
    }

    [[noreturn]] void fail(const QString& reason, qsizetype line) const
    {
        throw FileError(QCoreApplication::translate(
            "MeasurementFile", "Die Messungsdatei \"%1\" kann nicht gelesen werden: Zeile %2: %3")
                            .arg(QDir::toNativeSeparators(m_path))
                            .arg(line)
                            .arg(reason));
    }

    QString next()
    {
        if (m_next >= m_lines.size())
            fail(QCoreApplication::translate("MeasurementFile", "die Datei endet vorzeitig"),
                m_next + 1);
        return m_lines.at(m_next++);
    }

    QString unescaped(const QString& text) const
    {
        QString result;
        result.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'\t' || c == u'\r')
                fail(QCoreApplication::translate("MeasurementFile", "unerwartetes Steuerzeichen"),
                    m_next);
            if (c != u'\\') {
                result += c;
                continue;
            }
            if (++i == text.size())
                fail(QCoreApplication::translate("MeasurementFile", "unvollständige Maskierung"),
                    m_next);
            switch (text.at(i).unicode()) {
            case u'\\':
                result += u'\\';
                break;
            case u't':
                result += u'\t';
                break;
            case u'n':
                result += u'\n';
                break;
            case u'r':
                result += u'\r';
                break;
            default:
                fail(
                    QCoreApplication::translate("MeasurementFile", "unbekannte Maskierung \"\\%1\"")
                        .arg(text.at(i)),
                    m_next);
            }
        }
        return result;
    }

    QString value(const QString& key)
    {
        const QString line = next();
        const QString prefix = key + u'\t';
        if (!line.startsWith(prefix))
            fail(
                QCoreApplication::translate("MeasurementFile", "\"%1\" erwartet").arg(key), m_next);
        return bounded(unescaped(line.mid(prefix.size())));
    }

    // A text as long as a label may be.
    QString bounded(const QString& text) const
    {
        if (text.size() > limits::kTextCharacters)
            fail(QCoreApplication::translate(
                     "MeasurementFile", "ein Text hat %1 Zeichen, höchstens %2 sind erlaubt")
                     .arg(text.size())
                     .arg(limits::kTextCharacters),
                m_next);
        return text;
    }

    int number(const QString& key, int minimum)
    {
        const QString text = value(key);
        bool ok = false;
        const int result = text.toInt(&ok);
        if (!ok || result < minimum)
            fail(QCoreApplication::translate("MeasurementFile", "\"%1\" ist keine gültige Zahl")
                     .arg(quotedInput(text)),
                m_next);
        return result;
    }

    std::array<QString, 7> row()
    {
        const QStringList cells = next().split(u'\t');
        if (cells.size() != 7)
            fail(QCoreApplication::translate(
                     "MeasurementFile", "eine Zeile der Tabelle braucht 7 Zellen, hier sind es %1")
                     .arg(cells.size()),
                m_next);
        std::array<QString, 7> result;
        for (int i = 0; i < 7; ++i)
            result[i] = bounded(unescaped(cells.at(i)));
        return result;
    }

    // Compared with the lines there before the count sizes or loops over
    // anything, so a giant count costs nothing.
    void expectRows(int declared) const
    {
        qsizetype present = m_lines.size() - m_next;
        // The names and classes that follow are counted when they are read.
        if (declared < present && m_lines.at(m_next + declared).startsWith(kNamesKey + u'\t'))
            present = declared;
        if (declared != present)
            fail(QCoreApplication::translate(
                     "MeasurementFile", "%1 Zeilen der Tabelle angegeben, es folgen aber %2")
                     .arg(declared)
                     .arg(present),
                m_next);
    }

    // The line just read.
    qsizetype line() const { return m_next; }
    bool atEnd() const { return m_next >= m_lines.size(); }

    // The section of names and classes, for the rows read.
    QList<MeasurementIdentity> identities(const QList<Row>& rows)
    {
        const int count = number(kNamesKey, 1);
        const qsizetype present = m_lines.size() - m_next;
        if (count != present)
            fail(QCoreApplication::translate(
                     "MeasurementFile", "%1 Namen und Klassen angegeben, es folgen aber %2")
                     .arg(count)
                     .arg(present),
                m_next);
        QList<MeasurementIdentity> result;
        for (int i = 0; i < count; ++i) {
            const QStringList fields = next().split(u'\t');
            if (fields.size() != 3)
                fail(QCoreApplication::translate(
                         "MeasurementFile", "ein Name mit Klasse braucht 3 Felder, hier sind es %1")
                         .arg(fields.size()),
                    m_next);
            bool ok = false;
            const int row = fields.at(0).toInt(&ok);
            // Each measurement once, in the order of the table.
            const qsizetype index = row - 1;
            if (!ok || index < 0 || index >= rows.size() || rows[index][Kind].isEmpty()
                || (!result.isEmpty() && index <= result.constLast().row))
                fail(QCoreApplication::translate(
                         "MeasurementFile", "\"%1\" ist keine Zeile einer weiteren Messung")
                         .arg(quotedInput(fields.at(0))),
                    m_next);
            result.append(
                { index, 0, bounded(unescaped(fields.at(1))), bounded(unescaped(fields.at(2))) });
        }
        return result;
    }

    // Counts the points of each row as it is read and stops at the first row
    // beyond what a file may make; the reference row always begins a group.
    void countPoints(const Row& row, bool first)
    {
        const bool startsGroup = first || !row[Kind].isEmpty();
        const qsizetype points = pointsOfRow(row, startsGroup);
        m_groupPoints = startsGroup ? points : m_groupPoints + points;
        m_points += points;
        if (m_groupPoints > limits::kPointsPerMeasurement)
            fail(QCoreApplication::translate(
                     "MeasurementFile", "eine Messung hat mehr als %1 Punkte")
                     .arg(limits::kPointsPerMeasurement),
                m_next);
        if (m_points > limits::kPointsInAll)
            fail(
                QCoreApplication::translate("MeasurementFile", "die Tabelle hat mehr als %1 Punkte")
                    .arg(limits::kPointsInAll),
                m_next);
    }

    void checkCoordinate(const QString& cell, int column, qsizetype line) const
    {
        if (cell.isEmpty())
            return;
        try {
            const int value = NumberTexts::toInt(cell);
            if (value >= -kCoordinateLimit && value <= kCoordinateLimit)
                return;
        } catch (const ConversionError&) {
        }
        fail(QCoreApplication::translate(
                 "MeasurementFile", "\"%1\" in Spalte %2 ist keine ganze Zahl von %3 bis %4")
                 .arg(quotedInput(cell), kColumnNames[column])
                 .arg(-kCoordinateLimit)
                 .arg(kCoordinateLimit),
            line);
    }

    // The cell with the separator of `numbers`, which the table reads.
    QString numberCell(const QString& cell, int column, bool angle, const NumberTexts& numbers,
        qsizetype line) const
    {
        if (cell.isEmpty())
            return cell;
        try {
            return withNumberConverted(cell, angle,
                [&numbers](const QString& text) { return numbers.withOwnSeparator(text); });
        } catch (const ConversionError&) {
            fail(
                QCoreApplication::translate("MeasurementFile", "\"%1\" in Spalte %2 ist keine Zahl")
                    .arg(quotedInput(cell), kColumnNames[column]),
                line);
        }
    }

    // The rows as the table of this locale reads them at every redraw, or the
    // line of the first cell it could not read.
    void checkRows(QList<Row>& rows, qsizetype firstLine, const NumberTexts& numbers) const
    {
        forEachRowWithKind(rows, [&](qsizetype i, Row& row, const QString& kind) {
            const qsizetype line = firstLine + i;
            for (int column = X1; column <= Y2; ++column) {
                if (isCoordinate(row, column))
                    checkCoordinate(row[column], column, line);
            }
            for (const int column : { Distance, RealLength })
                row[column] = numberCell(row[column], column, isAngle(column, kind), numbers, line);
        });
    }

    QString m_path;
    QStringList m_lines;
    qsizetype m_next = 0;
    qsizetype m_points = 0;
    qsizetype m_groupPoints = 0;
};

} // namespace

void writeMeasurementFile(const QString& path, const MeasurementFile& content, ExistingLink link)
{
    const QDir folder = QFileInfo(path).absoluteDir();
    QStringList lines = {
        kMeasurementFileHeader,
        kImageKey + u'\t' + escaped(folder.relativeFilePath(content.imagePath)),
        kHashKey + u'\t' + QString::fromLatin1(content.imageSha256),
        kReferenceWidthKey + u'\t' + QString::number(content.state.referenceWidth),
        kUnitKey + u'\t' + escaped(content.state.unit),
        kShownUnitKey + u'\t' + escaped(content.state.shownUnit),
        kColumn6Key + u'\t' + escaped(content.state.column6Header),
        kScaleBarKey + u'\t' + escaped(NumberTexts::withPoint(content.state.scaleBarText)),
        kRowsKey + u'\t' + QString::number(content.state.rows.size()),
    };
    forEachRowWithKind(
        content.state.rows, [&lines](qsizetype, const Row& row, const QString& kind) {
            QStringList cells;
            for (int column = 0; column < int(row.size()); ++column)
                cells.append(escaped(cellForFile(row[column], column, kind)));
            lines.append(cells.join(u'\t'));
        });
    // Files of work without names and classes stay as they always were.
    const QList<MeasurementIdentity> named = content.state.namedIdentities();
    if (!named.isEmpty()) {
        lines.append(kNamesKey + u'\t' + QString::number(named.size()));
        for (const MeasurementIdentity& identity : named)
            lines.append(QString::number(identity.row + 1) + u'\t' + escaped(identity.name) + u'\t'
                + escaped(identity.className));
    }
    writeFileBytes(path, (lines.join(u'\n') + u'\n').toUtf8(), link);
}

MeasurementFile readMeasurementFile(const QString& path, const NumberTexts& numbers)
{
    Reader reader(path, readFileBytes(path));
    if (reader.next() != kMeasurementFileHeader)
        reader.fail(
            QCoreApplication::translate("MeasurementFile", "keine Messungsdatei dieses Programms"),
            1);

    MeasurementFile content;
    content.imagePath = QFileInfo(path).absoluteDir().absoluteFilePath(reader.value(kImageKey));
    content.imagePath = QDir::cleanPath(content.imagePath);
    const QString hash = reader.value(kHashKey);
    if (hash.size() != 64 || !std::all_of(hash.begin(), hash.end(), [](QChar c) {
            return isxdigit(c.unicode()) && !c.isUpper();
        }))
        reader.fail(
            QCoreApplication::translate("MeasurementFile", "\"%1\" ist keine SHA-256-Prüfsumme")
                .arg(quotedInput(hash)),
            3);
    content.imageSha256 = hash.toLatin1();
    MeasurementState& state = content.state;
    state.referenceWidth = reader.number(kReferenceWidthKey, 0);
    const qsizetype widthLine = reader.line();
    state.unit = reader.value(kUnitKey);
    state.shownUnit = reader.value(kShownUnitKey);
    state.column6Header = reader.value(kColumn6Key);
    state.scaleBarText = reader.value(kScaleBarKey);
    // The field takes what a user pastes; a text that is no number stays as it was.
    try {
        state.scaleBarText = numbers.withOwnSeparator(state.scaleBarText);
    } catch (const ConversionError&) {
    }
    const int rows = reader.number(kRowsKey, 1);
    reader.expectRows(rows);
    const qsizetype firstRowLine = reader.line() + 1;
    for (int i = 0; i < rows; ++i) {
        Row row = reader.row();
        reader.countPoints(row, i == 0);
        state.rows.append(std::move(row));
    }
    if (!reader.atEnd())
        state.identities = reader.identities(state.rows);
    // Width 0 means no reference yet; a redraw of points would divide by it.
    if (state.referenceWidth <= 0 && holdsPoint(state.rows))
        reader.fail(QCoreApplication::translate("MeasurementFile",
                        "die Referenzbreite muss größer als 0 sein, da die Tabelle "
                        "Punkte enthält"),
            widthLine);
    reader.checkRows(state.rows, firstRowLine, numbers);
    return content;
}

qsizetype pointsOfTable(const QList<std::array<QString, 7>>& rows)
{
    qsizetype points = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        points += pointsOfRow(rows[i], i == 0 || !rows[i][Kind].isEmpty());
    return points;
}

QByteArray sha256OfFile(const QString& path)
{
    if (const QString reason = notRegularFileReason(path); !reason.isEmpty())
        throw FileError(QCoreApplication::translate(
            "MeasurementFile", "Die Datei \"%1\" kann nicht gelesen werden: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        throw FileError(QCoreApplication::translate(
            "MeasurementFile", "Die Datei \"%1\" kann nicht gelesen werden: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return hash.result().toHex();
}

} // namespace mensorix
