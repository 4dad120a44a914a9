#pragma once
// TFormAddText: the small dialog in which the transfer editor's longer
// description is written. The caller loads and reads MemoText; "Zapisz"
// closes with 1, "Zamknij" (and Escape) with 2.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFormAddText : public QDialog {
    Q_OBJECT
public:
    explicit TFormAddText(QWidget *parent = nullptr);

    QPlainTextEdit *MemoText = nullptr;
    QPushButton *FZapiszButton = nullptr;
    QPushButton *FZamknijButton = nullptr;

public slots:
    void reject() override { done(2); }
};

// The program's one description dialog, made on first use.
TFormAddText &FormAddText();
