#include "app/scalepanel.h"

#include "app/shortcutkey.h"
#include "model/scalelibrary.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace mensorix;

namespace {

QString caption(const char* text)
{
    return QCoreApplication::translate("TForm1", text);
}

QString scaleBarCaption(const QString& unit)
{
    return QCoreApplication::translate("TForm1", "Maßstabsbalken [%1]").arg(unit);
}

} // namespace

ScalePanel::ScalePanel(Session& session, QWidget* column)
    : QObject(column)
    , m_session(session)
{
    scaleBarBox = new QGroupBox(caption(QT_TRANSLATE_NOOP("TForm1", "Maßstabsbalken  []")), column);
    scaleBarBox->setObjectName(QStringLiteral("GroupBox5"));
    scaleBarBox->setFixedHeight(48);
    // The caption follows the unit wherever the unit is set.
    connect(&session, &Session::unitChanged, this,
        [this] { scaleBarBox->setTitle(scaleBarCaption(m_session.shownUnit())); });
    scaleBarLength = new QLineEdit(QStringLiteral("0"), scaleBarBox);
    scaleBarLength->setObjectName(QStringLiteral("massstab"));
    scaleBarLength->installEventFilter(this);
    connect(scaleBarLength, &QLineEdit::textChanged, this, &ScalePanel::lengthEdited);
    scaleBarLength->setGeometry(8, 17, 143, 21);

    libraryBox = new QGroupBox(caption(QT_TRANSLATE_NOOP("TForm1", "Maßstäbe")), column);
    libraryBox->setObjectName(QStringLiteral("GroupBox6"));
    libraryBox->setFixedHeight(203);
    auto* layout = new QVBoxLayout(libraryBox);
    layout->setContentsMargins(8, 4, 8, 8);
    library = new QListWidget(libraryBox);
    library->setObjectName(QStringLiteral("massstabsliste"));
    removeScale
        = new QPushButton(caption(QT_TRANSLATE_NOOP("TForm1", "Messung löschen")), libraryBox);
    removeScale->setObjectName(QStringLiteral("massstabloeschen"));
    removeScale->setFlat(true);
    removeScale->setFixedHeight(25);
    connect(library, &QListWidget::itemClicked, this, &ScalePanel::scaleClicked);
    connect(removeScale, &QPushButton::clicked, this, &ScalePanel::removeClicked);
    layout->addWidget(library, 1);
    layout->addSpacing(7);
    layout->addWidget(removeScale);
}

QString ScalePanel::entryOf(const QListWidgetItem& item)
{
    const QVariant entry = item.data(Qt::UserRole);
    return entry.isValid() ? entry.toString() : item.text();
}

void ScalePanel::showStore()
{
    m_store->clear();
    m_store->addItems(m_session.scales.lines());
}

void ScalePanel::showLibrary(int selectedIndex)
{
    showStore();
    const QSignalBlocker noHandler(library);
    library->clear();
    library->addItems(ScaleLibrary::sortedListEntries(m_session.scales.names()));
    // The entry that starts a new reference speaks the interface's language
    // and keeps its German place, the row the settings store.
    for (int row = 0; row < library->count(); ++row) {
        QListWidgetItem* item = library->item(row);
        if (item->text() == kNewReferenceEntry) {
            item->setData(Qt::UserRole, kNewReferenceEntry);
            item->setText(caption(QT_TRANSLATE_NOOP("TForm1", "Messung durchführen ...")));
        }
    }
    library->setCurrentRow(selectedIndex);
}

QString ScalePanel::chosenEntry() const
{
    const QListWidgetItem* selected = library->currentItem();
    return selected && selected->isSelected() ? entryOf(*selected) : QString();
}

void ScalePanel::showCalibrationInForce(QLabel* status)
{
    const QString& entry = m_session.scaleEntryInForce();
    // A scale deleted since, which undo may bring back into force, is named nowhere.
    const bool gone
        = !entry.isEmpty() && entry != kNewReferenceEntry && !m_session.scales.findLast(entry);
    // Of several equal names the one marked stays, else the last, which choosing applies.
    int row = -1;
    if (!gone && !entry.isEmpty()) {
        const int current = library->currentRow();
        if (current >= 0 && entryOf(*library->item(current)) == entry)
            row = current;
        for (int i = library->count() - 1; row < 0 && i >= 0; --i) {
            if (entryOf(*library->item(i)) == entry)
                row = i;
        }
    }
    {
        const QSignalBlocker noHandler(library);
        library->setCurrentRow(row);
    }
    status->setText(gone ? QString() : m_session.calibrationStatus());
}

bool ScalePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scaleBarLength && event->type() == QEvent::KeyPress) {
        // Digits and a decimal point or comma only. Shortcuts such as Ctrl+V
        // pass; what they paste is checked like typed text.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (!isShortcutKey(*key) && typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()
            && typed[0] != QLatin1Char('.') && typed[0] != QLatin1Char(','))
            return true;
    }
    if (watched == scaleBarLength && event->type() == QEvent::FocusOut)
        emit lengthLeft();
    return QObject::eventFilter(watched, event);
}
