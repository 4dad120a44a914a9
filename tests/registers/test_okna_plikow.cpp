// The file dialogs of the program as the user meets them, shown for real: the
// contractor register's CSV export starts in the documents folder (never the
// folder the program was started from), a later CSV dialog starts where the
// last CSV file went, and the detail columns (size, type, date) read whole.
#include "registers/NabywcyLista.h"
#include "platform/Widgets.h"
#include "tests/support/BazaKontrahentow.h"
#include "tests/support/CzystyDom.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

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

} // namespace
