#pragma once
// A table shown in a view grid (the band list, the matrix check) written as an Excel workbook
// into the program's CSV folder, named after the screen's caption.

#include "xlsx_file.h"

#include <QString>
#include <QStringList>

class TViewGrid;

// The grid as shown: every cell's text (a caption label's text where the cell holds one), the
// texts that show numbers as those numbers, the caption rows bold and with the caption
// columns kept in view; under `title`, the year and company and `captions`.
XlsxSheet ViewGridSheet(const TViewGrid &grid, const QString &title, const QStringList &captions);

// gAppPath + "CSV/" + title + ".xlsx".
QString GridWorkbookPath(const QString &title);

// The command of a grid's Excel出力 button: asks as the CSV outputs ask, writes the workbook
// and tells the outcome with their messages.
void WriteGridWorkbook(const TViewGrid &grid, const QString &title, const QStringList &captions);
