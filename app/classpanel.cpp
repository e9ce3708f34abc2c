#include "app/classpanel.h"

#include "app/elidedlabel.h"
#include "app/handlerguard.h"
#include "session/session.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace mensorix;

namespace {

QString caption(const char* text)
{
    return QCoreApplication::translate("TForm1", text);
}

QPushButton* flatButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setFixedHeight(25);
    return button;
}

QIcon swatch(const QColor& color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

} // namespace

ClassPanel::ClassPanel(Session& session, Document& document, QWidget* column, QWidget* dialogParent)
    : QObject(column)
    , m_session(session)
    , m_editing(session, document)
    , m_dialogParent(dialogParent)
{
    box = new QGroupBox(caption(QT_TRANSLATE_NOOP("TForm1", "Klassen")), column);
    box->setObjectName(QStringLiteral("GroupBoxKlassen"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(2);
    list = new QListWidget(box);
    list->setObjectName(QStringLiteral("klassen"));
    list->setMinimumHeight(80);
    name = new QLineEdit(box);
    name->setObjectName(QStringLiteral("klassenname"));
    addButton = flatButton(
        caption(QT_TRANSLATE_NOOP("TForm1", "Neue Klasse")), QStringLiteral("klasseneu"), box);
    renameButton = flatButton(caption(QT_TRANSLATE_NOOP("TForm1", "Umbenennen")),
        QStringLiteral("klasseumbenennen"), box);
    colorButton = flatButton(
        caption(QT_TRANSLATE_NOOP("TForm1", "Farbe ...")), QStringLiteral("klassefarbe"), box);
    removeButton = flatButton(
        caption(QT_TRANSLATE_NOOP("TForm1", "Löschen")), QStringLiteral("klasseloeschen"), box);
    layout->addWidget(list, 1);
    layout->addSpacing(4);
    layout->addWidget(name);
    for (QPushButton* button : { addButton, renameButton, colorButton, removeButton })
        layout->addWidget(button);

    colorDialog = new QColorDialog(dialogParent);
    colorDialog->setObjectName(QStringLiteral("klassenfarbdialog"));
    status = new ElidedLabel(QString(), dialogParent);
    status->setObjectName(QStringLiteral("klasseninfo"));
    status->hide();

    // A click chooses the class, also the one already chosen, and gives it to
    // the selected measurement.
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        guarded(m_dialogParent, [&] {
            const int index = list->row(item);
            choose(index);
            if (m_selectedRow)
                m_editing.assign(m_selectedRow(), index);
            updateStatus();
        });
    });
    connect(list, &QListWidget::currentRowChanged, this,
        [this](int row) { guarded(m_dialogParent, [&] { choose(row); }); });
    connect(addButton, &QPushButton::clicked, this,
        [this] { guarded(m_dialogParent, [this] { addClicked(); }); });
    connect(name, &QLineEdit::returnPressed, this,
        [this] { guarded(m_dialogParent, [this] { addClicked(); }); });
    connect(renameButton, &QPushButton::clicked, this,
        [this] { guarded(m_dialogParent, [this] { renameClicked(); }); });
    connect(colorButton, &QPushButton::clicked, this,
        [this] { guarded(m_dialogParent, [this] { colorClicked(); }); });
    connect(removeButton, &QPushButton::clicked, this,
        [this] { guarded(m_dialogParent, [this] { removeClicked(); }); });
}

void ClassPanel::load(QStringList* messages)
{
    m_editing.load(messages);
    showClasses();
}

void ClassPanel::showClasses()
{
    {
        const QSignalBlocker noHandler(list);
        list->clear();
        const ClassList& classes = m_session.classes;
        list->addItem(QCoreApplication::translate("ClassList", "Ohne Klasse"));
        for (int index = 1; index < classes.count(); ++index)
            list->addItem(
                new QListWidgetItem(swatch(classes.at(index).color), classes.name(index)));
        list->setCurrentRow(m_session.currentClass);
    }
    enableButtons();
    updateStatus();
}

void ClassPanel::updateStatus()
{
    // A user who never made a class sees the status bar as it always was.
    const bool shown = m_session.classes.count() > 1;
    status->setVisible(shown);
    if (shown)
        status->setText(m_editing.statusText());
}

void ClassPanel::measurementsRestored()
{
    m_editing.adoptClassesOfMeasurements();
    showClasses();
}

void ClassPanel::watchKeys(QObject* widget)
{
    widget->installEventFilter(this);
}

int ClassPanel::chosenIndex() const
{
    return m_session.currentClass;
}

void ClassPanel::enableButtons()
{
    const bool ownClass = list->currentRow() > 0;
    for (QPushButton* button : { renameButton, colorButton, removeButton })
        button->setEnabled(ownClass);
}

bool ClassPanel::accepted(const QString& refusal)
{
    if (refusal.isEmpty())
        return true;
    showMessage(m_dialogParent, refusal);
    return false;
}

void ClassPanel::choose(int index)
{
    if (!m_editing.choose(index))
        return;
    enableButtons();
    updateStatus();
    emit classChosen(index);
}

void ClassPanel::addClicked()
{
    if (!accepted(m_editing.add(name->text())))
        return;
    name->clear();
    showClasses();
}

void ClassPanel::renameClicked()
{
    if (!accepted(m_editing.rename(list->currentRow(), name->text())))
        return;
    name->clear();
    showClasses();
}

void ClassPanel::colorClicked()
{
    const int index = list->currentRow();
    if (index <= 0)
        return;
    colorDialog->setCurrentColor(m_session.classes.at(index).color);
    if (colorDialog->exec() != QDialog::Accepted)
        return;
    if (!accepted(m_editing.recolor(index, colorDialog->selectedColor())))
        return;
    showClasses();
}

void ClassPanel::removeClicked()
{
    const int index = list->currentRow();
    if (index <= 0)
        return;
    const QString removed = m_session.classes.name(index);
    if (askQuestion(m_dialogParent,
            QCoreApplication::translate(
                "TForm1", "Klasse „%1“ löschen? Ihre Messungen gehören dann zu „Ohne Klasse“.")
                .arg(removed),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!accepted(m_editing.remove(index)))
        return;
    showClasses();
}

bool ClassPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The picture's own menu, not the scroll area's around it.
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->contextMenuPolicy() == Qt::CustomContextMenu)
        m_contextMenuAt = static_cast<QContextMenuEvent*>(event)->pos();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int index = key->key() - Qt::Key_1;
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && index >= 0 && index < 9
            && index < m_session.classes.count()) {
            {
                const QSignalBlocker noHandler(list);
                list->setCurrentRow(index);
            }
            guarded(m_dialogParent, [&] { choose(index); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
