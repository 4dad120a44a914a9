#pragma once
// The program's messages caught for a test, for as long as the object lives:
// every text is kept in order (the object is the list of them) and answered
// by `odpowiedz`, OK while none is set; the answerer installed before comes
// back when the object goes.
#include "platform/Messages.h"

#include <QStringList>
#include <functional>

namespace testy {

class Komunikaty : public QStringList {
public:
    Komunikaty()
    {
        FPoprzedni = platform::setAnswerer([this](const platform::Message &m) {
            append(m.text);
            return odpowiedz ? odpowiedz(m) : platform::Button::Ok;
        });
    }
    ~Komunikaty() { platform::setAnswerer(FPoprzedni); }
    Komunikaty(const Komunikaty &) = delete;
    Komunikaty &operator=(const Komunikaty &) = delete;

    std::function<platform::Button(const platform::Message &)> odpowiedz;

private:
    platform::Answerer FPoprzedni;
};

} // namespace testy
