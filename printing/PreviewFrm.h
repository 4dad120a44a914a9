#pragma once
// TfrmPreview: the program's one preview window, for the print job's forms
// and for the list report. It pages, zooms, prints with a page range on the
// shared printer and, for the list report, writes the document as a PDF.
#include <QDialog>
#include <QScrollArea>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QPrinter;
class TDokumentWydruku;
class TDokumentTekstowy;
class TFormPostepWydruku;
class TRolePDF;

// The page view: one page of the assigned document at a zoom.
class TPodgladStron : public QScrollArea {
    Q_OBJECT
public:
    enum class TrybSkali { Wlasna, SzerokoscStrony, CalaStrona };

    explicit TPodgladStron(QWidget *parent = nullptr);
    ~TPodgladStron() override;
    // Every view showing the document drops it (the document is going away).
    static void ZapomnijDokument(TDokumentWydruku *dokument);

    void UstawDokument(TDokumentWydruku *dokument);
    TDokumentWydruku *Dokument() const { return FDokument; }
    int BiezacaStrona() const { return FStrona; }
    int LiczbaStron() const;
    void PrzejdzDo(int strona);
    void Pierwsza() { PrzejdzDo(1); }
    void Poprzednia() { PrzejdzDo(FStrona - 1); }
    void Nastepna() { PrzejdzDo(FStrona + 1); }
    void Ostatnia() { PrzejdzDo(LiczbaStron()); }

    void UstawSkale(int procent);
    void UstawTryb(TrybSkali tryb);
    TrybSkali Tryb() const { return FTryb; }
    int Skala() const { return FSkala; }
    // The page as it is shown now (white sheet, drawn page).
    QImage ObrazBiezacejStrony() const;

signals:
    void ZoomChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Odswiez();
    QSize StronaPrzy100() const;

    TDokumentWydruku *FDokument = nullptr;
    int FStrona = 1;
    int FSkala = 100;
    TrybSkali FTryb = TrybSkali::Wlasna;
    QLabel *FKartka;
};

class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreview(QWidget *parent = nullptr);
    ~TfrmPreview() override;

    // The document "Zapisz jako PDF" writes; null hides the button.
    TDokumentTekstowy *EdytorPDF = nullptr;

    QLabel *Label1;
    QComboBox *cmb;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button5;
    QPushButton *ButtonZapiszJakoPDF;
    TPodgladStron *rvpp;
    TRolePDF *FRolePDF;
    TFormPostepWydruku *FormPostepWydruku;

    // Asks for the PDF file name; replaceable so that tests need no file dialog.
    std::function<QString(QWidget *)> SaveDialogPDF;

    QString ZapiszPDF(const QString &plik, bool otworz);

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    // With a sender the range is asked; without one, every page from the current on.
    void Button5Click(bool zNadawca = true);
    void ButtonZapiszJakoPDFClick();
    void UstawSkale();
    void rvppZoomChanged();
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void UstawEtykiete();
};

// The one preview window of the program, made on first use.
TfrmPreview &frmPreview();
