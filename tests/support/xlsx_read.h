#pragma once
// Reads a written workbook back for the tests: unzips its parts with the `unzip` command and
// gives the cells of a sheet with what a spreadsheet makes of them (type, number format,
// bold), the frozen pane and the column widths.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct XlsxReadCell {
    QString type;   // the cell's t attribute: "s" a shared string, "" a number
    QString value;  // the number (its shortest form), or the shared string's text
    QString format; // the number format's code ("General" without one)
    bool bold = false;
};

class XlsxReadBack {
public:
    // Reads sheet `sheet` (1 the first); false when the file or a part is missing.
    bool load(const QString &path, int sheet = 1);

    // Cells by row (1 the first) and column (0 for A).
    QMap<int, QMap<int, XlsxReadCell>> rows;
    QStringList sheetNames;
    QString paneState;        // "frozen" when rows are kept in view
    int frozenRows = 0;       // the pane's ySplit
    int frozenColumns = 0;    // the pane's xSplit
    QMap<int, double> widths; // by column (0 for A)

    XlsxReadCell cell(int row, int column) const { return rows.value(row).value(column); }
    // The texts of a row, numbers as written.
    QStringList rowValues(int row) const;
    // The rows whose first cell holds a text, counted from `fromRow`.
    int textRowsFrom(int fromRow) const;

    static QByteArray part(const QString &path, const QString &member);
};
