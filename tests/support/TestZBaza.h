#pragma once
// A data module connected to a fresh copy of the built template, in a
// temporary folder, installed as the program's data module; messages and
// opened files are caught. For tests of windows that read and store orders.
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testy {

class TestZBaza : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(platform::loadFonts());
        plik = dir.filePath(QStringLiteral("druki_dane.kes"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRINO_BUILD_DIR "/tempdb"), plik)) << "build the template first";
        QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
        dm = new TDataModuleFak;
        DataModuleFak = dm;
        dm->Baza.open(plik, DomyslneHasloBazy());
        gKatalogDokumentow = dir.path() + QLatin1Char('/');
        poprzedniOpener = platform::setOpenHandler([this](const QString &t) {
            otwarte << t;
            return true;
        });
        poprzedniAnswerer = platform::setAnswerer([this](const platform::Message &m) {
            komunikaty << m.text;
            return odpowiedz ? odpowiedz(m) : platform::Button::Ok;
        });
    }
    void TearDown() override
    {
        platform::setOpenHandler(poprzedniOpener);
        platform::setAnswerer(poprzedniAnswerer);
        delete dm;
        DataModuleFak = nullptr;
    }

    qint64 liczba(const QString &sql)
    {
        EXPECT_TRUE(dm->WykonajSQL(sql, true)) << sql.toStdString();
        return dm->Zapytanie.isEmpty() ? -1 : dm->Zapytanie.field(0).asInteger();
    }
    QString tekst(const QString &sql)
    {
        EXPECT_TRUE(dm->WykonajSQL(sql, true)) << sql.toStdString();
        return dm->Zapytanie.isEmpty() ? QString() : dm->Zapytanie.field(0).asString();
    }

    QTemporaryDir dir;
    QString plik;
    TDataModuleFak *dm = nullptr;
    QStringList komunikaty;
    QStringList otwarte;
    std::function<platform::Button(const platform::Message &)> odpowiedz;
    platform::OpenHandler poprzedniOpener;
    platform::Answerer poprzedniAnswerer;
};

// Runs `krok` on the modal window of class `klasa` once it is the one open
// (e.g. to read and close a preview, or to fill an editor and press a button).
inline void przyOknie(const char *klasa, std::function<void(QWidget *)> krok)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, krok, klasa] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->inherits(klasa)) {
            t->stop();
            t->deleteLater();
            krok(w);
        }
    });
    t->start();
}

} // namespace testy
