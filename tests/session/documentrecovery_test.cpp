// Recovered sessions offered and put back, measurement files opened, and
// files of earlier versions read into picture pixels.
#include "tests/session/documentfixture.h"

namespace {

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
        document->setImageOpener(&window);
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

    // The recovery file keeps it too.
    window.redraw();
    const QList<MeasurementIdentity> recovered
        = readMeasurementFile(document->recovery().path(), kComma).state.namedIdentities();
    ASSERT_EQ(recovered.size(), 1);
    EXPECT_EQ(recovered[0].row, 2);
    EXPECT_EQ(recovered[0].className, "Kern");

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
