/*
 * The print window for prescription files. Each showing lists the *.xml files of the program
 * folder. FormActivate reloads the provider's data from DANE_JEDNOSTKI into the title and runs
 * again after every child dialog. DrukujRecepty reads the selected file into Wniosek and, when
 * doctor data is to be printed, looks the doctor up by the file's PESEL; if none is stored, it
 * opens the doctor editor preset from the file and stops. It then shows the pad summary and, after
 * Drukuj, builds the prescriptions of the ticked pads with the provider's data and hands them to
 * the shared print job, one or three to a sheet.
 */
#include "prescriptions/ReceptyDruk.h"

#include "platform/Widgets.h"
#include "platform/Appearance.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "prescriptions/FormPodsumowanieWydruku.h"
#include "prescriptions/LekarzEdycja.h"
#include "prescriptions/LekarzeLista.h"
#include "prescriptions/OknoRecept.h"
#include "prescriptions/SwiadczeniodawcaEdycja.h"
#include "printing/Blankiet.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "store/Pomoc.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormDrukRecept::TFormDrukRecept(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDrukRecept"));
    setWindowTitle(QStringLiteral("Drukuj recepty"));
    setModal(true);
    platform::useWindowFont(this);

    FTytulLabel = new QLabel(this);
    FTytulLabel->setObjectName(QStringLiteral("FTytulLabel"));
    // Rich text so the provider's name can be bold; UstawTytul escapes the stored texts.
    FTytulLabel->setTextFormat(Qt::RichText);
    FTytulLabel->setAlignment(Qt::AlignCenter);
    FTytulLabel->setFrameShape(QFrame::StyledPanel);
    FTytulLabel->setMinimumHeight(36);
    FTytulLabel->setWordWrap(true);
    QFont tytul = FTytulLabel->font();
    tytul.setPixelSize(13);
    FTytulLabel->setFont(tytul);

    FDaneSwiadczeniodawcyButton = new QPushButton(QStringLiteral("Dane świadczeniodawcy"), this);
    FDaneSwiadczeniodawcyButton->setObjectName(QStringLiteral("FDaneSwiadczeniodawcyButton"));

    auto *ustawienia = new QGroupBox(QStringLiteral("  Ustawienia wydruku recepty  "), this);
    auto pole = [ustawienia](const char *nazwa, const char *podpis) {
        auto *c = new QCheckBox(QString::fromUtf8(podpis), ustawienia);
        c->setObjectName(QString::fromLatin1(nazwa));
        return c;
    };
    FTrzyNaKartceCheck = pole("FTrzyNaKartceCheck", "Drukuj trzy recepty na jednej kartce A4");
    FRamkaCheck = pole("FRamkaCheck", "Ramka na około recepty");
    FDaneSwiadczeniodawcyCheck = pole("FDaneSwiadczeniodawcyCheck", "Drukuj dane świadczeniodawcy");
    FDaneLekarzaCheck = pole("FDaneLekarzaCheck", "Drukuj dane lekarza");
    FDaneLekarzyButton = new QPushButton(QStringLiteral("Dane lekarzy"), ustawienia);
    FDaneLekarzyButton->setObjectName(QStringLiteral("FDaneLekarzyButton"));
    auto *u = new QGridLayout(ustawienia);
    u->addWidget(FTrzyNaKartceCheck, 0, 0);
    u->addWidget(FRamkaCheck, 1, 0);
    u->addWidget(FDaneSwiadczeniodawcyCheck, 0, 1);
    u->addWidget(FDaneLekarzaCheck, 1, 1);
    u->addWidget(FDaneLekarzyButton, 1, 2);
    u->setColumnStretch(1, 1);

    auto *wydruk = new QGroupBox(QStringLiteral("  Wydruk recept  "), this);
    FKatalogEdit = new QLineEdit(wydruk);
    FKatalogEdit->setObjectName(QStringLiteral("FKatalogEdit"));
    FWybierzKatalogButton = new QToolButton(wydruk);
    FWybierzKatalogButton->setObjectName(QStringLiteral("FWybierzKatalogButton"));
    FWybierzKatalogButton->setText(QStringLiteral("..."));
    FWybierzKatalogButton->setToolTip(QStringLiteral("Wybierz katalog"));
    FPlikiList = new QListWidget(wydruk);
    FPlikiList->setObjectName(QStringLiteral("FPlikiList"));
    FPlikiList->setSelectionMode(QAbstractItemView::SingleSelection);
    FDrukujButton = new QPushButton(QStringLiteral("Drukuj recepty"), wydruk);
    FDrukujButton->setObjectName(QStringLiteral("FDrukujButton"));
    auto *w = new QGridLayout(wydruk);
    w->addWidget(new QLabel(QStringLiteral("Nazwa katalogu, gdzie znajdują się pliki z receptami "), wydruk), 0, 0, 1, 2);
    w->addWidget(FKatalogEdit, 1, 0);
    w->addWidget(FWybierzKatalogButton, 1, 1);
    w->addWidget(new QLabel(QStringLiteral("Lista plików z receptami w wybranym katalogu"), wydruk), 2, 0, 1, 2);
    w->addWidget(FPlikiList, 3, 0, 1, 2);
    auto *drukuj = new QHBoxLayout;
    drukuj->addStretch(1);
    drukuj->addWidget(FDrukujButton);
    w->addLayout(drukuj, 4, 0, 1, 2);

    FUstawieniaDrukarkiButton = new QPushButton(QStringLiteral("Ustawienia drukarki"), this);
    FUstawieniaDrukarkiButton->setObjectName(QStringLiteral("FUstawieniaDrukarkiButton"));
    // No button takes Enter as the dialog's default.
    for (QPushButton *b : {FDaneSwiadczeniodawcyButton, FDaneLekarzyButton, FDrukujButton, FUstawieniaDrukarkiButton})
        b->setAutoDefault(false);

    auto *gora = new QHBoxLayout;
    gora->addWidget(FTytulLabel, 1);
    gora->addWidget(FDaneSwiadczeniodawcyButton);
    auto *dol = new QHBoxLayout;
    dol->addWidget(FUstawieniaDrukarkiButton);
    dol->addStretch(1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(ustawienia);
    v->addWidget(wydruk, 1);
    v->addLayout(dol);
    setFixedSize(600, 500);

    connect(FDaneSwiadczeniodawcyButton, &QPushButton::clicked, this, &TFormDrukRecept::EdytujSwiadczeniodawce);
    connect(FDaneLekarzyButton, &QPushButton::clicked, this, &TFormDrukRecept::PokazLekarzy);
    connect(FUstawieniaDrukarkiButton, &QPushButton::clicked, this, &TFormDrukRecept::UstawieniaDrukarki);
    connect(FDrukujButton, &QPushButton::clicked, this, &TFormDrukRecept::DrukujRecepty);
    // Every change of the folder text, typed or chosen, relists the files.
    connect(FKatalogEdit, &QLineEdit::textChanged, this, &TFormDrukRecept::KatalogZmieniony);
    connect(FWybierzKatalogButton, &QToolButton::clicked, this, &TFormDrukRecept::WybierzKatalog);
    // Before the first FormActivate the provider fields are empty, so the title shows just "[]".
    UstawTytul();
}

void TFormDrukRecept::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts in the program folder; a folder chosen while the
    // window is open stays while its dialogs come and go.
    FKatalogEdit->setText(gKatalogProgramu);
    // setText fires textChanged only when the text actually changes, so this call relists even
    // when the folder is unchanged.
    KatalogZmieniony();
    FormActivate();
}

void TFormDrukRecept::FormActivate()
{
    if (DataModuleFak && DataModuleFak->WykonajSQL(QStringLiteral("select * from DANE_JEDNOSTKI where kod=100"), true)
        && !DataModuleFak->Zapytanie.isEmpty()) {
        try {
            platform::Dataset &q = DataModuleFak->Zapytanie;
            // The four fields are read into locals first, so the members change only when all four
            // reads succeed.
            const QString umowa = q[QStringLiteral("umowa")].asString();
            const QString n1 = q[QStringLiteral("nazwa1")].asString();
            const QString n2 = q[QStringLiteral("nazwa2")].asString();
            const QString n3 = q[QStringLiteral("nazwa3")].asString();
            UmowaSwiadczeniodawcy = umowa;
            NazwaSwiadczeniodawcy1 = n1;
            NazwaSwiadczeniodawcy2 = n2;
            NazwaSwiadczeniodawcy3 = n3;
        } catch (const std::exception &e) {
            platform::showMessage(recepty::TekstBledu(e), platform::Icon::Error);
        }
    }
    // Runs even when the query failed or returned no row, showing the values kept from before.
    UstawTytul();
}

void TFormDrukRecept::UstawTytul()
{
    // For example, the name "A & B" with contract 123 shows as bold "A &amp; B" followed by [123].
    FTytulLabel->setText(QStringLiteral("<p align=\"center\"><b>") + NazwaSwiadczeniodawcy1.toHtmlEscaped()
                         + QStringLiteral("</b> [") + UmowaSwiadczeniodawcy.toHtmlEscaped() + QStringLiteral("]</p>"));
}

void TFormDrukRecept::KatalogZmieniony()
{
    const QDir katalog(FKatalogEdit->text());
    // An empty or missing folder leaves the list as it was; only an existing folder replaces it.
    if (FKatalogEdit->text().isEmpty() || !katalog.exists())
        return;
    FPlikiList->clear();
    // Plain files matching *.xml, sorted by name regardless of case.
    const QStringList pliki =
        katalog.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    FPlikiList->addItems(pliki);
}

void TFormDrukRecept::WybierzKatalog()
{
    platform::FileChoice w;
    w.mode = platform::FileChoice::Folder;
    w.kind = QStringLiteral("recepty");
    w.title = QStringLiteral("Wybierz katalog");
    w.folder = FKatalogEdit->text();
    // An empty result means no folder was chosen and the text stays. A chosen folder goes through
    // setText and so relists.
    const QString katalog = platform::chooseFile(this, w);
    if (!katalog.isEmpty())
        FKatalogEdit->setText(katalog);
}

QString TFormDrukRecept::WybranyPlik() const
{
    const QList<QListWidgetItem *> wybrane = FPlikiList->selectedItems();
    if (wybrane.isEmpty())
        return {};
    // Single selection, so the first item is the only one; its name is joined to the folder typed
    // above.
    return QDir(FKatalogEdit->text()).absoluteFilePath(wybrane.first()->text());
}

bool TFormDrukRecept::WczytajPlikRecept(const QString &plik)
{
    // Cleared so that a message never shows the reason from an earlier file.
    BladPliku.clear();
    return WczytajWniosek(plik, Wniosek, &BladPliku);
}

void TFormDrukRecept::EdytujSwiadczeniodawce()
{
    TFormSwiadczeniodawcaDodaj &dialog = FormSwiadczeniodawcaDodaj();
    dialog.WczytajDaneSwiadczeniodawcy();
    const int wynik = dialog.exec();
    // The provider is reread from the database first. After a save (result 1) the dialog's typed
    // values then replace those members and the title.
    FormActivate();
    if (wynik == 1) {
        UmowaSwiadczeniodawcy = dialog.FNumerUmowyEdit->text();
        NazwaSwiadczeniodawcy1 = dialog.FNazwa1Edit->text();
        NazwaSwiadczeniodawcy2 = dialog.FNazwa2Edit->text();
        NazwaSwiadczeniodawcy3 = dialog.FNazwa3Edit->text();
        UstawTytul();
    }
}

void TFormDrukRecept::PokazLekarzy()
{
    TFormBazaLekarzy &lista = FormBazaLekarzy();
    // Rebinds the register and reads its list before it is shown.
    lista.UstawTrybWyboru();
    lista.exec();
    FormActivate();
}

void TFormDrukRecept::UstawieniaDrukarki()
{
    // The program's one printer setup, as the editors open it: it only chooses the printer.
    ::UstawieniaDrukarki(this);
    FormActivate();
}

void TFormDrukRecept::DrukujRecepty()
{
    const QString plik = WybranyPlik();
    if (plik.isEmpty()) {
        platform::showMessage(QStringLiteral("Wskaż plik z danymi o receptach."));
        return;
    }
    if (!WczytajPlikRecept(plik)) {
        platform::showMessage(QStringLiteral("Nie można wczytać danych z pliku: ") + plik + QStringLiteral("\n\n")
                                  + BladPliku,
                              platform::Icon::Warning);
        return;
    }

    TFormPrzelew &zadanie = FormPrzelew();
    _PrzelewDane miejsce;   // the job's one order, on which a prescription job draws nothing
    miejsce.typ_dok = 3;
    zadanie.DodajPrzelew(miejsce, true);
    // Emptied at once, so prescriptions from an earlier run do not stay in the job if this run
    // stops early.
    zadanie.ListaRecept.clear();
    zadanie.RamkaRecepty = FRamkaCheck->isChecked();
    zadanie.DrukujDaneSwiadczeniodawcy = FDaneSwiadczeniodawcyCheck->isChecked();
    zadanie.DrukujDaneLekarza = FDaneLekarzaCheck->isChecked();

    // Cleared so that a run without doctor data passes an empty number to wspolne.
    NumerLekarza.clear();
    if (FDaneLekarzaCheck->isChecked()) {
        // The PESEL comes from the file: it reaches the statement only quoted.
        if (!DataModuleFak
            || !DataModuleFak->WykonajSQL(
                QStringLiteral("select * from LEKARZE where kodLekarza=") + platform::sqlQuote(Wniosek.pesel), true)) {
            platform::showMessage(QStringLiteral("Nie można wykonać zapytania do bazy danych!"), platform::Icon::Error);
            return;
        }
        platform::Dataset &q = DataModuleFak->Zapytanie;
        // No stored doctor with this PESEL: the editor opens with the file's surname as Nazwa, the
        // given names as Nazwa c.d. and the PESEL. Printing stops here even if the doctor is
        // saved, so Drukuj must be pressed again.
        if (q.isEmpty()) {
            platform::showMessage(QStringLiteral("Brak danych o lekarzu: ") + Wniosek.nazwisko + QLatin1Char(' ')
                                      + Wniosek.imiona + QStringLiteral("\nPESEL: ") + Wniosek.pesel
                                      + QStringLiteral("\n\nLekarza należy dodać do bazy danych i podać numer prawa "
                                                       "wykonywania zawodu!"),
                                  platform::Icon::Warning);
            TFormLekarzDodaj &edytor = FormLekarzDodaj();
            edytor.DomyslnaNazwa1 = Wniosek.nazwisko;
            edytor.DomyslnaNazwa2 = Wniosek.imiona;
            edytor.DomyslnyPesel = Wniosek.pesel;
            edytor.PrzygotujFormularz(true);
            edytor.exec();
            FormActivate();
            return;
        }
        try {
            NumerLekarza = NumerPrawaWykonywaniaZawodu(q[QStringLiteral("numer_umowy")].asString());
        } catch (const std::exception &e) {
            platform::showMessage(recepty::TekstBledu(e), platform::Icon::Error);
            return;
        }
    }

    TFormPodsumowanieW &podsumowanie = FormPodsumowanieW();
    podsumowanie.UstawPodsumowanie(Wniosek.nazwisko, Wniosek.imiona, Wniosek.pesel, Wniosek.LiczbaBloczkow(),
                                   Wniosek.LiczbaRecept());
    // The summary window is reused, so its list is emptied before this file's pads are added.
    podsumowanie.DodajPozycjeBloczka(0, 0, true);
    for (int i = 0; i < Wniosek.LiczbaBloczkow(); ++i)
        podsumowanie.DodajPozycjeBloczka(i + 1, Wniosek.PobierzBloczek(i).liczba_recept, false);
    const int wynik = podsumowanie.exec();
    FormActivate();
    // Only Drukuj (1) goes on; Zamknij, Escape and the close box give 2.
    if (wynik != 1)
        return;

    // Entry i is true when pad i is ticked, so the vector has one entry per pad of the file.
    std::vector<bool> zaznaczone;
    for (int i = 0; i < Wniosek.LiczbaBloczkow(); ++i)
        zaznaczone.push_back(podsumowanie.BloczekZaznaczony(i + 1));
    _DaneWspolneRecept wspolne;
    wspolne.umowa = UmowaSwiadczeniodawcy;
    wspolne.nazwa1 = NazwaSwiadczeniodawcy1;
    wspolne.nazwa2 = NazwaSwiadczeniodawcy2;
    wspolne.nazwa3 = NazwaSwiadczeniodawcy3;
    wspolne.numerLekarza = NumerLekarza;
    zadanie.ListaRecept = ZbudujRecepty(Wniosek, zaznaczone, wspolne);
    // Three prescriptions per A4 sheet when the box is ticked, otherwise one.
    zadanie.PrzygotujRecepty(FTrzyNaKartceCheck->isChecked() ? 3 : 1);
    FormActivate();
}

TFormDrukRecept &FormDrukRecept()
{
    // Made once on first use and kept for the whole run, with its provider fields and last loaded
    // file.
    static TFormDrukRecept *okno = new TFormDrukRecept;
    return *okno;
}
