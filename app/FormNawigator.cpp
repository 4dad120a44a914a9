#include "app/FormNawigator.h"

#include "app/Konfiguracja.h"
#include "app/ModelListyPrzelewow.h"
#include "platform/DatasetModel.h"
#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/HtmlLabel.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>


TFormPanelGlowny *FormPanelGlowny = nullptr;

namespace {

// The grid's columns: field, header, width, alignment. Column 0 is the fixed
// row-marker column with no field.
struct KolumnaSiatki {
    const char *pole;
    const char *naglowek;
    int szerokosc;
    Qt::Alignment wyrownanie;
};
const KolumnaSiatki kKolumny[] = {
    {"", "", 20, Qt::AlignLeft},
    {"typ_dok", "Typ", 90, Qt::AlignHCenter},
    {"wplata", "Wpłata", 51, Qt::AlignHCenter},
    {"data_wystawienia", "Data", 87, Qt::AlignRight},
    {"obiorca_skrot", "Odb. skrót", 64, Qt::AlignLeft},
    {"odbiorca", "Odbiorca", 150, Qt::AlignLeft},
    {"odbiorca_konto", "Odb. konto", 100, Qt::AlignLeft},
    {"zleceniodawca_skrot", "Zlec. skrót", 64, Qt::AlignLeft},
    {"zlec", "Zleceniodawca", 150, Qt::AlignLeft},
    {"zlec_konto", "Zlec. konto", 100, Qt::AlignLeft},
    {"kwota", "Kwota", 64, Qt::AlignRight},
    {"waluta", "Waluta", 60, Qt::AlignHCenter},
    {"wplata_kwota", "Wpłacono", 80, Qt::AlignRight},
    {"DoZaplaty", "Do zapłaty", 80, Qt::AlignRight},
    {"oplata", "Opłata", 110, Qt::AlignRight},
    {"termin_platnosci_data", "Termin płatności", 64, Qt::AlignRight},
    {"bnk_tytulem", "Tytułem", 64, Qt::AlignLeft},
    {"bnk_tytulem_cd", "Tytułem cd.", 80, Qt::AlignLeft},
};
constexpr int kLiczbaKolumn = 18;

// A combo box that asks for its items just before its list drops down.
class ComboZListaNaZadanie : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> przedRozwinieciem;
    void showPopup() override
    {
        if (przedRozwinieciem)
            przedRozwinieciem();
        QComboBox::showPopup();
    }
};

QToolButton *Przycisk(const QString &nazwa, const QString &tekst, QStyle::StandardPixmap ikona, QWidget *rodzic)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(nazwa);
    b->setText(tekst);
    b->setIcon(rodzic->style()->standardIcon(ikona));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(72);
    return b;
}

// One ribbon group: its buttons in a row with the group's caption below.
QWidget *Grupa(const QString &nazwa, const QString &podpis, const QList<QToolButton *> &przyciski, QWidget *rodzic)
{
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
    l->setAlignment(Qt::AlignHCenter);
    l->setEnabled(false);
    v->addWidget(l);
    return g;
}

QWidget *Strona(const QString &nazwa, const QList<QWidget *> &grupy)
{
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
    BudujWstazke();
    v->addWidget(AdvToolBarPager1);
    auto *panelFiltru = new QFrame(centralny);
    panelFiltru->setFrameShape(QFrame::StyledPanel);
    BudujFiltr(panelFiltru);
    v->addWidget(panelFiltru);
    BudujSiatke();
    v->addWidget(DBAdvGridPrzelewy, 1);
    HTMLabel1 = new platform::HtmlLabel(centralny);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setMinimumHeight(22);
    v->addWidget(HTMLabel1);
    setCentralWidget(centralny);
    BudujMenu();

    // Fixed size, centred on the screen.
    setFixedSize(1180, 720);
    if (const QScreen *ekran = QApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());

    PierwszaAktywacja = true;
    BlokadaFiltru = true;
    AdvToolBarButtonRecepty->setVisible(false);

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
    FormPanelGlowny = this;
}

TFormPanelGlowny::~TFormPanelGlowny()
{
    if (FormPanelGlowny == this)
        FormPanelGlowny = nullptr;
}

void TFormPanelGlowny::BudujWstazke()
{
    AdvToolBarPager1 = new QTabWidget;
    AdvToolBarPager1->setObjectName(QStringLiteral("AdvToolBarPager1"));
    AdvToolBarPager1->setFixedHeight(110);
    QWidget *w = AdvToolBarPager1;

    AdvToolBarButton3 = Przycisk(QStringLiteral("AdvToolBarButton3"), QStringLiteral("  Nowy plik  "), QStyle::SP_FileIcon, w);
    AdvToolBarButton4 = Przycisk(QStringLiteral("AdvToolBarButton4"), QStringLiteral("  Otwórz  "), QStyle::SP_DialogOpenButton, w);
    AdvToolBarButton2 = Przycisk(QStringLiteral("AdvToolBarButton2"), QStringLiteral("Ustawienia programu"), QStyle::SP_FileDialogDetailedView, w);
    AdvToolBarButton7 = Przycisk(QStringLiteral("AdvToolBarButton7"), QStringLiteral("Drukarka"), QStyle::SP_ComputerIcon, w);
    AdvToolBarButton1 = Przycisk(QStringLiteral("AdvToolBarButton1"), QStringLiteral("Zamknij"), QStyle::SP_DialogCloseButton, w);
    AdvToolBarPagerMenuPlik = Strona(QStringLiteral("AdvToolBarPagerMenuPlik"),
        {Grupa(QStringLiteral("AdvToolBar6"), QStringLiteral("Dane programu"), {AdvToolBarButton3, AdvToolBarButton4}, w),
         Grupa(QStringLiteral("AdvToolBar3"), QString(), {AdvToolBarButton2, AdvToolBarButton7}, w),
         Grupa(QStringLiteral("AdvToolBar4"), QString(), {AdvToolBarButton1}, w)});

    AdvToolBarButtonNDV = Przycisk(QStringLiteral("AdvToolBarButtonNDV"), QStringLiteral("   Przelew   "), QStyle::SP_FileIcon, w);
    AdvToolBarButtonNDMA = Przycisk(QStringLiteral("AdvToolBarButtonNDMA"), QStringLiteral("  Wpłata gotówkowa  "), QStyle::SP_FileIcon, w);
    AdvToolBarButton11 = Przycisk(QStringLiteral("AdvToolBarButton11"), QStringLiteral(" Podatki  "), QStyle::SP_FileIcon, w);
    AdvToolBarButtonRecepty = Przycisk(QStringLiteral("AdvToolBarButtonRecepty"), QStringLiteral("Recepty"), QStyle::SP_FileIcon, w);
    AdvToolBarButtonNA = Przycisk(QStringLiteral("AdvToolBarButtonNA"), QStringLiteral("Baza osób i firm"), QStyle::SP_DirHomeIcon, w);
    AdvToolBarButtonDF = Przycisk(QStringLiteral("AdvToolBarButtonDF"), QStringLiteral(" Dane firmy "), QStyle::SP_FileDialogInfoView, w);
    AdvToolBarButton5 = Przycisk(QStringLiteral("AdvToolBarButton5"), QStringLiteral("Ustawienia programu"), QStyle::SP_FileDialogDetailedView, w);
    AdvToolBarPagerDokumenty = Strona(QStringLiteral("AdvToolBarPagerDokumenty"),
        {Grupa(QStringLiteral("AdvToolBarNowyDokument"), QStringLiteral("Nowy dokument"),
               {AdvToolBarButtonNDV, AdvToolBarButtonNDMA, AdvToolBarButton11, AdvToolBarButtonRecepty}, w),
         Grupa(QStringLiteral("AdvToolBarKartoteka"), QStringLiteral("Kartoteki"), {AdvToolBarButtonNA}, w),
         Grupa(QStringLiteral("AdvToolBarUstawienia"), QStringLiteral("Ustawienia"), {AdvToolBarButtonDF, AdvToolBarButton5}, w)});

    AdvToolBarButton6 = Przycisk(QStringLiteral("AdvToolBarButton6"), QStringLiteral("Dokumentacja"), QStyle::SP_DialogHelpButton, w);
    AdvToolBarButton8 = Przycisk(QStringLiteral("AdvToolBarButton8"), QStringLiteral("O programie"), QStyle::SP_MessageBoxInformation, w);
    AdvToolBarButton9 = Przycisk(QStringLiteral("AdvToolBarButton9"), QStringLiteral("Sprawdź czy jest nowa wersja"), QStyle::SP_BrowserReload, w);
    AdvPage2 = Strona(QStringLiteral("AdvPage2"),
        {Grupa(QStringLiteral("AdvToolBar2"), QStringLiteral("Pomoc"), {AdvToolBarButton6, AdvToolBarButton8, AdvToolBarButton9}, w)});

    AdvToolBarPager1->addTab(AdvToolBarPagerMenuPlik, QStringLiteral("Plik"));
    AdvToolBarPager1->addTab(AdvToolBarPagerDokumenty, QStringLiteral("Baza danych"));
    AdvToolBarPager1->addTab(AdvPage2, QStringLiteral("Pomoc"));
    AdvToolBarPager1->setCurrentWidget(AdvToolBarPagerDokumenty);

    connect(AdvToolBarButton1, &QToolButton::clicked, this, &TFormPanelGlowny::AdvToolBarButton1Click);
}

void TFormPanelGlowny::BudujFiltr(QWidget *panel)
{
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    auto lista = [&](const QString &nazwa, const QStringList &pozycje) {
        auto *c = new QComboBox(panel);
        c->setObjectName(nazwa);
        c->addItems(pozycje);
        c->setCurrentIndex(0);
        return c;
    };
    auto edytowalny = [&](const QString &nazwa) {
        auto *c = new ComboZListaNaZadanie(panel);
        c->setObjectName(nazwa);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    auto edycja = [&](const QString &nazwa) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(nazwa);
        return e;
    };

    AdvOfficeComboBoxRodzaj = lista(QStringLiteral("AdvOfficeComboBoxRodzaj"),
        {QStringLiteral("wszystkie"), QStringLiteral("Przelew"), QStringLiteral("ZUS"), QStringLiteral("Podatkowy")});
    AdvOfficeComboBoxZaplacone = lista(QStringLiteral("AdvOfficeComboBoxZaplacone"),
        {QStringLiteral("Wszystkie"), QStringLiteral("Zapłacone"), QStringLiteral("Niezapłacone"),
         QStringLiteral("Przekroczony termin")});
    auto *odbiorca = edytowalny(QStringLiteral("AdvOfficeComboBoxOdbiorca"));
    auto *zlec = edytowalny(QStringLiteral("AdvOfficeComboBoxZlec"));
    AdvOfficeComboBoxOdbiorca = odbiorca;
    AdvOfficeComboBoxZlec = zlec;
    AdvEditRachBank = edycja(QStringLiteral("AdvEditRachBank"));
    AdvOfficeComboBoxTytulem = edytowalny(QStringLiteral("AdvOfficeComboBoxTytulem"));
    AdvOfficeComboBoxWaluta = edytowalny(QStringLiteral("AdvOfficeComboBoxWaluta"));
    AdvOfficeComboBoxWaluta->addItems({QString(), QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("USD")});
    AdvOfficeComboBoxWaluta->setCurrentIndex(0);
    AdvEditKwota = edycja(QStringLiteral("AdvEditKwota"));
    AdvEditWplacono = edycja(QStringLiteral("AdvEditWplacono"));
    AdvOfficeRadioButtonDataWystaw = new QRadioButton(QStringLiteral("Data wyst."), panel);
    AdvOfficeRadioButtonDataWystaw->setObjectName(QStringLiteral("AdvOfficeRadioButtonDataWystaw"));
    AdvOfficeRadioButtonDataWystaw->setChecked(true);
    AdvOfficeRadioButtonTerminPlatno = new QRadioButton(QStringLiteral("Termin płat."), panel);
    AdvOfficeRadioButtonTerminPlatno->setObjectName(QStringLiteral("AdvOfficeRadioButtonTerminPlatno"));
    AdvOfficeComboBoxTypDaty = lista(QStringLiteral("AdvOfficeComboBoxTypDaty"),
        {QStringLiteral("szybki zakres dat"), QStringLiteral("dokładny zakres dat")});
    AdvOfficeComboBoxOkresRozliczeniowy = lista(QStringLiteral("AdvOfficeComboBoxOkresRozliczeniowy"),
        {QStringLiteral("wszystkie"), QStringLiteral("dzisiaj"), QStringLiteral("ten miesiąc"),
         QStringLiteral("poprzedni miesiąc"), QStringLiteral("ten rok")});
    auto picker = [&](const QString &nazwa) {
        auto *d = new QDateEdit(panel);
        d->setObjectName(nazwa);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
        d->setDate(platform::today());
        d->setVisible(false);
        return d;
    };
    DateTimePickerOd = picker(QStringLiteral("DateTimePickerOd"));
    DateTimePickerDo = picker(QStringLiteral("DateTimePickerDo"));
    AdvGlowButton5 = new QToolButton(panel);
    AdvGlowButton5->setObjectName(QStringLiteral("AdvGlowButton5"));
    AdvGlowButton5->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    AdvGlowButton5->setToolTip(QStringLiteral("Usuń filtr"));
    AdvGlowButton2 = new QToolButton(panel);
    AdvGlowButton2->setObjectName(QStringLiteral("AdvGlowButton2"));
    AdvGlowButton2->setText(QStringLiteral("Wybierz funkcję ..."));
    AdvGlowButtonDrukujPrinter = new QToolButton(panel);
    AdvGlowButtonDrukujPrinter->setObjectName(QStringLiteral("AdvGlowButtonDrukujPrinter"));
    AdvGlowButtonDrukujPrinter->setText(QStringLiteral("Drukuj listę"));
    AdvGlowButtonDrukujPrinter->setToolTip(QStringLiteral("Drukuj"));

    // Three rows: kind, payment state and parties; texts and amounts; dates.
    auto rzad = [&](int r) {
        auto *h = new QHBoxLayout;
        h->setSpacing(6);
        g->addLayout(h, r, 0);
        return h;
    };
    auto dodaj = [&](QHBoxLayout *h, const QString &podpis, QWidget *w, int szerokosc) {
        if (!podpis.isEmpty())
            h->addWidget(new QLabel(podpis, panel));
        w->setFixedWidth(szerokosc);
        h->addWidget(w);
        h->addSpacing(8);
    };
    QHBoxLayout *r0 = rzad(0), *r1 = rzad(1), *r2 = rzad(2);
    dodaj(r0, QStringLiteral("Typ"), AdvOfficeComboBoxRodzaj, 110);
    dodaj(r0, QStringLiteral("Płatność"), AdvOfficeComboBoxZaplacone, 150);
    dodaj(r0, QStringLiteral("Odb."), AdvOfficeComboBoxOdbiorca, 200);
    dodaj(r0, QStringLiteral("Zlec."), AdvOfficeComboBoxZlec, 200);
    r0->addStretch(1);
    r0->addWidget(AdvGlowButton5);
    r0->addWidget(AdvGlowButton2);
    dodaj(r1, QStringLiteral("Rachunek odb/zlec"), AdvEditRachBank, 190);
    dodaj(r1, QStringLiteral("Tytułem"), AdvOfficeComboBoxTytulem, 200);
    dodaj(r1, QStringLiteral("Waluta"), AdvOfficeComboBoxWaluta, 70);
    dodaj(r1, QStringLiteral("Kwota"), AdvEditKwota, 110);
    dodaj(r1, QStringLiteral("Wpłacono"), AdvEditWplacono, 110);
    r1->addStretch(1);
    r1->addWidget(AdvGlowButtonDrukujPrinter);
    r2->addWidget(AdvOfficeRadioButtonDataWystaw);
    r2->addWidget(AdvOfficeRadioButtonTerminPlatno);
    r2->addSpacing(8);
    dodaj(r2, QString(), AdvOfficeComboBoxTypDaty, 160);
    dodaj(r2, QString(), AdvOfficeComboBoxOkresRozliczeniowy, 160);
    dodaj(r2, QString(), DateTimePickerOd, 120);
    dodaj(r2, QString(), DateTimePickerDo, 120);
    r2->addStretch(1);

    connect(AdvOfficeComboBoxRodzaj, &QComboBox::currentIndexChanged, this, &TFormPanelGlowny::AdvOfficeComboBoxRodzajChange);
    connect(AdvOfficeComboBoxZaplacone, &QComboBox::currentIndexChanged, this, &TFormPanelGlowny::AdvOfficeComboBoxRodzajChange);
    connect(AdvOfficeComboBoxTypDaty, &QComboBox::currentIndexChanged, this, &TFormPanelGlowny::AdvOfficeComboBoxTypDatyChange);
    connect(AdvOfficeComboBoxWaluta, &QComboBox::currentTextChanged, this, &TFormPanelGlowny::AdvOfficeComboBoxTypDatyChange);
    connect(AdvOfficeComboBoxOkresRozliczeniowy, &QComboBox::currentIndexChanged, this, [this] { OdswiezListe(); });
    connect(AdvOfficeRadioButtonDataWystaw, &QRadioButton::clicked, this, [this] { OdswiezListe(); });
    connect(AdvOfficeRadioButtonTerminPlatno, &QRadioButton::clicked, this, [this] { OdswiezListe(); });
    connect(DateTimePickerOd, &QDateEdit::dateChanged, this, &TFormPanelGlowny::DateTimePickerOdChange);
    connect(DateTimePickerDo, &QDateEdit::dateChanged, this, &TFormPanelGlowny::DateTimePickerOdChange);
    connect(AdvGlowButton5, &QToolButton::clicked, this, &TFormPanelGlowny::AdvGlowButton5Click);

    // Recipient and payer: their lists come from the data file when they drop down.
    auto napelnij = [this](QComboBox *c, bool platnik) {
        const QString tekst = c->currentText();
        QStringList pozycje;
        DataModuleFak->WczytajSkroty(platnik, pozycje, true);
        const QSignalBlocker blokada(c);
        c->clear();
        c->addItems(pozycje);
        c->setEditText(tekst);
    };
    odbiorca->przedRozwinieciem = [=] { napelnij(odbiorca, false); };
    zlec->przedRozwinieciem = [=] { napelnij(zlec, true); };
    for (QComboBox *c : {AdvOfficeComboBoxOdbiorca, AdvOfficeComboBoxZlec}) {
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, [this, c] {
            ZapamietajTekst(c);
            OdswiezListe();
        });
        connect(c, &QComboBox::activated, this, [this] { OdswiezListe(); });
    }
    // Enter in the title, currency, account and amount fields: the title rule, then refresh.
    connect(AdvOfficeComboBoxTytulem->lineEdit(), &QLineEdit::returnPressed, this, &TFormPanelGlowny::AdvOfficeComboBoxTytulemKeyDown);
    connect(AdvOfficeComboBoxWaluta->lineEdit(), &QLineEdit::returnPressed, this, &TFormPanelGlowny::AdvOfficeComboBoxTytulemKeyDown);
    for (QLineEdit *e : {AdvEditRachBank, AdvEditKwota, AdvEditWplacono})
        connect(e, &QLineEdit::returnPressed, this, &TFormPanelGlowny::AdvOfficeComboBoxTytulemKeyDown);
}

void TFormPanelGlowny::ZapamietajTekst(QComboBox *combo)
{
    const QString t = combo->currentText();
    if (!t.isEmpty() && combo->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const QSignalBlocker blokada(combo);
        combo->addItem(t);
        combo->setEditText(t);
    }
}

void TFormPanelGlowny::BudujSiatke()
{
    DBAdvGridPrzelewy = new QTableView;
    DBAdvGridPrzelewy->setObjectName(QStringLiteral("DBAdvGridPrzelewy"));
    DBAdvGridPrzelewy->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvGridPrzelewy->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBAdvGridPrzelewy->setAlternatingRowColors(true);
    DBAdvGridPrzelewy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvGridPrzelewy->verticalHeader()->setVisible(false);
    DBAdvGridPrzelewy->verticalHeader()->setDefaultSectionSize(20);
    DBAdvGridPrzelewy->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBAdvGridPrzelewy->setWordWrap(false);
    QHeaderView *h = DBAdvGridPrzelewy->horizontalHeader();
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(false);
    h->setHighlightSections(false);
    h->setMinimumSectionSize(0);
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    DBAdvGridPrzelewy->setContextMenuPolicy(Qt::CustomContextMenu);
    DBAdvGridPrzelewy->viewport()->installEventFilter(this);

    QList<TModelListyPrzelewow::Kolumna> kolumny;
    for (const KolumnaSiatki &k : kKolumny)
        kolumny.append({QString::fromLatin1(k.pole), QString::fromUtf8(k.naglowek), k.wyrownanie});
    auto *zrodlo = new platform::DatasetModel(&DataModuleFak->Przelewy, this);
    DBAdvGridPrzelewy->setModel(new TModelListyPrzelewow(zrodlo, kolumny, this));
    // The grid's current row is the dataset's current row, both ways.
    connect(DBAdvGridPrzelewy->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex &biezacy) {
                platform::Dataset &ds = DataModuleFak->Przelewy;
                if (biezacy.isValid() && ds.isActive() && ds.recNo() != biezacy.row())
                    ds.moveTo(biezacy.row());
            });
    connect(&DataModuleFak->Przelewy, &platform::Dataset::currentRowChanged, this, [this](int wiersz) {
        const QModelIndex biezacy = DBAdvGridPrzelewy->currentIndex();
        if (wiersz >= 0 && (!biezacy.isValid() || biezacy.row() != wiersz))
            DBAdvGridPrzelewy->selectRow(wiersz);
    });
    for (int i = 0; i < kLiczbaKolumn; ++i)
        h->resizeSection(i, kKolumny[i].szerokosc);
    h->setSectionResizeMode(0, QHeaderView::Fixed);

    connect(h, &QHeaderView::sectionClicked, this, &TFormPanelGlowny::DBAdvGridPrzelewyClickSort);
    connect(h, &QHeaderView::customContextMenuRequested, this,
            [this, h](const QPoint &p) { PokazMenuKolumn(h->mapToGlobal(p)); });
    connect(DBAdvGridPrzelewy, &QTableView::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = DBAdvGridPrzelewy->indexAt(p);
        if (!i.isValid())
            return;
        // The selection stays as it is: the menu's commands act on the current row
        // or on the selected rows.
        AdvPopupMenu1Popup();
        AdvPopupMenu1->popup(DBAdvGridPrzelewy->viewport()->mapToGlobal(PozycjaMyszy));
    });
}

void TFormPanelGlowny::BudujMenu()
{
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    QMenu *nowy = AdvPopupMenu1->addMenu(QStringLiteral("Nowy"));
    nowy->setObjectName(QStringLiteral("Nowy1"));
    nowy->addAction(QStringLiteral("Blankiet  - przelew"))->setObjectName(QStringLiteral("Przelew1"));
    nowy->addAction(QStringLiteral("Blankiet  - wpłata gotówkowa"))->setObjectName(QStringLiteral("wpata1"));
    nowy->addAction(QStringLiteral("Podatkowy do US"))->setObjectName(QStringLiteral("ZUS1"));
    AdvPopupMenu1->addSeparator();
    Edytuj2 = AdvPopupMenu1->addAction(QStringLiteral("Edytuj ..."));
    Edytuj2->setObjectName(QStringLiteral("Edytuj2"));
    Edytuj2->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    Usu2 = AdvPopupMenu1->addAction(QStringLiteral("Usuń"));
    Usu2->setObjectName(QStringLiteral("Usu2"));
    AdvPopupMenu1->addAction(QStringLiteral("Usuń wszystkie z listy /zgodnie z filtrem/"))
        ->setObjectName(QStringLiteral("Usuwszystkiezlistyzgodniezfiltrem1"));
    AdvPopupMenu1->addAction(QStringLiteral("Usuń wszystkie zaznaczone pozycje"))
        ->setObjectName(QStringLiteral("Usuwszystkiezaznaczonepozycje1"));
    AdvPopupMenu1->addSeparator();
    QMenu *zaplacono = AdvPopupMenu1->addMenu(QStringLiteral("Zapłacono"));
    zaplacono->setObjectName(QStringLiteral("Zapacono1"));
    zaplacono->addAction(QStringLiteral("Dzisiaj"))->setObjectName(QStringLiteral("Dzisiaj1"));
    zaplacono->addAction(QStringLiteral("Wczoraj"))->setObjectName(QStringLiteral("Wczoraj1"));
    AdvPopupMenu1->addAction(QStringLiteral("Edytuj rozliczenie ..."))->setObjectName(QStringLiteral("Edytujrozliczenie1"));
    AdvPopupMenu1->addSeparator();
    Utwrzpodobny1 = AdvPopupMenu1->addAction(QStringLiteral("Utwórz podobny ..."));
    Utwrzpodobny1->setObjectName(QStringLiteral("Utwrzpodobny1"));
    Drukuj1 = AdvPopupMenu1->addAction(QStringLiteral("Podgląd wydruku"));
    Drukuj1->setObjectName(QStringLiteral("Drukuj1"));
    Drukuj1->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    AdvPopupMenu1->addSeparator();
    AdvPopupMenu1->addAction(QStringLiteral("Raport: Lista przelewów - Odbiorca"))->setObjectName(QStringLiteral("ListaprzelewwOdbiorca"));
    AdvPopupMenu1->addAction(QStringLiteral("Raport: Lista przelewów - Zleceniodawca"))
        ->setObjectName(QStringLiteral("RaportListaprzelewwZleceniodawca"));
    AdvPopupMenu1->addSeparator();
    AdvPopupMenu1->addAction(QStringLiteral("Wyślij e-mail ..."))->setObjectName(QStringLiteral("Wylijemail1"));
    connect(AdvPopupMenu1, &QMenu::aboutToShow, this, &TFormPanelGlowny::AdvPopupMenu1Popup);

    PopupMenuColumny = new QMenu(this);
    PopupMenuColumny->setObjectName(QStringLiteral("PopupMenuColumny"));
}

void TFormPanelGlowny::PokazMenuKolumn(const QPoint &globalPos)
{
    PopupMenuColumny->clear();
    QHeaderView *h = DBAdvGridPrzelewy->horizontalHeader();
    for (int i = 1; i < kLiczbaKolumn; ++i) { // never the fixed first column
        QAction *a = PopupMenuColumny->addAction(QString::fromUtf8(kKolumny[i].naglowek));
        a->setData(i);
        a->setCheckable(true);
        a->setChecked(!h->isSectionHidden(i) && h->sectionSize(i) > 0);
        connect(a, &QAction::toggled, this, [h, i](bool widoczna) {
            // zmienStanColumny: shown again with width 60, hidden with width 0
            if (widoczna) {
                h->showSection(i);
                h->resizeSection(i, 60);
            } else {
                h->hideSection(i);
            }
        });
    }
    PopupMenuColumny->popup(globalPos);
}

void TFormPanelGlowny::AdvPopupMenu1Popup()
{
    const bool jest = JestListaPrzelewow();
    for (QAction *a : {Edytuj2, Usu2, Utwrzpodobny1, Drukuj1})
        a->setEnabled(jest);
}

// ---------------------------------------------------------------------------
// Start-up

void TFormPanelGlowny::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

bool TFormPanelGlowny::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && PierwszaAktywacja)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    return QMainWindow::event(event);
}

void TFormPanelGlowny::FormActivate()
{
    if (!PierwszaAktywacja)
        return;
    PierwszaAktywacja = false;

    gKatalogProgramu = FolderZUkosnikiem(QCoreApplication::applicationDirPath());
    gKatalogUstawien = FolderZUkosnikiem(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                       + QStringLiteral("ravmont/kestrino/");
    QDir().mkpath(gKatalogUstawien);
    // The settings hold the mail password: only the user may look inside.
    QFile::setPermissions(gKatalogUstawien, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    gPlikUstawien = WybierzPlikUstawien(gKatalogProgramu, gKatalogUstawien, &gUstawieniaLokalne);
    gKatalogDokumentow = FolderZUkosnikiem(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                         + QStringLiteral("kestrino/");
    QDir().mkpath(gKatalogDokumentow);

    WczytajKonfiguracje();

    if (gPlikDanych.isEmpty()) {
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
        // The data-file dialog joins here once it is built; without it the
        // open below reports the missing file and the "Plik" page is shown.
        OtworzBazeDanych();
    }

    BlokadaFiltru = false;
    OdswiezListe();

    if (CzasNaSprawdzenieWersji()) {
        // The version query joins here once it is built.
    }
}

bool TFormPanelGlowny::CzasNaSprawdzenieWersji()
{
    const int dzis = static_cast<int>(platform::dayNumber(platform::today()));
    int sprawdz = CzytajSprawdz(gPlikUstawien);
    if (sprawdz == 0) {
        sprawdz = dzis + 4;
        ZapiszSprawdz(gPlikUstawien, sprawdz);
    }
    return gNowaWersjaCheck && sprawdz < dzis;
}

void TFormPanelGlowny::OtworzBazeDanych()
{
    if (DataModuleFak->Baza.isOpen()) {
        DataModuleFak->Przelewy.close();
        DataModuleFak->Nabywcy.close();
        DataModuleFak->Baza.close();
    }
    UstawPolecenia();
    setWindowTitle(QStringLiteral("Kestrino [brak danych]"));
    if (!QFile::exists(gPlikDanych)) {
        platform::showMessage(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"));
        AdvToolBarPager1->setCurrentWidget(AdvToolBarPagerMenuPlik);
        return;
    }
    try {
        DataModuleFak->Baza.open(gPlikDanych, gHasloBazy);
        DataModuleFak->Nabywcy.open();
        AdvToolBarPager1->setCurrentWidget(AdvToolBarPagerDokumenty);
    } catch (const std::exception &) {
        platform::showMessage(
            QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik lub utwórz nowy!"));
        AdvToolBarPager1->setCurrentWidget(AdvToolBarPagerMenuPlik);
    }
    setWindowTitle(QStringLiteral("Kestrino [") + gPlikDanych + QStringLiteral("]"));
    OdswiezListe();
    UstawPolecenia();
}

void TFormPanelGlowny::UstawPolecenia()
{
    const bool polaczona = DataModuleFak && DataModuleFak->Baza.isOpen();
    for (QToolButton *b : {AdvToolBarButtonNDV, AdvToolBarButtonNDMA, AdvToolBarButtonNA, AdvToolBarButtonDF})
        b->setEnabled(polaczona);
}

void TFormPanelGlowny::AdvToolBarButton1Click() { close(); }

void TFormPanelGlowny::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TFormPanelGlowny::FormClose()
{
    if (platform::askYesNoCancel(QStringLiteral("Czy zamknąć program?")) != platform::Button::Yes)
        return false;
    ZapiszKonfiguracje(gPlikUstawien, UkladSiatki()); // a failure to write is not reported
    return true;
}

// ---------------------------------------------------------------------------
// Settings file and grid layout

void TFormPanelGlowny::WczytajKonfiguracje()
{
    const QString uklad = ::WczytajKonfiguracje(gPlikUstawien);
    if (!uklad.isEmpty())
        ZastosujUkladSiatki(uklad);
}

QString TFormPanelGlowny::UkladSiatki() const
{
    const QHeaderView *h = DBAdvGridPrzelewy->horizontalHeader();
    _UkladSiatki u;
    u.liczba = kLiczbaKolumn;
    for (int i = 0; i < kLiczbaKolumn; ++i) {
        u.szerokosci.append(h->isSectionHidden(i) ? 0 : h->sectionSize(i));
        u.kolejnosc.append(h->logicalIndex(i));
        u.widoczne.append(true);
    }
    return TekstUkladuSiatki(u);
}

bool TFormPanelGlowny::ZastosujUkladSiatki(const QString &tekst)
{
    const auto u = CzytajUkladSiatki(tekst, kLiczbaKolumn);
    if (!u)
        return false; // the grid keeps its own layout
    QHeaderView *h = DBAdvGridPrzelewy->horizontalHeader();
    for (int i = 0; i < kLiczbaKolumn; ++i)
        h->showSection(i);
    for (int p = 0; p < kLiczbaKolumn; ++p)
        h->moveSection(h->visualIndex(u->kolejnosc.at(p)), p);
    for (int i = 0; i < kLiczbaKolumn; ++i) {
        if (!u->widoczne.at(i) || u->szerokosci.at(i) == 0)
            h->hideSection(i);
        else
            h->resizeSection(i, u->szerokosci.at(i));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Register list

_FiltrListy TFormPanelGlowny::StanFiltru() const
{
    _FiltrListy f;
    f.rodzaj = AdvOfficeComboBoxRodzaj->currentIndex();
    f.zaplacone = AdvOfficeComboBoxZaplacone->currentIndex();
    f.kwota = AdvEditKwota->text();
    f.wplacono = AdvEditWplacono->text();
    f.terminPlatnosci = AdvOfficeRadioButtonTerminPlatno->isChecked();
    f.typDaty = AdvOfficeComboBoxTypDaty->currentIndex();
    f.okres = AdvOfficeComboBoxOkresRozliczeniowy->currentIndex();
    f.od = DateTimePickerOd->date();
    f.do_ = DateTimePickerDo->date();
    f.odbiorca = AdvOfficeComboBoxOdbiorca->currentText();
    f.zleceniodawca = AdvOfficeComboBoxZlec->currentText();
    f.rachunek = AdvEditRachBank->text();
    f.tytulem = AdvOfficeComboBoxTytulem->currentText();
    f.waluta = AdvOfficeComboBoxWaluta->currentText();
    return f;
}

void TFormPanelGlowny::OdswiezListe()
{
    if (BlokadaFiltru)
        return;
    const _Warunek w = ZbudujWarunek(StanFiltru(), platform::today());
    if (AdvOfficeComboBoxTypDaty->currentIndex() == 0) {
        const QSignalBlocker b1(DateTimePickerOd), b2(DateTimePickerDo);
        DateTimePickerOd->setDate(w.od);
        DateTimePickerDo->setDate(w.do_);
    }
    Warunek = w.warunek;
    const QString select = ZapytanieListy(Warunek, Sortowanie);
    if (!w.blad.isEmpty()) {
        // The filter cannot be read: the list stays empty and the user learns why.
        DataModuleFak->Przelewy.close();
        platform::showMessage(w.blad, platform::Icon::Warning);
        (w.bladKolumna == QLatin1String("kwota") ? AdvEditKwota : AdvEditWplacono)->setFocus();
        return;
    }
    if (!DataModuleFak->Baza.isOpen())
        return;
    try {
        DataModuleFak->Przelewy.close();
        DataModuleFak->Przelewy.setSql(select);
        DataModuleFak->Przelewy.open();
        PokazPodsumowanie();
    } catch (const std::exception &) {
        platform::showMessage(QStringLiteral("Błąd w zapytaniu: ") + select, platform::Icon::Error);
    }
}

void TFormPanelGlowny::PokazPodsumowanie()
{
    platform::Dataset &q = DataModuleFak->Zapytanie;
    if (!DataModuleFak->WykonajSQL(ZapytaniePodsumowania(Warunek), true) || q.isEmpty())
        throw platform::DatabaseError(platform::DatabaseError::Kind::General,
                                      QStringLiteral("Błąd w zapytaniu: ") + ZapytaniePodsumowania(Warunek));
    const int liczba = static_cast<int>(q.fieldByName(QStringLiteral("liczba")).asInteger());
    const double s1 = q.fieldByName(QStringLiteral("s1")).asFloat();
    const double s2 = q.fieldByName(QStringLiteral("s2")).asFloat();
    const double op = q.fieldByName(QStringLiteral("op")).asFloat();
    HTMLabel1->setText(TekstPodsumowania(liczba, s1, s2, op));
}

void TFormPanelGlowny::OdswiezIWskaz(int idp)
{
    OdswiezListe();
    if (DataModuleFak->Przelewy.isActive())
        DataModuleFak->Przelewy.locate(QStringLiteral("IDP"), QString::number(idp));
}

bool TFormPanelGlowny::JestListaPrzelewow() const
{
    return DataModuleFak && DataModuleFak->Baza.isOpen() && DataModuleFak->Przelewy.isActive()
           && !DataModuleFak->Przelewy.isEmpty();
}

void TFormPanelGlowny::AdvGlowButton5Click()
{
    BlokadaFiltru = true;
    AdvOfficeComboBoxOkresRozliczeniowy->setVisible(true);
    DateTimePickerOd->setVisible(false);
    DateTimePickerDo->setVisible(false);
    for (QComboBox *c : {AdvOfficeComboBoxTypDaty, AdvOfficeComboBoxRodzaj, AdvOfficeComboBoxZaplacone,
                         AdvOfficeComboBoxOkresRozliczeniowy})
        c->setCurrentIndex(0);
    for (QComboBox *c : {AdvOfficeComboBoxOdbiorca, AdvOfficeComboBoxWaluta, AdvOfficeComboBoxZlec,
                         AdvOfficeComboBoxTytulem})
        c->setEditText(QString());
    for (QLineEdit *e : {AdvEditRachBank, AdvEditKwota, AdvEditWplacono})
        e->clear();
    AdvOfficeRadioButtonDataWystaw->setChecked(true);
    BlokadaFiltru = false;
    OdswiezListe();
}

void TFormPanelGlowny::AdvOfficeComboBoxTypDatyChange()
{
    const bool dokladny = AdvOfficeComboBoxTypDaty->currentIndex() != 0;
    DateTimePickerOd->setVisible(dokladny);
    DateTimePickerDo->setVisible(dokladny);
    AdvOfficeComboBoxOkresRozliczeniowy->setVisible(!dokladny);
    OdswiezListe();
}

void TFormPanelGlowny::DateTimePickerOdChange()
{
    if (DateTimePickerDo->date() >= DateTimePickerOd->date())
        OdswiezListe();
}

void TFormPanelGlowny::AdvOfficeComboBoxRodzajChange()
{
    if (!BlokadaFiltru)
        OdswiezListe();
}

void TFormPanelGlowny::AdvOfficeComboBoxTytulemKeyDown()
{
    ZapamietajTekst(AdvOfficeComboBoxTytulem);
    OdswiezListe();
}

void TFormPanelGlowny::DBAdvGridPrzelewyClickSort(int kolumna)
{
    if (kolumna <= 0 || kolumna >= kLiczbaKolumn)
        return;
    // The grid flips a column's direction on each click; a new column starts ascending.
    sortMalejaco_ = kolumna == ostatniaKolumnaSortu_ ? !sortMalejaco_ : false;
    ostatniaKolumnaSortu_ = kolumna;
    QHeaderView *h = DBAdvGridPrzelewy->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(kolumna, sortMalejaco_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    const QString pole = QString::fromLatin1(kKolumny[kolumna].pole);
    Sortowanie = pole == QLatin1String("DoZaplaty") ? QStringLiteral(" order by 1")
                                                     : QStringLiteral(" order by ") + pole;
    Sortowanie += sortMalejaco_ ? QStringLiteral(" desc") : QStringLiteral(" asc");
    OdswiezListe();
}

bool TFormPanelGlowny::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBAdvGridPrzelewy->viewport() && event->type() == QEvent::MouseButtonPress)
        PozycjaMyszy = static_cast<QMouseEvent *>(event)->position().toPoint();
    return QMainWindow::eventFilter(watched, event);
}
