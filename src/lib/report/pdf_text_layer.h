#pragma once
// The text layer of the PDF files the program writes. Qt's PDF writer tells a viewer which
// character each glyph shows by the lowest character the font maps to that glyph; the CJK
// fonts map the Kangxi radicals (U+2F00..) to the same glyphs as the ideographs they look
// like, so 小, 日, 山 ... would be searched and copied as ⼩, ⽇, ⼭ ... (and the ideographic
// space and "・" as an em space and a hyphenation point). These functions put the characters
// printed back into the character maps, so that the text layer holds what the page shows.

#include <QByteArray>
#include <QString>

// The character map of one font (a ToUnicode CMap) with every look-alike (a radical that stands
// for an ideograph, ...) replaced by the character printed.
QByteArray MendCharacterMap(const QByteArray &cmap);
// The PDF document `pdf` with all its fonts' character maps mended (offsets and lengths
// adjusted); the document unchanged when there was nothing to mend or it is not one the
// program's writer makes.
QByteArray MendPdfTextLayer(const QByteArray &pdf);
// Mends the PDF file at `path` in place. False when it could not be read or written.
bool MendPdfFileTextLayer(const QString &path);
