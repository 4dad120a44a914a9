// The file dialogs of the program as the user meets them, shown for real: the
// contractor register's CSV export starts in the documents folder (never the
// folder the program was started from), a later CSV dialog starts where the
// last CSV file went, and the detail columns (size, type, date) read whole.
#include "registers/ImportCSV.h"
#include "registers/NabywcyLista.h"
#include "platform/Widgets.h"
#include "tests/support/BazaKontrahentow.h"
#include "tests/support/CzystyDom.h"
#include "tests/support/OknaModalne.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace {

class OknaPlikow : public testy::BazaKontrahentow {
protected:
    void SetUp() override
    {
        testy::BazaKontrahentow::SetUp();
        ASSERT_TRUE(dom.isValid() && start.isValid() && inny.isValid());
        testy::CzystyDom(dom);
        ASSERT_TRUE(QDir().mkpath(dom.path() + QStringLiteral("/Documents/kestrino")));
        poprzedniKatalog = QDir::currentPath();
        QDir::setCurrent(start.path());   // where the program was started from
        Dodaj({{"KONTRAHENT", QStringLiteral("Gęślarz Sp. j.")}});
    }
    void TearDown() override
    {
        QDir::setCurrent(poprzedniKatalog);
        platform::setNow(std::nullopt);
        testy::BazaKontrahentow::TearDown();
    }
    // Runs `krok` on the file dialog once it is open and has listed its folder.
    void PrzyOknieWyboru(std::function<void(QFileDialog *)> krok)
    {
        auto *zegar = new QTimer;
        QObject::connect(zegar, &QTimer::timeout, [zegar, krok] {
            auto *okno = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!okno)
                return;
            zegar->stop();
            zegar->deleteLater();
            auto *lista = okno->findChild<QTreeView *>(QStringLiteral("treeView"));
            // The step itself checks what it needs of the list; here the folder is only given time to load.
            if (lista)
                static_cast<void>(QTest::qWaitFor([lista] { return lista->model()->rowCount(lista->rootIndex()) > 0; }, 3000));
            QTest::qWait(50);
            krok(okno);
        });
        zegar->start(10);
    }

    QTemporaryDir dom, start, inny;
    QString poprzedniKatalog;
};

TEST_F(OknaPlikow, CsvDialogsStartWhereTheUserExpectsAndShowWholeColumns)
{
    TFormBazaNabywcow *rejestr = FormBazaNabywcow();
    rejestr->UstawTrybWyboru(false);
    const QString dokumenty = dom.path() + QStringLiteral("/Documents/kestrino");
    const QString plik = inny.filePath(QStringLiteral("Kartoteka osoby_firmy.csv"));
    QString pierwszy;
    PrzyOknieWyboru([&](QFileDialog *okno) {
        pierwszy = okno->directory().absolutePath();
        okno->setDirectory(inny.path());   // the user goes to another folder and keeps the proposed name
        QMetaObject::invokeMethod(okno, "accept");
    });
    rejestr->ZapiszCSV();
    EXPECT_EQ(pierwszy, dokumenty);
    ASSERT_TRUE(QFile::exists(plik)) << komunikaty.join(QLatin1Char('|')).toStdString();

    // Beside the export: a larger file with a long name, to fill every column.
    {
        QFile f(inny.filePath(QStringLiteral("archiwum kontrahentów z bardzo długą nazwą pliku.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(150000, 'x'));
    }
    QString drugi;
    QStringList waskie;
    PrzyOknieWyboru([&](QFileDialog *okno) {
        drugi = okno->directory().absolutePath();
        auto *lista = okno->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!lista) {
            waskie << QStringLiteral("(no detail view)");
        } else {
            if (!QTest::qWaitFor([lista] { return lista->model()->rowCount(lista->rootIndex()) >= 2; }, 3000))
                waskie << QStringLiteral("(the folder's files were not listed)");
            QHeaderView *h = lista->header();
            for (int c = 0; c < h->count(); ++c) {
                if (h->isSectionHidden(c))
                    continue;
                // Every cell of the column as the view draws it, and its heading.
                int potrzeba = h->sectionSizeHint(c);
                const QAbstractItemModel *m = lista->model();
                for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r)
                    potrzeba = qMax(potrzeba, lista->sizeHintForIndex(m->index(r, c, lista->rootIndex())).width());
                if (h->sectionSize(c) < potrzeba)
                    waskie << QStringLiteral("%1: %2 < %3")
                                  .arg(h->model()->headerData(c, Qt::Horizontal).toString())
                                  .arg(h->sectionSize(c))
                                  .arg(potrzeba);
            }
            // The window shows them all without scrolling sideways.
            if (h->length() > lista->viewport()->width())
                waskie << QStringLiteral("width %1 > %2").arg(h->length()).arg(lista->viewport()->width());
        }
        okno->reject();
    });
    rejestr->ZapiszCSV();
    EXPECT_EQ(drugi, QDir(inny.path()).absolutePath());
    EXPECT_EQ(waskie, QStringList());
    EXPECT_EQ(komunikaty, QStringList(QStringLiteral("Eksport został zakończony pomyślnie.")));
}

// After an import the next CSV dialogs, the import's and the export's, start in the
// folder the import read from.
TEST_F(OknaPlikow, CsvDialogsStartWhereTheLastImportReadFrom)
{
    TFormBazaNabywcow *rejestr = FormBazaNabywcow();
    rejestr->UstawTrybWyboru(false);
    const QString plik = inny.filePath(QStringLiteral("nowi.csv"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"KONTRAHENT\"\r\n\"Nowy\"\r\n");
    }
    testy::przyOknie("TFormImportCSV", [plik](QWidget *w) {
        auto *d = static_cast<TFormImportCSV *>(w);
        d->FSeparatorCombo->setCurrentText(QStringLiteral(";"));
        d->FPlikEdit->setText(plik);
        d->Automapowanie();
        d->Importuj();
    });
    rejestr->FImportAkcja->trigger();
    ASSERT_EQ(komunikaty, QStringList(QStringLiteral("Dane zostały wczytane")));

    const struct {
        const char *okno;
        std::function<void()> otworz;
    } dialogi[] = {
        {"import",
         [&] {
             testy::przyOknie("TFormImportCSV", [](QWidget *w) {
                 auto *d = static_cast<TFormImportCSV *>(w);
                 d->WybierzPlik();
                 d->reject();
             });
             rejestr->FImportAkcja->trigger();
         }},
        {"export", [&] { rejestr->ZapiszCSV(); }},
    };
    for (const auto &d : dialogi) {
        QString folder;
        PrzyOknieWyboru([&folder](QFileDialog *okno) {
            folder = okno->directory().absolutePath();
            okno->reject();
        });
        d.otworz();
        EXPECT_EQ(folder, QDir(inny.path()).absolutePath()) << d.okno;
    }
}

// A spreadsheet saves its "Unicode text" as a .txt file: the import's dialog offers
// text files after CSV files, and such a file chosen there is read.
TEST_F(OknaPlikow, ImportDialogOffersTextFilesAfterCsvFiles)
{
    const QString plik = inny.filePath(QStringLiteral("arkusz.txt"));
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QString t = QStringLiteral("KONTRAHENT\tUWAGI\r\nŁódź\tnowy\r\n");
        f.write("\xFF\xFE");
        f.write(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
    }
    TFormImportCSV *d = FormImportCSV();
    d->PrzygotujImport(nullptr, QString());
    QStringList filtry;
    QString wybrany;
    PrzyOknieWyboru([&](QFileDialog *okno) {
        filtry = okno->nameFilters();
        wybrany = okno->selectedNameFilter();
        okno->selectNameFilter(QStringLiteral("Plik tekstowy (*.txt)"));
        // The user goes to the file's folder and types its name.
        okno->setDirectory(inny.path());
        if (auto *nazwa = okno->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nazwa->setText(QStringLiteral("arkusz.txt"));
        QMetaObject::invokeMethod(okno, "accept");
        // A name the dialog does not take leaves it open: the test goes on to fail, not hang.
        QTimer::singleShot(1000, okno, [okno] { okno->reject(); });
    });
    d->WybierzPlik();
    EXPECT_EQ(filtry, (QStringList{QStringLiteral("Plik CSV (*.csv)"), QStringLiteral("Plik tekstowy (*.txt)")}));
    EXPECT_EQ(wybrany, QStringLiteral("Plik CSV (*.csv)"));
    EXPECT_EQ(QFileInfo(d->FPlikEdit->text()).absoluteFilePath(), QFileInfo(plik).absoluteFilePath());
    ASSERT_EQ(d->FPolaLista->topLevelItemCount(), 2);
    EXPECT_EQ(d->FPolaLista->topLevelItem(1)->text(0), QStringLiteral("UWAGI"));
}

} // namespace
