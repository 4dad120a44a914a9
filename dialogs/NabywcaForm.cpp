/*
 * A modal dialog that fills a caller's _Nabywca record with one buyer's data. IdKontrahenta is the
 * state its slots share. WybierzZListy copies the current register row and its IDK, and hides the
 * "add to register" box. WyczyscPola resets the id to -1 and shows the box again. Zapisz checks
 * the discount and may append a register row, taking the new id from post(). It then writes the
 * record and closes with 1. Zamknij, Escape and reject all close with 2.
 */
#include "dialogs/NabywcaForm.h"
#include "platform/Appearance.h"

#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "registers/NabywcyLista.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using platform::DatabaseError;

TFormNabywca *FormNabywca()
{
    // QPointer turns null if the dialog is deleted, so the next call makes a new one rather than
    // returning a dangling pointer.
    static QPointer<TFormNabywca> okno;
    if (!okno)
        okno = new TFormNabywca;
    return okno;
}

TFormNabywca::TFormNabywca(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNabywca"));
    setWindowTitle(QStringLiteral("Edycja nabywcy"));
    setModal(true);
    platform::useWindowFont(this);

    auto *g = new QGridLayout;
    // Both helpers make named widgets owned by the dialog. memo also fixes the height at 48 px,
    // which FAdresWysylkiMemo later raises to 60.
    auto edycja = [this](const char *nazwa) { return platform::namedLineEdit(QString::fromLatin1(nazwa), this); };
    auto memo = [this](const char *nazwa) {
        QPlainTextEdit *m = platform::namedMemo(QString::fromLatin1(nazwa), this);
        m->setFixedHeight(48);
        return m;
    };
    FSkrotEdit = edycja("FSkrotEdit");
    // These limits only stop typing. Zapisz checks the texts against the register's column sizes
    // separately.
    FSkrotEdit->setMaxLength(250);
    FNazwaEdit = edycja("FNazwaEdit");
    FNazwaEdit->setMaxLength(250);
    FKodPocztaEdit = edycja("FKodPocztaEdit");
    FKodPocztaEdit->setMaxLength(100);
    FAdresMemo = memo("FAdresMemo");
    FNipEdit = edycja("FNipEdit");
    FNipEdit->setMaxLength(50);
    FNipPoprawnosc = new QLabel(this);
    FNipPoprawnosc->setObjectName(QStringLiteral("FNipPoprawnosc"));
    FNipPoprawnosc->setMinimumWidth(100);
    FRabatEdit = edycja("FRabatEdit");
    FRabatEdit->setAlignment(Qt::AlignRight);
    // Accepts an optional minus, up to 12 digits or spaces, then an optional comma or dot with at
    // most two decimals. For example, "-1 234,5" is accepted, but a third decimal cannot be typed.
    // An empty text is also accepted, and Zapisz reads it as 0.
    FRabatEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9 ]{0,12}([,.][0-9]{0,2})?")), FRabatEdit));
    FRabatEdit->setText(QStringLiteral("0,00"));
    FAdresWysylkiMemo = memo("FAdresWysylkiMemo");
    FAdresWysylkiMemo->setFixedHeight(60);
    FDodajDoListyCheck = new QCheckBox(QStringLiteral("Po zapisaniu automatycznie dodaj do listy nabywców"), this);
    FDodajDoListyCheck->setObjectName(QStringLiteral("FDodajDoListyCheck"));
    FDodajDoListyCheck->setChecked(true);

    g->addWidget(new QLabel(QStringLiteral("Skrót"), this), 0, 0);
    g->addWidget(FSkrotEdit, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nazwa"), this), 1, 0);
    g->addWidget(FNazwaEdit, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kod, poczta"), this), 2, 0);
    g->addWidget(FKodPocztaEdit, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Adres"), this), 3, 0, Qt::AlignTop);
    g->addWidget(FAdresMemo, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("NIP"), this), 4, 0);
    g->addWidget(FNipEdit, 4, 1);
    g->addWidget(FNipPoprawnosc, 4, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Rabat %"), this), 5, 0);
    g->addWidget(FRabatEdit, 5, 1);
    auto *opis = new QLabel(QStringLiteral("Adresat dokumentu (wypełnij jeżeli inny niż adres nabywcy)"), this);
    g->addWidget(opis, 6, 0, 1, 4);
    g->addWidget(FAdresWysylkiMemo, 7, 0, 1, 4);
    g->addWidget(FDodajDoListyCheck, 8, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    FWybierzPrzycisk = new QPushButton(QStringLiteral("Wybierz z listy"), this);
    FWybierzPrzycisk->setObjectName(QStringLiteral("FWybierzPrzycisk"));
    // Default button, so Enter opens the register picker.
    FWybierzPrzycisk->setDefault(true);
    FWyczyscPrzycisk = platform::namedButton(QStringLiteral("FWyczyscPrzycisk"), QStringLiteral("Wyczyść pola"), this);
    FZapiszPrzycisk = platform::namedButton(QStringLiteral("FZapiszPrzycisk"), QStringLiteral("Zapisz"), this);
    FZamknijPrzycisk = platform::namedButton(QStringLiteral("FZamknijPrzycisk"), QStringLiteral("Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(FWybierzPrzycisk);
    przyciski->addWidget(FWyczyscPrzycisk);
    przyciski->addStretch(1);
    przyciski->addWidget(FZapiszPrzycisk);
    przyciski->addWidget(FZamknijPrzycisk);

    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
    v->addLayout(przyciski);
    setFixedSize(520, 400);

    connect(FWybierzPrzycisk, &QPushButton::clicked, this, &TFormNabywca::WybierzZListy);
    connect(FWyczyscPrzycisk, &QPushButton::clicked, this, &TFormNabywca::WyczyscPola);
    connect(FZapiszPrzycisk, &QPushButton::clicked, this, &TFormNabywca::Zapisz);
    // Same code as the reject override, so the Zamknij button, Escape and closing the window all
    // end with 2.
    connect(FZamknijPrzycisk, &QPushButton::clicked, this, [this] { done(2); });
    // Runs on every text change, including setText from WybierzZListy and clear from WyczyscPola.
    connect(FNipEdit, &QLineEdit::textChanged, this, &TFormNabywca::PoZmianieNip);
}

void TFormNabywca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FNazwaEdit->setFocus();
}

void TFormNabywca::WybierzZListy()
{
    TFormBazaNabywcow *rejestr = FormBazaNabywcow();
    rejestr->UstawTrybWyboru(true);
    // Any exec result other than 6 leaves the fields as they were.
    if (rejestr->exec() != 6) {
        FNazwaEdit->setFocus();
        return;
    }
    platform::Dataset &n = DataModuleFak->Nabywcy;
    // Even after 6, an inactive or empty dataset has no row to copy.
    if (!n.isActive() || n.isEmpty()) {
        FNazwaEdit->setFocus();
        return;
    }
    auto tekst = [&n](const char *kolumna) { return n.fieldByName(QString::fromLatin1(kolumna)).asString(); };
    // A real IDK means the buyer is already in the register, so Zapisz will not append it again.
    IdKontrahenta = static_cast<int>(n.fieldByName(QStringLiteral("IDK")).asInteger());
    FSkrotEdit->setText(tekst("KONTRAHENTS"));
    FNazwaEdit->setText(tekst("KONTRAHENT"));
    FKodPocztaEdit->setText(tekst("ADRES1"));
    // Stored ADRES2 and ADRESAT pass through memoLines for display, and Zapisz writes them back
    // through crLfLines.
    FAdresMemo->setPlainText(platform::memoLines(tekst("ADRES2")));
    FNipEdit->setText(tekst("NIP"));
    FRabatEdit->setText(platform::formatMoney(n.fieldByName(QStringLiteral("RABAT")).asFloat(), false));
    FAdresWysylkiMemo->setPlainText(platform::memoLines(tekst("ADRESAT")));
    // Hidden here, the checkbox fails the !isHidden() test in Zapisz, so a buyer taken from the
    // list is never appended.
    FDodajDoListyCheck->hide();
    FZapiszPrzycisk->setFocus();
}

void TFormNabywca::WyczyscPola()
{
    // -1 together with showing the checkbox again reopens the path that appends to the register in
    // Zapisz.
    IdKontrahenta = -1;
    for (QLineEdit *e : {FSkrotEdit, FNazwaEdit, FKodPocztaEdit, FNipEdit})
        e->clear();
    FAdresMemo->clear();
    FAdresWysylkiMemo->clear();
    FRabatEdit->setText(QStringLiteral("0,00"));
    FDodajDoListyCheck->show();
}

void TFormNabywca::PoZmianieNip()
{
    const QString nip = FNipEdit->text();
    QPalette p = FNipPoprawnosc->palette();
    // Empty text leaves the label blank. The palette set at the end then keeps whatever colour it
    // had before.
    if (nip.isEmpty()) {
        FNipPoprawnosc->clear();
    } else if (SprawdzNIP(nip)) {
        FNipPoprawnosc->setText(QStringLiteral("poprawny numer"));
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    } else {
        FNipPoprawnosc->setText(QStringLiteral("błędny numer"));
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    }
    FNipPoprawnosc->setPalette(p);
}

// The order matters: the discount is checked first, then the register row is written if wanted,
// and only then is the caller's record changed. A failure at any step returns with the dialog
// still open.
void TFormNabywca::Zapisz()
{
    // An empty field counts as "0". Any text parseMoney cannot read stops the save before anything
    // is written.
    const auto rabat = platform::parseMoney(FRabatEdit->text().isEmpty() ? QStringLiteral("0") : FRabatEdit->text());
    if (!rabat) {
        platform::showMessage(QStringLiteral("Rabat „%1” nie jest liczbą.").arg(FRabatEdit->text()),
                              platform::Icon::Warning);
        return;
    }
    // Appends only when all three hold: the buyer has no id, the checkbox is visible, and it is
    // checked.
    if (IdKontrahenta == -1 && !FDodajDoListyCheck->isHidden() && FDodajDoListyCheck->isChecked()) {
        platform::Dataset &n = DataModuleFak->Nabywcy;
        // Checked first, so that a message names the field as the user sees it.
        const QString zaDlugi = platform::checkTextLengths(
            n, {{FSkrotEdit, QStringLiteral("Skrót"), QStringLiteral("KONTRAHENTS"), FSkrotEdit->text()},
                {FNazwaEdit, QStringLiteral("Nazwa"), QStringLiteral("KONTRAHENT"), FNazwaEdit->text()},
                {FKodPocztaEdit, QStringLiteral("Kod, poczta"), QStringLiteral("ADRES1"), FKodPocztaEdit->text()},
                {FAdresMemo, QStringLiteral("Adres"), QStringLiteral("ADRES2"), platform::crLfLines(FAdresMemo->toPlainText())},
                {FNipEdit, QStringLiteral("NIP"), QStringLiteral("NIP"), FNipEdit->text()},
                {FAdresWysylkiMemo, QStringLiteral("Adresat dokumentu"), QStringLiteral("ADRESAT"),
                 platform::crLfLines(FAdresWysylkiMemo->toPlainText())}});
        // The first too-long field's message stops the save before append, so the register is not
        // touched.
        if (!zaDlugi.isEmpty()) {
            platform::showMessage(zaDlugi, platform::Icon::Warning);
            return;
        }
        try {
            if (!n.isActive())
                n.open();
            n.append();
            auto ustaw = [&n](const char *kolumna, const QVariant &v) {
                n.fieldByName(QString::fromLatin1(kolumna)).setValue(v);
            };
            ustaw("KONTRAHENTS", FSkrotEdit->text());
            ustaw("KONTRAHENT", FNazwaEdit->text());
            ustaw("ADRES1", FKodPocztaEdit->text());
            ustaw("ADRES2", platform::crLfLines(FAdresMemo->toPlainText()));
            ustaw("NIP", FNipEdit->text());
            ustaw("RABAT", *rabat);
            ustaw("ADRESAT", platform::crLfLines(FAdresWysylkiMemo->toPlainText()));
            // The value post() returns becomes the id. A second Zapisz then does not append again,
            // because IdKontrahenta is no longer -1.
            IdKontrahenta = static_cast<int>(n.post());
        } catch (const DatabaseError &e) {
            // cancel drops the half-filled row. IdKontrahenta stays -1 and the caller's record is
            // not written.
            n.cancel();
            platform::showMessage(e.message(), platform::Icon::Error);
            return;
        }
    }
    // With no record set, Zapisz only updates the register and closes.
    if (Nabywca) {
        Nabywca->IdKontrahenta = IdKontrahenta;
        Nabywca->Skrot = FSkrotEdit->text();
        Nabywca->Nazwa = FNazwaEdit->text();
        Nabywca->KodPoczta = FKodPocztaEdit->text();
        Nabywca->Adres = platform::crLfLines(FAdresMemo->toPlainText());
        Nabywca->NIP = FNipEdit->text();
        Nabywca->Rabat = *rabat;
        Nabywca->AdresWysylki = platform::crLfLines(FAdresWysylkiMemo->toPlainText());
        // Set on every successful save, even when no field changed.
        Nabywca->Zmieniony = true;
    }
    done(1);
}
