/*
 * The doctor register dialog over DataModuleFak->Lekarze. The three filter combos, the Enter key
 * in any of them (caught by eventFilter) and header clicks (which store an ORDER BY clause in
 * Sortowanie) all end in ZmianaFiltru. ZmianaFiltru builds the statement with ZapytanieLekarzy and
 * reopens the dataset. The grid shows the dataset through TModelLekarzy, and its current row moves
 * the dataset's current row; editing, deleting and the doctor editor act on that row.
 * UstawTrybWyboru is meant to run before each showing: it rebinds the grid when the data module
 * has changed and reads a list that is not open yet.
 */
#include "prescriptions/LekarzeLista.h"

#include "platform/Appearance.h"
#include "platform/DatasetModel.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "prescriptions/LekarzEdycja.h"
#include "prescriptions/OknoRecept.h"
#include "store/BazaDanych.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Columns of the grid: field and caption (the field's own caption in the data
// module is the older wording).
const struct {
    // Matched against the dataset's field names, ignoring case, to give the caption.
    const char *pole;
    const char *naglowek;
    // Minimum width in pixels. UstawSzerokosciKolumn applies these widths by position, while the
    // captions are matched by name.
    int szerokosc;
} kKolumny[] = {{"idl", "ID", 40},
                {"kodLekarza", "PESEL", 100},
                {"nazwa1", "Nazwa lekarza", 170},
                {"nazwa2", "Nazwa c.d.", 150},
                {"numer_umowy", "Nr prawa wyk. zawodu", 140}};

class TModelLekarzy : public platform::DatasetModel {
public:
    using platform::DatasetModel::DatasetModel;
    // A known field gets its caption from kKolumny only for the horizontal display role of an
    // active dataset. Any other section or role falls through to the base model, except vertical
    // sections, which return an empty value for every role.
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola) const override
    {
        if (orientacja == Qt::Horizontal && rola == Qt::DisplayRole && dataset() && dataset()->isActive()
            && sekcja >= 0 && sekcja < dataset()->fieldCount()) {
            const QString pole = dataset()->field(sekcja).name();
            for (const auto &k : kKolumny)
                if (pole.compare(QLatin1String(k.pole), Qt::CaseInsensitive) == 0)
                    return QString::fromUtf8(k.naglowek);
        }
        if (orientacja == Qt::Vertical)
            return QVariant();   // the row indicator column shows no numbers
        return platform::DatasetModel::headerData(sekcja, orientacja, rola);
    }
};

} // namespace

// The "(1=1)" lets each filter begin with " and". The number and PESEL match as prefixes, because
// % is appended before quoting, and the name uses sqlLikeContains. For example, numer "12" with
// everything else empty gives "select * from LEKARZE where (1=1)  and numer_umowy like" followed
// by the quoted 12%, then " order by nazwa1". A non-empty `sortowanie` is appended as it stands,
// so it must carry its own leading space and ORDER BY.
QString ZapytanieLekarzy(const QString &numer, const QString &pesel, const QString &nazwa, const QString &sortowanie)
{
    QString warunek = QStringLiteral("(1=1) ");
    if (!numer.isEmpty())
        warunek += QStringLiteral(" and numer_umowy like ") + platform::sqlQuote(numer + QLatin1Char('%'));
    if (!pesel.isEmpty())
        warunek += QStringLiteral(" and  kodLekarza like ") + platform::sqlQuote(pesel + QLatin1Char('%'));
    if (!nazwa.isEmpty())
        warunek += QStringLiteral(" and nazwa1 like ") + platform::sqlLikeContains(nazwa);
    return QStringLiteral("select * from LEKARZE where ") + warunek
           + (sortowanie.isEmpty() ? QStringLiteral(" order by nazwa1") : sortowanie);
}

TFormBazaLekarzy::TFormBazaLekarzy(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBazaLekarzy"));
    setWindowTitle(QStringLiteral("Baza lekarzy"));
    setModal(true);
    platform::useWindowFont(this);

    // The combo is editable but never adds typed text to its own list. The event filter is
    // installed on both the combo and its line edit, because key presses can reach either one.
    auto filtr = [this](const char *nazwa) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nazwa));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->installEventFilter(this);
        c->installEventFilter(this);
        return c;
    };
    FNazwaCombo = filtr("FNazwaCombo");
    FPeselCombo = filtr("FPeselCombo");
    FNumerCombo = filtr("FNumerCombo");
    FUsunFiltrButton = new QPushButton(QStringLiteral("Usuń filtr"), this);
    FUsunFiltrButton->setObjectName(QStringLiteral("FUsunFiltrButton"));
    FUsunFiltrButton->setToolTip(QStringLiteral("Usuń filtr"));
    auto *pasek = new QGridLayout;
    pasek->addWidget(new QLabel(QStringLiteral("Nazwa lekarza"), this), 0, 0);
    pasek->addWidget(new QLabel(QStringLiteral("PESEL"), this), 0, 1);
    pasek->addWidget(new QLabel(QStringLiteral("Nr prawa wyk. zawodu"), this), 0, 2);
    pasek->addWidget(FNazwaCombo, 1, 0);
    pasek->addWidget(FPeselCombo, 1, 1);
    pasek->addWidget(FNumerCombo, 1, 2);
    pasek->addWidget(FUsunFiltrButton, 1, 3);
    pasek->setColumnStretch(0, 2);
    pasek->setColumnStretch(1, 1);
    pasek->setColumnStretch(2, 1);

    FLekarzeGrid = new QTableView(this);
    FLekarzeGrid->setObjectName(QStringLiteral("FLekarzeGrid"));
    FLekarzeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FLekarzeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FLekarzeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FLekarzeGrid->setAlternatingRowColors(true);
    FLekarzeGrid->setWordWrap(false);
    FLekarzeGrid->verticalHeader()->setDefaultSectionSize(20);
    // Narrow because the model returns no vertical header text.
    FLekarzeGrid->verticalHeader()->setFixedWidth(12);   // the row indicator column
    FLekarzeGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *h = FLekarzeGrid->horizontalHeader();
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setSortIndicatorShown(false);
    PodlaczListe();
    connect(h, &QHeaderView::sectionClicked, this, &TFormBazaLekarzy::PoKliknieciuNaglowka);
    // A double click opens the editor only when there is a row to edit.
    connect(FLekarzeGrid, &QTableView::doubleClicked, this, [this] {
        if (JestLista())
            EdytujLekarza();
    });

    FDodajButton = new QPushButton(QStringLiteral("Dodaj"), this);
    FDodajButton->setObjectName(QStringLiteral("FDodajButton"));
    FEdytujButton = new QPushButton(QStringLiteral("Edytuj"), this);
    FEdytujButton->setObjectName(QStringLiteral("FEdytujButton"));
    FUsunButton = new QPushButton(QStringLiteral("Usuń"), this);
    FUsunButton->setObjectName(QStringLiteral("FUsunButton"));
    for (QPushButton *b : {FUsunFiltrButton, FDodajButton, FEdytujButton, FUsunButton})
        b->setAutoDefault(false);   // Enter belongs to the filter fields
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(FDodajButton);
    przyciski->addWidget(FEdytujButton);
    przyciski->addWidget(FUsunButton);
    przyciski->addStretch(1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(pasek);
    v->addWidget(FLekarzeGrid, 1);
    v->addLayout(przyciski);
    setFixedSize(680, 460);

    connect(FUsunFiltrButton, &QPushButton::clicked, this, &TFormBazaLekarzy::UsunFiltr);
    connect(FDodajButton, &QPushButton::clicked, this, &TFormBazaLekarzy::DodajLekarza);
    connect(FEdytujButton, &QPushButton::clicked, this, &TFormBazaLekarzy::EdytujLekarza);
    connect(FUsunButton, &QPushButton::clicked, this, &TFormBazaLekarzy::UsunLekarza);
    // activated fires only when an entry is picked; typing alone rereads nothing until Enter is
    // pressed.
    for (QComboBox *c : {FNazwaCombo, FPeselCombo, FNumerCombo})
        connect(c, &QComboBox::activated, this, &TFormBazaLekarzy::ZmianaFiltru);
}

void TFormBazaLekarzy::PodlaczListe()
{
    // The old model is deleted only after the grid holds the new one, so the grid never points to
    // a freed model.
    QAbstractItemModel *stary = FLekarzeGrid->model();
    FLekarzeGrid->setModel(new TModelLekarzy(&DataModuleFak->Lekarze, this));
    delete stary;
    // The grid's current row is the dataset's current row.
    connect(FLekarzeGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex &biezacy) {
                platform::Dataset &ds = DataModuleFak->Lekarze;
                // The check stops a redundant move when the grid follows the dataset, for example
                // from selectRow after a reset.
                if (biezacy.isValid() && ds.isActive() && ds.recNo() != biezacy.row())
                    ds.moveTo(biezacy.row());
            });
    // Each reread resets the model: the widths are applied again and the grid selects the
    // dataset's current row, keeping the two in step.
    connect(FLekarzeGrid->model(), &QAbstractItemModel::modelReset, this, [this] {
        UstawSzerokosciKolumn();
        platform::Dataset &ds = DataModuleFak->Lekarze;
        if (ds.isActive() && ds.recNo() >= 0)
            FLekarzeGrid->selectRow(ds.recNo());
    });
    // A list read before the window showed it brings no reset: the widths are set now too.
    UstawSzerokosciKolumn();
}

void TFormBazaLekarzy::UstawSzerokosciKolumn()
{
    QHeaderView *naglowek = FLekarzeGrid->horizontalHeader();
    // Bounded by both counts, so columns beyond the table keep their default width. For example, a
    // table width of 100 with a heading hint of 120 gives 120.
    for (int i = 0; i < naglowek->count() && i < int(std::size(kKolumny)); ++i) {
        // Never narrower than the heading, so that it reads whole in any font.
        const int naglowekSzerokosc = naglowek->sectionSizeHint(i);
        naglowek->resizeSection(i, qMax(kKolumny[i].szerokosc, naglowekSzerokosc));
    }
}

void TFormBazaLekarzy::UstawTrybWyboru()
{
    // Cleared in case a filter block was left set, so the read below is not skipped.
    BlokadaFiltru = false;
    // The list follows the data module of the moment (a new one after a reconnect).
    auto *model = static_cast<platform::DatasetModel *>(FLekarzeGrid->model());
    if (model->dataset() != &DataModuleFak->Lekarze)
        PodlaczListe();
    // A list not read yet is read now, so stored doctors never look lost.
    if (!DataModuleFak->Lekarze.isActive())
        ZmianaFiltru();
}

bool TFormBazaLekarzy::JestLista() const
{
    const platform::Dataset &ds = DataModuleFak->Lekarze;
    return ds.isActive() && !ds.isEmpty();
}

void TFormBazaLekarzy::ZmianaFiltru()
{
    // Returns quietly while blocked, without a data module, or with the database closed; the list
    // then stays as it was.
    if (BlokadaFiltru || !DataModuleFak || !DataModuleFak->Baza.isOpen())
        return;
    const QString select = ZapytanieLekarzy(FNumerCombo->currentText(), FPeselCombo->currentText(),
                                            FNazwaCombo->currentText(), Sortowanie);
    platform::Dataset &ds = DataModuleFak->Lekarze;
    try {
        // The dataset is closed before its statement is replaced and opened again with the new
        // filter and sort.
        ds.close();
        ds.setSql(select);
        ds.open();
    } catch (const std::exception &e) {
        // A file held by another program or not writable is told with its cause.
        platform::showMessage(platform::isFileError(e) ? QStringLiteral("Błąd w zapytaniu.\n") + recepty::TekstBledu(e)
                                                       : QStringLiteral("Błąd w zapytaniu: ") + select,
                              platform::Icon::Error);
    }
}

void TFormBazaLekarzy::UsunFiltr()
{
    // The three fields are emptied and then one rebuild runs with no filter, keeping the current
    // Sortowanie.
    BlokadaFiltru = true;
    FNumerCombo->setEditText(QString());
    FPeselCombo->setEditText(QString());
    FNazwaCombo->setEditText(QString());
    BlokadaFiltru = false;
    ZmianaFiltru();
}

void TFormBazaLekarzy::PoKliknieciuNaglowka(int kolumna)
{
    platform::Dataset &ds = DataModuleFak->Lekarze;
    if (!ds.isActive() || kolumna < 0 || kolumna >= ds.fieldCount())
        return;
    // A click on the sorted column turns its direction; another column starts ascending.
    FSortMalejaco = kolumna == FKolumnaSortu ? !FSortMalejaco : false;
    FKolumnaSortu = kolumna;
    QHeaderView *h = FLekarzeGrid->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(kolumna, FSortMalejaco ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The clause uses the dataset field at that column index; if field 2 is nazwa1, a first click
    // gives " order by nazwa1 asc".
    Sortowanie = QStringLiteral(" order by ") + ds.field(kolumna).name()
                 + (FSortMalejaco ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    ZmianaFiltru();
}

void TFormBazaLekarzy::DodajLekarza()
{
    TFormLekarzDodaj &edytor = FormLekarzDodaj();
    // Presets left by the print window are cleared, so a doctor added here starts empty.
    edytor.WyczyscDomyslne();
    edytor.PrzygotujFormularz(true);
    edytor.exec();
}

void TFormBazaLekarzy::EdytujLekarza()
{
    if (!JestLista())
        return;
    TFormLekarzDodaj &edytor = FormLekarzDodaj();
    edytor.WyczyscDomyslne();
    // Edits the dataset's current row, which is the row selected in the grid.
    edytor.PrzygotujFormularz(false);
    edytor.exec();
}

void TFormBazaLekarzy::UsunLekarza()
{
    if (!JestLista())
        return;
    // Nothing is deleted unless PytanieTakNie returns true.
    if (!DataModuleFak->PytanieTakNie(QStringLiteral("Czy chcesz usunąć wybranego lekarza?"), 1))
        return;
    try {
        // Removes the dataset's current row; a failure is only reported.
        DataModuleFak->Lekarze.remove();
    } catch (const std::exception &e) {
        platform::showMessage(recepty::TekstBledu(e), platform::Icon::Error);
    }
}

bool TFormBazaLekarzy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only Return or Enter in one of the three filters is consumed, which rereads the list and
    // keeps the key from reaching the dialog; every other event goes to the base filter.
    if (zdarzenie->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(zdarzenie);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            for (QComboBox *c : {FNazwaCombo, FPeselCombo, FNumerCombo})
                if (obiekt == c || obiekt == c->lineEdit()) {
                    ZmianaFiltru();
                    return true;
                }
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

TFormBazaLekarzy &FormBazaLekarzy()
{
    // Made once on first use and kept for the whole run, along with its filter texts and sort.
    static TFormBazaLekarzy *okno = new TFormBazaLekarzy;
    return *okno;
}
