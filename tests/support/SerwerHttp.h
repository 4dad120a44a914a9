#pragma once
// A real HTTP server on the loopback for the tests: a small Python program on
// a free port that answers every GET with the status and body the test put in
// its folder, and notes each request's path, User-Agent and Accept.
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace testy {

class SerwerHttp {
public:
    // Starts it; port() is 0 when it did not come up.
    SerwerHttp()
    {
        static const char *const kProgram = R"(
import http.server, os, sys
d = sys.argv[1]
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(os.path.join(d, 'log'), 'a') as f:
            f.write(self.path + '\n' + self.headers.get('User-Agent', '') + '\n' + self.headers.get('Accept', '') + '\n')
        status = int(open(os.path.join(d, 'status')).read())
        body = open(os.path.join(d, 'body'), 'rb').read()
        self.send_response(status)
        if status in (301, 302):
            self.send_header('Location', 'http://127.0.0.1:9/akt.php')
        self.send_header('Content-Type', 'text/html')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except Exception:
            pass
    def log_message(self, *a):
        pass
s = http.server.HTTPServer(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)";
        odpowiadaj(200, "");
        FProces.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kProgram), FKatalog.path()});
        if (FProces.waitForStarted(10000) && FProces.waitForReadyRead(10000))
            FPort = FProces.readLine().trimmed().toInt();
    }
    ~SerwerHttp()
    {
        FProces.kill();
        FProces.waitForFinished(5000);
    }
    int port() const { return FPort; }
    // "127.0.0.1:port"
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }

    void odpowiadaj(int status, const QByteArray &tresc)
    {
        QFile s(FKatalog.filePath(QStringLiteral("status")));
        if (s.open(QIODevice::WriteOnly))
            s.write(QByteArray::number(status));
        QFile b(FKatalog.filePath(QStringLiteral("body")));
        if (b.open(QIODevice::WriteOnly))
            b.write(tresc);
    }
    // Three lines per request: path, User-Agent, Accept.
    QStringList log() const
    {
        QFile f(FKatalog.filePath(QStringLiteral("log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    }

private:
    QTemporaryDir FKatalog;
    QProcess FProces;
    int FPort = 0;
};

// A server that never answers: a socket on 127.0.0.1 that listens (the system
// completes the connections) and never says a word. `typ` adds socket flags
// (SOCK_NONBLOCK to accept without waiting); the caller closes `gniazdo`.
// Call it under ASSERT_NO_FATAL_FAILURE.
inline void CichySerwer(int &gniazdo, int &port, int typ = 0)
{
    gniazdo = ::socket(AF_INET, SOCK_STREAM | typ, 0);
    ASSERT_GE(gniazdo, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(gniazdo, reinterpret_cast<sockaddr *>(&adres), sizeof adres), 0);
    ASSERT_EQ(::listen(gniazdo, 4), 0);
    socklen_t dl = sizeof adres;
    ASSERT_EQ(::getsockname(gniazdo, reinterpret_cast<sockaddr *>(&adres), &dl), 0);
    port = ntohs(adres.sin_port);
}

} // namespace testy
