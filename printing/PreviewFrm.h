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
    void SkalaZmieniona();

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

    // Shows the document from its first page, modally. A document that can
    // also be written as PDF is handed over with it for the time it is shown;
    // the preview knows nothing else of whoever calls it.
    void PokazDokument(TDokumentWydruku &dokument, TDokumentTekstowy *zrodloPDF = nullptr);
    // Prints every page of the document at once, without showing the window.
    void DrukujDokument(TDokumentWydruku &dokument);

    QLabel *FStronaLabel;
    QComboBox *FSkalaCombo;
    QPushButton *FPierwszaButton;
    QPushButton *FPoprzedniaButton;
    QPushButton *FNastepnaButton;
    QPushButton *FOstatniaButton;
    QPushButton *FDrukujButton;
    QPushButton *FZapiszPDFButton;
    TPodgladStron *FStrony;
    TRolePDF *FRolePDF;
    TFormPostepWydruku *FOknoZakresu;

    // Asks for the PDF file name; replaceable so that tests need no file dialog.
    std::function<QString(QWidget *)> WybierzPlikPDF;

    QString ZapiszPDF(const QString &plik, bool otworz);

public slots:
    void PierwszaStrona();
    void PoprzedniaStrona();
    void NastepnaStrona();
    void OstatniaStrona();
    // Asked: the range comes from the range dialog; otherwise every page from the current on.
    void Drukuj(bool zapytajOZakres = true);
    void ZapiszJakoPDF();
    void UstawSkale();
    void PoZmianieSkali();
    void UaktualnijPrzyciskPDF();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void UstawEtykiete();
};

// The one preview window of the program, made on first use.
TfrmPreview &OknoPodgladu();
