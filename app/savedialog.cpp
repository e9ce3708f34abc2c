#include "app/savedialog.h"

#include "app/handlerguard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace {

// "Bitmap (*.bmp)" gives "bmp".
QString extensionOf(const QString& filter)
{
    // Only the first extension counts: "JPEG (*.jpg *.jpeg)" gives "jpg". A filter without one,
    // such as "*", gives an empty string and so no suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

SaveDialog::SaveDialog(QFileDialog* dialog)
    : m_dialog(dialog)
{
    // The size choice sits below the file type, in the dialog's own layout.
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setAcceptMode(QFileDialog::AcceptSave);
    m_sizeLabel = new QLabel(QCoreApplication::translate("SaveDialog", "Größe:"), m_dialog);
    m_sizes = new QComboBox(m_dialog);
    m_sizes->setObjectName(QStringLiteral("groesse"));
    m_sizeLabel->setBuddy(m_sizes);
    placeSizeChoice();
    m_followsFilter = QObject::connect(m_dialog, &QFileDialog::filterSelected, m_dialog,
        [this](const QString& filter) { m_dialog->setDefaultSuffix(extensionOf(filter)); });
}

SaveDialog::~SaveDialog()
{
    // The dialog belongs to the window and may outlive this object.
    QObject::disconnect(m_followsFilter);
}

void SaveDialog::placeSizeChoice()
{
    auto* grid = qobject_cast<QGridLayout*>(m_dialog->layout());
    // Without a grid there is nowhere to put the choice yet, and ask() tries again later; the
    // indexOf() test keeps that second call from adding the widgets twice.
    if (!grid || grid->indexOf(m_sizes) >= 0)
        return;
    // Rows count from 0, so rowCount() is the first free one: a grid of three rows gets the choice
    // in row 3.
    const int row = grid->rowCount();
    grid->addWidget(m_sizeLabel, row, 0);
    grid->addWidget(m_sizes, row, 1);
}

SaveDialog::Choice SaveDialog::ask(Purpose purpose, const QStringList& filters, int filterIndex,
    const QString& name, const QString& imageFolder, const QStringList& sizes, int size)
{
    m_dialog->setNameFilters(filters);
    const QString filter = filters.value(filterIndex);
    m_dialog->selectNameFilter(filter);
    // filterSelected reports the user's choice, not one made by code, so the suffix for the
    // starting filter is set by hand.
    m_dialog->setDefaultSuffix(extensionOf(filter));
    const QString folder = m_folders.value(purpose, imageFolder);
    // With neither a remembered folder nor an image folder, the dialog stays where it last was.
    if (!folder.isEmpty())
        m_dialog->setDirectory(folder);
    m_dialog->selectFile(name);
    // A dialog that made its controls only now gets the choice now.
    placeSizeChoice();
    m_sizes->clear();
    m_sizes->addItems(sizes);
    // With three sizes, 5 becomes 2 and -1 becomes 0. The inner max() keeps the upper bound at 0
    // for an empty list, since std::clamp needs its bounds in order.
    m_sizes->setCurrentIndex(std::clamp(size, 0, std::max(0, int(sizes.size()) - 1)));
    m_sizeLabel->setVisible(!sizes.isEmpty());
    m_sizes->setVisible(!sizes.isEmpty());

    Choice choice;
    if (m_dialog->exec() != QDialog::Accepted || m_dialog->selectedFiles().isEmpty())
        return choice;
    choice.path = m_dialog->selectedFiles().constFirst();
    choice.filter = std::max(0, int(filters.indexOf(m_dialog->selectedNameFilter())));
    // An empty size box has index -1, which becomes 0; when no sizes were offered, this 0 stands
    // for none of them.
    choice.size = std::max(0, m_sizes->currentIndex());
    m_folders.insert(purpose, QFileInfo(choice.path).absolutePath());
    return choice;
}

bool SaveDialog::mayReplace(QWidget* parent, const QString& chosen, const QString& written)
{
    if (written == chosen || !QFileInfo::exists(written))
        return true;
    return mensorix::askQuestion(parent,
               QCoreApplication::translate(
                   "SaveDialog", "%1 existiert bereits.\nSoll die Datei ersetzt werden?")
                   .arg(QFileInfo(written).fileName()),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
