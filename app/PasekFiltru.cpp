/*
 * Builds the filter bar as three rows of fixed-width controls and turns user changes into
 * FiltrZmieniony. List choices, the date-kind radios and the pickers announce at once, while typed
 * text announces only on Enter. Stan reads every control's current value into a _FiltrListy. The
 * quick-period list and the two date pickers swap visibility with the range kind. Recipient and
 * payer lists are refilled from DataModuleFak each time they drop down.
 */
#include "app/PasekFiltru.h"

#include "app/IkonyPolecen.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "store/BazaDanych.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

TPasekFiltru::TPasekFiltru(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pasekFiltru"));
    setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    // A fixed list starting at its first item, which is the "everything" choice for kind, payment
    // and period.
    auto lista = [&](const QString &nazwa, const QStringList &pozycje) {
        auto *c = new QComboBox(this);
        c->setObjectName(nazwa);
        c->addItems(pozycje);
        c->setCurrentIndex(0);
        return c;
    };
    // NoInsert keeps typed text out of the list; only ZapamietajTekst adds it, on Enter.
    auto edytowalny = [&](const QString &nazwa) {
        auto *c = new platform::OnDemandComboBox(this);
        c->setObjectName(nazwa);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    auto edycja = [&](const QString &nazwa) { return platform::namedLineEdit(nazwa, this); };

    // Stan hands over these indexes rather than texts, so the order of the items is part of the
    // filter's meaning.
    FRodzajCombo = lista(QStringLiteral("rodzajCombo"),
        {QStringLiteral("wszystkie"), QStringLiteral("Przelew"), QStringLiteral("ZUS"), QStringLiteral("Podatkowy")});
    FPlatnoscCombo = lista(QStringLiteral("platnoscCombo"),
        {QStringLiteral("Wszystkie"), QStringLiteral("Zapłacone"), QStringLiteral("Niezapłacone"),
         QStringLiteral("Przekroczony termin")});
    auto *odbiorca = edytowalny(QStringLiteral("odbiorcaCombo"));
    auto *zlec = edytowalny(QStringLiteral("zleceniodawcaCombo"));
    FOdbiorcaCombo = odbiorca;
    FZleceniodawcaCombo = zlec;
    FRachunekEdit = edycja(QStringLiteral("rachunekEdit"));
    FTytulemCombo = edytowalny(QStringLiteral("tytulemCombo"));
    FWalutaCombo = edytowalny(QStringLiteral("walutaCombo"));
    // The empty first item is the start value, so a fresh bar reports an empty currency.
    FWalutaCombo->addItems({QString(), QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("USD")});
    FWalutaCombo->setCurrentIndex(0);
    FKwotaEdit = edycja(QStringLiteral("kwotaEdit"));
    FWplaconoEdit = edycja(QStringLiteral("wplaconoEdit"));
    FDataWystawieniaRadio = new QRadioButton(QStringLiteral("Data wyst."), this);
    FDataWystawieniaRadio->setObjectName(QStringLiteral("dataWystawieniaRadio"));
    FDataWystawieniaRadio->setChecked(true);
    FTerminPlatnosciRadio = new QRadioButton(QStringLiteral("Termin płat."), this);
    FTerminPlatnosciRadio->setObjectName(QStringLiteral("terminPlatnosciRadio"));
    FRodzajZakresuCombo = lista(QStringLiteral("rodzajZakresuCombo"),
        {QStringLiteral("szybki zakres dat"), QStringLiteral("dokładny zakres dat")});
    FOkresCombo = lista(QStringLiteral("okresCombo"),
        {QStringLiteral("wszystkie"), QStringLiteral("dzisiaj"), QStringLiteral("ten miesiąc"),
         QStringLiteral("poprzedni miesiąc"), QStringLiteral("ten rok")});
    // The pickers start at today and stay hidden until the exact range is chosen.
    auto data = [&](const QString &nazwa) {
        QDateEdit *d = platform::namedDateEdit(nazwa, this);
        d->setDate(platform::today());
        d->setVisible(false);
        return d;
    };
    FDataOdEdit = data(QStringLiteral("dataOdEdit"));
    FDataDoEdit = data(QStringLiteral("dataDoEdit"));
    FUsunFiltrPrzycisk = new QToolButton(this);
    FUsunFiltrPrzycisk->setObjectName(QStringLiteral("usunFiltrPrzycisk"));
    FUsunFiltrPrzycisk->setIcon(IkonaPolecenia(QStringLiteral("usunFiltr")));
    FUsunFiltrPrzycisk->setToolTip(QStringLiteral("Usuń filtr"));
    // These two carry register commands: their action gives them caption and hint.
    FWybierzFunkcjePrzycisk = new QToolButton(this);
    FWybierzFunkcjePrzycisk->setObjectName(QStringLiteral("wybierzFunkcjePrzycisk"));
    FDrukujListePrzycisk = new QToolButton(this);
    FDrukujListePrzycisk->setObjectName(QStringLiteral("drukujListePrzycisk"));

    // Three rows: kind, payment state and parties; texts and amounts; dates.
    auto rzad = [&](int r) {
        auto *h = new QHBoxLayout;
        h->setSpacing(6);
        g->addLayout(h, r, 0);
        return h;
    };
    // A label is added only when a caption is given; an 8-pixel gap follows each control.
    auto dodaj = [&](QHBoxLayout *h, const QString &podpis, QWidget *w, int szerokosc) {
        if (!podpis.isEmpty())
            h->addWidget(new QLabel(podpis, this));
        w->setFixedWidth(szerokosc);
        h->addWidget(w);
        h->addSpacing(8);
    };
    QHBoxLayout *r0 = rzad(0), *r1 = rzad(1), *r2 = rzad(2);
    dodaj(r0, QStringLiteral("Typ"), FRodzajCombo, 110);
    dodaj(r0, QStringLiteral("Płatność"), FPlatnoscCombo, 150);
    dodaj(r0, QStringLiteral("Odb."), FOdbiorcaCombo, 200);
    dodaj(r0, QStringLiteral("Zlec."), FZleceniodawcaCombo, 200);
    r0->addStretch(1);
    r0->addWidget(FUsunFiltrPrzycisk);
    r0->addWidget(FWybierzFunkcjePrzycisk);
    dodaj(r1, QStringLiteral("Rachunek odb/zlec"), FRachunekEdit, 190);
    dodaj(r1, QStringLiteral("Tytułem"), FTytulemCombo, 200);
    dodaj(r1, QStringLiteral("Waluta"), FWalutaCombo, 70);
    dodaj(r1, QStringLiteral("Kwota"), FKwotaEdit, 110);
    dodaj(r1, QStringLiteral("Wpłacono"), FWplaconoEdit, 110);
    r1->addStretch(1);
    r1->addWidget(FDrukujListePrzycisk);
    r2->addWidget(FDataWystawieniaRadio);
    r2->addWidget(FTerminPlatnosciRadio);
    r2->addSpacing(8);
    dodaj(r2, QString(), FRodzajZakresuCombo, 160);
    dodaj(r2, QString(), FOkresCombo, 160);
    dodaj(r2, QString(), FDataOdEdit, 120);
    dodaj(r2, QString(), FDataDoEdit, 120);
    r2->addStretch(1);

    // Shared by every control whose change alone asks for the list again.
    const auto zmiana = [this] { emit FiltrZmieniony(); };
    connect(FRodzajCombo, &QComboBox::currentIndexChanged, this, zmiana);
    connect(FPlatnoscCombo, &QComboBox::currentIndexChanged, this, zmiana);
    // Changing the range kind first swaps which date controls are visible, then announces.
    connect(FRodzajZakresuCombo, &QComboBox::currentIndexChanged, this, &TPasekFiltru::PoZmianieRodzajuZakresu);
    connect(FWalutaCombo, &QComboBox::currentTextChanged, this, &TPasekFiltru::PoZmianieRodzajuZakresu);
    connect(FOkresCombo, &QComboBox::currentIndexChanged, this, zmiana);
    connect(FDataWystawieniaRadio, &QRadioButton::clicked, this, zmiana);
    connect(FTerminPlatnosciRadio, &QRadioButton::clicked, this, zmiana);
    // Date edits go through PoZmianieDaty, which holds back a reversed range.
    connect(FDataOdEdit, &QDateEdit::dateChanged, this, &TPasekFiltru::PoZmianieDaty);
    connect(FDataDoEdit, &QDateEdit::dateChanged, this, &TPasekFiltru::PoZmianieDaty);

    // Recipient and payer: their lists come from the data file when they drop down.
    auto napelnij = [](QComboBox *c, bool platnik) {
        // The typed text is saved because clear() would wipe it; the blocker keeps the refill from
        // announcing changes.
        const QString tekst = c->currentText();
        QStringList pozycje;
        DataModuleFak->WczytajSkroty(platnik, pozycje, true);
        const QSignalBlocker blokada(c);
        c->clear();
        c->addItems(pozycje);
        c->setEditText(tekst);
    };
    // false fills the recipient list and true fills the payer list, only when the list drops down.
    odbiorca->beforePopup = [=] { napelnij(odbiorca, false); };
    zlec->beforePopup = [=] { napelnij(zlec, true); };
    for (QComboBox *c : {FOdbiorcaCombo, FZleceniodawcaCombo}) {
        // Enter keeps the typed text in this combo's own list before announcing; picking an item
        // announces directly.
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, [this, c] {
            ZapamietajTekst(c);
            emit FiltrZmieniony();
        });
        connect(c, &QComboBox::activated, this, zmiana);
    }
    connect(FTytulemCombo->lineEdit(), &QLineEdit::returnPressed, this, &TPasekFiltru::PoEnterWPoluTekstu);
    connect(FWalutaCombo->lineEdit(), &QLineEdit::returnPressed, this, &TPasekFiltru::PoEnterWPoluTekstu);
    for (QLineEdit *e : {FRachunekEdit, FKwotaEdit, FWplaconoEdit})
        connect(e, &QLineEdit::returnPressed, this, &TPasekFiltru::PoEnterWPoluTekstu);
}

// Hidden controls are read too: the dates are reported even while the quick period applies, and
// typDaty tells which one counts.
_FiltrListy TPasekFiltru::Stan() const
{
    _FiltrListy f;
    f.rodzaj = FRodzajCombo->currentIndex();
    f.zaplacone = FPlatnoscCombo->currentIndex();
    f.kwota = FKwotaEdit->text();
    f.wplacono = FWplaconoEdit->text();
    f.terminPlatnosci = FTerminPlatnosciRadio->isChecked();
    f.typDaty = FRodzajZakresuCombo->currentIndex();
    f.okres = FOkresCombo->currentIndex();
    f.od = FDataOdEdit->date();
    f.do_ = FDataDoEdit->date();
    f.odbiorca = FOdbiorcaCombo->currentText();
    f.zleceniodawca = FZleceniodawcaCombo->currentText();
    f.rachunek = FRachunekEdit->text();
    f.tytulem = FTytulemCombo->currentText();
    f.waluta = FWalutaCombo->currentText();
    return f;
}

void TPasekFiltru::Wyczysc()
{
    // Visibility is set here as well because resetting the range kind emits nothing when it is
    // already at index 0.
    FOkresCombo->setVisible(true);
    FDataOdEdit->setVisible(false);
    FDataDoEdit->setVisible(false);
    // Signals stay live, so each control that actually changes announces on its own and the filter
    // may be reported several times.
    for (QComboBox *c : {FRodzajZakresuCombo, FRodzajCombo, FPlatnoscCombo, FOkresCombo})
        c->setCurrentIndex(0);
    for (QComboBox *c : {FOdbiorcaCombo, FWalutaCombo, FZleceniodawcaCombo, FTytulemCombo})
        c->setEditText(QString());
    for (QLineEdit *e : {FRachunekEdit, FKwotaEdit, FWplaconoEdit})
        e->clear();
    FDataWystawieniaRadio->setChecked(true);
}

void TPasekFiltru::UstawZakres(const QDate &od, const QDate &do_)
{
    // Without the blockers the dates filled in from a quick period would announce a change and ask
    // for the list again.
    const QSignalBlocker b1(FDataOdEdit), b2(FDataDoEdit);
    FDataOdEdit->setDate(od);
    FDataDoEdit->setDate(do_);
}

void TPasekFiltru::WskazPoleKwoty(const QString &kolumna)
{
    (kolumna == QLatin1String("kwota") ? FKwotaEdit : FWplaconoEdit)->setFocus();
}

void TPasekFiltru::PoZmianieRodzajuZakresu()
{
    // Index 0 is the quick period; any other index shows the two pickers instead.
    const bool dokladny = FRodzajZakresuCombo->currentIndex() != 0;
    FDataOdEdit->setVisible(dokladny);
    FDataDoEdit->setVisible(dokladny);
    FOkresCombo->setVisible(!dokladny);
    emit FiltrZmieniony();
}

void TPasekFiltru::PoZmianieDaty()
{
    // A range whose end is before its start is not asked for until it is in order.
    if (FDataDoEdit->date() >= FDataOdEdit->date())
        emit FiltrZmieniony();
}

void TPasekFiltru::PoEnterWPoluTekstu()
{
    ZapamietajTekst(FTytulemCombo);
    emit FiltrZmieniony();
}

void TPasekFiltru::ZapamietajTekst(QComboBox *combo)
{
    const QString t = combo->currentText();
    // The match is exact and case-sensitive, so "ABC" and "abc" both stay in the list; empty text
    // is never added.
    if (!t.isEmpty() && combo->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const QSignalBlocker blokada(combo);
        combo->addItem(t);
        // The text is set again after the item is added, with signals blocked so that this adds no
        // further announcement.
        combo->setEditText(t);
    }
}
