#include "files/classfile.h"
#include "model/errors.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

ClassList twoClasses()
{
    ClassList classes;
    classes.add(QStringLiteral("Kern"), QColor(0xe6, 0x19, 0x4b));
    classes.add(QStringLiteral("Zelle „groß“ µm"), QColor(0x00, 0x0a, 0xff));
    return classes;
}

TEST(ClassFile, eachClassIsOneUtf8LineOfColourAndNameAndReadsBack)
{
    EXPECT_EQ(classListText(ClassList {}), QByteArray());
    const QByteArray text = classListText(twoClasses());
    EXPECT_EQ(text,
        QByteArray("#e6194b Kern\n#000aff Zelle \xe2\x80\x9egro\xc3\x9f\xe2\x80\x9c "
                   "\xc2\xb5m\n"));
    QStringList problems;
    EXPECT_EQ(classListFromText(text, &problems), twoClasses());
    EXPECT_TRUE(problems.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(kClassFileName);
    writeClassList(path, twoClasses());
    EXPECT_EQ(fileBytes(path), text);
    EXPECT_EQ(readClassList(path, &problems), twoClasses());
    EXPECT_TRUE(problems.isEmpty());
}

TEST(ClassFile, aMissingFileGivesOnlyOhneKlasse)
{
    QTemporaryDir dir;
    QStringList problems;
    EXPECT_EQ(readClassList(dir.filePath(kClassFileName), &problems), ClassList {});
    EXPECT_TRUE(problems.isEmpty());
}

// A file written by hand: CR LF, empty lines and upper-case colours are forgiven;
// a line the list cannot take is named and left out.
TEST(ClassFile, linesThatAreNoClassAreNamedAndPassedOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kClassFileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#E6194B Kern\r\n\r\nKern ohne Farbe\n#12345 kurz\n#000000 Kern\n#000000 \n"
               "#0000ff Ohne Klasse\n#00ff00  Leer vorne\n");
    file.close();
    QStringList problems;
    const ClassList classes = readClassList(path, &problems);
    ASSERT_EQ(classes.count(), 3);
    EXPECT_EQ(
        classes.at(1), (MeasurementClass { QStringLiteral("Kern"), QColor(0xe6, 0x19, 0x4b) }));
    EXPECT_EQ(classes.name(2), QStringLiteral(" Leer vorne"));
    ASSERT_EQ(problems.size(), 1);
    for (const char* line : { "Zeile 3", "Zeile 4", "Zeile 5", "Zeile 6", "Zeile 7" })
        EXPECT_TRUE(problems[0].contains(QLatin1String(line))) << problems[0].toStdString();
    EXPECT_FALSE(problems[0].contains(QLatin1String("Zeile 1:")));
    EXPECT_FALSE(problems[0].contains(QLatin1String("Zeile 8")));
}

TEST(ClassFile, aFolderInPlaceOfTheFileIsNamedAndGivesOhneKlasse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kClassFileName);
    ASSERT_TRUE(QDir().mkpath(path));
    QStringList problems;
    EXPECT_EQ(readClassList(path, &problems), ClassList {});
    EXPECT_EQ(problems.size(), 1);
    EXPECT_THROW(writeClassList(path, twoClasses()), FileError);
}

} // namespace
