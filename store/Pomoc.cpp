#include "store/Pomoc.h"

#include "platform/Opener.h"
#include "platform/Printer.h"
#include "store/Faktura.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>

QString PlikPomocy() { return gKatalogProgramu + QStringLiteral("pomoc.html"); }

void PokazPomoc() { platform::openExternal(PlikPomocy()); }

void UstawieniaDrukarki(QWidget *rodzic)
{
    QPrintDialog dialog(&platform::SharedPrinter(), rodzic);
    dialog.setObjectName(QStringLiteral("UstawieniaDrukarki"));
    dialog.setWindowTitle(QStringLiteral("Ustawienia drukarki"));
    // Only the printer and its settings are chosen here, nothing is printed.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    if (auto *przyciski = dialog.findChild<QDialogButtonBox *>())
        if (QAbstractButton *ok = przyciski->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialog.exec(); // accepting stores the choice in the printer itself
}
