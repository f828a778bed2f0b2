/*
 * rows_ holds the count the views were last told. itemsChanged checks each reported change against
 * it before passing the change on as a narrow insert, remove or change.
 */
#include "qt/qt_list_model.h"

namespace zorv::qt {

ListLinesModel::ListLinesModel(const ListControl& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(list.ListCount()) {}

int ListLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant ListLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::fromStdString(list_.List(index.row()));
}

void ListLinesModel::itemsChanged() {
    using Kind = ListControl::ItemsChange::Kind;
    const int count = list_.ListCount();
    const ListControl::ItemsChange& change = list_.LastItemsChange();
    const int last = change.index + change.count - 1;
    // The change is used only when the new count agrees with it. With rows_ at 10, three lines
    // inserted at 4 give a count of 13 and new rows 4..6. Any mismatch falls through to a full
    // reset.
    if (change.kind == Kind::Inserted && count == rows_ + change.count && change.index <= rows_) {
        beginInsertRows(QModelIndex(), change.index, last);
        rows_ = count;
        endInsertRows();
    } else if (change.kind == Kind::Removed && count == rows_ - change.count && last < rows_) {
        beginRemoveRows(QModelIndex(), change.index, last);
        rows_ = count;
        endRemoveRows();
    } else if (change.kind == Kind::Replaced && count == rows_ && last < rows_) {
        emit dataChanged(index(change.index), index(last), {Qt::DisplayRole});
    } else {
        beginResetModel();
        rows_ = count;
        endResetModel();
    }
}

}  // namespace zorv::qt
