/*
 * Builds and runs the main window: a tabbed ribbon of command buttons above the register view,
 * start-up at the first activation, (re)opening the data file, and a confirmed exit. The
 * constructor creates the register view and its commands, builds the ribbon, fixes the window's
 * size, sets the program-wide number and date formats, and makes every register command call
 * PlikDanychBezZmian before it acts. StartProgramu runs once, queued through a zero-delay timer
 * from showEvent or the first WindowActivate. It resolves the folders, the settings and the data
 * file before the list's filter block is lifted and the list is refreshed. OtworzBazeDanych closes
 * any open connection, reconnects, and refreshes the list, caption and command states; it also
 * serves after a file change, a failed start and the file commands.
 */
#include "app/FormNawigator.h"

#include "app/IkonyPolecen.h"
#include "app/Konfiguracja.h"
#include "app/NowaWersja.h"
#include "app/PlikiDanych.h"
#include "store/Pomoc.h"
#include "app/PoleceniaRejestru.h"
#include "app/WidokRejestru.h"
#include "dialogs/UstawieniaProgramu.h"
#include "dialogs/oprogramie.h"
#include "editors/BlankietEdycja.h"
#include "mail/SendEmail.h"
#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "registers/NabywcyLista.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The constructor sets this global, and the destructor clears it only while it still points to
// that window.
TFormPanelGlowny *FormPanelGlowny = nullptr;

namespace {

// setDefaultAction makes the button show the action's text and icon and follow its enabled state.
// The button is named after the action plus "Przycisk", with a 32-pixel icon above the text and at
// least 72 pixels of width.
QToolButton *Przycisk(QAction *akcja, QWidget *rodzic)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(akcja->objectName() + QStringLiteral("Przycisk"));
    b->setDefaultAction(akcja);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(72);
    return b;
}

// One ribbon group: its buttons in a row with the group's caption below.
QWidget *Grupa(const QString &nazwa, const QString &podpis, const QList<QToolButton *> &przyciski, QWidget *rodzic)
{
    // Each button is moved into the frame. A null caption still adds a label, which then shows
    // nothing.
    auto *g = new QFrame(rodzic);
    g->setObjectName(nazwa);
    g->setFrameShape(QFrame::StyledPanel);
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(0);
    auto *h = new QHBoxLayout;
    h->setSpacing(2);
    for (QToolButton *b : przyciski) {
        b->setParent(g);
        h->addWidget(b);
    }
    v->addLayout(h);
    auto *l = new QLabel(podpis, g);
    l->setObjectName(nazwa + QStringLiteral("Podpis"));
    l->setAlignment(Qt::AlignHCenter);
    v->addWidget(l);
    return g;
}

QWidget *Strona(const QString &nazwa, const QList<QWidget *> &grupy)
{
    // The page is created without a parent and gets one when addTab places it in the ribbon. The
    // final stretch keeps the groups packed to the left.
    auto *s = new QWidget;
    s->setObjectName(nazwa);
    auto *h = new QHBoxLayout(s);
    h->setContentsMargins(4, 2, 4, 2);
    for (QWidget *g : grupy) {
        g->setParent(s);
        h->addWidget(g);
    }
    h->addStretch(1);
    return s;
}

QString FolderZUkosnikiem(const QString &sciezka)
{
    // A trailing slash lets later code append file names by plain concatenation; an empty path
    // becomes "/".
    return sciezka.endsWith(QLatin1Char('/')) ? sciezka : sciezka + QLatin1Char('/');
}

} // namespace

TFormPanelGlowny::TFormPanelGlowny(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormPanelGlowny"));
    setWindowTitle(QStringLiteral("Kestrino"));

    auto *centralny = new QWidget(this);
    auto *v = new QVBoxLayout(centralny);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    // The register view must exist before TPoleceniaRejestru, which is given it, and before
    // BudujWstazke, which reads that object's actions.
    FRejestr = new TWidokRejestru(centralny);
    FPolecenia = new TPoleceniaRejestru(FRejestr, this);
    FPolecenia->FBazaOsobIFirmAkcja->Podlacz(this, [] {
        // The person and company register opens for browsing, not in selection mode.
        FormBazaNabywcow()->UstawTrybWyboru(false);
        FormBazaNabywcow()->exec();
    });
    // The ribbon must exist before FReceptyPrzycisk is hidden below and before FWstazka is added
    // to the layout.
    BudujWstazke();
    FZapytanieOWersje = new TZapytanieOWersje(this);
    // The reply arrives later, through the Odpowiedz signal, so no step here waits for it.
    connect(FZapytanieOWersje, &TZapytanieOWersje::Odpowiedz, this, &TFormPanelGlowny::PoOdpowiedziOWersji);
    v->addWidget(FWstazka);
    // The stretch factor of 1 gives the register view all the height the fixed-height ribbon
    // leaves.
    v->addWidget(FRejestr, 1);
    setCentralWidget(centralny);

    // Fixed size, the frame centred on the screen's work area; a smaller work
    // area takes the window whole, the list giving up rows.
    setFixedSize(Rozmiar);
    platform::placeCentred(this, Rozmiar);

    PierwszaAktywacja = true;
    // Together with PierwszaAktywacja, this keeps the list from querying until StartProgramu has
    // settled the data file.
    FRejestr->BlokadaFiltru = true;
    FReceptyPrzycisk->setVisible(false);

    // The program's number and date texts are made with these.
    platform::Formats f;
    f.locale = QStringLiteral("pl_PL");
    f.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    f.dateSeparator = QLatin1Char('-');
    f.decimalSeparator = QLatin1Char(',');
    f.currencyString = QString();
    f.thousandSeparator = QStringLiteral(" ");
    platform::setFormats(f);

    Wersja = QStringLiteral("2.2.3.0");
    // The global is set before any command can run, and before the guards below capture this
    // window.
    FormPanelGlowny = this;
    // The register's commands work on the open data file, which another copy
    // of the program may have replaced or re-keyed meanwhile.
    for (TPolecenie *a : FPolecenia->Wszystkie())
        a->UstawStraznika([this] { return PlikDanychBezZmian(); });
    // This runs after the guards are installed. The window's own commands are enabled, while the
    // register commands take their state from a connection that is not open yet.
    UstawPolecenia();
    // An empty message; the list is not touched afterwards.
    FPolecenia->FWyslijEmailAkcja->Podlacz(this, [] {
        // The recipient, subject and body are all blank, and the dialog is modal.
        FormSendEmail().PrzygotujWiadomosc(QString(), QString(), QString());
        FormSendEmail().exec();
    });
}

TFormPanelGlowny::~TFormPanelGlowny()
{
    // Another window may have taken the global since; only this window's own value is cleared.
    if (FormPanelGlowny == this)
        FormPanelGlowny = nullptr;
}

TPolecenie *TFormPanelGlowny::Nowe(const QString &nazwa, const QString &tekst)
{
    auto *a = new TPolecenie(tekst, this);
    a->setObjectName(nazwa);
    // Every window command is collected here, so that UstawPolecenia can enable them as a group.
    FPoleceniaOkna.append(a);
    return a;
}

void TFormPanelGlowny::BudujWstazke()
{
    FWstazka = new QTabWidget;
    FWstazka->setObjectName(QStringLiteral("wstazka"));
    FWstazka->setFixedHeight(110);
    // The ribbon serves as the temporary parent of new buttons and groups; Grupa and Strona then
    // move them into place.
    QWidget *w = FWstazka;

    FNowyPlikAkcja = Nowe(QStringLiteral("nowyPlik"), QStringLiteral("  Nowy plik  "));
    FOtworzAkcja = Nowe(QStringLiteral("otworz"), QStringLiteral("  Otwórz  "));
    FUstawieniaProgramuAkcja = Nowe(QStringLiteral("ustawieniaProgramu"), QStringLiteral("Ustawienia programu"));
    FDrukarkaAkcja = Nowe(QStringLiteral("drukarka"), QStringLiteral("Drukarka"));
    FZamknijAkcja = Nowe(QStringLiteral("zamknij"), QStringLiteral("Zamknij"));
    FDokumentacjaAkcja = Nowe(QStringLiteral("dokumentacja"), QStringLiteral("Dokumentacja"));
    FOProgramieAkcja = Nowe(QStringLiteral("oProgramie"), QStringLiteral("O programie"));
    FSprawdzWersjeAkcja = Nowe(QStringLiteral("sprawdzWersje"), QStringLiteral("Sprawdź czy jest nowa wersja"));

    const TPoleceniaRejestru *p = FPolecenia;
    // Icons are looked up by object name, so each name must match a drawing in IkonaPolecenia; an
    // unmatched name gets an empty icon.
    for (TPolecenie *a : {FNowyPlikAkcja, FOtworzAkcja, FUstawieniaProgramuAkcja, FDrukarkaAkcja, FZamknijAkcja,
                       FDokumentacjaAkcja, FOProgramieAkcja, FSprawdzWersjeAkcja,
                       p->FNowyPrzelewAkcja, p->FNowaWplataAkcja, p->FNowyPodatkowyAkcja,
                       p->FReceptyAkcja, p->FBazaOsobIFirmAkcja, p->FDaneFirmyAkcja})
        a->setIcon(IkonaPolecenia(a->objectName()));

    // FUstawieniaProgramuAkcja gets a button here and another on the "Baza danych" page; one
    // action drives both.
    FStronaPlik = Strona(QStringLiteral("stronaPlik"),
        {Grupa(QStringLiteral("grupaDaneProgramu"), QStringLiteral("Dane programu"),
               {Przycisk(FNowyPlikAkcja, w), Przycisk(FOtworzAkcja, w)}, w),
         Grupa(QStringLiteral("grupaUstawieniaPlik"), QString(),
               {Przycisk(FUstawieniaProgramuAkcja, w), Przycisk(FDrukarkaAkcja, w)}, w),
         Grupa(QStringLiteral("grupaZamknij"), QString(), {Przycisk(FZamknijAkcja, w)}, w)});

    // Kept as a member so that the constructor can hide it once the ribbon exists.
    FReceptyPrzycisk = Przycisk(p->FReceptyAkcja, w);
    FStronaBazaDanych = Strona(QStringLiteral("stronaBazaDanych"),
        {Grupa(QStringLiteral("grupaNowyDokument"), QStringLiteral("Nowy dokument"),
               {Przycisk(p->FNowyPrzelewAkcja, w), Przycisk(p->FNowaWplataAkcja, w), Przycisk(p->FNowyPodatkowyAkcja, w),
                FReceptyPrzycisk}, w),
         Grupa(QStringLiteral("grupaKartoteki"), QStringLiteral("Kartoteki"), {Przycisk(p->FBazaOsobIFirmAkcja, w)}, w),
         Grupa(QStringLiteral("grupaUstawienia"), QStringLiteral("Ustawienia"),
               {Przycisk(p->FDaneFirmyAkcja, w), Przycisk(FUstawieniaProgramuAkcja, w)}, w)});

    FStronaPomoc = Strona(QStringLiteral("stronaPomoc"),
        {Grupa(QStringLiteral("grupaPomoc"), QStringLiteral("Pomoc"),
               {Przycisk(FDokumentacjaAkcja, w), Przycisk(FOProgramieAkcja, w), Przycisk(FSprawdzWersjeAkcja, w)}, w)});

    FWstazka->addTab(FStronaPlik, QStringLiteral("Plik"));
    FWstazka->addTab(FStronaBazaDanych, QStringLiteral("Baza danych"));
    FWstazka->addTab(FStronaPomoc, QStringLiteral("Pomoc"));
    // The ribbon starts on "Baza danych"; OtworzBazeDanych switches to "Plik" when no file opens.
    FWstazka->setCurrentWidget(FStronaBazaDanych);

    FZamknijAkcja->Podlacz(this, &QWidget::close);
    FUstawieniaProgramuAkcja->Podlacz(this, [] {
        // The settings dialog opens on its page 1.
        FormUstawieniaProgramu().UstawStrone(1);
        FormUstawieniaProgramu().exec();
    });
    // New transfers and cash payments are register commands (TPoleceniaRejestru).

    FPlikiDanych = new TPoleceniaPlikow([this] { OtworzBazeDanych(); }, this);
    // TPoleceniaPlikow receives OtworzBazeDanych as its callback, so its file commands end by
    // reconnecting the window.
    FNowyPlikAkcja->Podlacz(FPlikiDanych, [this] { FPlikiDanych->NowyPlik(); });
    FOtworzAkcja->Podlacz(FPlikiDanych, [this] { FPlikiDanych->NowyPlik(); });
    FDrukarkaAkcja->Podlacz(this, [this] { UstawieniaDrukarki(this); });
    FDokumentacjaAkcja->Podlacz(this, &PokazPomoc);
    FDokumentacjaAkcja->setShortcut(QKeySequence::HelpContents); // every help request
    // Adding the action to the window makes its shortcut work whichever child widget has focus.
    addAction(FDokumentacjaAkcja);
    FOProgramieAkcja->Podlacz(this, [] { Formoprogramie().exec(); });
    FSprawdzWersjeAkcja->Podlacz(this, [this] { SprawdzNowaWersja(Wersja); });
}

// ---------------------------------------------------------------------------
// Start-up

void TFormPanelGlowny::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start is queued on the event loop so the window paints first. Both this handler and
    // event() may queue it; the flag turns the second call into a no-op.
    QTimer::singleShot(0, this, [this] { StartProgramu(); });
}

bool TFormPanelGlowny::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && PierwszaAktywacja)
        QTimer::singleShot(0, this, [this] { StartProgramu(); });
    return QMainWindow::event(event);
}

void TFormPanelGlowny::StartProgramu()
{
    if (!PierwszaAktywacja)
        return;
    // The flag is cleared before any work, so that an activation during the message boxes below
    // cannot start the program again.
    PierwszaAktywacja = false;

    gKatalogProgramu = FolderZUkosnikiem(QCoreApplication::applicationDirPath());
    gKatalogUstawien = FolderZUkosnikiem(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                       + QStringLiteral("ravmont/kestrino/");
    QDir().mkpath(gKatalogUstawien);
    // The settings hold the mail password: only the user may look inside.
    QFile::setPermissions(gKatalogUstawien, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // WybierzPlikUstawien chooses between the program folder and the user's settings folder, and
    // reports the choice through gUstawieniaLokalne.
    gPlikUstawien = WybierzPlikUstawien(gKatalogProgramu, gKatalogUstawien, &gUstawieniaLokalne);
    gKatalogDokumentow = FolderZUkosnikiem(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                         + QStringLiteral("kestrino/");
    // The documents folder is created up front, so that a first data file can be placed there.
    QDir().mkpath(gKatalogDokumentow);

    // The settings are read before gPlikDanych is tested below.
    WczytajKonfiguracje();
    Formoprogramie().setWindowTitle(QStringLiteral("O programie [v.") + Wersja + QStringLiteral("]"));

    if (gPlikDanych.isEmpty()) {
        // With no file named, PierwszyPlikDanych supplies one from the program or documents
        // folder, and it is saved so the next start reads it from the settings.
        const QString plik = PierwszyPlikDanych(gKatalogProgramu, gKatalogDokumentow);
        if (!plik.isEmpty()) {
            gPlikDanych = plik;
            ZapiszPlikDanychWUstawieniach(gPlikUstawien, gPlikDanych); // a failure is not reported
        }
    }

    if (QFile::exists(gPlikDanych)) {
        OtworzBazeDanych();
    } else {
        platform::showMessage(QStringLiteral("Brak pliku z danymi: [") + gPlikDanych + QStringLiteral("]"));
        // The user picks or names a data file; cancelling still opens, which
        // reports the missing file and shows the "Plik" page.
        FPlikiDanych->NowyPlik(true);
    }

    // The block lifts only here, after the file was opened or the user was asked, so the refresh
    // below is the list's first query.
    FRejestr->BlokadaFiltru = false;
    FRejestr->OdswiezListe();

    // The service may take seconds to answer: the window goes on meanwhile.
    if (CzasNaSprawdzenieWersji())
        FZapytanieOWersje->Uruchom(Wersja);
}

void TFormPanelGlowny::PoOdpowiedziOWersji(const OdpowiedzHttp &odpowiedz)
{
    // Only Yes leads on; No and Cancel leave things as they are.
    if (PrzyjmijOdpowiedzOWersji(odpowiedz, Wersja, gPlikUstawien)
        && platform::askYesNoCancel(QStringLiteral("Jest nowa wersja programu. Czy chcesz pobrać nową wersję?"))
               == platform::Button::Yes)
        SprawdzNowaWersja(Wersja);
}

bool TFormPanelGlowny::CzasNaSprawdzenieWersji()
{
    // Days are counted as integers, so "four days on" is plain addition.
    const int dzis = static_cast<int>(platform::dayNumber(platform::today()));
    int sprawdz = CzytajSprawdz(gPlikUstawien);
    // A stored 0 means no date yet, so a first run schedules the check instead of checking now.
    // With today as day 1000, it stores 1004, and because the comparison is strict the check is
    // due from day 1005.
    if (sprawdz == 0) {
        sprawdz = dzis + 4;
        ZapiszSprawdz(gPlikUstawien, sprawdz);
    }
    return gNowaWersjaCheck && sprawdz < dzis;
}

void TFormPanelGlowny::OtworzBazeDanych()
{
    if (DataModuleFak->Baza.isOpen()) {
        // The tables are closed before the connection they use.
        DataModuleFak->Przelewy.close();
        DataModuleFak->Nabywcy.close();
        DataModuleFak->Baza.close();
    }
    // Commands are updated while the file is closed, so that none acts on the old connection.
    UstawPolecenia();
    setWindowTitle(QStringLiteral("Kestrino [brak danych]"));
    if (!QFile::exists(gPlikDanych)) {
        platform::showMessage(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"), platform::Icon::Error);
        FWstazka->setCurrentWidget(FStronaPlik);
        FRejestr->OdswiezListe(); // the figures of the file closed above go with it
        return;
    }
    try {
        PolaczZBaza(DataModuleFak->Baza, gPlikDanych); // asks for the password when the key does not fit
        DataModuleFak->Nabywcy.open();
        FWstazka->setCurrentWidget(FStronaBazaDanych);
    } catch (const std::exception &e) {
        // b is null for any error that is not a DatabaseError.
        const auto *b = dynamic_cast<const platform::DatabaseError *>(&e);
        // A damaged file is named as such: choosing another file will not mend it.
        // A file held by another program or not writable, or a password that
        // does not fit: the cause, not only "another file".
        platform::showMessage(b && b->kind() == platform::DatabaseError::Kind::Damaged ? b->message()
                              : platform::isFileError(e) || (b && b->kind() == platform::DatabaseError::Kind::WrongKey)
                                  ? QStringLiteral("Nie można połączyć się z bazą danych.\n") + b->message()
                                  : QStringLiteral("Nie można połączyć się z bazą danych. Wybierz inny plik lub utwórz nowy!"),
                              platform::Icon::Error);
        FWstazka->setCurrentWidget(FStronaPlik);
    }
    // The caption names a file only while it is open.
    if (DataModuleFak->Baza.isOpen())
        setWindowTitle(QStringLiteral("Kestrino [") + gPlikDanych + QStringLiteral("]"));
    // The refresh and the command update run whether or not the connection succeeded.
    FRejestr->OdswiezListe();
    UstawPolecenia();
}

bool TFormPanelGlowny::PlikDanychBezZmian()
{
    // With no data module or no open connection there is nothing to compare, so the command may go
    // ahead.
    if (!DataModuleFak || !DataModuleFak->Baza.isOpen())
        return true;
    // An empty result means the file is unchanged since it was opened.
    const std::optional<platform::DatabaseError> zmiana = DataModuleFak->Baza.fileChange();
    if (!zmiana)
        return true;
    // What the window shows is no longer the file: it is opened afresh, and a
    // changed password is asked for (never a restore, which would overwrite it).
    platform::showMessage(zmiana->message()
                              + (zmiana->kind() == platform::DatabaseError::Kind::KeyChanged
                                     ? QStringLiteral(" Podaj hasło do pliku.")
                                     : QStringLiteral(" Program otwiera go ponownie.")),
                          platform::Icon::Warning);
    OtworzBazeDanych();
    // False stops the guarded command from running against the view built from the old file.
    return false;
}

void TFormPanelGlowny::UstawPolecenia()
{
    // The window's own commands are always enabled; only the register commands depend on the
    // connection and the list.
    for (TPolecenie *a : FPoleceniaOkna)
        a->Udostepnij(true);
    FPolecenia->UaktualnijPolecenia();
}

void TFormPanelGlowny::closeEvent(QCloseEvent *event)
{
    if (MoznaZakonczyc())
        event->accept();
    else
        event->ignore();
}

bool TFormPanelGlowny::MoznaZakonczyc()
{
    // Only Yes lets the window close; No and Cancel keep it open.
    if (platform::askYesNoCancel(QStringLiteral("Czy zamknąć program?")) != platform::Button::Yes)
        return false;
    // The program still ends: the settings file keeps what it held before, and
    // the user is told that this run's changes of the settings are not in it.
    QString powod;
    // The grid's layout is saved together with the settings.
    if (!ZapiszKonfiguracje(gPlikUstawien, FRejestr->UkladSiatki(), &powod))
        platform::showMessage(QStringLiteral("Nie zapisano ustawień programu. ") + powod, platform::Icon::Warning);
    return true;
}


void TFormPanelGlowny::WczytajKonfiguracje()
{
    QList<_ZastapioneUstawienie> zastapione;
    // The leading :: calls the free function of the same name, not this member.
    const QString uklad = ::WczytajKonfiguracje(gPlikUstawien, &zastapione);
    // An empty layout leaves the grid as it was built.
    if (!uklad.isEmpty())
        FRejestr->ZastosujUkladSiatki(uklad);
    // Said once, here: the exit writes the values taken, so the next start
    // finds nothing to replace.
    if (!zastapione.isEmpty())
        platform::showMessage(UwagaOZastapionychUstawieniach(gPlikUstawien, zastapione), platform::Icon::Warning);
}
