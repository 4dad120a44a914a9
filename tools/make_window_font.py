#!/usr/bin/python3
"""Makes the face the program's windows are drawn in: Wine's Tahoma under a
family name of its own, whose ascent covers the accents of the Polish
capitals.

Wine's Tahoma declares an ascent lower than its accented capitals: its
embedded 11-pixel bitmaps say 9 pixels while Ś, Ź, Ó, Ć and Ń stand 11 pixels
above the baseline, and its typographic ascent is 1566 units while Ź reaches
2053. Widgets that place their first line at the ascent (labels, message
boxes) then cut the accent off. The copy keeps every outline, bitmap and
advance as they are (texts keep their widths) and raises only the declared
ascents: in the OS/2 and hhea tables for the outlines, and in each embedded
bitmap size for its bitmaps; the line gap goes into the ascent, and the
per-size extremes (VDMX) that would contradict it are dropped. The printed
forms keep using Tahoma itself, whose metrics they are laid out by.

Usage: make_window_font.py SOURCE.ttf TARGET.ttf
"""
import math
import os
import sys

from fontTools.ttLib import TTFont

FAMILY = "Kestrino Tahoma"
POSTSCRIPT_NAME = "KestrinoTahoma"
# The capitals of the Polish alphabet that carry a mark (the ogonek of Ą and Ę
# hangs below the baseline, which the descent already covers).
POLISH_CAPITALS = "ĄĆĘŁŃÓŚŹŻ"


def glyph_names(font):
    cmap = font.getBestCmap()
    missing = [c for c in POLISH_CAPITALS if ord(c) not in cmap]
    if missing:
        sys.exit("make_window_font: the face has no " + "".join(missing))
    return [cmap[ord(c)] for c in POLISH_CAPITALS]


def outline_top(font, names):
    """The highest point of the capitals' outlines, in font units."""
    glyf = font["glyf"]
    top = 0
    for name in names:
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        top = max(top, getattr(glyph, "yMax", 0))
    return top


def window_ascent(font, top):
    """The ascent, in font units, that holds the capitals as they are drawn.

    Drawn text is hinted, which may round an accent up by a pixel, and bold
    text is the regular face emboldened by the renderer (Wine's bold file
    holds the regular outlines), which thickens it by up to 1/24 em: the
    outline's top plus 1/12 em covers both."""
    return top + math.ceil(font["head"].unitsPerEm / 12)


def raise_outline_ascent(font, ascent):
    os2 = font["OS/2"]
    hhea = font["hhea"]
    # Line spacing is ascent + descent, as in the win metrics the windows were
    # laid out with: the raised ascent takes the room the line gap gave.
    os2.sTypoAscender = max(os2.sTypoAscender, ascent)
    os2.sTypoLineGap = 0
    os2.usWinAscent = max(os2.usWinAscent, ascent)
    hhea.ascent = max(hhea.ascent, ascent)
    hhea.lineGap = 0


def raise_bitmap_ascents(font, names, ascent):
    """The renderer takes the size's metrics from an embedded bitmap size when
    there is one: each such size declares the raised ascent scaled to it, and
    at least one pixel (emboldening) above its own tallest bitmap capital."""
    if "EBLC" not in font:
        return
    units = font["head"].unitsPerEm
    for strike, glyphs in zip(font["EBLC"].strikes, font["EBDT"].strikeData):
        size = strike.bitmapSizeTable
        needed = math.ceil(ascent * size.ppemY / units)
        for name in names:
            bitmap = glyphs.get(name)
            if bitmap is not None:
                metrics = bitmap.metrics
                needed = max(needed, getattr(metrics, "horiBearingY", getattr(metrics, "BearingY", 0)) + 1)
        if size.hori.ascender < needed:
            size.hori.ascender = needed
            size.hori.maxBeforeBL = max(size.hori.maxBeforeBL, needed)


def rename(font):
    name = font["name"]
    subfamily = name.getDebugName(2) or "Regular"
    for record in list(name.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
            name.removeNames(nameID=record.nameID)
    for platform_id, encoding_id, language_id in ((1, 0, 0), (3, 1, 0x409)):
        def put(name_id, text):
            name.setName(text, name_id, platform_id, encoding_id, language_id)
        put(1, FAMILY)
        put(2, subfamily)
        put(3, FAMILY + " " + subfamily)
        put(4, FAMILY if subfamily == "Regular" else FAMILY + " " + subfamily)
        put(6, POSTSCRIPT_NAME if subfamily == "Regular" else POSTSCRIPT_NAME + "-" + subfamily)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, target = sys.argv[1], sys.argv[2]
    # The source's timestamp is kept: the same source gives the same file.
    font = TTFont(source, recalcTimestamp=False)
    names = glyph_names(font)
    ascent = window_ascent(font, outline_top(font, names))
    raise_outline_ascent(font, ascent)
    raise_bitmap_ascents(font, names, ascent)
    # The source's vertical extremes per size would contradict the raised
    # ascent for whichever renderer reads them.
    if "VDMX" in font:
        del font["VDMX"]
    rename(font)
    temporary = target + ".tmp"
    font.save(temporary)
    os.replace(temporary, target)


if __name__ == "__main__":
    main()
