/*
 * Passes a line edit's text through m_take and stores only what comes back; other editors keep
 * Qt's own handling.
 */
#include "app/numbercelldelegate.h"

#include <QLineEdit>

NumberCellDelegate::NumberCellDelegate(Take take, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_take(std::move(take))
{
}

void NumberCellDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // An empty string counts as taken and clears the cell; only nullopt leaves it alone.
    if (const std::optional<QString> taken = m_take(index, line->text()))
        model->setData(index, *taken, Qt::EditRole);
}
