// Reading and writing the text files of the program whatever their letters:
// a contractor CSV file as a spreadsheet saves it ("Unicode text", UTF-16 with
// tabs, and UTF-8) of 10 000 and 100 000 rows, with and without one letter
// written decomposed in its first row; one long UTF-8 line after such a
// letter; a random UTF-16 file; the CSV export of contractors with Ukrainian
// names (letters Windows-1250 lacks); and pad files of many empty pads.
// Each time is the median of the runs (the first argument, 3 by default); the
// further arguments are the numbers of rows of the CSV files (10 000 and
// 100 000 by default; 0 alone reads none). The old code took hours on 100 000
// rows with a decomposed letter: run it alone under `timeout`.
// With "znaki" first, only long runs of combining marks are timed: a CSV file
// whose one cell holds 10 000 or 100 000 marks of several classes (20 and 200 KB),
// and a settings file with a 1.6 MB value of Polish text written decomposed,
// read and written back unchanged.
// With "rozlozone" first, only text written decomposed (each accent a mark of its own, as
// some Mac programs write it) is timed: 10 MB of Polish text in lines of a CSV file's
// length, decoded, and a CSV file of 100 000 contractor rows so written, read.
// Run by hand: ./build/bench_pliki [runs [rows...]], ./build/bench_pliki znaki [runs] or
// ./build/bench_pliki rozlozone [runs]
#include "bench/Wspolne.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "prescriptions/Wniosek.h"
#include "registers/PlikCSV.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

QByteArray Utf16(const QString &tekst)
{
    QByteArray b("\xFF\xFE");
    b.append(reinterpret_cast<const char *>(tekst.utf16()), tekst.size() * 2);
    return b;
}

// Contractor rows, the header first; with `rozlozona` the first row's "ó" is written
// as "o" and a combining accent.
QString Wiersze(int liczba, QChar separator, bool rozlozona)
{
    const QStringList miasta{QStringLiteral("Łódź"), QStringLiteral("Gdańsk"), QStringLiteral("Kraków"),
                             QStringLiteral("Poznań"), QStringLiteral("Wrocław")};
    QString t = QStringList{QStringLiteral("KONTRAHENT"), QStringLiteral("ADRES1"), QStringLiteral("ADRES2"),
                            QStringLiteral("NIP"), QStringLiteral("UWAGI")}
                    .join(separator)
                + QStringLiteral("\r\n");
    for (int i = 0; i < liczba; ++i) {
        const QString nazwa = i == 0 && rozlozona ? QStringLiteral("Przedsiębiorstwo Żo\u0301łć nr %1").arg(i)
                                                  : QStringLiteral("Przedsiębiorstwo Żółć nr %1").arg(i);
        t += QStringList{nazwa,
                         QStringLiteral("%1-%2 %3").arg(10 + i % 89).arg(i % 1000, 3, 10, QLatin1Char('0')).arg(miasta.at(i % 5)),
                         QStringLiteral("ul. Źródlana %1").arg(i % 300), QString::number(1000000000LL + i * 13LL),
                         QStringLiteral("zażółć gęślą jaźń")}
                 .join(separator)
             + QStringLiteral("\r\n");
    }
    return t;
}

void Zapisz(const QString &plik, const QByteArray &bajty)
{
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly) || f.write(bajty) != bajty.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(plik));
        std::exit(1);
    }
}

QByteArray PlikBloczkow(int bloczki)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><komunikat><wniosek id=\"1\">"
                     "<lekarz pesel=\"85010112345\" nazwisko=\"Kowalska\" imiona=\"Anna\"/>";
    for (int i = 0; i < bloczki; ++i)
        xml += "<bloczki lp_bloczka=\"" + QByteArray::number(i + 1) + "\" liczba_recept=\"0\"/>";
    return xml + "</wniosek></komunikat>";
}

// Text that piles mark upon mark on one letter, their classes mixed (above, below,
// ogonek, overlay) as such texts are, so that putting them in order has work to do.
void ZnakiLaczace(int razy)
{
    QTemporaryDir dom;
    const QString plik = dom.filePath(QStringLiteral("znaki.csv"));
    const char16_t znaki[] = {0x0301, 0x0323, 0x0328, 0x0334, 0x0300, 0x0316};
    std::printf("Combining marks, median of %d:\n", razy);
    for (const int liczba : {10000, 100000}) {
        QString komorka = QStringLiteral("Zalgo");
        for (int i = 0; i < liczba; ++i)
            komorka += QChar(znaki[i % 6]);
        const QByteArray bajty =
            (QStringLiteral("KONTRAHENT;ADRES1\r\nFirma;") + komorka + QStringLiteral("\r\n")).toUtf8();
        Zapisz(plik, bajty);
        qsizetype dlugosc = 0;
        const double ms = bench::Zmierz([&] {
            const _PlikCSV csv = WczytajPlikCSV(plik, QLatin1Char(';'));
            dlugosc = csv.wiersze.size() > 1 && csv.wiersze.at(1).pola.size() > 1 ? csv.wiersze.at(1).pola.at(1).size() : -1;
        }, razy);
        std::printf("  CSV file of %lld bytes, one cell of %d marks: %9.1f ms (the cell read: %lld characters)\n",
                    static_cast<long long>(bajty.size()), liczba, ms, static_cast<long long>(dlugosc));
    }

    const QString ini = dom.filePath(QStringLiteral("kestrino.ini"));
    QString wartosc;
    while (wartosc.toUtf8().size() < 1600000)
        wartosc += QStringLiteral("Zaz\u0307o\u0301\u0142c\u0301 ge\u0328s\u0301la\u0328 jaz\u0301n\u0301 ");
    const QByteArray tekst = "[Ustawienia]\ngRaportNaglowek=" + wartosc.toUtf8() + "\n";
    Zapisz(ini, tekst);
    const platform::IniFile plikUstawien(ini);
    QString przeczytana;
    const double czytanie = bench::Zmierz([&] {
        przeczytana = plikUstawien.readString(QStringLiteral("Ustawienia"), QStringLiteral("gRaportNaglowek"), QString());
    }, razy);
    std::printf("  Settings value of %lld bytes written decomposed, readString: %9.1f ms (%lld characters)\n",
                static_cast<long long>(wartosc.toUtf8().size()), czytanie, static_cast<long long>(przeczytana.size()));
    const double zapis = bench::Zmierz([&] {
        platform::IniFile kopia(ini);
        kopia.writeString(QStringLiteral("Ustawienia"), QStringLiteral("gRaportNaglowek"), przeczytana);
    }, razy);
    std::printf("  The same value written back unchanged, writeString (with reading the file): %9.1f ms\n", zapis);
}

// The median of `razy` runs of `krok` in milliseconds of this thread's processor time: on
// a machine busy with other work, wall time counts the waits for a processor too.
double ZmierzProcesor(const std::function<void()> &krok, int razy)
{
    std::vector<double> czasy;
    for (int i = 0; i < razy; ++i) {
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        krok();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        czasy.push_back((b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6);
    }
    std::sort(czasy.begin(), czasy.end());
    return czasy[czasy.size() / 2];
}

// Polish text written decomposed: every letter that has a mark is a letter and the mark.
// Each step is timed as wall time and as processor time.
void TekstRozlozony(int razy)
{
    std::printf("Text written decomposed, median of %d:\n", razy);
    {
        const QString linia =
            QStringLiteral("Zażółć gęślą jaźń; Przedsiębiorstwo Źródło Łódź, ul. Świętokrzyska 12/4 Żółw\r\n")
                .normalized(QString::NormalizationForm_D);
        QByteArray bajty;
        while (bajty.size() < 10 * 1000 * 1000)
            bajty += linia.toUtf8();
        qsizetype dlugosc = 0;
        const auto krok = [&] { dlugosc = platform::decodeFileText(bajty).size(); };
        const double ms = bench::Zmierz(krok, razy);
        const double procesor = ZmierzProcesor(krok, razy);
        std::printf("  decodeFileText of %lld bytes: %9.1f ms, processor %9.1f ms (%lld characters)\n",
                    static_cast<long long>(bajty.size()), ms, procesor, static_cast<long long>(dlugosc));
    }
    {
        QTemporaryDir dom;
        const QString plik = dom.filePath(QStringLiteral("rozlozone.csv"));
        // Line by line: Qt takes a whole text apart at the cost of its length for every letter.
        QStringList linie = Wiersze(100000, QLatin1Char(';'), false).split(QStringLiteral("\r\n"));
        for (QString &l : linie)
            l = l.normalized(QString::NormalizationForm_D);
        const QByteArray bajty = linie.join(QStringLiteral("\r\n")).toUtf8();
        Zapisz(plik, bajty);
        qsizetype rekordy = 0;
        const auto krok = [&] { rekordy = WczytajPlikCSV(plik, QLatin1Char(';')).wiersze.size(); };
        const double ms = bench::Zmierz(krok, razy);
        const double procesor = ZmierzProcesor(krok, razy);
        std::printf("  CSV file of 100 000 rows, WczytajPlikCSV: %9.1f ms, processor %9.1f ms (%lld bytes, %lld records)\n",
                    ms, procesor, static_cast<long long>(bajty.size()), static_cast<long long>(rekordy));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    if (argc > 1 && qstrcmp(argv[1], "znaki") == 0) {
        ZnakiLaczace(argc > 2 ? std::max(1, atoi(argv[2])) : 3);
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "rozlozone") == 0) {
        TekstRozlozony(argc > 2 ? std::max(1, atoi(argv[2])) : 5);
        return 0;
    }
    const int razy = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QList<int> liczby;
    for (int i = 2; i < argc; ++i)
        if (atoi(argv[i]) > 0)
            liczby << atoi(argv[i]);
    if (argc <= 2)
        liczby = {10000, 100000};
    QTemporaryDir dom;
    const QString plik = dom.filePath(QStringLiteral("plik.csv"));

    std::printf("Reading a CSV file (WczytajPlikCSV: read, decode, split), median of %d:\n", razy);
    for (const int liczba : liczby)
        for (const bool utf16 : {false, true})
            for (const bool rozlozona : {false, true}) {
                const QString t = Wiersze(liczba, utf16 ? QLatin1Char('\t') : QLatin1Char(';'), rozlozona);
                const QByteArray bajty = utf16 ? Utf16(t) : t.toUtf8();
                Zapisz(plik, bajty);
                qsizetype rekordy = 0;
                const double ms = bench::Zmierz([&] { rekordy = WczytajPlikCSV(plik, QLatin1Char(';')).wiersze.size(); }, razy);
                std::printf("  %6d rows, %-6s %-27s %9.1f ms (%lld bytes, %lld records)\n", liczba,
                            utf16 ? "UTF-16" : "UTF-8", rozlozona ? "one decomposed letter:" : "no decomposed letter:", ms,
                            static_cast<long long>(bajty.size()), static_cast<long long>(rekordy));
            }

    {
        // One line of 800 KB of Polish text after a decomposed letter.
        QString linia = QStringLiteral("Zo\u0301łw ");
        while (linia.size() < 420000)
            linia += QStringLiteral("zażółć gęślą jaźń ");
        const QByteArray bajty = linia.toUtf8();
        qsizetype dlugosc = 0;
        const double ms = bench::Zmierz([&] { dlugosc = platform::decodeFileText(bajty).size(); }, razy);
        std::printf("Decoding one UTF-8 line of %lld bytes after a decomposed letter: %.1f ms (%lld characters)\n",
                    static_cast<long long>(bajty.size()), ms, static_cast<long long>(dlugosc));
    }
    {
        // 1 MB of random UTF-16 code units.
        QRandomGenerator los(1250);
        QByteArray bajty("\xFF\xFE");
        for (int i = 0; i < 500000; ++i) {
            const quint16 u = quint16(los.bounded(0x10000));
            bajty += char(u & 0xFF);
            bajty += char(u >> 8);
        }
        qsizetype dlugosc = 0;
        const double ms = bench::Zmierz([&] { dlugosc = platform::decodeFileText(bajty).size(); }, razy);
        std::printf("Decoding %lld bytes of random UTF-16: %.1f ms (%lld characters)\n",
                    static_cast<long long>(bajty.size()), ms, static_cast<long long>(dlugosc));
    }

    {
        // The export's lines for 10 000 contractors with Ukrainian names and addresses.
        QStringList linie;
        const QStringList imiona{QStringLiteral("Олександр Шевченко"), QStringLiteral("Марія Коваленко"),
                                 QStringLiteral("Юрій Бондаренко"), QStringLiteral("Ганна Ткаченко")};
        for (int i = 0; i < 10000; ++i)
            linie << LiniaCSV({QStringLiteral("K%1").arg(i), imiona.at(i % 4) + QStringLiteral(" %1").arg(i),
                               QStringLiteral("1234567890"), QString(), QString(), QStringLiteral("вул. Хрещатик %1").arg(i % 300),
                               QStringLiteral("01001 Київ"), QStringLiteral("0"), QString(), QString(), QString(), QString(),
                               QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("0")},
                              QLatin1Char(';'));
        QString zastapione;
        const double ms = bench::Zmierz([&] { ZapiszPlikCSV(plik, linie, &zastapione); }, razy);
        std::printf("CSV export of 10 000 contractors with Ukrainian names: %.1f ms (%lld characters replaced: %s)\n", ms,
                    static_cast<long long>(zastapione.size()), qPrintable(zastapione));
    }

    for (const int bloczki : {200000, 400000}) {
        const QByteArray xml = PlikBloczkow(bloczki);
        int przeczytane = 0;
        const double ms = bench::Zmierz([&] {
            _Wniosek w;
            CzytajWniosek(xml, w);
            przeczytane = w.LiczbaBloczkow();
        }, razy);
        std::printf("Pad file of %d empty pads: %.1f ms (%d pads read, %lld bytes)\n", bloczki, ms, przeczytane,
                    static_cast<long long>(xml.size()));
    }
    return 0;
}
