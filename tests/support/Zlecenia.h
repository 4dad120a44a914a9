/*
 * Builds fixed sample data for the print job tests: a transfer order, two variants that start from
 * it, a prescription record and a list report filled cell by cell. podatkowy and skladki call
 * przelew() with its defaults, then overwrite the document type, recipient and identifier fields.
 * The orders and the prescription are returned by value, and each report is a fresh object, so a
 * test can change what it gets without affecting other tests.
 */
#pragma once
// Orders for the print job tests: one of each kind with Polish letters in
// every text the forms print.
#include "platform/Text.h"
#include "printing/PrzelewBlankiet.h"
#include "printing/PrzygotujWydruk.h"
#include "store/PrzelewDane.h"

#include <QDate>
#include <memory>

namespace testy {

inline _PrzelewDane przelew(int nr = 1, int skrocony = 0)
{
    _PrzelewDane d;
    d.typ_dok = 1;
    d.wplata = 2;
    d.skrocony = skrocony;
    // nr is put into the recipient's name and into the title, so orders from different calls can
    // be told apart on the printed form.
    d.odbiorca = QStringLiteral("Żółta Łąka Sp. z o.o. %1").arg(nr);
    d.odbiorca_cd = QStringLiteral("ul. Źródlana 5, 00-950 Gdańsk");
    d.odbiorca_konto = QStringLiteral("12345678901234567890123456");
    d.zlec = QStringLiteral("Jan Kowalski");
    d.zlec_cd = QStringLiteral("ul. Długa 1, Łódź");
    d.zlec_konto = QStringLiteral("98765432109876543210987654");
    d.bnk_tytulem = QStringLiteral("Faktura %1/2025 Gęś").arg(nr);
    d.bnk_tytulem_cd = QStringLiteral("za usługi");
    // nr also shifts the amount: nr 1 gives 1235.5 and nr 2 gives 1236.5.
    d.kwota = 1234.5 + nr;
    d.waluta = QStringLiteral("PLN");
    d.data_wystawienia = platform::dayNumber(QDate(2025, 3, 14));
    return d;
}

inline _PrzelewDane podatkowy()
{
    // Keeps przelew()'s payer, accounts, title, amount 1235.5 and date, because it is called with
    // nr 1 and skrocony 0.
    _PrzelewDane d = przelew();
    d.typ_dok = 3;
    d.odbiorca = QStringLiteral("Urząd Skarbowy Łódź-Bałuty");
    d.zus_nip = QStringLiteral("123-456-32-18");
    d.identyfikator_typ = QStringLiteral("N");
    d.identyfikator_numer = QStringLiteral("1234563218");
    d.us_okres = QStringLiteral("25M03");
    d.us_formularz = QStringLiteral("VAT7");
    return d;
}

inline _PrzelewDane skladki()
{
    // Like podatkowy, it inherits every field from przelew() that it does not set here.
    _PrzelewDane d = przelew();
    d.typ_dok = 2;
    d.odbiorca = QStringLiteral("ZUS");
    d.zus_nip = QStringLiteral("1234563218");
    d.identyfikator_typ = QStringLiteral("P");
    d.identyfikator_numer = QStringLiteral("80010112345");
    d.zus_typ_wplaty = QStringLiteral("S");
    d.zus_deklaracja = QStringLiteral("012025");
    return d;
}

// Prescription `nr` ("NR000001") with every text of the form filled, Polish letters among them.
inline _DaneRecepty recepta(int nr)
{
    // The number is zero-padded to six digits, so nr 42 gives "NR000042".
    return {QStringLiteral("NR%1").arg(nr, 6, 10, QLatin1Char('0')), QStringLiteral("0612345"),
            QStringLiteral("Przychodnia Źródło"), QStringLiteral("ul. Leśna 5"), QStringLiteral("00-950 Warszawa"),
            QStringLiteral("1234567"), QStringLiteral("Nowak-Łęcka"), QStringLiteral("Anna Maria"),
            QStringLiteral("80010112345")};
}

// The list report of `wierszy` rows under the company's name, each cell
// naming its row and column, over the report's widths.
inline std::unique_ptr<TRaportListy> raportListy(const QString &firma, int wierszy)
{
    auto raport = std::make_unique<TRaportListy>();
    raport->Naglowek = {firma, QStringLiteral("ZESTAWIENIE PRZELEWÓW")};
    auto komorka = [](const QString &t) {
        TRaportListy::Komorka k;
        k.akapity = {t};
        return k;
    };
    // The header, each row and the sums get one cell per column, LiczbaKolumn each.
    for (int k = 0; k < TRaportListy::LiczbaKolumn; ++k)
        raport->NaglowekTabeli.append(komorka(QStringLiteral("KOL%1").arg(k)));
    for (int i = 0; i < wierszy; ++i) {
        TRaportListy::Wiersz w;
        for (int k = 0; k < TRaportListy::LiczbaKolumn; ++k)
            w.append(komorka(QStringLiteral("W%1 K%2").arg(i).arg(k)));
        raport->Wiersze.append(w);
    }
    for (int k = 0; k < TRaportListy::LiczbaKolumn; ++k)
        raport->Sumy.append(komorka(QStringLiteral("S%1").arg(k)));
    raport->Szerokosci = {30, 0, 170, 120, 60, 70, 30, 60, 70, 60, 40};
    return raport;
}

} // namespace testy
