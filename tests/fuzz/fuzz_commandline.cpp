// Any bytes as the terminal batch's command line with --name: the fields
// between NUL bytes are the name pattern, then pictures (made as small JPEGs
// of those names) and options that do not choose where files go. Whatever
// the parser and the batch make of them, every file written lies in the
// output folder, the exit code is 0, 1 or 2, and a refusal says why.
#include "app/startup.h"
#include "batch/terminalbatch.h"
#include "files/jpegcodec.h"
#include "fuzzsupport.h"
#include "model/numbertext.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>

using namespace mensorix;

namespace {

// Options that neither name a folder nor read a file.
bool isHarmlessOption(const QString& field)
{
    const QString name = field.section(u'=', 0, 0);
    for (const char* allowed : { "--format", "--quality", "--overwrite", "--per-pixel", "--stretch",
             "--name", "--language", "--scale-from-file", "--bar", "--scale", "--batch", "--help",
             "--version" })
        if (name == QLatin1String(allowed))
            return true;
    return false;
}

QStringList everything(const QString& folder)
{
    QStringList found;
    QDirIterator entries(folder,
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (entries.hasNext())
        found.append(entries.next());
    found.sort();
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir scratch(fuzz::scratchFolder().path());
    QDir(scratch.filePath("in")).removeRecursively();
    QDir(scratch.filePath("out")).removeRecursively();
    scratch.mkpath("in");
    // A name taken for a resource lands in the working directory itself.
    const QDir working = QDir::current();
    const auto workingEntries = [&working] {
        return working.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList workingBefore = workingEntries();

    const QList<QByteArray> fields = fuzz::bytesOf(data, size).split('\0');
    QStringList arguments = { "mensorix", "--batch", "--scale", "Kamera", "--bar", "10", "--output",
        scratch.filePath("out"), "--name", QString::fromUtf8(fields.value(0)) };
    QStringList pictures;
    QImage tiny(8, 6, QImage::Format_RGB32);
    tiny.fill(qRgb(120, 60, 30));
    for (qsizetype i = 1; i < fields.size() && i < 12; ++i) {
        const QString field = QString::fromUtf8(fields[i]);
        if (field.isEmpty())
            continue;
        if (field.startsWith(QLatin1String("--"))) {
            if (isHarmlessOption(field))
                arguments.append(field);
            continue;
        }
        // A name the file system takes: bytes that are no UTF-8 come back as
        // three bytes each, which can pass its limit of 255.
        if (field.contains(u'/') || field == QLatin1String(".") || field == QLatin1String("..")
            || QFile::encodeName(field).size() > 100)
            continue;
        const QString picture = scratch.path() + QStringLiteral("/in/") + field;
        if (!QFile::exists(picture))
            encodeJpeg(picture, tiny, 90);
        pictures.append(picture);
    }
    arguments += pictures;
    const QStringList inputsBefore = everything(scratch.filePath("in"));

    const CommandLine line = parseCommandLine(arguments);
    int code = line.exitCode;
    if (line.finished) {
        if (code != 0 && line.output.trimmed().isEmpty())
            fuzz::fail("a refused command line says nothing");
    } else if (line.batch) {
        TerminalBatchJob job;
        job.scaleLines = { "Kamera", "90", "µm" };
        job.scaleName = line.scale;
        job.scaleFromFile = line.scaleFromFile;
        job.barText = line.bar;
        job.outputDirectory = line.outputDirectory;
        job.files = line.files;
        job.programDirectory = scratch.path();
        job.namePattern = line.namePattern;
        job.format = outputFormatNamed(line.format).value_or(OutputFormat::Bmp);
        job.jpegQuality = line.jpegQuality;
        job.overwrite = line.overwrite;
        QStringList failures;
        TerminalBatchReport report;
        report.failure = [&failures](const QString& text) { failures.append(text); };
        code = runTerminalBatch(job, NumberTexts(QLatin1Char(',')), report);
        if (code != 0 && failures.isEmpty())
            fuzz::fail("a failed batch says nothing");
    }
    if (code < 0 || code > 2)
        fuzz::fail("exit code beyond 0..2", QString::number(code));
    if (workingEntries() != workingBefore)
        fuzz::fail("the batch wrote into the working directory");
    if (everything(scratch.filePath("in")) != inputsBefore)
        fuzz::fail("the batch wrote beside the pictures");
    for (const QString& entry : scratch.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != QLatin1String("in") && entry != QLatin1String("out"))
            fuzz::fail("the batch wrote outside its output folder", entry);
    return 0;
}
