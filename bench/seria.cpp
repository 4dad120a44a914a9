// A series of 1 000 monthly orders made in the transfer editor: building and
// checking them, storing them in one transaction (and, to compare, one by one
// without it), and writing them as a PDF through the editor. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench_seria [orders]
#include "editors/BlankietEdycja.h"
#include "editors/GenerowanieDrukow.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "printing/Blankiet.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A fresh copy of the template beside the benchmark, connected.
bool Polacz(TDataModuleFak &dane, const QString &plik)
{
    // Removes any earlier copy, copies "tempdb" from the benchmark's folder, and connects. It
    // returns false if the copy fails. The owner read/write rights let the copy be written even
    // when the template file is read-only.
    QFile::remove(plik);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/tempdb"), plik))
        return false;
    QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
    dane.Baza.open(plik, DomyslneHasloBazy());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::loadFonts();
    // The open handler reports success without opening anything, so the written PDF is not shown.
    platform::setOpenHandler([](const QString &) { return true; });
    // Answers Yes to the message that starts with "Utworzono listę" and Ok to any other, so no
    // dialog waits for a user.
    platform::setAnswerer([](const platform::Message &m) {
        return m.text.startsWith(QStringLiteral("Utworzono listę")) ? platform::Button::Yes : platform::Button::Ok;
    });
    const int ile = argc > 1 ? atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    gKatalogDokumentow = dir.path() + QLatin1Char('/');
    gWP4PolA4 = true;

    _PolaEdytora pola;
    pola.odbiorca = QStringLiteral("Spółdzielnia Mieszkaniowa Łąki");
    pola.odbiorcaCd = QStringLiteral("ul. Źródlana 5, 00-950 Gdańsk");
    pola.odbiorcaKonto = QStringLiteral("12 3456 7890 1234 5678 9012 3456");
    pola.zlec = QStringLiteral("Jan Kowalski\nul. Długa 1\n90-001 Łódź");
    pola.zlecKonto = QStringLiteral("98765432109876543210987654");
    pola.tytul1 = QStringLiteral("Czynsz {NR}/{ILOSC}");
    pola.tytul2 = QStringLiteral("Termin wpłaty: {TERMIN}");
    pola.kwota = 512.34;
    pola.waluta = QStringLiteral("PLN");
    pola.liczbaDrukow = ile;
    pola.pierwszyTermin = QDate(2025, 1, 31);

    QElapsedTimer t;
    t.start();
    // Building and checking are timed together. zle counts the orders for which SprawdzPrzelew
    // returns a non-empty text.
    std::vector<_PrzelewDane> lista = ZbudujSerie(_PrzelewDane(), pola, true);
    int zle = 0;
    for (const _PrzelewDane &d : lista)
        zle += !SprawdzPrzelew(d).isEmpty();
    const qint64 budowa = t.elapsed();

    TDataModuleFak dane;
    // Each way of storing gets its own fresh file (a.kes, b.kes, c.kes), so none starts with the
    // rows of another.
    if (!Polacz(dane, dir.filePath(QStringLiteral("a.kes"))))
        return 1;
    t.restart();
    QString blad;
    const bool zapisane = ZapiszPrzelewy(dane, lista, &blad);
    const qint64 transakcja = t.elapsed();

    // The same orders stored one by one, each in a transaction of its own.
    dane.Baza.close();
    if (!Polacz(dane, dir.filePath(QStringLiteral("b.kes"))))
        return 1;
    for (_PrzelewDane &d : lista)
        d.idp = -1;
    t.restart();
    for (_PrzelewDane &d : lista)
        dane.ZapiszPrzelew(&d);
    const qint64 pojedynczo = t.elapsed();

    // Through the editor: "Zapisz jako PDF", then closing with Yes stores them.
    dane.Baza.close();
    if (!Polacz(dane, dir.filePath(QStringLiteral("c.kes"))))
        return 1;
    TFormDaneDoPrzelewu &ed = FormDaneDoPrzelewu();
    ed.UstawDane(_PrzelewDane());
    ed.show();
    // The editor's fields are filled with the same values used for the direct series above. The
    // number of orders is entered as text.
    ed.FNazwaOdbiorcyEdit->setText(pola.odbiorca);
    ed.FKontoOdbiorcyEdit->setText(pola.odbiorcaKonto);
    ed.FKontoZleceniodawcyEdit->setText(pola.zlecKonto);
    ed.FTytul1Edit->setText(pola.tytul1);
    ed.FTytul2Edit->setText(pola.tytul2);
    ed.FKwotaEdit->setValue(pola.kwota);
    ed.FLiczbaDrukowEdit->setText(QString::number(ile));
    ed.FPierwszyTerminEdit->setDate(pola.pierwszyTermin);
    t.restart();
    ed.ZapiszJakoPDF();
    const qint64 pdf = t.elapsed();
    t.restart();
    // Closing the editor with result 1 is timed. The rows it stores are then counted in c.kes.
    ed.done(1);
    const qint64 zamkniecie = t.elapsed();
    dane.WykonajSQL(QStringLiteral("select count(*) from przelewy"), true);
    const qint64 wiersze = dane.Zapytanie.field(0).asInteger();
    const QString plik = gKatalogDokumentow + QStringLiteral("druk.pdf");

    std::printf("orders: %d monthly, due %s .. %s\n", ile, qPrintable(pola.pierwszyTermin.toString(QStringLiteral("dd-MM-yyyy"))),
                qPrintable(QDate(1899, 12, 30).addDays(qint64(lista.back().termin_platnosci_data)).toString(QStringLiteral("dd-MM-yyyy"))));
    std::printf("build and check: %lld ms (%d refused)\n", budowa, zle);
    std::printf("store in one transaction: %lld ms (%s)\n", transakcja, zapisane ? "ok" : qPrintable(blad));
    std::printf("store one by one, no transaction: %lld ms\n", pojedynczo);
    std::printf("editor, Zapisz jako PDF: %lld ms, %lld bytes, %.1f pages/s\n", pdf, QFileInfo(plik).size(),
                pdf ? ile * 1000.0 / pdf : 0.0);
    std::printf("editor, closing with Yes (store): %lld ms, %lld rows\n", zamkniecie, wiersze);
    // The exit code is 0 only when the editor stored exactly ile rows.
    return wiersze == ile ? 0 : 1;
}
