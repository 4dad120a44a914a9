#pragma once
// The register grid's columns over the dataset's table model: the grid shows
// 18 columns in its own order (the first a fixed marker column with no
// field), whatever order the dataset's fields have. Rows are read only when
// the view shows them.
#include "platform/DatasetModel.h"

#include <QAbstractTableModel>
#include <QVector>

class TModelListyPrzelewow : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Kolumna {
        QString pole;       // "" for the marker column
        QString naglowek;
        Qt::Alignment wyrownanie;
    };

    TModelListyPrzelewow(platform::DatasetModel *zrodlo, QList<Kolumna> kolumny, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QList<Kolumna> &kolumny() const { return kolumny_; }

private:
    void Mapuj();

    platform::DatasetModel *zrodlo_;
    QList<Kolumna> kolumny_;
    QVector<int> kolumnaZrodla_; // per grid column, -1 when the dataset lacks it
};
