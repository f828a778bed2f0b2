#pragma once
// A list box's lines as a Qt item model over the window model's own items: a line's text is
// unpacked when the view shows it, so a list of hundreds of thousands of lines is never copied.
// The view learns of the items' changes through itemsChanged: lines added, removed or replaced
// are those rows inserted, removed or changed, anything else every row anew.
#include <QAbstractListModel>

#include "platform/ui/controls.h"

namespace zorv::qt {

class ListLinesModel : public QAbstractListModel {
    Q_OBJECT
  public:
    ListLinesModel(const ListControl& list, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Called after the control's items changed.
    void itemsChanged();

  private:
    const ListControl& list_;
    int rows_;  // the rows the views know of
};

}  // namespace zorv::qt
