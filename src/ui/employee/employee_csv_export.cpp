/*
 * Writes the employees of the open project to the export folder, either as a CSV file or as a
 * one-sheet xlsx file whose path XlsxPathOf derives from the CSV path. Both writers take the same
 * rows from EmployeesForExport. Each returns the number of employees written, 0 when no project is
 * open or it has no employees, and -1 when the file write fails, and copies the write's notice to
 * the caller when asked. ExportEmployees and ExportEmployeesXlsx ask first, write under a busy
 * cursor, then show either the no-employees message or the write's notice.
 */
#include "employee_csv.h"

#include "employee_store.h"
#include "message_seam.h"
#include "screen_kit.h"
#include "state.h"

namespace {

QString exportDate(int ymd) {
    // A missing date (0) is written as a quoted "0". Otherwise the eight digits are split, so
    // 19580412 becomes "1958/04/12".
    if (ymd == 0) return QStringLiteral("\"0\"");
    const QString t = QString::number(ymd);
    return CsvQuote(t.left(4) + QLatin1Char('/') + t.mid(4, 2) + QLatin1Char('/') + t.mid(6, 2));
}

// A text field of the export. A line break stays inside the quoted field, written as LF as
// spreadsheet programs write a cell of several lines (records end in CR LF), so the import
// reads the same text back.
QString exportText(const QString &text) {
    // Text without CR is quoted unchanged. Otherwise CR LF and lone CR both become LF, so "a\r\nb"
    // is written as "a\nb".
    if (!text.contains(QLatin1Char('\r'))) return CsvQuote(text);
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return CsvQuote(t);
}

// For each employee, lists the headings of the text columns the CP932 probe cannot hold, with the
// employee's number and name; employees with no such column are left out. The sex column holds
// fixed labels and the last three hold dates and a number, so none of them is probed.
std::vector<CsvLoss> findLosses(const std::vector<TExportedEmployee> &employees) {
    const QStringList headings = kExportHeading.split(QLatin1Char(','));
    Cp932Probe probe;
    std::vector<CsvLoss> losses;
    for (const TExportedEmployee &e : employees) {
        // The text fields, by their column in the file.
        const std::pair<int, const QString *> texts[] = {
            {0, &e.scot},   {1, &e.sna},    {2, &e.yaku},    {4, &e.gaku},
            {5, &e.senkou}, {6, &e.keiken}, {7, &e.category}};
        CsvLoss loss;
        for (const auto &[column, value] : texts)
            if (!probe.holds(*value)) loss.headings << headings[column];
        if (loss.headings.isEmpty()) continue;
        loss.number = e.scot;
        loss.name = e.sna;
        losses.push_back(std::move(loss));
    }
    return losses;
}

QDate dateOf(int ymd) {
    // 19580412 gives 12 April 1958; 0 gives a null date.
    return ymd == 0 ? QDate() : QDate(ymd / 10000, ymd / 100 % 100, ymd % 100);
}

// A text cell with line breaks as LF, as the export file writes them.
XlsxCell textCell(const QString &text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return XlsxCell::textCell(t);
}

XlsxSheet exportSheet(const std::vector<TExportedEmployee> &employees) {
    XlsxSheet sheet;
    sheet.name = QStringLiteral("社員マスタ");
    sheet.heading = kExportHeading.split(QLatin1Char(','));
    sheet.rows.reserve(employees.size());
    for (const TExportedEmployee &e : employees)
        sheet.rows.push_back(
            {textCell(e.scot), textCell(e.sna), textCell(e.yaku),
             XlsxCell::textCell(e.sex == QLatin1String("0") ? kSexMale : kSexFemale),
             textCell(e.gaku), textCell(e.senkou), textCell(e.keiken), textCell(e.category),
             XlsxCell::dateCell(dateOf(e.seihi)), XlsxCell::dateCell(dateOf(e.nyuhi)),
             XlsxCell::integerCell(e.grade)});
    return sheet;
}

bool askExport() {
    return AskCsvFolderOutput(QStringLiteral("社員マスタ"));
}

} // namespace

QString EmployeeExportXlsxPath() {
    return XlsxPathOf(EmployeeExportPath());
}

int WriteEmployeeXlsx(XlsxNotice *notice) {
    if (!G().gProjectKey.isSet) return 0;
    const std::vector<TExportedEmployee> employees = EmployeesForExport();
    if (employees.empty()) return 0;
    const XlsxNotice written =
        WriteXlsxFile(EmployeeExportXlsxPath(), {exportSheet(employees)}, kMsgExported);
    if (notice) *notice = written;
    return written.written ? static_cast<int>(employees.size()) : -1;
}

void ExportEmployeesXlsx() {
    if (!G().gProjectKey.isSet) return;
    if (!askExport()) return;
    int written = 0;
    XlsxNotice notice;
    {
        // The busy cursor ends with this block, before any message is shown.
        TBusyCursor busy;
        written = WriteEmployeeXlsx(&notice);
    }
    if (written == 0)
        ShowMessage(kMsgNoEmployees);
    else
        ShowMessage(notice.text, QString(), notice.icon);
}

QString EmployeeExportPath() {
    return G().gAppPath + QStringLiteral("CSV/社員マスタ出力.CSV");
}

int WriteEmployeeCsv(CsvNotice *notice) {
    if (!G().gProjectKey.isSet) return 0;
    const std::vector<TExportedEmployee> employees = EmployeesForExport();
    if (employees.empty()) return 0;

    const QString sep = QStringLiteral(",");
    QString text;
    // The buffer is reserved at about 120 characters per employee plus the heading line.
    text.reserve(static_cast<qsizetype>(employees.size()) * 120 + 128);
    text += kExportHeading + QStringLiteral("\r\n");
    for (const TExportedEmployee &e : employees) {
        text += exportText(e.scot) + sep;
        text += exportText(e.sna) + sep;
        text += exportText(e.yaku) + sep;
        // A sex of "0" is written as male; any other value as female.
        text += CsvQuote(e.sex == QLatin1String("0") ? kSexMale : kSexFemale) + sep;
        text += exportText(e.gaku) + sep;
        text += exportText(e.senkou) + sep;
        text += exportText(e.keiken) + sep;
        text += exportText(e.category) + sep;
        text += exportDate(e.seihi) + sep;
        text += exportDate(e.nyuhi) + sep;
        // The grade is the only unquoted field and closes each record with CR LF.
        text += QString::number(e.grade) + QStringLiteral("\r\n");
    }

    const CsvNotice written = WriteCsvFile(EmployeeExportPath(), text, kMsgExported,
                                           [&employees] { return findLosses(employees); });
    if (notice) *notice = written;
    return written.written ? static_cast<int>(employees.size()) : -1;
}

void ExportEmployees() {
    if (!G().gProjectKey.isSet) return;
    if (!askExport()) return;
    int written = 0;
    CsvNotice notice;
    {
        TBusyCursor busy;
        written = WriteEmployeeCsv(&notice);
    }
    if (written == 0)
        ShowMessage(kMsgNoEmployees);
    else
        ShowMessage(notice.text, QString(), notice.icon);
}
