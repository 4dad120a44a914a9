// How long a sending takes to give up on a mail server on 127.0.0.1 that falls
// silent (the tests' script), against the limit its message names: silent
// from the greeting on, at the sender's address, after the message's data, and
// at the goodbye after accepting the message.
// Run by hand: bench_milczacy_serwer [connect limit s] [answer limit s]
#include "mail/Smtp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    poczta::SerwerSmtp s;
    s.nazwa = QStringLiteral("127.0.0.1");
    if (argc > 1)
        s.limitPolaczeniaS = std::atoi(argv[1]);
    if (argc > 2)
        s.limitOdpowiedziS = std::atoi(argv[2]);

    poczta::Wiadomosc w;
    w.nadawcaAdres = QStringLiteral("biuro@kestrino.test");
    w.odbiorca = QStringLiteral("jan@firma.pl");
    w.temat = QStringLiteral("Próba");
    w.tresc = QStringLiteral("Treść");

    std::printf("connect limit %d s, answer limit %d s\n", s.limitPolaczeniaS, s.limitOdpowiedziS);
    for (const char *od : {"EHLO", "MAIL", "KONIEC", "QUIT"}) {
        QTemporaryDir katalog;
        QProcess serwer;
        serwer.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-u"), QStringLiteral(KESTRINO_SOURCE_DIR "/tests/support/serwer_smtp.py"),
                      katalog.path(), QStringLiteral("--milczy-od"), QString::fromLatin1(od)});
        serwer.waitForReadyRead(15000);
        s.port = serwer.readLine().trimmed().toInt();
        if (s.port <= 0) {
            std::fprintf(stderr, "the server did not start\n");
            return 1;
        }
        QElapsedTimer zegar;
        zegar.start();
        const poczta::WynikWysylki wynik = poczta::WyslijWiadomosc(s, w);
        const double sekundy = zegar.nsecsElapsed() / 1e9;
        serwer.kill();
        serwer.waitForFinished(5000);
        std::printf("silent from %-6s: %.2f s to the message: %s\n", od, sekundy,
                    wynik.wyslano ? "sent" : wynik.komunikat.toUtf8().constData());
    }
    return 0;
}
