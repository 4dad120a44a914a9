#pragma once
// The register of payment orders as the main window shows it: the filter bar,
// the grid over the list dataset (rows read only when shown) and the summary
// line under it. It keeps the list's condition and order, which the register
// commands use too, and the grid's column layout that the settings file stores.
#include "app/FiltrListy.h"

#include <QPoint>
#include <QWidget>

class QMenu;
class QTableView;
class TPasekFiltru;
namespace platform {
class HtmlLabel;
}

class TWidokRejestru : public QWidget {
    Q_OBJECT
public:
    explicit TWidokRejestru(QWidget *parent = nullptr);

    // While true, OdswiezListe does nothing: from construction until the
    // start-up has opened the data file, and while the filter is reset.
    bool BlokadaFiltru = true;
    // The condition (without "where") and the order clause of the last refresh.
    QString Warunek;
    QString Sortowanie;
    // Where the mouse was last pressed on the grid, in the grid's viewport.
    QPoint PozycjaMyszy;

    TPasekFiltru *FPasekFiltru = nullptr;
    QTableView *FSiatka = nullptr;
    platform::HtmlLabel *FPodsumowanie = nullptr;
    QMenu *FMenuKolumn = nullptr;

    // Builds the condition from the filter bar and queries the list again.
    void OdswiezListe();
    // Recomputes the summary line for the current condition; throws when its
    // query fails.
    void PokazPodsumowanie();
    // Queries the list again and makes the order with this key current.
    void OdswiezIWskaz(int idp);
    // True when a data file is open and the list has a current row.
    bool JestListaPrzelewow() const;
    // "Usuń filtr": every filter control back to its start; the order stays.
    void UsunFiltr();
    // A click on a column header: that column's order, flipping on each click.
    void SortujWedlugKolumny(int kolumna);
    // Rebuilds the column chooser (every column but the fixed first one) and opens it.
    void PokazMenuKolumn(const QPoint &globalPos);

    // The grid's column widths and order as the settings file stores them.
    QString UkladSiatki() const;
    bool ZastosujUkladSiatki(const QString &tekst);

signals:
    // The row menu was asked for over a data row, at this screen position.
    void MenuWierszaWywolane(const QPoint &globalPos);
    // The list was queried again, or its current row moved.
    void ListaZmieniona();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BudujSiatke();
    // After a failed query: an empty list with no figures under it.
    void BezListyIPodsumowania();

    int FOstatniaKolumnaSortu = -1;
    bool FSortMalejaco = false;
};
