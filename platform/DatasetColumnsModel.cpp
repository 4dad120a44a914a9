/*
 * Shows a dataset model through a caller-chosen list of columns, each mapped to a source column by
 * field name in MapColumns. The constructor relays the source's reset, row and data-change signals
 * as this model's own, so views follow the dataset. Cells are read from the source on demand.
 */
#include "platform/DatasetColumnsModel.h"

namespace platform {

DatasetColumnsModel::DatasetColumnsModel(DatasetModel *source, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), FSource(source), FColumns(std::move(columns))
{
    MapColumns();
    connect(FSource, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(FSource, &QAbstractItemModel::modelReset, this, [this] {
        // Remapping before endResetModel lets views that re-read after the reset find the new
        // field positions.
        MapColumns();
        endResetModel();
    });
    // Rows added or removed through the dataset (one order deleted, one appended).
    connect(FSource, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int a, int b) { beginInsertRows(QModelIndex(), a, b); });
    connect(FSource, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(FSource, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int a, int b) { beginRemoveRows(QModelIndex(), a, b); });
    connect(FSource, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(FSource, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &a, const QModelIndex &b) {
                // Grid columns do not line up with source columns, so a change to source rows a..b
                // is reported across every grid column of those rows.
                emit dataChanged(index(a.row(), 0), index(b.row(), columnCount() - 1));
            });
}

void DatasetColumnsModel::MapColumns()
{
    FSourceColumn.clear();
    // For columns with fields "" and "name" over fields id, name, this yields [-1, 1].
    for (const Column &c : FColumns)
        FSourceColumn.append(c.field.isEmpty() ? -1 : FSource->columnOf(c.field));
}

int DatasetColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FSource->rowCount();
}

int DatasetColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant DatasetColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= FColumns.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(int(FColumns.at(index.column()).alignment | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    // value() with -1 covers an index past the mapping; a fieldless or unmatched column shows an
    // empty string.
    const int s = FSourceColumn.value(index.column(), -1);
    if (s < 0)
        return QString();
    return FSource->data(FSource->index(index.row(), s), Qt::DisplayRole);
}

QVariant DatasetColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FColumns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return FColumns.at(section).header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(int(Qt::AlignCenter));
    return QVariant();
}

} // namespace platform
