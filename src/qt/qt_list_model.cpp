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
    const int count = list_.ListCount();
    const int added = list_.NewIndex();
    if (count == rows_ + 1 && added >= 0 && added <= rows_) {
        beginInsertRows(QModelIndex(), added, added);
        rows_ = count;
        endInsertRows();
    } else if (count == rows_) {
        // A line's text replaced (which one is not told): the shown rows are read again.
        if (count > 0) emit dataChanged(index(0), index(count - 1), {Qt::DisplayRole});
    } else {
        beginResetModel();
        rows_ = count;
        endResetModel();
    }
}

}  // namespace zorv::qt
