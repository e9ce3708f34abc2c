#include "files/picturepixels.h"
#include "files/recoveryfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/document.h"
#include "session/imageopening.h"
#include "session/session.h"
#include "session/sessionfile.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace mensorix;

namespace {

using Row = std::array<QString, 7>;

const Row kReference { kindReference, "50", "100", "500", "100", "450", "90" };
const Row kSegment { kindSeparateSegment, "100", "200", "400", "260", "306", "61,2" };
const Row kArrow { kindArrow, "10", "10", "40", "50", QString(), QString() };
const NumberTexts kComma(QLatin1Char(','));

// The window as the document sees it: answers given in advance, and a record
// of what was asked, told and shown.
class FakeWindow : public DocumentHost {
public:
    bool askYesNo(const QString& question, bool defaultYes) override
    {
        questions.append(question);
        return answers.isEmpty() ? defaultYes : answers.takeFirst();
    }
    void tellUser(const QString& message) override { told.append(message); }
    QString chooseImageFile() override
    {
        ++choosings;
        return chosenImage;
    }
    // As the window does: the image opens, then the work on it starts.
    void openImage(const QString& path) override
    {
        openImageFile(*session, path);
        document->imageOpened(path);
        document->startWork();
    }
    void showMeasurements() override
    {
        shownScaleBarText = session->scaleBarText;
        shownUnitInCaption = session->unitInCaption();
    }
    void redraw() override
    {
        ++redraws;
        if (redrawFails)
            throw ConversionError(QStringLiteral("Zelle nicht lesbar"));
        document->keepForRecovery();
    }
    void reportingFailures(const std::function<void()>& step) override
    {
        try {
            step();
        } catch (const Error& error) {
            told.append(error.message());
        }
    }
    bool calibrating() const override { return calibratingNow; }
    void undoChanged() override { ++undoChanges; }
    void savedChanged() override { ++savedChanges; }

    Session* session = nullptr;
    Document* document = nullptr;
    QList<bool> answers;
    QStringList questions;
    QStringList told;
    QString chosenImage;
    int choosings = 0;
    int redraws = 0;
    bool redrawFails = false;
    bool calibratingNow = false;
    int undoChanges = 0;
    int savedChanges = 0;
    QString shownScaleBarText;
    bool shownUnitInCaption = false;
};

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
    {
        QDir(work.path()).mkpath("program");
        QDir(work.path()).mkpath("bilder");
        session = std::make_unique<Session>(work.filePath("program"), kComma);
        window.session = session.get();
        document = std::make_unique<Document>(*session, window, recoveryDirectory());
        window.document = document.get();
        // Every change is written at once: the second between writes is the
        // recovery file's own rule.
        document->recovery().setClock([] { return qint64(RecoveryFile::kMinimumIntervalMs); });
        EXPECT_TRUE(QFile::copy(testImage("real/cell.png"), image));
    }

    static QString testImage(const QString& name)
    {
        return QStringLiteral(MENSORIX_TESTDATA_DIR "/") + name;
    }
    QString recoveryDirectory() const { return work.filePath("Wiederherstellung"); }

    // Points are kept only beside a reference width: the picture's, once one is open.
    void setRows(const QList<Row>& rows)
    {
        if (session->ensureReferenceWidth() == 0)
            session->setReferenceWidth(500);
        session->table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                session->table.setCell(column, row + 1, rows[row][column]);
        }
    }

    // Measures as the tools and the window do: a change, its redraw, its step.
    void measure(const QList<Row>& rows, const QString& tool = kindSeparateSegment)
    {
        setRows(rows);
        window.redraw();
        document->recordMeasuring(tool);
    }

    QTemporaryDir work;
    const QString image = work.filePath("bilder/cell.png");
    FakeWindow window;
    std::unique_ptr<Session> session;
    std::unique_ptr<Document> document;
};

TEST_F(DocumentTest, AReferenceWithoutItsEndPointIsNoWorkAndGivingItUpPutsRowOneBack)
{
    window.openImage(image);
    const MeasurementState opened = session->measurementState();
    // The first point, as the tools place it on a picture just opened.
    const auto firstPoint = [this] {
        session->table.setCell(Kind, 1, kindReference);
        session->table.setCell(X1, 1, "40");
        session->table.setCell(Y1, 1, "60");
        session->setReferenceWidth(550);
        session->tools.segmentOpen = true;
    };
    firstPoint();
    EXPECT_FALSE(document->hasUnsavedWork()) << "a click";
    EXPECT_TRUE(document->discardHalfMadeReference());
    EXPECT_EQ(session->measurementState(), opened);
    EXPECT_FALSE(session->tools.segmentOpen);
    EXPECT_FALSE(document->discardHalfMadeReference()) << "nothing half made";
    EXPECT_EQ(window.redraws, 0);
    EXPECT_FALSE(document->canUndo());

    // Given up by another tool, the kind stays: still nothing to keep.
    firstPoint();
    for (int column = X1; column <= RealLength; ++column)
        session->table.setCell(column, 1, QString());
    session->tools.segmentOpen = false;
    EXPECT_FALSE(document->hasUnsavedWork()) << "a click given up";
    EXPECT_FALSE(document->discardHalfMadeReference());

    // Saved measurements with a new reference begun are as saved.
    measure({ kReference, kSegment, {} });
    for (int column = X1; column <= RealLength; ++column)
        session->table.setCell(column, 1, QString());
    document->record("Maßstab wählen");
    document->save(work.filePath("bilder/cell.mxm"));
    const MeasurementState saved = session->measurementState();
    session->table.setCell(X1, 1, "70");
    session->table.setCell(Y1, 1, "80");
    session->tools.segmentOpen = true;
    EXPECT_FALSE(document->hasUnsavedWork());
    EXPECT_TRUE(document->discardHalfMadeReference());
    EXPECT_EQ(session->measurementState(), saved);
    EXPECT_EQ(document->undoStepName(), "Maßstab wählen");
    // Without the reference the saved segment is still work once changed.
    session->table.setCell(X2, 2, "410");
    EXPECT_TRUE(document->hasUnsavedWork());
}

TEST_F(DocumentTest, SavingUndoingAndRedoingMoveTheWorkInAndOutOfItsFile)
{
    EXPECT_FALSE(document->hasUnsavedWork()) << "no image";
    window.openImage(image);
    EXPECT_EQ(document->imagePath(), QFileInfo(image).absoluteFilePath());
    EXPECT_FALSE(document->hasUnsavedWork()) << "an opened image";

    measure({ kReference, {} }, kindReference);
    EXPECT_TRUE(document->hasUnsavedWork()) << "a reference is work";
    measure({ kReference, kSegment, {} });
    EXPECT_TRUE(document->hasUnsavedWork());

    const QString saved = work.filePath("bilder/cell.mxm");
    document->save(saved);
    EXPECT_EQ(window.savedChanges, 1);
    EXPECT_FALSE(document->hasUnsavedWork());
    MeasurementFile expected;
    expected.imagePath = QFileInfo(image).absoluteFilePath();
    expected.imageSha256 = sha256OfFile(image);
    expected.state = session->measurementState();
    EXPECT_EQ(expected.state.scaleBarText, "0");
    EXPECT_EQ(readMeasurementFile(saved, kComma), expected);

    document->undo();
    EXPECT_TRUE(document->hasUnsavedWork()) << "the saved segment is undone";
    document->undo();
    EXPECT_FALSE(document->hasUnsavedWork()) << "an empty table holds nothing to keep";
    document->redo();
    EXPECT_TRUE(document->hasUnsavedWork());
    document->redo();
    EXPECT_FALSE(document->hasUnsavedWork()) << "back where it was saved";

    // Typing in the scale-bar field is work too.
    session->scaleBarText = "20";
    document->record("Länge des Maßstabsbalkens", MeasurementHistory::Merge::WithPrevious);
    EXPECT_TRUE(document->hasUnsavedWork());
    session->scaleBarText = "0";
    document->record("Länge des Maßstabsbalkens", MeasurementHistory::Merge::WithPrevious);
    EXPECT_FALSE(document->hasUnsavedWork());
    EXPECT_EQ(document->undoStepName(), kindSeparateSegment)
        << "typing back what was there leaves no step";
}

TEST_F(DocumentTest, UnsavedWorkIsAStepSinceTheSaveOrAMeasurementBegunSince)
{
    window.openImage(image);
    measure({ kReference, kSegment, {} });
    document->save(work.filePath("bilder/cell.mxm"));
    EXPECT_TRUE(document->undoStack().isClean());

    // An arrow drawn and deleted again: the cells are as saved, but two steps
    // lie between, which undo would take back.
    measure({ kReference, kSegment, kArrow, {} }, kindArrow);
    measure({ kReference, kSegment, {} });
    EXPECT_FALSE(document->undoStack().isClean());
    EXPECT_TRUE(document->hasUnsavedWork());
    document->undo();
    document->undo();
    EXPECT_TRUE(document->undoStack().isClean());
    EXPECT_FALSE(document->hasUnsavedWork()) << "undone to the save";

    // A measurement begun since is no step yet, but work all the same.
    setRows({ kReference, kSegment, { kindPolygonArea, "10", "10" }, {} });
    session->tools.areaOpen = true;
    EXPECT_TRUE(document->undoStack().isClean());
    EXPECT_TRUE(document->hasUnsavedWork());
}

// The state after each step, including what the captions show.
struct Shown {
    MeasurementState state;
    bool unitInCaption;

    bool operator==(const Shown&) const = default;
};

TEST_F(DocumentTest, UndoAndRedoPutBackEveryCellTheScaleBarTextAndTheCaptionExactly)
{
    window.openImage(image);
    const auto shown = [&] {
        return Shown { session->measurementState(), session->unitInCaption() };
    };
    QList<Shown> states { shown() };
    EXPECT_FALSE(states.constLast().unitInCaption);

    // A calibration: the reference, its width and the unit.
    setRows({ kReference, {} });
    session->setReferenceWidth(550);
    session->setCalibratedUnit("Mikrometer");
    document->record("Kalibrierung");
    states.append(shown());
    session->scaleBarText = "2";
    document->record("Länge des Maßstabsbalkens", MeasurementHistory::Merge::WithPrevious);
    session->scaleBarText = "2,5";
    document->record("Länge des Maßstabsbalkens", MeasurementHistory::Merge::WithPrevious);
    document->endMerging();
    states.append(shown());
    measure({ kReference, kSegment, {} });
    states.append(shown());
    measure({ kReference, kSegment, kArrow, {} }, kindArrow);
    states.append(shown());
    // A text cell of two lines.
    session->table.setCell(Distance, 2, "Zeile 1\r\nZeile 2");
    document->record("Zelle bearbeiten");
    states.append(shown());

    const QStringList steps = { "Kalibrierung", "Länge des Maßstabsbalkens", kindSeparateSegment,
        kindArrow, "Zelle bearbeiten" };
    for (qsizetype step = steps.size(); step > 0; --step) {
        ASSERT_TRUE(document->canUndo());
        EXPECT_EQ(document->undoStepName(), steps[step - 1]);
        document->undo();
        EXPECT_EQ(shown(), states[step - 1]) << "after undoing " << steps[step - 1].toStdString();
        EXPECT_EQ(window.shownScaleBarText, states[step - 1].state.scaleBarText);
        EXPECT_EQ(window.shownUnitInCaption, states[step - 1].unitInCaption);
    }
    EXPECT_FALSE(document->canUndo());
    EXPECT_EQ(session->shownUnit(), "");
    for (qsizetype step = 1; step <= steps.size(); ++step) {
        ASSERT_TRUE(document->canRedo());
        EXPECT_EQ(document->redoStepName(), steps[step - 1]);
        document->redo();
        EXPECT_EQ(shown(), states[step]) << "after redoing " << steps[step - 1].toStdString();
    }
    EXPECT_FALSE(document->canRedo());
    EXPECT_EQ(session->table.cell(Distance, 2), "Zeile 1\r\nZeile 2");
}

TEST_F(DocumentTest, AnUndoWhoseRedrawFailsIsReportedAndStaysInEffect)
{
    window.openImage(image);
    const MeasurementState before = session->measurementState();
    measure({ kReference, kSegment, {} });
    window.redrawFails = true;
    document->undo();
    EXPECT_EQ(window.told, QStringList { "Zelle nicht lesbar" });
    EXPECT_EQ(session->measurementState(), before);
    EXPECT_TRUE(document->canRedo());
}

struct HalfMadeCase {
    const char* name;
    bool segmentOpen;
    bool areaOpen;
    bool calibrating;
};

class NothingIsRecorded : public DocumentTest, public testing::WithParamInterface<HalfMadeCase> { };

TEST_P(NothingIsRecorded, WhileAMeasurementIsHalfMadeOrCalibrated)
{
    const HalfMadeCase& c = GetParam();
    window.openImage(image);
    measure({ kReference, {} }, kindReference);
    measure({ kReference, kSegment, {} });
    const MeasurementState resting = session->measurementState();

    session->tools.segmentOpen = c.segmentOpen;
    session->tools.areaOpen = c.areaOpen;
    window.calibratingNow = c.calibrating;
    setRows({ kReference, kSegment, { kindPolygonArea, "5", "5" }, {} });
    document->recordMeasuring(kindPolygonArea);
    document->record("Löschen");
    document->settle();

    if (c.calibrating) {
        const MeasurementState changed = session->measurementState();
        document->undo();
        EXPECT_EQ(session->measurementState(), changed) << "undo waits for the dialog";
        window.calibratingNow = false;
        EXPECT_EQ(document->undoStepName(), kindSeparateSegment) << "the change is no step";
        return;
    }
    EXPECT_EQ(document->undoStepName(), kindPolygonArea)
        << "a half-made measurement is what undo gives up first";
    document->undo();
    EXPECT_EQ(session->measurementState(), resting);
    EXPECT_FALSE(session->tools.segmentOpen || session->tools.areaOpen);
    EXPECT_EQ(document->undoStepName(), kindSeparateSegment) << "the completed one stays a step";
    EXPECT_FALSE(document->canRedo()) << "what was given up is no step to redo";
}

INSTANTIATE_TEST_SUITE_P(Document, NothingIsRecorded,
    testing::Values(HalfMadeCase { "SegmentOpen", true, false, false },
        HalfMadeCase { "AreaOpen", false, true, false },
        HalfMadeCase { "Calibrating", false, false, true }),
    [](const testing::TestParamInfo<HalfMadeCase>& info) { return std::string(info.param.name); });

struct RecoveryCase {
    const char* name;
    bool openImage;
    QList<Row> rows;
    bool imageRemoved;
    bool written;
};

class RecoveryWriting : public DocumentTest, public testing::WithParamInterface<RecoveryCase> { };

TEST_P(RecoveryWriting, KeepsASessionWithAMeasurementBesidesTheReference)
{
    const RecoveryCase& c = GetParam();
    // A batch run's picture is no opened image.
    if (c.openImage)
        window.openImage(image);
    else
        session->startImage(QImage(40, 30, QImage::Format_RGB32));
    const QString path = document->recovery().path();
    // Written before, so that a change worth nothing must remove it.
    if (c.openImage)
        measure({ kReference, kSegment, {} });
    if (c.imageRemoved)
        ASSERT_TRUE(QFile::remove(image));
    setRows(c.rows);
    window.redraw();

    ASSERT_EQ(QFile::exists(path), c.written);
    if (c.written) {
        EXPECT_EQ(readMeasurementFile(path, kComma), document->currentFile());
        EXPECT_EQ(readMeasurementFile(path, kComma).state.rows, c.rows);
    }
    document->sessionEnded();
    EXPECT_FALSE(QFile::exists(path)) << "a normal end leaves nothing to recover";
}

INSTANTIATE_TEST_SUITE_P(Document, RecoveryWriting,
    testing::Values(
        RecoveryCase { "NoOpenedImage", false, { kReference, kSegment, {} }, false, false },
        RecoveryCase { "ReferenceOnly", true, { kReference, {} }, false, false },
        RecoveryCase { "SegmentWithoutReference", true, { Row {}, kSegment, {} }, false, true },
        RecoveryCase { "SegmentAndArrow", true, { kReference, kSegment, kArrow, {} }, false, true },
        // Its checksum was taken when the first segment was kept.
        RecoveryCase {
            "ImageRemovedAfterItsChecksum", true, { kReference, kArrow, {} }, true, true }),
    [](const testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, AnImageGoneBeforeItsChecksumLeavesNoRecoveryFile)
{
    window.openImage(image);
    ASSERT_TRUE(QFile::remove(image));
    measure({ kReference, kSegment, {} });
    EXPECT_FALSE(QFile::exists(document->recovery().path()));
    EXPECT_TRUE(window.told.isEmpty());
}

TEST_F(DocumentTest, ARecoveryFileThatCannotBeWrittenIsToldOnce)
{
    window.openImage(image);
    // A folder where the file belongs: no user can write it.
    ASSERT_TRUE(QDir().mkpath(document->recovery().path()));
    measure({ kReference, kSegment, {} });
    measure({ kReference, kSegment, kArrow, {} }, kindArrow);
    ASSERT_EQ(window.told.size(), 1);
    EXPECT_TRUE(
        window.told.constFirst().contains(QDir::toNativeSeparators(document->recovery().path())))
        << window.told.constFirst().toStdString();
    QDir().rmdir(document->recovery().path());
}

enum class Orphan { Damaged, ReferenceOnly, Measured };

struct OfferCase {
    const char* name;
    Orphan orphan;
    QList<bool> answers;
    // The picture moved; the user chooses this one (empty: cancels).
    bool pictureMoved;
    bool choose;
    bool restored;
    bool setAside;
    bool asked;
};

class OfferedRecovery : public DocumentTest, public testing::WithParamInterface<OfferCase> { };

TEST_P(OfferedRecovery, RestoresOnlyWhatTheUserTakesAndKeepsTheRest)
{
    const OfferCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(recoveryDirectory()));
    const QString orphan = QDir(recoveryDirectory()).filePath("sitzung-99999-1-1.mxm");
    MeasurementFile left;
    left.imagePath = QFileInfo(image).absoluteFilePath();
    left.imageSha256 = sha256OfFile(image);
    left.state.referenceWidth = 550;
    left.state.unit = "µm";
    left.state.shownUnit = "µm";
    left.state.column6Header = "entspricht [µm]";
    left.state.scaleBarText = "20";
    left.state.rows = { kReference, {} };
    if (c.orphan == Orphan::Measured)
        left.state.rows = { kReference, kSegment, kArrow, {} };
    if (c.orphan == Orphan::Damaged)
        putFile(orphan, "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\tkurz\n");
    else
        writeMeasurementFile(orphan, left);
    const QByteArray content = fileBytes(orphan);
    const QString moved = work.filePath("cell.png");
    if (c.pictureMoved)
        ASSERT_TRUE(QFile::rename(image, moved));
    if (c.choose)
        window.chosenImage = moved;
    window.answers = c.answers;

    EXPECT_EQ(document->offerRecovery(), c.restored);

    EXPECT_EQ(window.questions.isEmpty(), !c.asked);
    if (c.asked)
        EXPECT_TRUE(window.questions.constFirst().startsWith(
            "Die Sitzung mit cell.png (2 Messungen, zuletzt "))
            << window.questions.constFirst().toStdString();
    EXPECT_EQ(window.choosings, c.pictureMoved && c.answers.size() > 1 && c.answers[1] ? 1 : 0);
    const QString aside = QDir(RecoveryFile::declinedDirectory(recoveryDirectory()))
                              .filePath("sitzung-99999-1-1.mxm");
    EXPECT_EQ(QFile::exists(aside), c.setAside);
    if (c.setAside)
        EXPECT_EQ(fileBytes(aside), content) << "set aside as it was";
    const bool kept = !c.restored && !c.setAside && c.orphan == Orphan::Measured;
    EXPECT_EQ(QFile::exists(orphan), kept);
    if (c.orphan == Orphan::Damaged) {
        ASSERT_EQ(window.told.size(), 1);
        EXPECT_TRUE(window.told.constFirst().endsWith(
            QStringLiteral("Die Datei wurde nach \u201E%1\u201C verschoben.")
                .arg(QDir::toNativeSeparators(
                    RecoveryFile::declinedDirectory(recoveryDirectory())))))
            << window.told.constFirst().toStdString();
    } else {
        EXPECT_TRUE(window.told.isEmpty());
    }

    if (!c.restored) {
        EXPECT_FALSE(session->hasImage());
        return;
    }
    EXPECT_EQ(session->measurementState(), left.state);
    EXPECT_EQ(window.shownScaleBarText, "20");
    EXPECT_TRUE(document->hasUnsavedWork()) << "recovered work is in no measurement file";
    EXPECT_FALSE(document->canUndo()) << "restored measurements are where undo starts";
    EXPECT_EQ(window.savedChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(Document, OfferedRecovery,
    testing::Values(OfferCase { "Damaged", Orphan::Damaged, {}, false, false, false, true, false },
        OfferCase { "ReferenceOnly", Orphan::ReferenceOnly, {}, false, false, false, false, false },
        OfferCase { "Declined", Orphan::Measured, { false }, false, false, false, true, true },
        OfferCase { "Restored", Orphan::Measured, { true }, false, false, true, false, true },
        OfferCase {
            "MovedPictureChosen", Orphan::Measured, { true, true }, true, true, true, false, true },
        OfferCase { "MovedPictureNotLookedFor", Orphan::Measured, { true, false }, true, false,
            false, false, true },
        OfferCase { "MovedPictureChoiceCancelled", Orphan::Measured, { true, true }, true, false,
            false, false, true }),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// A recovery folder the user may not change: a damaged file that cannot be set
// aside is told once, not at every start, and the files beside it are still
// offered; one declined there is not asked about again.
class UnchangeableRecoveryFolder : public DocumentTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The window of this start comes once the folder is as it is.
        document->sessionEnded();
        document.reset();
        ASSERT_TRUE(QDir().mkpath(recoveryDirectory()));
        MeasurementFile good;
        good.imagePath = QFileInfo(image).absoluteFilePath();
        good.imageSha256 = sha256OfFile(image);
        good.state.referenceWidth = 550;
        good.state.unit = "µm";
        good.state.rows = { kReference, kSegment, kArrow, {} };
        writeMeasurementFile(goodOrphan, good);
        putFile(damagedOrphan, "Mensorix-Messungen 1\nBild\ta.jpg\nSHA-256\tkurz\n");
        // The damaged one is the newest, so it comes first.
        QFile damaged(damagedOrphan);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(damaged.setFileTime(
            QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        if (GetParam()) {
            // Without write permission; root writes all the same.
            if (geteuid() == 0)
                GTEST_SKIP() << "root ignores the folder's permissions";
            ASSERT_TRUE(QFile::setPermissions(
                recoveryDirectory(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else {
            // A file where the folder for declined sessions belongs.
            putFile(RecoveryFile::declinedDirectory(recoveryDirectory()), "kein Ordner");
        }
        start();
    }
    void TearDown() override
    {
        QFile::setPermissions(recoveryDirectory(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void start()
    {
        session = std::make_unique<Session>(work.filePath("program"), kComma);
        window = {};
        window.session = session.get();
        document = std::make_unique<Document>(*session, window, recoveryDirectory());
        window.document = document.get();
    }
    // The program ends normally and starts again.
    void restart()
    {
        document->sessionEnded();
        document.reset();
        start();
    }

    const QString goodOrphan = QDir(recoveryDirectory()).filePath("sitzung-99998-1-1.mxm");
    const QString damagedOrphan = QDir(recoveryDirectory()).filePath("sitzung-99999-1-1.mxm");
};

TEST_P(UnchangeableRecoveryFolder, TellsTheDamagedFileOnceAndStillOffersTheGoodOne)
{
    window.answers = { false };
    EXPECT_FALSE(document->offerRecovery());
    ASSERT_EQ(window.told.size(), 1);
    const QString told = window.told.constFirst();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(damagedOrphan))) << told.toStdString();
    EXPECT_TRUE(told.endsWith("Sie bleibt, wo sie ist, und wird nicht wieder gemeldet."))
        << told.toStdString();
    ASSERT_EQ(window.questions.size(), 1) << "the good file is offered";
    EXPECT_TRUE(QFile::exists(damagedOrphan));
    EXPECT_TRUE(QFile::exists(goodOrphan));

    // Declined and told: the next start says nothing and asks nothing.
    restart();
    EXPECT_FALSE(document->offerRecovery());
    EXPECT_TRUE(window.told.isEmpty()) << window.told.constFirst().toStdString();
    EXPECT_TRUE(window.questions.isEmpty());

    // A file that changed is looked at again.
    putFile(damagedOrphan, "Mensorix-Messungen 1\nBild\tb.jpg\n");
    restart();
    document->offerRecovery();
    EXPECT_EQ(window.told.size(), 1);
}

TEST_P(UnchangeableRecoveryFolder, RestoresTheGoodFileBesideTheDamagedOne)
{
    window.answers = { true };
    EXPECT_TRUE(document->offerRecovery());
    // Where nothing can be written, the restored work cannot be kept for
    // recovery either, which is told too.
    EXPECT_EQ(window.told.size(), GetParam() ? 2 : 1);
    EXPECT_EQ(session->table.cell(0, 2), kindSeparateSegment);
    restart();
    document->offerRecovery();
    EXPECT_TRUE(window.told.isEmpty());
    EXPECT_TRUE(window.questions.isEmpty()) << "restored once, not offered again";
}

INSTANTIATE_TEST_SUITE_P(Document, UnchangeableRecoveryFolder, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "WithoutWritePermission" : "DeclinedFolderBlocked");
    });

TEST_F(DocumentTest, OpenedMeasurementsAreSavedWorkWhereUndoStartsOnlyOnTheirOwnImage)
{
    window.openImage(image);
    measure({ kReference, kSegment, {} });
    session->scaleBarText = "5";
    const QString file = work.filePath("bilder/cell.mxm");
    document->save(file);
    const MeasurementState saved = session->measurementState();

    // Another picture of the same name: the user is asked, and says no.
    QFile::remove(image);
    ASSERT_TRUE(QFile::copy(testImage("real/coins.png"), image));
    window.answers = { false };
    EXPECT_FALSE(document->open(file));
    EXPECT_EQ(window.questions,
        QStringList { QStringLiteral("Das Bild \u201E%1\u201C ist nicht mehr das Bild, auf dem "
                                     "gemessen wurde. Die Messungen trotzdem auf diesem Bild "
                                     "öffnen?")
                          .arg(QDir::toNativeSeparators(QFileInfo(image).absoluteFilePath())) });
    EXPECT_EQ(session->measurementState(), saved) << "nothing changed";

    window.answers = { true };
    ASSERT_TRUE(document->open(file));
    // Another width: the points are counted in its pixels, where they are shown.
    ASSERT_NE(session->source().width(), saved.referenceWidth);
    EXPECT_EQ(session->referenceWidth(), session->source().width());
    EXPECT_EQ(session->measurementState(),
        inPicturePixels(saved, session->source().width(), session->numbers));
    EXPECT_EQ(window.shownScaleBarText, "5");
    EXPECT_FALSE(document->hasUnsavedWork());
    EXPECT_FALSE(document->canUndo());
    EXPECT_EQ(window.redraws, 2);
}

// Files of the earlier version counted points at the zoom of the reference: a
// stored scale applied at the fitted 740 pixels of a 6000-pixel-wide picture.
// Opened from a measurement file or recovered, they come back in picture
// pixels with their calibrated values, within the table's hundredths and half
// a picture pixel at each end.
class EarlierFile : public DocumentTest, public testing::WithParamInterface<bool> { };

TEST_P(EarlierFile, ComesBackInPicturePixelsWithTheSameCalibratedValues)
{
    const bool recovered = GetParam();
    const QString wide = work.filePath("bilder/breit.png");
    QImage picture(6000, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(wide));
    MeasurementFile earlier;
    earlier.imagePath = QFileInfo(wide).absoluteFilePath();
    earlier.imageSha256 = sha256OfFile(wide);
    earlier.state.referenceWidth = 740;
    earlier.state.unit = "µm";
    earlier.state.shownUnit = "µm";
    earlier.state.column6Header = "entspricht [µm]";
    earlier.state.scaleBarText = "20";
    earlier.state.rows = {
        { kindReference, "0", "0", "740", "0", "740", "600" },
        // 4 and 30 table pixels of 600 / 740 µm.
        { kindSeparateSegment, "12", "12", "16", "12", "4", "3,24" },
        { kindSeparateSegment, "100", "200", "130", "200", "30", "24,32" },
        {},
    };
    const QString file = recovered ? QDir(recoveryDirectory()).filePath("sitzung-99999-1-1.mxm")
                                   : work.filePath("bilder/breit.mxm");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    writeMeasurementFile(file, earlier);

    if (recovered) {
        window.answers = { true };
        ASSERT_TRUE(document->offerRecovery());
    } else {
        ASSERT_TRUE(document->open(file));
    }
    EXPECT_TRUE(window.told.isEmpty()) << window.told.join('\n').toStdString();
    ASSERT_EQ(session->source().width(), 6000);
    MeasurementState expected = earlier.state;
    expected.referenceWidth = 6000;
    expected.rows = {
        { kindReference, "0", "0", "6000", "0", "6000", "600" },
        { kindSeparateSegment, "97", "97", "130", "97", "33", "3,3" },
        { kindSeparateSegment, "811", "1622", "1054", "1622", "243", "24,3" },
        {},
    };
    EXPECT_EQ(session->measurementState(), expected);
    // Recovered work is in no file; an opened file is saved work as it was.
    EXPECT_EQ(document->hasUnsavedWork(), recovered);
    EXPECT_FALSE(document->canUndo());

    // Saved again, it is in picture pixels and opens as it is.
    const QString again = work.filePath("bilder/wieder.mxm");
    document->save(again);
    EXPECT_EQ(readMeasurementFile(again, kComma).state, expected);
    ASSERT_TRUE(document->open(again));
    EXPECT_EQ(session->measurementState(), expected);
}

INSTANTIATE_TEST_SUITE_P(Document, EarlierFile, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "Recovered" : "Opened");
    });

TEST(MeasurementFilePath, AddsTheExtensionUnlessTyped)
{
    EXPECT_EQ(measurementFilePath("/a/zellen"), "/a/zellen.mxm");
    EXPECT_EQ(measurementFilePath("/a/zellen.mxm"), "/a/zellen.mxm");
    EXPECT_EQ(measurementFilePath("/a/zellen.MXM"), "/a/zellen.MXM");
    EXPECT_EQ(measurementFilePath("/a/zellen.mxm.txt"), "/a/zellen.mxm.txt.mxm");
}

} // namespace

namespace {

TEST_F(DocumentTest, UndoAndRedoPutBackTheClassOfAMeasurementAndKeepItsId)
{
    window.openImage(image);
    measure({ kReference, kSegment, kArrow, {} }, kindArrow);
    MeasurementTable& table = session->table;
    const MeasurementId arrow = table.idOfGroup(3);
    table.setMeasurementClass(arrow, "Kern");
    document->record("Klasse");
    ASSERT_TRUE(document->canUndo());
    EXPECT_TRUE(document->hasUnsavedWork());

    document->undo();
    EXPECT_EQ(table.idOfGroup(3), arrow);
    EXPECT_EQ(table.measurementClass(arrow), QString());
    document->redo();
    EXPECT_EQ(table.idOfGroup(3), arrow);
    EXPECT_EQ(table.measurementClass(arrow), "Kern");

    // Saved and opened again, the class comes back with the measurement.
    const QString path = work.filePath("bilder/cell.mxm");
    document->save(path);
    EXPECT_FALSE(document->hasUnsavedWork());
    table.setMeasurementClass(arrow, "Rand");
    ASSERT_TRUE(document->open(path));
    EXPECT_EQ(table.measurementClass(table.idOfGroup(3)), "Kern");
    EXPECT_FALSE(document->hasUnsavedWork());
}

} // namespace
