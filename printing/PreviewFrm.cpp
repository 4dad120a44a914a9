/*
 * Shows a print job's pages in a modal window and prints or exports them. TPodgladStron draws one
 * page of a TDokumentWydruku as an image, either at a zoom the user picked or at one derived from
 * its viewport (page width or whole page). A static list of every live view lets a document that
 * is going away be dropped from each one. TfrmPreview wraps the view in a toolbar: the page
 * buttons move the view and then redraw the label, and the zoom box is read on Enter, on
 * activation and on losing focus, while the view signals back the zoom it settled on. Printing
 * uses the shared printer and explains a failure from the printer's state; PDF export lays the
 * text document handed to PokazDokument over A4 pages, and that document is held only while the
 * dialog runs.
 */
#include "printing/PreviewFrm.h"

#include "platform/BusyCursor.h"
#include "platform/Widgets.h"
#include "platform/Canvas.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "printing/DokumentWydruku.h"
#include "printing/ZakresWydruku.h"
#include "printing/pdfhdr.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Margins of the list report's PDF, in millimetres: left, top, right, bottom.
constexpr int MarginesLewy = 20, MarginesGorny = 10, MarginesPrawy = 5, MarginesDolny = 10;

// The print system's reasons for a printer's state, in the user's words; a
// reason without Polish words stays as the system names it.
QString OpisStanuDrukarki(const QStringList &powody)
{
    // Matches are exact and made after the severity suffix is cut off, so "media-empty-error"
    // becomes "media-empty" and then "brak papieru".
    static const struct {
        const char *powod;
        const char *opis;
    } opisy[] = {
        {"paused", "wstrzymana"},
        {"offline", "niedostępna"},
        {"shutdown", "wyłączona"},
        {"connecting-to-device", "łączy się z urządzeniem"},
        {"media-empty", "brak papieru"},
        {"media-needed", "brak papieru"},
        {"media-jam", "zacięty papier"},
        {"toner-empty", "brak tonera"},
        {"toner-low", "mało tonera"},
        {"marker-supply-empty", "brak tuszu lub tonera"},
        {"marker-supply-low", "mało tuszu lub tonera"},
        {"door-open", "otwarte drzwiczki"},
        {"cover-open", "otwarta pokrywa"},
    };
    QStringList wynik;
    // Each reason is taken by value, so chopping its suffix leaves the caller's list untouched.
    for (QString powod : powody) {
        // A reason may end in its severity.
        for (const char *stopien : {"-error", "-warning", "-report"})
            if (powod.endsWith(QLatin1String(stopien)))
                powod.chop(int(qstrlen(stopien)));
        // A reason the table does not hold is shown under its own keyword.
        QString opis = powod;
        for (const auto &o : opisy)
            if (powod == QLatin1String(o.powod))
                opis = QString::fromUtf8(o.opis);
        // Two reasons can share one description, so {"media-empty-error", "media-needed"} gives a
        // single "brak papieru".
        if (!wynik.contains(opis))
            wynik << opis;
    }
    return wynik.join(QStringLiteral(", "));
}
} // namespace

// ---------------------------------------------------------------- TPodgladStron

namespace {
// The list is a function-local static, so it already exists when the first view is constructed.
QList<TPodgladStron *> &Widoki()
{
    static QList<TPodgladStron *> widoki;
    return widoki;
}
} // namespace

TPodgladStron::~TPodgladStron()
{
    // A destroyed view must leave the list, or ZapomnijDokument would reach a dead object.
    Widoki().removeAll(this);
}

void TPodgladStron::ZapomnijDokument(TDokumentWydruku *dokument)
{
    // Setting a null document redraws the view empty: ObrazBiezacejStrony returns a null image and
    // the label shrinks to 1×1.
    for (TPodgladStron *w : Widoki())
        if (w->FDokument == dokument)
            w->UstawDokument(nullptr);
}

TPodgladStron::TPodgladStron(QWidget *parent) : QScrollArea(parent)
{
    Widoki().append(this);
    FKartka = new QLabel;
    FKartka->setAlignment(Qt::AlignCenter);
    FKartka->setFrameShape(QFrame::Box);
    setWidget(FKartka);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    // The label keeps the size Odswiez gives it, and the scroll bars appear when the page is
    // larger than the viewport.
    setWidgetResizable(false);
}

void TPodgladStron::UstawDokument(TDokumentWydruku *dokument)
{
    FDokument = dokument;
    // The view returns to page 1 before redrawing, so a page number from a longer previous
    // document is never drawn.
    FStrona = 1;
    Odswiez();
    // A new document is read from the top left of its first page, wherever
    // the previous one was scrolled to.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

int TPodgladStron::LiczbaStron() const
{
    return FDokument ? FDokument->LiczbaStron() : 0;
}

void TPodgladStron::PrzejdzDo(int strona)
{
    // With no document LiczbaStron is 0, and qMax makes the range 1..1. With 5 pages, Nastepna on
    // page 5 asks for page 6 and gets 5.
    FStrona = qBound(1, strona, qMax(1, LiczbaStron()));
    Odswiez();
    // Each page is read from its top.
    verticalScrollBar()->setValue(0);
}

void TPodgladStron::UstawSkale(int procent)
{
    // A typed percentage leaves the fit modes, so later resizes no longer change the zoom.
    FTryb = TrybSkali::Wlasna;
    FSkala = procent;
    Odswiez();
    emit SkalaZmieniona();
}

void TPodgladStron::UstawTryb(TrybSkali tryb)
{
    FTryb = tryb;
    Odswiez();
    emit SkalaZmieniona();
}

// This is the page's size in screen pixels at 100%, converted from points at 96/72; A4 portrait,
// 595.3×841.9 points, gives 794×1123.
QSize TPodgladStron::StronaPrzy100() const
{
    // The current page as it prints: turned when its document asks for it.
    QPageLayout uklad = platform::SharedPrinter().pageLayout();
    // A page the document turns is measured turned; otherwise the printer's own orientation
    // applies.
    if (FDokument)
        if (const auto orientacja = FDokument->OrientacjaStrony(FStrona))
            uklad.setOrientation(*orientacja);
    const QRectF punkty = uklad.fullRect(QPageLayout::Point);
    return {qRound(punkty.width() * 96 / 72), qRound(punkty.height() * 96 / 72)};
}

void TPodgladStron::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Only the fit modes depend on the viewport. The signal fires only when the derived zoom
    // changed, so a resize alone does not rewrite the zoom box.
    if (FTryb != TrybSkali::Wlasna) {
        const int przed = FSkala;
        Odswiez();
        if (FSkala != przed)
            emit SkalaZmieniona();
    }
}

QImage TPodgladStron::ObrazBiezacejStrony() const
{
    if (!FDokument || LiczbaStron() < 1)
        return {};
    const QSize s100 = StronaPrzy100();
    // The image width is the 100% width times the zoom, for example 794×150/100 = 1191 pixels;
    // qMax keeps at least one pixel.
    return ObrazStrony(*FDokument, platform::SharedPrinter(), FStrona, qMax(1, s100.width() * FSkala / 100));
}

void TPodgladStron::Odswiez()
{
    const QSize s100 = StronaPrzy100();
    // 20 pixels are kept free so that a fitted page and its frame stay clear of the viewport's
    // edges.
    const QSize miejsce = viewport()->size() - QSize(20, 20);
    // The division rounds down, so a fitted page is never too big. A viewport 1014 wide gives
    // (994×100)/794 = 125% for page width; the whole-page mode takes the smaller of the width and
    // height ratios.
    if (FTryb == TrybSkali::SzerokoscStrony && s100.width() > 0)
        FSkala = qMax(1, miejsce.width() * 100 / s100.width());
    else if (FTryb == TrybSkali::CalaStrona && s100.width() > 0 && s100.height() > 0)
        FSkala = qMax(1, qMin(miejsce.width() * 100 / s100.width(), miejsce.height() * 100 / s100.height()));
    const QImage obraz = ObrazBiezacejStrony();
    FKartka->setPixmap(QPixmap::fromImage(obraz));
    // The 2 extra pixels hold the label's box frame; a null image leaves a 1×1 label, so nothing
    // shows.
    FKartka->resize(obraz.isNull() ? QSize(1, 1) : obraz.size() + QSize(2, 2));
}

// ---------------------------------------------------------------- TfrmPreview

TfrmPreview::TfrmPreview(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    resize(900, 700);

    FStronaLabel = new QLabel(this);
    FStronaLabel->setAlignment(Qt::AlignCenter);
    FSkalaCombo = new QComboBox(this);
    FSkalaCombo->setEditable(true);
    FSkalaCombo->setInsertPolicy(QComboBox::NoInsert);
    FSkalaCombo->setMaxVisibleItems(20);
    FSkalaCombo->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                   QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("10%"),
                   QStringLiteral("Szerokość strony"), QStringLiteral("Cała strona")});
    // Index 2 is "100%", which matches the view's starting zoom of 100.
    FSkalaCombo->setCurrentIndex(2);
    // What is typed is taken as typed: completing "5" to "50%" would hide the range message.
    FSkalaCombo->setCompleter(nullptr);
    // Keys typed while the box has the focus reach the combo, which hands them
    // to its line without any filter seeing them: both are watched.
    FSkalaCombo->installEventFilter(this);
    FSkalaCombo->lineEdit()->installEventFilter(this);
    FPierwszaButton = new QPushButton(QStringLiteral("Pierwsza"), this);
    FPoprzedniaButton = new QPushButton(QStringLiteral("Poprzednia"), this);
    FNastepnaButton = new QPushButton(QStringLiteral("Następna"), this);
    FOstatniaButton = new QPushButton(QStringLiteral("Ostatnia"), this);
    FDrukujButton = new QPushButton(QStringLiteral("Drukuj"), this);
    FZapiszPDFButton = new QPushButton(QStringLiteral("Zapisz jako PDF"), this);
    // Stays hidden until showEvent finds a PDF source in EdytorPDF.
    FZapiszPDFButton->setVisible(false);
    // Enter typed in the zoom box must only set the zoom, so no button becomes the dialog's
    // default.
    for (QPushButton *b : {FPierwszaButton, FPoprzedniaButton, FNastepnaButton, FOstatniaButton, FDrukujButton, FZapiszPDFButton})
        b->setAutoDefault(false);

    FStrony = new TPodgladStron(this);
    FRolePDF = new TRolePDF(this);
    FOknoZakresu = new TFormPostepWydruku(this);
    // The "pdf" kind here is the key under which ZapiszJakoPDF remembers the folder.
    WybierzPlikPDF = [](QWidget *rodzic) {
        platform::FileChoice w;
        w.mode = platform::FileChoice::Save;
        w.kind = QStringLiteral("pdf");
        w.suffix = QStringLiteral("pdf");
        w.filter = QStringLiteral("PDF (*.pdf)");
        return platform::chooseFile(rodzic, w);
    };

    auto *pasek = new QHBoxLayout;
    pasek->addWidget(FSkalaCombo);
    pasek->addWidget(FPierwszaButton);
    pasek->addWidget(FPoprzedniaButton);
    pasek->addWidget(FStronaLabel);
    pasek->addWidget(FNastepnaButton);
    pasek->addWidget(FOstatniaButton);
    pasek->addSpacing(20);
    pasek->addWidget(FDrukujButton);
    pasek->addWidget(FZapiszPDFButton);
    pasek->addStretch();
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addWidget(FStrony, 1);

    connect(FPierwszaButton, &QPushButton::clicked, this, &TfrmPreview::PierwszaStrona);
    connect(FPoprzedniaButton, &QPushButton::clicked, this, &TfrmPreview::PoprzedniaStrona);
    connect(FNastepnaButton, &QPushButton::clicked, this, &TfrmPreview::NastepnaStrona);
    connect(FOstatniaButton, &QPushButton::clicked, this, &TfrmPreview::OstatniaStrona);
    connect(FDrukujButton, &QPushButton::clicked, this, [this] { Drukuj(true); });
    connect(FZapiszPDFButton, &QPushButton::clicked, this, &TfrmPreview::ZapiszJakoPDF);
    // activated fires even when the item already shown is picked again, so choosing "Cała strona"
    // once more fits the page anew.
    connect(FSkalaCombo, &QComboBox::activated, this, [this] { UstawSkale(); });
    // Whatever zoom the view ends up with, the fit modes' computed zoom included, is written back
    // into the box.
    connect(FStrony, &TPodgladStron::SkalaZmieniona, this, &TfrmPreview::PoZmianieSkali);
}

TfrmPreview::~TfrmPreview() = default;

bool TfrmPreview::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // The combo and its line edit are both filtered; either one can be the receiver of the key or
    // the focus change.
    if (obiekt == FSkalaCombo || obiekt == FSkalaCombo->lineEdit()) {
        if (zdarzenie->type() == QEvent::KeyPress) {
            const int klawisz = static_cast<QKeyEvent *>(zdarzenie)->key();
            if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
                UstawSkale();
                // Enter is consumed so the dialog does not handle it as well.
                return true;
            }
        } else if (zdarzenie->type() == QEvent::FocusOut) {
            // Leaving the box, not the window: the message box of a refused zoom
            // or the opened list would otherwise run it once more.
            const Qt::FocusReason powod = static_cast<QFocusEvent *>(zdarzenie)->reason();
            if (powod != Qt::ActiveWindowFocusReason && powod != Qt::PopupFocusReason)
                UstawSkale();
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TfrmPreview::UstawEtykiete()
{
    // As wide as the widest text the label can show for this document, and
    // never narrower than "999 z 999": the buttons after it stay in their
    // places while the pages are turned, and from one document to the next.
    const int cyfr = qMax(3, int(QString::number(qMax(0, FStrony->LiczbaStron())).size()));
    const QFontMetricsF fm(FStronaLabel->font());
    QChar najszersza = QLatin1Char('0');
    // The widest digit is found, so a string of that many of it is as wide as any page number with
    // that many digits.
    for (char c = '1'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(najszersza))
            najszersza = QLatin1Char(c);
    const QString liczba(cyfr, najszersza);
    const QMargins m = FStronaLabel->contentsMargins();
    // The width is rounded up with one pixel more to absorb fractional advances; the margins are
    // added because the fixed width covers the whole widget.
    FStronaLabel->setFixedWidth(int(std::ceil(fm.horizontalAdvance(liczba + QStringLiteral(" z ") + liczba))) + 1
                                + m.left() + m.right() + 2 * FStronaLabel->margin());
    FStronaLabel->setText(QStringLiteral("%1 z %2").arg(FStrony->BiezacaStrona()).arg(FStrony->LiczbaStron()));
}

void TfrmPreview::PierwszaStrona()
{
    FStrony->Pierwsza();
    UstawEtykiete();
}

void TfrmPreview::PoprzedniaStrona()
{
    FStrony->Poprzednia();
    UstawEtykiete();
}

void TfrmPreview::NastepnaStrona()
{
    FStrony->Nastepna();
    UstawEtykiete();
}

void TfrmPreview::OstatniaStrona()
{
    FStrony->Ostatnia();
    UstawEtykiete();
}

void TfrmPreview::UstawSkale()
{
    // The two fit-mode texts are compared literally with the list items, so their wording here
    // must match the constructor's.
    const QString tekst = FSkalaCombo->currentText().trimmed();
    if (tekst == QStringLiteral("Szerokość strony")) {
        FStrony->UstawTryb(TPodgladStron::TrybSkali::SzerokoscStrony);
        return;
    }
    if (tekst == QStringLiteral("Cała strona")) {
        FStrony->UstawTryb(TPodgladStron::TrybSkali::CalaStrona);
        return;
    }
    QString liczba = tekst;
    // Both "150%" and "150" are accepted.
    if (!liczba.isEmpty() && liczba.endsWith(QLatin1Char('%')))
        liczba.chop(1);
    bool ok = false;
    int procent = liczba.toInt(&ok);
    // Text that is not a number, such as "abc" or an empty box, becomes 0 and so fails the range
    // check.
    if (!ok)
        procent = 0;
    if (procent < 10 || procent > 500) {
        platform::Message m;
        m.title = QStringLiteral("Skala");
        m.text = QStringLiteral("Wpisz skale w zakresie od 10 do 500");
        m.icon = platform::Icon::Error;
        platform::ask(m);
        return;
    }
    // The combo keeps what was typed until the view reports the new zoom.
    FStrony->UstawSkale(procent);
}

void TfrmPreview::PoZmianieSkali()
{
    // After a fit mode is chosen, the box shows the number the view computed (for example "125%")
    // instead of the mode's name.
    FSkalaCombo->setEditText(QStringLiteral("%1%").arg(FStrony->Skala()));
}

void TfrmPreview::UaktualnijPrzyciskPDF()
{
    FZapiszPDFButton->setVisible(EdytorPDF != nullptr);
}

void TfrmPreview::showEvent(QShowEvent *event)
{
    UaktualnijPrzyciskPDF();
    QDialog::showEvent(event);
}

void TfrmPreview::Drukuj(bool zapytajOZakres)
{
    TDokumentWydruku *dokument = FStrony->Dokument();
    if (!dokument)
        return;
    // The range dialog's choices: 1 prints from the first page to the last, 2 prints only the
    // current page, and any other value prints from the current page to the last. Unasked printing
    // uses 3, and DrukujDokument first goes to page 1, so every page prints.
    int zakres = 3;
    if (zapytajOZakres) {
        if (FOknoZakresu->exec() != QDialog::Accepted)
            return;
        zakres = FOknoZakresu->Zakres;
    }
    const int biezaca = FStrony->BiezacaStrona();
    const int od = zakres == 1 ? 1 : biezaca;
    const int doStrony = zakres == 2 ? biezaca : FStrony->LiczbaStron();
    QPrinter &drukarka = platform::SharedPrinter();
    // On failure the cause is tried in order: no printer chosen, a queue that refuses jobs (with
    // the printer's reasons when the system gives any), and otherwise a general message.
    if (DrukujStrony(*dokument, drukarka, od, doStrony, QStringLiteral("Wydruk")))
        return;
    if (platform::noPrinterChosen(drukarka))
        platform::showMessage(QStringLiteral("Nie wybrano drukarki, więc dokumentu nie wydrukowano.\n"
                                             "Wybierz drukarkę poleceniem „Drukarka” na stronie „Plik” okna głównego "
                                             "i wydrukuj dokument ponownie."),
                              platform::Icon::Error);
    else if (const platform::QueueState stan = platform::queueState(drukarka); !stan.acceptingJobs)
        platform::showMessage(
            QStringLiteral("Drukarka %1 nie przyjmuje teraz zadań: w systemie druku wyłączono przyjmowanie zadań "
                           "do jej kolejki. Dokumentu nie wydrukowano.\n")
                    .arg(drukarka.printerName())
                + (stan.reasons.isEmpty() ? QString()
                                          : QStringLiteral("Stan drukarki: %1.\n").arg(OpisStanuDrukarki(stan.reasons)))
                + QStringLiteral("Włącz przyjmowanie zadań (w ustawieniach drukarek systemu albo poleceniem "
                                 "„cupsaccept %1”) lub wybierz inną drukarkę poleceniem „Drukarka” na stronie „Plik” "
                                 "okna głównego i wydrukuj dokument ponownie.")
                      .arg(drukarka.printerName()),
            platform::Icon::Error);
    else
        platform::showMessage(QStringLiteral("Nie można wydrukować dokumentu na drukarce %1.").arg(drukarka.printerName()),
                              platform::Icon::Error);
}

void TfrmPreview::ZapiszJakoPDF()
{
    const QString plik = WybierzPlikPDF ? WybierzPlikPDF(this) : QString();
    // ZapiszPDF returns an empty string on failure, so the folder is remembered only after a
    // successful save.
    if (!plik.isEmpty() && !ZapiszPDF(plik, true).isEmpty())
        platform::rememberFolder(QStringLiteral("pdf"), plik);
}

QString TfrmPreview::ZapiszPDF(const QString &plik, bool otworz)
{
    // Each failure path returns through this lambda, which shows the message and gives the empty
    // result.
    auto blad = [this] {
        // The cause, when the PDF component knows it, follows on the next line.
        const QString powod = FRolePDF->Blad();
        platform::showMessage(QStringLiteral("Wystąpił błąd z tworzeniem pliku PDF")
                                  + (powod.isEmpty() ? QString() : QLatin1Char('\n') + powod),
                              platform::Icon::Error);
        return QString();
    };
    if (!EdytorPDF)
        return blad();
    // The busy cursor lasts until the function returns, error returns included.
    const platform::BusyCursor zajety;
    // The margins are converted to the PDF device's pixels; 20 mm at 300 dpi is about 236 pixels.
    const int dpi = TRolePDF::DeviceCaps();
    const int lewy = platform::mmToPixels(MarginesLewy, dpi), gorny = platform::mmToPixels(MarginesGorny, dpi);
    const int prawy = platform::mmToPixels(MarginesPrawy, dpi), dolny = platform::mmToPixels(MarginesDolny, dpi);

    FRolePDF->FileName = plik;
    FRolePDF->AutoLaunch = otworz;
    FRolePDF->SetPageSize(psA4);
    // The page is always A4, turned as the shared printer's page is turned.
    FRolePDF->SetOrientation(platform::SharedPrinter().pageLayout().orientation() == QPageLayout::Landscape
                                 ? poLandscape
                                 : poPortrait);
    // The area inside the margins is what FormatujObszar lays the text into, and it returns the
    // number of pages.
    const int szerokosc = FRolePDF->GetPageWidth() - lewy - prawy;
    const int wysokosc = FRolePDF->GetPageHeight() - gorny - dolny;
    if (!FRolePDF->BeginDoc())
        return blad();
    try {
        const int stron = EdytorPDF->FormatujObszar(szerokosc, wysokosc, dpi);
        for (int n = 1; n <= stron; ++n) {
            // BeginDoc opens the first page, so only pages from 2 on ask for a new one; a failure
            // abandons the file.
            if (n > 1 && !FRolePDF->NewPage()) {
                FRolePDF->AbortDoc();
                return blad();
            }
            QPainter &p = *FRolePDF->GetPainter();
            // save and restore keep the shift to the margins from carrying over to the footer and
            // the next page.
            p.save();
            p.translate(lewy, gorny);
            EdytorPDF->RysujObszar(n, p, dpi);
            p.restore();
            // A footer is added only to a document of several pages. It is set right-aligned in
            // the bottom margin, 7 pixels below the text area, in plain black 8 points.
            if (stron > 1) {
                platform::Canvas &c = *FRolePDF->GetCanvas();
                c.font().color = 0;
                c.font().bold = c.font().italic = c.font().underline = c.font().strikeOut = false;
                c.setFontSize(8);
                c.drawText(lewy, gorny + wysokosc + 7, lewy + szerokosc, gorny + wysokosc + dolny,
                           QStringLiteral("-- Strona %1 z %2 --").arg(n).arg(stron),
                           platform::DtRight | platform::DtWordBreak);
            }
        }
    } catch (const std::exception &) {
        // An exception thrown while formatting or drawing abandons the whole file.
        FRolePDF->AbortDoc();
        return blad();
    }
    if (!FRolePDF->EndDoc())
        return blad();
    return plik;
}

void TfrmPreview::PokazDokument(TDokumentWydruku &dokument, TDokumentTekstowy *zrodloPDF)
{
    FStrony->UstawDokument(&dokument);
    // PierwszaStrona also sizes the page label for this document's page count.
    PierwszaStrona();
    // The source is set before exec, so showEvent shows the button, and cleared afterwards, so the
    // pointer is not kept beyond this call.
    EdytorPDF = zrodloPDF;
    exec();
    EdytorPDF = nullptr;
}

void TfrmPreview::DrukujDokument(TDokumentWydruku &dokument)
{
    FStrony->UstawDokument(&dokument);
    PierwszaStrona();
    Drukuj(false);
}

TfrmPreview &OknoPodgladu()
{
    // The window has no parent; it is made on the first call and never deleted.
    static TfrmPreview *okno = new TfrmPreview;
    return *okno;
}
