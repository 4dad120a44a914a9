/*
 * Builds the register window's commands as TPolecenie actions, keeps them in FWszystkie, places
 * them in a row menu and on the filter bar's buttons, and ties each to a method that acts on the
 * current row or the listed rows of DataModuleFak->Przelewy. UaktualnijPolecenia enables them from
 * two facts, whether the data file is open and whether the view has a current row. It runs on
 * construction, when the list changes and before the menu shows. Writing commands pass through
 * Zapisujace's check first, and data steps run inside Wykonaj so that a thrown error becomes a
 * message rather than leaving the slot.
 */
#include "app/PoleceniaRejestru.h"

#include "app/PasekFiltru.h"
#include "app/WidokRejestru.h"
#include "app/OperacjeRejestru.h"
#include "editors/BlankietEdycja.h"
#include "editors/EdycjaPlatnosci.h"
#include "editors/ZUSEdycja.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "store/Ustawieniaform.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPrinter>
#include <QTableView>

#include <QMenu>
#include <QToolButton>

// The order of steps matters: every action must exist, and be in FWszystkie, before the menu, the
// window's shortcuts and PodlaczPolecenia use them, and UaktualnijPolecenia runs last so the first
// enabled state matches the data file. The object is parented to okno, which owns it.
TPoleceniaRejestru::TPoleceniaRejestru(TWidokRejestru *widok, QWidget *okno) : QObject(okno), FWidok(widok)
{
    setObjectName(QStringLiteral("poleceniaRejestru"));
    // Each Nowe call also appends the action to FWszystkie; the padded icon text is what a toolbar
    // button shows instead of the menu text.
    FNowyPrzelewAkcja = Nowe(QStringLiteral("nowyPrzelew"), QStringLiteral("Blankiet  - przelew"));
    FNowyPrzelewAkcja->setIconText(QStringLiteral("   Przelew   "));
    FNowaWplataAkcja = Nowe(QStringLiteral("nowaWplata"), QStringLiteral("Blankiet  - wpłata gotówkowa"));
    FNowaWplataAkcja->setIconText(QStringLiteral("  Wpłata gotówkowa  "));
    FNowyPodatkowyAkcja = Nowe(QStringLiteral("nowyPodatkowy"), QStringLiteral("Podatkowy do US"));
    FNowyPodatkowyAkcja->setIconText(QStringLiteral(" Podatki  "));
    FReceptyAkcja = Nowe(QStringLiteral("recepty"), QStringLiteral("Recepty"));
    FBazaOsobIFirmAkcja = Nowe(QStringLiteral("bazaOsobIFirm"), QStringLiteral("Baza osób i firm"));
    FDaneFirmyAkcja = Nowe(QStringLiteral("daneFirmy"), QStringLiteral(" Dane firmy "));

    FEdytujAkcja = Nowe(QStringLiteral("edytuj"), QStringLiteral("Edytuj ..."), QStringLiteral("Ctrl+E"));
    FUsunAkcja = Nowe(QStringLiteral("usun"), QStringLiteral("Usuń"));
    FUsunWszystkieZListyAkcja =
        Nowe(QStringLiteral("usunWszystkieZListy"), QStringLiteral("Usuń wszystkie z listy /zgodnie z filtrem/"));
    FUsunZaznaczoneAkcja = Nowe(QStringLiteral("usunZaznaczone"), QStringLiteral("Usuń wszystkie zaznaczone pozycje"));
    FZaplaconoDzisiajAkcja = Nowe(QStringLiteral("zaplaconoDzisiaj"), QStringLiteral("Dzisiaj"));
    FZaplaconoWczorajAkcja = Nowe(QStringLiteral("zaplaconoWczoraj"), QStringLiteral("Wczoraj"));
    FEdytujRozliczenieAkcja = Nowe(QStringLiteral("edytujRozliczenie"), QStringLiteral("Edytuj rozliczenie ..."));
    FUtworzPodobnyAkcja = Nowe(QStringLiteral("utworzPodobny"), QStringLiteral("Utwórz podobny ..."));
    FPodgladWydrukuAkcja = Nowe(QStringLiteral("podgladWydruku"), QStringLiteral("Podgląd wydruku"), QStringLiteral("Ctrl+D"));
    FRaportOdbiorcaAkcja = Nowe(QStringLiteral("raportOdbiorca"), QStringLiteral("Raport: Lista przelewów - Odbiorca"));
    FRaportZleceniodawcaAkcja =
        Nowe(QStringLiteral("raportZleceniodawca"), QStringLiteral("Raport: Lista przelewów - Zleceniodawca"));
    FWyslijEmailAkcja = Nowe(QStringLiteral("wyslijEmail"), QStringLiteral("Wyślij e-mail ..."));
    FWybierzFunkcjeAkcja = Nowe(QStringLiteral("wybierzFunkcje"), QStringLiteral("Wybierz funkcję ..."));
    // A button shows the icon text, which Qt would make without the dots.
    FWybierzFunkcjeAkcja->setIconText(FWybierzFunkcjeAkcja->text());
    FDrukujListeAkcja = Nowe(QStringLiteral("drukujListe"), QStringLiteral("Drukuj listę"));
    FDrukujListeAkcja->setToolTip(QStringLiteral("Drukuj"));
    FOdswiezAkcja = Nowe(QStringLiteral("odswiez"), QStringLiteral("Odśwież"), QStringLiteral("F5"));

    // The row menu, in its groups.
    FMenuWiersza = new QMenu(okno);
    FMenuWiersza->setObjectName(QStringLiteral("menuWiersza"));
    QMenu *nowy = FMenuWiersza->addMenu(QStringLiteral("Nowy"));
    nowy->setObjectName(QStringLiteral("menuNowy"));
    nowy->addActions({FNowyPrzelewAkcja, FNowaWplataAkcja, FNowyPodatkowyAkcja});
    FMenuWiersza->addSeparator();
    FMenuWiersza->addActions({FEdytujAkcja, FUsunAkcja, FUsunWszystkieZListyAkcja, FUsunZaznaczoneAkcja});
    FMenuWiersza->addSeparator();
    QMenu *zaplacono = FMenuWiersza->addMenu(QStringLiteral("Zapłacono"));
    zaplacono->setObjectName(QStringLiteral("menuZaplacono"));
    zaplacono->addActions({FZaplaconoDzisiajAkcja, FZaplaconoWczorajAkcja});
    FMenuWiersza->addAction(FEdytujRozliczenieAkcja);
    FMenuWiersza->addSeparator();
    FMenuWiersza->addActions({FUtworzPodobnyAkcja, FPodgladWydrukuAkcja});
    FMenuWiersza->addSeparator();
    FMenuWiersza->addActions({FRaportOdbiorcaAkcja, FRaportZleceniodawcaAkcja});
    FMenuWiersza->addSeparator();
    FMenuWiersza->addAction(FWyslijEmailAkcja);
    // aboutToShow recomputes enabling each time the menu opens, whichever path opened it.
    connect(FMenuWiersza, &QMenu::aboutToShow, this, &TPoleceniaRejestru::UaktualnijPolecenia);

    // Keys reach the commands wherever the focus is in the main window.
    for (TPolecenie *a : FWszystkie)
        if (!a->shortcut().isEmpty())
            okno->addAction(a);

    // As default actions of the filter bar's buttons, these actions give the buttons their text,
    // enabled state and click.
    TPasekFiltru *pasek = FWidok->FPasekFiltru;
    pasek->FWybierzFunkcjePrzycisk->setDefaultAction(FWybierzFunkcjeAkcja);
    pasek->FDrukujListePrzycisk->setDefaultAction(FDrukujListeAkcja);

    // The refresh reloads the list directly, without the write check, so it works on a read-only
    // or damaged file too.
    FOdswiezAkcja->Podlacz(FWidok, &TWidokRejestru::OdswiezListe);
    connect(FWidok, &TWidokRejestru::MenuWierszaWywolane, this, &TPoleceniaRejestru::PokazMenuWiersza);
    // A list that gains or loses its rows changes which row commands may run.
    connect(FWidok, &TWidokRejestru::ListaZmieniona, this, &TPoleceniaRejestru::UaktualnijPolecenia);
    PodlaczPolecenia();
    UaktualnijPolecenia();
}

// Only an action given a non-empty skrot gets a key, and only such actions are added to the main
// window in the constructor and matched in eventFilter. The object name makes the action findable
// by name among this object's children.
TPolecenie *TPoleceniaRejestru::Nowe(const QString &nazwa, const QString &tekst, const QString &skrot)
{
    auto *a = new TPolecenie(tekst, this);
    a->setObjectName(nazwa);
    if (!skrot.isEmpty())
        a->setShortcut(QKeySequence(skrot));
    FWszystkie.append(a);
    return a;
}

void TPoleceniaRejestru::UaktualnijPolecenia()
{
    // DataModuleFak can be null when no data module exists; the short-circuit keeps it from being
    // dereferenced.
    const bool polaczona = DataModuleFak && DataModuleFak->Baza.isOpen();
    const bool jestWiersz = FWidok->JestListaPrzelewow();
    // Everything is enabled first and then the two groups below are narrowed, so the actions in
    // neither group (reports, list printing, choosing a function, refresh and the others) stay
    // enabled whatever the data file's state.
    for (TPolecenie *a : FWszystkie)
        a->Udostepnij(true);
    // Documents and registers need an open data file.
    for (TPolecenie *a : {FNowyPrzelewAkcja, FNowaWplataAkcja, FNowyPodatkowyAkcja, FBazaOsobIFirmAkcja, FDaneFirmyAkcja})
        a->Udostepnij(polaczona);
    // Commands on the current row need one; a payment or the selected rows
    // of an empty list would do nothing.
    for (TPolecenie *a : {FEdytujAkcja, FUsunAkcja, FUtworzPodobnyAkcja, FPodgladWydrukuAkcja, FZaplaconoDzisiajAkcja,
                          FZaplaconoWczorajAkcja, FEdytujRozliczenieAkcja, FUsunZaznaczoneAkcja})
        a->Udostepnij(jestWiersz);
}

// The state is recomputed here because the row or the data file may have changed since the last
// update.
void TPoleceniaRejestru::PokazMenuWiersza(const QPoint &globalPos)
{
    UaktualnijPolecenia();
    FMenuWiersza->popup(globalPos);
}

// ---------------------------------------------------------------------------
// What the commands do

bool TPoleceniaRejestru::MoznaZapisywac()
{
    // A missing module and a closed file give the same message and refuse the command.
    if (!DataModuleFak || !DataModuleFak->Baza.isOpen()) {
        platform::showMessage(QStringLiteral("Nie jest otwarty żaden plik z danymi. Otwórz plik lub utwórz nowy "
                                             "(strona \"Plik\")."),
                              platform::Icon::Warning);
        return false;
    }
    // Damaged, or made read-only while open: said before any typing, and nothing is written.
    if (const std::optional<platform::DatabaseError> problem = DataModuleFak->Baza.writeProblem()) {
        // The message is the one writeProblem's error carries, shown as an error before any dialog
        // opens.
        platform::showMessage(problem->message(), platform::Icon::Error);
        return false;
    }
    return true;
}

// The check runs each time the closure is called, that is when the command is chosen, not once
// when it is connected.
std::function<void()> TPoleceniaRejestru::Zapisujace(void (TPoleceniaRejestru::*polecenie)())
{
    // Told when chosen, not after a whole order has been typed in vain.
    return [this, polecenie] {
        if (MoznaZapisywac())
            (this->*polecenie)();
    };
}

// Only the commands that may write are wrapped in Zapisujace; preview, the reports, list printing
// and choosing a function run against a read-only file too.
void TPoleceniaRejestru::PodlaczPolecenia()
{
    FNowyPrzelewAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::NowyPrzelew));
    FNowaWplataAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::NowaWplata));
    FNowyPodatkowyAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::NowyPodatkowy));
    FEdytujAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::EdytujPrzelew));
    FUtworzPodobnyAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::UtworzPodobny));
    FPodgladWydrukuAkcja->Podlacz(this, &TPoleceniaRejestru::PodgladWydruku);
    FUsunAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::UsunPrzelew));
    FUsunWszystkieZListyAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::UsunWszystkieZListy));
    FUsunZaznaczoneAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::UsunZaznaczone));
    FZaplaconoDzisiajAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::ZaplaconoDzisiaj));
    FZaplaconoWczorajAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::ZaplaconoWczoraj));
    FEdytujRozliczenieAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::EdytujRozliczenie));
    FRaportOdbiorcaAkcja->Podlacz(this, &TPoleceniaRejestru::RaportOdbiorca);
    FRaportZleceniodawcaAkcja->Podlacz(this, &TPoleceniaRejestru::RaportZleceniodawca);
    FDrukujListeAkcja->Podlacz(this, &TPoleceniaRejestru::DrukujListe);
    FDaneFirmyAkcja->Podlacz(this, Zapisujace(&TPoleceniaRejestru::DaneFirmy));
    FWybierzFunkcjeAkcja->Podlacz(this, &TPoleceniaRejestru::WybierzFunkcje);

    // Enter and Delete on the grid, and a double click on a data row.
    FWidok->FSiatka->installEventFilter(this);
    // An application-wide filter sees the events of every widget, so eventFilter itself restricts
    // the shortcut handling to widgets of the main window.
    qApp->installEventFilter(this); // the keys of the commands, before a text field claims them
    // A double click outside the data rows gives an invalid index and is ignored; a valid one goes
    // through the edit action, so the write check applies as for Ctrl+E.
    connect(FWidok->FSiatka, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            FEdytujAkcja->trigger();
    });
}

bool TPoleceniaRejestru::eventFilter(QObject *watched, QEvent *event)
{
    // On Linux a text field takes Ctrl+E (end of line) and Ctrl+D (delete) for
    // itself; in the main window these keys are the commands, wherever the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *w = qobject_cast<QWidget *>(watched);
        // parent() is okno, so widgets in other windows, such as an open dialog, keep these keys
        // for themselves.
        if (w && w->window() == parent()) {
            // keyCombination carries the modifiers, so Ctrl+E compares equal to the shortcut
            // "Ctrl+E" and a plain E does not.
            const QKeySequence klawisz(static_cast<QKeyEvent *>(event)->keyCombination());
            for (const TPolecenie *a : FWszystkie)
                if (!a->shortcut().isEmpty() && a->shortcut() == klawisz)
                    return true; // not taken by the field: the command's shortcut runs
        }
        // Every other ShortcutOverride is passed through untouched.
        return false;
    }
    // Return and Enter map to editing and Delete to removal; the key is consumed even when that
    // command is disabled, so the grid never acts on it in its own way.
    if (watched == FWidok->FSiatka && event->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent *>(event)->key();
        QAction *polecenie = nullptr;
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter)
            polecenie = FEdytujAkcja;
        else if (klawisz == Qt::Key_Delete)
            polecenie = FUsunAkcja;
        if (polecenie) {
            if (polecenie->isEnabled())
                polecenie->trigger();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Only exceptions derived from std::exception are caught and shown, with the prefix "Błąd bazy
// danych: " before e.what(); anything else propagates to the caller.
template <typename F> void TPoleceniaRejestru::Wykonaj(F &&krok)
{
    try {
        krok();
    } catch (const std::exception &e) {
        platform::showMessage(QStringLiteral("Błąd bazy danych: ") + QString::fromUtf8(e.what()), platform::Icon::Error);
    }
}

// -1 is the value callers test with idp < 0 to mean there is no row to act on.
int TPoleceniaRejestru::BiezacyIdp() const
{
    if (!FWidok->JestListaPrzelewow())
        return -1;
    return int(DataModuleFak->Przelewy[QStringLiteral("idp")].asInteger());
}

// The global ::NowyPrzelew makes the empty document; the scope operator is needed because the
// member of the same name would otherwise be found. The list is reloaded whatever the dialog's
// result.
void TPoleceniaRejestru::NowyBlankiet(bool gotowka)
{
    TFormDaneDoPrzelewu &edytor = FormDaneDoPrzelewu();
    edytor.UstawDane(::NowyPrzelew(gotowka));
    edytor.exec();
    FWidok->OdswiezListe();
}

void TPoleceniaRejestru::NowyPodatkowy()
{
    TFormDaneDoPrzelewuZUS &edytor = FormDaneDoPrzelewuZUS();
    edytor.UstawDane(NowyPodatkowyDane());
    edytor.exec();
    FWidok->OdswiezListe();
}

// typ_dok 1 opens the transfer editor, 3 the tax editor, and 2 is refused with a message; any
// other type, or a row that PobierzPrzelew does not return, opens nothing.
void TPoleceniaRejestru::EdytujPrzelew()
{
    const int idp = BiezacyIdp();
    if (idp < 0)
        return;
    Wykonaj([&] {
        if (const auto dane = DataModuleFak->PobierzPrzelew(idp)) {
            if (dane->typ_dok == 1) {
                FormDaneDoPrzelewu().UstawDane(*dane);
                FormDaneDoPrzelewu().exec();
            } else if (dane->typ_dok == 3) {
                FormDaneDoPrzelewuZUS().UstawDane(*dane);
                FormDaneDoPrzelewuZUS().exec();
            } else if (dane->typ_dok == 2) {
                platform::showMessage(QStringLiteral("Przelewów typu ZUS nie można edytować można tylko wydrukować!"));
            }
        }
    });
    // The list is reloaded and row idp shown again even when the step above failed or opened
    // nothing.
    FWidok->OdswiezIWskaz(idp);
}

// odswiez becomes false only for type 2, where no new document could have been made, so the list
// is not reloaded in vain.
void TPoleceniaRejestru::UtworzPodobny()
{
    const int idp = BiezacyIdp();
    if (idp < 0)
        return;
    bool odswiez = true;
    Wykonaj([&] {
        const auto dane = DataModuleFak->PobierzPrzelew(idp);
        if (!dane)
            return;
        const _PrzelewDane nowy = PodobnyDane(*dane);
        if (nowy.typ_dok == 1) {
            FormDaneDoPrzelewu().UstawDane(nowy);
            FormDaneDoPrzelewu().exec();
        } else if (nowy.typ_dok == 3) {
            FormDaneDoPrzelewuZUS().UstawDane(nowy);
            FormDaneDoPrzelewuZUS().exec();
        } else if (nowy.typ_dok == 2) {
            platform::showMessage(QStringLiteral("Druk przelewu do ZUS nie jest już obsługiwany!"));
            odswiez = false;
        }
    });
    if (odswiez)
        FWidok->OdswiezListe();
}

// Unlike editing, types 2 and 3 both go to the tax form here, so a ZUS transfer can still be
// previewed.
void TPoleceniaRejestru::PodgladWydruku()
{
    const int idp = BiezacyIdp();
    if (idp < 0)
        return;
    Wykonaj([&] {
        const auto dane = DataModuleFak->PobierzPrzelew(idp);
        if (!dane)
            return;
        if (dane->typ_dok == 1) {
            TFormDaneDoPrzelewu &edytor = FormDaneDoPrzelewu();
            edytor.UstawDane(*dane);
            edytor.TylkoWydruk = true;
            // TylkoWydruk with DrukujOdRazu false gives the preview rather than a print straight
            // to the printer.
            edytor.DrukujOdRazu = false;
            edytor.GenerujDruki(1, QString(), true);
        } else if (dane->typ_dok == 2 || dane->typ_dok == 3) {
            TFormDaneDoPrzelewuZUS &edytor = FormDaneDoPrzelewuZUS();
            edytor.UstawDane(*dane);
            edytor.TylkoWydruk = true;
            edytor.GenerujDruk(1, QString());
        }
    });
}

void TPoleceniaRejestru::UsunPrzelew()
{
    if (!FWidok->JestListaPrzelewow())
        return;
    // Declining the question leaves the row untouched.
    if (!DataModuleFak->PytanieTakNie(QStringLiteral("Czy chcesz usunąć wybraną pozycję?"), 1))
        return;
    // The row goes through the dataset; the summary line follows it at once.
    Wykonaj([this] {
        DataModuleFak->Przelewy.remove();
        FWidok->PokazPodsumowanie();
    });
    // The list may now be empty, so the row commands are re-enabled or disabled at once.
    UaktualnijPolecenia();
}

void TPoleceniaRejestru::UsunWszystkieZListy()
{
    // The default button is No, and any answer other than Yes, including Cancel, ends here.
    if (platform::askYesNoCancel(QStringLiteral("Czy chcesz usunąć wszystkie pozycje, które znajdują się na liście?"),
                                 QStringLiteral("Uwaga"), platform::Button::No)
        != platform::Button::Yes)
        return;
    // Exactly the rows the list shows: their keys, not the condition again.
    const _WynikUsuwania w = UsunPrzelewy(DataModuleFak->Baza, KluczeListy(DataModuleFak->Przelewy));
    if (!w.ok)
        platform::showMessage(QStringLiteral("Nie usunięto żadnej pozycji: ") + w.blad, platform::Icon::Error);
    // UsunFiltr runs whether or not the deletion succeeded.
    FWidok->UsunFiltr();
}

void TPoleceniaRejestru::UsunZaznaczone()
{
    if (!FWidok->JestListaPrzelewow())
        return;
    if (platform::askYesNoCancel(QStringLiteral("Czy chcesz usunąć wszystkie zaznaczone pozycje?"), QStringLiteral("Uwaga"),
                                 platform::Button::No)
        != platform::Button::Yes)
        return;
    // The keys come from the selected grid rows, e.g. rows 0, 3 and 7 give the three keys keyAt
    // returns for those positions.
    QVector<qint64> klucze;
    for (const QModelIndex &i : FWidok->FSiatka->selectionModel()->selectedRows())
        klucze.append(DataModuleFak->Przelewy.keyAt(i.row()));
    // Any -1 key is dropped before deleting, so only rows with a real key are passed to
    // UsunPrzelewy.
    klucze.removeAll(-1);
    const _WynikUsuwania w = UsunPrzelewy(DataModuleFak->Baza, klucze);
    if (!w.ok)
        platform::showMessage(QStringLiteral("Nie usunięto żadnej pozycji: ") + w.blad, platform::Icon::Error);
    FWidok->UsunFiltr();
}

void TPoleceniaRejestru::Zaplacono(int dniWstecz)
{
    if (!FWidok->JestListaPrzelewow())
        return;
    // The payment date is today minus dniWstecz days: 0 gives today, 1 yesterday.
    Wykonaj([&] {
        ZaplaconoCalosc(DataModuleFak->Przelewy, platform::today().addDays(-dniWstecz));
        FWidok->PokazPodsumowanie();
    });
}

// A result of 1 from exec is the dialog's accepted result, and only then is the summary line
// refreshed.
void TPoleceniaRejestru::EdytujRozliczenie()
{
    if (!FWidok->JestListaPrzelewow())
        return;
    // The window stores the settlement itself, so that a refused save keeps it open.
    if (FormEdycjaPlatnosci().exec() == 1)
        FWidok->PokazPodsumowanie();
}

// The shared printer is turned to landscape for the report, and its previous orientation is given
// back afterwards so later prints keep theirs.
void TPoleceniaRejestru::RaportListy(bool poOdbiorcy)
{
    QPrinter &drukarka = platform::SharedPrinter();
    const QPageLayout::Orientation orientacja = drukarka.pageLayout().orientation();
    drukarka.setPageOrientation(QPageLayout::Landscape);
    TFormCreateWydruk &raport = FormCreateWydruk();
    // The query is built from the view's current condition and sort order, so the report lists the
    // same rows in the same order as the register.
    const QString sql = ZapytanieRaportu(FWidok->Warunek, FWidok->Sortowanie);
    // A query that fails, or rows that cannot be read, give no statement: one of
    // no orders and sums of 0,00 would pass for the register's.
    if (raport.WydrukListyPrzelewow(sql, poOdbiorcy))
        raport.PodgladWydruku();
    else
        platform::showMessage(KomunikatBleduZapytania(raport.Blad, sql), platform::Icon::Error);
    drukarka.setPageOrientation(orientacja);
}

// Whether the company is the ordering party, read from kvUstawienia, chooses which of the two
// lists is printed.
void TPoleceniaRejestru::DrukujListe() { RaportListy(FirmaJestZleceniodawca(kvUstawienia)); }

void TPoleceniaRejestru::DaneFirmy()
{
    // The next line dereferences FormUstawienia, so the dialog's constructor must set it; after
    // the first call the same dialog is reused.
    if (!FormUstawienia)
        new TFormUstawienia;   // the program's one company dialog, kept for later use
    FormUstawienia->WczytajDaneFirmy();
    // The settings are saved only when the dialog was accepted, and a ZapiszUstawienia result
    // other than 1 is reported as a failed save.
    if (FormUstawienia->exec() == 1 && DataModuleFak->ZapiszUstawienia() != 1)
        platform::showMessage(QStringLiteral("Nie można zapisać danych firmy w pliku danych."), platform::Icon::Error);
}

// The row menu opens just below the button: the point (0, height) in the button's own coordinates
// is its bottom-left corner, e.g. (0, 24) for a 24-pixel-high button, mapped to screen
// coordinates.
void TPoleceniaRejestru::WybierzFunkcje()
{
    QToolButton *przycisk = FWidok->FPasekFiltru->FWybierzFunkcjePrzycisk;
    PokazMenuWiersza(przycisk->mapToGlobal(QPoint(0, przycisk->height())));
}
