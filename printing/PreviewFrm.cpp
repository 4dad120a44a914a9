#include "printing/PreviewFrm.h"

#include "platform/Canvas.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "printing/DokumentWydruku.h"
#include "printing/ZakresWydruku.h"
#include "printing/pdfhdr.h"

#include <QComboBox>
#include <QFileDialog>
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

namespace {
// Margins of the list report's PDF, in millimetres: left, top, right, bottom.
constexpr int MarginesLewy = 20, MarginesGorny = 10, MarginesPrawy = 5, MarginesDolny = 10;
} // namespace

// ---------------------------------------------------------------- TPodgladStron

namespace {
QList<TPodgladStron *> &Widoki()
{
    static QList<TPodgladStron *> widoki;
    return widoki;
}
} // namespace

TPodgladStron::~TPodgladStron()
{
    Widoki().removeAll(this);
}

void TPodgladStron::ZapomnijDokument(TDokumentWydruku *dokument)
{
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
    setWidgetResizable(false);
}

void TPodgladStron::UstawDokument(TDokumentWydruku *dokument)
{
    FDokument = dokument;
    FStrona = 1;
    Odswiez();
}

int TPodgladStron::LiczbaStron() const
{
    return FDokument ? FDokument->LiczbaStron() : 0;
}

void TPodgladStron::PrzejdzDo(int strona)
{
    FStrona = qBound(1, strona, qMax(1, LiczbaStron()));
    Odswiez();
}

void TPodgladStron::UstawSkale(int procent)
{
    FTryb = TrybSkali::Wlasna;
    FSkala = procent;
    Odswiez();
    emit ZoomChanged();
}

void TPodgladStron::UstawTryb(TrybSkali tryb)
{
    FTryb = tryb;
    Odswiez();
    emit ZoomChanged();
}

QSize TPodgladStron::StronaPrzy100() const
{
    const QRectF punkty = platform::SharedPrinter().pageLayout().fullRect(QPageLayout::Point);
    return {qRound(punkty.width() * 96 / 72), qRound(punkty.height() * 96 / 72)};
}

void TPodgladStron::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (FTryb != TrybSkali::Wlasna) {
        const int przed = FSkala;
        Odswiez();
        if (FSkala != przed)
            emit ZoomChanged();
    }
}

QImage TPodgladStron::ObrazBiezacejStrony() const
{
    if (!FDokument || LiczbaStron() < 1)
        return {};
    const QSize s100 = StronaPrzy100();
    return ObrazStrony(*FDokument, platform::SharedPrinter(), FStrona, qMax(1, s100.width() * FSkala / 100));
}

void TPodgladStron::Odswiez()
{
    const QSize s100 = StronaPrzy100();
    const QSize miejsce = viewport()->size() - QSize(20, 20);
    if (FTryb == TrybSkali::SzerokoscStrony && s100.width() > 0)
        FSkala = qMax(1, miejsce.width() * 100 / s100.width());
    else if (FTryb == TrybSkali::CalaStrona && s100.width() > 0 && s100.height() > 0)
        FSkala = qMax(1, qMin(miejsce.width() * 100 / s100.width(), miejsce.height() * 100 / s100.height()));
    const QImage obraz = ObrazBiezacejStrony();
    FKartka->setPixmap(QPixmap::fromImage(obraz));
    FKartka->resize(obraz.isNull() ? QSize(1, 1) : obraz.size() + QSize(2, 2));
}

// ---------------------------------------------------------------- TfrmPreview

TfrmPreview::TfrmPreview(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    resize(900, 700);

    Label1 = new QLabel(this);
    cmb = new QComboBox(this);
    cmb->setEditable(true);
    cmb->setInsertPolicy(QComboBox::NoInsert);
    cmb->setMaxVisibleItems(20);
    cmb->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                   QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("10%"),
                   QStringLiteral("Szerokość strony"), QStringLiteral("Cała strona")});
    cmb->setCurrentIndex(2);
    cmb->lineEdit()->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("Pierwsza"), this);
    Button2 = new QPushButton(QStringLiteral("Poprzednia"), this);
    Button3 = new QPushButton(QStringLiteral("Następna"), this);
    Button4 = new QPushButton(QStringLiteral("Ostatnia"), this);
    Button5 = new QPushButton(QStringLiteral("Drukuj"), this);
    ButtonZapiszJakoPDF = new QPushButton(QStringLiteral("Zapisz jako PDF"), this);
    ButtonZapiszJakoPDF->setVisible(false);
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button5, ButtonZapiszJakoPDF})
        b->setAutoDefault(false);

    rvpp = new TPodgladStron(this);
    FRolePDF = new TRolePDF(this);
    FormPostepWydruku = new TFormPostepWydruku(this);
    SaveDialogPDF = [](QWidget *rodzic) {
        QFileDialog dialog(rodzic);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                      : QString();
    };

    auto *pasek = new QHBoxLayout;
    pasek->addWidget(cmb);
    pasek->addWidget(Button1);
    pasek->addWidget(Button2);
    pasek->addWidget(Label1);
    pasek->addWidget(Button3);
    pasek->addWidget(Button4);
    pasek->addSpacing(20);
    pasek->addWidget(Button5);
    pasek->addWidget(ButtonZapiszJakoPDF);
    pasek->addStretch();
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addWidget(rvpp, 1);

    connect(Button1, &QPushButton::clicked, this, &TfrmPreview::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmPreview::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmPreview::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmPreview::Button4Click);
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(true); });
    connect(ButtonZapiszJakoPDF, &QPushButton::clicked, this, &TfrmPreview::ButtonZapiszJakoPDFClick);
    connect(cmb, &QComboBox::activated, this, [this] { UstawSkale(); });
    connect(rvpp, &TPodgladStron::ZoomChanged, this, &TfrmPreview::rvppZoomChanged);
}

TfrmPreview::~TfrmPreview() = default;

bool TfrmPreview::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == cmb->lineEdit()) {
        if (zdarzenie->type() == QEvent::KeyPress) {
            const int klawisz = static_cast<QKeyEvent *>(zdarzenie)->key();
            if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
                UstawSkale();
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
    Label1->setText(QStringLiteral("%1 z %2").arg(rvpp->BiezacaStrona()).arg(rvpp->LiczbaStron()));
}

void TfrmPreview::Button1Click()
{
    rvpp->Pierwsza();
    UstawEtykiete();
}

void TfrmPreview::Button2Click()
{
    rvpp->Poprzednia();
    UstawEtykiete();
}

void TfrmPreview::Button3Click()
{
    rvpp->Nastepna();
    UstawEtykiete();
}

void TfrmPreview::Button4Click()
{
    rvpp->Ostatnia();
    UstawEtykiete();
}

void TfrmPreview::UstawSkale()
{
    const QString tekst = cmb->currentText().trimmed();
    if (tekst == QStringLiteral("Szerokość strony")) {
        rvpp->UstawTryb(TPodgladStron::TrybSkali::SzerokoscStrony);
        return;
    }
    if (tekst == QStringLiteral("Cała strona")) {
        rvpp->UstawTryb(TPodgladStron::TrybSkali::CalaStrona);
        return;
    }
    QString liczba = tekst;
    if (!liczba.isEmpty() && liczba.endsWith(QLatin1Char('%')))
        liczba.chop(1);
    bool ok = false;
    int procent = liczba.toInt(&ok);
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
    rvpp->UstawSkale(procent);
}

void TfrmPreview::rvppZoomChanged()
{
    cmb->setEditText(QStringLiteral("%1%").arg(rvpp->Skala()));
}

void TfrmPreview::FormActivate()
{
    ButtonZapiszJakoPDF->setVisible(EdytorPDF != nullptr);
}

void TfrmPreview::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TfrmPreview::Button5Click(bool zNadawca)
{
    TDokumentWydruku *dokument = rvpp->Dokument();
    if (!dokument)
        return;
    int zakres = 3;
    if (zNadawca) {
        if (FormPostepWydruku->exec() != QDialog::Accepted)
            return;
        zakres = FormPostepWydruku->Zakres;
    }
    const int biezaca = rvpp->BiezacaStrona();
    const int od = zakres == 1 ? 1 : biezaca;
    const int doStrony = zakres == 2 ? biezaca : rvpp->LiczbaStron();
    if (!DrukujStrony(*dokument, platform::SharedPrinter(), od, doStrony, QStringLiteral("Wydruk")))
        platform::showMessage(QStringLiteral("Nie można wydrukować dokumentu na drukarce %1.")
                                  .arg(platform::SharedPrinter().printerName()),
                              platform::Icon::Error);
}

void TfrmPreview::ButtonZapiszJakoPDFClick()
{
    const QString plik = SaveDialogPDF ? SaveDialogPDF(this) : QString();
    if (!plik.isEmpty())
        ZapiszPDF(plik, true);
}

QString TfrmPreview::ZapiszPDF(const QString &plik, bool otworz)
{
    auto blad = [] {
        platform::showMessage(QStringLiteral("Wystąpił błąd z tworzeniem pliku PDF"), platform::Icon::Error);
        return QString();
    };
    if (!EdytorPDF)
        return blad();
    const int dpi = TRolePDF::DeviceCaps();
    const int lewy = platform::mmToPixels(MarginesLewy, dpi), gorny = platform::mmToPixels(MarginesGorny, dpi);
    const int prawy = platform::mmToPixels(MarginesPrawy, dpi), dolny = platform::mmToPixels(MarginesDolny, dpi);

    FRolePDF->FileName = plik;
    FRolePDF->AutoLaunch = otworz;
    FRolePDF->SetPageSize(psA4);
    FRolePDF->SetOrientation(platform::SharedPrinter().pageLayout().orientation() == QPageLayout::Landscape
                                 ? poLandscape
                                 : poPortrait);
    const int szerokosc = FRolePDF->GetPageWidth() - lewy - prawy;
    const int wysokosc = FRolePDF->GetPageHeight() - gorny - dolny;
    if (!FRolePDF->BeginDoc())
        return blad();
    try {
        const int stron = EdytorPDF->FormatujObszar(szerokosc, wysokosc, dpi);
        for (int n = 1; n <= stron; ++n) {
            if (n > 1 && !FRolePDF->NewPage()) {
                FRolePDF->AbortDoc();
                return blad();
            }
            QPainter &p = *FRolePDF->GetPainter();
            p.save();
            p.translate(lewy, gorny);
            EdytorPDF->RysujObszar(n, p, dpi);
            p.restore();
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
        FRolePDF->AbortDoc();
        return blad();
    }
    if (!FRolePDF->EndDoc())
        return blad();
    return plik;
}

TfrmPreview &frmPreview()
{
    static TfrmPreview *okno = new TfrmPreview;
    return *okno;
}
