/*
 * Checks and builds a tax-office transfer order from its editor's values, finds which of its texts
 * will not print whole, and provides the modal dialog that collects those values. Aktywuj copies
 * Dane into the controls each time the window is shown. Wpis reads them back into a
 * _WpisPodatkowy. GenerujDruk then runs SprawdzWpisPodatkowy, builds a copy of Dane with
 * ZbudujPodatkowy, checks the data file's column lengths and the form's print space, stores the
 * order, and passes Dane to FormPrzelew for a preview or a PDF. FWczytany holds the stored copy an
 * edit is compared with, and TylkoWydruk set skips everything before printing.
 */
#include "editors/ZUSEdycja.h"

#include "store/Pomoc.h"
#include "dialogs/UstawieniaProgramu.h"
#include "editors/GenerowanieDrukow.h"
#include "editors/PoleKwoty.h"
#include "platform/Clock.h"
#include "platform/HtmlLabel.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "printing/Blankiet.h"
#include "printing/MiejsceNaTekst.h"
#include "registers/NabywcyLista.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <QFontMetrics>

#include <algorithm>

// ---------------------------------------------------------------------------
// Checks and building, without a window

QStringList TypyIdentyfikatora()
{
    // The order must match the code string "NRP123" in IndeksTypuIdentyfikatora: each entry's
    // first character stands at that entry's own index there, so a combo index and the code lookup
    // agree.
    return {QStringLiteral("N - NIP"), QStringLiteral("R - REGON"), QStringLiteral("P - PESEL"),
            QStringLiteral("1 - Dowód osobisty"), QStringLiteral("2 - Paszport "), QStringLiteral("3 - Inny dokument")};
}

// The first letters spell "RPKMDJ", the string IndeksTypuOkresu searches; the table of rules in
// SprawdzWpisPodatkowy is indexed in this same order, with index 0, the year, having no period
// number.
QStringList TypyOkresu()
{
    return {QStringLiteral("R - rok"),     QStringLiteral("P - półrocze"), QStringLiteral("K - kwartał"),
            QStringLiteral("M - miesiąc"), QStringLiteral("D - dekada"),   QStringLiteral("J - dzień")};
}

// Only the combo's suggestions: it is editable, so any other symbol may be typed and is taken as
// it stands.
QStringList SymboleFormularzy()
{
    return {QStringLiteral("PIT-28"), QStringLiteral("PIT-36"), QStringLiteral("PIT-36L"), QStringLiteral("PIT-37"),
            QStringLiteral("PIT-4R"), QStringLiteral("CIT-8"),  QStringLiteral("VAT-7"),   QStringLiteral("VAT-7K"),
            QStringLiteral("VAT-7D"), QStringLiteral("VAT-8"),  QStringLiteral("VAT-9M"),  QStringLiteral("VAT-10"),
            QStringLiteral("VAT-12"), QStringLiteral("VAT-14")};
}

namespace {
// Finds the position of the type's first character in the code string, e.g. "K - kwartał" in
// "RPKMDJ" gives 2; an empty type or a character not in the string, including a lower-case one,
// gives -1.
int IndeksKodu(const QString &typ, const QString &kody)
{
    if (typ.isEmpty())
        return -1;
    return int(kody.indexOf(typ.at(0)));
}

} // namespace

int IndeksTypuIdentyfikatora(const QString &typ) { return IndeksKodu(typ, QStringLiteral("NRP123")); }
int IndeksTypuOkresu(const QString &typ) { return IndeksKodu(typ, QStringLiteral("RPKMDJ")); }

// Checks the fields in the window's order and returns the first failure with its field and
// message, so the caller can focus that control; nullopt when every check passes.
std::optional<_BladWpisu> SprawdzWpisPodatkowy(const _WpisPodatkowy &wpis, int biezacyRok)
{
    if (IndeksTypuIdentyfikatora(wpis.typIdentyfikatora) < 0)
        return _BladWpisu{PolePodatkowe::TypIdentyfikatora, QStringLiteral("Wybierz z listy [Typ identyfikatora]")};
    if (wpis.identyfikator.isEmpty())
        return _BladWpisu{PolePodatkowe::Identyfikator,
                          QStringLiteral("Wypełnij pole [NIP/Identyfikator uzupełniający]")};
    if (wpis.symbol.isEmpty())
        return _BladWpisu{PolePodatkowe::Symbol, QStringLiteral("Wypełnij pole [Symbol formularza lub płatności]")};
    // Four digits only: the period code takes the year's third and fourth character.
    static const QRegularExpression cztery(QStringLiteral("^[0-9]{4}$"));
    // toInt yields 0 for a text that is not a number, but the four-digit match decides first. E.g.
    // "0999" matches the pattern yet 999 is below 2000; "2030" fails when biezacyRok is 2024.
    const int rok = wpis.rok.toInt();
    if (!cztery.match(wpis.rok).hasMatch() || rok < 2000 || rok > biezacyRok)
        return _BladWpisu{PolePodatkowe::Rok, QStringLiteral("Błędna wartość w polu [Rok]. Wpisz wartośc z zakresu (2000-")
                                                  + QString::number(biezacyRok) + QStringLiteral(")")};
    // Must be 0..5 from here on: it indexes reguly directly, so an unknown type has to be rejected
    // first.
    const int okres = IndeksTypuOkresu(wpis.typOkresu);
    if (okres < 0)
        return _BladWpisu{PolePodatkowe::TypOkresu, QStringLiteral("Wybierz z listy [Typ okresu]")};
    // One row per period type; length -1 (the year) means the number is not checked.
    static const struct {
        int dlugosc;
        const char *komunikat;
    } reguly[] = {
        {-1, ""},
        {2, "Błędna wartość w polu [Numer półrocza]. Wpisz poprawny numer półrocza: 01 lub 02"},
        {2, "Błędna wartość w polu [Numer okresu]. Wpisz poprawny numer kwartału: 01, 02, 03 lub 04"},
        {2, "Błędna wartość w polu [Numer okresu]. Wpisz poprawny numer miesiąca: 01, 02, 03,..., 09, 10, 11 lub 12"},
        {4, "Błędna wartość w polu [Numer okresu]. Wpisz poprawny numer dekady oraz numer miesiąca np. 0207 (druga "
            "dekada lipca)"},
        {4, "Błędna wartość w polu [Numer okresu]. Wpisz poprawny numer dnia oraz numer miesiąca np. 0609 (szósty "
            "dzień września)"},
    };
    // Only the length is compared: for a month "3" fails (1 is not 2) while "03" passes; a decade
    // or day needs four characters.
    if (reguly[okres].dlugosc > 0 && wpis.numerOkresu.size() != reguly[okres].dlugosc)
        return _BladWpisu{PolePodatkowe::NumerOkresu, QString::fromUtf8(reguly[okres].komunikat)};
    // The amount goes on the form and, for a cash payment, into words.
    const auto kwota = CzytajKwote(wpis.kwota);
    // CzytajKwote turns an empty text into 0 and an unreadable one into nullopt, so both an empty
    // amount and "0,00" pass.
    if (!kwota || *kwota < 0 || *kwota > 999999999.99)
        return _BladWpisu{PolePodatkowe::Kwota,
                          QStringLiteral("Błędna wartość w polu [Kwota]. Wpisz kwotę od 0,00 do 999 999 999,99")};
    // The accounts as the transfer editor checks them: empty or 26 digits.
    if (!KontoPoprawne(wpis.kontoUrzedu))
        return _BladWpisu{PolePodatkowe::KontoUrzedu, QStringLiteral("Numer rachunku odbiorcy [") + wpis.kontoUrzedu
                                                          + QStringLiteral("] jest błędny: numer rachunku to 26 cyfr "
                                                                           "(spacje są dozwolone).")};
    // A cash payment has no payer account, so its account is not checked.
    if (!wpis.gotowka && !KontoPoprawne(wpis.kontoPlatnika))
        return _BladWpisu{PolePodatkowe::KontoPlatnika, QStringLiteral("Numer rachunku płatnika [") + wpis.kontoPlatnika
                                                            + QStringLiteral("] jest błędny: numer rachunku to 26 cyfr "
                                                                             "(spacje są dozwolone).")};
    return std::nullopt;
}

// Joins the year's last two characters, the type's letter and the period number: rok "2024", "M -
// miesiąc", "03" gives "24M03"; a yearly entry, whose number is emptied, gives "24R".
QString KodOkresu(const QString &rok, const QString &typOkresu, const QString &numer)
{
    return rok.mid(2, 2) + typOkresu.left(1) + numer;
}

// Writes only the tax order's fields into d and leaves the rest as given; expects a checked entry,
// since an unreadable amount becomes 0 here.
void ZbudujPodatkowy(_PrzelewDane &d, const _WpisPodatkowy &wpis)
{
    // Index 0 is the year: ZbudujPodatkowy then stores no period number and the period code ends
    // at the type letter.
    const bool roczny = IndeksTypuOkresu(wpis.typOkresu) == 0;
    d.zus_typ_rachunku = 5;
    // The stored text keeps CR LF between lines; Aktywuj turns them back into plain line breaks
    // for the memo.
    d.zlec = platform::crLfLines(wpis.platnik);
    d.zus_nip = wpis.identyfikator;
    d.skrocony = 0;
    d.identyfikator_typ = wpis.typIdentyfikatora;
    d.us_formularz = wpis.symbol;
    d.us_okres = wpis.rok;
    d.zus_numer = roczny ? QString() : wpis.numerOkresu;
    d.zus_typ_wplaty = wpis.typOkresu;
    d.decyzja = wpis.decyzja;
    d.termin_platnosci_data = 0;
    d.UstawKontoOdbiorcy(wpis.kontoUrzedu);
    d.zlec_konto = wpis.kontoPlatnika;
    d.kwota = platform::roundToGrosz(CzytajKwote(wpis.kwota).value_or(0.0));
    d.waluta = wpis.waluta;
    // 1 is the cash payment, which Aktywuj reads back as a ticked "Wpłata gotówkowa"; every other
    // entry stores 2.
    d.wplata = wpis.gotowka ? 1 : 2;
    d.odbiorca = wpis.urzad;
    d.odbiorca_cd = wpis.urzadCd;
    d.zus_deklaracja = KodOkresu(wpis.rok, wpis.typOkresu, d.zus_numer);
    // The title is the symbol and the period code with a space between them, e.g. "VAT-7 24M03".
    d.bnk_tytulem = d.us_formularz + QLatin1Char(' ') + d.zus_deklaracja;
    d.adresat.clear();
    d.PokazAdresWysylki = false;
}

// Collects each text of the built order that its place on the tax form cannot hold whole;
// ZnakowNaPodatkowym gives the characters of a text that print in a given place, and an empty
// result means everything fits.
std::vector<_TekstZaDlugi> TekstyZaDlugiePodatkowe(const _PrzelewDane &d)
{
    std::vector<_TekstZaDlugi> wynik;
    auto dodaj = [&](PolePodatkowe pole, const char *podpis, int miesci, int dlugosc) {
        // An entry only when fewer characters print than the text has; the count is kept at zero
        // or above because the second field's share can fall below zero.
        if (miesci < dlugosc)
            wynik.push_back({int(pole), QString::fromUtf8(podpis), std::max(0, miesci), dlugosc, false});
    };
    // The name and its continuation share two rows, written as one text as
    // the form writes it: each field is told how much of it gets there.
    auto dwaPola = [&](PolePodatkowego pole, const QString &pierwsze, const QString &drugie, PolePodatkowe p1,
                       const char *podpis1, PolePodatkowe p2, const char *podpis2) {
        const QString a = platform::trimControl(JednaLiniaDruku(pierwsze));
        const QString b = platform::trimControl(JednaLiniaDruku(drugie));
        // The joined text decides what fits, since the form prints both names as one text across
        // its two rows.
        const QString razem = platform::trimControl(JednaLiniaDruku(pierwsze) + QLatin1Char(' ') + JednaLiniaDruku(drugie));
        const int n = ZnakowNaPodatkowym(pole, razem);
        // When the joined text fits, neither field is reported.
        if (n >= razem.size())
            return;
        // E.g. a of 20 characters and b of 10 give razem of 31; with n 25 the first fits and the
        // second gets 25 - 21 = 4 of its 10; with n 15 the first gets 15 and the second 0.
        dodaj(p1, podpis1, n, int(a.size()));
        if (podpis2)
            dodaj(p2, podpis2, n - int(razem.size() - b.size()), int(b.size()));
    };
    dwaPola(PolePodatkowego::Urzad, d.odbiorca, d.odbiorca_cd, PolePodatkowe::Urzad, "Nazwa odbiorcy",
            PolePodatkowe::UrzadCd, "Nazwa odbiorcy cd.");
    // The payer's lines are one field in the editor.
    const QString platnik = platform::trimControl(JednaLiniaDruku(d.zlec) + QLatin1Char(' ') + JednaLiniaDruku(d.zlec_cd));
    dodaj(PolePodatkowe::Platnik, "Nazwa płatnika", ZnakowNaPodatkowym(PolePodatkowego::Platnik, platnik),
          int(platnik.size()));
    // The entries hold references into d, which outlives this array.
    const struct {
        PolePodatkowe pole;
        PolePodatkowego naDruku;
        const char *podpis;
        const QString &tekst;
    } pojedyncze[] = {
        {PolePodatkowe::Identyfikator, PolePodatkowego::Identyfikator, "NIP lub identyfikator uzupełniający", d.zus_nip},
        {PolePodatkowe::Symbol, PolePodatkowego::Symbol, "Symbol formularza lub płatności", d.us_formularz},
        {PolePodatkowe::Decyzja, PolePodatkowego::Decyzja, "Identyfikator zobowiązania /decyzji/", d.decyzja},
    };
    // Each of these texts has its own place on the form and is measured as one printed line.
    for (const auto &p : pojedyncze) {
        const QString t = JednaLiniaDruku(p.tekst);
        dodaj(p.pole, p.podpis, ZnakowNaPodatkowym(p.naDruku, t), int(t.size()));
    }
    return wynik;
}

// ---------------------------------------------------------------------------
// The window

namespace {
// maks 0 leaves the entry's default length limit.
QLineEdit *Edycja(const QString &nazwa, QWidget *rodzic, int maks = 0)
{
    QLineEdit *e = platform::namedLineEdit(nazwa, rodzic);
    if (maks > 0)
        e->setMaxLength(maks);
    return e;
}

// The period help: each type in bold, its rule in a second column placed
// past the widest type name in the label's font.
QString PomocOkresu(const QFont &czcionka, int *szerokosc)
{
    // The rows of the help: a type's name and the rule for its number.
    const struct {
        const char *typ;
        const char *numer;
    } wiersze[] = {
        {"Rok", "pole puste"},
        {"Kwartał", "numer kwartału (01, 02, 03, 04 )"},
        {"Miesiąc", "numer miesiąca (01, 02, 03, 04, ..., 11, 12 )"},
        {"Dekada", "numer dekady i numer miesiąca np. 0307 (trzecia dekada lipca)"},
        {"Dzień", "numer dnia i numer miesiąca np. 0406 (czwarty czerwiec)"},
    };
    // Bold for the type names and italic for the headers, each measured in its own font.
    QFont gruba = czcionka, pochyla = czcionka;
    gruba.setBold(true);
    pochyla.setItalic(true);
    const QFontMetrics zwykla(czcionka), mGruba(gruba), mPochyla(pochyla);
    // The second column starts past the wider of the italic header and the widest bold type name;
    // the rule column is as wide as its widest text.
    int kolumna = mPochyla.horizontalAdvance(QStringLiteral("Typ okresu"));
    int reguly = mPochyla.horizontalAdvance(QStringLiteral("Numer okresu"));
    for (const auto &w : wiersze) {
        kolumna = std::max(kolumna, mGruba.horizontalAdvance(QString::fromUtf8(w.typ)));
        reguly = std::max(reguly, zwykla.horizontalAdvance(QString::fromUtf8(w.numer)));
    }
    // A gap of two pixels plus two average characters separates the columns; the total width is
    // returned through szerokosc for the label's minimum width.
    kolumna += 2 + zwykla.averageCharWidth() * 2;
    *szerokosc = kolumna + reguly + 8;
    // The same tag starts the second column of every row at the same x, in pixels.
    const QString ind = QStringLiteral("<IND x=\"%1\">").arg(kolumna);
    QString h = QStringLiteral("<I>Typ okresu</I>") + ind + QStringLiteral("<I>Numer okresu</I><BR>");
    for (const auto &w : wiersze)
        h += QStringLiteral("<B>") + QString::fromUtf8(w.typ) + QStringLiteral("</B>") + ind
             + platform::htmlEscape(QString::fromUtf8(w.numer)) + QStringLiteral("<BR>");
    return h;
}
} // namespace

// Builds the tax-office box, the payer box and the row of buttons, then fixes the dialog's size to
// its layout and connects the buttons.
TFormDaneDoPrzelewuZUS::TFormDaneDoPrzelewuZUS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDaneDoPrzelewuZUS"));
    setWindowTitle(QStringLiteral("Edycja danych do przelewu podatkowego"));
    setModal(true);

    // The tax office.
    auto *urzad = new QGroupBox(QStringLiteral(" Nazwa organu podatkowego   "), this);
    auto *gu = new QGridLayout(urzad);
    FUrzadEdit = Edycja(QStringLiteral("FUrzadEdit"), urzad);
    FUrzadCdEdit = Edycja(QStringLiteral("FUrzadCdEdit"), urzad);
    FKontoUrzeduEdit = Edycja(QStringLiteral("FKontoUrzeduEdit"), urzad);
    FWybierzUrzadButton = platform::namedButton(QStringLiteral("FWybierzUrzadButton"), QStringLiteral("Wybierz z listy"), urzad);
    gu->addWidget(new QLabel(QStringLiteral("Nazwa odbiorcy"), urzad), 0, 0);
    gu->addWidget(FUrzadEdit, 0, 1);
    gu->addWidget(FWybierzUrzadButton, 0, 2);
    gu->addWidget(new QLabel(QStringLiteral("Nazwa odbiorcy cd."), urzad), 1, 0);
    gu->addWidget(FUrzadCdEdit, 1, 1);
    gu->addWidget(new QLabel(QStringLiteral("Numer rachunku"), urzad), 2, 0);
    gu->addWidget(FKontoUrzeduEdit, 2, 1);
    // Keeps the name and account entries at least 330 pixels wide.
    gu->setColumnMinimumWidth(1, 330);

    // The payer.
    auto *platnik = new QGroupBox(QStringLiteral(" Płatnik  "), this);
    auto *gp = new QGridLayout(platnik);
    FKwotaEdit = NowePoleKwoty(QStringLiteral("FKwotaEdit"), platnik);
    FWalutaCombo = new QComboBox(platnik);
    FWalutaCombo->setObjectName(QStringLiteral("FWalutaCombo"));
    FWalutaCombo->setEditable(true);
    FWalutaCombo->setInsertPolicy(QComboBox::NoInsert);
    FWalutaCombo->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("USD")});
    FGotowkaCheck = new QCheckBox(QStringLiteral("Wpłata gotówkowa"), platnik);
    FGotowkaCheck->setObjectName(QStringLiteral("FGotowkaCheck"));
    FKontoPlatnikaEdit = Edycja(QStringLiteral("FKontoPlatnikaEdit"), platnik);
    FPlatnikMemo = new QPlainTextEdit(platnik);
    FPlatnikMemo->setObjectName(QStringLiteral("FPlatnikMemo"));
    FPlatnikMemo->setTabChangesFocus(true);
    // About four lines of the payer's name and address.
    FPlatnikMemo->setFixedHeight(62);
    FWybierzPlatnikaButton = platform::namedButton(QStringLiteral("FWybierzPlatnikaButton"), QStringLiteral("Wybierz z listy"), platnik);
    FTypIdentyfikatoraCombo = new QComboBox(platnik);
    FTypIdentyfikatoraCombo->setObjectName(QStringLiteral("FTypIdentyfikatoraCombo"));
    FTypIdentyfikatoraCombo->addItems(TypyIdentyfikatora());
    FIdentyfikatorEdit = Edycja(QStringLiteral("FIdentyfikatorEdit"), platnik);
    FSymbolCombo = new QComboBox(platnik);
    FSymbolCombo->setObjectName(QStringLiteral("FSymbolCombo"));
    FSymbolCombo->setEditable(true);
    FSymbolCombo->setInsertPolicy(QComboBox::NoInsert);
    FSymbolCombo->addItems(SymboleFormularzy());
    FSymbolCombo->setMinimumContentsLength(9);
    // Four characters, as the year check requires exactly four digits.
    FRokEdit = Edycja(QStringLiteral("FRokEdit"), platnik, 4);
    FRokEdit->setAlignment(Qt::AlignRight);
    FRokEdit->setPlaceholderText(QStringLiteral("RRRR"));
    FRokEdit->setFixedWidth(60);
    FTypOkresuCombo = new QComboBox(platnik);
    FTypOkresuCombo->setObjectName(QStringLiteral("FTypOkresuCombo"));
    FTypOkresuCombo->addItems(TypyOkresu());
    // Four characters, the longest number: a decade or a day with its month.
    FNumerOkresuEdit = Edycja(QStringLiteral("FNumerOkresuEdit"), platnik, 4);
    FNumerOkresuEdit->setAlignment(Qt::AlignRight);
    FNumerOkresuEdit->setFixedWidth(60);
    FPomocOkresu = new platform::HtmlLabel(platnik);
    FPomocOkresu->setObjectName(QStringLiteral("FPomocOkresu"));
    int szerokoscPomocy = 0;
    // Measured in the label's own font so the computed width matches what it draws; the minimum
    // width keeps the second column from wrapping.
    FPomocOkresu->setText(PomocOkresu(FPomocOkresu->font(), &szerokoscPomocy));
    FPomocOkresu->setMinimumWidth(szerokoscPomocy);
    FDecyzjaEdit = Edycja(QStringLiteral("FDecyzjaEdit"), platnik);

    // The grid row being filled; each r++ moves on after that row's last widget.
    int r = 0;
    auto *kwoty = new QHBoxLayout;
    kwoty->addWidget(FKwotaEdit);
    kwoty->addWidget(new QLabel(QStringLiteral("Waluta"), platnik));
    kwoty->addWidget(FWalutaCombo);
    kwoty->addSpacing(12);
    kwoty->addWidget(FGotowkaCheck);
    kwoty->addStretch(1);
    gp->addWidget(new QLabel(QStringLiteral("Kwota"), platnik), r, 0);
    gp->addLayout(kwoty, r++, 1, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Przelew z rachunku"), platnik), r, 0);
    gp->addWidget(FKontoPlatnikaEdit, r++, 1);
    gp->addWidget(new QLabel(QStringLiteral("Nazwa płatnika"), platnik), r, 0, Qt::AlignTop);
    gp->addWidget(FPlatnikMemo, r, 1);
    gp->addWidget(FWybierzPlatnikaButton, r++, 2, Qt::AlignTop);
    gp->addWidget(new QLabel(QStringLiteral("Typ identyfikatora"), platnik), r, 0);
    gp->addWidget(FTypIdentyfikatoraCombo, r++, 1, Qt::AlignLeft);
    gp->addWidget(new QLabel(QStringLiteral("NIP lub identyfikator uzupełniający"), platnik), r, 0);
    gp->addWidget(FIdentyfikatorEdit, r++, 1);
    gp->addWidget(new QLabel(QStringLiteral("Symbol formularza lub płatności"), platnik), r, 0);
    gp->addWidget(FSymbolCombo, r++, 1, Qt::AlignLeft);
    auto *uwaga = new QLabel(QStringLiteral("Uwaga! Lista zawiera tylko przykładowe symbole formularzy."), platnik);
    gp->addWidget(uwaga, r++, 1, 1, 2);
    auto *okres = new QHBoxLayout;
    okres->addWidget(FRokEdit);
    okres->addSpacing(8);
    okres->addWidget(new QLabel(QStringLiteral("Typ okresu"), platnik));
    okres->addWidget(FTypOkresuCombo);
    okres->addSpacing(8);
    okres->addWidget(new QLabel(QStringLiteral("Numer okresu"), platnik));
    okres->addWidget(FNumerOkresuEdit);
    okres->addStretch(1);
    gp->addWidget(new QLabel(QStringLiteral("Rok"), platnik), r, 0);
    gp->addLayout(okres, r++, 1, 1, 2);
    gp->addWidget(FPomocOkresu, r++, 1, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Identyfikator zobowiązania /decyzji/"), platnik), r, 0);
    gp->addWidget(FDecyzjaEdit, r++, 1);

    FDrukarkaButton = platform::namedButton(QStringLiteral("FDrukarkaButton"), QStringLiteral("Drukarka"), this);
    FUstawieniaWydrukuButton = platform::namedButton(QStringLiteral("FUstawieniaWydrukuButton"), QStringLiteral("Ustawienia wydruku"), this);
    FPokazPdfButton = platform::namedButton(QStringLiteral("FPokazPdfButton"), QStringLiteral("Pokaż jako PDF"), this);
    FPokazButton = platform::namedButton(QStringLiteral("FPokazButton"), QStringLiteral("Pokaż"), this);
    FZamknijButton = platform::namedButton(QStringLiteral("FZamknijButton"), QStringLiteral("Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(FDrukarkaButton);
    przyciski->addWidget(FUstawieniaWydrukuButton);
    przyciski->addStretch(1);
    przyciski->addWidget(FPokazPdfButton);
    przyciski->addWidget(FPokazButton);
    przyciski->addWidget(FZamknijButton);

    auto *v = new QVBoxLayout(this);
    v->addWidget(urzad);
    v->addWidget(platnik);
    v->addLayout(przyciski);
    // Taken after every widget and layout is added, so the hint covers them all.
    setFixedSize(sizeHint()); // a dialog border: not resizable

    connect(FPokazButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewuZUS::Pokaz);
    connect(FPokazPdfButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewuZUS::PokazPDF);
    // The close button ends the dialog with result 2.
    connect(FZamknijButton, &QPushButton::clicked, this, [this] { done(2); });
    connect(FDrukarkaButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewuZUS::UstawieniaDrukarki);
    connect(FUstawieniaWydrukuButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewuZUS::UstawieniaWydruku);
    connect(FWybierzUrzadButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewuZUS::WybierzUrzad);
    connect(FWybierzPlatnikaButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewuZUS::WybierzPlatnika);
    // Ticking the cash payment disables the payer account, unticking enables it.
    connect(FGotowkaCheck, &QCheckBox::toggled, this, &TFormDaneDoPrzelewuZUS::PoZmianieGotowki);
}

void TFormDaneDoPrzelewuZUS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The controls show whatever Dane holds at each appearance of the window.
    Aktywuj();
}

void TFormDaneDoPrzelewuZUS::Aktywuj()
{
    // Reset at every showing, so a print-only run has to set it after the window appears.
    TylkoWydruk = false;
    QString zlec = Dane.zlec;
    // The memo wants plain line breaks; ZbudujPodatkowy turns them back into CR LF.
    zlec.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    FPlatnikMemo->setPlainText(zlec);
    FIdentyfikatorEdit->setText(Dane.zus_nip);
    FKontoPlatnikaEdit->setText(Dane.zlec_konto);
    FUrzadEdit->setText(Dane.odbiorca);
    FUrzadCdEdit->setText(Dane.odbiorca_cd);
    FKontoUrzeduEdit->setText(Dane.KontoOdbiorcy(false));
    FSymbolCombo->setEditText(Dane.us_formularz);
    FRokEdit->setText(Dane.us_okres);
    FNumerOkresuEdit->setText(Dane.zus_numer);
    // An unknown type gives -1, which leaves the combo with nothing selected; Wpis then returns an
    // empty type and the check asks for a choice from the list.
    FTypOkresuCombo->setCurrentIndex(IndeksTypuOkresu(Dane.zus_typ_wplaty));
    FTypIdentyfikatoraCombo->setCurrentIndex(IndeksTypuIdentyfikatora(Dane.identyfikator_typ));
    FDecyzjaEdit->setText(Dane.decyzja);
    FKwotaEdit->setText(platform::formatMoney(Dane.kwota, false));
    FWalutaCombo->setEditText(Dane.waluta);
    FGotowkaCheck->setChecked(Dane.wplata == 1);
    // Called directly, because setChecked emits toggled only when the state changes and the
    // account's state must follow the loaded value anyway.
    PoZmianieGotowki();
}

void TFormDaneDoPrzelewuZUS::PoZmianieGotowki() { FKontoPlatnikaEdit->setEnabled(!FGotowkaCheck->isChecked()); }

_WpisPodatkowy TFormDaneDoPrzelewuZUS::Wpis() const
{
    _WpisPodatkowy w;
    w.urzad = FUrzadEdit->text();
    w.urzadCd = FUrzadCdEdit->text();
    w.kontoUrzedu = platform::accountNumber(FKontoUrzeduEdit->text(), Dane.KontoOdbiorcy(false));
    w.kwota = FKwotaEdit->text();
    w.waluta = FWalutaCombo->currentText();
    w.gotowka = FGotowkaCheck->isChecked();
    w.kontoPlatnika = platform::accountNumber(FKontoPlatnikaEdit->text(), Dane.zlec_konto);
    w.platnik = FPlatnikMemo->toPlainText();
    // No selection gives an empty type, which SprawdzWpisPodatkowy rejects.
    w.typIdentyfikatora = FTypIdentyfikatoraCombo->currentIndex() >= 0 ? FTypIdentyfikatoraCombo->currentText() : QString();
    w.identyfikator = FIdentyfikatorEdit->text();
    w.symbol = FSymbolCombo->currentText();
    w.rok = FRokEdit->text();
    w.typOkresu = FTypOkresuCombo->currentIndex() >= 0 ? FTypOkresuCombo->currentText() : QString();
    w.numerOkresu = FNumerOkresuEdit->text();
    w.decyzja = FDecyzjaEdit->text();
    return w;
}

// The control that should take the focus for a reported field; nullptr for a value outside the
// listed ones.
QWidget *TFormDaneDoPrzelewuZUS::Kontrolka(PolePodatkowe pole) const
{
    switch (pole) {
    case PolePodatkowe::TypIdentyfikatora: return FTypIdentyfikatoraCombo;
    case PolePodatkowe::Identyfikator: return FIdentyfikatorEdit;
    case PolePodatkowe::Symbol: return FSymbolCombo;
    case PolePodatkowe::Rok: return FRokEdit;
    case PolePodatkowe::TypOkresu: return FTypOkresuCombo;
    case PolePodatkowe::NumerOkresu: return FNumerOkresuEdit;
    case PolePodatkowe::Kwota: return FKwotaEdit;
    case PolePodatkowe::KontoUrzedu: return FKontoUrzeduEdit;
    case PolePodatkowe::KontoPlatnika: return FKontoPlatnikaEdit;
    case PolePodatkowe::Urzad: return FUrzadEdit;
    case PolePodatkowe::UrzadCd: return FUrzadCdEdit;
    case PolePodatkowe::Platnik: return FPlatnikMemo;
    case PolePodatkowe::Decyzja: return FDecyzjaEdit;
    }
    return nullptr;
}

// tryb 1 shows a preview on the shared printer, any other value exports a PDF to plikPDF; false
// when a check or the storing fails, and nothing is printed then.
bool TFormDaneDoPrzelewuZUS::GenerujDruk(int tryb, const QString &plikPDF)
{
    if (!TylkoWydruk) {
        const _WpisPodatkowy wpis = Wpis();
        if (const auto blad = SprawdzWpisPodatkowy(wpis, platform::today().year())) {
            platform::showMessage(blad->komunikat, platform::Icon::Warning);
            if (QWidget *k = Kontrolka(blad->pole))
                k->setFocus();
            return false;
        }
        // The year has no period number: the field is emptied to match the built order.
        if (IndeksTypuOkresu(wpis.typOkresu) == 0)
            FNumerOkresuEdit->clear();
        // Built on a copy so Dane stays unchanged until every check has passed.
        _PrzelewDane nowe = Dane;
        ZbudujPodatkowy(nowe, wpis);
        // An edit writes only what the user changed: the payer's lines stored
        // with other line ends stay as stored while they are the memo's, and an
        // amount stored with more digits while it is the same grosze.
        if (Dane.idp != -1) {
            if (platform::memoLines(nowe.zlec) == platform::memoLines(FWczytany.zlec))
                nowe.zlec = FWczytany.zlec;
            if (platform::sameGrosze(nowe.kwota, FWczytany.kwota))
                nowe.kwota = FWczytany.kwota;
        }
        // What the data file cannot hold comes first, named by the field's caption
        // (never by its column): going on past the notice below could not store it.
        // The limits are the data file's own, read from an empty selection of its
        // table (without one nothing is checked here: storing then says why it failed).
        DataModuleFak->WykonajSQL(QStringLiteral(" select * from przelewy where idp=-100"), true);
        // Each entry names the control, its caption, its column and the value to store; a
        // non-empty result is the message naming what does not fit.
        const QString zaDlugi = platform::checkTextLengths(
            DataModuleFak->Zapytanie,
            {{FUrzadEdit, QStringLiteral("Nazwa odbiorcy"), QStringLiteral("odbiorca"), nowe.odbiorca},
             {FUrzadCdEdit, QStringLiteral("Nazwa odbiorcy cd."), QStringLiteral("odbiorca_cd"), nowe.odbiorca_cd},
             {FKontoUrzeduEdit, QStringLiteral("Numer rachunku"), QStringLiteral("odbiorca_konto"),
              nowe.KontoOdbiorcy(false)},
             {FWalutaCombo, QStringLiteral("Waluta"), QStringLiteral("waluta"), nowe.waluta},
             {FKontoPlatnikaEdit, QStringLiteral("Przelew z rachunku"), QStringLiteral("zlec_konto"), nowe.zlec_konto},
             {FPlatnikMemo, QStringLiteral("Nazwa płatnika"), QStringLiteral("zlec"), nowe.zlec},
             {FIdentyfikatorEdit, QStringLiteral("NIP lub identyfikator uzupełniający"), QStringLiteral("zus_nip"),
              nowe.zus_nip},
             {FSymbolCombo, QStringLiteral("Symbol formularza lub płatności"), QStringLiteral("us_formularz"),
              nowe.us_formularz},
             {FDecyzjaEdit, QStringLiteral("Identyfikator zobowiązania /decyzji/"), QStringLiteral("decyzja"),
              nowe.decyzja}});
        if (!zaDlugi.isEmpty()) {
            platform::showMessage(zaDlugi, platform::Icon::Warning);
            return false;
        }
        // Texts the form would cut: the user hears of them before anything is stored.
        const std::vector<_TekstZaDlugi> zaDlugie = TekstyZaDlugiePodatkowe(nowe);
        // Going back moves the focus to the first listed field's control.
        if (!KontynuowacMimoZaDlugich(zaDlugie)) {
            if (QWidget *k = Kontrolka(PolePodatkowe(zaDlugie.front().pole)))
                k->setFocus();
            return false;
        }
        // Dane takes the new values before storing, as ZapiszPrzelew writes through this pointer.
        Dane = nowe;
        try {
            // A result other than 1 is reported as the order no longer being in the database.
            if (DataModuleFak->ZapiszPrzelew(&Dane, &FWczytany) != 1) {
                platform::showMessage(QStringLiteral("Nie można zapisać dokumentu: nie ma go już w bazie danych."),
                                      platform::Icon::Error);
                return false;
            }
            // What is stored now is this window's own: a later save compares with it.
            FWczytany = Dane;
        } catch (const platform::DatabaseError &e) {
            // A refused edit says itself that nothing was stored.
            platform::showMessage(e.kind() == platform::DatabaseError::Kind::Conflict
                                      ? e.message()
                                      : QStringLiteral("Nie można zapisać dokumentu: ") + e.message(),
                                  platform::Icon::Error);
            return false;
        } catch (const std::exception &e) {
            platform::showMessage(QStringLiteral("Nie można zapisać dokumentu: ") + QString::fromUtf8(e.what()),
                                  platform::Icon::Error);
            return false;
        }
    }
    // The print path, also reached directly when TylkoWydruk is set: Dane as it now stands is
    // added to the print job.
    TFormPrzelew &zadanie = FormPrzelew();
    zadanie.DodajPrzelew(Dane, true);
    if (tryb == 1) {
        // The orientation is set on the shared printer before the preview opens.
        platform::SharedPrinter().setPageOrientation(TFormPrzelew::OrientacjaDla(Dane));
        zadanie.PokazPrzelew();
    } else {
        zadanie.EksportPDF(plikPDF, true, true);
    }
    return true;
}

// The leading :: calls the program's free function; without it the name would resolve to this
// member and call itself.
void TFormDaneDoPrzelewuZUS::UstawieniaDrukarki()
{
    // the same printer setup as the main window's "Drukarka"
    ::UstawieniaDrukarki(this);
}

// Opens the program settings at page 1, modally.
void TFormDaneDoPrzelewuZUS::UstawieniaWydruku()
{
    TFormUstawieniaProgramu &ustawienia = FormUstawieniaProgramu();
    ustawienia.UstawStrone(1);
    ustawienia.exec();
}

void TFormDaneDoPrzelewuZUS::Pokaz() { GenerujDruk(1, QString()); }

// The PDF is written as druk.pdf in gKatalogDokumentow.
void TFormDaneDoPrzelewuZUS::PokazPDF() { GenerujDruk(2, gKatalogDokumentow + QStringLiteral("druk.pdf")); }

// A payer fills the account and the memo with the name, then adres2, then adres1, each on its own
// line; a recipient gets the name, adres2 and adres1 joined by a space, and its account.
void TFormDaneDoPrzelewuZUS::UstawKontrahenta(bool platnik, const QString &nazwa, const QString &adres1,
                                              const QString &adres2, const QString &rachunek)
{
    if (platnik) {
        FKontoPlatnikaEdit->setText(rachunek);
        FPlatnikMemo->setPlainText(nazwa + QLatin1Char('\n') + adres2 + QLatin1Char('\n') + adres1);
    } else {
        FUrzadEdit->setText(nazwa);
        FUrzadCdEdit->setText(adres2 + QLatin1Char(' ') + adres1);
        FKontoUrzeduEdit->setText(rachunek);
    }
    FPokazButton->setFocus();
}

void TFormDaneDoPrzelewuZUS::WybierzUrzad() { WybierzKontrahenta(false); }
void TFormDaneDoPrzelewuZUS::WybierzPlatnika() { WybierzKontrahenta(true); }

void TFormDaneDoPrzelewuZUS::WybierzKontrahenta(bool platnik)
{
    TFormBazaNabywcow *rejestr = FormBazaNabywcow();
    rejestr->UstawTrybWyboru(true);
    // Only result 6 counts as a choice; any other leaves the controls unchanged.
    if (rejestr->exec() != 6)
        return;
    // The chosen contractor is the current row of the contractors' list.
    platform::Dataset &n = DataModuleFak->Nabywcy;
    UstawKontrahenta(platnik, n[QStringLiteral("KONTRAHENT")].asString(), n[QStringLiteral("ADRES1")].asString(),
                     n[QStringLiteral("ADRES2")].asString(), n[QStringLiteral("RACHUNEK")].asString());
}

// One window for the whole run, created on the first call without a parent and never deleted, so
// its values stay from one use to the next.
TFormDaneDoPrzelewuZUS &FormDaneDoPrzelewuZUS()
{
    static TFormDaneDoPrzelewuZUS *okno = new TFormDaneDoPrzelewuZUS;
    return *okno;
}
