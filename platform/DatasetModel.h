#pragma once
// A table model over a Dataset for QTableView: one column per field, the
// field's display text in each cell, rows read only when the view shows them.
#include "platform/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace platform {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return FDataset; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Column of a field by name (case-insensitive), -1 when there is none.
    int columnOf(const QString &fieldName) const;
    // Text alignment per field, for the grid's column layout.
    void setAlignment(const QString &fieldName, Qt::Alignment alignment);

private:
    QPointer<Dataset> FDataset;
    QHash<QString, Qt::Alignment> FAlignment;  // lower-case field name
};

} // namespace platform
