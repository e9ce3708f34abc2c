#include "app/imagecontrol.h"
#include "app/startup.h"
#include "tests/app/layoutchecks.h"
#include "tests/app/measuringfixture.h"
#include "tests/app/translated.h"

#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTableWidget>
#include <QTextBrowser>
#include <cmath>
#include <map>

using mensorix::Language;

namespace {

// How the program is started, and the language it must then speak.
struct Start {
    const char* name;
    const char* lang;
    QStringList arguments;
    Language expected;
};

const Start kStarts[] = {
    { "de_DE", "de_DE.UTF-8", {}, Language::German },
    { "C", "C", {}, Language::German },
    { "en_US", "en_US.UTF-8", {}, Language::English },
    { "fr_FR", "fr_FR.UTF-8", {}, Language::German },
    { "language_en", "de_DE.UTF-8", { "--language", "en" }, Language::English },
};

struct Answer {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program itself, with LANG as the only word on the language.
Answer runProgram(const char* lang, const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANGUAGE" })
        environment.remove(QString::fromLatin1(name));
    environment.insert("LANG", QString::fromLatin1(lang));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MENSORIX_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(60000));
    return { program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
        QString::fromUtf8(program.readAllStandardError()) };
}

// The language the program speaks when started so, read from its --help.
Language languageOfProgram(const Start& start)
{
    const Answer help = runProgram(start.lang, start.arguments + QStringList { "--help" });
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    return help.out.startsWith(QStringLiteral("Usage:")) ? Language::English : Language::German;
}

TEST(Language, HelpAndRefusalsOfTheProgramSpeakTheLanguageOfTheLocaleOrOfTheOption)
{
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        const bool english = start.expected == Language::English;
        const Answer help = runProgram(start.lang, start.arguments + QStringList { "--help" });
        EXPECT_EQ(help.exitCode, 0);
        // Qt's part of the text and the program's.
        const QStringList parts = english
            ? QStringList { "Usage:", "Options:", "Displays help on commandline options.",
                  "[IMAGE | FILES...]", "--bar <LENGTH>",
                  "Add a scale bar to the FILES, without a window.", "--language <de|en>" }
            : QStringList { "Aufruf:", "Optionen:", "[BILD | DATEIEN...]", "--bar <LÄNGE>",
                  "Maßstabsbalken in die DATEIEN einfügen, ohne Fenster.", "--language <de|en>" };
        for (const QString& part : parts)
            EXPECT_TRUE(help.out.contains(part)) << part.toStdString() << "\n"
                                                 << help.out.toStdString();
        EXPECT_EQ(help.out.contains(QStringLiteral("Maßstab")), !english);

        const Answer refused = runProgram(start.lang,
            start.arguments + QStringList { "--batch", "--per-pixel", "--stretch", "a.bmp" });
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.err,
            english ? "--per-pixel and --stretch exclude each other.\n"
                    : "--per-pixel und --stretch schließen einander aus.\n");
    }
    // The option wins over the locale both ways; a language without a
    // translation is refused.
    EXPECT_EQ(
        languageOfProgram({ "de", "en_GB.UTF-8", { "--language", "de" }, {} }), Language::German);
    EXPECT_EQ(languageOfProgram({ "en", "C", { "--language=en" }, {} }), Language::English);
    const Answer unknown = runProgram("de_DE.UTF-8", { "--language", "fr", "--version" });
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, "--language kennt de und en, nicht \"fr\".\n");
}

TEST(Language, ChoiceFollowsTheFirstUiLanguage)
{
    const QStringList program = { QStringLiteral("mensorix") };
    const struct {
        QStringList ui;
        QStringList arguments;
        Language expected;
    } cases[] = {
        { { "en-US", "de-DE" }, {}, Language::English },
        { { "en" }, {}, Language::English },
        { { "en-GB" }, {}, Language::English },
        { { "de-DE", "en-US" }, {}, Language::German },
        { { "C" }, {}, Language::German },
        { { "fr-FR" }, {}, Language::German },
        { {}, {}, Language::German },
        { { "de-DE" }, { "--language", "en" }, Language::English },
        { { "en-US" }, { "--language", "de" }, Language::German },
        { { "en-US" }, { "--language=de" }, Language::German },
        { { "de-DE" }, { "--language", "en", "--language", "de" }, Language::German },
        // An unknown value leaves the system's choice; the parser refuses it.
        { { "en-US" }, { "--language", "fr" }, Language::English },
        // After "--" it is a file name.
        { { "de-DE" }, { "--", "--language=en" }, Language::German },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.ui.join(',') + " " + c.arguments.join(' ')).toStdString());
        EXPECT_EQ(mensorix::chooseLanguage(program + c.arguments, c.ui), c.expected);
    }
    // What Qt gives for the locales the window tests start with.
    EXPECT_EQ(mensorix::chooseLanguage(program, QLocale::c().uiLanguages()), Language::German);
    EXPECT_EQ(mensorix::chooseLanguage(program, QLocale(QStringLiteral("en_US")).uiLanguages()),
        Language::English);
    EXPECT_EQ(mensorix::chooseLanguage(program, QLocale(QStringLiteral("fr_FR")).uiLanguages()),
        Language::German);
}

// The window after the translators of a start went in as main puts them in.
class LanguageWindow : public MainWindowTest { };

TEST_F(LanguageWindow, MenusMessagesAndTheOpenDialogSpeakTheChosenLanguage)
{
    // A stored scale, whose deletion the window asks about.
    putFile(path("Massstaebe.txt"), "Kamera\r\n90,5\r\nm\r\n");
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        const Language language = languageOfProgram(start);
        ASSERT_EQ(language, start.expected);
        const bool english = language == Language::English;
        const Translated translated(language);
        auto form = makeWindow();

        QStringList menus;
        for (const QAction* entry : form->findChild<QMenuBar*>("MainMenu1")->actions())
            menus.append(entry->text());
        EXPECT_EQ(menus,
            english ? QStringList({ "&File", "&Edit", "&Settings", "&Mail the author", "&Help" })
                    : QStringList(
                        { "&Datei", "&Bearbeiten", "&Einstellungen", "&Mail an Autor", "&Hilfe" }));
        EXPECT_EQ(form->findChild<QAction*>("ffnen1")->text(), english ? "&Open" : "&Oeffnen");
        EXPECT_EQ(
            form->findChild<QAction*>("Rueckgaengig1")->text(), english ? "&Undo" : "&Rückgängig");
        EXPECT_EQ(child<QPushButton>(*form, "massstabloeschen")->text(),
            english ? "Delete scale" : "Messung löschen");
        EXPECT_EQ(child<QFileDialog>(*form, "open")->windowTitle(), english ? "Open" : "Öffnen");
        auto* barStyle = child<QGroupBox>(*form, "balkenstil");
        EXPECT_EQ(barStyle->title(), english ? "Scale bar" : "Maßstabsbalken");
        EXPECT_EQ(barStyle->findChild<QComboBox*>("balkenecke")->itemText(0),
            english ? "lower right" : "unten rechts");

        // A real message box: the program's question with Qt's own buttons.
        mensorix::setQuestionPresenter({});
        auto* scales = child<QListWidget>(*form, "massstabsliste");
        const QList<QListWidgetItem*> kamera = scales->findItems("Kamera", Qt::MatchExactly);
        ASSERT_EQ(kamera.size(), 1);
        scales->setCurrentItem(kamera[0]);
        QString text;
        QStringList buttons;
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            text = box->text();
            for (const QMessageBox::StandardButton button : { QMessageBox::Yes, QMessageBox::No })
                buttons.append(box->button(button)->text());
            box->button(QMessageBox::No)->click();
        });
        answer.start();
        QTest::mouseClick(child<QPushButton>(*form, "massstabloeschen"), Qt::LeftButton);
        EXPECT_EQ(text, english ? "Delete scale “Kamera”?" : "Maßstab „Kamera“ löschen?");
        EXPECT_EQ(
            buttons, english ? QStringList({ "&Yes", "&No" }) : QStringList({ "&Ja", "&Nein" }));
        // Answered no: the scale stays.
        EXPECT_EQ(scales->findItems("Kamera", Qt::MatchExactly).size(), 1);

        // The entry that starts a new reference is translated in its German
        // place and still starts one.
        QStringList entries;
        for (int row = 0; row < scales->count(); ++row)
            entries.append(scales->item(row)->text());
        EXPECT_EQ(entries,
            english ? QStringList({ "Kamera", "Measure reference ..." })
                    : QStringList({ "Kamera", "Messung durchführen ..." }));
        openThroughDialog(*form, testImage("real/hubble_deep_field.jpg"));
        ASSERT_TRUE(child<ImageControl>(*form, "Image1")->hasPicture());
        const auto click = [scales](int row) {
            QTest::mouseClick(scales->viewport(), Qt::LeftButton, {},
                scales->visualItemRect(scales->item(row)).center());
        };
        auto* showReference = child<QCheckBox>(*form, "Referenzstreckeanzeigen");
        click(0);
        EXPECT_FALSE(showReference->isChecked());
        EXPECT_TRUE(form->findChild<QLabel*>("massstabinfo")->text().contains("Kamera"));
        click(1);
        EXPECT_TRUE(showReference->isChecked());
        EXPECT_TRUE(child<QToolButton>(*form, "strecke")->isChecked());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        form.reset();
    }
}

// The letter after the single "&" of a caption, empty when it has none; "&&" is a plain "&".
QString accessKey(const QString& caption, int* count)
{
    QString key;
    *count = 0;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        key = caption[i + 1].toUpper();
        ++*count;
    }
    return key;
}

// Each entry has one access key, and no two entries of a menu share one.
void expectOwnAccessKeys(const QString& menuName, const QList<QAction*>& entries)
{
    QStringList keys;
    for (const QAction* entry : entries) {
        if (entry->isSeparator())
            continue;
        int count = 0;
        const QString key = accessKey(entry->text(), &count);
        EXPECT_EQ(count, 1) << menuName.toStdString() << ": " << entry->text().toStdString();
        EXPECT_FALSE(keys.contains(key))
            << menuName.toStdString() << ": " << entry->text().toStdString() << " takes "
            << key.toStdString() << " again";
        keys.append(key);
    }
}

TEST_F(LanguageWindow, EveryMenuAndEntryHasItsOwnAccessKeyAndF1ShowsTheQuickStart)
{
    for (const Language language : { Language::German, Language::English }) {
        const bool english = language == Language::English;
        SCOPED_TRACE(english ? "English" : "German");
        const Translated translated(language);
        auto form = makeWindow();
        form->resize(1000, 800);
        openThroughDialog(*form, testImage("real/hubble_deep_field.jpg"));

        auto* bar = child<QMenuBar>(*form, "MainMenu1");
        expectOwnAccessKeys("MainMenu1", bar->actions());
        for (const char* name :
            { "Datei1", "Bearbeiten1", "Einstellungen1", "Hilfe1", "PopupMenu1" })
            expectOwnAccessKeys(QString::fromUtf8(name), child<QMenu>(*form, name)->actions());
        EXPECT_EQ(child<QMenu>(*form, "Hilfe1")->title(), english ? "&Help" : "&Hilfe");
        QStringList help;
        for (const QAction* entry : child<QMenu>(*form, "Hilfe1")->actions())
            help.append(entry->text());
        EXPECT_EQ(help,
            english ? QStringList({ "&Quick start", "&About Mensorix" })
                    : QStringList({ "&Kurzanleitung", "Ü&ber Mensorix" }));

        // F1: the quick start and the keys, in the interface's language.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), Qt::Key_F1);
        auto* quickStart = form->findChild<QDialog*>("kurzanleitung");
        ASSERT_NE(quickStart, nullptr);
        EXPECT_TRUE(quickStart->isVisible());
        const QString text
            = quickStart->findChild<QTextBrowser*>("kurzanleitungtext")->toPlainText();
        const QStringList parts = english
            ? QStringList({ "Quick start", "Keys and mouse", "“File” › “Open” (Ctrl+O)",
                "Measure reference ...", "Ctrl+Shift+S", "this quick start" })
            : QStringList({ "Kurzanleitung", "Tasten und Maus", "„Datei“ › „Oeffnen“ (Strg+O)",
                "Messung durchführen ...", "Strg+Umschalt+S", "diese Kurzanleitung" });
        for (const QString& part : parts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
        EXPECT_EQ(text.contains("Strg"), !english);
        quickStart->close();

        // Alt and the letters: the help menu's entries by their keys.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
        auto* helpMenu = child<QMenu>(*form, "Hilfe1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return helpMenu->isVisible(); }));
        QTest::keyClick(helpMenu, english ? Qt::Key_A : Qt::Key_B);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Talbreks Mensorix 0.9.2")) << messages[0].toStdString();
        messages.clear();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return helpMenu->isVisible(); }));
        QTest::keyClick(helpMenu, english ? Qt::Key_Q : Qt::Key_K);
        EXPECT_TRUE(quickStart->isVisible());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        form.reset();
    }
}

// The measured window of the other tests, in the language given.
class MeasuredInLanguage : public Measuring {
public:
    void TestBody() override { }
    void start() { SetUp(); }
    void end() { TearDown(); }

    // Measures two kinds, shows the statistics panel and checks its words
    // and figures, the clipboard and the summary file.
    void checkStatisticsPanel(bool english)
    {
        TForm1& window = *form;
        measureReference({ 50, 100 }, { 950, 100 });
        confirmCalibration("90", "µm", QString());
        // Segments of 300 and 100 pixels, 30 and 10 µm; a triangle of 20 000 pixels².
        segment({ 100, 200 }, { 400, 200 });
        segment({ 100, 300 }, { 200, 300 });
        useTool("flaechee");
        for (const QPoint vertex :
            { QPoint(700, 100), QPoint(900, 100), QPoint(700, 300), QPoint(700, 100) }) {
            moveTo(vertex);
            press(vertex);
        }
        window.findChild<QAction*>("Statistikanzeigen1")->trigger();
        auto* table = window.findChild<QTableWidget*>("statistiktabelle");
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->rowCount() == 2; }));
        QStringList titles;
        for (int column = 0; column < table->columnCount(); ++column)
            titles.append(table->horizontalHeaderItem(column)->text());
        EXPECT_EQ(titles,
            english ? QStringList({ "Kind", "n", "Mean", "Standard deviation", "Median", "Minimum",
                "Maximum", "Sum", "Unit" })
                    : QStringList({ "Art", "n", "Mittelwert", "Standardabweichung", "Median",
                        "Minimum", "Maximum", "Summe", "Einheit" }));
        EXPECT_EQ(table->item(0, 0)->text(), english ? "Single segment" : "Separate Strecke");
        EXPECT_EQ(table->item(1, 0)->text(), english ? "Polygon area" : "Eckige Fläche");
        // The mean of 30 and 10 µm; 4 digits of the deviation, √200.
        const mensorix::NumberTexts& numbers = window.session().numbers;
        EXPECT_EQ(table->item(0, 2)->text(), "20");
        EXPECT_EQ(table->item(0, 3)->text(), numbers.shown(std::sqrt(200.0)));
        EXPECT_EQ(table->item(1, 7)->text(), "200");
        EXPECT_EQ(table->item(1, 8)->text(), "µm²");

        // The kind selector, chosen by the keys; its choice outlives a redraw.
        auto* kinds = window.findChild<QComboBox*>("statistikart");
        ASSERT_NE(kinds, nullptr);
        EXPECT_EQ(kinds->itemText(0), english ? "Single segment" : "Separate Strecke");
        EXPECT_EQ(kinds->itemText(1), english ? "Polygon area" : "Eckige Fläche");
        kinds->setFocus();
        QTest::keyClick(kinds, Qt::Key_Down);
        EXPECT_EQ(kinds->currentIndex(), 1);
        useTool("strecke");
        segment({ 100, 400 }, { 150, 400 });
        EXPECT_EQ(table->item(0, 1)->text(), "3");
        EXPECT_EQ(kinds->currentText(), english ? "Polygon area" : "Eckige Fläche");

        QTest::mouseClick(window.findChild<QPushButton*>("statistikkopieren"), Qt::LeftButton);
        const QString copied = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(copied.startsWith("Art\tn\tMittelwert\t")) << copied.toStdString();
        EXPECT_TRUE(copied.contains("\r\nSeparate Strecke\t3\t")) << copied.toStdString();
        answerSave(path("werte"));
        window.findChild<QAction*>("CSVexport1")->trigger();
        const QString summary = QString::fromUtf8(fileBytes(path("werte-statistik.csv")));
        EXPECT_TRUE(summary.contains("Art;n;Mittelwert;Standardabweichung;Median;Minimum;Maximum;"
                                     "Summe;Einheit\r\n"))
            << summary.toStdString();
        EXPECT_TRUE(summary.contains("\r\nEckige Fläche;1;200;")) << summary.toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // Drags the reference's end with the selection tool: the status bar and
    // the undo step say so in the interface's language.
    void checkReferenceDrag(bool english)
    {
        useTool("auswahl");
        QTest::mouseMove(image, { 950, 100 });
        QTest::mousePress(image, Qt::LeftButton, {}, { 950, 100 });
        QTest::mouseEvent(QTest::MouseMove, image, Qt::NoButton, {}, { 500, 100 });
        const mensorix::NumberTexts& numbers = form->session().numbers;
        EXPECT_EQ(panel(1),
            (english ? QStringLiteral("Calibration: %1 → %2 µm/pixel")
                     : QStringLiteral("Kalibrierung: %1 → %2 µm/Pixel"))
                .arg(numbers.shown(0.1), numbers.shown(0.2)));
        QTest::mouseRelease(image, Qt::LeftButton, {}, { 500, 100 });
        EXPECT_EQ(child<QAction>(*form, "Rueckgaengig1")->text(),
            english ? "&Undo: Move reference" : "&Rückgängig: Referenz verschieben");
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // Measures every kind, writes every file the window writes and closes it.
    // Returns the files of its folder by name, its path replaced by "<dir>".
    std::map<QString, QByteArray> writeEveryFile()
    {
        child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
        child<QCheckBox>(*form, "Messwertdateioeffnen")->setChecked(false);
        measureReference({ 50, 100 }, { 950, 100 });
        confirmCalibration("90", "µm", "Kamera");
        segment({ 100, 200 }, { 400, 200 });
        segment({ 100, 300 }, { 200, 300 });
        useTool("winkel");
        segment({ 500, 300 }, { 600, 300 });
        moveTo({ 600, 400 });
        press({ 600, 400 });
        useTool("flaechee");
        for (QPoint vertex :
            { QPoint(700, 100), QPoint(900, 100), QPoint(800, 300), QPoint(800, 300) }) {
            moveTo(vertex);
            press(vertex);
        }
        useTool("pfeil");
        segment({ 700, 600 }, { 800, 700 });
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

        answerSave(path("Messbild"));
        QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
        answerSave(path("laengen.txt"));
        child<QToolButton>(*form, "ToolButton7")->defaultAction()->trigger();
        answerSave(path("bericht"));
        QTest::mouseClick(child<QToolButton>(*form, "ToolButton13"), Qt::LeftButton);
        answerSave(path("werte"));
        form->findChild<QAction*>("CSVexport1")->trigger();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // Closing writes the settings and the scales; the measurements go unsaved.
        answers.append(QMessageBox::Discard);
        form->close();
        form.reset();

        std::map<QString, QByteArray> files;
        QDirIterator found(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QString file = found.next();
            files[QDir(dir.path()).relativeFilePath(file)]
                = fileBytes(file).replace(dir.path().toUtf8(), "<dir>");
        }
        return files;
    }
};

TEST(Language, FilesAreTheSameInEveryLanguage)
{
    std::map<Language, std::map<QString, QByteArray>> written;
    for (const Language language : { Language::German, Language::English }) {
        const Translated translated(language);
        MeasuredInLanguage window;
        window.start();
        written[language] = window.writeEveryFile();
        window.end();
    }
    const std::map<QString, QByteArray>& german = written[Language::German];
    const std::map<QString, QByteArray>& english = written[Language::English];
    for (const char* name : { "Einstellungen.ini", "Massstaebe.txt", "Messbild.bmp", "laengen.txt",
             "bericht.txt", "werte.csv" })
        EXPECT_TRUE(german.count(QString::fromUtf8(name))) << name;
    ASSERT_EQ(german.size(), english.size());
    for (const auto& [name, bytes] : german) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(english.count(name));
        EXPECT_TRUE(bytes == english.at(name));
    }
    // The kinds are German in both.
    EXPECT_TRUE(english.at("werte.csv").contains("Separate Strecke"));
}

// The statistics panel speaks the interface's language; what it copies and
// the summary file beside the CSV keep their German titles and kinds. So does
// the selection tool when it moves the reference.
TEST(Language, TheStatisticsPanelAndAReferenceDragSpeakTheInterfacesLanguage)
{
    for (const Language language : { Language::German, Language::English }) {
        SCOPED_TRACE(language == Language::English ? "English" : "German");
        const Translated translated(language);
        MeasuredInLanguage window;
        window.start();
        window.checkStatisticsPanel(language == Language::English);
        window.checkReferenceDrag(language == Language::English);
        window.end();
    }
}

// Captions and status panels have room for their English texts as for the
// German ones.
class Layout : public MainWindowTest, public ::testing::WithParamInterface<Language> { };

TEST_P(Layout, NoCaptionOrStatusPanelIsCutOff)
{
    const Translated translated(GetParam());
    auto form = makeWindow();
    form->resize(1400, 1050);
    openThroughDialog(*form, testImage("real/hubble_deep_field.jpg"));
    const bool english = GetParam() == Language::English;
    expectSettingsAndStatusTextsFit(*form,
        english ? QStringList(
            { "x=-12345, y=-12345", "Distance: 1234567,89012345 µmµmµ", "Angle: 359,99° " })
                : QStringList({ "x=-12345, y=-12345", "Entfernung: 1234567,89012345 µmµmµ",
                    "Winkel: 359,99° " }));
    // The image page's column and the dialogs with their fixed places.
    // The column beside the picture: zoom, scale bar and scales.
    expectCaptionsFit(*child<QWidget>(*form, "GroupBox6")->parentWidget());
    for (const char* name : { "Form2", "Form3" }) {
        auto* dialog = form->findChild<QDialog*>(name);
        ASSERT_NE(dialog, nullptr) << name;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        expectCaptionsFit(*dialog);
        dialog->hide();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, Layout, ::testing::Values(Language::German, Language::English),
    [](const ::testing::TestParamInfo<Language>& info) {
        return info.param == Language::English ? "English" : "German";
    });

} // namespace
