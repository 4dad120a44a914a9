#include "app/WidokRejestru.h"

#include "app/Konfiguracja.h"
#include "platform/DatasetColumnsModel.h"
#include "app/PasekFiltru.h"
#include "platform/Clock.h"
#include "platform/DatasetModel.h"
#include "platform/HtmlLabel.h"
#include "platform/Messages.h"
#include "store/BazaDanych.h"

#include <QAction>
#include <QFontMetricsF>
#include <cmath>
#include <QHeaderView>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The grid's columns: field, header, width, alignment. Column 0 is the fixed
// row-marker column with no field.
struct KolumnaSiatki {
    const char *pole;
    const char *naglowek;
    int szerokosc;
    Qt::Alignment wyrownanie;
    const char *najszerszy; // the widest text the column can show, when it has one
};
const KolumnaSiatki kKolumny[] = {
    {"", "", 20, Qt::AlignLeft, ""},
    {"typ_dok", "Typ", 90, Qt::AlignHCenter, "Przelew/Wpłata"},
    {"wplata", "Wpłata", 51, Qt::AlignHCenter, "Tak"},
    {"data_wystawienia", "Data", 87, Qt::AlignRight, "28-08-2028"},
    {"obiorca_skrot", "Odb. skrót", 64, Qt::AlignLeft, ""},
    {"odbiorca", "Odbiorca", 150, Qt::AlignLeft, ""},
    {"odbiorca_konto", "Odb. konto", 100, Qt::AlignLeft, ""},
    {"zleceniodawca_skrot", "Zlec. skrót", 64, Qt::AlignLeft, ""},
    {"zlec", "Zleceniodawca", 150, Qt::AlignLeft, ""},
    {"zlec_konto", "Zlec. konto", 100, Qt::AlignLeft, ""},
    {"kwota", "Kwota", 64, Qt::AlignRight, "999 999 999,99"},
    {"waluta", "Waluta", 60, Qt::AlignHCenter, "PLN"},
    {"wplata_kwota", "Wpłacono", 80, Qt::AlignRight, "999 999 999,99"},
    {"DoZaplaty", "Do zapłaty", 80, Qt::AlignRight, "-999 999 999,99"},
    {"oplata", "Opłata", 110, Qt::AlignRight, "999 999 999,99"},
    {"termin_platnosci_data", "Termin płatności", 64, Qt::AlignRight, "28-08-2028"},
    {"bnk_tytulem", "Tytułem", 64, Qt::AlignLeft, ""},
    {"bnk_tytulem_cd", "Tytułem cd.", 80, Qt::AlignLeft, ""},
};
constexpr int kLiczbaKolumn = 18;

// The header's sort arrow points up for an ascending order and down for a
// descending one, as in spreadsheets (Qt's own styles draw it the other way).
class StylNaglowka : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *opcje, QPainter *p,
                       const QWidget *widget) const override
    {
        const auto *h = qstyleoption_cast<const QStyleOptionHeader *>(opcje);
        if (element == PE_IndicatorHeaderArrow && h) {
            QStyleOptionHeader odwrotnie(*h);
            if (h->sortIndicator == QStyleOptionHeader::SortUp)
                odwrotnie.sortIndicator = QStyleOptionHeader::SortDown;
            else if (h->sortIndicator == QStyleOptionHeader::SortDown)
                odwrotnie.sortIndicator = QStyleOptionHeader::SortUp;
            QProxyStyle::drawPrimitive(element, &odwrotnie, p, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, opcje, p, widget);
    }
};

// The register's grid: whole rows are selected, and the highlighted row is
// always the current row, the one the commands act on. Keys that move the
// current row select it (Ctrl with an arrow, Home or End too); Ctrl+Home and
// Ctrl+End go to the first and last row and keep the column.
class SiatkaPrzelewow : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction akcja, Qt::KeyboardModifiers modyfikatory) override
    {
        const QModelIndex biezacy = currentIndex();
        if ((modyfikatory & Qt::ControlModifier) && (akcja == MoveHome || akcja == MoveEnd) && model()
            && model()->rowCount() > 0) {
            const int kolumna = biezacy.isValid() ? biezacy.column() : columnAt(0);
            return model()->index(akcja == MoveHome ? 0 : model()->rowCount() - 1, std::max(kolumna, 0));
        }
        return QTableView::moveCursor(akcja, modyfikatory);
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override
    {
        if (event && event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<const QKeyEvent *>(event);
            const bool ruch = k->key() != Qt::Key_Space && k->key() != Qt::Key_Select;
            if (ruch && !(k->modifiers() & Qt::ShiftModifier))
                return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        }
        return QTableView::selectionCommand(index, event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        QTableView::keyPressEvent(event);
        UzgodnijZaznaczenie();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QTableView::mouseReleaseEvent(event);
        UzgodnijZaznaczenie();
    }

private:
    // After Ctrl+click or Ctrl+Space took the highlight off the current row,
    // the current row becomes the nearest highlighted one; with none left,
    // the current row stays highlighted.
    void UzgodnijZaznaczenie()
    {
        QItemSelectionModel *z = selectionModel();
        const QModelIndex biezacy = currentIndex();
        if (!z || !biezacy.isValid() || z->isRowSelected(biezacy.row(), QModelIndex()))
            return;
        const QModelIndexList wiersze = z->selectedRows(biezacy.column());
        if (wiersze.isEmpty()) {
            z->select(biezacy, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            return;
        }
        QModelIndex najblizszy = wiersze.first();
        for (const QModelIndex &i : wiersze)
            if (std::abs(i.row() - biezacy.row()) < std::abs(najblizszy.row() - biezacy.row()))
                najblizszy = i;
        z->setCurrentIndex(najblizszy, QItemSelectionModel::NoUpdate);
    }
};

} // namespace

TWidokRejestru::TWidokRejestru(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("widokRejestru"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    FPasekFiltru = new TPasekFiltru(this);
    v->addWidget(FPasekFiltru);
    BudujSiatke();
    v->addWidget(FSiatka, 1);
    FPodsumowanie = new platform::HtmlLabel(this);
    FPodsumowanie->setObjectName(QStringLiteral("podsumowanie"));
    FPodsumowanie->setMinimumHeight(22);
    v->addWidget(FPodsumowanie);
    FMenuKolumn = new QMenu(this);
    FMenuKolumn->setObjectName(QStringLiteral("menuKolumn"));

    connect(FPasekFiltru, &TPasekFiltru::FiltrZmieniony, this, &TWidokRejestru::OdswiezListe);
    connect(FPasekFiltru->FUsunFiltrPrzycisk, &QAbstractButton::clicked, this, &TWidokRejestru::UsunFiltr);
}

void TWidokRejestru::BudujSiatke()
{
    FSiatka = new SiatkaPrzelewow(this);
    FSiatka->setObjectName(QStringLiteral("siatkaPrzelewow"));
    FSiatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    FSiatka->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FSiatka->setAlternatingRowColors(true);
    FSiatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FSiatka->verticalHeader()->setVisible(false);
    FSiatka->verticalHeader()->setDefaultSectionSize(20);
    FSiatka->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FSiatka->setWordWrap(false);
    QHeaderView *h = FSiatka->horizontalHeader();
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(false);
    h->setHighlightSections(false);
    h->setMinimumSectionSize(0);
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *styl = new StylNaglowka;
    styl->setParent(h);
    h->setStyle(styl);
    FSiatka->setContextMenuPolicy(Qt::CustomContextMenu);
    FSiatka->viewport()->installEventFilter(this);

    QList<platform::DatasetColumnsModel::Column> kolumny;
    for (const KolumnaSiatki &k : kKolumny)
        kolumny.append({QString::fromLatin1(k.pole), QString::fromUtf8(k.naglowek), k.wyrownanie});
    auto *zrodlo = new platform::DatasetModel(&DataModuleFak->Przelewy, this);
    FSiatka->setModel(new platform::DatasetColumnsModel(zrodlo, kolumny, this));
    // The grid's current row is the dataset's current row, both ways.
    connect(FSiatka->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &biezacy) {
                platform::Dataset &ds = DataModuleFak->Przelewy;
                if (biezacy.isValid() && ds.isActive() && ds.recNo() != biezacy.row())
                    ds.moveTo(biezacy.row());
                emit ListaZmieniona();
            });
    connect(&DataModuleFak->Przelewy, &platform::Dataset::currentRowChanged, this, [this](int wiersz) {
        const QModelIndex biezacy = FSiatka->currentIndex();
        if (wiersz >= 0 && (!biezacy.isValid() || biezacy.row() != wiersz))
            FSiatka->selectRow(wiersz);
    });
    // A column is at least as wide as the widest value it can hold, so no
    // amount or date is ever cut short at the window's font, ...
    // The cell's text margins, its grid line and a pixel for the rounding of
    // the glyphs' advances.
    const QFontMetricsF fm(FSiatka->font());
    const int marginesy = 2 * (FSiatka->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FSiatka) + 1) + 2;
    for (int i = 0; i < kLiczbaKolumn; ++i) {
        const QString najszerszy = QString::fromUtf8(kKolumny[i].najszerszy);
        const int potrzeba =
            najszerszy.isEmpty() ? 0 : static_cast<int>(std::ceil(fm.horizontalAdvance(najszerszy))) + marginesy;
        // ... and as its caption in the header.
        const int podpis = i == 0 ? 0 : h->sectionSizeHint(i);
        h->resizeSection(i, std::max({kKolumny[i].szerokosc, potrzeba, podpis}));
    }
    h->setSectionResizeMode(0, QHeaderView::Fixed);

    connect(h, &QHeaderView::sectionClicked, this, &TWidokRejestru::SortujWedlugKolumny);
    connect(h, &QHeaderView::customContextMenuRequested, this,
            [this, h](const QPoint &p) { PokazMenuKolumn(h->mapToGlobal(p)); });
    connect(FSiatka, &QTableView::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!FSiatka->indexAt(p).isValid())
            return;
        // The selection stays as it is: the menu's commands act on the current row
        // or on the selected rows.
        emit MenuWierszaWywolane(FSiatka->viewport()->mapToGlobal(PozycjaMyszy));
    });
}

void TWidokRejestru::PokazMenuKolumn(const QPoint &globalPos)
{
    FMenuKolumn->clear();
    QHeaderView *h = FSiatka->horizontalHeader();
    for (int i = 1; i < kLiczbaKolumn; ++i) { // never the fixed first column
        QAction *a = FMenuKolumn->addAction(QString::fromUtf8(kKolumny[i].naglowek));
        a->setData(i);
        a->setCheckable(true);
        a->setChecked(!h->isSectionHidden(i) && h->sectionSize(i) > 0);
        connect(a, &QAction::toggled, this, [h, i](bool widoczna) {
            // A column shown again gets width 60; a hidden one keeps no width.
            if (widoczna) {
                h->showSection(i);
                h->resizeSection(i, 60);
            } else {
                h->hideSection(i);
            }
        });
    }
    FMenuKolumn->popup(globalPos);
}

QString TWidokRejestru::UkladSiatki() const
{
    const QHeaderView *h = FSiatka->horizontalHeader();
    _UkladSiatki u;
    u.liczba = kLiczbaKolumn;
    for (int i = 0; i < kLiczbaKolumn; ++i) {
        u.szerokosci.append(h->isSectionHidden(i) ? 0 : h->sectionSize(i));
        u.kolejnosc.append(h->logicalIndex(i));
        u.widoczne.append(true);
    }
    return TekstUkladuSiatki(u);
}

bool TWidokRejestru::ZastosujUkladSiatki(const QString &tekst)
{
    const auto u = CzytajUkladSiatki(tekst, kLiczbaKolumn);
    if (!u)
        return false; // the grid keeps its own layout
    QHeaderView *h = FSiatka->horizontalHeader();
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

void TWidokRejestru::OdswiezListe()
{
    if (BlokadaFiltru)
        return;
    const _FiltrListy filtr = FPasekFiltru->Stan();
    const _Warunek w = ZbudujWarunek(filtr, platform::today());
    if (filtr.typDaty == 0)
        FPasekFiltru->UstawZakres(w.od, w.do_);
    Warunek = w.warunek;
    const QString select = ZapytanieListy(Warunek, Sortowanie);
    if (!w.blad.isEmpty()) {
        // The filter cannot be read: the list stays empty and the user learns why.
        DataModuleFak->Przelewy.close();
        FPodsumowanie->setText(TekstPodsumowania(0, 0, 0, 0));
        emit ListaZmieniona();
        platform::showMessage(w.blad, platform::Icon::Warning);
        FPasekFiltru->WskazPoleKwoty(w.bladKolumna);
        return;
    }
    if (!DataModuleFak->Baza.isOpen()) {
        // No file open (a failed open): the empty list has no figures either,
        // not those of the file shown before, nor zeros that would say the
        // register is empty.
        FPodsumowanie->setText(QString());
        emit ListaZmieniona();
        return;
    }
    try {
        DataModuleFak->Przelewy.close();
        DataModuleFak->Przelewy.setSql(select);
        DataModuleFak->Przelewy.open();
        PokazPodsumowanie();
    } catch (const std::exception &) {
        BezListyIPodsumowania();
        platform::showMessage(KomunikatBleduZapytania(std::current_exception(), select), platform::Icon::Error);
    }
    emit ListaZmieniona();
}

void TWidokRejestru::BezListyIPodsumowania()
{
    // The list and its figures come from one file in one state: when either
    // query fails (a damaged page that only one of them reaches), neither is
    // shown, so no figures stand under an empty list, nor rows that cannot be
    // read above figures of another file. Zeros would be figures too: those
    // of an empty register, which the file may well not be.
    DataModuleFak->Przelewy.close();
    FPodsumowanie->setText(QString());
}

void TWidokRejestru::PokazPodsumowanie()
{
    platform::Dataset &q = DataModuleFak->Zapytanie;
    // Run here rather than through WykonajSQL, which would hide the cause
    // (a file held by another program) that the caller tells the user.
    q.close();
    q.setSql(ZapytaniePodsumowania(Warunek));
    q.open();
    if (q.isEmpty())
        throw platform::DatabaseError(platform::DatabaseError::Kind::General,
                                      QStringLiteral("Błąd w zapytaniu: ") + ZapytaniePodsumowania(Warunek));
    const int liczba = static_cast<int>(q.fieldByName(QStringLiteral("liczba")).asInteger());
    const double s1 = q.fieldByName(QStringLiteral("s1")).asFloat();
    const double s2 = q.fieldByName(QStringLiteral("s2")).asFloat();
    const double op = q.fieldByName(QStringLiteral("op")).asFloat();
    FPodsumowanie->setText(TekstPodsumowania(liczba, s1, s2, op));
}

void TWidokRejestru::OdswiezIWskaz(int idp)
{
    OdswiezListe();
    if (DataModuleFak->Przelewy.isActive())
        DataModuleFak->Przelewy.locate(QStringLiteral("IDP"), QString::number(idp));
}

bool TWidokRejestru::JestListaPrzelewow() const
{
    return DataModuleFak && DataModuleFak->Baza.isOpen() && DataModuleFak->Przelewy.isActive()
           && !DataModuleFak->Przelewy.isEmpty();
}

void TWidokRejestru::UsunFiltr()
{
    BlokadaFiltru = true;
    FPasekFiltru->Wyczysc();
    BlokadaFiltru = false;
    OdswiezListe();
}

void TWidokRejestru::SortujWedlugKolumny(int kolumna)
{
    if (kolumna <= 0 || kolumna >= kLiczbaKolumn)
        return;
    // Each click on a column flips its direction; a new column starts ascending.
    FSortMalejaco = kolumna == FOstatniaKolumnaSortu ? !FSortMalejaco : false;
    FOstatniaKolumnaSortu = kolumna;
    QHeaderView *h = FSiatka->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(kolumna, FSortMalejaco ? Qt::DescendingOrder : Qt::AscendingOrder);
    const QString pole = QString::fromLatin1(kKolumny[kolumna].pole);
    Sortowanie = pole == QLatin1String("DoZaplaty") ? QStringLiteral(" order by 1")
                                                     : QStringLiteral(" order by ") + pole;
    Sortowanie += FSortMalejaco ? QStringLiteral(" desc") : QStringLiteral(" asc");
    OdswiezListe();
}

bool TWidokRejestru::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FSiatka->viewport() && event->type() == QEvent::MouseButtonPress)
        PozycjaMyszy = static_cast<QMouseEvent *>(event)->position().toPoint();
    return QWidget::eventFilter(watched, event);
}
