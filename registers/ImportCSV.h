#pragma once
// Import of rows from a CSV file into a dataset: the file's first line names
// its columns, each column is tied to one field of the dataset (by hand or
// by equal names) and every further line becomes one new row. The dataset's
// importable fields are those with a tag, which says how a value converts.
// The whole import is one transaction: a refused file adds nothing.
#include "registers/PlikCSV.h"

#include <QDialog>
#include <QSet>
#include <QVariant>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace platform {
class Dataset;
enum class Icon;
}

// A field the import can fill: its display label and its name.
struct _PoleImportu {
    QString etykieta;
    QString pole;
};

// One column of the file and the field it goes to.
struct _PowiazaniePola {
    QString kolumna;                          // the column's name in the file's first line
    bool zaznaczone = false;                  // only checked columns are imported
    QString etykieta = QStringLiteral("-");   // the field's label, "-" when none
    QString pole;                             // the field's name, kept for the import
};

struct _WynikImportu {
    int dodane = 0;
    QString blad; // not empty: nothing was added (a Polish message naming the line)
};

// The dataset's fields with a tag above 0, in the dataset's order (the dataset must be open).
QList<_PoleImportu> PolaImportu(platform::Dataset &zbior);
// One unchecked, unmapped column per name of the header.
QList<_PowiazaniePola> PowiazaniaZNaglowka(const QStringList &naglowek);
// Ties every column to the field whose label equals its name exactly (the
// later of two equal labels wins); other columns are left unmapped.
void Automapuj(QList<_PowiazaniePola> &powiazania, const QList<_PoleImportu> &pola);
// A CSV value converted by the field's tag; nullopt leaves the field unset.
std::optional<QVariant> WartoscPola(int tag, const QString &tekst);
// Adds the file's data lines (all but the first) as rows of the open dataset,
// in one transaction. A line with more values than the header has columns, a
// value the data file refuses, or a quote never closed, refuses the whole file.
// Blank lines hold no record and add nothing. Every faulty line is named in
// one message (the first ten, then how many more).
_WynikImportu ImportujWiersze(platform::Dataset &zbior, const _PlikCSV &plik,
                              const QList<_PowiazaniePola> &powiazania);
// When the header is one column and the file's lines hold the other separator
// ("," and ";"), the Polish hint that the separator is probably wrong; else empty.
QString UwagaOSeparatorze(const _PlikCSV &plik, QChar separator);

class TFormImportCSV : public QDialog {
    Q_OBJECT
public:
    explicit TFormImportCSV(QWidget *parent = nullptr);

    // Resets the dialog for a new import into the dataset.
    void PrzygotujImport(platform::Dataset *zbior, const QString &tytul);
    // The mapping as the list shows it.
    QList<_PowiazaniePola> Powiazania() const;

    QLineEdit *FPlikEdit = nullptr;
    QToolButton *FPrzegladajPrzycisk = nullptr;
    QComboBox *FSeparatorCombo = nullptr;
    QTreeWidget *FPolaLista = nullptr;
    QComboBox *FPoleCombo = nullptr;
    QPushButton *FAutomapujPrzycisk = nullptr;
    QPushButton *FImportujPrzycisk = nullptr;
    QPushButton *FZamknijPrzycisk = nullptr;

public slots:
    void WczytajNaglowek();
    void WybierzPlik();
    void PoWyborzePola();
    void Automapowanie();
    void Importuj();
    void reject() override { done(2); }
    void done(int wynik) override;

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    // Shows a message of the header load unless it was shown for this file as it stands.
    void PokazRaz(const QString &nazwa, const QString &tekst, platform::Icon ikona);
    void PoZmianieZaznaczenia(QTreeWidgetItem *wiersz, int kolumna);
    void Mapuj(QTreeWidgetItem *wiersz);
    QChar Separator() const;
    // The file read with the separator chosen, or as it was read for the header when the
    // file and the separator are still the same: a large file is read once.
    _PlikCSV Wczytaj(const QString &nazwa);

    platform::Dataset *FZbior = nullptr;
    bool FZmieniam = false;
    QSet<QString> FPokazaneKomunikaty; // file, its size and time, and the message: shown already
    QString FWczytanyKlucz;            // file, its size and time, and the separator of FWczytany
    _PlikCSV FWczytany;
};

// The one import window, made on first use.
TFormImportCSV *FormImportCSV();
