/*
 * Builds the company-data dialog and moves data between its fields and kvUstawienia. The
 * constructor lays out one tab of fields, sets each field's length limit and wires the buttons;
 * WczytajDaneFirmy fills the fields from kvUstawienia before the dialog is shown. Zapisz checks
 * every field against the same limits, and only when that check passes writes the fields back to
 * kvUstawienia and ends the dialog with 1; Zamknij, Escape and closing the window end it with 2
 * and write nothing. The constructor also points the global FormUstawienia at the new dialog.
 */
#include "store/Ustawieniaform.h"

#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "store/Faktura.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

// Set by the constructor to the dialog it has just built.
TFormUstawienia *FormUstawienia = nullptr;

TFormUstawienia::TFormUstawienia(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUstawienia"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    setModal(true);

    auto *strony = new QTabWidget(this);
    // Created without a parent; addTab reparents it into the tab widget, which then owns it.
    auto *ogolne = new QWidget;
    strony->addTab(ogolne, QStringLiteral("Ogólne"));
    auto *g = new QGridLayout(ogolne);

    FNazwaFirmyEdit = platform::namedLineEdit(QStringLiteral("nazwaFirmyEdit"), ogolne);
    FAdres1Edit = platform::namedLineEdit(QStringLiteral("adres1Edit"), ogolne);
    // The street is a multi-line memo, so it gets a plain-text editor rather than a line edit.
    FAdres2Edit = new QPlainTextEdit(ogolne);
    FAdres2Edit->setObjectName(QStringLiteral("adres2Edit"));
    FAdres2Edit->setFixedHeight(60);
    FAdres2Edit->setTabChangesFocus(true); // a tab character has no place in an address
    FNipEdit = platform::namedLineEdit(QStringLiteral("nipEdit"), ogolne);
    // The NIP field is laid out but hidden; it is still filled on loading and written back on
    // saving, so a stored NIP survives a save unchanged.
    FNipEdit->setVisible(false);
    g->addWidget(new QLabel(QStringLiteral("Nazwa firmy"), ogolne), 0, 0);
    g->addWidget(FNazwaFirmyEdit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kod, poczta"), ogolne), 1, 0);
    g->addWidget(FAdres1Edit, 1, 1);
    // AlignTop keeps the caption level with the first line of the taller multi-line field.
    g->addWidget(new QLabel(QStringLiteral("Adres"), ogolne), 2, 0, Qt::AlignTop);
    g->addWidget(FAdres2Edit, 2, 1);
    g->addWidget(FNipEdit, 3, 1);

    auto *rachunki = new QGroupBox(QStringLiteral(" Rachunki bankowe  "), ogolne);
    auto *r = new QGridLayout(rachunki);
    FNazwaBanku1Edit = platform::namedLineEdit(QStringLiteral("nazwaBanku1Edit"), rachunki);
    FNumerRachunku1Edit = platform::namedLineEdit(QStringLiteral("numerRachunku1Edit"), rachunki);
    FNazwaBanku2Edit = platform::namedLineEdit(QStringLiteral("nazwaBanku2Edit"), rachunki);
    FNumerRachunku2Edit = platform::namedLineEdit(QStringLiteral("numerRachunku2Edit"), rachunki);
    FNazwaBanku3Edit = platform::namedLineEdit(QStringLiteral("nazwaBanku3Edit"), rachunki);
    FNumerRachunku3Edit = platform::namedLineEdit(QStringLiteral("numerRachunku3Edit"), rachunki);
    r->addWidget(new QLabel(QStringLiteral("Nazwa"), rachunki), 0, 0);
    r->addWidget(new QLabel(QStringLiteral("Numer rachunku"), rachunki), 0, 1);
    r->addWidget(FNazwaBanku1Edit, 1, 0);
    r->addWidget(FNumerRachunku1Edit, 1, 1);
    r->addWidget(FNazwaBanku2Edit, 2, 0);
    r->addWidget(FNumerRachunku2Edit, 2, 1);
    r->addWidget(FNazwaBanku3Edit, 3, 0);
    r->addWidget(FNumerRachunku3Edit, 3, 1);
    // The account column gets twice the stretch of the bank-name column, as an account is the
    // longer text.
    r->setColumnStretch(1, 2);
    r->setColumnStretch(0, 1);
    g->addWidget(rachunki, 4, 0, 1, 2);
    FRolaCombo = new QComboBox(ogolne); // made after the accounts: Tab reaches it below them
    FRolaCombo->setObjectName(QStringLiteral("rolaCombo"));
    // Index 0 is the recipient and 1 the payer; loading and saving both rely on index 1 meaning
    // the payer.
    FRolaCombo->addItems({QStringLiteral("Odbiorca"), QStringLiteral("Zleceniodawca")});
    FRolaCombo->setCurrentIndex(0);
    g->addWidget(new QLabel(QStringLiteral("Domyślna rola"), ogolne), 5, 0);
    g->addWidget(FRolaCombo, 5, 1, Qt::AlignLeft);
    g->setRowStretch(6, 1); // the room left at the fixed size stays below, captions stay by their fields

    // Neither button is the default: Enter in a field must not save the dialog.
    FZapiszPrzycisk = platform::namedButton(QStringLiteral("zapiszPrzycisk"), QStringLiteral("Zapisz"), this);
    FZamknijPrzycisk = platform::namedButton(QStringLiteral("zamknijPrzycisk"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *przyciski = platform::buttonRow({FZapiszPrzycisk, FZamknijPrzycisk});

    auto *v = new QVBoxLayout(this);
    v->addWidget(strony);
    v->addLayout(przyciski);
    setFixedSize(560, 420); // a dialog border: not resizable

    // Typing is limited to the same lengths that Zapisz checks, so only texts loaded from the
    // store can exceed them.
    platform::limitTextLength(FNazwaFirmyEdit, kDlugoscNazwyFirmy, QStringLiteral("Nazwa firmy"));
    platform::limitTextLength(FAdres1Edit, kDlugoscKoduPoczty, QStringLiteral("Kod, poczta"));
    platform::limitTextLength(FAdres2Edit, kDlugoscAdresuFirmy, QStringLiteral("Adres"));
    for (QLineEdit *rachunek : {FNumerRachunku1Edit, FNumerRachunku2Edit, FNumerRachunku3Edit})
        platform::limitTextLength(rachunek, kDlugoscRachunku, QStringLiteral("Numer rachunku"));
    for (QLineEdit *bank : {FNazwaBanku1Edit, FNazwaBanku2Edit, FNazwaBanku3Edit})
        platform::limitTextLength(bank, kDlugoscNazwyBanku, QStringLiteral("Nazwa"));

    connect(FZapiszPrzycisk, &QPushButton::clicked, this, &TFormUstawienia::Zapisz);
    // Zamknij gives the same result as reject, so a cancelled dialog writes nothing to
    // kvUstawienia.
    connect(FZamknijPrzycisk, &QPushButton::clicked, this, [this] { done(2); });
    FormUstawienia = this;
}

// Must run before the dialog is shown: the constructor leaves every field empty.
void TFormUstawienia::WczytajDaneFirmy()
{
    FNazwaFirmyEdit->setText(kvUstawienia.Nazwa);
    FAdres1Edit->setText(kvUstawienia.Adres1);
    {
        // Loading is not typing: a longer stored address is shown whole and refused on "Zapisz".
        const QSignalBlocker cicho(FAdres2Edit);
        // Stored line ends are turned into the editor's lines; Zapisz compares against the same
        // conversion to tell whether the address was changed.
        FAdres2Edit->setPlainText(platform::memoLines(kvUstawienia.Adres2));
    }
    FNipEdit->setText(kvUstawienia.NIPFirmy);
    // The combo shows the role derived from kvUstawienia, index 1 when the company is the payer.
    FRolaCombo->setCurrentIndex(FirmaJestZleceniodawca(kvUstawienia) ? 1 : 0);
    FNumerRachunku1Edit->setText(kvUstawienia.NR1);
    FNumerRachunku2Edit->setText(kvUstawienia.NR2);
    FNumerRachunku3Edit->setText(kvUstawienia.NR3);
    FNazwaBanku1Edit->setText(kvUstawienia.NK1);
    FNazwaBanku2Edit->setText(kvUstawienia.NK2);
    FNazwaBanku3Edit->setText(kvUstawienia.NK3);
}

void TFormUstawienia::Zapisz()
{
    // Texts longer than an order can hold (stored by an older version) are
    // caught here, not at every new transfer: all named at once, with the
    // offer to cut them all.
    if (!platform::cutTextsOverLimits({
            {FNazwaFirmyEdit, QStringLiteral("Nazwa firmy"), kDlugoscNazwyFirmy},
            {FAdres1Edit, QStringLiteral("Kod, poczta"), kDlugoscKoduPoczty},
            {FAdres2Edit, QStringLiteral("Adres"), kDlugoscAdresuFirmy},
            {FNazwaBanku1Edit, QStringLiteral("Nazwa (1. rachunek)"), kDlugoscNazwyBanku},
            {FNumerRachunku1Edit, QStringLiteral("Numer rachunku (1. rachunek)"), kDlugoscRachunku},
            {FNazwaBanku2Edit, QStringLiteral("Nazwa (2. rachunek)"), kDlugoscNazwyBanku},
            {FNumerRachunku2Edit, QStringLiteral("Numer rachunku (2. rachunek)"), kDlugoscRachunku},
            {FNazwaBanku3Edit, QStringLiteral("Nazwa (3. rachunek)"), kDlugoscNazwyBanku},
            {FNumerRachunku3Edit, QStringLiteral("Numer rachunku (3. rachunek)"), kDlugoscRachunku},
        }))
        return;
    kvUstawienia.Nazwa = FNazwaFirmyEdit->text();
    kvUstawienia.Adres1 = FAdres1Edit->text();
    // An address left as loaded keeps its stored line ends.
    if (FAdres2Edit->toPlainText() != platform::memoLines(kvUstawienia.Adres2))
        kvUstawienia.Adres2 = platform::crLfLines(FAdres2Edit->toPlainText());
    kvUstawienia.NIPFirmy = FNipEdit->text();
    // An account the user left as loaded is stored as it was.
    kvUstawienia.NR1 = platform::accountNumber(FNumerRachunku1Edit->text(), kvUstawienia.NR1);
    kvUstawienia.NR2 = platform::accountNumber(FNumerRachunku2Edit->text(), kvUstawienia.NR2);
    kvUstawienia.NR3 = platform::accountNumber(FNumerRachunku3Edit->text(), kvUstawienia.NR3);
    kvUstawienia.NK1 = FNazwaBanku1Edit->text();
    kvUstawienia.NK2 = FNazwaBanku2Edit->text();
    kvUstawienia.NK3 = FNazwaBanku3Edit->text();
    // The role is written through UstawDomyslnaRole from whether the payer item is chosen, not as
    // the combo's index.
    UstawDomyslnaRole(kvUstawienia, FRolaCombo->currentIndex() == 1);
    // Result 1 tells the caller that kvUstawienia now holds the new data and should be stored.
    done(1);
}
