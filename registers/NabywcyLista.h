#pragma once
// The register of persons and firms (table SL_KONTRAHENT): the list over the
// data module's contractor dataset with its filter bar, sorting, the delete
// commands, the web page, CSV export and import; and the picker that other
// windows open to let the user choose one contractor.
//
// Picker: UstawTrybWyboru(true), then exec(); the result 6 means a
// contractor was chosen, and it is the current row of DataModuleFak->Nabywcy.
#include <QDialog>
#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
namespace platform {
class Dataset;
class DatasetModel;
}

// The list's WHERE condition from the four filter texts ("(1=1) " when all are empty).
QString WarunekNabywcow(const QString &nazwa, const QString &nip, const QString &grupa, const QString &adres);
// The list's statement for a condition and a sort clause (" order by KONTRAHENT" when none).
QString ZapytanieNabywcow(const QString &warunek, const QString &sortowanie);
// The export file's lines for the rows of an open dataset over SL_KONTRAHENT:
// the header of 20 quoted names, then one line per row, separator ";".
QStringList LinieEksportuNabywcow(platform::Dataset &zbior);
// True when the text is an http or https address with a host.
bool JestAdresemWWW(const QString &adres);
// The address a contractor's web page is opened at: the text itself when it
// is an http or https address, "http://" + the text when it starts with
// "www." (as most people write it); empty when it is neither.
QString AdresStronyWWW(const QString &www);

class TFormBazaNabywcow : public QDialog {
    Q_OBJECT
public:
    explicit TFormBazaNabywcow(QWidget *parent = nullptr);

    bool TrybWyboru = false;
    bool BlokadaFiltru = false;
    QString Sortowanie;
    QString Warunek = QStringLiteral("(1=1) ");

    // Picker mode on or off; called before every showing.
    void UstawTrybWyboru(bool trybWyboru);
    // Rebuilds the list from the filter fields and the sort clause.
    void ZmianaFiltru();
    // Binds the grid to the data module's contractor dataset (again, when the data module is new).
    void PodlaczZbior();

    // Filter bar.
    QComboBox *FGrupaCombo = nullptr;
    QLineEdit *FNazwaEdit = nullptr;
    QLineEdit *FNipEdit = nullptr;
    QLineEdit *FAdresEdit = nullptr;
    QToolButton *FUsunFiltrPrzycisk = nullptr;
    QPushButton *FFunkcjePrzycisk = nullptr;
    QTableView *FSiatka = nullptr;
    // Button bar.
    QPushButton *FDodajPrzycisk = nullptr;
    QPushButton *FEdytujPrzycisk = nullptr;
    QPushButton *FUsunPrzycisk = nullptr;
    QPushButton *FWybierzPrzycisk = nullptr;
    // Row menu.
    QMenu *FMenu = nullptr;
    QAction *FWybierzAkcja = nullptr, *FDodajAkcja = nullptr, *FEdytujAkcja = nullptr, *FUsunAkcja = nullptr,
            *FUsunFiltrowaneAkcja = nullptr, *FUsunZaznaczoneAkcja = nullptr, *FWyslijEmailAkcja = nullptr,
            *FStronaWWWAkcja = nullptr, *FEksportAkcja = nullptr, *FImportAkcja = nullptr;

    // CSV export of the listed rows into a file (the save dialog's part left out).
    void EksportujDoPliku(const QString &plik);

public slots:
    void DodajTowar();
    void EdytujTowar();
    void UsunTowarZListy();
    void Wybierz();
    void PoDwukliknieciu();
    void UsunFiltr();
    void PoKliknieciuNaglowka(int kolumna);
    void WczytajGrupy();
    void UaktualnijMenu();
    void PokazMenuFunkcji();
    void UsunWszystkieZFiltru();
    void UsunZaznaczone();
    void PokazStroneWWW();
    void ZapiszCSV();
    void WczytajCSV();
    void reject() override { done(2); }

private:
    bool ListaPusta() const;
    platform::Dataset *FZbior = nullptr;
    platform::DatasetModel *FZrodlo = nullptr; // the dataset's table model under the grid's columns
    int FKolumnaSortu = -1;
    bool FSortMalejaco = false;
};

// The one register window, made on first use.
TFormBazaNabywcow *FormBazaNabywcow();
