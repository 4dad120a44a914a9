/*
 * Edits one person or company in DataModuleFak->Nabywcy through a two-tab modal dialog.
 * PrzygotujFormularz must run before each showing: it sets new-or-edit mode through nowy, clears
 * every field, caps each field at its column's size and, when editing, loads the current row as
 * stored. Zapisz checks the amount and the lengths of all texts before touching the dataset, then
 * appends or edits, writes each column and posts. It leaves the dialog open on any refusal.
 * FRachunekWczytany holds the account text as loaded, for Rachunek. The NIP label turns red while
 * the NIP check fails.
 */
#include "registers/NabywcaEdycja.h"

#include "platform/Appearance.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

using platform::DatabaseError;

// A single dialog is reused between openings; the QPointer lets a destroyed window be rebuilt.
TFormNbywcaDodaj *FormNbywcaDodaj()
{
    static QPointer<TFormNbywcaDodaj> okno;
    if (!okno)
        okno = new TFormNbywcaDodaj;
    return okno;
}

TFormNbywcaDodaj::TFormNbywcaDodaj(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNbywcaDodaj"));
    setWindowTitle(QStringLiteral("Dane osoby /  firmy"));
    setModal(true);
    platform::useWindowFont(this);

    FZakladki = new QTabWidget(this);
    FZakladki->setObjectName(QStringLiteral("FZakladki"));

    auto *ogolne = new QWidget;
    FZakladki->addTab(ogolne, QStringLiteral("Ogólne"));
    auto *g = new QGridLayout(ogolne);
    FNazwaEdit = platform::namedLineEdit("FNazwaEdit", ogolne);
    FNipEdit = platform::namedLineEdit("FNipEdit", ogolne);
    FNipEtykieta = new QLabel(QStringLiteral("NIP"), ogolne);
    FNipEtykieta->setObjectName(QStringLiteral("FNipEtykieta"));
    FKodPocztaEdit = platform::namedLineEdit("FKodPocztaEdit", ogolne);
    FSkrotEdit = platform::namedLineEdit("FSkrotEdit", ogolne);
    FRegonEdit = platform::namedLineEdit("FRegonEdit", ogolne);
    FPeselEdit = platform::namedLineEdit("FPeselEdit", ogolne);
    FUlicaEdit = platform::namedLineEdit("FUlicaEdit", ogolne);
    FGrupaEdit = platform::namedLineEdit("FGrupaEdit", ogolne);
    g->addWidget(new QLabel(QStringLiteral("Skrót"), ogolne), 0, 0);
    g->addWidget(FSkrotEdit, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nazwa"), ogolne), 1, 0);
    g->addWidget(FNazwaEdit, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kod, poczta "), ogolne), 2, 0);
    g->addWidget(FKodPocztaEdit, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ulica"), ogolne), 3, 0);
    g->addWidget(FUlicaEdit, 3, 1, 1, 3);
    g->addWidget(FNipEtykieta, 4, 0);
    g->addWidget(FNipEdit, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Regon"), ogolne), 4, 2);
    g->addWidget(FRegonEdit, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("PESEL"), ogolne), 5, 0);
    g->addWidget(FPeselEdit, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Grupa"), ogolne), 5, 2);
    g->addWidget(FGrupaEdit, 5, 3);

    auto *platnosci = new QGroupBox(QStringLiteral("  Domyślne dane do płatności   "), ogolne);
    auto *p = new QGridLayout(platnosci);
    FTytulEdit = platform::namedLineEdit("FTytulEdit", platnosci);
    FTytulCdEdit = platform::namedLineEdit("FTytulCdEdit", platnosci);
    FKwotaEdit = platform::namedLineEdit("FKwotaEdit", platnosci);
    FKwotaEdit->setAlignment(Qt::AlignRight);
    // Accepts an optional minus, up to 12 digits or spaces, then "," or "." with at most two
    // digits. "1 234,5" passes, while "12.345" cannot be typed.
    FKwotaEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9 ]{0,12}([,.][0-9]{0,2})?")), FKwotaEdit));
    p->addWidget(new QLabel(QStringLiteral("Tytuł"), platnosci), 0, 0);
    p->addWidget(FTytulEdit, 0, 1, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("Tytuł c.d."), platnosci), 1, 0);
    p->addWidget(FTytulCdEdit, 1, 1, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("Kwota"), platnosci), 2, 0);
    p->addWidget(FKwotaEdit, 2, 1);
    p->setColumnStretch(3, 1);
    g->addWidget(platnosci, 6, 0, 1, 4);
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto *dodatkowe = new QWidget;
    FZakladki->addTab(dodatkowe, QStringLiteral(" Dane dodatkowe "));
    auto *d = new QGridLayout(dodatkowe);
    FRachunekEdit = platform::namedLineEdit("FRachunekEdit", dodatkowe);
    FFaxEdit = platform::namedLineEdit("FFaxEdit", dodatkowe);
    FEmailEdit = platform::namedLineEdit("FEmailEdit", dodatkowe);
    FWwwEdit = platform::namedLineEdit("FWwwEdit", dodatkowe);
    FOsobaEdit = platform::namedLineEdit("FOsobaEdit", dodatkowe);
    FTelefonEdit = platform::namedLineEdit("FTelefonEdit", dodatkowe);
    FAdresWysylkiMemo = platform::namedMemo("FAdresWysylkiMemo", dodatkowe);
    FUwagiMemo = platform::namedMemo("FUwagiMemo", dodatkowe);
    d->addWidget(new QLabel(QStringLiteral("Rachunek bankowy"), dodatkowe), 0, 0);
    d->addWidget(FRachunekEdit, 0, 1, 1, 3);
    d->addWidget(new QLabel(QStringLiteral("Osoba kontaktowa"), dodatkowe), 1, 0);
    d->addWidget(FOsobaEdit, 1, 1, 1, 3);
    d->addWidget(new QLabel(QStringLiteral("Telefon"), dodatkowe), 2, 0);
    d->addWidget(FTelefonEdit, 2, 1);
    d->addWidget(new QLabel(QStringLiteral("Fax"), dodatkowe), 2, 2);
    d->addWidget(FFaxEdit, 2, 3);
    d->addWidget(new QLabel(QStringLiteral("E-mail"), dodatkowe), 3, 0);
    d->addWidget(FEmailEdit, 3, 1);
    d->addWidget(new QLabel(QStringLiteral("Strona WWW"), dodatkowe), 3, 2);
    d->addWidget(FWwwEdit, 3, 3);
    auto *opisAdresu = new QLabel(
        QStringLiteral("Adres na jaki mają być wysyłane dokumenty (wypełnij jeżeli inny niż adres nabywcy)"), dodatkowe);
    opisAdresu->setWordWrap(true);
    d->addWidget(opisAdresu, 4, 0, 1, 4);
    d->addWidget(FAdresWysylkiMemo, 5, 0, 1, 4);
    d->addWidget(new QLabel(QStringLiteral("Uwagi"), dodatkowe), 6, 0, 1, 4);
    d->addWidget(FUwagiMemo, 7, 0, 1, 4);
    d->setColumnStretch(1, 1);
    d->setColumnStretch(3, 1);

    FZapiszPrzycisk = platform::namedButton(QStringLiteral("FZapiszPrzycisk"), QStringLiteral("Zapisz"), this);
    FZamknijPrzycisk = platform::namedButton(QStringLiteral("FZamknijPrzycisk"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *przyciski = platform::buttonRow({FZapiszPrzycisk, FZamknijPrzycisk});

    auto *v = new QVBoxLayout(this);
    v->addWidget(FZakladki);
    v->addLayout(przyciski);
    setFixedSize(560, 440);

    // Tab walks each page's fields as they stand on screen, then the buttons.
    const QList<QWidget *> kolejnosc{FSkrotEdit,    FNazwaEdit,    FKodPocztaEdit, FUlicaEdit,        FNipEdit,
                                     FRegonEdit,    FPeselEdit,    FGrupaEdit,     FTytulEdit,        FTytulCdEdit,
                                     FKwotaEdit,    FRachunekEdit, FOsobaEdit,     FTelefonEdit,      FFaxEdit,
                                     FEmailEdit,    FWwwEdit,      FAdresWysylkiMemo, FUwagiMemo,     FZapiszPrzycisk,
                                     FZamknijPrzycisk};
    // Each widget is chained to the one before it, so the order follows the list across both tabs.
    for (int i = 1; i < kolejnosc.size(); ++i)
        setTabOrder(kolejnosc.at(i - 1), kolejnosc.at(i));

    connect(FZapiszPrzycisk, &QPushButton::clicked, this, &TFormNbywcaDodaj::Zapisz);
    connect(FZamknijPrzycisk, &QPushButton::clicked, this, [this] { done(2); });
    connect(FNipEdit, &QLineEdit::textChanged, this, &TFormNbywcaDodaj::PoZmianieNip);
    connect(FNipEdit, &QLineEdit::editingFinished, this, &TFormNbywcaDodaj::PoZmianieNip);
    connect(FRegonEdit, &QLineEdit::textChanged, this, &TFormNbywcaDodaj::PoZmianieNip);
    connect(FPeselEdit, &QLineEdit::textChanged, this, &TFormNbywcaDodaj::PoZmianieNip);
    connect(FKwotaEdit, &QLineEdit::editingFinished, this, [this] {
        // Leaving the amount rewrites it rounded to grosze in the form that formatMoney gives. An
        // unparseable text is left as typed for Zapisz to refuse.
        if (const auto k = platform::parseMoney(FKwotaEdit->text()))
            FKwotaEdit->setText(platform::formatMoney(platform::roundToGrosz(*k), false));
    });
}

void TFormNbywcaDodaj::PrzygotujFormularz(bool nowyKontrahent)
{
    nowy = nowyKontrahent;
    setWindowTitle(nowy ? QStringLiteral("Nowa osoba / firma") : QStringLiteral("Edycja danych osoby / firmy"));
    // findChildren reaches the line edits on both tabs, not just the visible one.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    FAdresWysylkiMemo->clear();
    FUwagiMemo->clear();
    // A new entry starts with a zero amount rather than an empty one.
    FKwotaEdit->setText(QStringLiteral("0,00"));
    FZakladki->setCurrentIndex(0);
    // Each use starts in the first field, wherever the previous one ended.
    FSkrotEdit->setFocus();

    platform::Dataset &n = DataModuleFak->Nabywcy;
    // Texts longer than their column are refused by the data file: the fields take no more.
    const QList<QPair<QLineEdit *, const char *>> pola{
        {FNazwaEdit, "KONTRAHENT"}, {FNipEdit, "NIP"},         {FKodPocztaEdit, "ADRES1"}, {FSkrotEdit, "KONTRAHENTS"},
        {FRegonEdit, "REGON"},      {FPeselEdit, "PESEL"},     {FUlicaEdit, "ADRES2"},     {FGrupaEdit, "GRUPA"},
        {FTytulEdit, "DOM_TYT1"},   {FTytulCdEdit, "DOM_TYT2"}, {FRachunekEdit, "RACHUNEK"}, {FFaxEdit, "FAX"},
        {FEmailEdit, "EMAIL"},      {FWwwEdit, "WWW"},         {FOsobaEdit, "OSOBA_KONTAKT"}, {FTelefonEdit, "TELEFON"},
    };
    for (const auto &[edycja, kolumna] : pola) {
        const auto f = n.findField(QString::fromLatin1(kolumna));
        // A missing column or a size of 0 falls back to 32767, the line edit's own default limit.
        edycja->setMaxLength(f && f->size() > 0 ? f->size() : 32767);
    }
    // Loads only when editing and a current row exists; with an empty or closed dataset the form
    // stays blank.
    if (!nowy && n.isActive() && !n.isEmpty()) {
        // The editor starts from the row as stored now, not as the list read
        // it; saving then refuses what another copy changed meanwhile.
        try {
            n.rereadCurrent();
        } catch (const DatabaseError &) {
            // Unreadable now: the list's copy is shown, and saving will tell.
        }
        for (const auto &[edycja, kolumna] : pola)
            edycja->setText(n.fieldByName(QString::fromLatin1(kolumna)).asString());
        FAdresWysylkiMemo->setPlainText(platform::memoLines(n.fieldByName(QStringLiteral("ADRESAT")).asString()));
        FUwagiMemo->setPlainText(platform::memoLines(n.fieldByName(QStringLiteral("UWAGI")).asString()));
        FKwotaEdit->setText(platform::formatMoney(platform::roundToGrosz(n.fieldByName(QStringLiteral("DOM_KWOTA")).asFloat()), false));
    }
    // Taken after loading, so Rachunek can compare what is typed with what the row held. For a new
    // entry it is empty.
    FRachunekWczytany = FRachunekEdit->text();
    // Colours the label for the NIP just loaded or cleared.
    PoZmianieNip();
}

void TFormNbywcaDodaj::Zapisz()
{
    // An empty amount counts as 0 and is not refused.
    const auto kwota = platform::parseMoney(FKwotaEdit->text().isEmpty() ? QStringLiteral("0") : FKwotaEdit->text());
    if (!kwota) {
        platform::showMessage(QStringLiteral("Kwota „%1” nie jest liczbą.").arg(FKwotaEdit->text()),
                              platform::Icon::Warning);
        return;
    }
    platform::Dataset &n = DataModuleFak->Nabywcy;
    // Every typed text checked against its column first, so a message names the
    // field as the user sees it ("Uwagi"), never the column ([UWAGI]).
    const QString zaDlugi = platform::checkTextLengths(
        n, {{FSkrotEdit, QStringLiteral("Skrót"), QStringLiteral("KONTRAHENTS"), FSkrotEdit->text()},
            {FNazwaEdit, QStringLiteral("Nazwa"), QStringLiteral("KONTRAHENT"), FNazwaEdit->text()},
            {FKodPocztaEdit, QStringLiteral("Kod, poczta"), QStringLiteral("ADRES1"), FKodPocztaEdit->text()},
            {FUlicaEdit, QStringLiteral("Ulica"), QStringLiteral("ADRES2"), FUlicaEdit->text()},
            {FNipEdit, QStringLiteral("NIP"), QStringLiteral("NIP"), FNipEdit->text()},
            {FRegonEdit, QStringLiteral("Regon"), QStringLiteral("REGON"), FRegonEdit->text()},
            {FPeselEdit, QStringLiteral("PESEL"), QStringLiteral("PESEL"), FPeselEdit->text()},
            {FGrupaEdit, QStringLiteral("Grupa"), QStringLiteral("GRUPA"), FGrupaEdit->text()},
            {FTytulEdit, QStringLiteral("Tytuł"), QStringLiteral("DOM_TYT1"), FTytulEdit->text()},
            {FTytulCdEdit, QStringLiteral("Tytuł c.d."), QStringLiteral("DOM_TYT2"), FTytulCdEdit->text()},
            {FRachunekEdit, QStringLiteral("Rachunek bankowy"), QStringLiteral("RACHUNEK"), Rachunek()},
            {FOsobaEdit, QStringLiteral("Osoba kontaktowa"), QStringLiteral("OSOBA_KONTAKT"), FOsobaEdit->text()},
            {FTelefonEdit, QStringLiteral("Telefon"), QStringLiteral("TELEFON"), FTelefonEdit->text()},
            {FFaxEdit, QStringLiteral("Fax"), QStringLiteral("FAX"), FFaxEdit->text()},
            {FEmailEdit, QStringLiteral("E-mail"), QStringLiteral("EMAIL"), FEmailEdit->text()},
            {FWwwEdit, QStringLiteral("Strona WWW"), QStringLiteral("WWW"), FWwwEdit->text()},
            {FAdresWysylkiMemo, QStringLiteral("Adres na jaki mają być wysyłane dokumenty"), QStringLiteral("ADRESAT"),
             platform::crLfLines(FAdresWysylkiMemo->toPlainText())},
            {FUwagiMemo, QStringLiteral("Uwagi"), QStringLiteral("UWAGI"), platform::crLfLines(FUwagiMemo->toPlainText())}});
    if (!zaDlugi.isEmpty()) {
        platform::showMessage(zaDlugi, platform::Icon::Warning);
        return;
    }
    try {
        if (!n.isActive())
            n.open();
        // The row to edit is whichever one the dataset is on now, the same one PrzygotujFormularz
        // loaded.
        if (nowy)
            n.append();
        else
            n.edit();
        auto ustaw = [&n, this](const char *kolumna, const QString &tekst) {
            const platform::Field pole = n.fieldByName(QString::fromLatin1(kolumna));
            // A text left as loaded is not written back in another form: a
            // column stored as none (NULL) or with other line ends keeps it.
            const QString stary = pole.asString();
            // Applies only when editing: a text that differs from the stored one only in line-end
            // form, as memoLines sees it, is not written.
            if (!nowy && (tekst != stary || pole.isNull()) && platform::memoLines(tekst) == platform::memoLines(stary))
                return;
            pole.setValue(tekst);
        };
        ustaw("KONTRAHENTS", FSkrotEdit->text());
        ustaw("KONTRAHENT", FNazwaEdit->text());
        ustaw("PESEL", FPeselEdit->text());
        ustaw("REGON", FRegonEdit->text());
        ustaw("GRUPA", FGrupaEdit->text());
        ustaw("ADRES1", FKodPocztaEdit->text());
        ustaw("ADRES2", FUlicaEdit->text());
        ustaw("NIP", FNipEdit->text());
        ustaw("UWAGI", platform::crLfLines(FUwagiMemo->toPlainText()));
        ustaw("OSOBA_KONTAKT", FOsobaEdit->text());
        ustaw("TELEFON", FTelefonEdit->text());
        ustaw("RACHUNEK", Rachunek());
        ustaw("FAX", FFaxEdit->text());
        ustaw("EMAIL", FEmailEdit->text());
        ustaw("WWW", FWwwEdit->text());
        ustaw("ADRESAT", platform::crLfLines(FAdresWysylkiMemo->toPlainText()));
        ustaw("DOM_TYT1", FTytulEdit->text());
        ustaw("DOM_TYT2", FTytulCdEdit->text());
        const platform::Field domKwota = n.fieldByName(QStringLiteral("DOM_KWOTA"));
        // An amount stored with more digits than grosze (imported, or written by
        // another program) stays as stored while it is the same grosze.
        const bool takaSamaKwota = !nowy && !domKwota.isNull() && platform::sameGrosze(domKwota.asFloat(), *kwota);
        // An edited row whose amount is stored as NULL stays NULL while the user leaves it at 0.
        // Any other change is stored rounded to grosze.
        if (!takaSamaKwota && (nowy || !domKwota.isNull() || *kwota != 0))
            domKwota.setValue(platform::roundToGrosz(*kwota));
        n.post();
    } catch (const DatabaseError &e) {
        // Nothing was stored; the window stays open with what the user typed.
        n.cancel();
        platform::showMessage(e.message(), platform::Icon::Error);
        return;
    }
    // Reached only after a successful post.
    done(1);
}

QString TFormNbywcaDodaj::Rachunek() const
{
    // Both the length check and the write use this one result, so the text checked is the text
    // stored.
    return platform::accountNumber(FRachunekEdit->text(), FRachunekWczytany);
}

void TFormNbywcaDodaj::PoZmianieNip()
{
    const QString nip = FNipEdit->text();
    // An empty NIP counts as valid, so an entry without one shows no warning.
    const bool dobry = nip.isEmpty() || SprawdzNIP(nip);
    QPalette p = FNipEtykieta->palette();
    p.setColor(QPalette::WindowText, dobry ? QColor(0, 0, 0) : QColor(255, 0, 0));
    FNipEtykieta->setPalette(p);
}
