#pragma once
// What the benchmarks share: the median time of a step, and a fresh copy of
// the data-file template built beside them.
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

// The median of `powtorzenia` runs of `krok`, in milliseconds.
inline double Zmierz(const std::function<void()> &krok, int powtorzenia = 5)
{
    std::vector<double> czasy;
    for (int i = 0; i < powtorzenia; ++i) {
        QElapsedTimer t;
        t.start();
        krok();
        czasy.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(czasy.begin(), czasy.end());
    return czasy[czasy.size() / 2];
}

// A copy of the template as `nazwa` in `dom`, readable by its owner only; the
// benchmark ends when there is no template beside it.
inline QString KopiaSzablonu(const QTemporaryDir &dom, const QString &nazwa)
{
    const QString plik = dom.filePath(nazwa);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/tempdb"), plik)) {
        std::fprintf(stderr, "no template beside the program\n");
        std::exit(1);
    }
    QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
    return plik;
}

// The program's messages written to stderr and answered OK; with
// `takNaPytania` a question that offers Yes is answered Yes, unprinted.
inline void WypisujKomunikaty(bool takNaPytania = false)
{
    platform::setAnswerer([takNaPytania](const platform::Message &m) {
        if (takNaPytania && m.buttons.contains(platform::Button::Yes))
            return platform::Button::Yes;
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return platform::Button::Ok;
    });
}

} // namespace bench
