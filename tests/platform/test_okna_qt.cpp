// Qt's own dialogs speak Polish whatever the system's language: the file
// dialog's sizes (with a decimal comma and the Polish word for bytes in its
// number form) and the printer dialog's options. Qt reads the system's
// language once, when the process starts, so the dialogs are opened in a copy
// of the test binary started with an English one.
#include "platform/Widgets.h"
#include "store/Pomoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Names the environment variable that marks a run as the English-language child; its presence
// alone unskips the child tests.
constexpr const char *kDziecko = "KESTRINO_OKNA_QT_PO_ANGIELSKU";

// Texts by what shows them, printed whole when a test fails.
using Teksty = std::map<std::string, std::string>;
// A repeated key overwrites the earlier text.
void Dodaj(Teksty &t, const QString &co, const QString &tekst) { t[co.toStdString()] = tekst.toStdString(); }

TEST(OknaQt, PolishUnderAnEnglishSystemLanguage)
{
    QProcess dziecko;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDziecko), QStringLiteral("1"));
    // LC_ALL overrides LANG for every category, so both are set to leave no Polish setting in
    // force.
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    // Offscreen lets the child open dialogs without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    dziecko.setProcessEnvironment(env);
    // Merged channels make a failure message show the child's errors together with gtest's report.
    dziecko.setProcessChannelMode(QProcess::MergedChannels);
    dziecko.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OknaQtPoAngielsku.*")});
    ASSERT_TRUE(dziecko.waitForFinished(120000));
    const QString wyjscie = QString::fromUtf8(dziecko.readAll());
    EXPECT_EQ(dziecko.exitStatus(), QProcess::NormalExit) << wyjscie.toStdString();
    EXPECT_EQ(dziecko.exitCode(), 0) << wyjscie.toStdString();
    // The exit code alone would also be 0 if both child tests were skipped, so the pass count
    // proves that both actually ran.
    EXPECT_TRUE(wyjscie.contains(QStringLiteral("[  PASSED  ] 2 tests."))) << wyjscie.toStdString();
}

// Runs `krok` on the modal window of class `klasa` once it is open.
void PrzyOknie(const char *klasa, std::function<void(QWidget *)> krok)
{
    // exec() of the modal dialog blocks the caller, so a 10 ms timer polls from inside the
    // dialog's event loop. It stops and deletes itself after the first match; until then it keeps
    // firing.
    auto *zegar = new QTimer;
    QObject::connect(zegar, &QTimer::timeout, [zegar, krok, klasa] {
        QWidget *okno = QApplication::activeModalWidget();
        // Ticks before the dialog is active, or while another modal window is on top, are ignored.
        if (!okno || !okno->inherits(klasa))
            return;
        zegar->stop();
        zegar->deleteLater();
        krok(okno);
    });
    zegar->start(10);
}

// Run only by the test above, in the copy with the English system language.
class OknaQtPoAngielsku : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(kDziecko))
            GTEST_SKIP() << "run by OknaQt.PolishUnderAnEnglishSystemLanguage";
    }
};

TEST_F(OknaQtPoAngielsku, FileDialogWritesSizesInPolish)
{
    // What Qt writes by itself under this language.
    ASSERT_EQ(QLocale::system().formattedDataSize(397), QStringLiteral("397 bytes"));
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    // Polish plurals: 1 takes "bajt"; endings 2-4 take "bajty" except 12-14; everything else takes
    // "bajtów". From 1024 upward, sizes use binary units with two decimals, e.g. 3000000 / 1048576
    // = 2,86 MiB.
    const QList<QPair<qint64, QString>> rozmiary = {
        {0, QStringLiteral("0 bajtów")},         {1, QStringLiteral("1 bajt")},
        {2, QStringLiteral("2 bajty")},          {4, QStringLiteral("4 bajty")},
        {5, QStringLiteral("5 bajtów")},         {12, QStringLiteral("12 bajtów")},
        {14, QStringLiteral("14 bajtów")},       {21, QStringLiteral("21 bajtów")},
        {22, QStringLiteral("22 bajty")},        {112, QStringLiteral("112 bajtów")},
        {397, QStringLiteral("397 bajtów")},     {1023, QStringLiteral("1023 bajty")},
        {1024, QStringLiteral("1,00 KiB")},      {14336, QStringLiteral("14,00 KiB")},
        {3000000, QStringLiteral("2,86 MiB")},
    };
    Teksty oczekiwane;
    for (const auto &r : rozmiary) {
        const QString nazwa = QStringLiteral("plik_%1.csv").arg(r.first);
        QFile f(katalog.filePath(nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds exactly as many bytes as its number, so its name predicts the size
        // shown.
        ASSERT_EQ(f.write(QByteArray(r.first, 'x')), r.first);
        Dodaj(oczekiwane, nazwa, r.second);
    }
    Teksty pokazane;
    // Reads the dialog's file list as name (column 0) to size (column 1). It waits up to 5 s for
    // all the rows to appear; if the view is missing, the shown map stays empty and the comparison
    // fails.
    PrzyOknie("QFileDialog", [&](QWidget *okno) {
        auto *lista = okno->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (lista) {
            const QAbstractItemModel *m = lista->model();
            static_cast<void>(QTest::qWaitFor(
                [&] { return m->rowCount(lista->rootIndex()) == int(rozmiary.size()); }, 5000));
            for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r)
                Dodaj(pokazane, m->index(r, 0, lista->rootIndex()).data().toString(),
                      m->index(r, 1, lista->rootIndex()).data().toString());
        }
        // Rejecting the dialog closes it, which lets chooseFile return.
        static_cast<QFileDialog *>(okno)->reject();
    });
    platform::FileChoice w;
    w.kind = QStringLiteral("csv");
    w.folder = katalog.path();
    w.filter = QStringLiteral("Plik CSV (*.csv)");
    // The test relies on chooseFile opening a modal QFileDialog on `folder`.
    platform::chooseFile(nullptr, w);
    EXPECT_EQ(pokazane, oczekiwane);
}

TEST_F(OknaQtPoAngielsku, PrinterDialogOptionsInPolish)
{
    Teksty teksty;
    PrzyOknie("QPrintDialog", [&](QWidget *okno) {
        // Widgets are looked up by Qt's object names. A widget that is absent simply leaves no
        // entry, so the final map comparison reports it.
        if (auto *grupa = okno->findChild<QGroupBox *>(QStringLiteral("duplex")))
            Dodaj(teksty, QStringLiteral("duplex"), grupa->title());
        for (const char *nazwa : {"noDuplex", "duplexLong", "duplexShort", "pagesRadioButton"})
            if (auto *b = okno->findChild<QAbstractButton *>(QLatin1String(nazwa)))
                Dodaj(teksty, QLatin1String(nazwa), b->text());
        for (QLineEdit *e : okno->findChildren<QLineEdit *>())
            if (!e->toolTip().isEmpty())
                Dodaj(teksty, e->objectName() + QStringLiteral(" (podpowiedź)"), e->toolTip());
        static_cast<QDialog *>(okno)->reject();
    });
    // The test relies on this call opening a modal QPrintDialog, which the timer then reads and
    // closes.
    UstawieniaDrukarki(nullptr);
    Teksty oczekiwane;
    Dodaj(oczekiwane, QStringLiteral("duplex"), QStringLiteral("Druk dwustronny"));
    Dodaj(oczekiwane, QStringLiteral("noDuplex"), QStringLiteral("Wyłączony"));
    Dodaj(oczekiwane, QStringLiteral("duplexLong"), QStringLiteral("Łączenie wzdłuż dłuższej krawędzi"));
    Dodaj(oczekiwane, QStringLiteral("duplexShort"), QStringLiteral("Łączenie wzdłuż krótszej krawędzi"));
    Dodaj(oczekiwane, QStringLiteral("pagesRadioButton"), QStringLiteral("Strony"));
    Dodaj(oczekiwane, QStringLiteral("pagesLineEdit (podpowiedź)"),
          QStringLiteral("Podaj numery stron lub zakresy stron rozdzielone przecinkami. Zakres to dwie liczby "
                         "rozdzielone łącznikiem. Np. 3,5-7,9 drukuje strony 3, 5, 6, 7 i 9."));
    EXPECT_EQ(teksty, oczekiwane);
}

} // namespace
