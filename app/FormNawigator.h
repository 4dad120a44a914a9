#pragma once
// The main window: the ribbon with the program's commands, the register of
// payment orders with its filter bar and summary line, the start-up steps of
// the first activation and the confirmed exit.
#include "app/FiltrListy.h"

#include <QMainWindow>
#include <QPoint>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
namespace platform {
class HtmlLabel;
}

class TFormPanelGlowny : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPanelGlowny(QWidget *parent = nullptr);
    ~TFormPanelGlowny() override;

    QString Wersja;
    bool PierwszaAktywacja = true;
    bool BlokadaFiltru = true;
    bool gUstawieniaLokalne = false; // the settings file is the copy in the program folder

    // The register list's condition and order (shared with the list's commands).
    QString Warunek;
    QString Sortowanie;
    QPoint PozycjaMyszy;

    // Ribbon.
    QTabWidget *AdvToolBarPager1 = nullptr;
    QWidget *AdvToolBarPagerMenuPlik = nullptr;
    QWidget *AdvToolBarPagerDokumenty = nullptr;
    QWidget *AdvPage2 = nullptr;
    QToolButton *AdvToolBarButton3 = nullptr, *AdvToolBarButton4 = nullptr, *AdvToolBarButton2 = nullptr,
                *AdvToolBarButton7 = nullptr, *AdvToolBarButton1 = nullptr;
    QToolButton *AdvToolBarButtonNDV = nullptr, *AdvToolBarButtonNDMA = nullptr, *AdvToolBarButton11 = nullptr,
                *AdvToolBarButtonRecepty = nullptr, *AdvToolBarButtonNA = nullptr, *AdvToolBarButtonDF = nullptr,
                *AdvToolBarButton5 = nullptr;
    QToolButton *AdvToolBarButton6 = nullptr, *AdvToolBarButton8 = nullptr, *AdvToolBarButton9 = nullptr;

    // Filter bar.
    QComboBox *AdvOfficeComboBoxRodzaj = nullptr;
    QComboBox *AdvOfficeComboBoxZaplacone = nullptr;
    QComboBox *AdvOfficeComboBoxOdbiorca = nullptr;
    QComboBox *AdvOfficeComboBoxZlec = nullptr;
    QLineEdit *AdvEditRachBank = nullptr;
    QComboBox *AdvOfficeComboBoxTytulem = nullptr;
    QComboBox *AdvOfficeComboBoxWaluta = nullptr;
    QLineEdit *AdvEditKwota = nullptr;
    QLineEdit *AdvEditWplacono = nullptr;
    QRadioButton *AdvOfficeRadioButtonDataWystaw = nullptr;
    QRadioButton *AdvOfficeRadioButtonTerminPlatno = nullptr;
    QComboBox *AdvOfficeComboBoxTypDaty = nullptr;
    QComboBox *AdvOfficeComboBoxOkresRozliczeniowy = nullptr;
    QDateEdit *DateTimePickerOd = nullptr;
    QDateEdit *DateTimePickerDo = nullptr;
    QToolButton *AdvGlowButton5 = nullptr;              // "Usuń filtr"
    QToolButton *AdvGlowButton2 = nullptr;              // "Wybierz funkcję ..."
    QToolButton *AdvGlowButtonDrukujPrinter = nullptr;  // "Drukuj listę"

    QTableView *DBAdvGridPrzelewy = nullptr;
    platform::HtmlLabel *HTMLabel1 = nullptr;

    // Row menu and column chooser.
    QMenu *AdvPopupMenu1 = nullptr;
    QAction *Edytuj2 = nullptr, *Usu2 = nullptr, *Utwrzpodobny1 = nullptr, *Drukuj1 = nullptr;
    QMenu *PopupMenuColumny = nullptr;

    // Start-up, data file and exit.
    void FormActivate();
    void OtworzBazeDanych();
    void UstawPolecenia();
    // Asks before closing; true when the program may end (settings written).
    bool FormClose();

    // Settings file.
    void WczytajKonfiguracje();
    QString UkladSiatki() const;
    bool ZastosujUkladSiatki(const QString &tekst);

    // Register list.
    _FiltrListy StanFiltru() const;
    void OdswiezListe();
    void PokazPodsumowanie();
    void OdswiezIWskaz(int idp);
    bool JestListaPrzelewow() const;
    // Rebuilds the column chooser (every column but the fixed first one) and opens it.
    void PokazMenuKolumn(const QPoint &globalPos);
    // Start-up's version-check decision: writes [Aktualizacja] Sprawdz = today + 4
    // when it is missing; true when the check is on and due.
    bool CzasNaSprawdzenieWersji();

public slots:
    void AdvToolBarButton1Click();
    void AdvGlowButton5Click();
    void AdvOfficeComboBoxTypDatyChange();
    void DateTimePickerOdChange();
    void AdvOfficeComboBoxRodzajChange();
    void AdvOfficeComboBoxTytulemKeyDown();
    void DBAdvGridPrzelewyClickSort(int kolumna);
    void AdvPopupMenu1Popup();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BudujWstazke();
    void BudujFiltr(QWidget *panel);
    void BudujSiatke();
    void BudujMenu();
    void ZapamietajTekst(QComboBox *combo);

    int ostatniaKolumnaSortu_ = -1;
    bool sortMalejaco_ = false;
};

extern TFormPanelGlowny *FormPanelGlowny;
