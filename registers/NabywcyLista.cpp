/*
 * The contractor register: a modal window with a filter bar, a grid over the data module's Nabywcy
 * dataset, a button bar and a row menu. FormBazaNabywcow keeps one window and attaches it to the
 * dataset through PodlaczZbior, and the caller sets picker mode with UstawTrybWyboru before each
 * showing. The filter fields and header clicks build Warunek and Sortowanie, and ZmianaFiltru
 * re-runs the dataset's query from them. Adding and editing go through the contractor editor;
 * deleting goes through the dataset or SQL deletes followed by a fresh query. Export re-runs the
 * grid's SQL into the data module's query and writes semicolon-separated lines, and import is
 * handed to the import window.
 */
#include "registers/NabywcyLista.h"

#include "platform/DatasetColumnsModel.h"
#include "mail/SendEmail.h"
#include "platform/Appearance.h"
#include "platform/BusyCursor.h"
#include "platform/DatasetModel.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "registers/ImportCSV.h"
#include "registers/NabywcaEdycja.h"
#include "registers/PlikCSV.h"
#include "store/BazaDanych.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using platform::DatabaseError;
using platform::Dataset;

namespace {

// One grid column: the dataset field it shows, its caption and its alignment; the entry with an
// empty field is the marker column.
struct KolumnaSiatki {
    const char *pole;
    const char *naglowek;
    Qt::Alignment wyrownanie;
};

// The grid's columns: a fixed marker column, then the contractor's columns.
const KolumnaSiatki kKolumny[] = {
    {"", "", Qt::AlignLeft},
    {"IDK", "ID", Qt::AlignRight},
    {"GRUPA", "Grupa", Qt::AlignLeft},
    {"KONTRAHENTS", "Skrót nazwy", Qt::AlignLeft},
    {"KONTRAHENT", "Nazwa nabywcy", Qt::AlignLeft},
    {"NIP", "NIP", Qt::AlignRight},
    {"ADRES1", "Kod, poczta", Qt::AlignLeft},
    {"ADRES2", "Ulica", Qt::AlignLeft},
    {"OSOBA_KONTAKT", "Kontakt", Qt::AlignLeft},
    {"TELEFON", "Telefon", Qt::AlignLeft},
    {"EMAIL", "E-mail", Qt::AlignLeft},
    {"UWAGI", "UWAGI", Qt::AlignLeft},
    {"DOM_KWOTA", "Domyślna kwota płatności", Qt::AlignRight},
    {"DOM_TYT1", "Domyślny tytuł płatności", Qt::AlignLeft},
    {"DOM_TYT2", "Domyślny tytuł płatności cd.", Qt::AlignLeft},
};
// Starting widths in pixels, one per entry of kKolumny in the same order; PodlaczZbior reads them
// by index up to kLiczbaKolumn, so both arrays must keep the same length.
const int kSzerokosci[] = {12, 50, 90, 130, 220, 95, 130, 150, 110, 90, 140, 150, 90, 160, 160};
constexpr int kLiczbaKolumn = int(std::size(kKolumny));

// The export file's columns: header name and the column written below it. Each
// name is the field's label in the data module, so the import maps a file
// written here column by column; the pairing of "KOD POCZTA" with ADRES2 and
// "ADRES" with ADRES1 is that of the files users already hold and stays.
const struct {
    // The name written in the file's first line, above that column.
    const char *naglowek;
    const char *kolumna;
} kEksport[] = {
    {"ID", "IDK"},
    {"KONTRAHENT SKROT", "KONTRAHENTS"},
    {"KONTRAHENT", "KONTRAHENT"},
    {"NIP", "NIP"},
    {"PESEL", "PESEL"},
    {"REGON", "REGON"},
    {"KOD POCZTA", "ADRES2"},
    {"ADRES", "ADRES1"},
    {"RABAT", "RABAT"},
    {"UWAGI", "UWAGI"},
    {"TELEFON", "TELEFON"},
    {"FAX", "FAX"},
    {"OSOBA KONTAKT", "OSOBA_KONTAKT"},
    {"EMAIL", "EMAIL"},
    {"WWW", "WWW"},
    {"RACHUNEK", "RACHUNEK"},
    {"GRUPA", "GRUPA"},
    {"DOM_TYTUL_PLATNOSCI", "DOM_TYT1"},
    {"DOM_TYTUL_PLATNOSCI_CD", "DOM_TYT2"},
    {"DOMYSLNA_KWOTA", "DOM_KWOTA"},
};

} // namespace

// Starts from "(1=1) " so that each non-empty filter can be appended after " and ", and empty
// filters add nothing; the name matches the full or the short name, and the address matches either
// address line. With only nip "52" filled in, the result is "(1=1)  and  NIP like " followed by
// the pattern sqlLikeContains makes from "52".
QString WarunekNabywcow(const QString &nazwa, const QString &nip, const QString &grupa, const QString &adres)
{
    QString w = QStringLiteral("(1=1) ");
    if (!nazwa.isEmpty()) {
        const QString p = platform::sqlLikeContains(nazwa);
        w += QStringLiteral(" and (KONTRAHENT like ") + p + QStringLiteral(" or KONTRAHENTS like ") + p
             + QStringLiteral(")");
    }
    if (!nip.isEmpty())
        w += QStringLiteral(" and  NIP like ") + platform::sqlLikeContains(nip);
    if (!grupa.isEmpty())
        w += QStringLiteral(" and  grupa like ") + platform::sqlLikeContains(grupa);
    if (!adres.isEmpty()) {
        const QString p = platform::sqlLikeContains(adres);
        w += QStringLiteral(" and (ADRES1 like ") + p + QStringLiteral(" or ADRES2 like ") + p + QStringLiteral(") ");
    }
    return w;
}

// An empty sortowanie falls back to ordering by name; otherwise sortowanie must carry its own "
// order by …", as PoKliknieciuNaglowka builds it.
QString ZapytanieNabywcow(const QString &warunek, const QString &sortowanie)
{
    return QStringLiteral("select * from SL_KONTRAHENT where ") + warunek
           + (sortowanie.isEmpty() ? QStringLiteral(" order by KONTRAHENT") : sortowanie);
}

// Writes a header line, then one line per record, with fields in kEksport order and ';' between
// them. It walks zbior from first to end, so the caller passes a dataset whose position may be
// moved.
QStringList LinieEksportuNabywcow(Dataset &zbior)
{
    QStringList naglowek;
    QVector<int> pola;
    for (const auto &k : kEksport) {
        naglowek << QString::fromLatin1(k.naglowek);
        pola << zbior.fieldByName(QString::fromLatin1(k.kolumna)).index();
    }
    // kEksport starts with IDK, so the first collected index is the ID column.
    const int idk = pola.at(0);
    // The special columns are recognised by field index, compared with each entry of pola in the
    // loop below.
    const int rabat = zbior.fieldIndex(QStringLiteral("RABAT"));
    const int kwota = zbior.fieldIndex(QStringLiteral("DOM_KWOTA"));

    QStringList linie;
    // Room for one line per record plus the header.
    linie.reserve(zbior.recordCount() + 1);
    linie << LiniaCSV(naglowek, QLatin1Char(';'));
    QStringList wartosci;
    for (zbior.first(); !zbior.eof(); zbior.next()) {
        wartosci.clear();
        for (int p : pola) {
            const platform::Field f = zbior.field(p);
            // The ID is written as a plain integer, a null discount as an empty value and any
            // other discount as TekstLiczby text, the default amount rounded to grosz first, and
            // every other field as its string.
            if (p == idk)
                wartosci << QString::number(f.asInteger());
            else if (p == rabat)
                wartosci << (f.isNull() ? QString() : TekstLiczby(f.asFloat()));
            else if (p == kwota)
                wartosci << TekstLiczby(platform::roundToGrosz(f.asFloat()));
            else
                wartosci << f.asString();
        }
        linie << LiniaCSV(wartosci, QLatin1Char(';'));
    }
    return linie;
}

bool JestAdresemWWW(const QString &adres)
{
    const QUrl url(adres.trimmed(), QUrl::StrictMode);
    const QString schemat = url.scheme().toLower();
    return url.isValid() && (schemat == QLatin1String("http") || schemat == QLatin1String("https"))
           && !url.host().isEmpty();
}

QString AdresStronyWWW(const QString &www)
{
    QString adres = www.trimmed();
    if (adres.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        adres.prepend(QLatin1String("http://"));
    return JestAdresemWWW(adres) ? adres : QString();
}

// The QPointer becomes null if the window is deleted, so the next call makes a new one;
// PodlaczZbior runs on every call and returns at once when already attached to the same dataset.
TFormBazaNabywcow *FormBazaNabywcow()
{
    static QPointer<TFormBazaNabywcow> okno;
    if (!okno)
        okno = new TFormBazaNabywcow;
    okno->PodlaczZbior();
    return okno;
}

// Builds only the widgets and their connections; the grid gets its model later, in PodlaczZbior.
TFormBazaNabywcow::TFormBazaNabywcow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBazaNabywcow"));
    setWindowTitle(QStringLiteral("Kartoteka osób / firm"));
    setModal(true);
    platform::useWindowFont(this);

    // Filter bar.
    auto *filtr = new QWidget(this);
    filtr->setObjectName(QStringLiteral("PanelFiltru"));
    auto *g = new QGridLayout(filtr);
    g->setContentsMargins(4, 4, 4, 4);
    // The group list is filled just before it pops up, through beforePopup, so the groups are read
    // again at each opening.
    auto *grupa = new platform::OnDemandComboBox(filtr);
    grupa->beforePopup = [this] { WczytajGrupy(); };
    FGrupaCombo = grupa;
    FGrupaCombo->setObjectName(QStringLiteral("FGrupaCombo"));
    FGrupaCombo->setEditable(true);
    // NoInsert lets a typed group be filtered on with Enter without adding it to the list.
    FGrupaCombo->setInsertPolicy(QComboBox::NoInsert);
    FNazwaEdit = platform::namedLineEdit(QStringLiteral("FNazwaEdit"), filtr);
    FNipEdit = platform::namedLineEdit(QStringLiteral("FNipEdit"), filtr);
    FAdresEdit = platform::namedLineEdit(QStringLiteral("FAdresEdit"), filtr);
    FUsunFiltrPrzycisk = new QToolButton(filtr);
    FUsunFiltrPrzycisk->setObjectName(QStringLiteral("FUsunFiltrPrzycisk"));
    FUsunFiltrPrzycisk->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    FUsunFiltrPrzycisk->setToolTip(QStringLiteral("Usuń filtr"));
    FFunkcjePrzycisk = platform::namedButton(QStringLiteral("FFunkcjePrzycisk"), QStringLiteral("Wybierz funkcję ..."), filtr);
    // Wide enough for the caption plus 24 pixels, so the text is not cut.
    FFunkcjePrzycisk->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(FFunkcjePrzycisk->text()) + 24);
    g->addWidget(new QLabel(QStringLiteral("Grupa"), filtr), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Nazwa"), filtr), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("NIP"), filtr), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Adres"), filtr), 0, 3);
    g->addWidget(FGrupaCombo, 1, 0);
    g->addWidget(FNazwaEdit, 1, 1);
    g->addWidget(FNipEdit, 1, 2);
    g->addWidget(FAdresEdit, 1, 3);
    g->addWidget(FUsunFiltrPrzycisk, 1, 4);
    g->addWidget(FFunkcjePrzycisk, 1, 6);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 2);
    g->setColumnStretch(3, 3);
    // Column 5 is left empty and takes the spare width, which pushes the functions button in
    // column 6 to the right edge.
    g->setColumnStretch(5, 1);

    // Grid.
    FSiatka = new QTableView(this);
    FSiatka->setObjectName(QStringLiteral("FSiatka"));
    FSiatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Contiguous row selections are what UsunZaznaczone deletes.
    FSiatka->setSelectionMode(QAbstractItemView::ContiguousSelection);
    FSiatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FSiatka->setAlternatingRowColors(true);
    FSiatka->setWordWrap(false);
    FSiatka->verticalHeader()->setVisible(false);
    FSiatka->verticalHeader()->setDefaultSectionSize(20);
    FSiatka->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The menu is shown by the customContextMenuRequested handler connected below.
    FSiatka->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *h = FSiatka->horizontalHeader();
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    // The indicator stays hidden until the first header click turns it on.
    h->setSortIndicatorShown(false);

    // Button bar.
    FDodajPrzycisk = platform::namedButton(QStringLiteral("FDodajPrzycisk"), QStringLiteral("Dodaj"), this);
    FEdytujPrzycisk = platform::namedButton(QStringLiteral("FEdytujPrzycisk"), QStringLiteral("Edytuj"), this);
    FUsunPrzycisk = platform::namedButton(QStringLiteral("FUsunPrzycisk"), QStringLiteral("Usuń"), this);
    FWybierzPrzycisk = platform::namedButton(QStringLiteral("FWybierzPrzycisk"), QStringLiteral("Wybierz"), this);
    // Shown only in picker mode, by UstawTrybWyboru, as is the matching menu action.
    FWybierzPrzycisk->setVisible(false);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(FDodajPrzycisk);
    przyciski->addWidget(FEdytujPrzycisk);
    przyciski->addWidget(FUsunPrzycisk);
    przyciski->addStretch(1);
    przyciski->addWidget(FWybierzPrzycisk);

    auto *v = new QVBoxLayout(this);
    v->addWidget(filtr);
    v->addWidget(FSiatka, 1);
    v->addLayout(przyciski);
    resize(1000, 560);
    setMinimumSize(640, 360);

    // Row menu.
    FMenu = new QMenu(this);
    FMenu->setObjectName(QStringLiteral("FMenu"));
    // Adds a menu action with an object name, so that each action can be found by name.
    auto akcja = [this](const char *nazwa, const QString &tekst) {
        auto *a = FMenu->addAction(tekst);
        a->setObjectName(QString::fromLatin1(nazwa));
        return a;
    };
    FWybierzAkcja = akcja("FWybierzAkcja", QStringLiteral("Wybierz"));
    FWybierzAkcja->setVisible(false);
    FMenu->addSeparator();
    FDodajAkcja = akcja("FDodajAkcja", QStringLiteral("Dodaj ..."));
    FEdytujAkcja = akcja("FEdytujAkcja", QStringLiteral("Edytuj ..."));
    FMenu->addSeparator();
    FUsunAkcja = akcja("FUsunAkcja", QStringLiteral("Usuń"));
    FUsunFiltrowaneAkcja = akcja("FUsunFiltrowaneAkcja", QStringLiteral("Usuń wszystkich spełniających ustawiony filtr"));
    FUsunZaznaczoneAkcja = akcja("FUsunZaznaczoneAkcja", QStringLiteral("Usuń zaznaczone pozycje"));
    FMenu->addSeparator();
    FWyslijEmailAkcja = akcja("FWyslijEmailAkcja", QStringLiteral("Wyślij e-mail ..."));
    FStronaWWWAkcja = akcja("FStronaWWWAkcja", QStringLiteral("Pokaż stronę WWW"));
    FMenu->addSeparator();
    FEksportAkcja = akcja("FEksportAkcja", QStringLiteral("Zapisz do pliku w formacie CSV ..."));
    FImportAkcja = akcja("FImportAkcja", QStringLiteral("Wczytaj dane z formatu CSV ..."));

    connect(FDodajPrzycisk, &QPushButton::clicked, this, &TFormBazaNabywcow::DodajTowar);
    connect(FDodajAkcja, &QAction::triggered, this, &TFormBazaNabywcow::DodajTowar);
    connect(FEdytujPrzycisk, &QPushButton::clicked, this, &TFormBazaNabywcow::EdytujTowar);
    connect(FEdytujAkcja, &QAction::triggered, this, &TFormBazaNabywcow::EdytujTowar);
    connect(FUsunPrzycisk, &QPushButton::clicked, this, &TFormBazaNabywcow::UsunTowarZListy);
    connect(FUsunAkcja, &QAction::triggered, this, &TFormBazaNabywcow::UsunTowarZListy);
    connect(FWybierzPrzycisk, &QPushButton::clicked, this, &TFormBazaNabywcow::Wybierz);
    connect(FWybierzAkcja, &QAction::triggered, this, &TFormBazaNabywcow::Wybierz);
    connect(FUsunFiltrowaneAkcja, &QAction::triggered, this, &TFormBazaNabywcow::UsunWszystkieZFiltru);
    connect(FUsunZaznaczoneAkcja, &QAction::triggered, this, &TFormBazaNabywcow::UsunZaznaczone);
    connect(FStronaWWWAkcja, &QAction::triggered, this, &TFormBazaNabywcow::PokazStroneWWW);
    // A message to the current contractor's address, no subject, no attachment.
    connect(FWyslijEmailAkcja, &QAction::triggered, this, [this] {
        if (ListaPusta())
            return;
        FormSendEmail().PrzygotujWiadomosc(FZbior->fieldByName(QStringLiteral("EMAIL")).asString(), QString(), QString());
        FormSendEmail().exec();
    });
    connect(FEksportAkcja, &QAction::triggered, this, &TFormBazaNabywcow::ZapiszCSV);
    connect(FImportAkcja, &QAction::triggered, this, &TFormBazaNabywcow::WczytajCSV);
    connect(FUsunFiltrPrzycisk, &QToolButton::clicked, this, &TFormBazaNabywcow::UsunFiltr);
    connect(FFunkcjePrzycisk, &QPushButton::clicked, this, &TFormBazaNabywcow::PokazMenuFunkcji);
    // The filter runs only on Enter, not on each keystroke; the group combo has a line edit
    // because it was made editable above.
    for (QLineEdit *e : {FNazwaEdit, FNipEdit, FAdresEdit, FGrupaCombo->lineEdit()})
        connect(e, &QLineEdit::returnPressed, this, &TFormBazaNabywcow::ZmianaFiltru);
    // Picking a group from the list copies it into the edit text and filters at once, without an
    // Enter.
    connect(FGrupaCombo, &QComboBox::activated, this, [this](int i) {
        FGrupaCombo->setEditText(FGrupaCombo->itemText(i));
        ZmianaFiltru();
    });
    connect(h, &QHeaderView::sectionClicked, this, &TFormBazaNabywcow::PoKliknieciuNaglowka);
    connect(FSiatka, &QTableView::doubleClicked, this, &TFormBazaNabywcow::PoDwukliknieciu);
    // Enter in the list does what a double click does.
    for (const int klawisz : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        new QShortcut(QKeySequence(klawisz), FSiatka, this, &TFormBazaNabywcow::PoDwukliknieciu, Qt::WidgetShortcut);
    connect(FSiatka, &QTableView::customContextMenuRequested, this, [this](const QPoint &p) {
        // The actions' enabled state is refreshed for the current row before the menu appears.
        UaktualnijMenu();
        FMenu->popup(FSiatka->viewport()->mapToGlobal(p));
    });
}

// Returns when there is no data module or the grid already wraps Nabywcy. Otherwise it installs
// the display hooks, builds a new pair of models, disposes of the old pair, sizes the columns and
// ties the two current rows together.
void TFormBazaNabywcow::PodlaczZbior()
{
    if (!DataModuleFak || (FZrodlo && FZrodlo->dataset() == &DataModuleFak->Nabywcy))
        return;
    FZbior = &DataModuleFak->Nabywcy;
    // The grid shows amounts with two decimals and notes on one line.
    FZbior->setOnGetText(QStringLiteral("DOM_KWOTA"), [](const platform::Field &f) {
        // A null amount is shown empty, not as zero.
        return f.isNull() ? QString() : platform::formatMoney(f.asFloat(), false);
    });
    FZbior->setOnGetText(QStringLiteral("UWAGI"), [](const platform::Field &f) {
        QString t = f.asString();
        // "\r\n" is replaced first, so a Windows line break becomes one space rather than two.
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t;
    });

    // The old model is deleted only after the new one is set, so the view never refers to a
    // deleted model.
    QAbstractItemModel *stary = FSiatka->model();
    QList<platform::DatasetColumnsModel::Column> kolumny;
    for (const KolumnaSiatki &k : kKolumny)
        kolumny.append({QString::fromLatin1(k.pole), QString::fromUtf8(k.naglowek), k.wyrownanie});
    // DatasetModel wraps the whole dataset, and DatasetColumnsModel over it picks and captions the
    // columns of kKolumny in that order.
    auto *zrodlo = new platform::DatasetModel(FZbior, this);
    FSiatka->setModel(new platform::DatasetColumnsModel(zrodlo, kolumny, this));
    // The old source model FZrodlo is deleted only along with the old view model that wrapped it.
    if (stary) {
        delete stary;
        delete FZrodlo;
    }
    FZrodlo = zrodlo;
    // Each column keeps its width unless its caption needs more (the default
    // amount's and titles' captions are longer than the widths they had).
    QHeaderView *naglowek = FSiatka->horizontalHeader();
    for (int i = 0; i < kLiczbaKolumn; ++i)
        naglowek->resizeSection(i, i == 0 ? kSzerokosci[i] : std::max(kSzerokosci[i], naglowek->sectionSizeHint(i)));
    FSiatka->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);

    // The grid's current row is the dataset's current row, both ways.
    connect(FSiatka->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &biezacy) {
                // The row test stops the two handlers from moving each other in a loop.
                if (biezacy.isValid() && FZbior->isActive() && FZbior->recNo() != biezacy.row())
                    FZbior->moveTo(biezacy.row());
            });
    connect(FZbior, &Dataset::currentRowChanged, FSiatka, [this](int wiersz) {
        const QModelIndex biezacy = FSiatka->currentIndex();
        // A negative row means no current record and leaves the grid alone; column 1 is used
        // because column 0 is only the marker.
        if (wiersz >= 0 && (!biezacy.isValid() || biezacy.row() != wiersz))
            FSiatka->setCurrentIndex(FSiatka->model()->index(wiersz, 1));
    });
    // After a reset, such as a new query, the grid's current row is taken again from the dataset's
    // position.
    connect(FZbior, &Dataset::reset, FSiatka, [this] {
        if (FZbior->isActive() && FZbior->recNo() >= 0)
            FSiatka->setCurrentIndex(FSiatka->model()->index(FZbior->recNo(), 1));
    });
}

// True with no dataset, a closed one or no rows; every row action checks it first.
bool TFormBazaNabywcow::ListaPusta() const
{
    return !FZbior || !FZbior->isActive() || FZbior->isEmpty();
}

// Called before each showing: it clears the filter block and shows or hides Wybierz in both the
// bar and the menu.
void TFormBazaNabywcow::UstawTrybWyboru(bool trybWyboru)
{
    BlokadaFiltru = false;
    TrybWyboru = trybWyboru;
    FWybierzPrzycisk->setVisible(trybWyboru);
    FWybierzAkcja->setVisible(trybWyboru);
    // Each showing starts in the list, so the arrows and Enter work at once.
    FSiatka->setFocus();
    // Nothing is read on showing; a list not yet opened is opened as the data module left it.
    if (FZbior && !FZbior->isActive() && FZbior->connection() && FZbior->connection()->isOpen()) {
        try {
            FZbior->open();
        } catch (const DatabaseError &e) {
            platform::showMessage(e.message(), platform::Icon::Error);
        }
    }
}

// Does nothing while BlokadaFiltru is set. Warunek is stored before the query runs, so it holds
// the last filter even if opening fails, and the dataset may then stay closed.
void TFormBazaNabywcow::ZmianaFiltru()
{
    if (BlokadaFiltru || !FZbior)
        return;
    Warunek = WarunekNabywcow(FNazwaEdit->text(), FNipEdit->text(), FGrupaCombo->currentText(), FAdresEdit->text());
    try {
        FZbior->close();
        FZbior->setSql(ZapytanieNabywcow(Warunek, Sortowanie));
        FZbior->open();
    } catch (const DatabaseError &e) {
        platform::showMessage(e.message(), platform::Icon::Error);
    }
}

void TFormBazaNabywcow::UsunFiltr()
{
    // The block keeps ZmianaFiltru from running before all four fields are empty; the single call
    // at the end then queries with "(1=1) " and the current Sortowanie.
    BlokadaFiltru = true;
    FNipEdit->clear();
    FNazwaEdit->clear();
    FAdresEdit->clear();
    FGrupaCombo->setEditText(QString());
    BlokadaFiltru = false;
    ZmianaFiltru();
}

void TFormBazaNabywcow::PoKliknieciuNaglowka(int kolumna)
{
    // Column 0, the marker, and any index outside kKolumny do not sort.
    if (kolumna <= 0 || kolumna >= kLiczbaKolumn)
        return;
    // A column's second click turns its order; a new column starts ascending.
    FSortMalejaco = kolumna == FKolumnaSortu ? !FSortMalejaco : false;
    FKolumnaSortu = kolumna;
    QHeaderView *h = FSiatka->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(kolumna, FSortMalejaco ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Clicking column 4 twice gives " order by KONTRAHENT asc" and then " order by KONTRAHENT
    // desc"; the field name is taken from kKolumny, whose order the grid's columns follow.
    Sortowanie = QStringLiteral(" order by ") + QString::fromLatin1(kKolumny[kolumna].pole)
                 + (FSortMalejaco ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    ZmianaFiltru();
}

void TFormBazaNabywcow::WczytajGrupy()
{
    // clear() wipes the edit text too, so the typed group is kept and put back at the end,
    // including when the query fails and the list stays empty.
    const QString tekst = FGrupaCombo->currentText();
    FGrupaCombo->clear();
    if (DataModuleFak && DataModuleFak->WykonajSQL(QStringLiteral("select distinct grupa from SL_KONTRAHENT order by grupa"), true)) {
        Dataset &z = DataModuleFak->Zapytanie;
        QStringList grupy;
        for (z.first(); !z.eof(); z.next())
            grupy << z.field(0).asString();
        FGrupaCombo->addItems(grupy);
    }
    FGrupaCombo->setEditText(tekst);
}

void TFormBazaNabywcow::Wybierz()
{
    // Closes with 6, the result returned for a choice; the menu's Wybierz and a double click in
    // picker mode end the same way.
    done(6);
}

void TFormBazaNabywcow::PoDwukliknieciu()
{
    if (ListaPusta())
        return;
    // In picker mode a double click or Enter chooses the row; otherwise it opens the editor on it.
    if (TrybWyboru)
        done(6);
    else
        EdytujTowar();
}

void TFormBazaNabywcow::DodajTowar()
{
    // There is no empty-list check here, so a contractor can be added to an empty list.
    TFormNbywcaDodaj *edytor = FormNbywcaDodaj();
    edytor->PrzygotujFormularz(true);
    edytor->exec();
}

void TFormBazaNabywcow::EdytujTowar()
{
    if (ListaPusta())
        return;
    TFormNbywcaDodaj *edytor = FormNbywcaDodaj();
    edytor->PrzygotujFormularz(false);
    edytor->exec();
}

void TFormBazaNabywcow::UsunTowarZListy()
{
    if (ListaPusta())
        return;
    if (!DataModuleFak->PytanieTakNie(QStringLiteral("Czy chcesz usunąć wybraną pozycję?"), 1))
        return;
    try {
        // Removes the dataset's current row, which the grid's current row follows.
        FZbior->remove();
    } catch (const DatabaseError &e) {
        platform::showMessage(e.message(), platform::Icon::Error);
    }
}

void TFormBazaNabywcow::UsunWszystkieZFiltru()
{
    if (ListaPusta())
        return;
    if (platform::askYesNoCancel(QStringLiteral("Czy chcesz usunąć wszystkie pozycje, którzy znajdują się na liście?"),
                                 QStringLiteral("Uwaga"), platform::Button::No)
        != platform::Button::Yes)
        return;
    const platform::BusyCursor zajety;
    // Deletes with the Warunek of the last ZmianaFiltru, the rows the grid shows; UsunFiltr then
    // clears the fields and queries again.
    DataModuleFak->WykonajSQL(QStringLiteral("delete from SL_KONTRAHENT where ") + Warunek, false);
    UsunFiltr();
}

void TFormBazaNabywcow::UsunZaznaczone()
{
    if (ListaPusta())
        return;
    if (platform::askYesNoCancel(QStringLiteral("Czy chcesz usunąć wszystkie zaznaczone pozycje?"),
                                 QStringLiteral("Uwaga"), platform::Button::No)
        != platform::Button::Yes)
        return;
    // Every key is collected before the first delete, so the deletes do not move the rows.
    QList<qint64> klucze;
    const int idk = FZbior->fieldIndex(QStringLiteral("IDK"));
    for (const QModelIndex &i : FSiatka->selectionModel()->selectedRows())
        klucze << FZbior->fieldAt(i.row(), idk).asInteger();
    // With no selected rows, the current row's key is used alone.
    if (klucze.isEmpty() && FZbior->recNo() >= 0)
        klucze << FZbior->fieldByName(QStringLiteral("IDK")).asInteger();
    const platform::BusyCursor zajety;
    try {
        // All deletes run in one transaction on the data module's connection, committed after the
        // loop.
        platform::Connection::Transaction t(DataModuleFak->Baza);
        for (qint64 k : klucze)
            DataModuleFak->WykonajSQL(QStringLiteral("delete from SL_KONTRAHENT where IDK=") + QString::number(k), false);
        t.commit();
    } catch (const DatabaseError &e) {
        platform::showMessage(e.message(), platform::Icon::Error);
    }
    // Querying again afterwards drops the deleted rows and clears the filter fields.
    UsunFiltr();
}

// Only the e-mail and web page actions change with the row; the other actions stay enabled.
void TFormBazaNabywcow::UaktualnijMenu()
{
    const bool jest = !ListaPusta();
    // Not while the e-mail window is open (this register is then its picker).
    FWyslijEmailAkcja->setEnabled(jest && !FormSendEmail().isVisible());
    // The web page action needs a non-empty WWW field; its format is checked only when the action
    // runs.
    FStronaWWWAkcja->setEnabled(jest && !FZbior->fieldByName(QStringLiteral("WWW")).asString().isEmpty());
}

void TFormBazaNabywcow::PokazMenuFunkcji()
{
    // The menu opens at the button's bottom-left corner.
    const QPoint rog = FFunkcjePrzycisk->mapToGlobal(QPoint(0, FFunkcjePrzycisk->height()));
    UaktualnijMenu();
    FMenu->popup(rog);
}

void TFormBazaNabywcow::PokazStroneWWW()
{
    if (ListaPusta())
        return;
    const QString adres = FZbior->fieldByName(QStringLiteral("WWW")).asString();
    if (adres.isEmpty())
        return;
    const QString doOtwarcia = AdresStronyWWW(adres);
    if (doOtwarcia.isEmpty()) {
        platform::showMessage(QStringLiteral("Adres strony WWW „%1” nie zaczyna się od http://, https:// ani www. "
                                             "i nie zostanie otwarty.")
                                  .arg(adres),
                              platform::Icon::Warning);
        return;
    }
    platform::openExternal(doOtwarcia);
}

void TFormBazaNabywcow::ZapiszCSV()
{
    platform::FileChoice w;
    w.mode = platform::FileChoice::Save;
    w.kind = QStringLiteral("csv");
    w.title = QStringLiteral("Eksport danych do formatu CSV");
    w.filter = QStringLiteral("Plik CSV (*.csv)");
    w.suffix = QStringLiteral("csv");
    w.fileName = QStringLiteral("Kartoteka osoby_firmy");
    // An empty name means the user cancelled the chooser.
    const QString plik = platform::chooseFile(this, w);
    if (plik.isEmpty())
        return;
    EksportujDoPliku(plik);
}

void TFormBazaNabywcow::EksportujDoPliku(const QString &plik)
{
    // Re-runs the grid's own SQL into the data module's query, so the file holds the filtered and
    // sorted rows while the grid keeps its position.
    if (!FZbior || !DataModuleFak->WykonajSQL(FZbior->sql(), true)) {
        platform::showMessage(QStringLiteral("Nie można odczytać kartoteki osób i firm. Plik nie został zapisany."),
                              platform::Icon::Error);
        return;
    }
    QStringList linie;
    try {
        linie = LinieEksportuNabywcow(DataModuleFak->Zapytanie);
    } catch (const DatabaseError &e) {
        platform::showMessage(e.message(), platform::Icon::Error);
        return;
    }
    QString zastapione;
    // The returned text is an error, empty on success; zastapione receives the characters that the
    // encoding could not write.
    const QString blad = ZapiszPlikCSV(plik, linie, &zastapione);
    if (!blad.isEmpty()) {
        platform::showMessage(blad, platform::Icon::Error);
        return;
    }
    // The folder is remembered only after a successful write.
    platform::rememberFolder(QStringLiteral("csv"), plik);
    // Lost characters are told in the one closing message, in place of the success line, so that
    // no second box can go unseen after the first.
    if (!zastapione.isEmpty()) {
        // Each character on its own, so that a run of foreign letters does not read as a word;
        // a long list is cut so that the box stays readable.
        QStringList znaki;
        for (int i = 0; i < zastapione.size(); ++i) {
            // A surrogate pair stays together, so a character outside the basic plane is listed as
            // one item, not two halves.
            const int dlugosc = zastapione.at(i).isHighSurrogate() && i + 1 < zastapione.size() ? 2 : 1;
            znaki << zastapione.mid(i, dlugosc);
            i += dlugosc - 1;
        }
        // With 31 or more characters, the first 30 are listed, followed by an ellipsis.
        constexpr int kNajwyzej = 30;
        QString lista = QStringList(znaki.mid(0, kNajwyzej)).join(QLatin1Char(' '));
        if (znaki.size() > kNajwyzej)
            lista += QStringLiteral(" …");
        platform::showMessage(QStringLiteral("Eksport został zakończony, ale w stronie kodowej Windows-1250 nie można "
                                             "zapisać znaków: %1\nW pliku stoi w ich miejscu znak „?”.")
                                  .arg(lista),
                              platform::Icon::Warning);
    } else {
        platform::showMessage(QStringLiteral("Eksport został zakończony pomyślnie."));
    }
}

void TFormBazaNabywcow::WczytajCSV()
{
    // The import window gets the grid's dataset and the register's title before it is shown.
    TFormImportCSV *import = FormImportCSV();
    import->PrzygotujImport(FZbior, QStringLiteral("Kartoteka osób / firm"));
    import->exec();
}
