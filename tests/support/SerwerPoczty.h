#pragma once
// A real SMTP server on 127.0.0.1 for the mail tests, run by /usr/bin/python3
// (the one with aiosmtpd): our own script (free port, login, refusals, silence)
// or aiosmtpd's stock Mailbox server. Received messages are read back with
// Python's email package.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace testy {

inline QString SkryptWsparcia(const QString &nazwa)
{
    return QStringLiteral(KESTRINO_SOURCE_DIR "/tests/support/") + nazwa;
}

// A TCP socket on 127.0.0.1 with a free port, listening or not.
class GniazdoLokalne {
public:
    explicit GniazdoLokalne(bool sluchaj)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t dl = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &dl) != 0 || (sluchaj && ::listen(fd, 8) != 0))
            return;
        port = ntohs(a.sin_port);
    }
    ~GniazdoLokalne() { Zamknij(); }
    void Zamknij()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fd = -1;
    int port = 0;
};

// True when a server on the port greets with "220".
inline bool WitaSerwer(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    timeval t{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    char bufor[64] = {0};
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::recv(fd, bufor, 3, 0) == 3
              && QByteArray(bufor, 3) == "220";
    if (ok)
        (void)!::send(fd, "QUIT\r\n", 6, MSG_NOSIGNAL);
    ::close(fd);
    return ok;
}

class SerwerPoczty {
public:
    // Our script with its options (see serwer_smtp.py); false when it did not start.
    bool Uruchom(const QStringList &opcje = {})
    {
        FProces.setProcessChannelMode(QProcess::SeparateChannels);
        FProces.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral("-u"), SkryptWsparcia(QStringLiteral("serwer_smtp.py")), Katalog()}
                          + opcje);
        if (!FProces.waitForStarted(10000))
            return false;
        QElapsedTimer t;
        t.start();
        while (!FProces.canReadLine() && t.elapsed() < 15000)
            FProces.waitForReadyRead(500);
        port = FProces.readLine().trimmed().toInt();
        return port > 0;
    }

    // Our script offering STARTTLS with a certificate for 127.0.0.1 made for
    // it (Certyfikat(): the file a test trusts as its certificate authority).
    bool UruchomZTls(const QStringList &opcje = {})
    {
        const QString cert = Certyfikat();
        const QString klucz = Katalog() + QStringLiteral("/klucz.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), klucz, QStringLiteral("-out"), cert,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return false;
        return Uruchom(QStringList{QStringLiteral("--tls"), cert, klucz} + opcje);
    }
    QString Certyfikat() const { return Katalog() + QStringLiteral("/cert.pem"); }

    // The login attempts our script saw, each "user tls" or "user jawnie".
    QStringList Logowania() const { return Wiersze(QStringLiteral("logowania.txt")); }
    // With "--milczy-od": the commands our script fell silent at, and how
    // many connections the client has closed since.
    QStringList Milczenia() const { return Wiersze(QStringLiteral("milczenie.txt")); }
    int Rozlaczenia() const { return int(Wiersze(QStringLiteral("rozlaczenia.txt")).size()); }

    // aiosmtpd's own Mailbox server (a maildir in the folder) on a free port.
    bool UruchomSkrzynke()
    {
        // A free port: bound by the kernel's choice, then let go for the server.
        port = GniazdoLokalne(false).port;
        if (port <= 0)
            return false;
        FProces.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                       QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-c"),
                       QStringLiteral("aiosmtpd.handlers.Mailbox"), Katalog() + QStringLiteral("/skrzynka")});
        if (!FProces.waitForStarted(10000))
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            if (WitaSerwer(port))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    ~SerwerPoczty()
    {
        if (FProces.state() != QProcess::NotRunning) {
            FProces.kill();
            FProces.waitForFinished(5000);
        }
    }

    QString Katalog() const { return FKatalog.path(); }

    // Messages kept by our script, in order: the raw files.
    QStringList Odebrane() const
    {
        QStringList l;
        for (const QString &n : QDir(Katalog()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            l << Katalog() + QLatin1Char('/') + n.chopped(5) + QStringLiteral(".eml");
        return l;
    }
    QJsonObject Koperta(int i) const
    {
        const QStringList l = QDir(Katalog()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        QFile f(Katalog() + QLatin1Char('/') + l.value(i));
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    // Messages in the stock server's maildir.
    QStringList OdebraneWSkrzynce() const
    {
        QStringList l;
        const QDir d(Katalog() + QStringLiteral("/skrzynka/new"));
        for (const QString &n : d.entryList(QDir::Files, QDir::Name))
            l << d.filePath(n);
        return l;
    }

    int port = 0;

private:
    QStringList Wiersze(const QString &plik) const
    {
        QFile f(Katalog() + QLatin1Char('/') + plik);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir FKatalog;
    QProcess FProces;
};

// What Python's email package reads from a message file (see czytaj_wiadomosc.py).
inline QJsonObject CzytajWiadomosc(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {SkryptWsparcia(QStringLiteral("czytaj_wiadomosc.py")), plik});
    p.waitForFinished(30000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace testy
