#pragma once
// The files and addresses the program asks the desktop to open, caught for a
// test for as long as the object lives: nothing is opened, every path is kept
// in order (the object is the list of them) and the request reported done;
// the handler installed before comes back when the object goes.
#include "platform/Opener.h"

#include <QStringList>

namespace testy {

class Otwarte : public QStringList {
public:
    Otwarte()
    {
        FPoprzedni = platform::setOpenHandler([this](const QString &co) {
            append(co);
            return true;
        });
    }
    ~Otwarte() { platform::setOpenHandler(FPoprzedni); }
    Otwarte(const Otwarte &) = delete;
    Otwarte &operator=(const Otwarte &) = delete;

private:
    platform::OpenHandler FPoprzedni;
};

} // namespace testy
