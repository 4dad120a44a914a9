#pragma once
// The data module: the one connection to the data file, the datasets that
// several windows share, and the program's shared data routines (SQL runner,
// yes/no question, short-name lists, line splitter, loading and storing of an
// order and of the company settings row).
#include "platform/Database.h"
#include "platform/Dataset.h"
#include "store/PrzelewDane.h"

#include <QObject>
#include <QStringList>
#include <exception>
#include <memory>

class TDataModuleFak : public QObject {
    Q_OBJECT
public:
    explicit TDataModuleFak(QObject *parent = nullptr);
    ~TDataModuleFak() override;

    // Declared first: the datasets close before it goes.
    platform::Connection Baza;
    platform::Dataset Zapytanie;          // shared work query of WykonajSQL
    platform::Dataset Przelewy;  // register list
    platform::Dataset Nabywcy;   // contractors
    platform::Dataset Lekarze;   // doctors
    platform::Dataset ZapytaniePomocnicze;       // second work query

    // Runs one statement on Zapytanie: with `zwracaWiersze` its rows are then
    // read from Zapytanie. False on any error, with no message; the error is
    // kept in BladSQL for a caller that tells the user.
    bool WykonajSQL(const QString &sql, bool zwracaWiersze);
    // Why the last WykonajSQL failed (what it caught); empty after one that succeeded.
    std::exception_ptr BladSQL;
    // "Uwaga" question with Tak / Nie / Anuluj; "Nie" is the default when the flag is 1.
    bool PytanieTakNie(const QString &pytanie, int domyslnieNie);
    // Distinct short names of recipients (or payers) in the register, an empty entry first.
    void WczytajSkroty(bool zleceniodawcy, QStringList &lista, bool wyczysc);
    // Splits one delimited line with "quoted" fields.
    static void PodzielTekst(const QString &linia, QChar separator, QStringList &pola);

    // Loads an order; null when there is no such row. Database errors pass on.
    std::unique_ptr<_PrzelewDane> PobierzPrzelew(int idp);
    // Inserts (idp -1) or updates an order and sets its idp: 1, or -10 when the row is gone.
    // An update given the order as its editor loaded it (`wczytany`) writes only
    // the columns that differ from it, and throws DatabaseError (Conflict) when
    // the stored row no longer holds the loaded values in those columns.
    int ZapiszPrzelew(_PrzelewDane *dane, const _PrzelewDane *wczytany = nullptr);

    // Company settings row <-> kvUstawienia: 1 done, 0 not.
    int WczytajUstawienia();
    int ZapiszUstawienia();

    // After every connection: schema upgrade, check of the schema, repair of
    // empty paid amounts, company settings. Throws DatabaseError when the file
    // lacks something the program needs.
    void PoPolaczeniu(platform::Connection &polaczenie);
    void PoliczPolaPrzelewow(platform::Dataset &ds);

    // The statements of the schema upgrade, in their order.
    static QStringList InstrukcjeAktualizacji();
    // Number of upgrade runs since the program started (a complete file runs none).
    int LiczbaAktualizacji() const { return FAktualizacje; }
    // True when the orders table has its last column; throws when the file is
    // damaged or locked (no upgrade is tried then).
    bool JestPelnySchemat();

private:
    void SprawdzSchemat();
    int FAktualizacje = 0;
};

extern TDataModuleFak *DataModuleFak;

// What the user reads when a query of the register fails, from the error it
// threw: a damaged data file is named as such, a file held by another program
// or not writable is told with its cause, and any other failure shows the
// start of the query.
QString KomunikatBleduZapytania(std::exception_ptr blad, const QString &sql);
