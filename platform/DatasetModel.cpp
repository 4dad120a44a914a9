#include "platform/DatasetModel.h"

namespace platform {

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_ds(dataset)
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
    if (parent.isValid() || !m_ds)
        return 0;
    return m_ds->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_ds)
        return 0;
    return m_ds->isActive() ? m_ds->fieldCount() : 0;
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!m_ds || !index.isValid() || index.row() >= m_ds->recordCount() || index.column() >= m_ds->fieldCount())
        return QVariant();
    const Field f = m_ds->fieldAt(index.row(), index.column());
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
        const auto it = m_alignment.constFind(f.name().toLower());
        if (it != m_alignment.constEnd())
            return QVariant::fromValue(int(*it | Qt::AlignVCenter));
        return QVariant();
    }
    default: return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_ds)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_ds->fieldCount())
        return QVariant();
    return m_ds->field(section).displayLabel();
}

int DatasetModel::columnOf(const QString &fieldName) const { return m_ds ? m_ds->fieldIndex(fieldName) : -1; }

void DatasetModel::setAlignment(const QString &fieldName, Qt::Alignment alignment)
{
    m_alignment.insert(fieldName.toLower(), alignment);
}

} // namespace platform
