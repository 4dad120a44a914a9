/*
 * Builds and runs the transfer-editing dialog: recipient fields, a payer page or a group page,
 * payment fields, a series box and the command buttons, all in a fixed-size window. FormActivate
 * runs on every show and copies the order held in Dane into the widgets. It shows the group tab
 * and the series box only for a new order (idp −1). Each command goes through GenerujDruki, which
 * reads the widgets into _PolaEdytora, builds the orders of a series or a group, checks them,
 * warns of texts that are too long, stores an edited order at once and hands the list to
 * FormPrzelew's job. A list built for a new order or a group is stored by FormClose, which done
 * calls before any close.
 */
#include "editors/BlankietEdycja.h"
#include "platform/Appearance.h"
#include "platform/BusyCursor.h"

#include "store/Pomoc.h"
#include "dialogs/UstawieniaProgramu.h"
#include "editors/AddExtraText.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Dataset.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "printing/Blankiet.h"
#include "registers/NabywcyLista.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtMath>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Rich text for the group page's help label; its <B>, <I> and <BR> tags render because the label
// is set to Qt::RichText.
const QString kPomocGrupy = QStringLiteral(
    "Wybierz grupę zleceniodawców dla których chcesz utworzyć przelewy z taką samą kwotą oraz tytułem płatności. "
    "Aby dodać nabywcę/zlecenidawcę do grupy należy wejść do kartoteki <B>Osoby / Firmy</B> i wypełnić pole "
    "<B>Grupa</B> podczas Edycji danych. Możesz utworzyć przelewy dla zleceniodawców z różnych grup. Wówczas nazwy "
    "grup należy rozdzielić przecinkiem lub średnikiem  np. internet,serwis<BR><BR>Jeżeli opcja <I>Pobierz "
    "dane....</I> będzie włączona to kwota przelewu oraz tytuł płatności pobierany będzie z danych zleceniodawcy "
    "(jeżeli dane te będą wypełnione).<BR><BR>Jeżeli chcesz generować druki wpłat dla wielu odbiorców zaznacz opcję "
    "<I>Zamień odbiorce ze zleceniodawcą</I>.");

// A memo `wysokosc` high. One given `wiersze` gives up lines down to that many
// (and scrolls) on a screen whose work area cannot hold the window at its
// designed height.
QPlainTextEdit *Memo(const QString &nazwa, QWidget *rodzic, int wysokosc, int wiersze = 0)
{
    QPlainTextEdit *m = platform::namedMemo(nazwa, rodzic);
    if (wiersze <= 0) {
        m->setFixedHeight(wysokosc);
        return m;
    }
    // The least height is whole lines plus the frame and the document margin, above and below. For
    // example one line at 15 pixels' spacing, a frame of 1 and a margin of 4 give 15 + 2 × (1 + 4)
    // = 25.
    const int najmniej = wiersze * m->fontMetrics().lineSpacing()
                         + 2 * (m->frameWidth() + qCeil(m->document()->documentMargin()));
    // qMin keeps the minimum from passing the maximum when the asked lines would need more than
    // `wysokosc`.
    m->setMinimumHeight(qMin(najmniej, wysokosc));
    m->setMaximumHeight(wysokosc);
    return m;
}

QDateEdit *Kalendarz(const QString &nazwa, QWidget *rodzic)
{
    // The calendar range from PierwszyDzienKalendarza to OstatniDzienKalendarza bounds every date
    // typed or picked in these edits.
    QDateEdit *d = platform::namedDateEdit(nazwa, rodzic);
    d->setDateRange(PierwszyDzienKalendarza(), OstatniDzienKalendarza());
    return d;
}

// Lines are joined with '\n' alone, and empty parts still make empty lines. For example {"A", "",
// "B"} gives "A\n\nB".
QString Linie(const QStringList &linie) { return linie.join(QLatin1Char('\n')); }

// Wide enough for a whole account with its country prefix, however narrow
// its row leaves it.
void MiesciKonto(QLineEdit *e)
{
    // The edit's hint is seventeen 'x' wide plus its frame and margins.
    const QFontMetrics fm = e->fontMetrics();
    // brzegi is the hint's width less its text part, leaving the frame and margins. For example a
    // hint of 140 with 'x' 7 pixels wide gives 140 − 119 = 21.
    const int brzegi = e->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    e->setMinimumWidth(brzegi + fm.horizontalAdvance(QStringLiteral("PL00 0000 0000 0000 0000 0000 0000")));
}

} // namespace

// Builds every widget once. Their values come from FormActivate on each show, apart from the
// defaults set below: address printing on, count 1, first due date today and frequency 1.
TFormDaneDoPrzelewu::TFormDaneDoPrzelewu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDaneDoPrzelewu"));
    setWindowTitle(QStringLiteral("Edycja danych do przelewu"));
    setModal(true);
    platform::useWindowFont(this);

    // Recipient.
    auto *odbiorca = new QGroupBox(QStringLiteral(" Odbiorca   "), this);
    auto *go = new QGridLayout(odbiorca);
    FNazwaOdbiorcyEdit = platform::namedLineEdit(QStringLiteral("FNazwaOdbiorcyEdit"), odbiorca);
    FNazwaOdbiorcyCdEdit = platform::namedLineEdit(QStringLiteral("FNazwaOdbiorcyCdEdit"), odbiorca);
    FKontoOdbiorcyEdit = platform::namedLineEdit(QStringLiteral("FKontoOdbiorcyEdit"), odbiorca);
    FSkrotOdbiorcyEdit = platform::namedLineEdit(QStringLiteral("FSkrotOdbiorcyEdit"), odbiorca);
    FWybierzOdbiorceButton = platform::namedButton(QStringLiteral("FWybierzOdbiorceButton"), QStringLiteral("Wybierz z listy"), odbiorca);
    go->addWidget(new QLabel(QStringLiteral("Nazwa odbiorcy"), odbiorca), 0, 0);
    // The name rows span all four columns right of the label, so they are as wide as the account,
    // short name and button together.
    go->addWidget(FNazwaOdbiorcyEdit, 0, 1, 1, 4);
    go->addWidget(new QLabel(QStringLiteral("Nazwa odbiorcy cd."), odbiorca), 1, 0);
    go->addWidget(FNazwaOdbiorcyCdEdit, 1, 1, 1, 4);
    // The account and the short name share a row, so that the window fits
    // under the main window.
    go->addWidget(new QLabel(QStringLiteral("Numer rachunku"), odbiorca), 2, 0);
    go->addWidget(FKontoOdbiorcyEdit, 2, 1);
    go->addWidget(new QLabel(QStringLiteral("Nazwa skrócona"), odbiorca), 2, 2);
    go->addWidget(FSkrotOdbiorcyEdit, 2, 3);
    go->addWidget(FWybierzOdbiorceButton, 2, 4);
    MiesciKonto(FKontoOdbiorcyEdit);
    // Account and short name share the row's extra width 2 to 1, after MiesciKonto has given the
    // account its minimum.
    go->setColumnStretch(1, 2);
    go->setColumnStretch(3, 1);

    // Payer: the chosen one or a group.
    FStronyZleceniodawcy = new QTabWidget(this);
    FStronyZleceniodawcy->setObjectName(QStringLiteral("FStronyZleceniodawcy"));
    FStronaZleceniodawcy = new QWidget;
    FStronaZleceniodawcy->setObjectName(QStringLiteral("FStronaZleceniodawcy"));
    auto *vz = new QVBoxLayout(FStronaZleceniodawcy);
    vz->setContentsMargins(4, 4, 4, 4);
    auto *zlec = new QGroupBox(QStringLiteral(" Zleceniodawca   "), FStronaZleceniodawcy);
    vz->addWidget(zlec);
    auto *gz = new QGridLayout(zlec);
    FKontoZleceniodawcyEdit = platform::namedLineEdit(QStringLiteral("FKontoZleceniodawcyEdit"), zlec);
    FZleceniodawcaMemo = Memo(QStringLiteral("FZleceniodawcaMemo"), zlec, 52);
    FSkrotZleceniodawcyEdit = platform::namedLineEdit(QStringLiteral("FSkrotZleceniodawcyEdit"), zlec);
    // Asked for only with the short form: on a short work area it gives up lines
    // (the payer's memo keeps the height of the short name and button beside it).
    FAdresWysylkiMemo = Memo(QStringLiteral("FAdresWysylkiMemo"), zlec, 52, 1);
    FWybierzZleceniodawceButton =
        platform::namedButton(QStringLiteral("FWybierzZleceniodawceButton"), QStringLiteral("Wybierz z listy"), zlec);
    gz->addWidget(new QLabel(QStringLiteral("Numer rachunku"), zlec), 0, 0);
    gz->addWidget(FKontoZleceniodawcyEdit, 0, 1, 1, 3);
    gz->addWidget(new QLabel(QStringLiteral("Nazwa i adres"), zlec), 1, 0, 2, 1, Qt::AlignTop);
    gz->addWidget(FZleceniodawcaMemo, 1, 1, 2, 1);
    // The short name and its "Wybierz z listy" stand beside the memo, in the
    // height it takes anyway; the address below still follows them.
    gz->addWidget(new QLabel(QStringLiteral("Nazwa skrócona"), zlec), 1, 2);
    gz->addWidget(FSkrotZleceniodawcyEdit, 1, 3);
    gz->addWidget(FWybierzZleceniodawceButton, 2, 3, Qt::AlignLeft);
    auto *etykietaAdresu = new QLabel(QStringLiteral("Adres wysyłki (gdy wybrano format skrócony)"), zlec);
    gz->addWidget(etykietaAdresu, 3, 0, 1, 4);
    gz->addWidget(FAdresWysylkiMemo, 4, 0, 1, 4);
    gz->setColumnStretch(1, 3);
    gz->setColumnStretch(3, 1);
    // Tab reaches the button beside the short name before the address below it.
    setTabOrder(FWybierzZleceniodawceButton, FAdresWysylkiMemo);

    FStronaGrupy = new QWidget;
    FStronaGrupy->setObjectName(QStringLiteral("FStronaGrupy"));
    auto *gg = new QGridLayout(FStronaGrupy);
    auto *grupa = new platform::OnDemandComboBox(FStronaGrupy);
    // The group list is refilled by WczytajGrupy each time the popup is about to open, not when
    // the dialog is built.
    grupa->beforePopup = [this] { WczytajGrupy(); };
    FGrupaCombo = grupa;
    FGrupaCombo->setObjectName(QStringLiteral("FGrupaCombo"));
    FGrupaCombo->setEditable(true);
    // Text typed into the combo, such as several groups joined by commas, stays as edit text and
    // is not added to the list. PolaEdytora reads it through currentText.
    FGrupaCombo->setInsertPolicy(QComboBox::NoInsert);
    FPobierzZDanychCheck = platform::namedCheckBox(QStringLiteral("FPobierzZDanychCheck"),
                                QStringLiteral("Pobierz dane o kwocie i tytule płatności z danych zleceniodawcy"),
                                FStronaGrupy);
    FZamienStronyCheck = platform::namedCheckBox(QStringLiteral("FZamienStronyCheck"),
                              QStringLiteral("Zamień odbiorcę ze zleceniodawcą. (Zaznacz aby utworzyć wpłaty dla "
                                             "wszystkich osób/firm z grupy)"),
                              FStronaGrupy);
    FPomocGrupyLabel = new QLabel(FStronaGrupy);
    FPomocGrupyLabel->setObjectName(QStringLiteral("FPomocGrupyLabel"));
    FPomocGrupyLabel->setTextFormat(Qt::RichText);
    FPomocGrupyLabel->setWordWrap(true);
    FPomocGrupyLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    FPomocGrupyLabel->setText(kPomocGrupy);
    // The help takes the height the chosen payer's page gives the tabs: its
    // size hint is that of a column narrower than the page, and would make
    // the window taller than it needs.
    FPomocGrupyLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The first choice stands beside the group's name: with the help below,
    // the page is then no taller than the chosen payer's.
    gg->addWidget(new QLabel(QStringLiteral("Nazwa grupy"), FStronaGrupy), 0, 0);
    gg->addWidget(FGrupaCombo, 0, 1);
    gg->addWidget(FPobierzZDanychCheck, 0, 2);
    gg->addWidget(FZamienStronyCheck, 1, 0, 1, 3);
    gg->addWidget(FPomocGrupyLabel, 2, 0, 1, 3);
    gg->setRowStretch(2, 1);
    gg->setColumnStretch(1, 1);

    FStronyZleceniodawcy->addTab(FStronaZleceniodawcy, QStringLiteral("  Wybrany zleceniodawca   "));
    FStronyZleceniodawcy->addTab(FStronaGrupy, QStringLiteral("  Grupa zleceniodawców  "));

    // Payment.
    auto *platnosc = new QGroupBox(this);
    auto *gp = new QGridLayout(platnosc);
    FKwotaEdit = new QDoubleSpinBox(platnosc);
    FKwotaEdit->setObjectName(QStringLiteral("FKwotaEdit"));
    FKwotaEdit->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    FKwotaEdit->setDecimals(2);
    // With the Polish locale and two decimals, the box takes values from −99 999 999 999.99 to 99
    // 999 999 999.99, negatives included.
    FKwotaEdit->setRange(-99999999999.99, 99999999999.99);
    FKwotaEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    FKwotaEdit->setGroupSeparatorShown(false);
    FKwotaEdit->setAlignment(Qt::AlignRight);
    // With keyboard tracking, valueChanged fires on each keystroke, so the amount in words follows
    // the typing.
    FKwotaEdit->setKeyboardTracking(true);
    FKwotaSlownieLabel = new QLabel(platnosc);
    FKwotaSlownieLabel->setObjectName(QStringLiteral("FKwotaSlownieLabel"));
    FKwotaSlownieLabel->setWordWrap(true);
    // Room for two lines from the start, the first at the top: a large amount
    // that takes the second line moves no other row of the fixed-size window.
    FKwotaSlownieLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height is measured once, as two wrapped lines of a tall capital in the label's font. A
    // later font change does not resize the label.
    FKwotaSlownieLabel->setFixedHeight(FKwotaSlownieLabel->fontMetrics()
                                           .boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap,
                                                         QStringLiteral("Ż\nŻ"))
                                           .height());
    FWalutaCombo = new QComboBox(platnosc);
    FWalutaCombo->setObjectName(QStringLiteral("FWalutaCombo"));
    // The currency is editable, so any typed text reaches KwotaSlownie and the order, not only the
    // three listed codes.
    FWalutaCombo->setEditable(true);
    FWalutaCombo->setInsertPolicy(QComboBox::NoInsert);
    FWalutaCombo->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("USD")});
    FOplataEdit = platform::namedLineEdit(QStringLiteral("FOplataEdit"), platnosc);
    FOplataEdit->setAlignment(Qt::AlignRight);
    FWplataGotowkowaCheck = platform::namedCheckBox(QStringLiteral("FWplataGotowkowaCheck"), QStringLiteral("Wpłata gotówkowa"), platnosc);
    FPokazDateCheck = platform::namedCheckBox(QStringLiteral("FPokazDateCheck"), QStringLiteral("Drukuj datę wystawienia"), platnosc);
    FTerminPlatnosciLabel = new QLabel(QStringLiteral("Termin płatności"), platnosc);
    FTerminPlatnosciEdit = Kalendarz(QStringLiteral("FTerminPlatnosciEdit"), platnosc);
    FSkroconyCheck = platform::namedCheckBox(QStringLiteral("FSkroconyCheck"),
                          QStringLiteral("Format skrócony /pokwitowanie z lewej strony/"), platnosc);
    FPokazAdresWysylkiCheck = platform::namedCheckBox(QStringLiteral("FPokazAdresWysylkiCheck"), QStringLiteral("Drukuj adres wysyłki"), platnosc);
    // Address printing starts on, but the box is enabled only while the short format is checked;
    // see PoZmianieFormatu.
    FPokazAdresWysylkiCheck->setChecked(true);
    FOpisButton = platform::namedButton(QStringLiteral("FOpisButton"), QStringLiteral("Opis"), platnosc);
    FTytul1Edit = platform::namedLineEdit(QStringLiteral("FTytul1Edit"), platnosc);
    FTytul2Edit = platform::namedLineEdit(QStringLiteral("FTytul2Edit"), platnosc);
    FBarcode1Check = platform::namedCheckBox(QStringLiteral("FBarcode1Check"), QStringLiteral("Barcode"), platnosc);
    FBarcode2Check = platform::namedCheckBox(QStringLiteral("FBarcode2Check"), QStringLiteral("Barcode"), platnosc);

    auto *kwota = new QHBoxLayout;
    kwota->addWidget(new QLabel(QStringLiteral("Kwota"), platnosc));
    FKwotaEdit->setFixedWidth(110);
    kwota->addWidget(FKwotaEdit);
    kwota->addSpacing(8);
    kwota->addWidget(new QLabel(QStringLiteral("Waluta"), platnosc));
    FWalutaCombo->setFixedWidth(64);
    kwota->addWidget(FWalutaCombo);
    kwota->addSpacing(8);
    kwota->addWidget(new QLabel(QStringLiteral("Opłata"), platnosc));
    FOplataEdit->setFixedWidth(70);
    kwota->addWidget(FOplataEdit);
    kwota->addStretch(1);
    kwota->addWidget(FTerminPlatnosciLabel);
    kwota->addWidget(FTerminPlatnosciEdit);
    gp->addLayout(kwota, 0, 0, 1, 3);
    gp->addWidget(FKwotaSlownieLabel, 1, 0, 1, 3);
    auto *pola = new QHBoxLayout;
    pola->addWidget(FWplataGotowkowaCheck);
    pola->addWidget(FPokazDateCheck);
    pola->addStretch(1);
    gp->addLayout(pola, 2, 0, 1, 3);
    auto *skrot = new QHBoxLayout;
    skrot->addWidget(FSkroconyCheck);
    skrot->addWidget(FPokazAdresWysylkiCheck);
    skrot->addWidget(FOpisButton);
    skrot->addStretch(1);
    gp->addLayout(skrot, 3, 0, 1, 3);
    gp->addWidget(new QLabel(QStringLiteral("Tytułem"), platnosc), 4, 0);
    gp->addWidget(FTytul1Edit, 4, 1);
    gp->addWidget(FBarcode1Check, 4, 2);
    gp->addWidget(new QLabel(QStringLiteral("Tytułem cd."), platnosc), 5, 0);
    gp->addWidget(FTytul2Edit, 5, 1);
    gp->addWidget(FBarcode2Check, 5, 2);
    gp->setColumnStretch(1, 1);
    // Tab follows the rows as they read: the due date in the amount row, each
    // title line with its barcode beside it.
    setTabOrder(FOplataEdit, FTerminPlatnosciEdit);
    setTabOrder(FTerminPlatnosciEdit, FWplataGotowkowaCheck);
    setTabOrder(FTytul1Edit, FBarcode1Check);
    setTabOrder(FBarcode1Check, FTytul2Edit);
    setTabOrder(FTytul2Edit, FBarcode2Check);

    // Series.
    FWieleDrukowGroup = new QGroupBox(QStringLiteral("  Generowanie wielu druków  "), this);
    FWieleDrukowGroup->setObjectName(QStringLiteral("FWieleDrukowGroup"));
    auto *gw = new QGridLayout(FWieleDrukowGroup);
    FLiczbaDrukowEdit = platform::namedLineEdit(QStringLiteral("FLiczbaDrukowEdit"), FWieleDrukowGroup);
    FLiczbaDrukowEdit->setAlignment(Qt::AlignRight);
    // Accepts an optional minus and up to six digits, an empty text included. LiczbaDrukowZTekstu
    // turns the text into the count, and GenerujDruki writes the result back.
    FLiczbaDrukowEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}")), FLiczbaDrukowEdit));
    FLiczbaDrukowEdit->setText(QStringLiteral("1"));
    FLiczbaDrukowEdit->setFixedWidth(60);
    FPierwszyTerminEdit = Kalendarz(QStringLiteral("FPierwszyTerminEdit"), FWieleDrukowGroup);
    // Today as of construction. FormActivate replaces it for a new order whose stored due date
    // passes its test.
    FPierwszyTerminEdit->setDate(platform::today());
    FCzestotliwoscCombo = new QComboBox(FWieleDrukowGroup);
    FCzestotliwoscCombo->setObjectName(QStringLiteral("FCzestotliwoscCombo"));
    FCzestotliwoscCombo->setEditable(true);
    FCzestotliwoscCombo->setInsertPolicy(QComboBox::NoInsert);
    // Offers 1 to 12, but the combo is editable; CzestotliwoscZTekstu interprets whatever text it
    // holds.
    for (int i = 1; i <= 12; ++i)
        FCzestotliwoscCombo->addItem(QString::number(i));
    FCzestotliwoscCombo->setCurrentIndex(0);
    FCzestotliwoscCombo->setFixedWidth(56);
    FSzablonButton = platform::namedButton(QStringLiteral("FSzablonButton"), QStringLiteral("Wstaw szablon do pola Tytułem cd."),
                              FWieleDrukowGroup);
    gw->addWidget(new QLabel(QStringLiteral("Liczba druków"), FWieleDrukowGroup), 0, 0);
    gw->addWidget(FLiczbaDrukowEdit, 0, 1);
    gw->addWidget(new QLabel(QStringLiteral("Pierwszy termin płatności"), FWieleDrukowGroup), 0, 2);
    gw->addWidget(FPierwszyTerminEdit, 0, 3);
    gw->addWidget(new QLabel(QStringLiteral("Częstotliwość. Co"), FWieleDrukowGroup), 0, 4);
    gw->addWidget(FCzestotliwoscCombo, 0, 5);
    gw->addWidget(new QLabel(QStringLiteral("m-c"), FWieleDrukowGroup), 0, 6);
    gw->addWidget(FSzablonButton, 1, 0, 1, 7, Qt::AlignLeft);
    gw->setColumnStretch(7, 1);

    // Commands.
    FDrukarkaButton = platform::namedButton(QStringLiteral("FDrukarkaButton"), QStringLiteral("Drukarka..."), this);
    FUstawieniaButton = platform::namedButton(QStringLiteral("FUstawieniaButton"), QStringLiteral("Ustawienia wydruku..."), this);
    FPdfButton = platform::namedButton(QStringLiteral("FPdfButton"), QStringLiteral("Zapisz jako PDF"), this);
    FPodgladButton = platform::namedButton(QStringLiteral("FPodgladButton"), QStringLiteral("Podgląd"), this);
    FZapiszButton = platform::namedButton(QStringLiteral("FZapiszButton"), QStringLiteral("Zapisz"), this);
    QFont pogrubiona = FZapiszButton->font();
    pogrubiona.setBold(true);
    // A bold font marks Zapisz as the main command.
    FZapiszButton->setFont(pogrubiona);
    FZamknijButton = platform::namedButton(QStringLiteral("FZamknijButton"), QStringLiteral("Zamknij"), this);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(FDrukarkaButton);
    przyciski->addWidget(FUstawieniaButton);
    przyciski->addStretch(1);
    przyciski->addWidget(FPdfButton);
    przyciski->addWidget(FPodgladButton);
    przyciski->addWidget(FZapiszButton);
    przyciski->addWidget(FZamknijButton);

    auto *v = new QVBoxLayout(this);
    v->setSpacing(4);
    v->addWidget(odbiorca);
    v->addWidget(FStronyZleceniodawcy);
    v->addWidget(platnosc);
    v->addWidget(FWieleDrukowGroup);
    // The room of the series box, hidden for an edited order, goes below the
    // form: the payer's page keeps the layout it has for a new order.
    FStronyZleceniodawcy->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    v->addStretch(1);
    v->addLayout(przyciski);
    // As tall as all a new order shows (the series box too) needs in the window
    // font, so no box is squeezed; an edited order leaves the rest below. The
    // width gives the recipient's account and short name one row, and still
    // wraps the longest amount in words onto the label's second line.
    setFixedSize(660, v->sizeHint().height());
    // The window's own margins above and below are part of that size; on a work
    // area too short for it they give way, with the shipping address's lines.
    const QMargins brzeg = v->contentsMargins();
    v->setContentsMargins(brzeg.left(), qMin(brzeg.top(), 4), brzeg.right(), qMin(brzeg.bottom(), 4));

    connect(FWplataGotowkowaCheck, &QCheckBox::toggled, this, &TFormDaneDoPrzelewu::PoZmianieWplaty);
    for (QCheckBox *c : {FPobierzZDanychCheck, FZamienStronyCheck, FBarcode1Check, FBarcode2Check})
        connect(c, &QCheckBox::toggled, this, &TFormDaneDoPrzelewu::PoZmianieWplaty);
    connect(FSkroconyCheck, &QCheckBox::toggled, this, &TFormDaneDoPrzelewu::PoZmianieFormatu);
    // Both the amount and the currency rebuild the text in words, since KwotaSlownie is given
    // both.
    connect(FKwotaEdit, &QDoubleSpinBox::valueChanged, this, &TFormDaneDoPrzelewu::PokazKwoteSlownie);
    connect(FWalutaCombo, &QComboBox::currentTextChanged, this, &TFormDaneDoPrzelewu::PokazKwoteSlownie);
    connect(FSzablonButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewu::WstawSzablon);
    connect(FOpisButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewu::EdytujOpis);
    connect(FDrukarkaButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewu::UstawieniaDrukarki);
    connect(FUstawieniaButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewu::UstawieniaWydruku);
    connect(FPdfButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewu::ZapiszJakoPDF);
    connect(FPodgladButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewu::Podglad);
    connect(FZapiszButton, &QPushButton::clicked, this, &TFormDaneDoPrzelewu::Zapisz);
    // Zamknij goes through the overridden done, so a pending list still gets FormClose's question.
    // Escape reaches the same done through QDialog::reject.
    connect(FZamknijButton, &QPushButton::clicked, this, [this] { done(2); });
    connect(FWybierzOdbiorceButton, &QPushButton::clicked, this, [this] { WybierzZListy(1); });
    connect(FWybierzZleceniodawceButton, &QPushButton::clicked, this, [this] { WybierzZListy(2); });
}

// FormActivate runs after the base showEvent on every show, so the widgets always show the current
// Dane, whatever the previous opening left in them.
void TFormDaneDoPrzelewu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormDaneDoPrzelewu::FormActivate()
{
    // Each show clears the print-only, print-at-once and pending-list flags, so a value set before
    // the window is shown does not survive the show.
    TylkoWydruk = false;
    DrukujOdRazu = false;
    ListaDoZapisu = false;

    // idp −1 marks a new order. Only then are the group tab and the series box shown, and the
    // single due-date edit hidden.
    const bool nowy = Dane.idp == -1;
    // The payer page is made current before the group tab may be hidden, so a hidden tab is never
    // the current one.
    FStronyZleceniodawcy->setCurrentWidget(FStronaZleceniodawcy);
    FStronyZleceniodawcy->setTabVisible(FStronyZleceniodawcy->indexOf(FStronaGrupy), nowy);
    FWieleDrukowGroup->setVisible(nowy);
    FTerminPlatnosciLabel->setVisible(!nowy);
    FTerminPlatnosciEdit->setVisible(!nowy);
    FTerminPlatnosciEdit->setDate(platform::dateFromDayNumber(Dane.termin_platnosci_data));
    // A new order's first due date is its own: today for a new one, the copied
    // order's for "Utwórz podobny" (not the date left from the last series).
    if (nowy && Dane.termin_platnosci_data >= 10)
        FPierwszyTerminEdit->setDate(platform::dateFromDayNumber(Dane.termin_platnosci_data));
    NowyDokument = nowy;

    FSkrotOdbiorcyEdit->setText(Dane.obiorca_skrot);
    FNazwaOdbiorcyEdit->setText(Dane.odbiorca);
    FNazwaOdbiorcyCdEdit->setText(Dane.odbiorca_cd);
    FKontoOdbiorcyEdit->setText(Dane.KontoOdbiorcy(false));
    FKontoZleceniodawcyEdit->setText(Dane.zlec_konto);
    FZleceniodawcaMemo->clear();
    // The memo holds zlec, plus zlec_cd appended as a further line only when it is not empty.
    // PolaEdytora later reads both back as one text.
    FZleceniodawcaMemo->setPlainText(platform::memoLines(Dane.zlec));
    FSkrotZleceniodawcyEdit->setText(Dane.zleceniodawca_skrot);
    if (!Dane.zlec_cd.isEmpty())
        FZleceniodawcaMemo->appendPlainText(platform::memoLines(Dane.zlec_cd));
    FTytul1Edit->setText(Dane.bnk_tytulem);
    FTytul2Edit->setText(Dane.bnk_tytulem_cd);
    FAdresWysylkiMemo->setPlainText(platform::memoLines(Dane.adresat));
    FKwotaEdit->setValue(Dane.kwota);
    FWalutaCombo->setEditText(Dane.waluta);
    FOplataEdit->setText(Dane.oplata);

    // The checks are set before PoZmianieWplaty and PoZmianieFormatu are called directly. A
    // checkbox already in the wanted state emits no toggled signal, so the enabling would
    // otherwise be left as it was.
    FPokazDateCheck->setChecked(Dane.PokazDateW);
    // Only the value 1 checks these boxes; NowyPrzelew stores 2 for an order that is not cash.
    FSkroconyCheck->setChecked(Dane.skrocony == 1);
    FWplataGotowkowaCheck->setChecked(Dane.wplata == 1);
    PoZmianieWplaty();
    PoZmianieFormatu();

    setWindowTitle(nowy ? QStringLiteral("Generowanie nowych druków") : QStringLiteral("Edycja druku"));
    // The barcode checks come from the program-wide flags, not from the order.
    // ZapamietajKodyKreskowe writes them back before each command.
    FBarcode1Check->setChecked(gTytul1JakoBarCode);
    FBarcode2Check->setChecked(gTytul2JakoBarCode);
    UstawOpis();
    // Called directly because setValue emits nothing when the amount equals the previous one, and
    // the text in words would otherwise keep the last currency.
    PokazKwoteSlownie();
    FNazwaOdbiorcyEdit->setFocus();
}

void TFormDaneDoPrzelewu::PoZmianieWplaty()
{
    // While the cash-payment box is checked, the payer's account edit is disabled. Its text stays,
    // and PolaEdytora still reads it.
    FKontoZleceniodawcyEdit->setEnabled(!FWplataGotowkowaCheck->isChecked());
}

void TFormDaneDoPrzelewu::PoZmianieFormatu()
{
    const bool skrocony = FSkroconyCheck->isChecked();
    // The shipping-address box and the description button are enabled only for the short format.
    FPokazAdresWysylkiCheck->setEnabled(skrocony);
    FOpisButton->setEnabled(skrocony);
}

void TFormDaneDoPrzelewu::PokazKwoteSlownie()
{
    // Only the amount and the currency are set on a fresh order before KwotaSlownie is asked for
    // the words.
    _PrzelewDane d;
    d.kwota = FKwotaEdit->value();
    d.waluta = FWalutaCombo->currentText();
    try {
        FKwotaSlownieLabel->setText(QStringLiteral("Słownie: ") + d.KwotaSlownie());
    } catch (const std::out_of_range &) {
        FKwotaSlownieLabel->setText(QStringLiteral("Słownie: kwota za duża"));
    }
}

void TFormDaneDoPrzelewu::UstawOpis()
{
    // The "(...)" suffix shows that a description is stored. It follows Dane, not any widget.
    FOpisButton->setText(Dane.bnk_tytulem_opis.isEmpty() ? QStringLiteral("Opis") : QStringLiteral("Opis (...)"));
}

void TFormDaneDoPrzelewu::EdytujOpis()
{
    TFormAddText &opis = FormAddText();
    opis.MemoText->setPlainText(platform::memoLines(Dane.bnk_tytulem_opis));
    // Only result 1 (Zapisz) stores the text, converted by TekstZCrLf; 2 leaves the description as
    // it was. The description lives only in Dane, which GenerujDruki passes to ZbudujSerie and
    // ZbudujDlaGrupy as the base order.
    if (opis.exec() == 1)
        Dane.bnk_tytulem_opis = TekstZCrLf(opis.MemoText->toPlainText());
    UstawOpis();
}

void TFormDaneDoPrzelewu::WstawSzablon()
{
    // The template replaces whatever the second title line held.
    FTytul2Edit->setText(QStringLiteral("Płatność nr {NR} z {ILOSC}. Termin wpłaty: {TERMIN}"));
}

void TFormDaneDoPrzelewu::WczytajGrupy()
{
    // Runs on every popup. The list is rebuilt from the distinct groups of SL_KONTRAHENT, in
    // order, and it stays empty when there is no data module or the query fails.
    FGrupaCombo->clear();
    FGrupaCombo->setEditText(QString());
    if (!DataModuleFak
        || !DataModuleFak->WykonajSQL(QStringLiteral("select distinct grupa from SL_KONTRAHENT order by grupa"), true))
        return;
    platform::Dataset &q = DataModuleFak->Zapytanie;
    QStringList grupy;
    for (q.first(); !q.eof(); q.next())
        grupy << q[QStringLiteral("grupa")].asString();
    FGrupaCombo->addItems(grupy);
    // Index −1 and an empty edit text leave no group chosen after the list is refilled.
    FGrupaCombo->setCurrentIndex(-1);
    FGrupaCombo->setEditText(QString());
}

void TFormDaneDoPrzelewu::PoWyborzeKontrahenta(int strona, platform::Dataset &n)
{
    // The three name and address columns are read once and used by both branches.
    const QString kontrahent = n[QStringLiteral("KONTRAHENT")].asString();
    const QString adres1 = n[QStringLiteral("ADRES1")].asString();
    const QString adres2 = n[QStringLiteral("ADRES2")].asString();
    // strona 2 fills the payer's side; any other value fills the recipient's side.
    if (strona == 2) {
        FKontoZleceniodawcyEdit->setText(n[QStringLiteral("RACHUNEK")].asString());
        const QString adresat = n[QStringLiteral("ADRESAT")].asString();
        FAdresWysylkiMemo->setPlainText(platform::memoLines(adresat));
        // The payer's memo takes the name, then ADRES2, then ADRES1, each on its own line.
        FZleceniodawcaMemo->setPlainText(Linie({kontrahent, adres2, adres1}));
        FSkrotZleceniodawcyEdit->setText(n[QStringLiteral("KONTRAHENTS")].asString());
        // A contractor with an empty ADRESAT gets the same three lines as its shipping address,
        // replacing the empty text set above.
        if (adresat.isEmpty())
            FAdresWysylkiMemo->setPlainText(Linie({kontrahent, adres2, adres1}));
    } else {
        FSkrotOdbiorcyEdit->setText(n[QStringLiteral("KONTRAHENTS")].asString());
        FNazwaOdbiorcyEdit->setText(kontrahent);
        // ADRES2 and ADRES1 are joined with one space. When both are empty, the line is a single
        // space.
        FNazwaOdbiorcyCdEdit->setText(adres2 + QLatin1Char(' ') + adres1);
        FKontoOdbiorcyEdit->setText(n[QStringLiteral("RACHUNEK")].asString());
    }
    FPodgladButton->setFocus();
}

void TFormDaneDoPrzelewu::WybierzZListy(int strona)
{
    TFormBazaNabywcow *rejestr = FormBazaNabywcow();
    // The register opens in choosing mode. Only the result 6 takes its chosen row from
    // DataModuleFak->Nabywcy; any other result moves focus to the payer's memo.
    rejestr->UstawTrybWyboru(true);
    if (rejestr->exec() == 6)
        PoWyborzeKontrahenta(strona, DataModuleFak->Nabywcy);
    else
        FZleceniodawcaMemo->setFocus();
}

// Reads every widget into one snapshot without checking anything. GenerujDruki builds and checks
// the orders from it.
_PolaEdytora TFormDaneDoPrzelewu::PolaEdytora() const
{
    _PolaEdytora p;
    p.odbiorcaSkrot = FSkrotOdbiorcyEdit->text();
    p.odbiorca = FNazwaOdbiorcyEdit->text();
    p.odbiorcaCd = FNazwaOdbiorcyCdEdit->text();
    p.odbiorcaKonto = platform::accountNumber(FKontoOdbiorcyEdit->text(), Dane.KontoOdbiorcy(false));
    p.zlecKonto = platform::accountNumber(FKontoZleceniodawcyEdit->text(), Dane.zlec_konto);
    p.zlecSkrot = FSkrotZleceniodawcyEdit->text();
    p.zlec = FZleceniodawcaMemo->toPlainText();
    p.adresat = FAdresWysylkiMemo->toPlainText();
    p.tytul1 = FTytul1Edit->text();
    p.tytul2 = FTytul2Edit->text();
    p.kwota = FKwotaEdit->value();
    p.waluta = FWalutaCombo->currentText();
    p.oplata = FOplataEdit->text();
    p.pokazDate = FPokazDateCheck->isChecked();
    p.skrocony = FSkroconyCheck->isChecked();
    p.gotowkowa = FWplataGotowkowaCheck->isChecked();
    p.pokazAdres = FPokazAdresWysylkiCheck->isChecked();
    // The count and frequency are parsed from their texts here, by the same functions GenerujDruki
    // uses to rewrite the widgets first.
    p.liczbaDrukow = LiczbaDrukowZTekstu(FLiczbaDrukowEdit->text());
    p.coIleMiesiecy = CzestotliwoscZTekstu(FCzestotliwoscCombo->currentText());
    p.pierwszyTermin = FPierwszyTerminEdit->date();
    p.terminEdycji = FTerminPlatnosciEdit->date();
    p.grupa = FGrupaCombo->currentText();
    p.pobierzZDanych = FPobierzZDanychCheck->isChecked();
    p.zamienStrony = FZamienStronyCheck->isChecked();
    return p;
}

// tryb 1 prints, showing the job only when pokaz is set; any other value exports to plikPDF. Every
// refusal shows a message and returns false. true means the orders were handed to the job.
bool TFormDaneDoPrzelewu::GenerujDruki(int tryb, const QString &plikPDF, bool pokaz)
{
    // An order printed in print-only mode never carries a shipping address.
    Dane.adresat.clear();
    Dane.PokazAdresWysylki = false;

    TFormPrzelew &zadanie = FormPrzelew();
    if (TylkoWydruk) {
        // Print-only mode adds Dane as it stands: no checks, no storing, and ListaDoZapisu stays
        // off.
        zadanie.DodajPrzelew(Dane, true);
    } else {
        const platform::BusyCursor zajety;   // a series or a group may be thousands of orders
        const int n = LiczbaDrukowZTekstu(FLiczbaDrukowEdit->text());
        // The parsed count and frequency are written back, so the widgets show the values actually
        // used.
        FLiczbaDrukowEdit->setText(QString::number(n));
        const int co = CzestotliwoscZTekstu(FCzestotliwoscCombo->currentText());
        FCzestotliwoscCombo->setEditText(QString::number(co));
        // The snapshot is taken after that write-back, so it parses the same texts the widgets now
        // show.
        const _PolaEdytora pola = PolaEdytora();
        // A group is built only for a new order whose group page is current.
        const bool grupa = NowyDokument && FStronyZleceniodawcy->currentWidget() == FStronaGrupy;

        // The series is checked before the database is touched, so its message comes first.
        QString blad = SprawdzSerie(pola, NowyDokument);
        if (!blad.isEmpty()) {
            platform::showMessage(blad, platform::Icon::Warning);
            return false;
        }
        std::vector<_PrzelewDane> lista;
        std::vector<QString> nazwy;   // whose order it is, for the messages of a group
        // Only a group or an edit needs the database. A plain new series is built and printed
        // without one.
        if ((grupa || !NowyDokument) && (!DataModuleFak || !DataModuleFak->Baza.isOpen())) {
            platform::showMessage(QStringLiteral("Brak połączenia z bazą danych."), platform::Icon::Error);
            return false;
        }
        if (grupa) {
            platform::Dataset &q = DataModuleFak->ZapytaniePomocnicze;
            std::vector<_KontrahentGrupy> kontrahenci;
            try {
                // The helper query is closed before its SQL is replaced, so it can be reused after
                // an earlier run. A DatabaseError from any step here ends the call with its
                // message.
                q.close();
                q.setSql(ZapytanieGrupy(pola.grupa));
                q.open();
                kontrahenci = KontrahenciZZapytania(q);
            } catch (const platform::DatabaseError &e) {
                platform::showMessage(QStringLiteral("Nie można odczytać osób i firm z grupy.\n") + e.message(),
                                      platform::Icon::Error);
                return false;
            }
            if (kontrahenci.empty()) {
                platform::showMessage(QStringLiteral("W wybranych grupach nie ma żadnej osoby ani firmy. "
                                                     "Nie utworzono żadnego druku."),
                                      platform::Icon::Warning);
                return false;
            }
            lista = ZbudujDlaGrupy(Dane, pola, kontrahenci);
            // nazwy[i] is read as the name for lista[i]. For example 3 contractors A, B, C and a
            // count of 2 give A, A, B, B, C, C; a count of 0 or less still gives one name per
            // contractor.
            for (const _KontrahentGrupy &k : kontrahenci)
                for (int i = 0; i < qMax(1, pola.liczbaDrukow); ++i)
                    nazwy.push_back(k.KONTRAHENT);
        } else {
            lista = ZbudujSerie(Dane, pola, NowyDokument);
            // An edit writes only what the user changed. A group's orders take
            // the shipping address and the amount from the contractor: an address
            // stored with other line ends stays as stored while its lines are the
            // memo's, and an amount stored with more digits while it is the same
            // grosze.
            if (!NowyDokument && lista.size() == 1) {
                _PrzelewDane &d = lista.front();
                if (platform::memoLines(d.adresat) == platform::memoLines(FWczytany.adresat))
                    d.adresat = FWczytany.adresat;
                if (platform::sameGrosze(d.kwota, FWczytany.kwota))
                    d.kwota = FWczytany.kwota;
            }
        }
        for (size_t i = 0; i < lista.size(); ++i) {
            // An edit is checked against the order as loaded, FWczytany; a new order is checked
            // with nothing to compare with. The first failure stops everything, so nothing is
            // printed or stored.
            blad = SprawdzPrzelew(lista[i], NowyDokument ? nullptr : &FWczytany);
            if (!blad.isEmpty()) {
                if (grupa)
                    blad = QStringLiteral("Druk dla [") + nazwy[i] + QStringLiteral("]: ") + blad;
                platform::showMessage(blad, platform::Icon::Warning);
                return false;
            }
        }
        // Texts the form would cut or print otherwise than asked: the user
        // hears of them before anything is stored or printed.
        std::vector<_TekstZaDlugi> zaDlugie;
        QStringList czyje;
        for (size_t i = 0; i < lista.size(); ++i) {
            const QString kto = grupa ? QStringLiteral("druk dla [") + nazwy[i] + QStringLiteral("], ") : QString();
            for (const _TekstZaDlugi &t : TekstyZaDlugie(lista[i])) {
                // A series repeats the same texts: each is named once.
                bool byl = false;
                for (size_t k = 0; k < zaDlugie.size() && !byl; ++k)
                    byl = czyje[int(k)] == kto && zaDlugie[k].podpis == t.podpis && zaDlugie[k].miesci == t.miesci
                          && zaDlugie[k].dlugosc == t.dlugosc && zaDlugie[k].kodKreskowy == t.kodKreskowy
                          && zaDlugie[k].naOdcinku == t.naOdcinku;
                if (!byl) {
                    zaDlugie.push_back(t);
                    czyje << kto;
                }
            }
        }
        if (!KontynuowacMimoZaDlugich(zaDlugie, czyje)) {
            // On a refusal, focus goes to the field of the first reported text.
            PokazPole(zaDlugie.front().pole);
            return false;
        }
        if (!NowyDokument) {
            // An edited order is stored as soon as it is built.
            try {
                // The new order is passed with the loaded one. Any result other than 1 is reported
                // as the order being gone from the database.
                if (DataModuleFak->ZapiszPrzelew(&lista.front(), &FWczytany) != 1) {
                    platform::showMessage(QStringLiteral("Tego druku nie ma już w bazie danych; nie został zapisany."),
                                          platform::Icon::Error);
                    return false;
                }
                // What is stored now is this window's own: a later save compares with it.
                FWczytany = lista.front();
            } catch (const platform::DatabaseError &e) {
                platform::showMessage(QStringLiteral("Nie udało się zapisać druku.\n") + e.message(), platform::Icon::Error);
                return false;
            }
        }
        // An edit is already stored and leaves no pending list. A group or a new series waits for
        // FormClose.
        ListaDoZapisu = grupa || NowyDokument;
        // Dane becomes the last built order, and the job takes the list by move; this window keeps
        // no copy.
        Dane = lista.back();
        zadanie.ListaPrzelewow = std::move(lista);
    }

    if (tryb == 1) {
        // The shared printer's orientation is set from Dane, that is the last order. With pokaz
        // false, as from Zapisz, nothing is shown.
        platform::SharedPrinter().setPageOrientation(TFormPrzelew::OrientacjaDla(Dane));
        if (pokaz)
            zadanie.Pokaz(DrukujOdRazu);
    } else {
        zadanie.EksportPDF(plikPDF, true, true);
    }
    return true;
}

void TFormDaneDoPrzelewu::PokazPole(int pole)
{
    QWidget *kontrolka = nullptr;
    switch (pole) {
    // Maps a field code from the length check to the widget that holds it. A code not listed moves
    // focus nowhere.
    case PoleNazwaOdbiorcy: kontrolka = FNazwaOdbiorcyEdit; break;
    case PoleNazwaOdbiorcyCd: kontrolka = FNazwaOdbiorcyCdEdit; break;
    case PoleZleceniodawca:
        // A group's payers come from the contractor register, not from the memo.
        kontrolka = FStronyZleceniodawcy->currentWidget() == FStronaGrupy ? static_cast<QWidget *>(FGrupaCombo)
                                                                           : FZleceniodawcaMemo;
        break;
    case PoleTytul: kontrolka = FTytul1Edit; break;
    case PoleTytulCd: kontrolka = FTytul2Edit; break;
    case PoleOpis: kontrolka = FOpisButton; break;
    }
    if (kontrolka)
        kontrolka->setFocus();
}

void TFormDaneDoPrzelewu::ZapamietajKodyKreskowe()
{
    // The barcode choices are saved into the program-wide flags before each command, and
    // FormActivate reads them back at the next show.
    gTytul1JakoBarCode = FBarcode1Check->isChecked();
    gTytul2JakoBarCode = FBarcode2Check->isChecked();
}

void TFormDaneDoPrzelewu::Podglad()
{
    ZapamietajKodyKreskowe();
    GenerujDruki(1, QString(), true);
}

void TFormDaneDoPrzelewu::Zapisz()
{
    ZapamietajKodyKreskowe();
    // The window closes with 1 only after a successful build, and done still asks FormClose about
    // a pending list first.
    if (GenerujDruki(1, QString(), false))
        done(1);
}

void TFormDaneDoPrzelewu::ZapiszJakoPDF()
{
    ZapamietajKodyKreskowe();
    // gKatalogDokumentow is joined to the file name with no separator, so it must end with one.
    GenerujDruki(2, gKatalogDokumentow + QStringLiteral("druk.pdf"), true);
}

void TFormDaneDoPrzelewu::UstawieniaDrukarki()
{
    // the same printer setup as the main window's "Drukarka"
    ::UstawieniaDrukarki(this);
}

void TFormDaneDoPrzelewu::UstawieniaWydruku()
{
    TFormUstawieniaProgramu &ustawienia = FormUstawieniaProgramu();
    // Page 1 is the settings dialog's general page, which holds the print options.
    ustawienia.UstawStrone(1);
    ustawienia.exec();
}

bool TFormDaneDoPrzelewu::FormClose()
{
    // With no pending list, the window may always close.
    if (!ListaDoZapisu)
        return true;
    std::vector<_PrzelewDane> &lista = FormPrzelew().ListaPrzelewow;
    const platform::Button odpowiedz = platform::askYesNoCancel(
        QStringLiteral("Utworzono listę przelewów / wpłat gotówkowych  [") + QString::number(lista.size())
            + QStringLiteral("]. Czy chcesz je zapisać?"),
        QStringLiteral("Uwaga"));
    // Cancel keeps the window open. No clears only the pending flag, and the list stays in the
    // job's ListaPrzelewow. Yes saves, and on success closes the same way.
    if (odpowiedz == platform::Button::Cancel)
        return false;
    if (odpowiedz == platform::Button::Yes) {
        // blad starts with the no-connection text, which is shown when the data module is missing
        // or closed. ZapiszPrzelewy receives its address and may replace it with its own reason.
        QString blad = QStringLiteral("Brak połączenia z bazą danych.");
        if (!DataModuleFak || !DataModuleFak->Baza.isOpen() || !ZapiszPrzelewy(*DataModuleFak, lista, &blad)) {
            // Nothing was stored: the window stays open so the user can try again.
            platform::showMessage(QStringLiteral("Nie udało się zapisać druków; żaden z nich nie został zapisany.\n")
                                      + blad,
                                  platform::Icon::Error);
            return false;
        }
    }
    // Cleared once the list is saved or declined, so a second close does not ask again.
    ListaDoZapisu = false;
    return true;
}

// Every close passes here: Zapisz and Zamknij call done directly, and accept and reject reach it
// through QDialog.
void TFormDaneDoPrzelewu::done(int wynik)
{
    if (!FormClose())
        return;
    QDialog::done(wynik);
}

TFormDaneDoPrzelewu &FormDaneDoPrzelewu()
{
    // Made with no parent on the first call; every later call returns the same dialog.
    static TFormDaneDoPrzelewu *okno = new TFormDaneDoPrzelewu;
    return *okno;
}

// Builds a blank order with the company's details on one side. FirmaJestZleceniodawca decides
// whether the company is the payer or the recipient, and the other side stays empty.
_PrzelewDane NowyPrzelew(bool wplataGotowkowa)
{
    _PrzelewDane d;
    d.odbiorca.clear();
    d.odbiorca_cd.clear();
    d.UstawKontoOdbiorcy(QString());
    d.zlec.clear();
    d.zlec_cd.clear();
    d.UstawKontoZleceniodawcy(QString());
    // Adres1 and Adres2 are joined with one space into the second name line of whichever side the
    // company takes.
    const QString adres = kvUstawienia.Adres1 + QLatin1Char(' ') + kvUstawienia.Adres2;
    if (FirmaJestZleceniodawca(kvUstawienia)) {
        d.zlec = kvUstawienia.Nazwa;
        d.zlec_cd = adres;
        d.UstawKontoZleceniodawcy(platform::accountNumber(kvUstawienia.NR1));
    } else {
        d.odbiorca = kvUstawienia.Nazwa;
        d.odbiorca_cd = adres;
        d.UstawKontoOdbiorcy(platform::accountNumber(kvUstawienia.NR1));
    }
    // 1 marks a cash payment and 2 one that is not. FormActivate checks the box only for 1, and
    // for skrocony likewise only for 1.
    d.wplata = wplataGotowkowa ? 1 : 2;
    d.skrocony = 0;
    d.kwota = 0;
    d.waluta = QStringLiteral("PLN");
    d.typ_dok = 1;
    // The second title line starts with the program-wide default title and the fee with the
    // default fee, both from the settings.
    d.bnk_tytulem_cd = gTytulWplatyDomyslny;
    d.bnk_tytulem.clear();
    d.bnk_tytulem_opis.clear();
    d.oplata = gKwotaOplaty;
    // The due date is today, stored as a day number; FormActivate turns it back with
    // dateFromDayNumber.
    d.termin_platnosci_data = platform::dayNumber(platform::today());
    return d;
}
