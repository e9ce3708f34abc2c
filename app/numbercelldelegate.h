#pragma once

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

// The grid's editor: what the user typed reaches the table only once taken;
// refused text leaves the cell as it was.
class NumberCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The text to store for a typed one, or none when it was refused (the
    // function tells the user why).
    using Take = std::function<std::optional<QString>(const QModelIndex&, const QString&)>;
    NumberCellDelegate(Take take, QObject* parent);

    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Take m_take;
};
