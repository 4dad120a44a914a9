#pragma once
// The program started as on a new computer: its home and configuration folder
// are the test's temporary folder, no documents folder is configured, no data
// or settings file is chosen yet, and the clock stands at 15 March 2026, 9:00.
// (The clock is let go again with platform::setNow(std::nullopt).)
#include "platform/Clock.h"
#include "store/Faktura.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace testy {

inline void CzystyDom(const QTemporaryDir &dom)
{
    qputenv("HOME", dom.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dom.path() + QStringLiteral("/.config")).toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    platform::setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
    gPlikDanych.clear();
    gPlikUstawien.clear();
}

} // namespace testy
