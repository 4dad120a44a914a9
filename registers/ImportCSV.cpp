/*
 * Imports the lines of a CSV file as new rows of a dataset. A modal dialog reads the file's first
 * line into a list of columns. Each column is tied to an importable field, either by hand through
 * the field combo or by equal names through Automapuj. PrzygotujImport must run first: it sets the
 * dataset and fills the combo from PolaImportu. Importuj reuses the parse cached by Wczytaj and
 * hands it, with the mapping from Powiazania, to ImportujWiersze. ImportujWiersze converts each
 * value with WartoscPola and commits only when no line failed.
 */
#include "registers/ImportCSV.h"

#include "platform/Appearance.h"
#include "platform/BusyCursor.h"
#include "platform/Dataset.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/Widgets.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using platform::DatabaseError;
using platform::Dataset;

namespace {
// Custom item-data role that holds the field's name in column 1, beside the label shown there.
constexpr int kRolaPola = Qt::UserRole + 1;
// Shown for an unmapped column; PoZmianieZaznaczenia also compares column 1's text against it to
// decide whether a newly checked row still needs a field.
const QString kBrak = QStringLiteral("-");
} // namespace

// A field with a tag of 0 or below never appears, so it can be neither picked by hand nor matched
// by Automapuj.
QList<_PoleImportu> PolaImportu(Dataset &zbior)
{
    QList<_PoleImportu> pola;
    for (int i = 0; i < zbior.fieldCount(); ++i) {
        const platform::Field f = zbior.field(i);
        if (f.tag() > 0)
            pola.append({f.displayLabel(), f.name()});
    }
    return pola;
}

QList<_PowiazaniePola> PowiazaniaZNaglowka(const QStringList &naglowek)
{
    QList<_PowiazaniePola> p;
    for (const QString &k : naglowek) {
        _PowiazaniePola w;
        w.kolumna = k;
        p.append(w);
    }
    return p;
}

// Every row is reset first, so a mapping made by hand is dropped unless its column name matches
// some label. The compare is exact and case-sensitive: a column "Nazwa" matches only a label
// "Nazwa".
void Automapuj(QList<_PowiazaniePola> &powiazania, const QList<_PoleImportu> &pola)
{
    for (_PowiazaniePola &w : powiazania) {
        w.zaznaczone = false;
        w.etykieta = kBrak;
        w.pole.clear();
        for (const _PoleImportu &p : pola) {
            if (w.kolumna == p.etykieta) {
                w.zaznaczone = true;
                w.etykieta = p.etykieta;
                w.pole = p.pole;
            }
        }
    }
}

// Returning nullopt makes ImportujWiersze skip setValue, so the field keeps whatever value append
// gave it rather than getting an empty one.
std::optional<QVariant> WartoscPola(int tag, const QString &tekst)
{
    switch (tag) {
    // These tags take the text unchanged, spaces included.
    case 10:
    case 60:
        return QVariant(tekst);
    case 20: {
        bool ok = false;
        // Surrounding spaces are dropped, so " 42 " gives 42. "4.2" or an empty text fails and
        // leaves the field unset.
        const qint64 v = tekst.trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
    }
    case 30: {
        const auto v = LiczbaZTekstu(tekst);
        return v ? std::optional<QVariant>(QVariant(*v)) : std::nullopt;
    }
    case 40: {
        // Only a day-month-year text joined by dashes parses. Any other form gives an invalid date
        // and leaves the field unset.
        const QDate d = QDate::fromString(tekst.trimmed(), QStringLiteral("d-M-yyyy"));
        return d.isValid() ? std::optional<QVariant>(QVariant(platform::dayNumber(d))) : std::nullopt;
    }
    case 50: {
        static const QStringList tak{QStringLiteral("t"),   QStringLiteral("T"),   QStringLiteral("Y"),
                                     QStringLiteral("y"),   QStringLiteral("1"),   QStringLiteral("tak"),
                                     QStringLiteral("TAK"), QStringLiteral("Tak")};
        // The text is not trimmed and is matched exactly against the list. "Tak" gives 1, while "
        // tak" or "Nie" gives 0, so a boolean field is always set.
        return QVariant(tak.contains(tekst) ? 1 : 0);
    }
    default:
        return std::nullopt;
    }
}

namespace {

const QString kNicNieWczytano = QStringLiteral("Nie wczytano żadnych danych.");

// What is wrong with one line with more values than the header has columns.
QString ZaDuzoPol(int linia, int pol, int kolumn)
{
    return QStringLiteral("Linia %1 ma %2, a pierwsza linia pliku (nagłówek) ma %3.")
        .arg(linia)
        .arg(Odmiana(pol, QStringLiteral("pole"), QStringLiteral("pola"), QStringLiteral("pól")),
             Odmiana(kolumn, QStringLiteral("pole"), QStringLiteral("pola"), QStringLiteral("pól")));
}

// One message naming every faulty line, so that the user mends the file once:
// the first ten lines, then how many more.
QString KomunikatBledow(const QStringList &bledy)
{
    // With one error, the message is that line's text followed by the "nothing loaded" sentence,
    // without a count.
    if (bledy.size() == 1)
        return bledy.constFirst() + QLatin1Char(' ') + kNicNieWczytano;
    constexpr int kPokazane = 10;
    QString t = QStringLiteral("%1 Błędy są w %2 liniach pliku:").arg(kNicNieWczytano).arg(bledy.size());
    for (int i = 0; i < bledy.size() && i < kPokazane; ++i)
        t += QLatin1Char('\n') + bledy.at(i);
    if (bledy.size() > kPokazane) {
        // With 13 faulty lines, 10 are listed and reszta is 3, passed to Odmiana with the three
        // forms of the phrase.
        const int reszta = static_cast<int>(bledy.size()) - kPokazane;
        t += QStringLiteral("\n… i jeszcze ")
             + Odmiana(reszta, QStringLiteral("linia z błędem"), QStringLiteral("linie z błędami"),
                       QStringLiteral("linii z błędami"))
             + QLatin1Char('.');
    }
    return t;
}

} // namespace

_WynikImportu ImportujWiersze(Dataset &zbior, const _PlikCSV &plik, const QList<_PowiazaniePola> &powiazania)
{
    _WynikImportu wynik;
    // A parse error from the reader is passed on unchanged, and the dataset is not touched.
    if (!plik.blad.isEmpty()) {
        wynik.blad = plik.blad;
        return wynik;
    }
    if (plik.wiersze.isEmpty()) {
        wynik.blad = QStringLiteral("Plik jest pusty!");
        return wynik;
    }
    // The header's column count: a data line may have fewer values, but not more.
    const int kolumn = static_cast<int>(powiazania.size());
    // Per column of the file: the field it fills and its tag (-1: not imported).
    QVector<int> pole(kolumn, -1);
    QVector<int> tag(kolumn, 0);
    for (int j = 0; j < kolumn; ++j) {
        const _PowiazaniePola &p = powiazania.at(j);
        if (!p.zaznaczone || p.pole.isEmpty())
            continue;
        // A mapped name the dataset no longer has leaves its column at -1, so it is skipped rather
        // than refused.
        if (const auto f = zbior.findField(p.pole)) {
            pole[j] = f->index();
            tag[j] = f->tag();
        }
    }

    // Every faulty line is named; the rows of the good lines are rolled back when there is any.
    QStringList bledy;
    try {
        // Opened before the transaction starts, so an open failure lands in the outer catch as a
        // single error.
        if (!zbior.isActive())
            zbior.open();
        platform::Connection::Transaction transakcja(*zbior.connection());
        // A view over the dataset is told once, when the list is read again below,
        // not once per row.
        const QSignalBlocker cisza(&zbior);
        // Starts at 1 because row 0 is the header.
        for (int i = 1; i < plik.wiersze.size(); ++i) {
            const _WierszCSV &w = plik.wiersze.at(i);
            // Checked before append, so an over-long line never leaves a half-filled row behind.
            if (w.pola.size() > kolumn) {
                bledy << ZaDuzoPol(w.linia, static_cast<int>(w.pola.size()), kolumn);
                continue;
            }
            try {
                zbior.append();
                for (int j = 0; j < w.pola.size(); ++j) {
                    if (pole.at(j) < 0)
                        continue;
                    if (const auto v = WartoscPola(tag.at(j), w.pola.at(j)))
                        zbior.field(pole.at(j)).setValue(*v);
                }
                zbior.post();
                ++wynik.dodane;
            } catch (const DatabaseError &e) {
                zbior.cancel();
                bledy << QStringLiteral("Błąd w linii %1: %2").arg(w.linia).arg(e.message());
            } catch (...) {
                zbior.cancel();
                throw;
            }
        }
        // An unclosed quote refuses the file even when every row posted.
        if (plik.otwartyCudzyslow > 0)
            bledy << KomunikatOtwartegoCudzyslowu(plik.otwartyCudzyslow);
        // Without a commit, the rows posted so far stay in the uncommitted transaction when it
        // goes out of scope.
        if (bledy.isEmpty())
            transakcja.commit();
    } catch (const DatabaseError &e) {
        bledy << e.message();
    }
    if (!bledy.isEmpty()) {
        // Reset because the counted rows belonged to the uncommitted transaction.
        wynik.dodane = 0;
        wynik.blad = KomunikatBledow(bledy);
    }
    // After a refusal the rows posted before were rolled back; either way the list is read again.
    try {
        // Also tells views about the new rows, which the signal blocker held back during the loop.
        zbior.requery();
    } catch (const DatabaseError &e) {
        // A requery failure is reported only when there is no import error already, so the user
        // sees the cause of the refusal first.
        if (wynik.blad.isEmpty())
            wynik.blad = e.message();
    }
    return wynik;
}

QString UwagaOSeparatorze(const _PlikCSV &plik, QChar separator)
{
    // Runs only when the header parsed as exactly one column. A header of two or more columns
    // means the chosen separator already split it.
    if (!plik.blad.isEmpty() || plik.wiersze.isEmpty() || plik.wiersze.constFirst().pola.size() != 1)
        return QString();
    // Only ";" and "," are tried: choosing ";" checks for ",", and choosing "," checks for ";".
    const QChar inny = separator == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char(';');
    // The header and every line looked at hold the other separator (a single column of texts with
    // commas in them has a header without one).
    constexpr int kBadane = 20;
    // The header and up to 19 data lines are joined and searched. One line without the other
    // character returns no hint.
    for (int i = 0; i < plik.wiersze.size() && i < kBadane; ++i)
        if (!plik.wiersze.at(i).pola.join(QString()).contains(inny))
            return QString();
    return QStringLiteral("Pierwsza linia pliku ma tylko jedną kolumnę, a w liniach pliku stoi znak „%1”: "
                          "plik ma zapewne inny separator. Wybierz separator „%1”.")
        .arg(inny);
}

// The QPointer clears itself if the window is destroyed, so the next call builds a fresh one
// instead of returning a dangling pointer.
TFormImportCSV *FormImportCSV()
{
    static QPointer<TFormImportCSV> okno;
    if (!okno)
        okno = new TFormImportCSV;
    return okno;
}

TFormImportCSV::TFormImportCSV(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormImportCSV"));
    setWindowTitle(QStringLiteral("Import z pliku CSV"));
    setModal(true);
    platform::useWindowFont(this);

    auto *plik = new QGroupBox(QStringLiteral("   Plik w formacie CSV   "), this);
    auto *gp = new QGridLayout(plik);
    FPlikEdit = new QLineEdit(plik);
    FPlikEdit->setObjectName(QStringLiteral("FPlikEdit"));
    FPrzegladajPrzycisk = new QToolButton(plik);
    FPrzegladajPrzycisk->setObjectName(QStringLiteral("FPrzegladajPrzycisk"));
    FPrzegladajPrzycisk->setText(QStringLiteral("..."));
    FSeparatorCombo = new QComboBox(plik);
    FSeparatorCombo->setObjectName(QStringLiteral("FSeparatorCombo"));
    FSeparatorCombo->addItems({QStringLiteral(";"), QStringLiteral(",")});
    // Index 1 is ",", the separator used until the user picks another.
    FSeparatorCombo->setCurrentIndex(1);
    gp->addWidget(new QLabel(QStringLiteral("Nazwa"), plik), 0, 0);
    gp->addWidget(FPlikEdit, 0, 1);
    gp->addWidget(FPrzegladajPrzycisk, 0, 2);
    gp->addWidget(new QLabel(QStringLiteral("Separator"), plik), 1, 0);
    gp->addWidget(FSeparatorCombo, 1, 1, Qt::AlignLeft);

    auto *pola = new QGroupBox(QStringLiteral(" Powiazanie pól w pliku oraz w kartotece "), this);
    auto *gl = new QGridLayout(pola);
    FPolaLista = new QTreeWidget(pola);
    FPolaLista->setObjectName(QStringLiteral("FPolaLista"));
    FPolaLista->setColumnCount(2);
    FPolaLista->setHeaderLabels({QStringLiteral("Nazwa pola w pliku"), QStringLiteral("Pole w kartotece")});
    FPolaLista->setRootIsDecorated(false);
    FPolaLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    FPolaLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FPolaLista->header()->resizeSection(0, 220);
    FPoleCombo = new QComboBox(pola);
    FPoleCombo->setObjectName(QStringLiteral("FPoleCombo"));
    FAutomapujPrzycisk = new QPushButton(QStringLiteral("Automapowanie"), pola);
    FAutomapujPrzycisk->setObjectName(QStringLiteral("FAutomapujPrzycisk"));
    gl->addWidget(FPolaLista, 0, 0, 1, 3);
    gl->addWidget(new QLabel(QStringLiteral("Wybierz pole z listy"), pola), 1, 0);
    gl->addWidget(FPoleCombo, 1, 1);
    gl->addWidget(FAutomapujPrzycisk, 1, 2);
    gl->setColumnStretch(1, 1);

    // Keeps Enter from triggering the mapping when this button has the focus.
    FAutomapujPrzycisk->setAutoDefault(false);
    FImportujPrzycisk = platform::namedButton(QStringLiteral("FImportujPrzycisk"), QStringLiteral("Importuj dane"), this);
    FZamknijPrzycisk = platform::namedButton(QStringLiteral("FZamknijPrzycisk"), QStringLiteral("Zamknij"), this);
    QHBoxLayout *przyciski = platform::buttonRow({FImportujPrzycisk, FZamknijPrzycisk});

    auto *v = new QVBoxLayout(this);
    v->addWidget(plik);
    v->addWidget(pola, 1);
    v->addLayout(przyciski);
    setFixedSize(560, 480);

    // A change of the name or of the separator reloads the header, and with it clears the mapping
    // list.
    connect(FPlikEdit, &QLineEdit::textChanged, this, &TFormImportCSV::WczytajNaglowek);
    connect(FSeparatorCombo, &QComboBox::currentIndexChanged, this, &TFormImportCSV::WczytajNaglowek);
    connect(FPrzegladajPrzycisk, &QToolButton::clicked, this, &TFormImportCSV::WybierzPlik);
    // activated fires only on a choice by the user, so filling the combo in PrzygotujImport does
    // not map the current row.
    connect(FPoleCombo, &QComboBox::activated, this, &TFormImportCSV::PoWyborzePola);
    connect(FAutomapujPrzycisk, &QPushButton::clicked, this, &TFormImportCSV::Automapowanie);
    connect(FImportujPrzycisk, &QPushButton::clicked, this, &TFormImportCSV::Importuj);
    connect(FZamknijPrzycisk, &QPushButton::clicked, this, [this] { done(2); });
    // Check boxes toggled by the user arrive here. Changes made by code are silenced through
    // FZmieniam.
    connect(FPolaLista, &QTreeWidget::itemChanged, this, &TFormImportCSV::PoZmianieZaznaczenia);
}

QChar TFormImportCSV::Separator() const
{
    const QString t = FSeparatorCombo->currentText();
    // An empty combo text falls back to ",", the same as the default choice.
    return t.isEmpty() ? QLatin1Char(',') : t.at(0);
}

void TFormImportCSV::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // At every opening the user starts with the file's name.
    FPlikEdit->setFocus(Qt::OtherFocusReason);
}

namespace {
// A file as it stands: its path, size and time of change.
QString StanPliku(const QString &nazwa)
{
    const QFileInfo plik(nazwa);
    // Size and modification time are part of the key, so a file rewritten under the same name
    // counts as a new file for both the cache and the shown messages.
    return plik.absoluteFilePath() + QLatin1Char('\n') + QString::number(plik.size()) + QLatin1Char('\n')
           + QString::number(plik.lastModified().toMSecsSinceEpoch());
}
} // namespace

void TFormImportCSV::done(int wynik)
{
    // The window lives on, hidden, for the next import: what was read is let go.
    FWczytanyKlucz.clear();
    // FPokazaneKomunikaty is kept, so a message already shown for an unchanged file stays silent
    // until the next PrzygotujImport.
    FWczytany = {};
    QDialog::done(wynik);
}

void TFormImportCSV::PokazRaz(const QString &nazwa, const QString &tekst, platform::Icon ikona)
{
    // The key joins the file's state with the message, so the same warning reappears once the file
    // changes or the text differs.
    const QString klucz = StanPliku(nazwa) + QLatin1Char('\n') + tekst;
    if (FPokazaneKomunikaty.contains(klucz))
        return;
    FPokazaneKomunikaty.insert(klucz);
    platform::showMessage(tekst, ikona);
}

void TFormImportCSV::PrzygotujImport(Dataset *zbior, const QString &tytul)
{
    Q_UNUSED(tytul); // the window keeps its own caption
    FPokazaneKomunikaty.clear();
    FWczytanyKlucz.clear();
    FWczytany = {};
    FPolaLista->clear();
    FPoleCombo->clear();
    {
        // Blocked so that clearing the name does not fire WczytajNaglowek.
        const QSignalBlocker blokada(FPlikEdit);
        FPlikEdit->clear();
    }
    FZbior = zbior;
    if (FZbior && !FZbior->isActive()) {
        try {
            FZbior->open();
        } catch (const DatabaseError &e) {
            platform::showMessage(e.message(), platform::Icon::Error);
            // On an open failure the combo stays empty, so nothing can be mapped.
            return;
        }
    }
    if (FZbior)
        for (const _PoleImportu &p : PolaImportu(*FZbior))
            FPoleCombo->addItem(p.etykieta, p.pole);
    // With no importable fields the index is -1, which PoWyborzePola and PoZmianieZaznaczenia
    // treat as nothing to map.
    FPoleCombo->setCurrentIndex(FPoleCombo->count() > 0 ? 0 : -1);
}

QList<_PowiazaniePola> TFormImportCSV::Powiazania() const
{
    QList<_PowiazaniePola> p;
    for (int i = 0; i < FPolaLista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *w = FPolaLista->topLevelItem(i);
        _PowiazaniePola z;
        z.kolumna = w->text(0);
        z.zaznaczone = w->checkState(0) == Qt::Checked;
        z.etykieta = w->text(1);
        // The field name comes from the data role, not the label, so the import looks fields up by
        // name.
        z.pole = w->data(1, kRolaPola).toString();
        p.append(z);
    }
    return p;
}

void TFormImportCSV::WczytajNaglowek()
{
    const QString nazwa = FPlikEdit->text();
    // A name that is not an existing file returns before the list is cleared, so the list keeps
    // the columns it showed.
    if (nazwa.isEmpty() || !QFileInfo(nazwa).isFile())
        return;
    const _PlikCSV plik = Wczytaj(nazwa);
    FPolaLista->clear();
    // The header is read again at each change of the name or the separator: a message about
    // the same file shows once.
    if (!plik.blad.isEmpty()) {
        PokazRaz(nazwa, plik.blad,
                 plik.blad == QStringLiteral("Plik jest pusty!") ? platform::Icon::Information : platform::Icon::Warning);
        return;
    }
    // setCheckState below emits itemChanged; the flag keeps PoZmianieZaznaczenia from mapping rows
    // while they are created.
    const QScopedValueRollback<bool> blokada(FZmieniam, true);
    for (const QString &k : plik.wiersze.constFirst().pola) {
        auto *w = new QTreeWidgetItem(FPolaLista, {k, kBrak});
        w->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        w->setCheckState(0, Qt::Unchecked);
    }
    if (const QString uwaga = UwagaOSeparatorze(plik, Separator()); !uwaga.isEmpty())
        PokazRaz(nazwa, uwaga, platform::Icon::Warning);
}

_PlikCSV TFormImportCSV::Wczytaj(const QString &nazwa)
{
    const QString klucz = StanPliku(nazwa) + QLatin1Char('\n') + Separator();
    // A hit returns the earlier parse without reading the file, which lets Importuj reuse the read
    // made for the header.
    if (klucz == FWczytanyKlucz)
        return FWczytany;
    _PlikCSV plik;
    {
        const platform::BusyCursor zajety;
        plik = WczytajPlikCSV(nazwa, Separator());
    }
    // The folder is remembered only after a successful read.
    if (plik.przeczytany)
        platform::rememberFolder(QStringLiteral("csv"), nazwa);
    // Read errors are cached too, so the same file and separator is not reread just to fail again.
    FWczytanyKlucz = klucz;
    FWczytany = plik;
    return plik;
}

void TFormImportCSV::WybierzPlik()
{
    platform::FileChoice w;
    w.kind = QStringLiteral("csv");
    w.title = QStringLiteral("Import danych z pliku w formacie CSV");
    // A spreadsheet saves its "Unicode text" as .txt.
    w.filter = QStringLiteral("Plik CSV (*.csv);;Plik tekstowy (*.txt)");
    platform::chooseFileInto(this, FPlikEdit, w);
}

void TFormImportCSV::Mapuj(QTreeWidgetItem *wiersz)
{
    // Guards against PoZmianieZaznaczenia reacting to the setCheckState in the next line.
    const QScopedValueRollback<bool> blokada(FZmieniam, true);
    wiersz->setCheckState(0, Qt::Checked);
    wiersz->setText(1, FPoleCombo->currentText());
    wiersz->setData(1, kRolaPola, FPoleCombo->currentData());
}

void TFormImportCSV::PoWyborzePola()
{
    // Needs both a current row and a chosen field; otherwise the pick does nothing.
    if (QTreeWidgetItem *w = FPolaLista->currentItem(); w && FPoleCombo->currentIndex() >= 0)
        Mapuj(w);
}

void TFormImportCSV::PoZmianieZaznaczenia(QTreeWidgetItem *wiersz, int kolumna)
{
    // Ignores changes made by code, and changes in column 1.
    if (FZmieniam || kolumna != 0)
        return;
    if (wiersz->checkState(0) != Qt::Checked) {
        const QScopedValueRollback<bool> blokada(FZmieniam, true);
        // A later Powiazania reports the row as unchecked, so ImportujWiersze skips it even though
        // the field name is still stored.
        wiersz->setText(1, kBrak); // the kept field stays, but an unchecked column is not imported
    } else if (wiersz->text(1) == kBrak && FPoleCombo->currentIndex() >= 0) {
        Mapuj(wiersz);
    }
}

void TFormImportCSV::Automapowanie()
{
    QList<_PowiazaniePola> p = Powiazania();
    QList<_PoleImportu> pola;
    // The field list is rebuilt from the combo, whose items came from PolaImportu in
    // PrzygotujImport.
    for (int i = 0; i < FPoleCombo->count(); ++i)
        pola.append({FPoleCombo->itemText(i), FPoleCombo->itemData(i).toString()});
    Automapuj(p, pola);
    const QScopedValueRollback<bool> blokada(FZmieniam, true);
    // p was read from the list, so its size equals the list's row count and each index points to
    // the same row.
    for (int i = 0; i < p.size(); ++i) {
        QTreeWidgetItem *w = FPolaLista->topLevelItem(i);
        w->setCheckState(0, p.at(i).zaznaczone ? Qt::Checked : Qt::Unchecked);
        w->setText(1, p.at(i).etykieta);
        w->setData(1, kRolaPola, p.at(i).pole);
    }
}

void TFormImportCSV::Importuj()
{
    const QString nazwa = FPlikEdit->text();
    if (nazwa.isEmpty()) {
        platform::showMessage(QStringLiteral("Wskaż plik z danymi!"), platform::Icon::Warning);
        return;
    }
    if (!QFileInfo(nazwa).isFile()) {
        platform::showMessage(QStringLiteral("Nie można otworzyć pliku: ") + nazwa, platform::Icon::Warning);
        return;
    }
    if (!FZbior)
        return;
    const platform::BusyCursor zajety;
    // Wczytaj returns the cached parse when the file and separator are unchanged since the header
    // was read.
    const _WynikImportu w = ImportujWiersze(*FZbior, Wczytaj(nazwa), Powiazania());
    if (!w.blad.isEmpty()) {
        platform::showMessage(w.blad, platform::Icon::Warning);
        // On refusal the dialog stays open with its mapping, so the user can mend the file and
        // import again.
        return;
    }
    platform::showMessage(QStringLiteral("Dane zostały wczytane"));
    done(1);
}
