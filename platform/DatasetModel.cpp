/*
 * Exposes a Dataset as a flat table, one row per record and one column per field, reading each
 * cell from the dataset only when asked. The constructor turns the dataset's reset, row-change,
 * insert and remove signals into the matching model notifications, one row at a time. The
 * alignment table filled by setAlignment is looked up per cell by field name.
 */
#include "platform/DatasetModel.h"

namespace platform {

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), FDataset(dataset)
{
    connect(dataset, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    connect(dataset, &Dataset::reset, this, [this] { endResetModel(); });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataset, &Dataset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset, &Dataset::rowInserted, this, [this] { endInsertRows(); });
    connect(dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &Dataset::rowRemoved, this, [this] { endRemoveRows(); });
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // FDataset is a QPointer, so it reads null once the dataset is destroyed; the model then
    // reports no rows or columns.
    if (parent.isValid() || !FDataset)
        return 0;
    return FDataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !FDataset)
        return 0;
    // An inactive dataset shows no columns.
    return FDataset->isActive() ? FDataset->fieldCount() : 0;
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!FDataset || !index.isValid() || index.row() >= FDataset->recordCount() || index.column() >= FDataset->fieldCount())
        return QVariant();
    const Field f = FDataset->fieldAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        try {
            return f.displayText();
        } catch (const DatabaseError &e) {
            return e.message();
        } catch (const std::exception &) {
            return QVariant();
        }
    case Qt::TextAlignmentRole: {
        // Keys are stored lower-case, so "Amount" and "AMOUNT" find the same entry.
        const auto it = FAlignment.constFind(f.name().toLower());
        if (it != FAlignment.constEnd())
            return QVariant::fromValue(int(*it | Qt::AlignVCenter));
        return QVariant();
    }
    default: return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !FDataset)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= FDataset->fieldCount())
        return QVariant();
    return FDataset->field(section).displayLabel();
}

int DatasetModel::columnOf(const QString &fieldName) const { return FDataset ? FDataset->fieldIndex(fieldName) : -1; }

void DatasetModel::setAlignment(const QString &fieldName, Qt::Alignment alignment)
{
    FAlignment.insert(fieldName.toLower(), alignment);
}

} // namespace platform
