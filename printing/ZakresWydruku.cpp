/*
 * Builds the print-range dialog: three exclusive radio buttons in a group box, plus two buttons.
 * "Drukuj" stores the checked choice in Zakres and accepts; "Anuluj" rejects and leaves Zakres as
 * it was.
 */
#include "printing/ZakresWydruku.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormPostepWydruku::TFormPostepWydruku(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wydruk"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FZakresGroup = new QGroupBox(QStringLiteral("  Zakres wydruku  "), this);
    FWszystkieRadio = new QRadioButton(QStringLiteral("Wszystkie strony"), FZakresGroup);
    FBiezacaRadio = new QRadioButton(QStringLiteral("Bieżąca strona"), FZakresGroup);
    FOdBiezacejRadio = new QRadioButton(QStringLiteral("Od bieżącej strony"), FZakresGroup);
    // A fresh dialog offers all pages; later showings keep whichever button was last checked.
    FWszystkieRadio->setChecked(true);
    auto *radia = new QVBoxLayout(FZakresGroup);
    radia->addWidget(FWszystkieRadio);
    radia->addWidget(FBiezacaRadio);
    radia->addWidget(FOdBiezacejRadio);

    FDrukujButton = new QPushButton(QStringLiteral("Drukuj"), this);
    FAnulujButton = new QPushButton(QStringLiteral("Anuluj"), this);
    FDrukujButton->setDefault(true);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(FDrukujButton);
    przyciski->addWidget(FAnulujButton);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(FZakresGroup);
    uklad->addLayout(przyciski);
    // The dialog takes exactly the size its layout needs and cannot be resized.
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(FDrukujButton, &QPushButton::clicked, this, &TFormPostepWydruku::PrzyjmijZakres);
    connect(FAnulujButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPostepWydruku::PrzyjmijZakres()
{
    // If no button is checked, Zakres keeps its previous value.
    if (FWszystkieRadio->isChecked())
        Zakres = 1;
    else if (FBiezacaRadio->isChecked())
        Zakres = 2;
    else if (FOdBiezacejRadio->isChecked())
        Zakres = 3;
    accept();
}
