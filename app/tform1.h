#pragma once

#include "app/savedialog.h"
#include "render/renderinputs.h"
#include "session/document.h"
#include "session/measurementhistory.h"
#include "session/session.h"
#include "tools/toolhost.h"
#include "usecases/editing.h"
#include "usecases/lineprofiles.h"
#include "usecases/opening.h"
#include "usecases/toolbox.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QActionGroup;
class QCheckBox;
class QColorDialog;
class QFileDialog;
class QFontDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class ImageControl;
class StatisticsPanel;
class ProfilePanel;
class ResultsPanel;
class TMessgroessen;
class TForm2;
class TForm3;
class SettingsPage;
class ScalePanel;
class ClassPanel;
class MeasuringView;
class WorkProgress;
class TracingOptionsBar;

namespace mensorix {
struct ImportedSet;
enum class ImageFileType;
enum class SavedSize;
class MeasurementChoice;
class ResultsTable;
class MeasuringTools;
class SelectionTool;
class ScaleBarStyleBox;
struct Settings;
struct TracingOptions;
}

// The main window. It builds the controls, forwards each event to the core
// and shows the core's state; handlers keep the names users' automation knows.
class TForm1 : public QMainWindow,
               private mensorix::ToolHost,
               private mensorix::DocumentHost,
               private mensorix::EditingHost,
               private mensorix::OpeningHost {
    Q_OBJECT

public:
    // programDirectory: where the settings, the scale file and tmp.bmp live;
    // empty means the directory of the executable.
    explicit TForm1(const QString& programDirectory = QString(), QWidget* parent = nullptr);
    // Files placed by the caller, such as a user directory beside a read-only program.
    explicit TForm1(mensorix::ProgramFiles files, QWidget* parent = nullptr);
    ~TForm1() override;

    mensorix::Session& session() { return *m_session; }
    // What the selection tool `auswahl` has selected and is dragging.
    const mensorix::SelectionTool& selection() const { return m_toolbox->selection(); }
    // Opens an image as a choice in the open dialog does (drop, command line),
    // asking first about measurements in no file.
    void openImageFromFile(const QString& path);
    // After a crash: offers to restore the session a window that no longer runs
    // left in the recovery folder.
    void offerRecovery();
    // Where each running window keeps its session; below the user's data folder.
    static QString recoveryDirectory();

public slots:
    // Start: reads the settings and the scale file and shows the library.
    void FormCreate();
    // End: writes the settings and the scale file back (once).
    void FormClose();
    // The table's columns and the batch list follow the page's width.
    void FormResize();
    // The colour of the measurement lines, chosen in a colour dialog.
    void ToolButton2Click();
    // The line width slider: caption and picture follow.
    void linienstaerkeChange();
    // "Beenden" and the tool bar's exit button: closes the window.
    void ToolButton5Click();
    // The hidden "Mail an Autor" entry: a mail to the contact address.
    void MailanAutor1Click();
    // Draws the picture anew from the table.
    void bmpaktualisieren();
    // "Oeffnen": asks about unsaved measurements, then opens an image.
    void ffnen1Click();
    // The zoom slider: caption and picture follow.
    void trackChange();
    // "Ansicht 100%".
    void ansicht100vhClick();
    // "Ansicht Seitenbreite": the zoom that fits the image to the page.
    void ansichtseitenbreiteClick();
    // The measuring page was shown: redraws when the table holds a reference.
    void TabSheet1Show();
    // A stored scale chosen in the list is applied.
    void massstabslisteClick();
    // Removes the stored scale chosen in the list, after asking.
    void massstabloeschenClick();
    // Finds the scale bar burnt into the picture, lays the reference along it
    // and proposes its label's length and unit in the calibration dialog.
    void massstaberkennenClick();
    // A row became the marked one: it is noted and framed on the picture.
    void werteSelectCell(int column, int row);
    // Deletes the marked measurement.
    void ToolButton10Click();
    // Adds image files to the batch list.
    void Button1Click();
    // The batch run: stamps the scale bar of the chosen scale into every listed image.
    void Button2Click();
    // Saves the measured image (BMP or JPEG).
    void Speichern1Click();
    void Messungenspeichern1Click();
    void Messungenoeffnen1Click();
    // The length export, a text file of the segment lengths (not offered on screen).
    void ToolButton7Click();
    // The quotient report: length-to-width quotients saved as a text file.
    void ToolButton13Click();
    // Copies the table to the clipboard and says so.
    void ToolButton15Click();
    // Copies the table to the clipboard (context menu, Ctrl+C in the table and
    // on the image tab).
    void TabelleinZwischenablagekopieren1Click();
    void CSVexport1Click();
    void ROIexport1Click();
    void ROIimport1Click();
    void GeoJSONexport1Click();
    void GeoJSONimport1Click();
    // Shows the profile of the selected line, or else of the last one.
    void Linienprofil1Click();
    // The scale bar length was typed: checked, then drawn.
    void massstabChange();
    // The scale bar field lost the focus: an empty field becomes 0.
    void massstabExit();
    // Another scale bar style on the settings tab: kept in its file, drawn at once.
    void balkenstilChange();
    void Rueckgaengig1Click();
    void Wiederholen1Click();
    // The image control's pointer, in display coordinates, for the measuring tools.
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(int x, int y);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape discards a half-made measurement.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Building the controls (tform1controls.cpp).
    void buildMenus();
    void buildEditMenu(QMenuBar* bar);
    void buildToolBar();
    void buildPages();
    void buildMeasurementPage();
    // The wand's and scissors' options above the picture (tform1_tracing.cpp).
    void buildTracingOptions();
    void showTracingOptions(const mensorix::TracingOptions& options);
    void buildSettingsPage();
    void buildBatchPage();
    void buildRightColumn(QWidget* column);
    void buildStatusBar();
    void buildDialogs();
    // ImageJ ROI sets, GeoJSON and the statistics panel (tform1_interchange.cpp).
    void buildInterchange();
    void exportMeasurements(bool roiSet);
    void importMeasurements(bool roiSet);
    // The file an import reads, chosen in the open dialog; empty when
    // cancelled or no image is open.
    QString chooseImportFile(bool roiSet);
    // Puts them after the measurements; the scale-bar caption and the
    // reference width follow.
    void placeImportedMeasurements(const mensorix::ImportedSet& set, const QString& path);
    // The statistics panel follows the table while it is shown.
    void updateStatistics();
    // The line profile panel and its files (tform1_profile.cpp); the panel
    // follows its line while it is shown.
    void buildProfile();
    void updateProfile();
    void saveProfile(bool picture);
    void connectDialogs();
    // The results panel, the choice of its quantities and its export
    // (tform1_results.cpp); the panel follows the table while it is shown.
    void buildResults();
    void updateResults();
    void showResults();
    void chooseMeasurements();
    void measurementsChosen(const mensorix::MeasurementChoice& choice);
    void exportResults();
    // A click on a row of the results: the selection tool selects its measurement.
    void selectResultMeasurement(int firstRow);
    // The classes of the right column, their keys and status (tform1_classes.cpp).
    QWidget* buildClassPanel(QWidget* column);
    void connectClassPanel();
    // The measurement a class chosen is given to: the selection tool's, or the
    // row marked in the table; -1 for none.
    int selectedMeasurementRow() const;
    // After undo, redo or a file: the list shows the classes the measurements name.
    void showClassesOfMeasurements();
    // The picture's context menu "Klasse": the entry's class for the
    // measurement under the pointer, else the selected one.
    void classFromMenu(int index);
    void adoptImportedClasses(const std::vector<mensorix::MeasurementClass>& classes);
    // The button and the picture's context entry that find a burnt-in scale bar
    // (tform1_scalebar.cpp).
    void buildScaleBarFinding(QWidget* column);

    // The calibration dialog's OK, after it checked its input.
    void calibrationAccepted(const QString& length, const QString& unit, const QString& name);
    // The calibration dialog was closed without OK.
    void calibrationAbandoned();
    // The text label dialog's OK: draws and stores the label.
    void textLabelAccepted(const QString& left, const QString& top, const QString& text);
    void chooseTextLabelFont();
    // "links unten" in the text label dialog.
    void placeTextLabelBottomLeft(const QString& text);
    // Keyboard shortcuts, shown in the menus and the tool tips.
    void addShortcuts();
    // Ctrl+wheel: one zoom step about the point under the pointer.
    void zoomAtPointer(QPoint inViewport, bool in);
    QToolButton* addToolButton(const QString& name, const QString& hint, bool checkable);
    QAction* addToolAction(const QString& name, const QString& hint, bool checkable);
    void addSeparator(const QString& name);

    void applySettings(const mensorix::Settings& settings);
    mensorix::Settings currentSettings() const;
    void showScaleLibrary(int selectedIndex);
    // The hidden list that shows the library's lines.
    void showScaleStore();
    void keepTableSelectionInStep();
    // Runs the save dialog; empty when cancelled.
    QString askSaveFileName(SaveDialog::Purpose purpose, const QStringList& filters,
        int filterIndex, const QString& name, int* chosenFilter = nullptr);
    // The opened image's name without its extension, for the files named after it.
    QString imageBaseName() const;
    // The image's name, and a star while its measurements are in no file.
    void updateWindowTitle();
    bool hasUnsavedWork() const;
    // A marked row's measurement shows on the picture, so Delete removes what is seen.
    void showMarkedMeasurement();
    void openWithDesktop(const QString& path);
    mensorix::RenderInputs renderInputs() const;

    // Asks before measurements that are in no measurement file are replaced;
    // false when the user cancels (or a save asked for did not happen).
    bool confirmDiscardMeasurements();
    // True when the file was written, false when the dialog was cancelled.
    bool saveMeasurements();

    // The bodies of the handlers that other handlers use. They throw, so a
    // failure stops the handler that called them; see guarded().
    // Draws the picture anew and keeps the measurements for recovery.
    void redrawPicture();
    // Draws the picture anew only: for a zoom change, which changes nothing
    // the recovery file keeps.
    void drawPicture();
    // Asks the renderer for a part of the display picture and shows it in
    // the image control; after a failed redraw only the plain picture.
    void drawRegion(const QRect& area);
    void copyTableToClipboard();
    // Draws and writes the measured image under a progress the user may
    // cancel; the file written, empty when cancelled.
    QString writeMeasuredImage(
        const QString& chosen, mensorix::ImageFileType type, mensorix::SavedSize size);
    void zoomTo(int percent);
    void fitPageView();
    // The batch run over the listed images, each shown as it is stamped.
    void runBatchList();
    // Whether the scale bar field holds a length; else marks it and says so.
    bool scaleBarLengthTaken();
    void measurementPageShown();
    // Shows the measuring page as a click on its tab does, without the tab's signal.
    void showMeasurementPage();
    // Another tool was chosen: it ends what the one before left half made.
    void toolChanged();
    bool imageTabActive() const;
    // The actions that need an opened image.
    QList<QAction*> imageActions() const;

    void updateUndoActions();

    // What the document asks of the window.
    bool askYesNo(const QString& question, bool defaultYes) override;
    void tellUser(const QString& message) override;
    QString chooseImageFile() override;
    void showMeasurements() override;
    void reportingFailures(const std::function<void()>& step) override;
    bool calibrating() const override;
    void undoChanged() override;
    void savedChanged() override;

    // What the changes of the measurements ask of the window.
    void calibrationEnded(bool calibrated) override;
    void scaleStored(const QString& name) override;
    void scaleBarTextChanged() override;

    // What opening an image asks of the window (tform1_view.cpp).
    bool readsFileCalibration() const override;
    int askChoice(const QString& question, const QStringList& choices, int defaultChoice,
        int escapeChoice) override;
    void openingStarted(QSize size) override;
    void openingEnded() override;
    void pictureOpened() override;
    QString chosenScaleEntry() const override;
    void showReference(bool shown) override;
    void measureNewReference() override;
    // The scale list marks the entry of the calibration in force, the status
    // bar says what it is (tform1scales.cpp).
    void showCalibrationInForce() override;

    // What the measuring tools ask of the window; redraw is the document's too.
    bool hasPicture() const override;
    mensorix::TransientDrawing& transientDrawing() override;
    void transientCanvasChanged(const QRect& area) override;
    void redraw() override;
    void showCalibrationDialog() override;
    void showTextLabelDialog(const QString& left, const QString& top) override;
    void setStatusText(int panel, const QString& text) override;
    bool shiftDown() const override;
    void referenceWidthChanged() override;
    void setCursor(Qt::CursorShape shape) override;
    void ensureVisible(const QRect& area) override;

    std::unique_ptr<mensorix::Session> m_session;
    // The measurement file, the recovery file, the saved state and the undo history.
    std::unique_ptr<mensorix::Document> m_document;
    // The changes the controls start, each one undo step.
    std::unique_ptr<mensorix::Editing> m_editing;
    // The tools of the tool bar; the image control's events go to the active one.
    std::unique_ptr<mensorix::Toolbox> m_toolbox;
    // Opening an image, and the scale chosen in the library put on it.
    std::unique_ptr<mensorix::Opening> m_opening;
    // Shown while a large picture is being opened.
    std::unique_ptr<WorkProgress> m_openingProgress;
    std::unique_ptr<SaveDialog> m_saveDialog;
    // A row the user marked in the table is framed until the program marks
    // another (a new measurement, a deletion).
    bool m_markingInGrid = false;
    bool m_framesMarkedRow = false;
    // What the save dialog proposes for the measured image; a text label's
    // text replaces it.
    QString m_imageFileName = QStringLiteral("Messbild");
    int m_imageFilterIndex = 0;
    TForm2* m_form2 = nullptr;
    // The measurements as they were before a found scale bar became the
    // reference, put back when its calibration is abandoned.
    std::optional<mensorix::MeasurementState> m_stateBeforeFoundBar;
    TForm3* m_form3 = nullptr;
    bool m_closed = false;

    QToolBar* ToolBar1 = nullptr;
    QActionGroup* m_toolGroup = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* Messungenspeichern1 = nullptr;
    QAction* Messungenoeffnen1 = nullptr;
    QAction* MailanAutor1 = nullptr;
    QAction* TabelleinZwischenablagekopieren1 = nullptr;
    QAction* CSVexport1 = nullptr;
    QAction* ROIexport1 = nullptr;
    QAction* ROIimport1 = nullptr;
    QAction* GeoJSONexport1 = nullptr;
    QAction* GeoJSONimport1 = nullptr;
    StatisticsPanel* Statistik1 = nullptr;
    ProfilePanel* profil = nullptr;
    QAction* Linienprofil1 = nullptr;
    mensorix::LineProfiles m_lineProfiles;
    ResultsPanel* Messergebnisse = nullptr;
    TMessgroessen* m_measurementChoiceDialog = nullptr;
    QAction* Messergebnisse1 = nullptr;
    QAction* Messgroessen1 = nullptr;
    QAction* ErgebnisseExport1 = nullptr;
    std::unique_ptr<mensorix::ResultsTable> m_results;
    std::unique_ptr<mensorix::MeasurementChoice> m_measurementChoice;
    QAction* Rueckgaengig1 = nullptr;
    QAction* Wiederholen1 = nullptr;
    QAction* m_view100 = nullptr;
    QAction* m_viewPageWidth = nullptr;
    QAction* m_segmentTool = nullptr;
    QAction* m_textLabelTool = nullptr;
    QAction* m_lengthExport = nullptr;
    QAction* m_quotientReport = nullptr;
    QAction* m_copyTable = nullptr;
    QAction* m_deleteMarked = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    // The settings page; the pointers below it name its controls.
    SettingsPage* m_settingsPage = nullptr;
    // The measuring page: the image control in its scroll area.
    MeasuringView* m_measuringView = nullptr;
    // The wand's and scissors' options above the picture.
    TracingOptionsBar* m_tracingOptions = nullptr;
    // The scale-bar length and the scale library of the right column.
    ScalePanel* m_scalePanel = nullptr;
    // The classes of the measurements, under the scale library.
    ClassPanel* m_classPanel = nullptr;
    QWidget* TabSheet4 = nullptr;
    QScrollArea* scroller = nullptr;
    ImageControl* Image1 = nullptr;
    QTableView* werte = nullptr;

    QCheckBox* Referenzstreckeanzeigen = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QSlider* linienstaerke = nullptr;
    QCheckBox* schriftweissunterlegen = nullptr;
    QCheckBox* Messbilddateioeffnen = nullptr;
    QCheckBox* Messwertdateioeffnen = nullptr;
    mensorix::ScaleBarStyleBox* balkenstil = nullptr;
    QCheckBox* CheckBoxDateikalibrierung = nullptr;
    QLabel* zuloeschendermesswert = nullptr;
    QLabel* xgroessebeireferenz = nullptr;
    QListWidget* massstaebe = nullptr;

    QWidget* bilderoeffnen = nullptr;
    QListWidget* batchliste = nullptr;

    QGroupBox* GroupBox1 = nullptr;
    QSlider* track = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLineEdit* massstab = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QListWidget* massstabsliste = nullptr;
    QPushButton* massstabloeschen = nullptr;
    QPushButton* massstaberkennen = nullptr;
    QAction* massstaberkennen1 = nullptr;

    QStatusBar* status = nullptr;
    QLabel* m_statusPanels[3] = {};
    QLabel* m_scaleInForce = nullptr;

    QFileDialog* open = nullptr;
    QFileDialog* save = nullptr;
    QColorDialog* ColorDialog1 = nullptr;
    QFontDialog* textschrift = nullptr;
    QFontDialog* Font1 = nullptr;
};
