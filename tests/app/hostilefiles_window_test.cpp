// Files from other programs in the window: measurements onto a picture that
// has no reference yet, closing when the save it asks for fails, and hostile
// files under a memory limit, each refused with its one message.
#include "files/textfile.h"
#include "support/hostilefiles.h"
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <sys/resource.h>

namespace {

using namespace mensorix;

const QRgb kRed = qRgb(255, 0, 0);

class HostileFilesWindow : public Measuring {
protected:
    void answer(const char* dialogName, const QString& file)
    {
        auto* dialog = child<QFileDialog>(*form, dialogName);
        QTimer::singleShot(0, dialog, [dialog, file] {
            // The dialog leaves a focused name field alone.
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    }
    void import(const QString& file)
    {
        answer("open", file);
        child<QAction>(*form, file.endsWith(".geojson") ? "GeoJSONimport1" : "ROIimport1")
            ->trigger();
    }
    QList<std::array<QString, 7>> rows() const { return form->session().measurementState().rows; }
};

// Values stay empty, and every redraw goes on without a message.
TEST_F(HostileFilesWindow, ImportsOntoAPictureWithoutAReferenceDrawWithoutValues)
{
    form->session().measurementColor = 0x000000FF; // red
    writeFileBytes(path("ohne.geojson"),
        R"({"type":"FeatureCollection","features":[
{"type":"Feature","geometry":{"type":"Polygon","coordinates":[[[10,10],[100,10],[100,100],[10,10]]]}},
{"type":"Feature","geometry":{"type":"LineString","coordinates":[[200,300],[400,300],[400,400]]}},
{"type":"Feature","geometry":{"type":"LineString","coordinates":[[200,500],[400,500]]}}]})");
    writeFileBytes(path("ohne.zip"),
        hostile::zipOf({ { "linie.roi", hostile::lineRoi(500, 600, 700, 600) } }, true));
    for (const char* file : { "ohne.geojson", "ohne.zip" })
        import(path(file));
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QList<std::array<QString, 7>> expected = {
        { kindReference, "", "", "", "", "", "" },
        { kindPolygonArea, "10", "10", "", "", "4050", "" },
        { "", "100", "10", "", "", "", "" },
        { "", "100", "100", "", "", "", "" },
        { kindConnectedSegments, "200", "300", "400", "300", "200", "" },
        { "", "400", "300", "400", "400", "100", "" },
        { kindSeparateSegment, "200", "500", "400", "500", "200", "" },
        { kindSeparateSegment, "500", "600", "700", "600", "200", "" },
        {},
    };
    EXPECT_EQ(rows(), expected);
    // At 100 % the table is the picture's pixels: the lines lie where the files put them.
    QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    for (const QPoint at :
        { QPoint(300, 300), QPoint(400, 350), QPoint(300, 500), QPoint(600, 600) })
        EXPECT_EQ(image->picture().pixel(at), kRed) << at.x() << ", " << at.y();
}

// The question on closing may lead to a save that fails: the window stays with
// its work and says why, instead of letting the error out of the close.
TEST_F(HostileFilesWindow, ClosingStaysOpenWithItsWorkWhenTheSaveFails)
{
    measureReference({ 100, 100 }, { 200, 100 });
    confirmCalibration("5", "µm", QString());
    segment({ 100, 200 }, { 300, 200 });
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const auto before = rows();
    answers = { QMessageBox::Save };
    answer("save", path("fehlt/ordner/messung.mxm"));
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(questions, QStringList { kUnsavedQuestion });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("messung.mxm")) << messages[0].toStdString();
    EXPECT_EQ(rows(), before);
    // Discarded, it closes.
    EXPECT_TRUE(form->close());
}

// In a child process limited to 2 GiB of address space, as on a login node
// or in a container: every hostile file gives its one message and nothing else
// happens, and the window closes as always.
TEST_F(HostileFilesWindow, UnderTwoGibibytesOfAddressSpaceEveryHostileFileGivesItsMessage)
{
#ifdef MENSORIX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [this] {
        const struct {
            const char* file;
            QByteArray bytes;
            const char* message;
        } cases[] = {
            { "bombe.zip",
                hostile::zipOf(hostile::copies(hostile::compositeRoi(5500), 1), true,
                    hostile::ZipEnd::Plain, 12),
                "mehr als 1000000 Punkte" },
            { "kurven.zip", hostile::zipOf(hostile::copies(hostile::compositeRoi(7000), 1), true),
                "höchstens 100000 haben" },
            { "punkte.zip", hostile::zipOf({ { "p.roi", hostile::polygonRoi(10'000'000) } }, true),
                "10000000 Punkte" },
            { "text.geojson", hostile::geoJsonLabel(QByteArray(100'000, 'x')),
                "höchstens 65536 haben" },
            { "null.geojson", hostile::geoJsonReference("0"), "kalibriert wird nur" },
            { "minus.geojson", hostile::geoJsonReference("-1"), "kalibriert wird nur" },
            { "riesig.geojson", hostile::geoJsonReference("1e308"), "kalibriert wird nur" },
            { "nan.zip",
                hostile::zipOf(
                    { { "r.roi",
                        hostile::lineRoi(1, 1, 9, 1, "Art=Referenzmessung\nWert=NaN\n") } },
                    false),
                "kalibriert wird nur" },
        };
        int failures = 0;
        for (const auto& c : cases)
            writeFileBytes(path(c.file), c.bytes);
        const rlimit limit { rlim_t(2) << 30, rlim_t(2) << 30 };
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(100);
        for (const auto& c : cases) {
            const qsizetype before = messages.size();
            import(path(c.file));
            if (messages.size() != before + 1 || !messages.last().contains(c.message)) {
                std::fprintf(
                    stderr, "%s: %s\n", c.file, qPrintable(messages.mid(before).join('|')));
                ++failures;
            }
        }
        // 70 000 entries, beyond the 16-bit count: all of them come.
        writeFileBytes(path("viele.zip"),
            hostile::zipOf(hostile::copies(hostile::lineRoi(10, 10, 20, 20), 70'000), false));
        import(path("viele.zip"));
        if (rows().size() != 70'002) {
            std::fprintf(stderr, "viele.zip: %d rows\n", int(rows().size()));
            ++failures;
        }
        child<QAction>(*form, "Rueckgaengig1")->trigger();
        // Just within the limits: ten areas of 99 999 points come, or, should
        // the memory not suffice for them and their undo step, a message says so.
        writeFileBytes(path("million.zip"),
            hostile::zipOf(hostile::copies(hostile::polygonRoi(99'999), 10), true));
        const qsizetype before = messages.size();
        import(path("million.zip"));
        for (const QString& message : messages.mid(before)) {
            if (!message.contains("Arbeitsspeicher")) {
                std::fprintf(stderr, "million.zip: %s\n", qPrintable(message));
                ++failures;
            }
        }
        // Closing asks about the work in no file, also when comparing it needs
        // more memory than there is, and ends.
        form->close();
        if (form->isVisible()) {
            std::fprintf(stderr, "the window stayed open\n");
            ++failures;
        }
        std::fflush(stderr);
        std::_Exit(failures);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

} // namespace
