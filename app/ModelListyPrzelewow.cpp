/*
 * Shows the dataset's table model through a fixed list of grid columns. Mapuj resolves each
 * column's field to a source column. The constructor forwards the source's reset, row and change
 * signals, so the view stays in step without any copy of the rows.
 */
#include "app/ModelListyPrzelewow.h"

TModelListyPrzelewow::TModelListyPrzelewow(platform::DatasetModel *zrodlo, QList<Kolumna> kolumny, QObject *parent)
    : QAbstractTableModel(parent), zrodlo_(zrodlo), kolumny_(std::move(kolumny))
{
    // The field positions are looked up here and again on every source reset, between
    // beginResetModel and endResetModel, so the map always matches the source's current columns.
    Mapuj();
    connect(zrodlo_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(zrodlo_, &QAbstractItemModel::modelReset, this, [this] {
        Mapuj();
        endResetModel();
    });
    // Rows added or removed through the dataset (one order deleted, one appended).
    connect(zrodlo_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int a, int b) { beginInsertRows(QModelIndex(), a, b); });
    connect(zrodlo_, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(zrodlo_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int a, int b) { beginRemoveRows(QModelIndex(), a, b); });
    connect(zrodlo_, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    // Source cells change in the source's column order, which differs from the grid's, so the
    // changed rows are reported across every grid column.
    connect(zrodlo_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &a, const QModelIndex &b) {
                emit dataChanged(index(a.row(), 0), index(b.row(), columnCount() - 1));
            });
}

void TModelListyPrzelewow::Mapuj()
{
    kolumnaZrodla_.clear();
    for (const Kolumna &k : kolumny_)
        kolumnaZrodla_.append(k.pole.isEmpty() ? -1 : zrodlo_->columnOf(k.pole));
}

int TModelListyPrzelewow::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : zrodlo_->rowCount();
}

int TModelListyPrzelewow::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kolumny_.size());
}

QVariant TModelListyPrzelewow::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= kolumny_.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(int(kolumny_.at(index.column()).wyrownanie | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    // value() gives -1 for a column past the map, so the marker column and any field the dataset
    // lacks both show empty text.
    const int z = kolumnaZrodla_.value(index.column(), -1);
    if (z < 0)
        return QString();
    return zrodlo_->data(zrodlo_->index(index.row(), z), Qt::DisplayRole);
}

QVariant TModelListyPrzelewow::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kolumny_.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return kolumny_.at(section).naglowek;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(int(Qt::AlignCenter));
    return QVariant();
}
