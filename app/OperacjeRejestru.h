#pragma once
// What the register's commands do to the data, without a window: the orders
// they prepare for the tax-office editor (new transfers: NowyPrzelew of the
// transfer editor), the deletes (several rows in one transaction)
// and the list report's query. The commands object calls these.
#include "store/PrzelewDane.h"

#include <QString>
#include <QVector>

namespace platform {
class Connection;
class Dataset;
}

// A new tax-office order: the tax office as recipient, cash payment, due today.
_PrzelewDane NowyPodatkowyDane();
// "Utwórz podobny": the same order as a new one issued today.
_PrzelewDane PodobnyDane(const _PrzelewDane &wzor);

// The keys (IDP) of the rows a list shows, in its order.
QVector<qint64> KluczeListy(platform::Dataset &lista);

struct _WynikUsuwania {
    bool ok = true;
    int usuniete = 0;
    QString blad;   // the database's message when not ok
};
// Deletes the orders with these keys in one transaction: all of them or,
// when anything fails, none.
_WynikUsuwania UsunPrzelewy(platform::Connection &baza, const QVector<qint64> &klucze);

// The list report's select: the list's rows in the list's order.
QString ZapytanieRaportu(const QString &warunek, const QString &sortowanie);
