#pragma once
// A grid's own columns over a dataset's table model: the grid shows its
// columns in its own order (a column with no field, such as a marker column,
// stays empty), whatever order the dataset's fields have. Rows are read only
// when the view shows them.
#include "platform/DatasetModel.h"

#include <QAbstractTableModel>
#include <QVector>

namespace platform {

class DatasetColumnsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;      // "" for a column with no field
        QString header;
        Qt::Alignment alignment;
    };

    DatasetColumnsModel(DatasetModel *source, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QList<Column> &columns() const { return FColumns; }

private:
    void MapColumns();

    DatasetModel *FSource;
    QList<Column> FColumns;
    QVector<int> FSourceColumn; // per grid column, -1 when the dataset lacks it
};

} // namespace platform
