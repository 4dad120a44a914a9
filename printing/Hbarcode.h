#pragma once
// One-dimensional barcodes: an encoder turns a text into an element string (one
// character per bar or space, naming its width class) and a painter draws that
// string on a canvas, optionally rotated and with a human-readable line. The
// program itself draws Code 128 B only; the other symbologies stay available.
#include "platform/Canvas.h"

#include <QString>
#include <stdexcept>
#include <string>

enum TBarType {
    bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix, bcCode39, bcCode39Extended,
    bcCode128A, bcCode128B, bcCode128C, bcCode93, bcCode93Extended, bcCodeMSI, bcCodePostNet,
    bcCodeCodabar, bcCodeEAN8, bcCodeEAN13, bcCodeUPC_A, bcCodeUPC_E0, bcCodeUPC_E1,
    bcCodeUPC_Supp2, bcCodeUPC_Supp5, bcCodeEAN128A, bcCodeEAN128B, bcCodeEAN128C
};
enum TCheckSum { csNone, csModulo10 };
enum TTextShow { tsNone, tsBarCode, tsBarType, tsBoth };
enum TTextPosition { tpTopLeft, tpTopRight, tpTopCenter, tpBottomLeft, tpBottomRight, tpBottomCenter };
enum TUnits { utMillimeter, utInch };
// Reading directions for the angles 0, 180, 270 and 90 degrees.
enum TOrientation { toLeftRight, toRightLeft, toTopBottom, toBottomTop };

// Every failure of an encoding; raised before anything is drawn.
class EHBarcode : public std::runtime_error {
public:
    explicit EHBarcode(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Result of an encoding: the elements ("0"-"3" spaces, "5"-"8" bars, "A"-"D"
// short bars, width classes W0-W3), the text to show and the element widths.
struct HKodowanie {
    std::string elementy;
    QString tekst;
    int W[4] = {0, 0, 0, 0};
};

// Validation, element widths and dispatch to the symbology encoders. Texts are
// read as 8-bit characters (Latin-1; other characters match nothing).
// Throws EHBarcode.
HKodowanie H_EncodeBar(TBarType typ, const QString &tekst, int modul, double ratio, TCheckSum checkSum);
// Module patterns of Code 128 and EAN-128 (digits 1-4, bar first).
std::string H_EncodeCode128(TBarType typ, QString &tekst, TCheckSum checkSum);

// Draws the barcode with (left, top) the top-left corner of its bounding box;
// the canvas's font, pen and brush are left as they were.
void H_DrawBar(platform::Canvas &canvas, TBarType typ, const QString &tekst, int modul, double ratio,
               TCheckSum checkSum, int left, int top, int height, const platform::Font &font,
               TTextShow textShow, TTextPosition textPosition, platform::ColorRef colorBar,
               platform::ColorRef colorSpc, platform::ColorRef textColor, double angle);
// Length along the bars' direction in pixels, before rotation.
int H_GetBarWidth(TBarType typ, const QString &tekst, int modul, double ratio, TCheckSum checkSum);
QString H_GetBarTypeName(TBarType typ);
int H_GetCanvasHeight(TBarType typ, const QString &tekst, int modul, double ratio, TCheckSum checkSum,
                      int height, double angle);
int H_GetCanvasWidth(TBarType typ, const QString &tekst, int modul, double ratio, TCheckSum checkSum,
                     int height, double angle);

// Printer units: the canvas's (printer page's) pixels per inch convert
// millimetres or inches; any other unit takes the values as pixels.
void H_PrintBar(platform::Canvas &canvas, TUnits units, TBarType typ, const QString &tekst, double modul,
                double ratio, TCheckSum checkSum, double left, double top, double height,
                const platform::Font &font, TTextShow textShow, TTextPosition textPosition,
                platform::ColorRef colorBar, platform::ColorRef colorSpc, platform::ColorRef textColor,
                double angle);
// Measures in whole units for a printer of the given resolution; -1 for an
// unknown unit.
double H_GetPrnBarWidth(int dpiX, TUnits units, TBarType typ, const QString &tekst, double modul,
                        double ratio, TCheckSum checkSum);
double H_PrnCanvasWidth(int dpiX, TUnits units, TBarType typ, const QString &tekst, double modul,
                        double ratio, TCheckSum checkSum, double height, double angle);
double H_PrnCanvasHeight(int dpiX, int dpiY, TUnits units, TBarType typ, const QString &tekst,
                         double modul, double ratio, TCheckSum checkSum, double height, double angle);
