// Building the main window's controls: menus, tool bar, pages, the column
// beside them, the status bar and the dialogs, with their signals connected
// to the handlers in tform1.cpp.
#include "app/dialogs/tform2.h"
#include "app/dialogs/tform3.h"
#include "app/elidedlabel.h"
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/measuringview.h"
#include "app/numbercelldelegate.h"
#include "app/quickstart.h"
#include "app/scalepanel.h"
#include "app/settingspage.h"
#include "app/tform1.h"
#include "app/tform1texts.h"
#include "app/toolbaricons.h"
#include "model/typedcell.h"
#include "usecases/programstart.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace mensorix;

namespace {

// A 756-pixel page control beside a 161-pixel column of group boxes.
constexpr int kColumnWidth = 161;
constexpr int kColumnGap = 5;
constexpr int kColumnRightMargin = 13;
constexpr int kToolButtonWidth = 25;

QString padded(const QString& caption, int blanks)
{
    return caption + QString(blanks, u' ');
}

template <typename T> T* named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

} // namespace

void TForm1::buildMenus()
{
    QMenuBar* bar = named(new QMenuBar(this), QStringLiteral("MainMenu1"));
    setMenuBar(bar);

    QMenu* file = named(bar->addMenu(tr("&Datei")), QStringLiteral("Datei1"));
    ffnen1 = named(file->addAction(toolBarIcon(QStringLiteral("oeffnen")), tr("&Oeffnen")),
        QStringLiteral("ffnen1"));
    Speichern1 = named(file->addAction(toolBarIcon(QStringLiteral("speichern2")), tr("&Speichern")),
        QStringLiteral("Speichern1"));
    Messungenspeichern1 = named(
        file->addAction(tr("&Messungen speichern ...")), QStringLiteral("Messungenspeichern1"));
    Messungenspeichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Messungenoeffnen1
        = named(file->addAction(tr("Messungen ö&ffnen ...")), QStringLiteral("Messungenoeffnen1"));
    connect(Messungenspeichern1, &QAction::triggered, this, &TForm1::Messungenspeichern1Click);
    connect(Messungenoeffnen1, &QAction::triggered, this, &TForm1::Messungenoeffnen1Click);
    named(file->addSeparator(), QStringLiteral("N1"));
    Beenden1 = named(file->addAction(toolBarIcon(QStringLiteral("ToolButton5")), tr("&Beenden")),
        QStringLiteral("Beenden1"));
    connect(Beenden1, &QAction::triggered, this, &TForm1::ToolButton5Click);
    connect(ffnen1, &QAction::triggered, this, &TForm1::ffnen1Click);

    buildEditMenu(bar);

    QMenu* settings = named(bar->addMenu(tr("&Einstellungen")), QStringLiteral("Einstellungen1"));
    settings->menuAction()->setVisible(false);

    MailanAutor1 = named(bar->addAction(tr("&Mail an Autor")), QStringLiteral("MailanAutor1"));
    MailanAutor1->setVisible(false);
    connect(MailanAutor1, &QAction::triggered, this, &TForm1::MailanAutor1Click);

    QMenu* help = named(bar->addMenu(tr("&Hilfe")), QStringLiteral("Hilfe1"));
    QAction* quickStart
        = named(help->addAction(tr("&Kurzanleitung")), QStringLiteral("Kurzanleitung1"));
    quickStart->setShortcut(QKeySequence::HelpContents);
    connect(quickStart, &QAction::triggered, this,
        [this] { guarded(this, [this] { showQuickStart(this); }); });
    QAction* about = named(help->addAction(tr("Ü&ber Mensorix")), QStringLiteral("UeberMensorix1"));
    connect(about, &QAction::triggered, this, [this] {
        guarded(this, [this] { showInformation(this, tr("Über Mensorix"), aboutText()); });
    });

    PopupMenu1 = named(new QMenu(this), QStringLiteral("PopupMenu1"));
    TabelleinZwischenablagekopieren1
        = named(PopupMenu1->addAction(tr("&Tabelle in Zwischenablage kopieren")),
            QStringLiteral("TabelleinZwischenablagekopieren1"));
    connect(TabelleinZwischenablagekopieren1, &QAction::triggered, this,
        &TForm1::TabelleinZwischenablagekopieren1Click);
    connect(Speichern1, &QAction::triggered, this, &TForm1::Speichern1Click);

    // The values with their units, for spreadsheets; above the separator before "Beenden".
    CSVexport1 = named(
        new QAction(tr("Messwerte e&xportieren (CSV) ..."), this), QStringLiteral("CSVexport1"));
    file->insertAction(file->actions().at(file->actions().indexOf(Beenden1) - 1), CSVexport1);
    connect(CSVexport1, &QAction::triggered, this, &TForm1::CSVexport1Click);
}

void TForm1::buildEditMenu(QMenuBar* bar)
{
    QMenu* edit = named(bar->addMenu(tr("&Bearbeiten")), QStringLiteral("Bearbeiten1"));
    Rueckgaengig1 = named(edit->addAction(undoCaption()), QStringLiteral("Rueckgaengig1"));
    Rueckgaengig1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Wiederholen1 = named(edit->addAction(redoCaption()), QStringLiteral("Wiederholen1"));
    Wiederholen1->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) });
    connect(Rueckgaengig1, &QAction::triggered, this, &TForm1::Rueckgaengig1Click);
    connect(Wiederholen1, &QAction::triggered, this, &TForm1::Wiederholen1Click);
    connect(&m_document->undoStack(), &QUndoStack::indexChanged, this, &TForm1::updateUndoActions);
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
    m_view100 = addToolAction(QStringLiteral("ansicht100vh"), tr("Ansicht 100%"), false);
    connect(m_view100, &QAction::triggered, this, &TForm1::ansicht100vhClick);
    m_viewPageWidth
        = addToolAction(QStringLiteral("ansichtseitenbreite"), tr("Ansicht Seitenbreite"), false);
    connect(m_viewPageWidth, &QAction::triggered, this, &TForm1::ansichtseitenbreiteClick);
    addSeparator(QStringLiteral("ToolButton9"));

    m_toolGroup = new QActionGroup(this);
    m_toolGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // One button per tool of the toolbox, with its key in its tool tip.
    for (const std::unique_ptr<Tool>& tool : m_toolbox->tools()) {
        QAction* action = addToolAction(tool->name(), tr(tool->hint()), true);
        // The action carries its tool, so the pressed button names it directly.
        action->setData(QVariant::fromValue(tool->id()));
        action->setShortcut(tool->key());
        m_toolGroup->addAction(action);
        if (tool->id() == ToolId::SeparateSegment)
            m_segmentTool = action;
        if (tool->id() == ToolId::TextLabel)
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
    connect(addToolAction(QStringLiteral("ToolButton2"), tr("Farbe der Messlinien"), false),
        &QAction::triggered, this, &TForm1::ToolButton2Click);
    addSeparator(QStringLiteral("ToolButton3"));
    QToolButton* lengthExport = addToolButton(
        QStringLiteral("ToolButton7"), tr("Längenmessungen speichern (txt)"), false);
    m_lengthExport = lengthExport->defaultAction();
    // The length export is built in but not offered on screen.
    for (QAction* action : ToolBar1->actions())
        if (ToolBar1->widgetForAction(action) == lengthExport)
            action->setVisible(false);
    m_quotientReport = addToolAction(QStringLiteral("ToolButton13"),
        tr("Längen-Breiten-Quotient errechnen und speichern (txt)"), false);
    m_copyTable = addToolAction(
        QStringLiteral("ToolButton15"), tr("Messwerttabelle in Zwischenablage kopieren"), false);
    addSeparator(QStringLiteral("ToolButton8"));
    m_deleteMarked
        = addToolAction(QStringLiteral("ToolButton10"), tr("Markierte Messung löschen"), false);
    addSeparator(QStringLiteral("ToolButton11"));
    connect(addToolAction(QStringLiteral("ToolButton5"), tr("Programm beenden"), false),
        &QAction::triggered, this, &TForm1::ToolButton5Click);

    connect(m_deleteMarked, &QAction::triggered, this, &TForm1::ToolButton10Click);
    connect(m_lengthExport, &QAction::triggered, this, &TForm1::ToolButton7Click);
    connect(m_quotientReport, &QAction::triggered, this, &TForm1::ToolButton13Click);
    connect(m_copyTable, &QAction::triggered, this, &TForm1::ToolButton15Click);

    for (QAction* action : imageActions())
        action->setEnabled(false);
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

    PageControl1->addTab(TabSheet1, padded(tr("Messbild"), 29));
    PageControl1->addTab(TabSheet2, padded(tr("Messwerte"), 30));
    PageControl1->addTab(TabSheet3, padded(tr("Einstellungen"), 26));
    PageControl1->addTab(TabSheet4, tr("Maßstabsbalken im  Batch-Betrieb"));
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
    connect(werte, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        massstaberkennen1->setVisible(false);
        PopupMenu1->popup(werte->viewport()->mapToGlobal(at));
    });
    keepTableSelectionInStep();
    // The table's revision as the typed text reached it: a refused text leaves
    // it, and then nothing is drawn anew.
    auto revisionBefore = std::make_shared<quint64>(0);
    werte->setItemDelegate(new NumberCellDelegate(
        [this, revisionBefore](
            const QModelIndex& index, const QString& typed) -> std::optional<QString> {
            *revisionBefore = m_session->table.revision();
            std::optional<QString> taken;
            guarded(this, [&] {
                taken = typedCellText(
                    m_session->table, index.column(), index.row(), typed, m_session->numbers);
            });
            return taken;
        },
        werte));
    // Connected after the view's own slot, so the typed text is in the table.
    // The edit is recomputed and drawn at once, so that its step, the picture
    // and every export show the same values.
    connect(
        werte->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this, revisionBefore] {
            m_editing->cellEdited(m_session->table.revision() != *revisionBefore);
        });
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
    // A click on the row already marked selects its measurement too.
    connect(werte, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        guarded(this, [this, &index] { m_toolbox->rowMarked(index.row()); });
    });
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
    m_measuringView = new MeasuringView;
    TabSheet1 = m_measuringView;
    scroller = m_measuringView->scroller();
    Image1 = m_measuringView->image();
    connect(Image1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        massstaberkennen1->setVisible(true);
        PopupMenu1->popup(Image1->mapToGlobal(at));
    });
    Image1->setRegionSource([this](const QRect& area) noexcept {
        // An error here showed when the picture was redrawn; what could be
        // drawn stays shown.
        try {
            drawRegion(area);
        } catch (...) {
        }
    });
    connect(m_measuringView, &MeasuringView::pressed, this,
        [this](QPoint at) { Image1MouseDown(at.x(), at.y()); });
    connect(m_measuringView, &MeasuringView::moved, this,
        [this](QPoint at) { Image1MouseMove(at.x(), at.y()); });
    connect(m_measuringView, &MeasuringView::released, this,
        [this](QPoint at) { Image1MouseUp(at.x(), at.y()); });
    connect(m_measuringView, &MeasuringView::wheelZoom, this, &TForm1::zoomAtPointer);
    buildTracingOptions();
}

void TForm1::buildSettingsPage()
{
    m_settingsPage = new SettingsPage(m_session->drawing);
    TabSheet3 = m_settingsPage;
    Referenzstreckeanzeigen = m_settingsPage->showReference;
    GroupBox2 = m_settingsPage->lineWidthBox;
    linienstaerke = m_settingsPage->lineWidth;
    schriftweissunterlegen = m_settingsPage->whiteLabelBackground;
    Messbilddateioeffnen = m_settingsPage->openSavedImage;
    Messwertdateioeffnen = m_settingsPage->openSavedReport;
    CheckBoxDateikalibrierung = m_settingsPage->fileCalibration;
    balkenstil = m_settingsPage->scaleBarStyle;
    zuloeschendermesswert = m_settingsPage->markedRow;
    xgroessebeireferenz = m_settingsPage->referenceWidth;
    massstaebe = m_settingsPage->scaleStore;
    m_scalePanel->setStore(massstaebe);
    connect(m_settingsPage, &SettingsPage::lineWidthChanged, this, &TForm1::linienstaerkeChange);
    connect(m_settingsPage, &SettingsPage::scaleBarStyleChanged, this, &TForm1::balkenstilChange);
    // Kept in a file of its own once the user changed it.
    connect(m_settingsPage, &SettingsPage::fileCalibrationToggled, this,
        [this](bool on) { guarded(this, [&] { keepFileCalibrationSetting(*m_session, on); }); });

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
    auto* group
        = named(new QGroupBox(tr("Bilder öffnen"), TabSheet4), QStringLiteral("bilderoeffnen"));
    group->setGeometry(4, 2, 308, 630);
    group->hide();
    bilderoeffnen = group;
    auto* button1
        = named(new QPushButton(QStringLiteral("Button1"), group), QStringLiteral("Button1"));
    button1->setGeometry(8, 16, 292, 41);
    batchliste = named(new QListWidget(group), QStringLiteral("batchliste"));
    batchliste->setGeometry(2, 70, 304, 558);
    connect(button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    auto* button2 = named(
        new QPushButton(tr("Maßstabsbalken einfügen"), TabSheet4), QStringLiteral("Button2"));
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

    m_scalePanel = new ScalePanel(*m_session, column);
    GroupBox5 = m_scalePanel->scaleBarBox;
    massstab = m_scalePanel->scaleBarLength;
    GroupBox6 = m_scalePanel->libraryBox;
    massstabsliste = m_scalePanel->library;
    massstabloeschen = m_scalePanel->removeScale;
    connect(m_scalePanel, &ScalePanel::lengthEdited, this, &TForm1::massstabChange);
    connect(m_scalePanel, &ScalePanel::lengthLeft, this, &TForm1::massstabExit);
    connect(m_scalePanel, &ScalePanel::scaleClicked, this, &TForm1::massstabslisteClick);
    connect(m_scalePanel, &ScalePanel::removeClicked, this, &TForm1::massstabloeschenClick);

    layout->addWidget(GroupBox1);
    layout->addSpacing(2);
    layout->addWidget(GroupBox5);
    layout->addSpacing(11);
    layout->addWidget(GroupBox6);
    buildScaleBarFinding(column);
    layout->addSpacing(4);
    layout->addWidget(massstaberkennen);
    layout->addSpacing(11);
    layout->addWidget(buildClassPanel(column));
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
        QCoreApplication::translate("MeasuringTools", "Entfernung: ")
            + QStringLiteral("8888888,88888888 WWWWW"),
        QCoreApplication::translate("MeasuringTools", "Winkel: ") + QStringLiteral("359,99° ") };
    for (int i = 0; i < 3; ++i) {
        m_statusPanels[i]
            = named(new ElidedLabel(longest[i], status), QStringLiteral("statusPanel%1").arg(i));
        m_statusPanels[i]->setFixedWidth(
            std::max(widths[i], m_statusPanels[i]->sizeHint().width()));
        m_statusPanels[i]->clear();
        status->addWidget(m_statusPanels[i]);
    }
    // The stored scale in force, beside the panels the pointer fills.
    m_scaleInForce = named(new ElidedLabel(QString(), status), QStringLiteral("massstabinfo"));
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
    connect(textschrift, &QFontDialog::currentFontChanged, this,
        [this](const QFont& font) { m_session->drawing.textLabelFont = font; });
    connect(Font1, &QFontDialog::currentFontChanged, this,
        [this](const QFont& font) { m_session->drawing.defaultLabelFont = font; });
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
    // On the image tab the same key copies the table as the pop-up entry does,
    // without the button's notice; a focused text field keeps its own Ctrl+C.
    auto* copyOnImage = named(new QAction(TabSheet1), QStringLiteral("TabelleKopierenBild"));
    copyOnImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copyOnImage->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    TabSheet1->addAction(copyOnImage);
    connect(copyOnImage, &QAction::triggered, this, [this] {
        if (m_copyTable->isEnabled())
            TabelleinZwischenablagekopieren1Click();
    });
    // The tool tips add the key when they are shown; the hints stay as they are.
    for (QToolButton* button : ToolBar1->findChildren<QToolButton*>())
        button->installEventFilter(this);

    Image1->installEventFilter(this);
    werte->installEventFilter(this);
    scroller->viewport()->installEventFilter(this);
    scroller->installEventFilter(this);
}
