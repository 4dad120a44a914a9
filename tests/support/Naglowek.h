#pragma once
// How wide a grid's header caption is as the style draws it (text, margins and
// sort arrow room), for tests that check every caption reads whole.
#include <QHeaderView>
#include <QString>
#include <QStyle>
#include <QStyleOptionHeader>

namespace testy {

inline int SzerokoscNaglowka(QHeaderView *naglowek, const QString &tekst)
{
    QStyleOptionHeader opcje;
    opcje.initFrom(naglowek);
    opcje.text = tekst;
    opcje.fontMetrics = naglowek->fontMetrics();
    return naglowek->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcje, QSize(), naglowek).width();
}

} // namespace testy
