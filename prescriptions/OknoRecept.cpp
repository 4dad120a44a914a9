#include "prescriptions/OknoRecept.h"

#include "platform/Database.h"

#include <QAbstractItemView>
#include <QFont>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QWidget>

namespace recepty {

void UstawCzcionkeOkna(QWidget *okno)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    okno->setFont(f);
}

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
