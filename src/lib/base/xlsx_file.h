#pragma once
// The one writer of every Excel workbook the program writes (libxlsxwriter): sheets of typed
// cells under a bold, frozen heading row, amounts and rates in number formats, dates as date
// cells and codes as text, so a spreadsheet keeps "0000064" as it is. The workbook replaces
// the target as a whole or not at all. No widgets.

#include "message_seam.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// One cell: empty, a text, a whole number, an amount ("#,##0"), a rate ("0.00"), a value
// with one decimal ("0.0", average ages), a date, or a share shown as a percentage ("0%",
// "0.00%").
struct XlsxCell {
    enum Kind { Empty, Text, Integer, Amount, Rate, Decimal, Date, Percent, Percent2 };
    Kind kind = Empty;
    QString text;
    double number = 0;
    QDate date;

    static XlsxCell textCell(const QString &t) { return {Text, t, 0, {}}; }
    static XlsxCell integerCell(qint64 n) { return {Integer, {}, double(n), {}}; }
    static XlsxCell amountCell(qint64 n) { return {Amount, {}, double(n), {}}; }
    static XlsxCell rateCell(double r) { return {Rate, {}, r, {}}; }
    static XlsxCell decimalCell(double r) { return {Decimal, {}, r, {}}; }
    // An invalid date stays an empty cell.
    static XlsxCell dateCell(const QDate &d) { return {d.isValid() ? Date : Empty, {}, 0, d}; }
};
using XlsxRow = std::vector<XlsxCell>;

// The cell for a text as a screen or a printed report shows it, so a table shown as texts is
// written as numbers where it shows numbers: "1,234" and "-5200" amounts, "0.95" a rate,
// "41.5" one decimal, "85%" and "3.25%" percentages. A code with leading zeros ("0000064"),
// and any other text, stays a text.
XlsxCell XlsxCellFromShown(const QString &shown);

struct XlsxSheet {
    QString name;         // the sheet's tab; cut to 31 characters, []:*?/\ become "_"
    QStringList captions; // the first rows (title, company and year, selection), one each
    QStringList overHeading; // an optional bold row above the heading ("設計１" over its columns)
    QStringList heading;  // the bold heading row below them; the rows above it stay in view
    std::vector<XlsxRow> rows;
    std::vector<int> boldRows; // indexes into rows written bold (subtotals, group captions)
    // A table with captions of its own (a grid shown on a screen) may go without the heading:
    // its first headRows rows are bold and stay in view, and so do its first frozenColumns.
    int headRows = 0;
    int frozenColumns = 0;
};

// The columns a text takes in a spreadsheet: a full-width character two, any other one.
int XlsxTextWidth(const QString &text);

struct XlsxNotice {
    bool written = false; // the whole workbook is in place
    QString text;
    MsgIcon icon = MsgIcon::Information;
};

// Writes the sheets to `path`, making the folder when it is missing. The workbook goes to a
// temporary file in the same folder, which replaces `path` only when libxlsxwriter reported
// success: a failure leaves no partial file and an earlier file as it was, and tells
// kMsgXlsxFailed with the path. Otherwise tells `done`.
XlsxNotice WriteXlsxFile(const QString &path, const std::vector<XlsxSheet> &sheets,
                         const QString &done);

// The workbook beside a CSV file: the same folder and name with the extension ".xlsx".
QString XlsxPathOf(const QString &csvPath);
