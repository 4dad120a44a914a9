#include "app/Start.h"

#include "app/FormNawigator.h"
#include "platform/Database.h"
#include "platform/Appearance.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "store/BazaDanych.h"
#include "store/Pomoc.h"
#include "store/Ustawieniaform.h"

#include <QApplication>
#include <exception>

namespace app {
namespace {

QString TekstWyjatku(const std::exception &e)
{
    if (const auto *b = dynamic_cast<const platform::DatabaseError *>(&e))
        return b->message();
    return QString::fromLocal8Bit(e.what());
}

// The application object: an exception that leaves an event handler is shown
// in a message box and the program goes on.
class TAplikacja : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *odbiorca, QEvent *zdarzenie) override
    {
        try {
            return QApplication::notify(odbiorca, zdarzenie);
        } catch (const std::exception &e) {
            platform::showMessage(TekstWyjatku(e), platform::Icon::Error);
        } catch (...) {
            platform::showMessage(QStringLiteral("Wystąpił nieoczekiwany błąd."), platform::Icon::Error);
        }
        return false;
    }
};

} // namespace

int uruchom(int argc, char **argv)
{
    platform::preparePolishSystemDates();
    TAplikacja aplikacja(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrino"));
    try {
        platform::applyProgramLook();
        // Every window's F1 opens the help, as the main window's "Dokumentacja" does.
        platform::setHelpKeyHandler(&PokazPomoc);
        // The data module first; then every window once, the main window first.
        // Windows live for the whole run and are owned here.
        auto *dane = new TDataModuleFak(&aplikacja);
        Q_UNUSED(dane);
        auto *glowne = new TFormPanelGlowny;
        new TFormUstawienia(glowne);
        glowne->show();
        const int wynik = aplikacja.exec();
        delete glowne;
        return wynik;
    } catch (const std::exception &e) {
        platform::showMessage(TekstWyjatku(e), platform::Icon::Error);
    } catch (...) {
        platform::showMessage(QStringLiteral("Wystąpił nieoczekiwany błąd."), platform::Icon::Error);
    }
    return 1;
}

} // namespace app
