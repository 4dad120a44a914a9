#include "store/Pomoc.h"

#include "platform/Opener.h"
#include "platform/Printer.h"
#include "store/Faktura.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

QString PlikPomocy() { return gKatalogProgramu + QStringLiteral("pomoc.html"); }

void PokazPomoc() { platform::openExternal(PlikPomocy()); }

namespace {
// The printer dialog of the program offers no page choice. Qt's dialog, on a
// system with a print system that can pick pages itself, shows its page range
// whatever the dialog's options say, each time it is shown; its own check then
// refuses every list of pages typed there, in English. Here only the printer
// is chosen, every command prints the pages it prints, so the whole range
// (with its odd and even pages) goes, and the choice stays "all".
class OknoDrukarki : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        if (auto *wszystkie = findChild<QRadioButton *>(QStringLiteral("printAll")))
            wszystkie->setChecked(true);
        if (QWidget *zakres = findChild<QWidget *>(QStringLiteral("gbPrintRange")))
            zakres->hide();
    }
};
} // namespace

void UstawieniaDrukarki(QWidget *rodzic)
{
    OknoDrukarki dialog(&platform::SharedPrinter(), rodzic);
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
