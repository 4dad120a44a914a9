// Sending speed: 100 messages with a 1 MB attachment to an SMTP server on
// 127.0.0.1 (the tests' aiosmtpd script), one connection per message as the
// e-mail window sends them; beside it the time spent building the MIME text.
// Run by hand: bench_wysylka_smtp [messages] [attachment bytes]
#include "mail/Smtp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // With no arguments this runs 100 messages and a 1 MiB attachment.
    const int ile = argc > 1 ? std::atoi(argv[1]) : 100;
    const int rozmiar = argc > 2 ? std::atoi(argv[2]) : 1024 * 1024;

    QTemporaryDir katalog;
    // Random bytes in the full 0–255 range, so the attachment is not a run of one repeated byte.
    QByteArray dane(rozmiar, Qt::Uninitialized);
    for (char &c : dane)
        c = char(QRandomGenerator::global()->bounded(256));
    const QString plik = katalog.filePath(QStringLiteral("załącznik.bin"));
    QFile f(plik);
    // A failed open, a short write or a failed flush stops the run before the server is started.
    if (!f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size() || !f.flush()) {
        std::fprintf(stderr, "cannot write the attachment\n");
        return 1;
    }
    f.close();

    QProcess serwer;
    // Python's -u turns off output buffering, so the port line the script prints arrives at once
    // instead of waiting in a buffer.
    serwer.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-u"), QStringLiteral(KESTRINO_SOURCE_DIR "/tests/support/serwer_smtp.py"),
                  katalog.path(), QStringLiteral("--bez-zapisu")});
    serwer.waitForReadyRead(15000);
    // Reads the first line as the port. No output within 15 s, or text that is not a number, gives
    // 0, which the next test catches.
    const int port = serwer.readLine().trimmed().toInt();
    if (port <= 0) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }

    poczta::Wiadomosc w;
    w.nadawcaAdres = QStringLiteral("biuro@kestrino.test");
    w.nadawcaNazwa = QStringLiteral("Biuro Łódź");
    w.odbiorca = QStringLiteral("jan@firma.pl");
    w.temat = QStringLiteral("Wyciąg – zażółć gęślą jaźń");
    w.tresc = QStringLiteral("Dzień dobry,\nw załączniku wyciąg.\n");
    w.zalacznik = plik;
    poczta::SerwerSmtp s;
    s.nazwa = QStringLiteral("127.0.0.1");
    s.port = port;

    QElapsedTimer zegar;
    zegar.start();
    // Times only MIME building from the bytes in memory, with no network. Each result is thrown
    // away.
    for (int i = 0; i < ile; ++i)
        poczta::ZbudujWiadomosc(w, QStringLiteral("załącznik.bin"), dane, QStringLiteral("application/octet-stream"));
    const double budowa = zegar.nsecsElapsed() / 1e9;

    zegar.restart();
    int wyslane = 0;
    // Stops at the first failed send and reports it by its 1-based number. wyslane counts only the
    // sends that succeeded.
    for (int i = 0; i < ile; ++i) {
        const poczta::WynikWysylki wynik = poczta::WyslijWiadomosc(s, w);
        if (!wynik.wyslano) {
            std::fprintf(stderr, "message %d: %s\n", i + 1, wynik.komunikat.toUtf8().constData());
            break;
        }
        ++wyslane;
    }
    const double wysylka = zegar.nsecsElapsed() / 1e9;
    serwer.kill();
    serwer.waitForFinished(5000);

    std::printf("attachment %d bytes, %d messages\n", rozmiar, ile);
    std::printf("building the MIME text: %.3f s (%.1f messages/s)\n", budowa, ile / budowa);
    std::printf("sending: %d sent in %.3f s: %.1f messages/s, %.1f MB/s of attachment\n", wyslane, wysylka,
                wyslane / wysylka, wyslane * double(rozmiar) / 1048576.0 / wysylka);
    // The exit status is 0 only when every message was sent.
    return wyslane == ile ? 0 : 1;
}
