#pragma once
// TFormDrukRecept: prints blank numbered prescription forms for a doctor. The
// doctor's pads are described by a pad file (XML) chosen from a folder; the
// user ticks the pads to print in the summary, every prescription of a ticked
// pad gets its number with the check digit, and the print job prints them one
// or three to a sheet, followed by the receipt page. The provider's and the
// doctor's data can be printed on every form.
#include "prescriptions/Wniosek.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TFormDrukRecept : public QDialog {
    Q_OBJECT
public:
    explicit TFormDrukRecept(QWidget *parent = nullptr);

    // The provider's data printed on the forms (loaded from the data file).
    QString UmowaSwiadczeniodawcy;
    QString NazwaSwiadczeniodawcy1;
    QString NazwaSwiadczeniodawcy2;
    QString NazwaSwiadczeniodawcy3;
    _Wniosek Wniosek;          // the last pad file read
    QString NumerLekarza;      // the doctor's number as printed, found by the last print command
    QString BladPliku;         // why the last pad file could not be read

    // Reads a pad file into Wniosek; on false Wniosek is unchanged and BladPliku says why.
    bool WczytajPlikRecept(const QString &plik);
    // The provider's data from the data file and the title; run when the window
    // becomes active, also after a dialog opened from it closes.
    void FormActivate();
    // The pad file chosen in the list, with its folder; empty when none is chosen.
    QString WybranyPlik() const;

    QLabel *FTytulLabel;
    QPushButton *FDaneSwiadczeniodawcyButton;
    QCheckBox *FTrzyNaKartceCheck;
    QCheckBox *FRamkaCheck;
    QCheckBox *FDaneSwiadczeniodawcyCheck;
    QCheckBox *FDaneLekarzaCheck;
    QPushButton *FDaneLekarzyButton;
    QLineEdit *FKatalogEdit;
    QToolButton *FWybierzKatalogButton;
    QListWidget *FPlikiList;
    QPushButton *FDrukujButton;
    QPushButton *FUstawieniaDrukarkiButton;

public slots:
    void EdytujSwiadczeniodawce();
    void PokazLekarzy();
    void UstawieniaDrukarki();
    void DrukujRecepty();
    void KatalogZmieniony();
    void WybierzKatalog();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UstawTytul();
};

// The one prescription window, made on first use.
TFormDrukRecept &FormDrukRecept();
