// Long work shows the busy cursor while it runs and gives it back on every
// way out: the PDF of a job, the list report's PDF and its build, printing,
// bulk deletes of orders and contractors, storing a series and a CSV import. The cursor is read from inside the work:
// by the data file (a function of ours called by the work's own SQL), by the
// file opener and by the answerer of a message asked during the work.
#include "app/OperacjeRejestru.h"
#include "editors/GenerowanieDrukow.h"
#include "platform/Dataset.h"
#include "printing/Blankiet.h"
#include "printing/PreviewFrm.h"
#include "printing/PrzygotujWydruk.h"
#include "registers/ImportCSV.h"
#include "registers/NabywcyLista.h"
#include "tests/support/DokumentTestowy.h"
#include "tests/support/TestZBaza.h"
#include "tests/support/Zlecenia.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPrinter>
#include <QTableView>
#include <functional>
#include <sqlite3.h>

namespace {

int kursor() { return QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1; }

class KursorPracy : public testy::TestZBaza {
protected:
    void SetUp() override
    {
        testy::TestZBaza::SetUp();
        if (HasFatalFailure())
            return;
        // kursor(): the data file notes the cursor the user sees at that moment.
        ASSERT_EQ(sqlite3_create_function(
                      dm->Baza.handle(), "kursor", 0, SQLITE_UTF8, &wPracy,
                      [](sqlite3_context *c, int, sqlite3_value **) {
                          static_cast<QList<int> *>(sqlite3_user_data(c))->append(kursor());
                          sqlite3_result_int(c, 1);
                      },
                      nullptr, nullptr),
                  SQLITE_OK);
        // Questions before the work are answered "Tak"; the cursor is noted at every message.
        odpowiedz = [this](const platform::Message &m) {
            przyKomunikacie << kursor();
            return m.buttons.size() > 1 ? platform::Button::Yes : platform::Button::Ok;
        };
        platform::setOpenHandler([this](const QString &) {
            przyOtwarciu << kursor();
            return true;
        });
    }
    void dodajZlecenia(int ile)
    {
        for (int i = 1; i <= ile; ++i)
            ASSERT_TRUE(dm->WykonajSQL(QStringLiteral("insert into przelewy (typ_dok, odbiorca, kwota, wplata_kwota) "
                                                      "values (1, 'Odbiorca %1', %1, 0)")
                                           .arg(i),
                                       false));
    }
    // The work's statements on the table call kursor(); with `odmowa` the data file then refuses them.
    void sledz(const QString &tabela, const QString &zdarzenie, bool odmowa)
    {
        // Straight to the engine: the program's SQL layer has no use for triggers.
        const QByteArray sql = QStringLiteral("create temp trigger sledz_%1 before %2 on %1 begin select kursor(); %3 end")
                                   .arg(tabela, zdarzenie, odmowa ? QStringLiteral("select raise(abort, 'odmowa');") : QString())
                                   .toUtf8();
        char *blad = nullptr;
        ASSERT_EQ(sqlite3_exec(dm->Baza.handle(), sql.constData(), nullptr, nullptr, &blad), SQLITE_OK) << blad;
    }

    QList<int> wPracy, przyKomunikacie, przyOtwarciu;
};

constexpr int Zajety = Qt::WaitCursor;
constexpr int Strzalka = Qt::ArrowCursor;
constexpr int Zaden = -1;

// Each work, done as the user starts it, once succeeding and once failing.
struct Praca {
    const char *nazwa;
    bool odmowa;
};
inline void PrintTo(const Praca &p, std::ostream *os) { *os << p.nazwa; }
class KursorPracyBazy : public KursorPracy, public ::testing::WithParamInterface<Praca> {};

TEST_P(KursorPracyBazy, UsuwanieWieluPrzelewow)
{
    dodajZlecenia(3);
    sledz(QStringLiteral("przelewy"), QStringLiteral("delete"), GetParam().odmowa);
    const _WynikUsuwania w = UsunPrzelewy(dm->Baza, {1, 2, 3});
    EXPECT_EQ(w.ok, !GetParam().odmowa);
    ASSERT_FALSE(wPracy.isEmpty());
    EXPECT_EQ(wPracy.first(), Zajety);
    EXPECT_EQ(kursor(), Zaden);
}

TEST_P(KursorPracyBazy, ZapisSeriiZlecen)
{
    sledz(QStringLiteral("przelewy"), QStringLiteral("insert"), GetParam().odmowa);
    std::vector<_PrzelewDane> seria{testy::przelew(1), testy::przelew(2), testy::przelew(3)};
    for (_PrzelewDane &p : seria)
        p.idp = -1;
    QString blad;
    EXPECT_EQ(ZapiszPrzelewy(*dm, seria, &blad), !GetParam().odmowa);
    ASSERT_FALSE(wPracy.isEmpty());
    EXPECT_EQ(wPracy.first(), Zajety);
    EXPECT_EQ(kursor(), Zaden);
}

TEST_P(KursorPracyBazy, ImportKontrahentowZCSV)
{
    sledz(QStringLiteral("SL_KONTRAHENT"), QStringLiteral("insert"), GetParam().odmowa);
    const QString plik = dir.filePath(QStringLiteral("kontrahenci.csv"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"KONTRAHENT\";\"NIP\"\r\n\"Pierwszy\";\"1\"\r\n\"Drugi\";\"2\"\r\n");
    f.close();
    dm->Nabywcy.setSql(QStringLiteral("select * from SL_KONTRAHENT order by KONTRAHENT asc"));
    dm->Nabywcy.open();
    TFormImportCSV okno;
    okno.PrzygotujImport(&dm->Nabywcy, QStringLiteral("Kartoteka osób / firm"));
    okno.FSeparatorCombo->setCurrentText(QStringLiteral(";"));
    okno.FPlikEdit->setText(plik);
    okno.Automapowanie();
    ASSERT_TRUE(przyKomunikacie.isEmpty()) << komunikaty.join(QLatin1Char('\n')).toStdString();
    okno.Importuj();
    ASSERT_FALSE(wPracy.isEmpty());
    EXPECT_EQ(wPracy.first(), Zajety);
    // The outcome ("Dane zostały wczytane" or the refusal) is read with the arrow.
    ASSERT_FALSE(przyKomunikacie.isEmpty());
    for (int c : przyKomunikacie)
        EXPECT_EQ(c, Strzalka) << komunikaty.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kursor(), Zaden);
}

// The contractor register's two bulk deletes, as the user runs them from its menu.
TEST_P(KursorPracyBazy, UsuwanieWieluKontrahentow)
{
    sledz(QStringLiteral("SL_KONTRAHENT"), QStringLiteral("delete"), GetParam().odmowa);
    TFormBazaNabywcow *okno = FormBazaNabywcow();
    okno->UstawTrybWyboru(false);
    okno->show();
    for (QAction *polecenie : {okno->FUsunZaznaczoneAkcja, okno->FUsunFiltrowaneAkcja}) {
        for (const char *nazwa : {"Pierwszy", "Drugi", "Trzeci"})
            ASSERT_TRUE(dm->WykonajSQL(
                QStringLiteral("insert into SL_KONTRAHENT (KONTRAHENT) values ('%1')").arg(QLatin1String(nazwa)), false));
        okno->UsunFiltr();
        wPracy.clear();
        przyKomunikacie.clear();
        okno->FSiatka->selectAll();
        polecenie->trigger();
        ASSERT_FALSE(wPracy.isEmpty()) << polecenie->text().toStdString();
        EXPECT_EQ(wPracy.first(), Zajety) << polecenie->text().toStdString();
        ASSERT_FALSE(przyKomunikacie.isEmpty());
        EXPECT_EQ(przyKomunikacie.first(), Zaden);   // the question comes before the work
        for (int i = 1; i < przyKomunikacie.size(); ++i)
            EXPECT_EQ(przyKomunikacie[i], Strzalka) << komunikaty.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(kursor(), Zaden);
    }
    okno->hide();
}

INSTANTIATE_TEST_SUITE_P(Praca, KursorPracyBazy, ::testing::Values(Praca{"Udana", false}, Praca{"Odrzucona", true}),
                         [](const auto &i) { return std::string(i.param.nazwa); });

// The list report is built (its query runs) under the busy cursor; the
// preview that follows is shown with the ordinary one.
TEST_F(KursorPracy, RaportListyIJegoPodglad)
{
    dodajZlecenia(2);
    FormCreateWydruk().WydrukListyPrzelewow(
        QStringLiteral("select (kwota-wplata_kwota) as dozap, * from przelewy where kursor() = 1 order by idp"), true);
    EXPECT_EQ(FormCreateWydruk().Raport.Wiersze.size(), 2);
    EXPECT_EQ(wPracy, (QList<int>{Zajety, Zajety}));
    EXPECT_EQ(kursor(), Zaden);

    int wPodgladzie = 0;
    testy::przyOknie("TfrmPreview", [&](QWidget *w) {
        wPodgladzie = kursor();
        static_cast<QDialog *>(w)->reject();
    });
    FormCreateWydruk().PodgladWydruku();
    EXPECT_EQ(wPodgladzie, Zaden);
    EXPECT_EQ(kursor(), Zaden);
}

// Printing: busy while the pages go to the printer; with no printer the job
// is refused at once and the cursor stays as it was.
TEST_F(KursorPracy, DrukStron)
{
    struct Dokument : testy::DokumentTestowy {
        using testy::DokumentTestowy::DokumentTestowy;
        void RysujStrone(const TStronaDruku &s) override
        {
            przyRysowaniu << kursor();
            testy::DokumentTestowy::RysujStrone(s);
        }
        QList<int> przyRysowaniu;
    } dokument(2);
    QPrinter drukarka(QPrinter::HighResolution);
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(dir.filePath(QStringLiteral("wydruk.pdf")));
    ASSERT_TRUE(DrukujStrony(dokument, drukarka, 1, 2, QStringLiteral("Wydruk")));
    EXPECT_EQ(dokument.przyRysowaniu, (QList<int>{Zajety, Zajety}));
    EXPECT_EQ(kursor(), Zaden);

    dokument.przyRysowaniu.clear();
    drukarka.setOutputFileName(QString());
    EXPECT_FALSE(DrukujStrony(dokument, drukarka, 1, 2, QStringLiteral("Wydruk")));
    EXPECT_TRUE(dokument.przyRysowaniu.isEmpty());
    EXPECT_EQ(kursor(), Zaden);
}

// The PDF of a job and the list report's PDF: busy until the file is written
// and handed to the viewer; a file that cannot be written is reported with
// the arrow, and the cursor is back after it.
TEST_F(KursorPracy, EksportPDFZlecen)
{
    TFormPrzelew zadanie;
    zadanie.DodajPrzelew(testy::przelew(1), true);
    zadanie.DodajPrzelew(testy::przelew(2), false);
    ASSERT_TRUE(zadanie.EksportPDF(dir.filePath(QStringLiteral("druk.pdf")), true, true));
    EXPECT_EQ(przyOtwarciu, QList<int>{Zajety});
    EXPECT_EQ(kursor(), Zaden);

    EXPECT_FALSE(zadanie.EksportPDF(dir.filePath(QStringLiteral("brak/druk.pdf")), true, true));
    EXPECT_EQ(przyKomunikacie, QList<int>{Strzalka});
    EXPECT_EQ(przyOtwarciu.size(), 1);
    EXPECT_EQ(kursor(), Zaden);
}

TEST_F(KursorPracy, ZapisListyJakoPDF)
{
    testy::DokumentTestowy dokument(2);
    TfrmPreview okno;
    okno.EdytorPDF = &dokument;
    EXPECT_FALSE(okno.ZapiszPDF(dir.filePath(QStringLiteral("lista.pdf")), true).isEmpty());
    EXPECT_EQ(przyOtwarciu, QList<int>{Zajety});
    EXPECT_EQ(kursor(), Zaden);

    EXPECT_TRUE(okno.ZapiszPDF(dir.filePath(QStringLiteral("brak/lista.pdf")), true).isEmpty());
    EXPECT_EQ(przyKomunikacie, QList<int>{Strzalka});
    EXPECT_EQ(kursor(), Zaden);
}

} // namespace
