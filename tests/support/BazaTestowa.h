#pragma once
// A data module connected to a fresh copy of the built template data file, in
// a temporary folder: what tests of the editors and dialogs store into.
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace testy {

class BazaTestowa {
public:
    BazaTestowa()
    {
        sciezka = katalog.filePath(QStringLiteral("druki_dane.kes"));
        if (!QFile::copy(QStringLiteral(KESTRINO_BUILD_DIR "/tempdb"), sciezka))
            return;
        QFile::setPermissions(sciezka, QFile::ReadOwner | QFile::WriteOwner);
        modul = std::make_unique<TDataModuleFak>();
        DataModuleFak = modul.get();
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
