#pragma once
// A data module connected to a fresh copy of the built template, in a
// temporary folder, installed as the program's data module; messages and
// opened files are caught. For tests of windows that read and store orders.
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Opener.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/support/BazaTestowa.h"
#include "tests/support/Komunikaty.h"
#include "tests/support/OknaModalne.h"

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
        ASSERT_TRUE(baza.gotowa()) << "build the template first";
        dm = baza.modul.get();
        gKatalogDokumentow = dir.path() + QLatin1Char('/');
        poprzedniOpener = platform::setOpenHandler([this](const QString &t) {
            otwarte << t;
            return true;
        });
    }
    void TearDown() override
    {
        platform::setOpenHandler(poprzedniOpener);
        baza.modul.reset();
        dm = nullptr;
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

    BazaTestowa baza;
    QTemporaryDir &dir = baza.katalog;
    QString &plik = baza.sciezka;
    TDataModuleFak *dm = nullptr;
    Komunikaty komunikaty;
    QStringList otwarte;
    std::function<platform::Button(const platform::Message &)> &odpowiedz = komunikaty.odpowiedz;
    platform::OpenHandler poprzedniOpener;
};

} // namespace testy
