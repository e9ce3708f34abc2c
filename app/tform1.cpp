#include "app/tform1.h"

#include "app/desktopopener.h"
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/numbercelldelegate.h"
#include "app/refusedfield.h"
#include "app/shortcutkey.h"
#include "app/toolbaricons.h"
#include "app/workprogress.h"
#include "batch/batchrun.h"
#include "calibration/calibration.h"
#include "calibration/scaleselection.h"
#include "calibration/tform2.h"
#include "files/colortext.h"
#include "files/measurementfile.h"
#include "files/recoveryfile.h"
#include "files/savedsize.h"
#include "files/scalewidths.h"
#include "files/settingsfile.h"
#include "files/textfile.h"
#include "labels/textlabel.h"
#include "labels/tform3.h"
#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/typedcell.h"
#include "output/clipboardtext.h"
#include "output/csvexport.h"
#include "output/lengthexport.h"
#include "output/measuredimage.h"
#include "output/measuredimagebands.h"
#include "output/quotientreport.h"
#include "output/statistics.h"
#include "session/imageopening.h"
#include "session/sessionfile.h"
#include "session/zoomview.h"
#include "tools/measuringtools.h"
#include "tools/rowselection.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace mensorix;

namespace {

const QString kTitle = QStringLiteral("Talbreks Mensorix 0.9.2");
// Sizes of the window as users know it: a 756-pixel page control beside a
// 161-pixel column of group boxes.
constexpr int kWindowWidth = 935;
constexpr int kWindowHeight = 768;
constexpr int kColumnWidth = 161;
constexpr int kColumnGap = 5;
constexpr int kColumnRightMargin = 13;
constexpr int kToolButtonWidth = 25;

QString padded(const QString& caption, int blanks)
{
    return caption + QString(blanks, u' ');
}

// Captions that show a value and the file dialogs' filters, each written once.
QString zoomCaption(int percent)
{
    return QStringLiteral("Zoom [%1%]").arg(percent);
}

QString scaleBarCaption(const QString& unit)
{
    return QStringLiteral("Maßstabsbalken [%1]").arg(unit);
}

QString lineWidthCaption(int points)
{
    return QStringLiteral("Linienstärke (%1 Punkt)").arg(points);
}

const QString kImageOpenFilter
    = QStringLiteral("Jpegs, Bitmaps, PNG, TIFF (*.jpg *.jpeg *.bmp *.png *.tif *.tiff)");
const QStringList kImageSaveFilters
    = { QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("JPG (*.jpg)") };
constexpr int kJpegSaveFilter = 1;
const QStringList kTextFileFilters = { QStringLiteral("Textdateien (*.txt)") };
const QStringList kCsvFileFilters = { QStringLiteral("CSV-Dateien (*.csv)") };

// "Hint (Ctrl+O)", in the words of the user's keyboard.
QString toolTipWithShortcut(const QAction& action)
{
    return QStringLiteral("%1 (%2)").arg(
        action.toolTip(), action.shortcut().toString(QKeySequence::NativeText));
}
const QString kMeasurementFileFilter = QStringLiteral("Messungen (*.mxm)");

// The undo history names each step; a tool's step is named by the kind of
// measurement it made.
const QString kUndoCaption = QStringLiteral("Rückgängig");
const QString kRedoCaption = QStringLiteral("Wiederholen");
const QString kDeleteStep = QStringLiteral("Löschen");
const QString kCellStep = QStringLiteral("Zelle bearbeiten");
const QString kCalibrationStep = QStringLiteral("Kalibrierung");
const QString kScaleChoiceStep = QStringLiteral("Maßstab wählen");
const QString kScaleBarStep = QStringLiteral("Länge des Maßstabsbalkens");

QString stepCaption(const QString& caption, const QString& step)
{
    return step.isEmpty() ? caption : caption + QStringLiteral(": ") + step;
}

QString toolKind(Tool tool)
{
    switch (tool) {
    case Tool::SeparateSegment:
        return kindSeparateSegment;
    case Tool::ConnectedSegments:
        return kindConnectedSegments;
    case Tool::PolygonArea:
        return kindPolygonArea;
    case Tool::RoundArea:
        return kindRoundArea;
    case Tool::Angle:
        return kindAngle;
    case Tool::TextLabel:
        return kindText;
    case Tool::Arrow:
        return kindArrow;
    }
    return QString();
}

template <typename T> T* named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

} // namespace

TForm1::TForm1(const QString& programDirectory, QWidget* parent)
    : TForm1(
        programDirectory.isEmpty() ? ProgramFiles::ofApplication() : ProgramFiles(programDirectory),
        parent)
{
}

TForm1::TForm1(ProgramFiles files, QWidget* parent)
    : QMainWindow(parent)
{
    m_session = std::make_unique<Session>(std::move(files), NumberTexts::system());
    m_history = std::make_unique<MeasurementHistory>(
        [this](const HistoryPoint& point) { return applyHistoryPoint(point); });

    setObjectName(QStringLiteral("Form1"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    setFont(canvasDefaultFont());
    resize(kWindowWidth, kWindowHeight);

    buildMenus();
    buildToolBar();
    buildPages();
    buildStatusBar();
    buildDialogs();
    addShortcuts();
    buildInterchange();
    setAcceptDrops(true);

    FormCreate();
    // The dialogs come after start-up, which therefore cannot use them.
    m_form2 = new TForm2(*m_session, this);
    m_form3 = new TForm3(this);
    connectDialogs();
    m_tools = std::make_unique<MeasuringTools>(*m_session, static_cast<ToolHost&>(*this));
    m_recovery = std::make_unique<RecoveryFile>(recoveryDirectory());
    connect(m_recovery.get(), &RecoveryFile::writeFailed, this, [this](const QString& message) {
        // Once a session: the work goes on, only unguarded against a crash.
        if (!std::exchange(m_recoveryFailureShown, true))
            showMessage(this, message);
    });
    startNewHistory();
}

// A window that ends without a crash leaves no session to recover.
TForm1::~TForm1()
{
    // The history's stack reports its clearing while the members it would
    // show are already gone.
    disconnect(&m_history->stack(), nullptr, this, nullptr);
    m_recovery->remove();
}

// ---------------------------------------------------------------- layout

void TForm1::buildMenus()
{
    QMenuBar* bar = named(new QMenuBar(this), QStringLiteral("MainMenu1"));
    setMenuBar(bar);

    QMenu* file = named(bar->addMenu(QStringLiteral("Datei")), QStringLiteral("Datei1"));
    ffnen1
        = named(file->addAction(toolBarIcon(QStringLiteral("oeffnen")), QStringLiteral("&Oeffnen")),
            QStringLiteral("ffnen1"));
    Speichern1 = named(
        file->addAction(toolBarIcon(QStringLiteral("speichern2")), QStringLiteral("&Speichern")),
        QStringLiteral("Speichern1"));
    Messungenspeichern1 = named(file->addAction(QStringLiteral("Messungen speichern ...")),
        QStringLiteral("Messungenspeichern1"));
    Messungenspeichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Messungenoeffnen1 = named(file->addAction(QStringLiteral("Messungen öffnen ...")),
        QStringLiteral("Messungenoeffnen1"));
    connect(Messungenspeichern1, &QAction::triggered, this, &TForm1::Messungenspeichern1Click);
    connect(Messungenoeffnen1, &QAction::triggered, this, &TForm1::Messungenoeffnen1Click);
    named(file->addSeparator(), QStringLiteral("N1"));
    Beenden1 = named(
        file->addAction(toolBarIcon(QStringLiteral("ToolButton5")), QStringLiteral("&Beenden")),
        QStringLiteral("Beenden1"));
    connect(Beenden1, &QAction::triggered, this, &TForm1::ToolButton5Click);
    connect(ffnen1, &QAction::triggered, this, &TForm1::ffnen1Click);

    buildEditMenu(bar);

    QMenu* settings
        = named(bar->addMenu(QStringLiteral("Einstellungen")), QStringLiteral("Einstellungen1"));
    settings->menuAction()->setVisible(false);

    MailanAutor1
        = named(bar->addAction(QStringLiteral("Mail an Autor")), QStringLiteral("MailanAutor1"));
    MailanAutor1->setVisible(false);
    connect(MailanAutor1, &QAction::triggered, this, &TForm1::MailanAutor1Click);

    PopupMenu1 = named(new QMenu(this), QStringLiteral("PopupMenu1"));
    TabelleinZwischenablagekopieren1
        = named(PopupMenu1->addAction(QStringLiteral("Tabelle in Zwischenablage kopieren")),
            QStringLiteral("TabelleinZwischenablagekopieren1"));
    connect(TabelleinZwischenablagekopieren1, &QAction::triggered, this,
        &TForm1::TabelleinZwischenablagekopieren1Click);
    connect(Speichern1, &QAction::triggered, this, &TForm1::Speichern1Click);

    // The values with their units, for spreadsheets; above the separator before "Beenden".
    CSVexport1 = named(new QAction(QStringLiteral("Messwerte exportieren (CSV) ..."), this),
        QStringLiteral("CSVexport1"));
    file->insertAction(file->actions().at(file->actions().indexOf(Beenden1) - 1), CSVexport1);
    connect(CSVexport1, &QAction::triggered, this, &TForm1::CSVexport1Click);
}

void TForm1::buildEditMenu(QMenuBar* bar)
{
    QMenu* edit = named(bar->addMenu(QStringLiteral("Bearbeiten")), QStringLiteral("Bearbeiten1"));
    Rueckgaengig1 = named(edit->addAction(kUndoCaption), QStringLiteral("Rueckgaengig1"));
    Rueckgaengig1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Wiederholen1 = named(edit->addAction(kRedoCaption), QStringLiteral("Wiederholen1"));
    Wiederholen1->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) });
    connect(Rueckgaengig1, &QAction::triggered, this, &TForm1::Rueckgaengig1Click);
    connect(Wiederholen1, &QAction::triggered, this, &TForm1::Wiederholen1Click);
    connect(&m_history->stack(), &QUndoStack::indexChanged, this, &TForm1::updateUndoActions);
}

QToolButton* TForm1::addToolButton(const QString& name, const QString& hint, bool checkable)
{
    auto* action = named(new QAction(toolBarIcon(name), hint, this), name);
    action->setToolTip(hint);
    action->setCheckable(checkable);
    auto* button = named(new QToolButton(ToolBar1), name);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFixedWidth(kToolButtonWidth);
    ToolBar1->addWidget(button);
    return button;
}

QAction* TForm1::addToolAction(const QString& name, const QString& hint, bool checkable)
{
    return addToolButton(name, hint, checkable)->defaultAction();
}

void TForm1::addSeparator(const QString& name)
{
    named(ToolBar1->addSeparator(), name);
}

void TForm1::buildToolBar()
{
    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(24);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    auto bindToMenu = [this](const QString& name, QAction* entry) {
        auto* button = named(new QToolButton(ToolBar1), name);
        button->setDefaultAction(entry);
        button->setAutoRaise(true);
        button->setFixedWidth(kToolButtonWidth);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        ToolBar1->addWidget(button);
    };
    bindToMenu(QStringLiteral("oeffnen"), ffnen1);
    bindToMenu(QStringLiteral("speichern2"), Speichern1);
    addSeparator(QStringLiteral("ToolButton4"));
    m_view100
        = addToolAction(QStringLiteral("ansicht100vh"), QStringLiteral("Ansicht 100%"), false);
    connect(m_view100, &QAction::triggered, this, &TForm1::ansicht100vhClick);
    m_viewPageWidth = addToolAction(
        QStringLiteral("ansichtseitenbreite"), QStringLiteral("Ansicht Seitenbreite"), false);
    connect(m_viewPageWidth, &QAction::triggered, this, &TForm1::ansichtseitenbreiteClick);
    addSeparator(QStringLiteral("ToolButton9"));

    m_toolGroup = new QActionGroup(this);
    m_toolGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    struct ToolEntry {
        const char* name;
        const char* hint;
        Tool tool;
    };
    const ToolEntry tools[] = {
        { "strecke", "Ausmessen von separaten Strecken", Tool::SeparateSegment },
        { "strecken", "Ausmessen von zusammenhängenden Strecken", Tool::ConnectedSegments },
        { "flaechee", "Ausmessen von eckigen Flächen", Tool::PolygonArea },
        { "flaecher", "Ausmessen von runden Flächen", Tool::RoundArea },
        { "winkel", "Winkel zwischen zwei Geraden messen (im Uhrzeigersinn!)", Tool::Angle },
        { "texteinfuegen", "Text einfügen", Tool::TextLabel },
        { "pfeil", "Pfeil einzeichnen", Tool::Arrow },
    };
    for (const ToolEntry& entry : tools) {
        QAction* action
            = addToolAction(QString::fromUtf8(entry.name), QString::fromUtf8(entry.hint), true);
        // The action carries its tool, so the pressed button names it directly.
        action->setData(QVariant::fromValue(entry.tool));
        m_toolGroup->addAction(action);
        if (entry.tool == Tool::SeparateSegment)
            m_segmentTool = action;
        if (entry.tool == Tool::TextLabel)
            m_textLabelTool = action;
    }
    m_segmentTool->setChecked(true);
    for (QAction* action : m_toolGroup->actions()) {
        connect(action, &QAction::toggled, this, [this](bool checked) {
            if (checked)
                toolChanged();
        });
    }

    addSeparator(QStringLiteral("ToolButton1"));
    connect(
        addToolAction(QStringLiteral("ToolButton2"), QStringLiteral("Farbe der Messlinien"), false),
        &QAction::triggered, this, &TForm1::ToolButton2Click);
    addSeparator(QStringLiteral("ToolButton3"));
    QToolButton* lengthExport = addToolButton(
        QStringLiteral("ToolButton7"), QStringLiteral("Längenmessungen speichern (txt)"), false);
    m_lengthExport = lengthExport->defaultAction();
    // The length export is built in but not offered on screen.
    for (QAction* action : ToolBar1->actions())
        if (ToolBar1->widgetForAction(action) == lengthExport)
            action->setVisible(false);
    m_quotientReport = addToolAction(QStringLiteral("ToolButton13"),
        QStringLiteral("Längen-Breiten-Quotient errechnen und speichern (txt)"), false);
    m_copyTable = addToolAction(QStringLiteral("ToolButton15"),
        QStringLiteral("Messwerttabelle in Zwischenablage kopieren"), false);
    addSeparator(QStringLiteral("ToolButton8"));
    m_deleteMarked = addToolAction(
        QStringLiteral("ToolButton10"), QStringLiteral("Markierte Messung löschen"), false);
    addSeparator(QStringLiteral("ToolButton11"));
    connect(addToolAction(QStringLiteral("ToolButton5"), QStringLiteral("Programm beenden"), false),
        &QAction::triggered, this, &TForm1::ToolButton5Click);

    connect(m_deleteMarked, &QAction::triggered, this, &TForm1::ToolButton10Click);
    connect(m_lengthExport, &QAction::triggered, this, &TForm1::ToolButton7Click);
    connect(m_quotientReport, &QAction::triggered, this, &TForm1::ToolButton13Click);
    connect(m_copyTable, &QAction::triggered, this, &TForm1::ToolButton15Click);

    for (QAction* action : imageActions())
        action->setEnabled(false);
}

QList<QAction*> TForm1::imageActions() const
{
    return { m_view100, m_viewPageWidth, m_lengthExport, m_quotientReport, m_copyTable,
        m_deleteMarked, m_textLabelTool, CSVexport1, Messungenspeichern1 };
}

void TForm1::buildPages()
{
    auto* client = named(new QWidget(this), QStringLiteral("client"));
    setCentralWidget(client);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kColumnGap);

    PageControl1 = named(new QTabWidget(client), QStringLiteral("PageControl1"));
    PageControl1->installEventFilter(this);
    row->addWidget(PageControl1, 1);

    auto* column = new QWidget(client);
    column->setFixedWidth(kColumnWidth + kColumnRightMargin);
    row->addWidget(column);
    buildRightColumn(column);

    buildMeasurementPage();
    TabSheet2 = named(new QWidget, QStringLiteral("TabSheet2"));
    auto* tableLayout = new QVBoxLayout(TabSheet2);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    werte = named(new QTableView(TabSheet2), QStringLiteral("werte"));
    tableLayout->addWidget(werte);
    buildSettingsPage();
    buildBatchPage();

    PageControl1->addTab(TabSheet1, padded(QStringLiteral("Messbild"), 29));
    PageControl1->addTab(TabSheet2, padded(QStringLiteral("Messwerte"), 30));
    PageControl1->addTab(TabSheet3, padded(QStringLiteral("Einstellungen"), 26));
    PageControl1->addTab(TabSheet4, QStringLiteral("Maßstabsbalken im  Batch-Betrieb"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet1)
            TabSheet1Show();
    });

    // The grid shows the table model directly; row 0 of the model is its
    // fixed header row.
    werte->setModel(&m_session->table);
    werte->setRowHidden(0, true);
    werte->verticalHeader()->hide();
    werte->horizontalHeader()->setStretchLastSection(true);
    werte->horizontalHeader()->setSectionsClickable(false);
    werte->horizontalHeader()->setDefaultSectionSize(64);
    werte->setSelectionMode(QAbstractItemView::ContiguousSelection);
    werte->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(werte, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu1->popup(werte->viewport()->mapToGlobal(at)); });
    keepTableSelectionInStep();
    werte->setItemDelegate(new NumberCellDelegate(
        [this](const QModelIndex& index, const QString& typed) -> std::optional<QString> {
            std::optional<QString> taken;
            guarded(this, [&] {
                taken = typedCellText(
                    m_session->table, index.column(), index.row(), typed, m_session->numbers);
            });
            return taken;
        },
        werte));
    // Connected after the view's own slot, so the typed text is in the table.
    connect(werte->itemDelegate(), &QAbstractItemDelegate::commitData, this,
        [this] { recordStep(kCellStep); });
}

void TForm1::keepTableSelectionInStep()
{
    MeasurementTable& table = m_session->table;
    connect(werte->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this, &table](const QModelIndex& current) {
            if (!current.isValid() || current.row() == table.currentRow())
                return;
            // The user marked the row: the picture shows which measurement.
            m_markingInGrid = true;
            table.setCurrentRow(current.row());
            m_markingInGrid = false;
        });
    connect(&table, &MeasurementTable::currentRowChanged, this,
        [this](int row) { werteSelectCell(werte->currentIndex().column(), row); });
    connect(&table, &MeasurementTable::currentRowChanged, this, [this, &table](int row) {
        const QModelIndex current = werte->selectionModel()->currentIndex();
        if (current.row() != row)
            werte->selectionModel()->setCurrentIndex(
                table.index(row, std::max(current.column(), 1)),
                QItemSelectionModel::ClearAndSelect);
    });
}

void TForm1::buildMeasurementPage()
{
    TabSheet1 = named(new QWidget, QStringLiteral("TabSheet1"));
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    scroller = named(new QScrollArea(TabSheet1), QStringLiteral("scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Scroll bars that fill their own background: their repaint after every
    // zoom change and scroll step then leaves the tab page behind them alone.
    scroller->horizontalScrollBar()->setAutoFillBackground(true);
    scroller->verticalScrollBar()->setAutoFillBackground(true);
    layout->addWidget(scroller);

    Image1 = named(new ImageControl, QStringLiteral("Image1"));
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu1->popup(Image1->mapToGlobal(at)); });
    scroller->setWidget(Image1);
    Image1->setRegionSource([this](const QRect& area) noexcept {
        // An error here showed when the picture was redrawn; what could be
        // drawn stays shown.
        try {
            drawRegion(area);
        } catch (...) {
        }
    });
    connect(Image1, &ImageControl::pressed, this,
        [this](QPoint at) { Image1MouseDown(at.x(), at.y()); });
    connect(
        Image1, &ImageControl::moved, this, [this](QPoint at) { Image1MouseMove(at.x(), at.y()); });
    connect(Image1, &ImageControl::released, this,
        [this](QPoint at) { Image1MouseUp(at.x(), at.y()); });
}

void TForm1::buildSettingsPage()
{
    TabSheet3 = named(new QWidget, QStringLiteral("TabSheet3"));
    auto checkBox = [this](const QString& name, const QString& caption, QRect place) {
        auto* box = named(new QCheckBox(caption, TabSheet3), name);
        // The place fits the caption in the font it was laid out for; ours may be wider.
        box->setGeometry(QRect(place.topLeft(), place.size().expandedTo(box->sizeHint())));
        box->setChecked(true);
        return box;
    };
    Referenzstreckeanzeigen = checkBox(QStringLiteral("Referenzstreckeanzeigen"),
        QStringLiteral("Referenzstrecke anzeigen"), { 24, 16, 153, 17 });

    GroupBox2 = named(new QGroupBox(TabSheet3), QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(16, 46, 161, 51);
    linienstaerke = named(new QSlider(Qt::Horizontal, GroupBox2), QStringLiteral("linienstaerke"));
    linienstaerke->setGeometry(2, 16, 155, 30);
    linienstaerke->setRange(1, 5);
    linienstaerke->setValue(2);
    linienstaerke->setTickInterval(1);
    linienstaerke->setPageStep(1);
    linienstaerke->setTickPosition(QSlider::TicksBelow);
    connect(linienstaerke, &QSlider::valueChanged, this, &TForm1::linienstaerkeChange);

    schriftweissunterlegen = checkBox(QStringLiteral("schriftweissunterlegen"),
        QStringLiteral("Beschriftung weiß unterlegen"), { 24, 104, 161, 17 });
    Messbilddateioeffnen = checkBox(QStringLiteral("Messbilddateioeffnen"),
        QStringLiteral("Messbilddatei nach speichern öffnen"), { 24, 128, 201, 17 });
    Messwertdateioeffnen = checkBox(QStringLiteral("Messwertdateioeffnen"),
        QStringLiteral("Exportdatei der Messwerte nach speichern öffnen"), { 24, 152, 265, 17 });

    zuloeschendermesswert = named(new QLabel(QStringLiteral("zuloeschendermesswert"), TabSheet3),
        QStringLiteral("zuloeschendermesswert"));
    zuloeschendermesswert->move(443, 40);
    zuloeschendermesswert->hide();
    xgroessebeireferenz
        = named(new QLabel(QStringLiteral("0"), TabSheet3), QStringLiteral("xgroessebeireferenz"));
    xgroessebeireferenz->move(443, 56);
    xgroessebeireferenz->hide();
    massstaebe = named(new QListWidget(TabSheet3), QStringLiteral("massstaebe"));
    massstaebe->setGeometry(360, 152, 345, 249);
    massstaebe->hide();

    // Hidden lists that belong to the window as users' automation knows it.
    // The drawings and exports keep their lines in their own containers, so
    // these stay empty.
    for (const char* name : { "aytmp", "axtmp", "exportliste" }) {
        auto* list = named(new QListWidget(this), QString::fromUtf8(name));
        list->hide();
    }
}

void TForm1::buildBatchPage()
{
    TabSheet4 = named(new QWidget, QStringLiteral("TabSheet4"));
    // Nothing enables the batch tab; it can be shown but its controls are inert.
    TabSheet4->setEnabled(false);
    auto* group = named(
        new QGroupBox(QStringLiteral("Bilder öffnen"), TabSheet4), QStringLiteral("bilderoeffnen"));
    group->setGeometry(4, 2, 308, 630);
    group->hide();
    bilderoeffnen = group;
    auto* button1
        = named(new QPushButton(QStringLiteral("Button1"), group), QStringLiteral("Button1"));
    button1->setGeometry(8, 16, 292, 41);
    batchliste = named(new QListWidget(group), QStringLiteral("batchliste"));
    batchliste->setGeometry(2, 70, 304, 558);
    connect(button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    auto* button2 = named(new QPushButton(QStringLiteral("Maßstabsbalken einfügen"), TabSheet4),
        QStringLiteral("Button2"));
    button2->setGeometry(552, 544, 185, 81);
    button2->hide();
    connect(button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::buildRightColumn(QWidget* column)
{
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 16, kColumnRightMargin, 0);
    layout->setSpacing(0);

    GroupBox1 = named(new QGroupBox(zoomCaption(100), column), QStringLiteral("GroupBox1"));
    // Fixed both ways, so that the caption, which changes with every zoom,
    // does not lay out the whole window anew.
    GroupBox1->setFixedSize(kColumnWidth, 57);
    track = named(new QSlider(Qt::Horizontal, GroupBox1), QStringLiteral("track"));
    track->setGeometry(2, 16, 155, 30);
    track->setRange(1, 500);
    track->setValue(100);
    track->setTickInterval(20);
    track->setTickPosition(QSlider::TicksBelow);
    connect(track, &QSlider::valueChanged, this, &TForm1::trackChange);

    GroupBox5 = named(
        new QGroupBox(QStringLiteral("Maßstabsbalken  []"), column), QStringLiteral("GroupBox5"));
    GroupBox5->setFixedHeight(48);
    // The caption follows the unit wherever the unit is set.
    connect(m_session.get(), &Session::unitChanged, this,
        [this] { GroupBox5->setTitle(scaleBarCaption(m_session->shownUnit())); });
    massstab = named(new QLineEdit(QStringLiteral("0"), GroupBox5), QStringLiteral("massstab"));
    massstab->installEventFilter(this);
    connect(massstab, &QLineEdit::textChanged, this, &TForm1::massstabChange);
    massstab->setGeometry(8, 17, 143, 21);

    GroupBox6
        = named(new QGroupBox(QStringLiteral("Maßstäbe"), column), QStringLiteral("GroupBox6"));
    GroupBox6->setFixedHeight(203);
    auto* scaleLayout = new QVBoxLayout(GroupBox6);
    scaleLayout->setContentsMargins(8, 4, 8, 8);
    massstabsliste = named(new QListWidget(GroupBox6), QStringLiteral("massstabsliste"));
    massstabloeschen = named(new QPushButton(QStringLiteral("Messung löschen"), GroupBox6),
        QStringLiteral("massstabloeschen"));
    massstabloeschen->setFlat(true);
    massstabloeschen->setFixedHeight(25);
    connect(massstabsliste, &QListWidget::itemClicked, this, &TForm1::massstabslisteClick);
    connect(massstabloeschen, &QPushButton::clicked, this, &TForm1::massstabloeschenClick);
    scaleLayout->addWidget(massstabsliste, 1);
    scaleLayout->addSpacing(7);
    scaleLayout->addWidget(massstabloeschen);

    layout->addWidget(GroupBox1);
    layout->addSpacing(2);
    layout->addWidget(GroupBox5);
    layout->addSpacing(11);
    layout->addWidget(GroupBox6);
    layout->addStretch(1);
}

void TForm1::buildStatusBar()
{
    status = named(new QStatusBar(this), QStringLiteral("status"));
    setStatusBar(status);
    const int widths[] = { 200, 200, 50 };
    // The longest texts each panel shows: a distance of 15 digits with a unit
    // of 5 characters, an angle just below 360°.
    const QString longest[] = { QStringLiteral("x=-88888, y=-88888"),
        QStringLiteral("Entfernung: 8888888,88888888 WWWWW"), QStringLiteral("Winkel: 359,99° ") };
    for (int i = 0; i < 3; ++i) {
        m_statusPanels[i]
            = named(new QLabel(longest[i], status), QStringLiteral("statusPanel%1").arg(i));
        m_statusPanels[i]->setFixedWidth(
            std::max(widths[i], m_statusPanels[i]->sizeHint().width()));
        m_statusPanels[i]->clear();
        status->addWidget(m_statusPanels[i]);
    }
    // The stored scale in force, beside the panels the pointer fills.
    m_scaleInForce = named(new QLabel(status), QStringLiteral("massstabinfo"));
    status->addPermanentWidget(m_scaleInForce);
}

void TForm1::buildDialogs()
{
    open = named(new QFileDialog(this), QStringLiteral("open"));
    open->setFileMode(QFileDialog::ExistingFile);
    open->setNameFilter(kImageOpenFilter);
    save = named(new QFileDialog(this), QStringLiteral("save"));
    m_saveDialog = std::make_unique<SaveDialog>(save);
    save->setNameFilters(kImageSaveFilters);
    save->selectFile(m_imageFileName);
    ColorDialog1 = named(new QColorDialog(this), QStringLiteral("ColorDialog1"));
    textschrift = named(new QFontDialog(canvasDefaultFont(), this), QStringLiteral("textschrift"));
    Font1 = named(new QFontDialog(canvasDefaultFont(), this), QStringLiteral("Font1"));
}

void TForm1::connectDialogs()
{
    connect(m_form2, &TForm2::accepted, this, &TForm1::calibrationAccepted);
    connect(m_form2, &TForm2::abandoned, this, &TForm1::calibrationAbandoned);
    connect(m_form3, &TForm3::labelAccepted, this, &TForm1::textLabelAccepted);
    connect(m_form3, &TForm3::fontRequested, this, &TForm1::chooseTextLabelFont);
    connect(m_form3, &TForm3::bottomLeftRequested, this, &TForm1::placeTextLabelBottomLeft);
}

void TForm1::addShortcuts()
{
    const std::pair<QAction*, QKeySequence> keys[] = {
        { ffnen1, QKeySequence(Qt::CTRL | Qt::Key_O) },
        { Speichern1, QKeySequence(Qt::CTRL | Qt::Key_S) },
        { TabelleinZwischenablagekopieren1, QKeySequence(Qt::CTRL | Qt::Key_C) },
        { m_deleteMarked, QKeySequence(Qt::Key_Delete) },
        { m_view100, QKeySequence(Qt::CTRL | Qt::Key_0) },
        { m_viewPageWidth, QKeySequence(Qt::CTRL | Qt::Key_9) },
        { Beenden1, QKeySequence(Qt::CTRL | Qt::Key_Q) },
    };
    for (const auto& [action, key] : keys)
        action->setShortcut(key);
    // Copying the table is the table's own shortcut, not the window's.
    TabelleinZwischenablagekopieren1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    werte->addAction(TabelleinZwischenablagekopieren1);
    // On the image tab the same key copies the table as the tool bar's button
    // does, with its notice; a focused text field keeps its own Ctrl+C.
    auto* copyOnImage = named(new QAction(TabSheet1), QStringLiteral("TabelleKopierenBild"));
    copyOnImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copyOnImage->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    TabSheet1->addAction(copyOnImage);
    connect(copyOnImage, &QAction::triggered, this, [this] {
        if (m_copyTable->isEnabled())
            ToolButton15Click();
    });
    // The tool tips add the key when they are shown; the hints stay as they are.
    for (QToolButton* button : ToolBar1->findChildren<QToolButton*>())
        button->installEventFilter(this);

    Image1->installEventFilter(this);
    scroller->viewport()->installEventFilter(this);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    openImageFromFile(urls.constFirst().toLocalFile());
}

void TForm1::zoomAtPointer(QPoint inViewport, bool in)
{
    guarded(this, [&] {
        if (!m_session->hasImage() || !track->isEnabled())
            return;
        const int before = track->value();
        const int after = wheelZoomStep(before, in);
        if (after == before)
            return;
        QScrollBar* horizontal = scroller->horizontalScrollBar();
        QScrollBar* vertical = scroller->verticalScrollBar();
        const int x = scrollKeepingPoint(inViewport.x(), horizontal->value(), before, after);
        const int y = scrollKeepingPoint(inViewport.y(), vertical->value(), before, after);
        {
            // Drawn once, where the view ends up.
            const QSignalBlocker noRedraw(track);
            track->setValue(after);
        }
        GroupBox1->setTitle(zoomCaption(after));
        const QSize size = displaySize(m_session->source().size(), after);
        Image1->setFixedSize(size);
        horizontal->setValue(x);
        vertical->setValue(y);
        drawPicture();
    });
}

// ---------------------------------------------------------------- start and end

void TForm1::FormCreate()
{
    guarded(this, [this] {
        const ProgramFiles::StartupState loaded = m_session->files.load();
        m_session->scales.setLines(loaded.scaleLines);
        m_session->writeScaleFileBack = loaded.writeScaleFileBack;
        showScaleLibrary(-1);
        applySettings(loaded.settings);
        for (const QString& message : loaded.messages)
            showMessage(this, message);

        m_session->table.writeHeader();

        setWindowTitle(kTitle);
        QGuiApplication::setApplicationDisplayName(kTitle);
        for (QAction* action : { m_view100, m_viewPageWidth })
            action->setEnabled(false);
        Speichern1->setEnabled(false);
        showMeasurementPage();
    });
}

void TForm1::applySettings(const Settings& settings)
{
    Referenzstreckeanzeigen->setChecked(settings.showReference);
    {
        // Nothing is drawn yet; the caption follows below.
        const QSignalBlocker noHandler(linienstaerke);
        linienstaerke->setValue(settings.lineWidth);
    }
    // The caption follows the slider even when the value did not change.
    GroupBox2->setTitle(lineWidthCaption(linienstaerke->value()));
    schriftweissunterlegen->setChecked(settings.whiteLabelBackground);
    Messbilddateioeffnen->setChecked(settings.openSavedImage);
    Messwertdateioeffnen->setChecked(settings.openSavedReport);
    const QSignalBlocker noHandler(massstabsliste);
    if (settings.scaleIndex >= 0 && settings.scaleIndex < massstabsliste->count())
        massstabsliste->setCurrentRow(settings.scaleIndex);
    else
        massstabsliste->setCurrentRow(-1);
    m_session->measurementColor = settings.measurementColor;
}

Settings TForm1::currentSettings() const
{
    Settings settings;
    settings.showReference = Referenzstreckeanzeigen->isChecked();
    settings.lineWidth = linienstaerke->value();
    settings.whiteLabelBackground = schriftweissunterlegen->isChecked();
    settings.openSavedImage = Messbilddateioeffnen->isChecked();
    settings.openSavedReport = Messwertdateioeffnen->isChecked();
    settings.scaleIndex = massstabsliste->currentRow();
    settings.measurementColor = m_session->measurementColor;
    return settings;
}

void TForm1::showScaleStore()
{
    massstaebe->clear();
    massstaebe->addItems(m_session->scales.lines());
}

void TForm1::showScaleLibrary(int selectedIndex)
{
    showScaleStore();
    const QSignalBlocker noHandler(massstabsliste);
    massstabsliste->clear();
    massstabsliste->addItems(ScaleLibrary::sortedListEntries(m_session->scales.names()));
    massstabsliste->setCurrentRow(selectedIndex);
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    m_recovery->remove();
    guarded(this, [this] {
        const QStringList failures = m_session->files.save(
            currentSettings(), m_session->scales, m_session->writeScaleFileBack);
        for (const QString& failure : failures)
            showMessage(this, failure);
    });
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    guarded(this, [this] {
        if (discardHalfMadeMeasurement(*m_session, PageControl1->currentWidget() == TabSheet1))
            redrawPicture();
    });
    settleHistory();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!m_closed && !confirmDiscardMeasurements()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// ---------------------------------------------------------------- handlers

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PageControl1 && event->type() == QEvent::Resize)
        FormResize();
    if (watched == massstab && event->type() == QEvent::KeyPress) {
        // Digits and a decimal point or comma only. Shortcuts such as Ctrl+V
        // pass; what they paste is checked like typed text.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (!isShortcutKey(*key) && typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()
            && typed[0] != QLatin1Char('.') && typed[0] != QLatin1Char(','))
            return true;
    }
    if (watched == massstab && event->type() == QEvent::FocusOut)
        massstabExit();
    if (event->type() == QEvent::ToolTip) {
        auto* button = qobject_cast<QToolButton*>(watched);
        const QAction* action = button ? button->defaultAction() : nullptr;
        if (action && !action->shortcut().isEmpty()) {
            QToolTip::showText(
                static_cast<QHelpEvent*>(event)->globalPos(), toolTipWithShortcut(*action), button);
            return true;
        }
    }
    if ((watched == Image1 || watched == scroller->viewport()) && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
            const QPoint inViewport = static_cast<QWidget*>(watched)->mapTo(
                scroller->viewport(), wheel->position().toPoint());
            if (wheel->angleDelta().y() != 0)
                zoomAtPointer(inViewport, wheel->angleDelta().y() > 0);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormResize()
{
    guarded(this, [this] {
        const int width = PageControl1->width();
        werte->horizontalHeader()->setDefaultSectionSize(int(roundHalfEven(width / 7.0)));
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            werte->horizontalHeader()->resizeSection(column, int(roundHalfEven(width / 7.0)));
        bilderoeffnen->resize(int(roundHalfEven(width / 2.0)), bilderoeffnen->height());
    });
}

void TForm1::ToolButton2Click()
{
    guarded(this, [this] {
        ColorDialog1->setCurrentColor(colorFromValue(m_session->measurementColor));
        if (ColorDialog1->exec() != QDialog::Accepted)
            return;
        m_session->measurementColor = valueFromColor(ColorDialog1->selectedColor());
        redrawPicture();
    });
}

void TForm1::linienstaerkeChange()
{
    guarded(this, [this] {
        GroupBox2->setTitle(lineWidthCaption(linienstaerke->value()));
        redrawPicture();
    });
}

void TForm1::ToolButton5Click()
{
    close();
}

void TForm1::MailanAutor1Click()
{
    guarded(this, [] {
        QUrl mail(QStringLiteral("mailto:" MENSORIX_CONTACT_ADDRESS));
        QUrlQuery query;
        query.addQueryItem(
            QStringLiteral("subject"), QStringLiteral("Frage / Hinweis zu Mensorix"));
        mail.setQuery(query);
        QDesktopServices::openUrl(mail);
    });
}

// ---------------------------------------------------------------- marking, deleting, batch

void TForm1::werteSelectCell(int /*column*/, int row)
{
    guarded(this, [this, row] {
        markRow(*m_session, row, QApplication::palette("QMenu").color(QPalette::Window));
        zuloeschendermesswert->setText(NumberTexts::integer(row));
        m_framesMarkedRow = m_markingInGrid;
        showMarkedMeasurement();
    });
}

void TForm1::showMarkedMeasurement()
{
    // Inverted, so that the frame shows on any picture and a second frame
    // over the same lines takes the first one away.
    TransientDrawing& drawing = Image1->transientDrawing();
    const auto invertFrame = [&](const QRect& frame) {
        drawing.invertLine(frame.topLeft(), frame.topRight());
        drawing.invertLine(frame.topRight(), frame.bottomRight());
        drawing.invertLine(frame.bottomRight(), frame.bottomLeft());
        drawing.invertLine(frame.bottomLeft(), frame.topLeft());
        Image1->update(frame.adjusted(-1, -1, 1, 1));
    };
    if (!m_markFrame.isNull())
        invertFrame(m_markFrame);
    m_markFrame = QRect();
    if (!m_drawsMeasurements || !m_framesMarkedRow)
        return;
    if (const std::optional<QRect> frame = markedMeasurementFrame(*m_session)) {
        m_markFrame = *frame;
        invertFrame(m_markFrame);
    }
}

void TForm1::updateWindowTitle()
{
    if (!m_session->hasImage() || m_imagePath.isEmpty()) {
        setWindowTitle(kTitle);
        return;
    }
    const MeasurementState state = currentMeasurementState();
    const bool inNoFile = holdsMeasurements(state) && state != m_savedState;
    setWindowTitle(QFileInfo(m_imagePath).fileName() + (inNoFile ? QStringLiteral("*") : QString())
        + QStringLiteral(" \u2013 ") + kTitle);
}

void TForm1::ToolButton10Click()
{
    guarded(this, [this] {
        if (deleteMarkedMeasurement(*m_session, PageControl1->currentWidget() == TabSheet1))
            redrawPicture();
    });
    recordStep(kDeleteStep);
}

void TForm1::Button1Click()
{
    guarded(this, [this] {
        open->setFileMode(QFileDialog::ExistingFiles);
        const bool chosen = open->exec() == QDialog::Accepted;
        open->setFileMode(QFileDialog::ExistingFile);
        if (chosen)
            batchliste->addItems(open->selectedFiles());
    });
}

void TForm1::Button2Click()
{
    guarded(this, [this] {
        // The run replaces the table.
        if (!confirmDiscardMeasurements())
            return;
        QStringList files;
        for (int i = 0; i < batchliste->count(); ++i)
            files.append(batchliste->item(i)->text());
        const QListWidgetItem* selected = massstabsliste->currentItem();
        // With no scale selected there is nothing to stamp.
        const QString entry = selected && selected->isSelected() ? selected->text() : QString();
        std::unique_ptr<WorkProgress> progress;
        int done = 0;
        runBatch(
            *m_session, files, entry, massstab->text(),
            [&] {
                showMeasurementPage();
                progress = std::make_unique<WorkProgress>(
                    this, QStringLiteral("Maßstabsbalken werden eingefügt ..."), files.size());
            },
            [&](const QImage& picture) {
                Image1->showWholePicture(picture);
                progress->setDone(++done);
            },
            [this] {
                const QSignalBlocker noRedraw(track);
                track->setValue(100);
                GroupBox1->setTitle(zoomCaption(100));
                Referenzstreckeanzeigen->setChecked(false);
                referenceWidthChanged();
            });
    });
    // The batch run opens images of its own: what it leaves is a new piece of work.
    guarded(this, [this] {
        if (historyPoint() != m_history->resting())
            startNewHistory();
    });
}

// ---------------------------------------------------------------- output

QString TForm1::askSaveFileName(SaveDialog::Purpose purpose, const QStringList& filters,
    int filterIndex, const QString& name, int* chosenFilter)
{
    const SaveDialog::Choice choice = m_saveDialog->ask(purpose, filters, filterIndex, name,
        m_imagePath.isEmpty() ? QString() : QFileInfo(m_imagePath).absolutePath());
    if (chosenFilter)
        *chosenFilter = choice.filter;
    return choice.path;
}

QString TForm1::imageBaseName() const
{
    return QFileInfo(m_imagePath).completeBaseName();
}

void TForm1::openWithDesktop(const QString& path)
{
    // Without a viewer or a launcher the user would wait for nothing.
    if (!openOnDesktop(QUrl::fromLocalFile(path)))
        showMessage(this,
            QStringLiteral("Die Datei \"%1\" wurde gespeichert, kann aber nicht geöffnet werden: "
                           "Das System hat kein Programm dafür.")
                .arg(QDir::toNativeSeparators(path)));
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1 \u00D7 %2").arg(size.width()).arg(size.height());
}

void TForm1::Speichern1Click()
{
    guarded(this, [this] {
        redrawPicture();
        Session& session = *m_session;
        // As shown (today's bytes) or the picture's own size, as last chosen.
        const QString sizeFile = session.files.path(kSavedSizeFileName);
        const QStringList sizes
            = { QStringLiteral("Größe: wie angezeigt (%1)").arg(sizeText(session.display.size)),
                  QStringLiteral("Originalgröße (%1)").arg(sizeText(session.source().size())) };
        const SaveDialog::Choice choice = m_saveDialog->ask(SaveDialog::Purpose::MeasuredImage,
            kImageSaveFilters, m_imageFilterIndex, m_imageFileName,
            m_imagePath.isEmpty() ? QString() : QFileInfo(m_imagePath).absolutePath(), sizes,
            readSavedSize(sizeFile) == SavedSize::Original ? 1 : 0);
        if (choice.path.isEmpty())
            return;
        m_imageFilterIndex = choice.filter;
        const SavedSize savedSize = choice.size == 1 ? SavedSize::Original : SavedSize::AsShown;
        const ImageFileType type = measuredImageType(choice.path,
            choice.filter == kJpegSaveFilter ? ImageFileType::Jpeg : ImageFileType::Bitmap);
        if (!SaveDialog::mayReplace(this, choice.path, measuredImagePath(choice.path, type)))
            return;
        RenderInputs inputs = renderInputs();
        // The picture's own size draws every measurement as at 100 %.
        if (savedSize == SavedSize::Original)
            inputs.zoomPercent = 100;
        const QSize size = displaySize(session.source().size(), inputs.zoomPercent);
        QString written;
        {
            // Closed before any message, so that no dialog waits behind another.
            WorkProgress progress(this, QStringLiteral("Das Messbild wird gespeichert ..."),
                WorkProgress::Cancelable {
                    qint64(size.width()) * size.height() >= WorkProgress::largePicturePixels() });
            // Drawn band by band as the shown parts were: from the same state.
            written = saveMeasuredImageInBands(session.source(), session.table, session.numbers,
                inputs, m_passStart, choice.path, type, [&progress](int done, int total) {
                    progress.setSteps(total);
                    progress.setDone(done);
                    return !progress.canceled();
                });
        }
        // Cancelled: no file was left.
        if (written.isEmpty())
            return;
        // Remembered once a picture was written in it.
        writeSavedSize(sizeFile, savedSize);
        if (Messbilddateioeffnen->isChecked())
            openWithDesktop(written);
    });
}

void TForm1::ToolButton7Click()
{
    guarded(this, [this] {
        const QStringList lines = lengthExportLines(m_session->table, m_session->currentUnit());
        const QString chosen = askSaveFileName(SaveDialog::Purpose::LengthExport, kTextFileFilters,
            0, QStringLiteral("Export_Laengenmessung.txt"));
        if (!chosen.isEmpty())
            writeTextFile(chosen, lines);
    });
}

void TForm1::ToolButton13Click()
{
    guarded(this, [this] {
        const QuotientReport report
            = quotientReport(m_session->table, m_session->currentUnit(), m_session->numbers);
        if (report.status != QuotientReportStatus::Ready) {
            showMessage(this, quotientReportMessage(report.status));
            return;
        }
        const QString chosen = askSaveFileName(SaveDialog::Purpose::QuotientReport,
            kTextFileFilters, 0,
            quotientReportFileName(QDate::currentDate(), QRandomGenerator::global()->bounded(100)));
        if (chosen.isEmpty())
            return;
        writeTextFile(chosen, report.lines);
        if (Messwertdateioeffnen->isChecked())
            openWithDesktop(chosen);
    });
}

void TForm1::CSVexport1Click()
{
    guarded(this, [this] {
        // The values as the picture shows them: a failed redraw writes nothing.
        redrawPicture();
        const QByteArray csv
            = measurementsCsv(m_session->table, m_session->currentUnit(), m_session->numbers,
                tableToImageFactor(m_session->source().width(), m_session->referenceWidth()));
        // Named after the image, so that the next image's export does not
        // replace this one when the user just presses Enter.
        const QString chosen = askSaveFileName(SaveDialog::Purpose::Csv, kCsvFileFilters, 0,
            imageBaseName() + QStringLiteral("_Messwerte.csv"));
        if (chosen.isEmpty() || !SaveDialog::mayReplace(this, chosen, csvFilePath(chosen)))
            return;
        writeFileBytes(csvFilePath(chosen), csv);
        // The summary of each kind beside it, so that the file keeps one line per
        // measurement; it goes with the file the user chose, replaced with it.
        writeFileBytes(statisticsCsvPath(csvFilePath(chosen)),
            statisticsCsv(kindStatistics(measurementShapes(
                              m_session->table, m_session->currentUnit(), m_session->numbers)),
                m_session->numbers));
    });
}

void TForm1::TabelleinZwischenablagekopieren1Click()
{
    guarded(this, [this] { copyTableToClipboard(); });
}

void TForm1::copyTableToClipboard()
{
    QGuiApplication::clipboard()->setText(clipboardText(m_session->table));
}

void TForm1::ToolButton15Click()
{
    guarded(this, [this] {
        copyTableToClipboard();
        showInformation(this, kClipboardMessageTitle, kClipboardMessageText);
    });
}

// ---------------------------------------------------------------- text labels

void TForm1::textLabelAccepted(const QString& left, const QString& top, const QString& text)
{
    guarded(this, [&] {
        TextLabel label { left, top, text, textschrift->currentFont(),
            colorFromValue(m_session->measurementColor), schriftweissunterlegen->isChecked() };
        placeTextLabel(*m_session, Image1->transientDrawing(), label);
        Image1->update();
        m_imageFileName = fileNameFromLabel(text);
    });
    recordStep(kindText);
}

void TForm1::chooseTextLabelFont()
{
    guarded(m_form3, [this] { textschrift->exec(); });
}

void TForm1::placeTextLabelBottomLeft(const QString& text)
{
    guarded(m_form3, [&] {
        m_form3->setLabelTop(NumberTexts::integer(bottomLeftLabelTop(
            Image1->displaySize().height(), text, fontPointSize(textschrift->currentFont()))));
    });
}

// ---------------------------------------------------------------- scale library

void TForm1::massstabloeschenClick()
{
    guarded(this, [this] {
        QListWidgetItem* selected = massstabsliste->currentItem();
        if (!selected || !selected->isSelected() || selected->text() == kNewReferenceEntry)
            return;
        // Other windows share the library and no undo brings a scale back.
        if (askQuestion(this, QStringLiteral("Maßstab „%1“ löschen?").arg(selected->text()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
        if (!m_session->scales.removeFirst(selected->text()))
            return;
        delete massstabsliste->takeItem(massstabsliste->row(selected));
        massstabsliste->setCurrentRow(-1);
        showScaleStore();
    });
}

void TForm1::massstabChange()
{
    guarded(this, [this] {
        if (massstab->text().isEmpty())
            return;
        if (!scaleBarLengthTaken())
            return;
        redrawPicture();
    });
    recordStep(kScaleBarStep, MeasurementHistory::Merge::WithPrevious);
}

void TForm1::massstabExit()
{
    guarded(this, [this] {
        if (!massstab->text().isEmpty())
            return;
        {
            const QSignalBlocker noHandler(massstab);
            massstab->setText(QStringLiteral("0"));
        }
        redrawPicture();
    });
    recordStep(kScaleBarStep, MeasurementHistory::Merge::WithPrevious);
    // Typing in the field again later is a step of its own.
    m_history->endMerging();
}

bool TForm1::scaleBarLengthTaken()
{
    double length = -1;
    try {
        length = m_session->numbers.toTypedReal(massstab->text());
    } catch (const ConversionError&) {
    }
    markRefused(massstab, !(length >= 0));
    if (length >= 0)
        return true;
    // The text stays for the user to mend; nothing is dropped or changed.
    showMessage(this,
        QStringLiteral("Die Länge des Maßstabsbalkens \u201E%1\u201C ist keine Zahl. Bitte geben "
                       "Sie eine Zahl wie 10 oder 2,5 ein.")
            .arg(quotedInput(massstab->text())));
    return false;
}

// ---------------------------------------------------------------- measuring

Tool TForm1::activeTool() const
{
    const QAction* down = m_toolGroup->checkedAction();
    return down ? down->data().value<Tool>() : Tool::SeparateSegment;
}

void TForm1::toolChanged()
{
    auto ending = MeasuringTools::Ending::Nothing;
    guarded(this,
        [&] { ending = m_tools->finishOrDiscard(PageControl1->currentWidget() == TabSheet1); });
    // A measurement given up leaves no step, as with Escape; one completed
    // is a step even when its redraw failed.
    if (ending == MeasuringTools::Ending::Discarded)
        settleHistory();
    else
        recordToolStep();
}

void TForm1::Image1MouseDown(int x, int y)
{
    guarded(this, [&] { m_tools->press(QPoint(x, y), activeTool()); });
    recordToolStep();
}

void TForm1::Image1MouseMove(int x, int y)
{
    guarded(this, [&] { m_tools->move(QPoint(x, y), activeTool()); });
}

void TForm1::Image1MouseUp(int x, int y)
{
    guarded(this, [&] { m_tools->release(QPoint(x, y), activeTool()); });
    recordToolStep();
}

bool TForm1::hasPicture() const
{
    return Image1->hasPicture();
}

TransientDrawing& TForm1::transientDrawing()
{
    return Image1->transientDrawing();
}

void TForm1::transientCanvasChanged(const QRect& area)
{
    Image1->update(area);
}

void TForm1::redraw()
{
    redrawPicture();
}

void TForm1::showCalibrationDialog()
{
    m_form2->show();
    m_form2->raise();
    hide();
}

void TForm1::showTextLabelDialog(const QString& left, const QString& top)
{
    m_form3->showAt(left, top);
}

void TForm1::setStatusText(int panel, const QString& text)
{
    m_statusPanels[panel]->setText(text);
}

bool TForm1::shiftDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void TForm1::referenceWidthChanged()
{
    xgroessebeireferenz->setText(NumberTexts::integer(m_session->referenceWidth()));
}

// ---------------------------------------------------------------- calibration

void TForm1::calibrationAccepted(const QString& length, const QString& unit, const QString& name)
{
    guarded(this, [&] {
        applyCalibration(*m_session, length, unit);
        m_scaleInForce->clear(); // a measured reference, no stored scale
        show();
        redrawPicture();
        if (name.isEmpty())
            return;
        // The entry is complete before anything is stored.
        const QString wholeWidth = wholeWidthLength(*m_session);
        m_session->scales.append(name, wholeWidth, m_session->currentUnit());
        showScaleLibrary(-1);
        const QList<QListWidgetItem*> matches = massstabsliste->findItems(name, Qt::MatchExactly);
        {
            const QSignalBlocker noHandler(massstabsliste);
            massstabsliste->setCurrentItem(matches.constLast());
        }
        // Kept so that an image of another width can be asked about later; last,
        // so that a file that cannot be written leaves the scale listed.
        rememberScaleWidth(m_session->files.path(kScaleWidthsFileName),
            { name, wholeWidth, m_session->currentUnit() }, m_session->source().width());
    });
    // The stored scale is the library's, which no undo touches.
    recordStep(kCalibrationStep);
}

void TForm1::calibrationAbandoned()
{
    guarded(this, [this] {
        discardReference(*m_session);
        show();
        redrawPicture();
    });
    settleHistory();
}

// ---------------------------------------------------------------- measurement files

MeasurementState TForm1::currentMeasurementState() const
{
    MeasurementState state = m_session->measurementState();
    state.scaleBarText = massstab->text();
    return state;
}

MeasurementFile TForm1::currentMeasurementFile()
{
    // Computed once an image, when first needed: a large image takes a moment.
    if (m_imageSha256.isEmpty())
        m_imageSha256 = sha256OfFile(m_imagePath);
    return measurementFileOf(*m_session, m_imagePath, m_imageSha256, massstab->text());
}

void TForm1::keepForRecovery()
{
    if (!m_session->hasImage() || m_imagePath.isEmpty())
        return;
    // Captured only when written, at most once a second, so that a redraw
    // pays nothing for it.
    m_recovery->changed([this]() -> std::optional<MeasurementFile> {
        // A picture with at most a reference is quickly made again: nothing to
        // recover, and keeping none spares opening an image its checksum.
        if (measurementCount(m_session->measurementState()) == 0)
            return std::nullopt;
        try {
            return currentMeasurementFile();
        } catch (const FileError&) {
            // The image went: there is nothing to reopen the session on.
            return std::nullopt;
        }
    });
}

QString TForm1::recoveryDirectory()
{
    // Named after the program, not after the executable that runs the window.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("mensorix/Wiederherstellung"));
}

void TForm1::offerRecovery()
{
    guarded(this, [this] {
        const QString directory = recoveryDirectory();
        RecoveryFile::sweep(directory);
        for (const QString& orphan : RecoveryFile::orphans(directory)) {
            MeasurementFile file;
            try {
                file = readMeasurementFile(orphan, m_session->numbers);
            } catch (const FileError& error) {
                // Kept aside rather than lost: perhaps it can still be mended by hand.
                const QString aside = RecoveryFile::setAside(orphan);
                showMessage(this,
                    QStringLiteral("%1\n\nDie Datei wurde nach \u201E%2\u201C verschoben.")
                        .arg(error.message(),
                            QDir::toNativeSeparators(QFileInfo(aside).absolutePath())));
                continue;
            }
            if (measurementCount(file.state) == 0) {
                RecoveryFile::discardOrphan(orphan);
                continue;
            }
            if (askQuestion(this, recoveryQuestion(file, QFileInfo(orphan).lastModified()),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                != QMessageBox::Yes) {
                RecoveryFile::setAside(orphan);
                continue;
            }
            // Taken over only once restored: a picture not found or not
            // readable leaves the file for the next start.
            if (!restoreMeasurements(file))
                return;
            RecoveryFile::discardOrphan(orphan);
            // Recovered work is in no measurement file yet.
            m_savedState = MeasurementState {};
            updateWindowTitle();
            return;
        }
    });
}

bool TForm1::confirmDiscardMeasurements()
{
    if (!m_session->hasImage())
        return true;
    const MeasurementState state = currentMeasurementState();
    if (!holdsMeasurements(state) || state == m_savedState)
        return true;
    switch (askQuestion(this, QStringLiteral("Die Messungen wurden nicht gespeichert. Speichern?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
        return saveMeasurements();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TForm1::Messungenspeichern1Click()
{
    guarded(this, [this] { saveMeasurements(); });
}

bool TForm1::saveMeasurements()
{
    if (!m_session->hasImage())
        return false;
    const QString chosen = askSaveFileName(SaveDialog::Purpose::Measurements,
        { kMeasurementFileFilter }, 0, imageBaseName() + QStringLiteral(".mxm"));
    if (chosen.isEmpty())
        return false;
    const QString path = chosen.endsWith(QStringLiteral(".mxm"), Qt::CaseInsensitive)
        ? chosen
        : chosen + QStringLiteral(".mxm");
    if (!SaveDialog::mayReplace(this, chosen, path))
        return false;
    const MeasurementFile file = currentMeasurementFile();
    writeMeasurementFile(path, file);
    m_savedState = file.state;
    updateWindowTitle();
    return true;
}

void TForm1::Messungenoeffnen1Click()
{
    guarded(this, [this] {
        if (!confirmDiscardMeasurements())
            return;
        open->setFileMode(QFileDialog::ExistingFile);
        open->setNameFilter(kMeasurementFileFilter);
        open->selectFile(QString());
        const bool chosen = open->exec() == QDialog::Accepted && !open->selectedFiles().isEmpty();
        open->setNameFilter(kImageOpenFilter);
        if (chosen)
            openMeasurements(open->selectedFiles().constFirst());
    });
}

void TForm1::openMeasurements(const QString& path)
{
    const MeasurementFile file = readMeasurementFile(path, m_session->numbers);
    if (restoreMeasurements(file)) {
        m_savedState = file.state;
        updateWindowTitle();
    }
}

bool TForm1::restoreMeasurements(MeasurementFile file)
{
    ImageCheck check = checkImage(file);
    if (check == ImageCheck::Missing) {
        if (askQuestion(this,
                QStringLiteral("Das Bild \u201E%1\u201C der Messungen wurde nicht gefunden. Bild "
                               "auswählen?")
                    .arg(QDir::toNativeSeparators(file.imagePath)),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
            return false;
        open->setFileMode(QFileDialog::ExistingFile);
        open->setNameFilter(kImageOpenFilter);
        open->selectFile(QString());
        if (open->exec() != QDialog::Accepted || open->selectedFiles().isEmpty())
            return false;
        const QString picked = open->selectedFiles().constFirst();
        check = sha256OfFile(picked) == file.imageSha256 ? ImageCheck::Same : ImageCheck::Changed;
        file.imagePath = picked;
    }
    if (check == ImageCheck::Changed
        && askQuestion(this,
               QStringLiteral("Das Bild \u201E%1\u201C ist nicht mehr das Bild, auf dem gemessen "
                              "wurde. Die Messungen trotzdem auf diesem Bild öffnen?")
                   .arg(QDir::toNativeSeparators(file.imagePath)),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return false;
    openImage(file.imagePath);
    // Known already: the recovery file written by the redraw below needs it.
    if (check == ImageCheck::Same)
        m_imageSha256 = file.imageSha256;
    m_session->restoreMeasurementState(file.state);
    {
        const QSignalBlocker noRedraw(massstab);
        massstab->setText(file.state.scaleBarText);
    }
    referenceWidthChanged();
    redrawPicture();
    // Opened measurements are where undo starts.
    startNewHistory();
    return true;
}

// ---------------------------------------------------------------- image and view

void TForm1::ffnen1Click()
{
    guarded(this, [this] {
        if (!confirmDiscardMeasurements())
            return;
        open->setFileMode(QFileDialog::ExistingFile);
        open->setNameFilter(kImageOpenFilter);
        open->selectFile(QString());
        if (open->exec() != QDialog::Accepted || open->selectedFiles().isEmpty())
            return;
        openImage(open->selectedFiles().constFirst());
    });
}

void TForm1::openImageFromFile(const QString& path)
{
    guarded(this, [this, &path] {
        if (confirmDiscardMeasurements())
            openImage(path);
    });
}

void TForm1::openImage(const QString& path)
{
    std::unique_ptr<WorkProgress> progress;
    const QSize size = QImageReader(path).size();
    if (qint64(size.width()) * size.height() >= WorkProgress::largePicturePixels())
        progress
            = std::make_unique<WorkProgress>(this, QStringLiteral("Das Bild wird geöffnet ..."));
    openImageFile(*m_session, path);
    m_imagePath = QFileInfo(path).absoluteFilePath();
    m_imageSha256.clear();
    m_scaleFits.clear();
    // A new image is a new piece of work.
    startNewHistory();
    enableImageControls();
    {
        // A redraw at 100 % would only be replaced by the picture below.
        const QSignalBlocker noRedraw(track);
        track->setValue(100);
    }
    GroupBox1->setTitle(zoomCaption(100));
    // The picture as opened; it is drawn when it comes into view.
    m_drawsMeasurements = false;
    Image1->startPicture(m_session->display.size);
    m_markFrame = QRect();
    if (needsPageWidthView(m_session->display.size, scroller->size()))
        fitPageView();
    showMeasurementPage();
    applySelectedScale();
    m_savedState = currentMeasurementState();
    startNewHistory();
}

void TForm1::enableImageControls()
{
    track->setEnabled(true);
    for (QAction* action : imageActions())
        action->setEnabled(true);
    for (QAction* action : { ROIexport1, ROIimport1, GeoJSONexport1, GeoJSONimport1 })
        action->setEnabled(true);
    Speichern1->setEnabled(true);
}

RenderInputs TForm1::renderInputs() const
{
    RenderInputs inputs;
    inputs.zoomPercent = track->value();
    inputs.lineWidth = linienstaerke->value();
    inputs.whiteLabelBackground = schriftweissunterlegen->isChecked();
    inputs.showReference = Referenzstreckeanzeigen->isChecked();
    inputs.measurementColor = colorFromValue(m_session->measurementColor);
    // A refused length draws no bar until it is mended; the field shows why.
    inputs.scaleBarText = isMarkedRefused(massstab) ? QStringLiteral("0") : massstab->text();
    inputs.unit = m_session->currentUnit();
    inputs.referenceWidth = m_session->referenceWidth();
    inputs.textLabelFont = textschrift->currentFont();
    inputs.textLabelColor = m_session->textLabelColor;
    inputs.defaultLabelFont = Font1->currentFont();
    return inputs;
}

void TForm1::bmpaktualisieren()
{
    guarded(this, [this] { redrawPicture(); });
}

void TForm1::redrawPicture()
{
    drawPicture();
    keepForRecovery();
}

void TForm1::drawPicture()
{
    if (!m_session->hasImage())
        return;
    Session& session = *m_session;
    // An unreadable table changes nothing, not even the zoom.
    session.table.recompute(session.numbers);
    session.display.size = displaySize(session.source().size(), track->value());
    Image1->startPicture(session.display.size);
    m_markFrame = QRect(); // the new picture has no transient drawing
    // Once the control let go of the last pass's pixels: every zoom then
    // draws on the same memory, also the first one to a larger zoom.
    reserveRegionPasses(session.display,
        displaySize(session.source().size(), mensorix::kMaximumZoom), scroller->viewport()->size());
    m_drawsMeasurements = true;
    m_passStart = session.display.state;
    drawRegion(Image1->visibleArea());
    showMarkedMeasurement();
    updateStatistics();
}

void TForm1::drawRegion(const QRect& area)
{
    Session& session = *m_session;
    DisplayBitmap& display = session.display;
    const auto show = [&] {
        Image1->showRegion(display.window.window(), display.window.windowRect().topLeft());
    };
    if (!m_drawsMeasurements) {
        composePlainRegion(session.source(), display, track->value(), area);
        show();
        return;
    }
    display.state = m_passStart;
    try {
        composeRegion(
            session.source(), display, session.table, session.numbers, renderInputs(), area);
    } catch (...) {
        // As after any failed redraw, the plain picture is shown until the
        // next redraw succeeds.
        m_drawsMeasurements = false;
        // Without a plain picture of it the part shows the background.
        if (restorePlainRegion(display))
            show();
        throw;
    }
    show();
}

void TForm1::trackChange()
{
    guarded(this, [this] {
        // The caption tells the slider's value, drawn or not.
        GroupBox1->setTitle(zoomCaption(track->value()));
        // The zoom is not part of what the recovery file keeps.
        drawPicture();
    });
}

void TForm1::zoomTo(int percent)
{
    {
        const QSignalBlocker noHandler(track);
        track->setValue(percent);
    }
    GroupBox1->setTitle(zoomCaption(track->value()));
    drawPicture();
}

void TForm1::ansicht100vhClick()
{
    guarded(this, [this] { zoomTo(100); });
}

void TForm1::ansichtseitenbreiteClick()
{
    guarded(this, [this] { fitPageView(); });
}

void TForm1::fitPageView()
{
    if (m_session->hasImage())
        zoomTo(pageFitZoom(TabSheet1->size(), m_session->source().size()));
}

void TForm1::TabSheet1Show()
{
    guarded(this, [this] { measurementPageShown(); });
}

void TForm1::measurementPageShown()
{
    if (!m_session->table.cell(1, 1).isEmpty())
        redrawPicture();
}

void TForm1::showMeasurementPage()
{
    if (PageControl1->currentWidget() == TabSheet1)
        return;
    {
        const QSignalBlocker noHandler(PageControl1);
        PageControl1->setCurrentWidget(TabSheet1);
    }
    measurementPageShown();
}

void TForm1::massstabslisteClick()
{
    guarded(this, [this] { applySelectedScale(); });
    recordStep(kScaleChoiceStep);
}

void TForm1::applySelectedScale()
{
    if (!Image1->hasPicture())
        return;
    const QListWidgetItem* selected = massstabsliste->currentItem();
    const QString entry = selected && selected->isSelected() ? selected->text() : QString();
    const ScaleChoice choice
        = applyScaleEntry(*m_session, entry, m_session->display.size.width(), scaleFitFor(entry));
    referenceWidthChanged();
    m_scaleInForce->clear();
    if (choice == ScaleChoice::NewReference) {
        showMeasurementPage();
        m_segmentTool->setChecked(true);
        Referenzstreckeanzeigen->setChecked(true);
        return;
    }
    if (choice == ScaleChoice::StoredScale)
        Referenzstreckeanzeigen->setChecked(false);
    redrawPicture();
    if (choice == ScaleChoice::StoredScale)
        m_scaleInForce->setText(appliedScaleStatus(*m_session, entry));
}

ScaleFit TForm1::scaleFitFor(const QString& entry)
{
    const auto mismatch = scaleWidthMismatch(*m_session, entry);
    if (!mismatch)
        return ScaleFit::Stretch;
    // Asked once per image and scale: choosing the scale again keeps the answer.
    const auto answered = m_scaleFits.constFind(entry);
    if (answered != m_scaleFits.constEnd())
        return *answered;
    const QStringList choices = { scaleFitChoice(*m_session, *mismatch, ScaleFit::PerPixel),
        scaleFitChoice(*m_session, *mismatch, ScaleFit::Stretch) };
    const ScaleFit fit = askChoice(this, scaleWidthQuestion(*m_session, *mismatch), choices, 0) == 1
        ? ScaleFit::Stretch
        : ScaleFit::PerPixel;
    m_scaleFits.insert(entry, fit);
    return fit;
}

// ---------------------------------------------------------------- undo and redo

HistoryPoint TForm1::historyPoint() const
{
    HistoryPoint point;
    point.measurements = m_session->measurementState();
    point.measurements.scaleBarText = massstab->text();
    point.unitCaption = GroupBox5->title();
    return point;
}

HistoryPoint TForm1::applyHistoryPoint(const HistoryPoint& point)
{
    m_session->restoreMeasurementState(point.measurements);
    {
        const QSignalBlocker noHandler(massstab);
        massstab->setText(point.measurements.scaleBarText);
    }
    GroupBox5->setTitle(point.unitCaption);
    referenceWidthChanged();
    // A cell that cannot be drawn is reported; the point is in effect all the same.
    guarded(this, [this] { redrawPicture(); });
    return historyPoint();
}

void TForm1::startNewHistory()
{
    m_history->restart(historyPoint());
    updateUndoActions();
}

bool TForm1::measurementHalfMade() const
{
    return m_session->tools.segmentOpen || m_session->tools.areaOpen;
}

bool TForm1::calibrating() const
{
    return m_form2 && m_form2->isVisible();
}

void TForm1::recordStep(const QString& name, MeasurementHistory::Merge merge)
{
    guarded(this, [&] {
        if (!measurementHalfMade() && !calibrating())
            m_history->record(name, historyPoint(), merge);
        updateUndoActions();
    });
}

void TForm1::recordToolStep()
{
    guarded(this, [this] {
        if (!measurementHalfMade() && !calibrating()) {
            const HistoryPoint now = historyPoint();
            QString name = changedKind(m_history->resting().measurements, now.measurements);
            if (name.isEmpty())
                name = toolKind(activeTool());
            m_history->record(name, now);
        }
        updateUndoActions();
    });
}

void TForm1::settleHistory()
{
    guarded(this, [this] {
        if (!measurementHalfMade() && !calibrating())
            m_history->settle(historyPoint());
        updateUndoActions();
    });
}

void TForm1::updateUndoActions()
{
    const QUndoStack& stack = m_history->stack();
    // While a measurement is being made, undo gives it up first.
    const bool halfMade = measurementHalfMade();
    QString undoStep;
    if (halfMade)
        undoStep = lastKind(m_session->table);
    else if (stack.canUndo())
        undoStep = stack.undoText();
    Rueckgaengig1->setEnabled(halfMade || stack.canUndo());
    Rueckgaengig1->setText(stepCaption(kUndoCaption, undoStep));
    Wiederholen1->setEnabled(stack.canRedo());
    Wiederholen1->setText(
        stepCaption(kRedoCaption, stack.canRedo() ? stack.redoText() : QString()));
    updateWindowTitle();
}

void TForm1::Rueckgaengig1Click()
{
    guarded(this, [this] {
        if (calibrating())
            return;
        if (measurementHalfMade())
            m_history->settle(applyHistoryPoint(m_history->resting()));
        else
            m_history->undo();
        updateUndoActions();
    });
}

void TForm1::Wiederholen1Click()
{
    guarded(this, [this] {
        if (calibrating())
            return;
        m_history->redo();
        updateUndoActions();
    });
}
