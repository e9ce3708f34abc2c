#include "tests/session/documentfixture.h"

namespace {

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

} // namespace
