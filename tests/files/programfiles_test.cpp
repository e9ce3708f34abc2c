/*
 * Runs the start-up and shutdown file handling against real files in temporary directories. load()
 * returns settings, scale lines, messages and the flag writeScaleFileBack; tests pass these or
 * changed values to save() and look at the bytes on disk. Faults come back as messages, so one bad
 * file must not stop the others, and the scale file is left alone when the flag is false. Further
 * tests let several windows share one scale file, where save() merges this run's changes into what
 * is on disk, and feed in junk, huge lines and NUL bytes.
 */
#include "files/programfiles.h"
#include "files/textfile.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// Messages show paths with the platform's separators, so an expected path needs the same
// conversion before contains() can match.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Labels and values alternate, so the values sit on the even lines: line width on 4, scale index
// on 12, colour on 14. The tests count on these numbers when they look for "Zeile N". Umlauts are
// single bytes such as \xE4, not UTF-8.
const QByteArray kInitialSettingsBytes = "Referenzstrecke anzeigen?\r\n"
                                         "1\r\n"
                                         "Linienst\xE4rke:\r\n"
                                         "2\r\n"
                                         "Schrift wei\xDF unterlegen?\r\n"
                                         "1\r\n"
                                         "Messbilddatei nach speichern \xF6"
                                         "ffnen?\r\n"
                                         "1\r\n"
                                         "Messwertdatei nach speichern anzeigen?\r\n"
                                         "1\r\n"
                                         "Massstab\r\n"
                                         "-1\r\n"
                                         "Standardfarbe\r\n"
                                         "clBlack\r\n";

// Three lines make a scale: name, length and unit. These are the bytes expected for
// ScaleLibrary::sampleLines().
const QByteArray kSampleScaleBytes = "abc\r\n90\r\n\xB5m\r\n"
                                     "ashg\xF6\r\n200\r\n\xB5m\r\n"
                                     "jkdghlk\r\n1000\r\n\xB5m\r\n"
                                     "ttttttt\r\n5000\r\n\xB5m\r\n";

class ProgramFilesTest : public testing::Test {
protected:
    // m_dir must stay declared before m_files, whose initializer reads m_dir.path(): members are
    // initialized in the order of declaration. GoogleTest builds a new fixture for each test, so
    // each starts with an empty directory.
    QTemporaryDir m_dir;
    ProgramFiles m_files { m_dir.path() };
};

TEST_F(ProgramFilesTest, FileNamesLieInTheProgramDirectory)
{
    EXPECT_EQ(m_files.path("tmp.bmp"), m_dir.filePath("tmp.bmp"));
    EXPECT_EQ(ProgramFiles(m_dir.path() + '/').path("tmp.bmp"), m_dir.filePath("tmp.bmp"));
}

TEST_F(ProgramFilesTest, FirstStartWithoutFilesIsNoErrorAndKeepsTheSamples)
{
    const ProgramFiles::StartupState state = m_files.load();
    EXPECT_EQ(state.scaleLines, ScaleLibrary::sampleLines());
    EXPECT_EQ(state.settings, Settings {});
    EXPECT_TRUE(state.messages.isEmpty()) << state.messages.join('\n').toStdString();
    EXPECT_TRUE(state.writeScaleFileBack);
}

TEST_F(ProgramFilesTest, ShutdownWritesBothFilesByteForByte)
{
    EXPECT_TRUE(m_files.save(Settings {}, ScaleLibrary::sampleLines(), true).isEmpty());
    EXPECT_EQ(fileBytes(m_dir.filePath("Einstellungen.ini")), kInitialSettingsBytes);
    EXPECT_EQ(fileBytes(m_dir.filePath("Massstaebe.txt")), kSampleScaleBytes);
}

TEST_F(ProgramFilesTest, WhatShutdownWroteIsWhatTheNextStartReads)
{
    Settings settings;
    settings.lineWidth = 4;
    settings.whiteLabelBackground = false;
    settings.scaleIndex = 1;
    // The three low bytes differ, so a colour that came back with its channels swapped would not
    // compare equal.
    settings.measurementColor = 0x00030201;
    const QStringList scales = { "Objektiv 10x", "1234,5", "µm", "Maßstab Ö", "2", "mm" };

    ASSERT_TRUE(m_files.save(settings, scales, true).isEmpty());
    const ProgramFiles::StartupState state = m_files.load();
    EXPECT_EQ(state.settings, settings);
    EXPECT_EQ(state.scaleLines, scales);
    EXPECT_TRUE(state.messages.isEmpty());
}

// An existing but empty file means no scales at all, unlike a missing one, for which load() gives
// the samples.
TEST_F(ProgramFilesTest, AnEmptyScaleFileGivesAnEmptyLibrary)
{
    putFile(m_dir.filePath("Massstaebe.txt"), "");
    const ProgramFiles::StartupState state = m_files.load();
    EXPECT_TRUE(state.scaleLines.isEmpty());
    EXPECT_TRUE(state.messages.isEmpty());
}

TEST_F(ProgramFilesTest, AMalformedSettingsFileGivesOneMessageAndKeepsTheRest)
{
    QByteArray bytes = kInitialSettingsBytes;
    bytes.replace("\r\n2\r\n", "\r\nabc\r\n"); // line width
    bytes.replace("\r\n1\r\nMassstab", "\r\n0\r\nMassstab"); // open saved report
    bytes.replace("-1\r\n", "3\r\n"); // scale index
    putFile(m_dir.filePath("Einstellungen.ini"), bytes);

    const ProgramFiles::StartupState state = m_files.load();
    Settings expected;
    expected.openSavedReport = false;
    expected.scaleIndex = 3;
    EXPECT_EQ(state.settings, expected);
    ASSERT_EQ(state.messages.size(), 1);
    EXPECT_TRUE(state.messages[0].contains(shown(m_dir.filePath("Einstellungen.ini"))))
        << state.messages[0].toStdString();
    EXPECT_TRUE(state.messages[0].contains("Zeile 4: ")) << state.messages[0].toStdString();
    EXPECT_FALSE(state.messages[0].contains("Zeile 10")) << state.messages[0].toStdString();
}

TEST_F(ProgramFilesTest, AShortSettingsFileListsAllMissingLinesInOneMessage)
{
    putFile(m_dir.filePath("Einstellungen.ini"), "Referenzstrecke anzeigen?\r\n0\r\n");
    const ProgramFiles::StartupState state = m_files.load();
    EXPECT_FALSE(state.settings.showReference);
    ASSERT_EQ(state.messages.size(), 1);
    EXPECT_TRUE(state.messages[0].contains("Zeile 4 fehlt")) << state.messages[0].toStdString();
    EXPECT_TRUE(state.messages[0].contains("Zeile 14 fehlt")) << state.messages[0].toStdString();
}

TEST_F(ProgramFilesTest, AnUnreadableScaleFileIsReportedAndNotOverwritten)
{
    // A directory in place of the file cannot be read, also by root.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Massstaebe.txt"));
    putFile(m_dir.filePath("Massstaebe.txt/inhalt"), "x");

    const ProgramFiles::StartupState state = m_files.load();
    EXPECT_EQ(state.scaleLines, ScaleLibrary::sampleLines());
    EXPECT_FALSE(state.writeScaleFileBack);
    ASSERT_EQ(state.messages.size(), 1);
    EXPECT_TRUE(state.messages[0].contains(shown(m_dir.filePath("Massstaebe.txt"))))
        << state.messages[0].toStdString();

    // Handing back the flag from load() is what protects the file: with false, save() leaves the
    // scale path alone and reports nothing, although a directory stands there.
    EXPECT_TRUE(m_files.save(state.settings, state.scaleLines, state.writeScaleFileBack).isEmpty());
    EXPECT_EQ(fileBytes(m_dir.filePath("Massstaebe.txt/inhalt")), "x");
}

TEST_F(ProgramFilesTest, AnUnreadableSettingsFileGivesOneMessageAndTheInitialValues)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Einstellungen.ini"));
    const ProgramFiles::StartupState state = m_files.load();
    EXPECT_EQ(state.settings, Settings {});
    ASSERT_EQ(state.messages.size(), 1);
    EXPECT_TRUE(state.messages[0].contains(shown(m_dir.filePath("Einstellungen.ini"))))
        << state.messages[0].toStdString();
}

TEST_F(ProgramFilesTest, ShutdownDeletesTheTemporaryImage)
{
    putFile(m_dir.filePath("tmp.bmp"), "BM");
    EXPECT_TRUE(m_files.save(Settings {}, QStringList {}, true).isEmpty());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("tmp.bmp")));
    // A second shutdown finds no temporary image, which is fine.
    EXPECT_TRUE(m_files.save(Settings {}, QStringList {}, true).isEmpty());
}

// The settings path is blocked by a directory and gives the only message. save() must still go on
// to write the scale file and delete tmp.bmp.
TEST_F(ProgramFilesTest, AFileThatCannotBeWrittenDoesNotStopTheOthers)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Einstellungen.ini"));
    putFile(m_dir.filePath("tmp.bmp"), "BM");

    const QStringList messages = m_files.save(Settings {}, ScaleLibrary::sampleLines(), true);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(shown(m_dir.filePath("Einstellungen.ini"))))
        << messages[0].toStdString();
    EXPECT_TRUE(QFileInfo(m_dir.filePath("Einstellungen.ini")).isDir());
    EXPECT_EQ(fileBytes(m_dir.filePath("Massstaebe.txt")), kSampleScaleBytes);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("tmp.bmp")));
}

TEST_F(ProgramFilesTest, AMissingProgramDirectoryGivesOneMessagePerFile)
{
    putFile(m_dir.filePath("datei"), "x");
    // Two kinds of unusable directory: a path that does not exist and one that is a plain file.
    // Both give the settings message first and the scale message second; the absent tmp.bmp adds
    // none.
    for (const QString& directory : { m_dir.filePath("fehlt"), m_dir.filePath("datei") }) {
        const ProgramFiles files(directory);
        const QStringList messages = files.save(Settings {}, ScaleLibrary::sampleLines(), true);
        ASSERT_EQ(messages.size(), 2) << directory.toStdString();
        EXPECT_TRUE(messages[0].contains(shown(files.path("Einstellungen.ini"))));
        EXPECT_TRUE(messages[1].contains(shown(files.path("Massstaebe.txt"))));
    }
    EXPECT_EQ(fileBytes(m_dir.filePath("datei")), "x");
}

TEST_F(ProgramFilesTest, ShutdownWithoutTheScaleFileLeavesItUnchanged)
{
    putFile(m_dir.filePath("Massstaebe.txt"), "alt\r\n");
    EXPECT_TRUE(m_files.save(Settings {}, ScaleLibrary::sampleLines(), false).isEmpty());
    EXPECT_EQ(fileBytes(m_dir.filePath("Massstaebe.txt")), "alt\r\n");
    EXPECT_EQ(fileBytes(m_dir.filePath("Einstellungen.ini")), kInitialSettingsBytes);
}

// What another window did to the scale file while this one ran, and what this
// one did: the file keeps both.
struct ScaleMergeCase {
    const char* name;
    QStringList onDiskAtExit;
    QStringList expected;
};

class ScaleFileMerge : public testing::TestWithParam<ScaleMergeCase> { };

TEST_P(ScaleFileMerge, KeepsWhatTheOtherWindowWroteAndAddsThisRunsChanges)
{
    QTemporaryDir dir;
    const ProgramFiles files(dir.path());
    const QStringList atStart = { "A", "1", "mm", "B", "2", "mm", "C", "3", "mm" };
    writeTextFile(files.path("Massstaebe.txt"), atStart);

    ScaleLibrary scales;
    // This run's changes count from the loaded lines, so setLines() has to come before
    // removeFirst() and append().
    scales.setLines(files.load().scaleLines);
    ASSERT_TRUE(scales.removeFirst("B"));
    scales.append("Neu", "4", "µm");

    const ScaleMergeCase& c = GetParam();
    writeTextFile(files.path("Massstaebe.txt"), c.onDiskAtExit);
    EXPECT_TRUE(files.save(Settings {}, scales, true).isEmpty());
    EXPECT_EQ(files.load().scaleLines, c.expected);
}

// The result is the file at exit, less B with length 2, plus Neu at the end. In OtherAddedOne, A,
// B, C, X becomes A, C, X, Neu. In OtherRemovedAnother, B, C becomes C, Neu: the A that this run
// still holds is not brought back. If B is already gone, its removal simply has no effect.
INSTANTIATE_TEST_SUITE_P(ProgramFiles, ScaleFileMerge,
    testing::Values(
        ScaleMergeCase { "Untouched", { "A", "1", "mm", "B", "2", "mm", "C", "3", "mm" },
            { "A", "1", "mm", "C", "3", "mm", "Neu", "4", "µm" } },
        ScaleMergeCase { "OtherAddedOne",
            { "A", "1", "mm", "B", "2", "mm", "C", "3", "mm", "X", "9", "nm" },
            { "A", "1", "mm", "C", "3", "mm", "X", "9", "nm", "Neu", "4", "µm" } },
        ScaleMergeCase { "OtherRemovedAnother", { "B", "2", "mm", "C", "3", "mm" },
            { "C", "3", "mm", "Neu", "4", "µm" } },
        ScaleMergeCase { "OtherRemovedTheSameOne", { "A", "1", "mm", "C", "3", "mm" },
            { "A", "1", "mm", "C", "3", "mm", "Neu", "4", "µm" } },
        // Only the entry this run removed goes, not its namesake with another length.
        ScaleMergeCase { "OtherAddedANamesake",
            { "A", "1", "mm", "B", "2", "mm", "C", "3", "mm", "B", "5", "mm" },
            { "A", "1", "mm", "C", "3", "mm", "B", "5", "mm", "Neu", "4", "µm" } }),
    [](const testing::TestParamInfo<ScaleMergeCase>& info) {
        return std::string(info.param.name);
    });

// The write flag is true here, but nothing was added or removed after setLines(), so save() must
// not put this run's older sample list over the other window's file.
TEST_F(ProgramFilesTest, AScaleFileChangedByAnotherWindowStaysWhenThisRunChangedNoScale)
{
    ScaleLibrary scales;
    scales.setLines(m_files.load().scaleLines);
    putFile(m_dir.filePath("Massstaebe.txt"), "anders\r\n7\r\nmm\r\n");
    EXPECT_TRUE(m_files.save(Settings {}, scales, true).isEmpty());
    EXPECT_EQ(fileBytes(m_dir.filePath("Massstaebe.txt")), "anders\r\n7\r\nmm\r\n");
}

// Two programs that read the same scale file, each add a scale and shut down,
// in either order.
TEST(ScaleFileOfTwoWindows, KeepsTheScalesOfBoth)
{
    for (const bool firstStartedExitsFirst : { true, false }) {
        QTemporaryDir dir;
        QProcess first;
        QProcess second;
        first.start(MENSORIX_SCALE_LIBRARY_WRITER, { dir.path(), "Erstes Fenster" });
        second.start(MENSORIX_SCALE_LIBRARY_WRITER, { dir.path(), "Zweites Fenster" });
        // Both programs must report ready before either is told to go on, so that both are running
        // when the first one exits. Otherwise the second could start from the first one's result.
        for (QProcess* process : { &first, &second }) {
            ASSERT_TRUE(process->waitForReadyRead(30000));
            ASSERT_EQ(process->readLine(), "bereit\n");
        }
        QProcess* order[] = { &first, &second };
        if (!firstStartedExitsFirst)
            std::swap(order[0], order[1]);
        // Waiting for each process to finish before releasing the next fixes the order of the
        // exits.
        for (QProcess* process : order) {
            process->write("\n");
            process->closeWriteChannel();
            ASSERT_TRUE(process->waitForFinished(30000));
            EXPECT_EQ(process->exitCode(), 0);
        }
        const QStringList names = ScaleLibrary().names();
        ScaleLibrary stored;
        stored.setLines(ProgramFiles(dir.path()).load().scaleLines);
        QStringList expected = names;
        expected << "Erstes Fenster"
                 << "Zweites Fenster";
        QStringList got = stored.names();
        // Only the names after the initial ones are sorted, because the order of the two additions
        // depends on who exits first. The order of the initial names stays under test.
        std::sort(got.begin() + names.size(), got.end());
        EXPECT_EQ(got, expected) << "first started exits first: " << firstStartedExitsFirst;
        EXPECT_FALSE(QFile::exists(dir.filePath("Massstaebe.txt.lock")));
    }
}

} // namespace

// --- files damaged or written by other programs ---

struct HostileSettingsCase {
    const char* name;
    QByteArray bytes;
    Settings expected;
    QStringList problemLines; // "Zeile N" texts the one message must name
};

void PrintTo(const HostileSettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

// The result expected for BinaryJunk: junk on a flag's line switches the flag off, whereas line
// width, scale index and colour keep their initial values.
Settings withFlagsOff()
{
    Settings settings;
    settings.showReference = settings.whiteLabelBackground = settings.openSavedImage
        = settings.openSavedReport = false;
    return settings;
}

// A pattern that does not occur leaves the bytes unchanged. The mistake then shows only in the
// test, which finds no message for a valid file.
QByteArray initialWith(const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = kInitialSettingsBytes;
    bytes.replace(from, to);
    return bytes;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time beside the one from ProgramFilesTest.
class HostileSettingsFile : public ProgramFilesTest,
                            public testing::WithParamInterface<HostileSettingsCase> { };

TEST_P(HostileSettingsFile, GivesOneShortMessageNamingFileAndLinesAndInitialValuesForThem)
{
    const HostileSettingsCase& c = GetParam();
    putFile(m_dir.filePath("Einstellungen.ini"), c.bytes);
    const ProgramFiles::StartupState state = m_files.load();
    EXPECT_EQ(state.settings, c.expected);
    ASSERT_EQ(state.messages.size(), 1);
    const QString& message = state.messages[0];
    EXPECT_TRUE(message.contains(shown(m_dir.filePath("Einstellungen.ini"))));
    // The colon or " fehlt" after the number keeps a short number from matching a longer one that
    // begins with it. Either wording counts, for a bad value or for a missing line.
    for (const QString& line : c.problemLines)
        EXPECT_TRUE(message.contains(line + QStringLiteral(":"))
            || message.contains(line + QStringLiteral(" fehlt")))
            << line.toStdString() << " in " << message.toStdString();
    // Readable in a message box whatever the file held.
    EXPECT_LT(message.size(), 1000) << message.left(2000).toStdString();
    EXPECT_FALSE(message.contains(QChar(0)));
    // Start-up wrote nothing; shutdown then writes the values in use.
    EXPECT_EQ(fileBytes(m_dir.filePath("Einstellungen.ini")), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(ProgramFiles, HostileSettingsFile,
    testing::Values(
        HostileSettingsCase { "BinaryJunk", QByteArray("\x01\xFE\x7F\x90junk\r\n").repeated(14),
            withFlagsOff(), { "Zeile 4", "Zeile 12", "Zeile 14" } },
        HostileSettingsCase { "MegabyteLine",
            initialWith("\r\n2\r\n", "\r\n" + QByteArray(1 << 20, '7') + "\r\n"), Settings {},
            { "Zeile 4" } },
        HostileSettingsCase { "NulInTheMiddle",
            initialWith("unterlegen?\r\n1", QByteArray("unterlegen?\r\n1\0\r\n", 16)), Settings {},
            { "Zeile 6", "Zeile 8", "Zeile 14" } },
        HostileSettingsCase { "InvalidColourName", initialWith("clBlack", "clNirgends"),
            Settings {}, { "Zeile 14" } },
        HostileSettingsCase { "NumbersOutOfRange",
            initialWith("\r\n2\r\n", "\r\n99999999999\r\n").replace("-1\r\n", "2147483648\r\n"),
            Settings {}, { "Zeile 4", "Zeile 12" } }),
    [](const testing::TestParamInfo<HostileSettingsCase>& info) { return info.param.name; });

TEST_F(ProgramFilesTest, ScaleFileCutByANulIsReportedAndKeptAsItIs)
{
    const QByteArray bytes = QByteArray("Lupe\r\n12\r\nmm\r\nObj\0ektiv\r\n40\r\n\xB5m\r\n", 32);
    putFile(m_dir.filePath("Massstaebe.txt"), bytes);
    const ProgramFiles::StartupState state = m_files.load();
    // The fourth line ends at the NUL as "Obj" and nothing after it is read. Writing these four
    // lines back would lose the rest of the file, so the flag has to be false.
    EXPECT_EQ(state.scaleLines, QStringList({ "Lupe", "12", "mm", "Obj" }));
    EXPECT_FALSE(state.writeScaleFileBack);
    ASSERT_EQ(state.messages.size(), 1);
    EXPECT_TRUE(state.messages[0].contains(shown(m_dir.filePath("Massstaebe.txt"))));
    EXPECT_TRUE(state.messages[0].contains("Zeile 4")) << state.messages[0].toStdString();

    EXPECT_TRUE(m_files.save(state.settings, state.scaleLines, state.writeScaleFileBack).isEmpty());
    EXPECT_EQ(fileBytes(m_dir.filePath("Massstaebe.txt")), bytes);
}

TEST_F(ProgramFilesTest, ScaleFileOfJunkAndHugeLinesIsWrittenBackByteForByte)
{
    QByteArray bytes;
    // The first line gets the byte values 1 to 255 without CR and LF, which would split it, so 253
    // bytes. Each must come through decoding and encoding unchanged.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
    }
    bytes += "\r\n" + QByteArray(1 << 20, 'N') + "\r\n1e308\r\n\r\n99999999999\r\n";
    // Padding NULs at the end hide nothing.
    putFile(m_dir.filePath("Massstaebe.txt"), bytes + QByteArray(3, '\0'));
    const ProgramFiles::StartupState state = m_files.load();
    EXPECT_TRUE(state.messages.isEmpty()) << state.messages.join('\n').left(500).toStdString();
    EXPECT_TRUE(state.writeScaleFileBack);
    // Five lines do not make whole scales of three, and the fourth is empty, yet all are kept as
    // read so that saving can reproduce them.
    ASSERT_EQ(state.scaleLines.size(), 5);
    EXPECT_EQ(state.scaleLines[1].size(), 1 << 20);

    EXPECT_TRUE(m_files.save(state.settings, state.scaleLines, state.writeScaleFileBack).isEmpty());
    EXPECT_EQ(fileBytes(m_dir.filePath("Massstaebe.txt")), bytes);
}
