#include "prescriptions/OknoRecept.h"

#include "platform/Database.h"

#include <QFont>
#include <QWidget>

namespace recepty {

void UstawCzcionkeOkna(QWidget *okno)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    okno->setFont(f);
}

QString TekstBledu(const std::exception &e)
{
    if (const auto *b = dynamic_cast<const platform::DatabaseError *>(&e))
        return b->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace recepty
