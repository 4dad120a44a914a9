#include "prescriptions/OknoRecept.h"

#include "platform/Database.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QStyledItemDelegate>

namespace recepty {

namespace {
class TWierszZZapasem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(opcje, indeks);
        s.rheight() += opcje.fontMetrics.height() / 3;
        return s;
    }
};
} // namespace

void WierszeZZnakamiDiakrytycznymi(QAbstractItemView *widok)
{
    widok->setItemDelegate(new TWierszZZapasem(widok));
}

void EtykietaZZnakamiDiakrytycznymi(QLabel *etykieta)
{
    etykieta->setMinimumHeight(etykieta->fontMetrics().height() * 4 / 3 + 2);
}

QString TekstBledu(const std::exception &e)
{
    if (const auto *b = dynamic_cast<const platform::DatabaseError *>(&e))
        return b->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace recepty
