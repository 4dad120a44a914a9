/*
 * The mail-sending dialog. The user fills in the recipient, subject, body and an attachment, can
 * take a stored template from the open data file, and sends the message over SMTP with the
 * program's mail settings. Template markers are replaced with today's date and the document
 * number, date and amount the window holds. PrzygotujWiadomosc resets the window for a new
 * message. The template list is read only when it drops down, and is read again after the
 * templates were edited or another data file was opened. Sending runs in the background through
 * FWysylka: PoWysylce reports the result, and done abandons an unfinished send when the window
 * closes.
 */
#include "mail/SendEmail.h"

#include "dialogs/UstawieniaProgramu.h"
#include "mail/Smtp.h"
#include "mail/SzablonyWiadomosci.h"
#include "platform/BusyCursor.h"
#include "platform/Widgets.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "registers/NabywcyLista.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

// Rozwijana is emitted before the list opens, so a connected handler (here WczytajListeSzablonow)
// can fill the items the user is about to see.
void TListaRozwijana::showPopup()
{
    emit Rozwijana();
    QComboBox::showPopup();
}

namespace {
// True only when the data module exists and its database is open. It decides whether templates and
// the contractor register can be used.
bool BazaOtwarta() { return DataModuleFak && DataModuleFak->Baza.isOpen(); }

// This window stays on top of the program; a window it opens is tied to it
// for the time being so that it shows above it, not hidden behind it.
int PokazNad(QDialog &okno, QWidget *nad)
{
    // winId creates the native window, so windowHandle below is not null even if this window has
    // never been shown.
    okno.winId();
    okno.windowHandle()->setTransientParent(nad->windowHandle());
    const int wynik = okno.exec();
    // The helper windows are shared, so the tie is undone after exec; otherwise a later showing
    // from elsewhere would still be bound to this window.
    okno.windowHandle()->setTransientParent(nullptr);
    return wynik;
}
} // namespace

TFormSendEmail::TFormSendEmail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSendEmail"));
    setWindowTitle(QStringLiteral("Wysyłanie wiadomości"));
    setModal(true);
    // Kept above the program's other windows.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    FDoEdit = new QLineEdit(this);
    FDoEdit->setObjectName(QStringLiteral("FDoEdit"));
    FWybierzButton = new QPushButton(QStringLiteral("Wybierz ..."), this);
    FTematEdit = new QLineEdit(this);
    FTematEdit->setObjectName(QStringLiteral("FTematEdit"));
    // A TListaRozwijana rather than a plain combo box, so the templates can be loaded at the
    // moment the list drops down.
    FSzablonCombo = new TListaRozwijana(this);
    FSzablonCombo->setObjectName(QStringLiteral("FSzablonCombo"));
    FSzablonCombo->setMaxVisibleItems(20);
    FSzablonyButton = new QPushButton(QStringLiteral("Szablony ..."), this);
    FTrescMemo = new QPlainTextEdit(this);
    FTrescMemo->setObjectName(QStringLiteral("FTrescMemo"));
    FTrescMemo->setTabChangesFocus(true);
    FZalacznikEdit = new QLineEdit(this);
    FZalacznikEdit->setObjectName(QStringLiteral("FZalacznikEdit"));
    FZalacznikButton = new QToolButton(this);
    FZalacznikButton->setText(QStringLiteral("..."));
    FZalacznikButton->setToolTip(QStringLiteral("Wybierz plik do załączenia"));
    FUstawieniaButton = new QPushButton(QStringLiteral("Ustawienia ..."), this);
    FWyslijButton = new QPushButton(QStringLiteral("Wyślij"), this);
    FZamknijButton = new QPushButton(QStringLiteral("Zamknij"), this);
    FWybierzButton->setObjectName(QStringLiteral("FWybierzButton"));
    FSzablonyButton->setObjectName(QStringLiteral("FSzablonyButton"));
    FZalacznikButton->setObjectName(QStringLiteral("FZalacznikButton"));
    FUstawieniaButton->setObjectName(QStringLiteral("FUstawieniaButton"));
    FWyslijButton->setObjectName(QStringLiteral("FWyslijButton"));
    FZamknijButton->setObjectName(QStringLiteral("FZamknijButton"));
    // Enter in a field must not send the message.
    for (QPushButton *b : {FWybierzButton, FSzablonyButton, FUstawieniaButton, FWyslijButton, FZamknijButton})
        b->setAutoDefault(false);

    // Tab walks the controls in the order they are made, which is the order they are shown.
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Wyślij do"), this), 0, 0);
    g->addWidget(FDoEdit, 0, 1);
    g->addWidget(FWybierzButton, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Tytuł"), this), 1, 0);
    g->addWidget(FTematEdit, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Wybierz szablon"), this), 2, 0);
    g->addWidget(FSzablonCombo, 2, 1);
    g->addWidget(FSzablonyButton, 2, 2);
    g->addWidget(FTrescMemo, 3, 0, 1, 3);
    g->setRowStretch(3, 1);
    g->addWidget(new QLabel(QStringLiteral("Załącznik"), this), 4, 0);
    auto *zalacznik = new QHBoxLayout;
    zalacznik->addWidget(FZalacznikEdit, 1);
    zalacznik->addWidget(FZalacznikButton);
    g->addLayout(zalacznik, 4, 1, 1, 2);
    g->setColumnStretch(1, 1);

    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(FUstawieniaButton);
    przyciski->addStretch(1);
    przyciski->addWidget(FWyslijButton);
    przyciski->addWidget(FZamknijButton);

    auto *v = new QVBoxLayout(this);
    v->addLayout(g, 1);
    v->addLayout(przyciski);
    setFixedSize(600, 460);

    // The attachment chooser is a replaceable member. The default starts in the folder of the
    // current attachment and preselects it. WybierzZalacznik does nothing when the member is
    // empty.
    WyborPliku = [](QWidget *rodzic, const QString &poprzedni) {
        platform::FileChoice w;
        w.kind = QStringLiteral("zalacznik");
        w.title = QStringLiteral("Wybierz plik do załączenia");
        if (!poprzedni.isEmpty()) {
            w.folder = QFileInfo(poprzedni).path();
            w.fileName = poprzedni;
        }
        return platform::chooseFile(rodzic, w);
    };

    connect(FWyslijButton, &QPushButton::clicked, this, &TFormSendEmail::Wyslij);
    connect(FZamknijButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(FSzablonCombo, &TListaRozwijana::Rozwijana, this, &TFormSendEmail::WczytajListeSzablonow);
    // activated fires only on a user's choice, not on setCurrentIndex(-1), so clearing the
    // selection never loads a template.
    connect(FSzablonCombo, &QComboBox::activated, this, &TFormSendEmail::PoWyborzeSzablonu);
    connect(FSzablonyButton, &QPushButton::clicked, this, &TFormSendEmail::OtworzSzablony);
    connect(FZalacznikButton, &QToolButton::clicked, this, &TFormSendEmail::WybierzZalacznik);
    connect(FUstawieniaButton, &QPushButton::clicked, this, &TFormSendEmail::OtworzUstawienia);
    connect(FWybierzButton, &QPushButton::clicked, this, &TFormSendEmail::WybierzOdbiorce);
}

TFormSendEmail::~TFormSendEmail() = default;

// Clears the document values, so template markers get empty values unless the caller sets them
// after this call. Only the selection is cleared; the loaded template list is kept.
void TFormSendEmail::PrzygotujWiadomosc(const QString &odbiorca, const QString &temat, const QString &zalacznik)
{
    const bool baza = BazaOtwarta();
    // Not when this window was opened from the contractor register itself.
    FWybierzButton->setEnabled(baza && !FormBazaNabywcow()->isVisible());
    FSzablonyButton->setEnabled(baza);
    FSzablonCombo->setEnabled(baza);
    FTrescMemo->clear();
    FTematEdit->setText(temat);
    FDoEdit->setText(odbiorca);
    FZalacznikEdit->setText(zalacznik);
    NumerDokumentu.clear();
    DataDokumentu.clear();
    KwotaDokumentu.clear();
    FSzablonCombo->setCurrentIndex(-1);
}

// Template items carry their IDS as item data, which PoWyborzeSzablonu uses to fetch the whole
// template.
void TFormSendEmail::WczytajListeSzablonow()
{
    if (!DataModuleFak)
        return;
    // A list read from another data file (opened since) is read again.
    if (FSzablonCombo->count() > 0 && FPlikSzablonow == DataModuleFak->Baza.path())
        return;
    FSzablonCombo->clear();
    FPlikSzablonow = DataModuleFak->Baza.path();
    // On a failed query the list stays empty, so the next drop-down tries again.
    if (!DataModuleFak->WykonajSQL(QStringLiteral("select * from sl_szablony order by TEMAT"), true))
        return;
    platform::Dataset &q = DataModuleFak->Zapytanie;
    for (q.first(); !q.eof(); q.next())
        FSzablonCombo->addItem(q.fieldByName(QStringLiteral("TEMAT")).asString(),
                               int(q.fieldByName(QStringLiteral("IDS")).asInteger()));
    FSzablonCombo->setCurrentIndex(-1);
}

// Loads the chosen template by its IDS and fills the subject and body with its markers replaced.
void TFormSendEmail::PoWyborzeSzablonu()
{
    const int i = FSzablonCombo->currentIndex();
    if (i < 0 || !DataModuleFak)
        return;
    if (!DataModuleFak->WykonajSQL(QStringLiteral("select * from sl_szablony where ids=")
                                       + QString::number(FSzablonCombo->itemData(i).toInt()),
                                   true))
        return;
    platform::Dataset &q = DataModuleFak->Zapytanie;
    q.first();
    // If the template no longer exists, the subject and body are left as they are.
    if (q.eof())
        return;
    const poczta::WartosciZnacznikow wartosci{platform::today(), NumerDokumentu, DataDokumentu, KwotaDokumentu};
    const QString temat = poczta::ZamienZnaczniki(q.fieldByName(QStringLiteral("TEMAT")).asString(), wartosci);
    QString tresc = poczta::ZamienZnaczniki(q.fieldByName(QStringLiteral("TRESC")).asString(), wartosci);
    // Stored CRLF line ends become single newlines before the text goes into the editor.
    tresc.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    FTematEdit->setText(temat);
    FTrescMemo->setPlainText(tresc);
}

void TFormSendEmail::OtworzSzablony()
{
    PokazNad(FormSzablony(), this);
    FSzablonCombo->setCurrentIndex(-1);
    // Emptying the list makes the next drop-down reread it, so renamed, added or deleted templates
    // show up.
    FSzablonCombo->clear();
}

void TFormSendEmail::WybierzOdbiorce()
{
    TFormBazaNabywcow *rejestr = FormBazaNabywcow();
    rejestr->UstawTrybWyboru(true);
    // Only result 6 of the register in selection mode takes the contractor. Any other result, or a
    // missing data module, leaves the recipient unchanged.
    if (PokazNad(*rejestr, this) != 6 || !DataModuleFak)
        return;
    // The chosen contractor's address, also when it has none.
    platform::Dataset &n = DataModuleFak->Nabywcy;
    // Reads the current row of the contractor dataset; an inactive or empty dataset gives an empty
    // address.
    FDoEdit->setText(n.isActive() && !n.isEmpty() ? n.fieldByName(QStringLiteral("EMAIL")).asString() : QString());
}

void TFormSendEmail::OtworzUstawienia()
{
    // The mail values are read when sending, so changes here apply to the next message.
    FormUstawieniaProgramu().UstawStrone(3);
    PokazNad(FormUstawieniaProgramu(), this);
}

void TFormSendEmail::WybierzZalacznik()
{
    // A cancelled choice returns an empty name, which leaves the attachment unchanged.
    const QString plik = WyborPliku ? WyborPliku(this, FZalacznikEdit->text()) : QString();
    if (!plik.isEmpty())
        FZalacznikEdit->setText(plik);
}

void TFormSendEmail::Wyslij()
{
    // A second click while a message is still being sent is ignored.
    if (FWysylka.running())
        return;
    poczta::Wiadomosc w;
    // The mail settings are copied now: changes made while this message is on its way apply only
    // to the next one.
    w.nadawcaAdres = gSMTPEmail;
    w.nadawcaNazwa = gSMTPOd;
    w.odbiorca = FDoEdit->text();
    w.temat = FTematEdit->text();
    w.tresc = FTrescMemo->toPlainText();
    w.zalacznik = FZalacznikEdit->text();
    poczta::SerwerSmtp serwer;
    serwer.nazwa = gSMTPSerwer;
    serwer.port = gSMTPPort;
    serwer.uzytkownik = gSMTPUser;
    serwer.haslo = gSMTPPass;

    // The server may take its time (up to the limits): the exchange runs
    // beside the window, which keeps painting and can be closed meanwhile.
    FZajety = std::make_unique<platform::BusyCursor>();
    // Server and message are captured by value, so the background work never touches the widgets.
    // The abort flag lets it stop when the window is closed. The second function is given the
    // result and calls PoWysylce.
    FWysylka.start([serwer, w](const std::atomic_bool &przerwij) { return poczta::WyslijWiadomosc(serwer, w, &przerwij); },
                   [this](const poczta::WynikWysylki &wynik) { PoWysylce(wynik); });
}

void TFormSendEmail::PoWysylce(const poczta::WynikWysylki &wynik)
{
    // The busy cursor lasts from Wyslij until the result arrives or the window closes.
    FZajety.reset();
    if (wynik.wyslano)
        platform::showMessage(QStringLiteral("Wiadomość została wysłana pomyślnie!"));
    else
        platform::showMessage(wynik.komunikat, platform::Icon::Error);
}

// Every way of closing ends here, including Zamknij through QDialog::reject. A running send is
// abandoned and the busy cursor dropped before the dialog closes.
void TFormSendEmail::done(int wynik)
{
    FWysylka.abandon();
    FZajety.reset();
    QDialog::done(wynik);
}

TFormSendEmail &FormSendEmail()
{
    // Made on the first call; each later call returns the same window.
    static TFormSendEmail *okno = new TFormSendEmail;
    return *okno;
}
