/*
 * Turns the editor's fields into stored orders and checks them on the way. ZbudujSerie makes one
 * order or a monthly series from _PolaEdytora. ZbudujDlaGrupy makes one series per contractor,
 * using rows chosen by ZapytanieGrupy's query and read by KontrahenciZZapytania. SprawdzSerie
 * checks that every due date of a series stays in the calendar, SprawdzPrzelew checks one order's
 * accounts, amount, fee and text lengths, and ZapiszPrzelewy stores all orders in one transaction.
 * TekstyZaDlugie measures what will not fit on the printed form, and KontynuowacMimoZaDlugich asks
 * the user about it using the text from OpisTekstowZaDlugich.
 */
#include "editors/GenerowanieDrukow.h"

#include "platform/BusyCursor.h"
#include "platform/Database.h"
#include "platform/Dataset.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "printing/MiejsceNaTekst.h"
#include "store/Faktura.h"
#include "store/BazaDanych.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Control characters and the space count as blanks; code 0 does not.
bool Bialy(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

// An edited order keeps its own due date. The nr-th new order falls (nr-1)*coIleMiesiecy months
// after the first; addMonths clamps to the month's last day, so the 31st of January plus one month
// gives the end of February.
QDate Termin(const _PolaEdytora &pola, int nr, bool nowy)
{
    if (!nowy)
        return pola.terminEdycji;
    return pola.pierwszyTermin.addMonths((nr - 1) * pola.coIleMiesiecy);
}

// The placeholders of both titles, then the due date.
void Tytuly(_PrzelewDane &d, int nr, int ilosc, const QDate &termin)
{
    d.bnk_tytulem = ZamienZnaczniki(d.bnk_tytulem, nr, ilosc, termin);
    d.bnk_tytulem_cd = ZamienZnaczniki(d.bnk_tytulem_cd, nr, ilosc, termin);
    d.termin_platnosci_data = platform::dayNumber(termin);
}

void Platnosc(_PrzelewDane &d, const _PolaEdytora &pola)
{
    d.kwota = pola.kwota;
    d.waluta = pola.waluta;
    d.oplata = pola.oplata.trimmed(); // the fee's boxes take no blanks around it
    d.PokazDateW = pola.pokazDate;
}

// Empty lines stay, so {"A", "", "B"} gives "A\r\n\r\nB".
QString Linie(const QStringList &linie) { return linie.join(kCrLf); }

// The longest texts the columns of przelewy take.
struct DlugoscPola {
    const char *opis;
    QString _PrzelewDane::*pole;
    int najwiecej;
};
// SprawdzPrzelew checks the entries in this order and reports only the first column that is too
// long.
const DlugoscPola kDlugosci[] = {
    {"Nazwa odbiorcy", &_PrzelewDane::odbiorca, 200},
    {"Nazwa odbiorcy cd.", &_PrzelewDane::odbiorca_cd, 200},
    {"Nazwa skrócona odbiorcy", &_PrzelewDane::obiorca_skrot, 200},
    {"Nazwa i adres zleceniodawcy", &_PrzelewDane::zlec, 200},
    {"Nazwa skrócona zleceniodawcy", &_PrzelewDane::zleceniodawca_skrot, 200},
    {"Tytułem", &_PrzelewDane::bnk_tytulem, 200},
    {"Tytułem cd.", &_PrzelewDane::bnk_tytulem_cd, 200},
    {"Opis", &_PrzelewDane::bnk_tytulem_opis, 250},
    {"Adres wysyłki", &_PrzelewDane::adresat, 250},
    {"Waluta", &_PrzelewDane::waluta, 200},
};

} // namespace

// Day 0, 30-12-1899, is "no date": an order stored without a due date keeps it.
QDate PierwszyDzienKalendarza() { return QDate(1899, 12, 30); }
// Upper end of the range SprawdzSerie allows for due dates.
QDate OstatniDzienKalendarza() { return QDate(9999, 12, 31); }

// Replaces every occurrence of each placeholder, matching case. For example, "Rata {NR}/{ILOSC}"
// with nr 2 and ilosc 12 gives "Rata 2/12", and {TERMIN} becomes the date written as dd-MM-yyyy.
QString ZamienZnaczniki(QString tekst, int nr, int ilosc, const QDate &termin)
{
    tekst.replace(QStringLiteral("{NR}"), QString::number(nr));
    tekst.replace(QStringLiteral("{ILOSC}"), QString::number(ilosc));
    tekst.replace(QStringLiteral("{TERMIN}"), termin.toString(QStringLiteral("dd-MM-yyyy")));
    return tekst;
}

// Reads an optional sign and the digits after leading blanks and ignores whatever follows. " 3
// m-ce" gives 3, "abc" gives 0, "-5" gives -5, and very long digit runs stop at INT_MAX.
int LiczbaNaPoczatku(const QString &tekst)
{
    int i = 0;
    while (i < tekst.size() && tekst.at(i).isSpace())
        ++i;
    bool minus = false;
    if (i < tekst.size() && (tekst.at(i) == QLatin1Char('-') || tekst.at(i) == QLatin1Char('+'))) {
        minus = tekst.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    while (i < tekst.size() && tekst.at(i) >= QLatin1Char('0') && tekst.at(i) <= QLatin1Char('9')) {
        v = qMin<qint64>(v * 10 + (tekst.at(i).unicode() - u'0'), qint64(std::numeric_limits<int>::max()));
        ++i;
    }
    return int(minus ? -v : v);
}

// Always between 1 and 100: "0" and "abc" give 1, "12 miesięcy" gives 12, "500" gives 100.
int CzestotliwoscZTekstu(const QString &tekst) { return qBound(1, LiczbaNaPoczatku(tekst), 100); }

// A blank text counts as correct and gives 1. "0" and "-3" are correct but give 1, while "5x" and
// "abc" are incorrect and give 1.
int LiczbaDrukowZTekstu(const QString &tekst, bool *poprawna)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    if (poprawna)
        *poprawna = ok || tekst.trimmed().isEmpty();
    return ok ? qMax(1, n) : 1;
}

// ';' wins over ','. When neither occurs, each line is one name. Unquoted names also end at any
// blank, so "Nowy Sad;X" gives ["Nowy", "Sad", "X"], while a quoted "b;c" stays one name.
QStringList NazwyGrup(const QString &tekst)
{
    QChar separator;
    if (tekst.contains(QLatin1Char(';')))
        separator = QLatin1Char(';');
    else if (tekst.contains(QLatin1Char(',')))
        separator = QLatin1Char(',');
    else {
        QString t = tekst;
        t.replace(kCrLf, QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList linie = t.split(QLatin1Char('\n'));
        // A final line break adds no empty name; "a\r\nb\n" gives ["a", "b"].
        if (t.endsWith(QLatin1Char('\n')))
            linie.removeLast();
        return linie;
    }
    const QChar cudzyslow = QLatin1Char('"');
    QStringList nazwy;
    int p = 0;
    const int n = tekst.size();
    while (p < n && Bialy(tekst.at(p)))
        ++p;
    while (p < n) {
        QString s;
        if (tekst.at(p) == cudzyslow) {
            // A quoted name: doubled quotes stand for one, the closing quote ends it.
            ++p;
            while (p < n) {
                if (tekst.at(p) == cudzyslow) {
                    if (p + 1 < n && tekst.at(p + 1) == cudzyslow) {
                        s += cudzyslow;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += tekst.at(p++);
            }
        } else {
            const int poczatek = p;
            while (p < n && tekst.at(p).unicode() > 32 && tekst.at(p) != separator)
                ++p;
            s = tekst.mid(poczatek, p - poczatek);
        }
        nazwy << s;
        while (p < n && Bialy(tekst.at(p)))
            ++p;
        if (p < n && tekst.at(p) == separator) {
            // Only a separator that is the very last character adds an empty name. "a;" gives
            // ["a", ""], but "a; " gives just ["a"].
            if (p + 1 == n)
                nazwy << QString();
            do
                ++p;
            while (p < n && Bialy(tekst.at(p)));
        }
    }
    return nazwy;
}

QString ZapytanieGrupy(const QString &tekst)
{
    // An empty text selects every contractor.
    if (tekst.isEmpty())
        return QStringLiteral("select * from SL_KONTRAHENT order by KONTRAHENT");
    // The condition starts false and adds one OR per non-empty name, so a text made only of empty
    // names selects no contractor.
    QString warunek = QStringLiteral(" 1=2 ");
    for (const QString &nazwa : NazwyGrup(tekst))
        if (!nazwa.isEmpty())
            warunek += QStringLiteral(" or grupa like ") + platform::sqlLikeContains(nazwa);
    return QStringLiteral("select * from SL_KONTRAHENT where ") + warunek + QStringLiteral(" order by KONTRAHENT");
}

std::vector<_KontrahentGrupy> KontrahenciZZapytania(platform::Dataset &q)
{
    std::vector<_KontrahentGrupy> wynik;
    // An inactive dataset gives no contractors. Otherwise every row is read from the first, and
    // the dataset is left at its end.
    if (!q.isActive())
        return wynik;
    for (q.first(); !q.eof(); q.next()) {
        _KontrahentGrupy k;
        k.KONTRAHENTS = q[QStringLiteral("KONTRAHENTS")].asString();
        k.KONTRAHENT = q[QStringLiteral("KONTRAHENT")].asString();
        k.ADRES1 = q[QStringLiteral("ADRES1")].asString();
        k.ADRES2 = q[QStringLiteral("ADRES2")].asString();
        k.RACHUNEK = q[QStringLiteral("RACHUNEK")].asString();
        k.ADRESAT = q[QStringLiteral("ADRESAT")].asString();
        k.DOM_TYT1 = q[QStringLiteral("DOM_TYT1")].asString();
        k.DOM_TYT2 = q[QStringLiteral("DOM_TYT2")].asString();
        k.DOM_KWOTA = q[QStringLiteral("DOM_KWOTA")].asFloat();
        wynik.push_back(k);
    }
    return wynik;
}

QString TekstZCrLf(const QString &tekst)
{
    QString s = tekst;
    // CR LF is turned into LF first: doing the lone CR first would turn each CR LF into two
    // breaks. "a\nb\r\nc\rd" gives "a\r\nb\r\nc\r\nd".
    s.replace(kCrLf, QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), kCrLf);
    return s;
}

std::vector<_PrzelewDane> ZbudujSerie(_PrzelewDane dane, const _PolaEdytora &pola, bool nowy)
{
    // An edit always gives exactly one order, and a series of new orders gives at least one.
    const int n = nowy ? qMax(1, pola.liczbaDrukow) : 1;
    std::vector<_PrzelewDane> wynik;
    wynik.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        // Each new order of the series gets the key -1. The same `dane` is reused for every copy,
        // so every field that varies has to be set again on each pass.
        if (nowy)
            dane.idp = -1;
        dane.obiorca_skrot = pola.odbiorcaSkrot;
        dane.odbiorca = pola.odbiorca;
        dane.odbiorca_cd = pola.odbiorcaCd;
        dane.UstawKontoOdbiorcy(pola.odbiorcaKonto);
        dane.zlec_konto = pola.zlecKonto;
        dane.zleceniodawca_skrot = pola.zlecSkrot;
        // An edited order's payer lines are joined into one column only when
        // the user changed them: an edit writes only what was changed.
        if (nowy || platform::memoLines(pola.zlec) != dane.LiniePlatnika()) {
            dane.zlec = TekstZCrLf(pola.zlec);
            dane.zlec_cd.clear();
        }
        // The titles are reset from the editor on each pass; otherwise the second order would
        // start from the first one's replaced placeholders.
        dane.bnk_tytulem = pola.tytul1;
        dane.bnk_tytulem_cd = pola.tytul2;
        Tytuly(dane, i, n, Termin(pola, i, nowy));
        Platnosc(dane, pola);
        dane.skrocony = pola.skrocony ? 1 : 0;
        dane.wplata = pola.gotowkowa ? 1 : 2;
        dane.adresat = TekstZCrLf(pola.adresat);
        dane.PokazAdresWysylki = pola.pokazAdres;
        wynik.push_back(dane);
    }
    return wynik;
}

// Makes liczbaDrukow orders (at least one) for each contractor, in contractor order; an empty
// contractor list gives no orders.
std::vector<_PrzelewDane> ZbudujDlaGrupy(_PrzelewDane dane, const _PolaEdytora &pola,
                                         const std::vector<_KontrahentGrupy> &kontrahenci)
{
    const int n = qMax(1, pola.liczbaDrukow);
    std::vector<_PrzelewDane> wynik;
    wynik.reserve(kontrahenci.size() * size_t(n));
    for (const _KontrahentGrupy &k : kontrahenci) {
        // The contractor's account as imported ("PL", blanks) goes into the new
        // orders as one picked for a single order would: read as typed.
        const QString rachunek = platform::accountNumber(k.RACHUNEK);
        for (int nr = 1; nr <= n; ++nr) {
            dane.idp = -1;
            dane.bnk_tytulem = pola.tytul1;
            dane.bnk_tytulem_cd = pola.tytul2;
            Platnosc(dane, pola);
            if (pola.pobierzZDanych) {
                if (!k.DOM_TYT1.isEmpty())
                    dane.bnk_tytulem = k.DOM_TYT1;
                if (!k.DOM_TYT2.isEmpty())
                    dane.bnk_tytulem_cd = k.DOM_TYT2;
                // The contractor's default amount rounded half up to grosze: 12.345 becomes 12.35.
                // Only a positive result replaces the editor's amount.
                const double kwota = std::floor(k.DOM_KWOTA / 0.01 + 0.5) * 0.01;
                if (kwota > 0)
                    dane.kwota = kwota;
            }
            // Group orders are always new, so the due dates start from the first due date even
            // without Termin.
            Tytuly(dane, nr, n, pola.pierwszyTermin.addMonths((nr - 1) * pola.coIleMiesiecy));
            dane.skrocony = pola.skrocony ? 1 : 0;
            dane.wplata = pola.gotowkowa ? 1 : 2;
            // Without a stored shipping address, the address is the contractor's name with ADRES2
            // and ADRES1 on separate lines.
            dane.adresat = k.ADRESAT.isEmpty() ? Linie({k.KONTRAHENT, k.ADRES2, k.ADRES1}) : k.ADRESAT;
            dane.PokazAdresWysylki = pola.pokazAdres;
            // Swapped sides: the contractor becomes the recipient and the editor's recipient
            // becomes the payer. No shipping address is kept or shown; with both address lines
            // empty, odbiorca_cd is a single space.
            if (pola.zamienStrony) {
                dane.obiorca_skrot = k.KONTRAHENTS;
                dane.odbiorca = k.KONTRAHENT;
                dane.odbiorca_cd = k.ADRES2 + QLatin1Char(' ') + k.ADRES1;
                dane.UstawKontoOdbiorcy(rachunek);
                dane.zlec_konto = pola.odbiorcaKonto;
                dane.zlec = Linie({pola.odbiorca, pola.odbiorcaCd});
                dane.zleceniodawca_skrot = pola.odbiorcaSkrot;
                dane.zlec_cd.clear();
                dane.adresat.clear();
                dane.PokazAdresWysylki = false;
            } else {
                dane.obiorca_skrot = pola.odbiorcaSkrot;
                dane.odbiorca = pola.odbiorca;
                dane.odbiorca_cd = pola.odbiorcaCd;
                dane.UstawKontoOdbiorcy(pola.odbiorcaKonto);
                dane.zlec_konto = rachunek;
                dane.zlec = Linie({k.KONTRAHENT, k.ADRES2, k.ADRES1});
                dane.zleceniodawca_skrot = k.KONTRAHENTS;
                dane.zlec_cd.clear();
            }
            wynik.push_back(dane);
        }
    }
    return wynik;
}

QString SprawdzSerie(const _PolaEdytora &pola, bool nowy)
{
    const QDate od = PierwszyDzienKalendarza(), do_ = OstatniDzienKalendarza();
    const QString zakres = QStringLiteral(" (od ") + platform::formatDate(od) + QStringLiteral(" do ")
                           + platform::formatDate(do_) + QStringLiteral(").");
    // An edited order is checked only against its own due date.
    if (!nowy) {
        if (!pola.terminEdycji.isValid() || pola.terminEdycji < od || pola.terminEdycji > do_)
            return QStringLiteral("Termin płatności wykracza poza kalendarz") + zakres;
        return QString();
    }
    if (!pola.pierwszyTermin.isValid() || pola.pierwszyTermin < od || pola.pierwszyTermin > do_)
        return QStringLiteral("Pierwszy termin płatności wykracza poza kalendarz") + zakres;
    // Months from the first to the last due date, counted without overflow.
    const qint64 miesiace = qint64(qMax(1, pola.liczbaDrukow) - 1) * pola.coIleMiesiecy;
    const qint64 zostalo = qint64(do_.year() - pola.pierwszyTermin.year()) * 12
                           + (do_.month() - pola.pierwszyTermin.month());
    if (miesiace > zostalo)
        return QStringLiteral("Termin płatności ostatniego druku serii (druk nr %1, co %2 m-c od %3) wypadłby poza "
                              "kalendarzem")
                   .arg(qMax(1, pola.liczbaDrukow))
                   .arg(pola.coIleMiesiecy)
                   .arg(platform::formatDate(pola.pierwszyTermin))
               + zakres + QStringLiteral(" Zmniejsz liczbę druków lub częstotliwość.");
    return QString();
}

bool KontoPoprawne(const QString &konto)
{
    const QString cyfry = platform::accountDigits(konto);
    // An account with no digits passes, because the order then has no account.
    return cyfry.isEmpty() || platform::isAccountDigits(cyfry);
}

QString SprawdzPrzelew(const _PrzelewDane &d, const _PrzelewDane *wczytany)
{
    if (!KontoPoprawne(d.KontoOdbiorcy(false)))
        return QStringLiteral("Numer rachunku odbiorcy [") + d.KontoOdbiorcy(false)
               + QStringLiteral("] jest błędny: numer rachunku to 26 cyfr (spacje są dozwolone).");
    // The payer's account is checked only for transfers (wplata 2).
    if (d.wplata == 2 && !KontoPoprawne(d.KontoZleceniodawcy(false)))
        return QStringLiteral("Numer rachunku zleceniodawcy [") + d.KontoZleceniodawcy(false)
               + QStringLiteral("] jest błędny: numer rachunku to 26 cyfr (spacje są dozwolone).");
    // The form has twelve boxes for the amount with its comma and grosze.
    if (!std::isfinite(d.kwota) || platform::formatMoney(d.kwota, false).size() > 12)
        return QStringLiteral("Kwota ") + platform::formatMoney(d.kwota)
               + QStringLiteral(" nie zmieści się na druku. Największa kwota to 999 999 999,99.");
    // A fee stored earlier and left as it was goes back as it is, even one no
    // four boxes hold: the form prints it whole, set smaller.
    const bool oplataZastana = wczytany && d.oplata == wczytany->oplata.trimmed() && OplataPoprawna(d.oplata);
    const QString oplata = oplataZastana ? QString() : OstrzezenieOplaty(QStringLiteral("Opłata"), d.oplata);
    if (!oplata.isEmpty())
        return oplata;
    // Lengths are counted in QString characters against each column's limit.
    for (const DlugoscPola &p : kDlugosci) {
        const int dlugosc = int((d.*p.pole).size());
        if (dlugosc > p.najwiecej)
            return platform::tooLongMessage(QString::fromUtf8(p.opis), dlugosc, p.najwiecej);
    }
    return QString();
}

// Stores every order in one transaction. When ZapiszPrzelew does not return 1, that counts as the
// order having vanished from the database.
bool ZapiszPrzelewy(TDataModuleFak &dane, std::vector<_PrzelewDane> &przelewy, QString *blad)
{
    const platform::BusyCursor zajety;
    // The keys are saved first, because storing may change them in the vector.
    std::vector<int> klucze;
    klucze.reserve(przelewy.size());
    for (const _PrzelewDane &p : przelewy)
        klucze.push_back(p.idp);
    try {
        platform::Connection::Transaction t(dane.Baza);
        for (_PrzelewDane &p : przelewy) {
            if (dane.ZapiszPrzelew(&p) != 1)
                throw platform::DatabaseError(platform::DatabaseError::Kind::General,
                                              QStringLiteral("Nie ma już w bazie druku nr %1.").arg(p.idp));
        }
        t.commit();
        return true;
    } catch (const std::exception &e) {
        // After any failure the transaction's scope is left uncommitted and each order gets back
        // its key from before the call. The message goes to blad only when it is given.
        for (size_t i = 0; i < przelewy.size(); ++i)
            przelewy[i].idp = klucze[i];
        if (blad) {
            const auto *b = dynamic_cast<const platform::DatabaseError *>(&e);
            *blad = b ? b->message() : QString::fromLocal8Bit(e.what());
        }
        return false;
    }
}

// Each field is flattened to one printed line, and ZnakowNaPrzelewie tells how many characters fit
// in its row of the form. A field is listed when fewer fit than it holds.
std::vector<_TekstZaDlugi> TekstyZaDlugie(const _PrzelewDane &d)
{
    std::vector<_TekstZaDlugi> wynik;
    auto sprawdz = [&](int pole, const QString &podpis, int wiersz, const QString &tekst) {
        const QString t = JednaLiniaDruku(tekst);
        const int n = ZnakowNaPrzelewie(d, wiersz, t);
        if (n < t.size())
            wynik.push_back({pole, podpis, n, int(t.size()), false});
    };
    sprawdz(PoleNazwaOdbiorcy, QStringLiteral("Nazwa odbiorcy"), 0, d.odbiorca);
    sprawdz(PoleNazwaOdbiorcyCd, QStringLiteral("Nazwa odbiorcy cd."), 1, d.odbiorca_cd);
    // The first line of the payer's name and address goes to one row, the
    // others, joined, to the next.
    QStringList linie = d.LiniePlatnika().split(QLatin1Char('\n'));
    sprawdz(PoleZleceniodawca, QStringLiteral("Nazwa i adres (pierwszy wiersz)"), 5, linie.value(0));
    // split always returns at least one element, so there is always a first line to drop. A
    // one-line payer leaves an empty rest.
    linie.removeFirst();
    sprawdz(PoleZleceniodawca, QStringLiteral("Nazwa i adres (dalsze wiersze)"), 6,
            JednaLiniaDruku(linie.join(QLatin1Char('\n'))));
    const struct {
        int pole;
        const char *podpis;
        int wiersz;
        const QString &tekst;
        bool kod;
    } tytuly[] = {{PoleTytul, "Tytułem", 7, d.bnk_tytulem, gTytul1JakoBarCode},
                  {PoleTytulCd, "Tytułem cd.", 8, d.bnk_tytulem_cd, gTytul2JakoBarCode}};
    for (const auto &t : tytuly) {
        const QString podpis = QString::fromUtf8(t.podpis);
        // A barcode title that fits needs no text check. One that does not fit is reported as a
        // barcode problem and is then still measured as text, since it will print that way.
        if (t.kod && !t.tekst.isEmpty()) {
            if (KodTytuluNaPrzelewie(d, t.wiersz, t.tekst))
                continue;
            wynik.push_back({t.pole, podpis, 0, int(t.tekst.size()), true});
        }
        sprawdz(t.pole, podpis, t.wiersz, t.tekst);
    }
    // The short format's receipt stub repeats the recipient, the payer and the
    // title in two blocks of a few lines each; what does not fit a block is
    // left off there, the texts further down first.
    if (d.skrocony == 1) {
        // A field's text runs over the parts `od` to `doCzesci` of its block.
        struct Pole {
            int pole;
            const char *podpis;
            int od, doCzesci;
        };
        // The payer's continuation is the last line of "Nazwa i adres" in the editor.
        const int ostatniaZlec = d.zlec_cd.isEmpty() ? 0 : 1;
        const std::vector<Pole> odbiorca = {{PoleNazwaOdbiorcy, "Nazwa odbiorcy", 0, 0},
                                            {PoleNazwaOdbiorcyCd, "Nazwa odbiorcy cd.", 1, 1}};
        // A non-empty description takes the titles' place at part 2 of the payer block.
        const std::vector<Pole> zleceniodawca =
            d.bnk_tytulem_opis.isEmpty()
                ? std::vector<Pole>{{PoleZleceniodawca, "Nazwa i adres", 0, ostatniaZlec},
                                    {PoleTytul, "Tytułem", 2, 2},
                                    {PoleTytulCd, "Tytułem cd.", 3, 3}}
                : std::vector<Pole>{{PoleZleceniodawca, "Nazwa i adres", 0, ostatniaZlec}, {PoleOpis, "Opis", 2, 2}};
        for (const BlokOdcinka blok : {BlokOdcinka::Odbiorca, BlokOdcinka::Zleceniodawca}) {
            const QStringList czesci = CzesciOdcinka(d, blok);
            // Where each part starts in the block's text (parts joined by a line break).
            std::vector<int> poczatki;
            int poczatek = 0;
            // Example: parts "ABC" and "DE" start at 0 and 4, counting the joining break.
            for (const QString &c : czesci) {
                poczatki.push_back(poczatek);
                poczatek += int(c.size()) + 1;
            }
            const int miesci = ZnakowNaOdcinku(d, blok);
            for (const Pole &p : blok == BlokOdcinka::Odbiorca ? odbiorca : zleceniodawca) {
                // Parts the block does not have are skipped, so the index below stays in range.
                if (p.doCzesci >= czesci.size())
                    continue;
                const int od = poczatki[size_t(p.od)];
                const int dlugosc = poczatki[size_t(p.doCzesci)] + int(czesci[p.doCzesci].size()) - od;
                // Example: 30 characters fit and the field starts at 25 with length 10, so 5 are
                // visible and the field is listed.
                const int widac = std::clamp(miesci - od, 0, dlugosc);
                if (widac < dlugosc)
                    wynik.push_back({p.pole, QString::fromUtf8(p.podpis), widac, dlugosc, false, true});
            }
        }
    }
    return wynik;
}

QString OpisTekstowZaDlugich(const std::vector<_TekstZaDlugi> &teksty, const QStringList &przed)
{
    QString opis = QStringLiteral("Nie wszystko, co wpisano, zmieści się na druku:\n");
    for (size_t i = 0; i < teksty.size(); ++i) {
        const _TekstZaDlugi &t = teksty[i];
        // przed gives an optional prefix for each entry by index; a missing one is empty.
        opis += QStringLiteral("\n– ") + przed.value(int(i)) + QStringLiteral("„") + t.podpis + QStringLiteral("”")
                + (t.naOdcinku ? QStringLiteral(" na pokwitowaniu z lewej strony (tylko pierwsze wiersze)") : QString())
                + QStringLiteral(": ");
        if (t.kodKreskowy)
            opis += QStringLiteral("zaznaczono „Barcode”, ale tytuł jest za długi na kod kreskowy w swoim wierszu; "
                                   "zostanie wydrukowany jako tekst");
        else
            opis += QStringLiteral("zmieści się %1 z %2 znaków").arg(t.miesci).arg(t.dlugosc);
    }
    opis += QStringLiteral("\n\nCzy wrócić do edycji, aby to poprawić? Wybierz „Nie”, aby kontynuować mimo to.");
    return opis;
}

bool KontynuowacMimoZaDlugich(const std::vector<_TekstZaDlugi> &teksty, const QStringList &przed)
{
    // Nothing too long means no question is asked.
    if (teksty.empty())
        return true;
    // Only "Nie" goes on: "Tak", the default, and closing the box go back.
    return platform::askYesNoCancel(OpisTekstowZaDlugich(teksty, przed)) == platform::Button::No;
}
