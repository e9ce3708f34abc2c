#include "files/textfile.h"
#include "model/errors.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

struct ByteCase {
    unsigned char byte;
    char16_t character;
};

class Windows1252Byte : public testing::TestWithParam<ByteCase> { };

TEST_P(Windows1252Byte, DecodesToItsCharacterAndBack)
{
    const QByteArray bytes(1, char(GetParam().byte));
    const QString text = decodeWindows1252(bytes);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).unicode(), GetParam().character);
    EXPECT_EQ(encodeWindows1252(text), bytes);
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F, as with 0x80 for €; from 0xA0 on, byte and
// character number are equal.
INSTANTIATE_TEST_SUITE_P(TextFile, Windows1252Byte,
    testing::Values(ByteCase { 'A', u'A' }, ByteCase { 0x7F, 0x7F }, ByteCase { 0xE4, u'ä' },
        ByteCase { 0xF6, u'ö' }, ByteCase { 0xFC, u'ü' }, ByteCase { 0xDF, u'ß' },
        ByteCase { 0xB5, u'µ' }, ByteCase { 0xA0, 0xA0 }, ByteCase { 0x80, u'€' },
        ByteCase { 0x8A, u'Š' }, ByteCase { 0x96, u'–' }, ByteCase { 0x9F, u'Ÿ' },
        // Unassigned bytes keep their number.
        ByteCase { 0x81, 0x81 }, ByteCase { 0x8D, 0x8D }, ByteCase { 0x8F, 0x8F },
        ByteCase { 0x90, 0x90 }, ByteCase { 0x9D, 0x9D }));

TEST(TextFile, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    // The counter is an int, since an unsigned char would wrap from 255 to 0 and never end the
    // loop. The zero byte is included and must not cut the text short.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
}

TEST(TextFile, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // A C1 control that has a character in the code page, Greek, an emoji (two UTF-16 units).
    EXPECT_EQ(encodeWindows1252(QString(QChar(0x80))), "?");
    EXPECT_EQ(encodeWindows1252(QStringLiteral("1 Ω")), "1 ?");
    EXPECT_EQ(encodeWindows1252(QStringLiteral("a😀b")), "a?b");
}

TEST(TextFile, WritesWindows1252WithCrLfAfterEveryLineAndNoBom)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    writeTextFile(path, { "Linienstärke:", "5000", "µm", "Fuß", "", "Öl" });
    EXPECT_EQ(fileBytes(path),
        QByteArray("Linienst\xE4rke:\r\n5000\r\n\xB5m\r\nFu\xDF\r\n\r\n\xD6l\r\n"));
}

TEST(TextFile, WritingNoLinesGivesAnEmptyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    putFile(path, "old\r\n");
    writeTextFile(path, {});
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(fileBytes(path), QByteArray());
}

TEST(TextFile, ReadsWhatAnotherEditorWrote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.txt");
    // CR, LF and CRLF each end one line, even mixed in one file, and the last line end adds no
    // empty line after it.
    putFile(path, "ashg\xF6\r200\n\xB5m\r\n\x80\r\n");
    EXPECT_EQ(readTextFile(path), QStringList({ "ashgö", "200", "µm", "€" }));
}

TEST(TextFile, ReadingAMissingFileNamesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fehlt.txt");
    try {
        readTextFile(path);
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << error.what();
        EXPECT_TRUE(error.message().contains("gelesen")) << error.what();
    }
}

TEST(TextFile, WritingBelowARegularFileFailsAndNamesTheFile)
{
    QTemporaryDir dir;
    // A regular file cannot serve as a directory, so the write fails even for root, whom missing
    // permissions would not stop.
    putFile(dir.filePath("datei"), "x");
    const QString path = dir.filePath("datei/out.txt");
    try {
        writeTextFile(path, { "a" });
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << error.what();
        EXPECT_TRUE(error.message().contains("geschrieben")) << error.what();
    }
}

TEST(TextFile, AWriteThatFailsMidwayLeavesTheOldFileAndNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Massstaebe.txt");
    const QByteArray old = "abc\r\n90\r\n\xB5m\r\n";
    putFile(path, old);
    // 200 lines of 16 characters plus CRLF make 3600 bytes, far past the limit of 100.
    const QStringList manyLines(200, QStringLiteral("eine lange Zeile"));

    bool thrown = false;
    {
        // The inner block lifts the limit before the checks, so that it cannot disturb the test's
        // own output.
        const FileSizeLimit limit(100);
        try {
            writeTextFile(path, manyLines);
        } catch (const FileError&) {
            thrown = true;
        }
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(fileBytes(path), old);
    // Hidden files are listed too, so a temporary file whose name starts with a dot would also
    // show.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "Massstaebe.txt" }));
}

} // namespace
