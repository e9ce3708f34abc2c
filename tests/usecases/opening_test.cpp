#include "calibration/filecalibration.h"
#include "files/picturepixels.h"
#include "files/recoveryfile.h"
#include "files/scalewidths.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/scalelibrary.h"
#include "session/document.h"
#include "session/session.h"
#include "support/hostilefiles.h"
#include "support/testfiles.h"
#include "tests/usecases/fakedocumenthost.h"
#include "usecases/opening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

using Row = std::array<QString, 7>;

QString testImage(const QString& name)
{
    return QStringLiteral(MENSORIX_TESTDATA_DIR "/") + name;
}

// The window as an opening sees it: the answers are given in advance, and
// what it was asked and shown is recorded.
class FakeWindow : public FakeDocumentHost, public OpeningHost {
public:
    bool askYesNo(const QString& question, bool defaultYes) override
    {
        questions.append(question);
        return FakeDocumentHost::askYesNo(question, defaultYes);
    }
    QString chooseImageFile() override { return chosenImage; }
    // Each new history tells the window once; nothing here records a step.
    void undoChanged() override { ++undoChanges; }
    void redraw() override
    {
        if (redrawFails)
            throw ConversionError(QStringLiteral("Zelle nicht lesbar"));
        FakeDocumentHost::redraw();
    }

    bool readsFileCalibration() const override { return fileCalibration; }
    int askChoice(const QString& question, const QStringList& choices, int defaultChoice,
        int escapeChoice) override
    {
        questions.append(question);
        // The stored scale's width: Escape leaves the picture uncalibrated.
        if (choices.size() == 3)
            EXPECT_EQ(escapeChoice, 2);
        return choice < 0 ? defaultChoice : choice;
    }
    void openingStarted(QSize size) override
    {
        EXPECT_FALSE(progressShown);
        progressShown = true;
        startedSizes.append(size);
    }
    void openingEnded() override { progressShown = false; }
    void pictureOpened() override { ++picturesOpened; }
    bool hasPicture() const override { return session->hasImage(); }
    QString chosenScaleEntry() const override { return scaleEntry; }
    void showReference(bool shown) override { referenceShown.append(shown); }
    void measureNewReference() override { ++newReferences; }
    void referenceWidthChanged() override { }
    void showCalibrationInForce() override { shownStatus = session->calibrationStatus(); }

    bool fileCalibration = false;
    bool redrawFails = false;
    // The answer to the stored scale's width: -1 takes the default.
    int choice = -1;
    QString scaleEntry;
    QString chosenImage;
    QStringList questions;
    int undoChanges = 0;
    bool progressShown = false;
    QList<QSize> startedSizes;
    int picturesOpened = 0;
    QList<bool> referenceShown;
    int newReferences = 0;
    QString shownStatus;
};

// Under C and en_US numbers take a point, under de_DE a comma.
class OpeningTest : public ::testing::TestWithParam<char> {
protected:
    OpeningTest()
    {
        window.session = &session;
        document.setImageOpener(&opening);
        QDir(work.path()).mkpath("bilder");
        EXPECT_TRUE(QFile::copy(testImage("real/cell.png"), image));
        document.recovery().setClock([] { return qint64(RecoveryFile::kMinimumIntervalMs); });
        // Measured on a 600-pixel-wide picture, which cell.png (550) is not.
        const ScaleLibrary::Entry camera { "Kamera", "60", "µm" };
        session.scales.setLines({ camera.name, camera.length, camera.unit });
        rememberScaleWidth(session.files.path(kScaleWidthsFileName), camera, 600);
    }

    QString number(const char* pointed) const
    {
        return QString::fromLatin1(pointed).replace(u'.', QChar::fromLatin1(GetParam()));
    }

    // The previous work: a picture with a segment, one step in the history.
    void measureOnPicture()
    {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        session.startImage(picture);
        session.setReferenceWidth(300);
        const QList<Row> rows { { kindReference, "0", "0", "300", "0", "", "" },
            { kindSeparateSegment, "10", "10", "40", "50", "", "" }, {} };
        session.table.setRows(int(rows.size()) + 1);
        document.startWork();
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                session.table.setCell(column, row + 1, rows[row][size_t(column)]);
        }
        window.redraw();
        document.recordMeasuring(kindSeparateSegment);
        ASSERT_EQ(document.undoStack().count(), 1);
    }

    QTemporaryDir work;
    const QString image = work.filePath("bilder/cell.png");
    FakeWindow window;
    Session session { work.path(), NumberTexts(QChar::fromLatin1(GetParam())) };
    Document document { session, window, work.filePath("Wiederherstellung") };
    Opening opening { session, document, window };
};

TEST_P(OpeningTest, AReadableImageStartsNewWorkWithOneHistoryAndNoRedrawUntilCalibrated)
{
    measureOnPicture();
    window.undoChanges = 0;
    const int redraws = window.redraws;

    ASSERT_TRUE(opening.open(image));
    EXPECT_EQ(session.source().size(), QSize(550, 660));
    EXPECT_EQ(document.imagePath(), QFileInfo(image).absoluteFilePath());
    EXPECT_EQ(window.startedSizes, QList<QSize> { QSize(550, 660) });
    EXPECT_FALSE(window.progressShown);
    EXPECT_EQ(window.picturesOpened, 1);
    EXPECT_EQ(window.undoChanges, 1) << "the history restarts once";
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_FALSE(document.hasUnsavedWork());
    // No scale chosen: the user measures a new reference, and nothing is drawn yet.
    EXPECT_EQ(window.newReferences, 1);
    EXPECT_EQ(window.referenceShown, QList<bool> { true });
    EXPECT_EQ(window.redraws, redraws);
    EXPECT_EQ(session.table.cell(Kind, 1), kindReference);
    EXPECT_TRUE(session.table.cell(X1, 1).isEmpty());
    EXPECT_TRUE(window.questions.isEmpty());
}

TEST_P(OpeningTest, AnUnreadableImageLeavesThePreviousWorkUntouched)
{
    measureOnPicture();
    const MeasurementState before = session.measurementState();
    const QString broken = work.filePath("bilder/kaputt.png");
    putFile(broken, "\x89PNG\r\n\x1a\n kein Bild");
    window.undoChanges = 0;
    const int redraws = window.redraws;

    EXPECT_THROW(opening.open(broken), FileError);
    EXPECT_FALSE(window.progressShown) << "the progress closes";
    EXPECT_EQ(session.measurementState(), before);
    EXPECT_EQ(session.source().size(), QSize(300, 200));
    EXPECT_TRUE(document.imagePath().isEmpty());
    EXPECT_EQ(document.undoStack().count(), 1) << "the step on the picture before stays";
    EXPECT_EQ(window.undoChanges, 0);
    EXPECT_EQ(window.picturesOpened, 0);
    EXPECT_EQ(window.redraws, redraws);
}

// A decompression bomb is decoded only when the user says so; refused, it
// leaves the work before as it was.
TEST_P(OpeningTest, AnOversizedPictureOpensOnlyWhenTheUserSaysSo)
{
    measureOnPicture();
    const MeasurementState before = session.measurementState();
    const QString bomb = work.filePath("bilder/bombe.png");
    ASSERT_TRUE(hostile::writeBytes(bomb, hostile::pngStating(9000, 9000)));
    window.undoChanges = 0;
    EXPECT_FALSE(opening.open(bomb));
    ASSERT_EQ(window.questions.size(), 1);
    EXPECT_TRUE(window.questions[0].contains("9000 × 9000 Pixel"))
        << window.questions[0].toStdString();
    EXPECT_TRUE(window.startedSizes.isEmpty()) << "nothing decoded";
    EXPECT_EQ(session.measurementState(), before);
    EXPECT_EQ(session.source().size(), QSize(300, 200));
    EXPECT_EQ(document.undoStack().count(), 1);
    EXPECT_EQ(window.undoChanges, 0);

    // A picture beyond the budget, opened anyway.
    QImage picture(1000, 800, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const QString large = work.filePath("bilder/gross.bmp");
    ASSERT_TRUE(picture.save(large));
    qputenv("MENSORIX_MAX_PICTURE_MB", "1");
    const auto budget = qScopeGuard([] { qunsetenv("MENSORIX_MAX_PICTURE_MB"); });
    window.choice = 1;
    EXPECT_TRUE(opening.open(large));
    EXPECT_EQ(window.questions.size(), 2);
    EXPECT_EQ(session.source().size(), QSize(1000, 800));
    EXPECT_EQ(window.undoChanges, 1);
}

// The image opened before the failure: undo must not reach the steps made
// on the picture before it.
TEST_P(OpeningTest, ARedrawThatFailsLeavesTheNewImageWithANewHistory)
{
    measureOnPicture();
    window.undoChanges = 0;
    window.scaleEntry = "Kamera";
    window.choice = 1;
    window.redrawFails = true;
    EXPECT_THROW(opening.open(image), ConversionError);
    EXPECT_FALSE(window.progressShown);
    EXPECT_EQ(session.source().size(), QSize(550, 660));
    EXPECT_EQ(window.undoChanges, 1);
    EXPECT_EQ(document.undoStack().count(), 0);
}

// The stored scale spans 60 µm over 600 pixels; cell.png is 550 wide.
TEST_P(OpeningTest, TheStoredScalesWidthIsAskedOncePerImageAndAnsweredAsTheUserSays)
{
    const struct {
        int choice;
        const char* length;
        const char* entry;
    } answers[] = {
        { 0, "55", "Kamera" }, // per pixel: 0.1 µm a pixel
        { 1, "60", "Kamera" }, // stretched over the whole width
        { 2, "", nullptr }, // declined: uncalibrated, as a new reference leaves it
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.choice);
        window.questions.clear();
        window.scaleEntry = "Kamera";
        window.choice = answer.choice;
        const int redraws = window.redraws;
        ASSERT_TRUE(opening.open(image));
        ASSERT_EQ(window.questions.size(), 1);
        EXPECT_TRUE(window.questions.constFirst().contains("Kamera"))
            << window.questions.constFirst().toStdString();
        EXPECT_EQ(session.table.cell(RealLength, 1), number(answer.length));
        const QString entry = answer.entry ? QString(answer.entry) : kNewReferenceEntry;
        EXPECT_EQ(session.scaleEntryInForce(), entry);
        EXPECT_EQ(window.redraws, redraws + (answer.entry ? 1 : 0)) << "drawn once, calibrated";
        if (answer.entry) {
            EXPECT_EQ(window.shownStatus, appliedScaleStatus(session, "Kamera"));
            EXPECT_FALSE(window.shownStatus.isEmpty());
            EXPECT_EQ(session.currentUnit(), "µm");
        }
        EXPECT_EQ(document.undoStack().count(), 0);

        // Chosen again in the list: an answer that calibrated stands for this
        // image; a declined one is asked again.
        opening.applyChosenScale();
        EXPECT_EQ(window.questions.size(), answer.entry ? 1 : 2);
        EXPECT_EQ(session.table.cell(RealLength, 1), number(answer.length));
    }
}

TEST_P(OpeningTest, TheFilesOwnPixelSizeCalibratesWhereTheSettingSaysSo)
{
    const QString tiff = work.filePath("bilder/A_cm.tif");
    ASSERT_TRUE(QFile::copy(testImage("calibration/A_cm.tif"), tiff));
    window.scaleEntry = "Kamera";

    // Without the setting the stored scale is applied; it spans the whole width.
    window.choice = 1;
    ASSERT_TRUE(opening.open(tiff));
    EXPECT_EQ(session.scaleEntryInForce(), "Kamera");

    window.fileCalibration = true;
    window.questions.clear();
    window.referenceShown.clear();
    const int redraws = window.redraws;
    ASSERT_TRUE(opening.open(tiff));
    EXPECT_TRUE(window.questions.isEmpty()) << "no stored scale is asked about";
    // 120 pixels of 0.5 µm.
    EXPECT_EQ(session.table.cell(RealLength, 1), number("60"));
    EXPECT_EQ(session.currentUnit(), "µm");
    EXPECT_TRUE(session.scaleEntryInForce().isEmpty());
    EXPECT_EQ(window.shownStatus,
        QStringLiteral("Kalibrierung aus der Bilddatei: %1 µm/Pixel").arg(number("0.5")));
    EXPECT_EQ(window.referenceShown, QList<bool> { false });
    EXPECT_EQ(window.redraws, redraws + 1);
    EXPECT_TRUE(window.told.isEmpty());

    // A resolution of 0 calibrates nothing and is told once, after the opening.
    const QString zero = work.filePath("bilder/null.tif");
    ASSERT_TRUE(QFile::copy(testImage("calibration/bad_zero_resolution.tif"), zero));
    ASSERT_TRUE(opening.open(zero));
    ASSERT_EQ(window.told.size(), 1);
    EXPECT_TRUE(window.told.constFirst().contains("0 Pixel"))
        << window.told.constFirst().toStdString();
    EXPECT_EQ(session.scaleEntryInForce(), "Kamera");
}

// ---------------------------------------------------------------- restoring

class RestoringTest : public OpeningTest {
protected:
    // Measured and saved on cell.png, under the chosen stored scale.
    QString savedMeasurements()
    {
        window.scaleEntry = "Kamera";
        window.choice = 1;
        EXPECT_TRUE(opening.open(image));
        session.table.setRows(4);
        const Row segment { kindSeparateSegment, "100", "200", "400", "260", "", "" };
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            session.table.setCell(column, 2, segment[size_t(column)]);
        window.redraw();
        document.recordMeasuring(kindSeparateSegment);
        saved = session.measurementState();
        const QString file = work.filePath("bilder/cell.mxm");
        document.save(file);
        return file;
    }

    // The picture before the file is opened, with a step of its own.
    void anotherPicture()
    {
        measureOnPicture();
        window.questions.clear();
        window.undoChanges = 0;
        redraws = window.redraws;
        pictures = window.picturesOpened;
    }

    MeasurementState saved;
    int redraws = 0;
    int pictures = 0;
};

TEST_P(RestoringTest, AFileWhoseImageIsFoundOpensOnItDrawnOnceWithOneHistory)
{
    const QString file = savedMeasurements();
    anotherPicture();

    ASSERT_TRUE(document.open(file));
    EXPECT_EQ(window.picturesOpened, pictures + 1);
    EXPECT_EQ(session.measurementState(), saved);
    EXPECT_EQ(session.table.cell(RealLength, 1), number("60"));
    EXPECT_TRUE(window.questions.isEmpty()) << "no question about the stored scale's width";
    EXPECT_EQ(window.redraws, redraws + 1);
    EXPECT_EQ(window.undoChanges, 1) << "the history restarts once";
    EXPECT_FALSE(document.canUndo());
    EXPECT_FALSE(document.hasUnsavedWork());
    // The file's own calibration, whatever the list gave.
    EXPECT_TRUE(session.scaleEntryInForce().isEmpty());
    EXPECT_EQ(document.imagePath(), QFileInfo(image).absoluteFilePath());
}

TEST_P(RestoringTest, AFileWhoseImageIsMissingOpensOnTheImageChosenOrNotAtAll)
{
    const QString file = savedMeasurements();
    const QString moved = work.filePath("cell.png");
    ASSERT_TRUE(QFile::rename(image, moved));
    anotherPicture();
    const MeasurementState before = session.measurementState();

    // Asked, and the user chooses no picture: nothing changes.
    EXPECT_FALSE(document.open(file));
    EXPECT_EQ(window.questions.size(), 1);
    EXPECT_TRUE(window.questions.constFirst().contains(QDir::toNativeSeparators(image)));
    EXPECT_EQ(session.measurementState(), before);
    EXPECT_EQ(document.undoStack().count(), 1);
    EXPECT_EQ(window.picturesOpened, pictures);
    EXPECT_EQ(window.undoChanges, 0);

    window.chosenImage = moved;
    ASSERT_TRUE(document.open(file));
    EXPECT_EQ(document.imagePath(), QFileInfo(moved).absoluteFilePath());
    EXPECT_EQ(session.measurementState(), saved);
    EXPECT_EQ(window.redraws, redraws + 1);
    EXPECT_EQ(window.undoChanges, 1);
    EXPECT_FALSE(document.hasUnsavedWork());
}

// Declined, the picture stays closed and so do its measurements: nothing is
// put on the picture before.
TEST_P(RestoringTest, MeasurementsOfAnOversizedPictureTheUserDeclinesStayClosed)
{
    const QString bomb = work.filePath("bilder/bombe.png");
    ASSERT_TRUE(hostile::writeBytes(bomb, hostile::pngStating(9000, 9000)));
    MeasurementFile measured;
    measured.imagePath = bomb;
    measured.imageSha256 = sha256OfFile(bomb);
    measured.state.referenceWidth = 9000;
    measured.state.rows = { { kindReference, "0", "0", "9000", "0", "", "" },
        { kindSeparateSegment, "100", "200", "400", "260", "", "" }, {} };
    const QString file = work.filePath("bilder/bombe.mxm");
    writeMeasurementFile(file, measured);
    anotherPicture();
    const MeasurementState before = session.measurementState();

    EXPECT_FALSE(document.open(file));
    EXPECT_EQ(window.questions.size(), 1) << "the oversized picture's question";
    EXPECT_EQ(session.measurementState(), before);
    EXPECT_EQ(session.source().size(), QSize(300, 200));
    EXPECT_EQ(window.redraws, redraws);
    EXPECT_EQ(window.undoChanges, 0);
    EXPECT_EQ(document.undoStack().count(), 1);
}

TEST_P(RestoringTest, ARecoveryFileComesBackAsWorkInNoFile)
{
    savedMeasurements();
    const QString orphan = work.filePath("Wiederherstellung/sitzung-99999-1-1.mxm");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(orphan).absolutePath()));
    writeMeasurementFile(orphan, document.currentFile());
    anotherPicture();

    ASSERT_TRUE(document.offerRecovery());
    EXPECT_EQ(window.questions.size(), 1) << "the offer only";
    EXPECT_EQ(session.measurementState(), saved);
    EXPECT_EQ(window.redraws, redraws + 1);
    EXPECT_EQ(window.undoChanges, 1);
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_TRUE(document.hasUnsavedWork());
    EXPECT_FALSE(document.canUndo());
}

const auto kSeparators = ::testing::Values(',', '.');
std::string separatorName(const ::testing::TestParamInfo<char>& info)
{
    return info.param == ',' ? "Comma" : "Point";
}
INSTANTIATE_TEST_SUITE_P(Numbers, OpeningTest, kSeparators, separatorName);
INSTANTIATE_TEST_SUITE_P(Numbers, RestoringTest, kSeparators, separatorName);

} // namespace
