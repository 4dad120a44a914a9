#pragma once
// A data module connected to a fresh copy of the built template data file, in
// a temporary folder, installed as the program's data module: what tests of
// the windows store into. The fixtures TestZBaza and BazaKontrahentow stand on it.
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace testy {

// A copy of the built template as `nazwa` in `katalog`, readable by its owner
// only; empty when it cannot be made (the template is built with the program).
inline QString KopiaSzablonu(const QTemporaryDir &katalog, const QString &nazwa = QStringLiteral("druki_dane.kes"))
{
    const QString plik = katalog.filePath(nazwa);
    if (!QFile::copy(QStringLiteral(KESTRINO_BUILD_DIR "/tempdb"), plik))
        return {};
    QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
    return plik;
}

class BazaTestowa {
public:
    // The module is made even when the copy fails (it then stays unconnected: see gotowa()).
    explicit BazaTestowa(const QString &nazwa = QStringLiteral("druki_dane.kes"))
    {
        modul = std::make_unique<TDataModuleFak>();
        DataModuleFak = modul.get();
        sciezka = KopiaSzablonu(katalog, nazwa);
        if (!sciezka.isEmpty())
            modul->Baza.open(sciezka, DomyslneHasloBazy());
    }
    ~BazaTestowa()
    {
        modul.reset();
        kvUstawienia = TkvUstawienia();
    }
    bool gotowa() const { return modul && modul->Baza.isOpen(); }
    // The first column of the first row of a query.
    qint64 liczba(const QString &sql)
    {
        if (!modul->WykonajSQL(sql, true) || modul->Zapytanie.isEmpty())
            return -1;
        return modul->Zapytanie.field(0).asInteger();
    }
    bool sql(const QString &tekst) { return modul->WykonajSQL(tekst, false); }

    QTemporaryDir katalog;
    QString sciezka;
    std::unique_ptr<TDataModuleFak> modul;
};

} // namespace testy
