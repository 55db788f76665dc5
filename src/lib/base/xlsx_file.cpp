/*
 * Builds Excel workbooks from XlsxSheet data through libxlsxwriter. writeWhole reserves a
 * temporary file beside the target, a WorkbookWriter fills it sheet by sheet, and a rename puts
 * the finished file in place of the target. Within a sheet the writer lays out captions, an
 * optional over-heading and the heading, freezes the rows above the data, writes each cell with
 * the number format of its kind and widens each column to the text its cells show. Every
 * libxlsxwriter result is folded into one flag, so one failure anywhere fails the whole write and
 * the temporary file is removed.
 */
#include "xlsx_file.h"

#include "csv_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// Column widths stay within these bounds, in spreadsheet columns.
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 60;

// The Excel number format of each numeric or date kind; Empty and Text get nullptr, so their
// cached format carries only bold when bold is asked for.
const char *numberFormat(XlsxCell::Kind kind) {
    switch (kind) {
    case XlsxCell::Integer:
        return "0";
    case XlsxCell::Amount:
        return "#,##0";
    case XlsxCell::Rate:
        return "0.00";
    case XlsxCell::Decimal:
        return "0.0";
    case XlsxCell::Date:
        return "yyyy/mm/dd";
    case XlsxCell::Percent:
        return "0%";
    case XlsxCell::Percent2:
        return "0.00%";
    default:
        return nullptr;
    }
}

// The text a cell shows, for its width.
QString shownText(const XlsxCell &c) {
    // Approximates what Excel will display under numberFormat, since only that decides the width:
    // an Amount is grouped with the English locale (1234567 gives "1,234,567"), a Date uses a
    // fixed ten-character mask because every date shows as yyyy/mm/dd, and a percentage is scaled
    // by 100 as the "0%" format does (0.25 gives "25%").
    switch (c.kind) {
    case XlsxCell::Text:
        return c.text;
    case XlsxCell::Integer:
        return QString::number(qint64(c.number));
    case XlsxCell::Amount:
        return QLocale(QLocale::English).toString(qint64(c.number));
    case XlsxCell::Rate:
        return QString::number(c.number, 'f', 2);
    case XlsxCell::Decimal:
        return QString::number(c.number, 'f', 1);
    case XlsxCell::Date:
        return QStringLiteral("0000/00/00");
    case XlsxCell::Percent:
        return QString::number(c.number * 100, 'f', 0) + u'%';
    case XlsxCell::Percent2:
        return QString::number(c.number * 100, 'f', 2) + u'%';
    default:
        return QString();
    }
}

// A tab name Excel accepts.
QString sheetName(const QString &name, int index) {
    // The name is cut to 31 characters before the forbidden characters are replaced; a name left
    // empty becomes "Sheet" plus the position counted from 1, so index 0 gives "Sheet1".
    QString n = name.left(31);
    for (QChar &ch : n)
        if (QStringLiteral("[]:*?/\\").contains(ch)) ch = QLatin1Char('_');
    return n.isEmpty() ? QStringLiteral("Sheet%1").arg(index + 1) : n;
}

// Owns one lxw_workbook for one file; copying is deleted so only one owner closes it. The
// destructor closes a workbook that close() did not, so an early return still releases it. m_ok
// collects the result of every libxlsxwriter call.
class WorkbookWriter {
public:
    explicit WorkbookWriter(const QString &path)
        : m_book(workbook_new(QFile::encodeName(path).constData())) {}
    ~WorkbookWriter() {
        if (m_book) workbook_close(m_book);
    }
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // Rows are written in this order: captions (the first bold), one empty row when there are
    // captions, the over-heading, the heading, then the data rows; `row` is the running sheet row
    // through all of them. A sheet that cannot be added clears m_ok and writes nothing.
    void addSheet(const XlsxSheet &sheet, int index) {
        lxw_worksheet *ws =
            workbook_add_worksheet(m_book, sheetName(sheet.name, index).toUtf8().constData());
        if (!ws) {
            m_ok = false;
            return;
        }
        // Only heading and data cells widen a column, not captions, so a long title does not
        // stretch column 0. Each column starts at kMinWidth and grows to its widest shown text
        // plus 2.
        std::vector<double> widths;
        const auto widen = [&widths](size_t column, const QString &shown) {
            if (widths.size() <= column) widths.resize(column + 1, kMinWidth);
            widths[column] = std::max(widths[column], double(XlsxTextWidth(shown) + 2));
        };
        lxw_row_t row = 0;
        for (const QString &caption : sheet.captions) {
            // The first caption, the title, is bold.
            check(worksheet_write_string(ws, row, 0, caption.toUtf8().constData(),
                                         row == 0 ? format(XlsxCell::Text, true) : nullptr));
            ++row;
        }
        if (!sheet.captions.isEmpty()) ++row; // one row left empty
        if (!sheet.overHeading.isEmpty()) {
            for (int c = 0; c < sheet.overHeading.size(); ++c)
                if (!sheet.overHeading[c].isEmpty())
                    check(worksheet_write_string(ws, row, lxw_col_t(c),
                                                 sheet.overHeading[c].toUtf8().constData(),
                                                 format(XlsxCell::Text, true)));
            ++row;
        }
        for (int c = 0; c < sheet.heading.size(); ++c) {
            check(worksheet_write_string(ws, row, lxw_col_t(c),
                                         sheet.heading[c].toUtf8().constData(),
                                         format(XlsxCell::Text, true)));
            widen(size_t(c), sheet.heading[c]);
        }
        if (!sheet.heading.isEmpty()) ++row;
        // The freeze point is the first data row plus headRows, and negative settings count as 0.
        // Example: two captions, the empty row and a heading leave row at 4; with headRows 1 rows
        // 0..4 stay in view.
        worksheet_freeze_panes(ws, row + lxw_row_t(std::max(sheet.headRows, 0)),
                               lxw_col_t(std::max(sheet.frozenColumns, 0)));
        // A data row is bold when it is among the first headRows rows or its index is listed in
        // boldRows; listed indexes outside the rows are ignored.
        std::vector<bool> boldRows(sheet.rows.size());
        for (size_t r = 0; r < boldRows.size() && int(r) < sheet.headRows; ++r)
            boldRows[r] = true;
        for (int r : sheet.boldRows)
            if (r >= 0 && size_t(r) < boldRows.size()) boldRows[size_t(r)] = true;
        for (size_t r = 0; r < sheet.rows.size(); ++r, ++row) {
            const bool bold = boldRows[r];
            const XlsxRow &cells = sheet.rows[r];
            for (size_t c = 0; c < cells.size(); ++c) {
                writeCell(ws, row, lxw_col_t(c), cells[c], bold);
                widen(c, shownText(cells[c]));
            }
        }
        // Widths are capped at kMaxWidth; a column with no heading or data cell keeps Excel's
        // default width.
        for (size_t c = 0; c < widths.size(); ++c)
            check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                                       std::min(widths[c], kMaxWidth), nullptr));
    }

    // Writes the file; true when libxlsxwriter reported no error anywhere.
    bool close() {
        // Clearing m_book keeps the destructor from closing the workbook a second time, and a
        // second call to close() returns false.
        if (!m_book) return false;
        const lxw_error closed = workbook_close(m_book);
        m_book = nullptr;
        return m_ok && closed == LXW_NO_ERROR;
    }

    bool started() const { return m_book != nullptr; }

private:
    // Once any call has failed, m_ok stays false for the rest of the workbook.
    void check(lxw_error e) { m_ok = m_ok && e == LXW_NO_ERROR; }

    lxw_format *format(XlsxCell::Kind kind, bool bold) {
        // A reference into the cache, so the format created below is stored there and reused; the
        // workbook owns each format, so one exists at most once per kind and weight.
        lxw_format *&f = m_formats[size_t(kind)][bold ? 1 : 0];
        if (!f) {
            f = workbook_add_format(m_book);
            if (const char *n = numberFormat(kind)) format_set_num_format(f, n);
            if (bold) format_set_bold(f);
        }
        return f;
    }

    void writeCell(lxw_worksheet *ws, lxw_row_t row, lxw_col_t col, const XlsxCell &c, bool bold) {
        lxw_format *f = format(c.kind, bold);
        // Empty cells and empty texts write nothing, so the cell stays blank rather than holding
        // an empty string. Dates are written with a zero time, and every other kind writes its
        // number under its format.
        switch (c.kind) {
        case XlsxCell::Empty:
            return;
        case XlsxCell::Text:
            if (!c.text.isEmpty())
                check(worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), f));
            return;
        case XlsxCell::Date: {
            lxw_datetime d{c.date.year(), c.date.month(), c.date.day(), 0, 0, 0};
            check(worksheet_write_datetime(ws, row, col, &d, f));
            return;
        }
        default:
            check(worksheet_write_number(ws, row, col, c.number, f));
        }
    }

    lxw_workbook *m_book;
    bool m_ok = true;
    // One slot per Kind, since Percent2 is the last enumerator; {} sets every slot to nullptr,
    // which format() reads as "not created yet".
    std::array<std::array<lxw_format *, 2>, XlsxCell::Percent2 + 1> m_formats{};
};

// A new, empty file in `folder` that nothing else will take; empty when none could be made.
QString reserveTemporary(const QString &folder, const QString &name) {
    // A hidden file named after the target in the target's own folder, such as ".report.xlsx."
    // plus six random characters, so the final rename stays within one file system. Auto-removal
    // is off so the file outlives this QTemporaryFile and the workbook writer can overwrite it.
    QTemporaryFile file(
        QDir(folder).filePath(QStringLiteral(".") + name + QStringLiteral(".XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open()) return QString();
    return file.fileName();
}

bool writeWhole(const QString &path, const std::vector<XlsxSheet> &sheets) {
    const QFileInfo target(path);
    // The result of mkpath is not checked: a folder that cannot be made shows up as a temporary
    // file that cannot be made.
    QDir().mkpath(target.absolutePath());
    const QString temporary = reserveTemporary(target.absolutePath(), target.fileName());
    if (temporary.isEmpty()) return false;
    bool ok = false;
    {
        // The writer lives in its own block, so it is destroyed, and its file closed, before the
        // rename or the removal below touches the file.
        WorkbookWriter writer(temporary);
        if (writer.started()) {
            for (size_t i = 0; i < sheets.size(); ++i)
                writer.addSheet(sheets[i], int(i));
            ok = writer.close();
        }
    }
    // rename() replaces the target in one step, so a reader sees the old or the new workbook.
    if (ok) {
        // A file made by QTemporaryFile is readable by its owner only; these permissions let the
        // workbook be read as an ordinary file once it takes the target's name.
        QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ReadOther);
        ok = std::rename(QFile::encodeName(temporary).constData(),
                         QFile::encodeName(target.absoluteFilePath()).constData()) == 0;
    }
    // Any failure, whether in reserving, writing, closing or renaming, removes the temporary file,
    // so no partial workbook stays behind.
    if (!ok) QFile::remove(temporary);
    return ok;
}

} // namespace

int XlsxTextWidth(const QString &text) {
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Every UTF-16 unit from U+1100 counts 2, except half-width katakana U+FF61..U+FFDC. A
        // high surrogate is at least U+D800, so a character outside the basic plane counts 2 and
        // its low surrogate is skipped. Example: "ｱA漢" is 1 + 1 + 2 = 4.
        const char16_t u = text[i].unicode();
        if (QChar::isLowSurrogate(u)) continue; // counted with its high surrogate
        // Half-width katakana are one column; CJK, kana, full-width forms and the symbols
        // Japanese fonts draw full width are two.
        const bool halfKana = u >= 0xFF61 && u <= 0xFFDC;
        width += (u >= 0x1100 && !halfKana) ? 2 : 1;
    }
    return width;
}

XlsxCell XlsxCellFromShown(const QString &shown) {
    // Digits with or without thousands separators, no leading zero before another digit, up
    // to two decimals, an optional percent sign.
    static const QRegularExpression number(
        QStringLiteral(R"(^-?(?!0\d)(\d{1,3}(,\d{3})+|\d+)(\.(\d{1,2}))?(%)?$)"));
    // An empty text gives the default cell, kind Empty.
    if (shown.isEmpty()) return {};
    // The lookahead rejects a leading zero before another digit, so "0064" stays text while "0"
    // and "0.5" are numbers. A separator group needs exactly three digits, so "12,34" also stays
    // text. Capture 4 holds the decimals and capture 5 the percent sign.
    const QRegularExpressionMatch m = number.match(shown);
    if (!m.hasMatch()) return XlsxCell::textCell(shown);
    QString digits = shown;
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('%'));
    const double value = digits.toDouble();
    const qsizetype decimals = m.capturedLength(4);
    if (m.capturedLength(5) > 0)
        return {decimals == 0 ? XlsxCell::Percent : XlsxCell::Percent2, {}, value / 100, {}};
    if (decimals == 2) return XlsxCell::rateCell(value);
    if (decimals == 1) return XlsxCell::decimalCell(value);
    // With no decimals, the text without separators is read as a whole number and becomes an
    // Amount, so "-5200" and "1,234" both become amounts.
    return XlsxCell::amountCell(digits.toLongLong());
}

XlsxNotice WriteXlsxFile(const QString &path, const std::vector<XlsxSheet> &sheets,
                         const QString &done) {
    // The failure message is kMsgXlsxFailed followed by the path, written with the platform's own
    // separators.
    if (!writeWhole(path, sheets))
        return {false, kMsgXlsxFailed + QDir::toNativeSeparators(path), MsgIcon::Error};
    return {true, done, MsgIcon::Information};
}

QString XlsxPathOf(const QString &csvPath) {
    const QFileInfo csv(csvPath);
    // completeBaseName drops only the last suffix, so "/d/a.b.csv" gives "/d/a.b.xlsx".
    return csv.dir().filePath(csv.completeBaseName() + QStringLiteral(".xlsx"));
}
