#pragma once
// TFormPodsumowanieW: what a pad file holds, shown before printing: the
// doctor, the number of pads and prescriptions, and one tick box per pad for
// the pads to print. Result 1 ("Drukuj") prints the ticked pads.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TFormPodsumowanieW : public QDialog {
    Q_OBJECT
public:
    explicit TFormPodsumowanieW(QWidget *parent = nullptr);

    void UstawPodsumowanie(const QString &nazwisko, const QString &imiona, const QString &pesel, int liczbaBloczkow,
                           int liczbaRecept);
    // With `wyczysc` the list is emptied; otherwise "Bloczek <numer> [<liczba>]" is added, unticked.
    void DodajPozycjeBloczka(int numer, int liczba, bool wyczysc);
    // Whether pad `numer` (from 1) is ticked; false past the end of the list.
    bool BloczekZaznaczony(int numer) const;

    QLabel *FNazwiskoLabel;
    QLabel *FImieLabel;
    QLabel *FPeselLabel;
    QLabel *FLiczbaBloczkowLabel;
    QLabel *FLiczbaReceptLabel;
    QListWidget *FBloczkiList;
    QPushButton *FDrukujButton;
    QPushButton *FZamknijButton;

public slots:
    void reject() override { done(2); }
};

// The one summary window, made on first use.
TFormPodsumowanieW &FormPodsumowanieW();
