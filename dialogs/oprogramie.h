#pragma once
// The about box: what the program is for, the maker's page, the program's picture.
#include <QDialog>

class QLabel;
class QPushButton;

class TFormoprogramie : public QDialog {
    Q_OBJECT
public:
    explicit TFormoprogramie(QWidget *parent = nullptr);

    QLabel *FObrazekLabel = nullptr;
    QLabel *FOpisLabel = nullptr;
    QPushButton *FZamknijButton = nullptr;

public slots:
    // A link of the text goes to the opener (only the maker's page is linked).
    void OtworzLink(const QString &adres);
};

// The one about box, made on first use.
TFormoprogramie &Formoprogramie();

// The program's picture: a small payment form.
QPixmap ObrazekProgramu(int szerokosc, int wysokosc);
