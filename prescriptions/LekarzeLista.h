#pragma once
// TFormBazaLekarzy: the doctor register. Lists the doctors of LEKARZE through
// the data module's doctor dataset, filters them by practice-right number,
// PESEL (both from the start) and name (anywhere), sorts by a clicked column,
// and adds, edits and deletes doctors with the doctor editor.
#include <QDialog>

class QComboBox;
class QPushButton;
class QTableView;

// The statement of the doctor list for the filter texts and the sort clause
// (empty: by name).
QString ZapytanieLekarzy(const QString &numer, const QString &pesel, const QString &nazwa,
                         const QString &sortowanie);

class TFormBazaLekarzy : public QDialog {
    Q_OBJECT
public:
    explicit TFormBazaLekarzy(QWidget *parent = nullptr);

    bool BlokadaFiltru = false;
    QString Sortowanie;      // the ORDER BY clause of the last header click

    // Called before every showing.
    void UstawTrybWyboru();
    // Rebuilds the list from the filter fields (nothing while they are being emptied).
    void ZmianaFiltru();

    QComboBox *FNazwaCombo;
    QComboBox *FPeselCombo;
    QComboBox *FNumerCombo;
    QPushButton *FUsunFiltrButton;
    QTableView *FLekarzeGrid;
    QPushButton *FDodajButton;
    QPushButton *FEdytujButton;
    QPushButton *FUsunButton;

public slots:
    void DodajLekarza();
    void EdytujLekarza();
    void UsunLekarza();
    void UsunFiltr();
    void PoKliknieciuNaglowka(int kolumna);
    void reject() override { done(2); }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    bool JestLista() const;
    void PodlaczListe();
    void UstawSzerokosciKolumn();
    int FKolumnaSortu = -1;
    bool FSortMalejaco = false;
};

// The one doctor register, made on first use.
TFormBazaLekarzy &FormBazaLekarzy();
