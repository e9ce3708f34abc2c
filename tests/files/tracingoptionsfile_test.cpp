#include "files/textfile.h"
#include "files/tracingoptionsfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

TEST(TracingOptionsFile, WritesReadsBackAndKeepsDefaultsForUnknownLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kTracingOptionsFileName);
    EXPECT_EQ(readTracingOptions(path), TracingOptions {}) << "no file: the defaults";
    const TracingOptions options { 1500.5, WandMode::FourConnected, true };
    writeTracingOptions(path, options);
    EXPECT_EQ(readFileBytes(path), "Toleranz=1500.5\nModus=4er-Nachbarschaft\nGlaetten=an\n");
    EXPECT_EQ(readTracingOptions(path), options);

    QStringList problems;
    const TracingOptions read = tracingOptionsFromText(
        "Toleranz=-3\nModus=8er-Nachbarschaft\nGlaetten=vielleicht\n", &problems);
    EXPECT_EQ(read, (TracingOptions { 0, WandMode::EightConnected, false }));
    EXPECT_EQ(problems.size(), 2);
    // A file that is no file gives the defaults and says why.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ordner"));
    problems.clear();
    EXPECT_EQ(readTracingOptions(dir.filePath("Ordner"), &problems), TracingOptions {});
    EXPECT_EQ(problems.size(), 1);
}
