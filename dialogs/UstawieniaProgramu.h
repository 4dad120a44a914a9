#pragma once
// TFormUstawieniaProgramu: the program-settings dialog. It edits the
// program-wide values in memory (the settings file is written at the
// program's end): options of the printed forms, the mail settings, where the
// advert picture and the address label stand on the short form (with a small
// preview of the page), and the list report's header. The local-settings
// switch alone acts at once: it copies the settings file into the program
// folder or deletes that copy.
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Where the page preview puts the sheet and the two boxes (its own pixels:
// 0.75 pixel per millimetre, 5 pixels of margin).
struct _UkladPodgladu {
    QRect strona;
    QRect etykieta;  // address label: AX, AY, AW and 45 mm high
    QRect reklama;   // advert picture: X, Y, W, H
};
_UkladPodgladu UkladPodgladu(int ax, int ay, int aw, int x, int y, int w, int h);
// The short transfer form alone on an A4 page at 96 dpi, as the preview shows it.
QImage ObrazFormularzaPodgladu();
// Paints the preview: the page, the form shrunk onto it, the hatched boxes and
// the advert picture (when the file exists) fitted into its box.
void RysujPodgladNadruku(QPainter &p, const QImage &formularz, const _UkladPodgladu &uklad, const QString &plikReklamy);

// The local-settings switch: on copies the per-user "kestrino.ini" into the
// program folder (mode 0600, through a temporary file), off deletes that copy.
// Updates `lokalne` and gPlikUstawien; returns "" or the message for the user
// (the other file is never touched by a failure).
QString PrzelaczUstawieniaLokalne(bool wlacz, bool &lokalne);

// The page preview on the "Nadruk" page.
class TPodgladNadruku : public QWidget {
    Q_OBJECT
public:
    explicit TPodgladNadruku(QWidget *parent = nullptr);
    std::function<_UkladPodgladu()> uklad;
    std::function<QString()> plikReklamy;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage FFormularz;
};

class TFormUstawieniaProgramu : public QDialog {
    Q_OBJECT
public:
    explicit TFormUstawieniaProgramu(QWidget *parent = nullptr);

    // The page shown at the next opening: 1 "Ogólne", 3 "Poczta", 5 "Nadruk ...";
    // any other value leaves the pages as they were.
    void UstawStrone(int strona) { Strona = strona; }
    int Strona = 0;
    // The flag that says the settings file is the program folder's copy; the
    // program-wide flag by default.
    bool *UstawieniaLokalne = nullptr;

    _UkladPodgladu UkladPodgladuZPol() const;

    QTabWidget *FStrony;
    QWidget *FStronaOgolne, *FStronaPoczta, *FStronaNadruk, *FStronaRaporty;
    // General.
    QCheckBox *FHasloDomyslneCheck, *FLokalneCheck, *FSprawdzWersjeCheck, *FZaznaczWlasciweCheck;
    QLineEdit *FKatalogKopiiEdit, *FOplataEdit, *FTytulWplatyEdit;
    QCheckBox *FTytul1BarCheck, *FTytul2BarCheck, *FSkrocony3Check;
    QRadioButton *FDrukuj4Radio, *FDrukuj2SrodekRadio, *FDrukuj2PolA4Radio;
    // Mail.
    QLineEdit *FSerwerEdit, *FPortEdit, *FUzytkownikEdit, *FHasloEdit, *FNadawcaEdit, *FEmailEdit;
    // Advert and address label.
    TPodgladNadruku *FPodgladNadruku;
    QLineEdit *FReklamaXEdit, *FReklamaYEdit, *FReklamaWEdit, *FReklamaHEdit, *FPlikReklamyEdit;
    QPushButton *FPlikReklamyButton;
    QLineEdit *FAdresatXEdit, *FAdresatYEdit, *FAdresatWEdit;
    // Report.
    QPlainTextEdit *FNaglowekRaportuMemo;
    QPushButton *FZapiszButton, *FZamknijButton;

public slots:
    void Zapisz();
    void WybierzPlikReklamy();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    bool *Lokalne();
};

// The program's one settings dialog, made on first use.
TFormUstawieniaProgramu &FormUstawieniaProgramu();
