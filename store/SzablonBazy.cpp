/*
 * Creates the template data file: a new keyed file holding five tables and one USTAWIENIA row with
 * the values of a default-constructed TkvUstawienia. The file is created first and then opened on
 * a fresh connection, and every statement runs in one transaction that is committed only after the
 * insert.
 */
#include "store/SzablonBazy.h"

#include "platform/Database.h"
#include "platform/Text.h"
#include "store/Faktura.h"

// The column types (counter, memo) are the older dialect that the schema upgrade later brings up
// to date; USTAWIENIA has no key, as it holds a single row.
QStringList InstrukcjeSzablonuBazy()
{
    return {
        QStringLiteral("create table USTAWIENIA (Nazwa memo, Adres1 memo, Adres2 memo, MiejsceWystawienia memo,"
                       " DomyslnyKodVat memo, DomyslnyJM memo, DomyslnyTypPlatnosci memo, DomyslnyTerminPlatnosci int,"
                       " TypWyliczenia int, PodatnikMP int, SumujPodatek int, NK1 memo, NK2 memo, NK3 memo,"
                       " NR1 memo, NR2 memo, NR3 memo, UWAGA memo, Stopka memo, WYSTAWIL memo, MARGINES_TOP int,"
                       " MARGINES_BOTTOM int, STOPKA_LOGO memo, TLO_LOGO memo, STOPKA_ALIGN int,"
                       " STOPKA_LOGO_ALIGN int, SYMBOL_WALUTY int)"),
        QStringLiteral("create table SL_KONTRAHENT (IDK counter primary key, KONTRAHENTS varchar(250),"
                       " KONTRAHENT varchar(250), ADRES1 varchar(100), ADRES2 varchar(100), UWAGI varchar(250),"
                       " RABAT double, TELEFON varchar(50), FAX varchar(50), OSOBA_KONTAKT varchar(200),"
                       " EMAIL varchar(100), WWW varchar(100), RACHUNEK varchar(50), NIP varchar(50),"
                       " ADRESAT varchar(255))"),
        QStringLiteral("create table LEKARZE (idl counter primary key, kodLekarza varchar(200), nazwa1 varchar(200),"
                       " nazwa2 varchar(200), numer_umowy varchar(200))"),
        QStringLiteral("create table DANE_JEDNOSTKI (kod int, umowa memo, nazwa1 memo, nazwa2 memo, nazwa3 memo)"),
        QStringLiteral("create table sl_szablony (IDS counter primary key, TEMAT memo, TRESC memo)"),
    };
}

void UtworzSzablonBazy(const QString &plik, const QString &haslo)
{
    // The file is created and then opened separately; the statements run on the opened connection.
    platform::Connection::create(plik, haslo);
    platform::Connection c;
    c.open(plik, haslo);
    platform::Connection::Transaction t(c);
    for (const QString &sql : InstrukcjeSzablonuBazy())
        c.exec(sql);
    // The one company row, with the values a program without data shows.
    const TkvUstawienia u;
    using platform::sqlQuote;
    // QString::arg fills the lowest-numbered placeholders still in the text, so each call takes
    // the next columns in order: seven texts, four numbers, nine texts, two margins, two logos,
    // two alignments and the flag, 27 in all. Texts go through sqlQuote, numbers go in bare and
    // the bool as 1 or 0. A column added to the list needs its value at the same place in this
    // chain.
    c.exec(QStringLiteral("insert into USTAWIENIA (Nazwa, Adres1, Adres2, MiejsceWystawienia, DomyslnyKodVat, DomyslnyJM,"
                          " DomyslnyTypPlatnosci, DomyslnyTerminPlatnosci, TypWyliczenia, PodatnikMP, SumujPodatek,"
                          " NK1, NK2, NK3, NR1, NR2, NR3, UWAGA, Stopka, WYSTAWIL, MARGINES_TOP, MARGINES_BOTTOM,"
                          " STOPKA_LOGO, TLO_LOGO, STOPKA_ALIGN, STOPKA_LOGO_ALIGN, SYMBOL_WALUTY) values ("
                          "%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, %19, %20,"
                          " %21, %22, %23, %24, %25, %26, %27)")
               .arg(sqlQuote(u.Nazwa), sqlQuote(u.Adres1), sqlQuote(u.Adres2), sqlQuote(u.MiejsceWystawienia),
                    sqlQuote(u.DomyslnyKodVat), sqlQuote(u.DomyslnyJM), sqlQuote(u.DomyslnyTypPlatnosci))
               .arg(u.DomyslnyTerminPlatnosci)
               .arg(u.TypWyliczenia)
               .arg(u.PodatnikMP)
               .arg(u.SumujPodatek)
               .arg(sqlQuote(u.NK1), sqlQuote(u.NK2), sqlQuote(u.NK3), sqlQuote(u.NR1), sqlQuote(u.NR2), sqlQuote(u.NR3),
                    sqlQuote(u.UWAGA), sqlQuote(u.Stopka), sqlQuote(u.WYSTAWIL))
               .arg(u.MARGINES_TOP)
               .arg(u.MARGINES_BOTTOM)
               .arg(sqlQuote(u.STOPKA_LOGO), sqlQuote(u.TLO_LOGO))
               .arg(u.STOPKA_ALIGN)
               .arg(u.STOPKA_LOGO_ALIGN)
               .arg(u.SYMBOL_WALUTY ? 1 : 0));
    // Committed only after the row is in, so the tables and the row are committed together.
    t.commit();
}
