#pragma once
// TFormPostepWydruku: the small dialog that asks which pages to print. It is
// made once, so the choice stays from one print to the next.
#include <QDialog>

class QRadioButton;
class QPushButton;
class QGroupBox;

class TFormPostepWydruku : public QDialog {
    Q_OBJECT
public:
    explicit TFormPostepWydruku(QWidget *parent = nullptr);

    // 1 all pages, 2 the current page, 3 from the current page to the last.
    int Zakres = 1;

    QGroupBox *FZakresGroup;
    QRadioButton *FWszystkieRadio;
    QRadioButton *FBiezacaRadio;
    QRadioButton *FOdBiezacejRadio;
    QPushButton *FDrukujButton;   // "Drukuj"
    QPushButton *FAnulujButton;   // "Anuluj"

public slots:
    void PrzyjmijZakres();
};
