#pragma once
// A data module over a fresh copy of the built template, with helpers for
// the contractor tests: adding contractors, reading a column of the table,
// and a message answerer that records every message and answers questions
// from a queue (an unexpected question fails the test).
#include "platform/Messages.h"
#include "store/BazaDanych.h"
#include "store/Faktura.h"
#include "tests/support/BazaTestowa.h"
#include "tests/support/Komunikaty.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace testy {

class BazaKontrahentow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(baza.gotowa()) << "build the template first";
        modul.Nabywcy.setSql(QStringLiteral("select * from SL_KONTRAHENT order by KONTRAHENT asc"));
        modul.Nabywcy.open();
        komunikaty.odpowiedz = [this](const platform::Message &m) {
            if (m.buttons.size() > 1) {
                if (odpowiedzi.empty()) {
                    ADD_FAILURE() << "unexpected question: " << m.text.toStdString();
                    return platform::Button::Cancel;
                }
                const platform::Button b = odpowiedzi.front();
                odpowiedzi.pop_front();
                return b;
            }
            return platform::Button::Ok;
        };
    }
    void TearDown() override
    {
        EXPECT_TRUE(odpowiedzi.empty()) << "questions not asked";
    }

    // Inserts a contractor with the given columns; returns its IDK.
    qint64 Dodaj(const QList<QPair<QString, QVariant>> &kolumny)
    {
        platform::Dataset &n = modul.Nabywcy;
        n.append();
        for (const auto &[k, v] : kolumny)
            n.fieldByName(k).setValue(v);
        return n.post();
    }
    qint64 Liczba(const QString &warunek = QStringLiteral("1=1"))
    {
        EXPECT_TRUE(modul.WykonajSQL(QStringLiteral("select count(*) from SL_KONTRAHENT where ") + warunek, true));
        return modul.Zapytanie.field(0).asInteger();
    }
    // One column of every row, ordered by IDK.
    QStringList Kolumna(const QString &kolumna)
    {
        QStringList l;
        EXPECT_TRUE(modul.WykonajSQL(QStringLiteral("select ") + kolumna + QStringLiteral(" from SL_KONTRAHENT order by IDK"), true));
        for (modul.Zapytanie.first(); !modul.Zapytanie.eof(); modul.Zapytanie.next())
            l << modul.Zapytanie.field(0).asString();
        return l;
    }

    BazaTestowa baza{QStringLiteral("dane.kes")};
    QTemporaryDir &katalog = baza.katalog;
    QString &sciezka = baza.sciezka;
    TDataModuleFak &modul = *baza.modul;
    testy::Komunikaty komunikaty;
    std::deque<platform::Button> odpowiedzi;
};

} // namespace testy
