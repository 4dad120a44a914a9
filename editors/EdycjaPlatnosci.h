#pragma once
// The payment settlement dialog: how much of one order has been paid, when,
// and with what remark. It shows a summary of the list's current order and
// three entries; "Zapisz" checks the entries, writes them into the order's
// settlement columns while the window is still open (a refused save leaves
// them in it) and keeps them in the dialog's members.
//
// The summary text, the checks and the storing are plain functions below.
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace platform {
class Dataset;
class HtmlLabel;
}

// The columns of one order that the dialog shows or starts from.
struct _WierszPlatnosci {
    double data_wystawienia = 0;
    int typ_dok = 0;
    int wplata = 0;
    QString odbiorca, odbiorca_cd;
    QString zlec, zlec_cd;
    double kwota = 0;
    QString bnk_tytulem, bnk_tytulem_cd;
    double wplata_kwota = 0;
    double wplata_data = 0;   // 0 (or NULL) = no payment date
    QString wplata_uwagi;
};

// The current row of the register list.
_WierszPlatnosci WierszPlatnosci(platform::Dataset &przelewy);
// The order's summary in the label's markup; the order's texts are escaped,
// so they show as typed.
QString TekstDokumentu(const _WierszPlatnosci &w);

// What "Zapisz" keeps: the paid amount, the payment date (none when absent)
// and the remarks.
struct _Platnosc {
    double kwota = 0;
    std::optional<QDate> data;
    QString uwagi;
};
// Reads the entries; a Polish message instead when the amount cannot be read,
// is negative or too large, or the date is not a calendar date in range.
struct _WynikPlatnosci {
    std::optional<_Platnosc> platnosc;
    QString blad;
};
_WynikPlatnosci CzytajPlatnosc(const QString &kwota, std::optional<QDate> data, const QString &uwagi);
// Writes the settlement into the dataset's current row (paid amount, date or
// NULL, remarks) and posts it; a column whose value is unchanged is not
// written. Database errors pass on (a Conflict when the row was changed or
// deleted elsewhere since it was read), with the row's edit cancelled.
void ZapiszPlatnosc(platform::Dataset &przelewy, const _Platnosc &platnosc);
// "Zapłacono": the whole amount paid on the given day.
void ZaplaconoCalosc(platform::Dataset &przelewy, const QDate &dzien);

// A date entry that can also show "brak" (no date) while keeping its date
// underneath; typing, stepping or picking a day shows the date again.
class TPoleDatyZBrakiem : public QDateEdit {
    Q_OBJECT
public:
    explicit TPoleDatyZBrakiem(QWidget *parent = nullptr);
    bool Brak() const { return FBrak; }
    void UstawBrak(bool brak);

signals:
    void DataWybrana();

protected:
    QString textFromDateTime(const QDateTime &dt) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void stepBy(int steps) override;

private:
    bool FBrak = false;
};

class TFormEdycjaPlatnosci : public QDialog {
    Q_OBJECT
public:
    explicit TFormEdycjaPlatnosci(QWidget *parent = nullptr);

    double Zaplacono = 0;
    double KwotaCalosci = 0;
    double NowaWplata = 0;
    bool JestDataWplaty = false;
    QDate DataWplaty;
    QString Uwagi;

    // Fills the summary and the entries from an order; the window does this
    // from the list's current row each time it is shown.
    void Wczytaj(const _WierszPlatnosci &w);
    // The date picker shows "brak" (no payment date).
    bool BrakDaty() const;

    QGroupBox *FSzczegolyGroup = nullptr;
    platform::HtmlLabel *FDaneDokumentu = nullptr;
    QLineEdit *FZaplaconoEdit = nullptr;
    QPushButton *FCaloscButton = nullptr;
    TPoleDatyZBrakiem *FDataWplatyEdit = nullptr;
    QToolButton *FUsunDateButton = nullptr;
    QPlainTextEdit *FUwagiMemo = nullptr;
    QPushButton *FZapiszButton = nullptr;
    QPushButton *FZamknijButton = nullptr;

public slots:
    void WplaconoCalosc();
    void UsunDate();
    void PoWyborzeDaty();
    void Zapisz();
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent *event) override;

};

// The program's one settlement dialog, made on first use.
TFormEdycjaPlatnosci &FormEdycjaPlatnosci();
