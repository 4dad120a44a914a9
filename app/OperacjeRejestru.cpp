/*
 * Builds the data for the register's commands without touching any window. It prepares a new
 * tax-office order or a copy of an existing one, and collects the keys of the rows a list shows.
 * It also deletes orders in parts inside one transaction and assembles the list report's select
 * from a condition and an ordering supplied by the caller.
 */
#include "app/OperacjeRejestru.h"

#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Dataset.h"
#include "platform/Text.h"
#include "store/Faktura.h"

#include <QStringList>

_PrzelewDane NowyPodatkowyDane()
{
    _PrzelewDane d;
    d.typ_dok = 3;
    d.odbiorca = QStringLiteral("Urząd Skarbowy");
    d.odbiorca_cd.clear();
    d.skrocony = 0;
    d.wplata = 1;
    d.UstawKontoOdbiorcy(QString());
    d.kwota = 0;
    d.waluta = QStringLiteral("PLN");
    d.zlec.clear();
    d.zlec_cd.clear();
    d.bnk_tytulem.clear();
    d.bnk_tytulem_cd.clear();
    d.bnk_tytulem_opis.clear();
    d.zlec_konto.clear();
    d.termin_platnosci_data = platform::dayNumber(platform::today());
    return d;
}

_PrzelewDane PodobnyDane(const _PrzelewDane &wzor)
{
    _PrzelewDane d = wzor;
    // -1 replaces the pattern's key, so the copy is not tied to the order it was made from.
    d.idp = -1;
    d.data_wystawienia = platform::dayNumber(platform::today());
    return d;
}

QVector<qint64> KluczeListy(platform::Dataset &lista)
{
    QVector<qint64> klucze;
    // An inactive list gives an empty vector rather than an error.
    if (!lista.isActive())
        return klucze;
    const int n = lista.recordCount();
    klucze.reserve(n);
    if (lista.isUpdatable()) {
        // A list over one table keeps its rows' keys: IDP is the row's key.
        for (int i = 0; i < n; ++i)
            klucze.append(lista.keyAt(i));
    } else {
        // fieldIndex is -1 when the select has no idp column, and then the loop does not run, so
        // the result is empty.
        const int idp = lista.fieldIndex(QStringLiteral("idp"));
        for (int i = 0; i < n && idp >= 0; ++i)
            klucze.append(lista.rawValue(i, idp).toLongLong());
    }
    return klucze;
}

_WynikUsuwania UsunPrzelewy(platform::Connection &baza, const QVector<qint64> &klucze)
{
    const platform::BusyCursor zajety;
    _WynikUsuwania w;
    try {
        // The transaction commits only after every part succeeds; an exception skips commit.
        platform::Connection::Transaction t(baza);
        // In parts, so that no statement grows past what the engine takes.
        constexpr int kCzesc = 500;
        // Example: 1200 keys become three statements of 500, 500 and 200 keys. Empty input runs no
        // statement and returns ok with 0.
        for (int i = 0; i < klucze.size(); i += kCzesc) {
            QStringList lista;
            for (int j = i; j < std::min<int>(i + kCzesc, klucze.size()); ++j)
                lista << QString::number(klucze.at(j));
            baza.exec(QStringLiteral("delete from przelewy where idp in (") + lista.join(QLatin1Char(',')) + QLatin1Char(')'));
            w.usuniete += baza.changes();
        }
        t.commit();
    } catch (const std::exception &e) {
        w.ok = false;
        // Nothing is kept on failure, so the count goes back to 0 rather than keeping earlier
        // parts' deletions.
        w.usuniete = 0;
        w.blad = QString::fromUtf8(e.what());
    }
    return w;
}

QString ZapytanieRaportu(const QString &warunek, const QString &sortowanie)
{
    // sortowanie is appended as it stands, so it must begin with its own space and "order by";
    // empty means newest issue date first.
    return QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where  ") + warunek
           + (sortowanie.isEmpty() ? QStringLiteral(" order by data_wystawienia desc") : sortowanie);
}
