#pragma once
// The employee CSV files: Shift_JIS (code page 932) encoding, CSV field syntax, the check of
// an import file into preview rows, and the export of the open project's employees.
// Everything here except ExportEmployees is free of widgets and dialogs.

#include "csv_file.h"
#include "csv_text.h"
#include "xlsx_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// --- Encoding -------------------------------------------------------------------------------

// One line of a text file, decoded, without its line end.
struct CsvTextLine {
    QString text;
    int lineNo = 0;       // from 1
    bool badText = false; // invalid bytes for the file's encoding, or a NUL byte
};

// Splits a file into lines (CR LF, LF or CR) and decodes them: UTF-8 when the file starts with
// a UTF-8 byte-order mark or is valid UTF-8 throughout, otherwise code page 932 (unless UTF-8
// leaves fewer lines undecodable). A line end at the very end of the file starts no line.
// A file of at least twice `minLinesPerPart` lines is decoded in two halves at once.
inline constexpr size_t kCsvLinesPerPart = 20000;
std::vector<CsvTextLine> DecodeCsvLines(const QByteArray &content,
                                        size_t minLinesPerPart = kCsvLinesPerPart);

// --- Field syntax ---------------------------------------------------------------------------

// The fields of one CSV line. A field that starts with a double quote runs to the closing
// quote (a doubled quote inside stands for one quote); anything between the closing quote and
// the next comma is kept as it is. An unquoted field runs to the next comma and loses a
// leading backslash. Returns false when a quoted field is not closed before the end of the
// line (that field then holds the rest of the line).
bool ParseCsvLine(const QString &line, QStringList &fields);

// One record of a CSV file: one line, or several when a quoted field holds line breaks.
struct CsvRecord {
    QStringList fields;
    int lineNo = 0;         // the line the record starts on
    bool badText = false;   // one of its lines has invalid bytes or a NUL byte
    bool wellFormed = true; // every quoted field is closed as the syntax asks
};

// Reads the record that starts at lines[from] with the syntax of ParseCsvLine, except that a
// quoted field still open at the end of a line goes on at the start of the next one. A line
// break inside a field reads as "\n", whatever the file's line ends (the form the text boxes
// of the register use). A quoted field that went on over a line break is closed only by a
// quote followed by a comma or by the end of the record; any other single quote in it is kept
// and makes the record malformed, as does a quoted field still open at the end of the file.
// Returns the index of the first line after the record.
size_t ReadCsvRecord(const std::vector<CsvTextLine> &lines, size_t from, CsvRecord &record);

// --- Import check ---------------------------------------------------------------------------

// The columns of the import preview; column 0 is the row status.
inline constexpr int kImportColumns = 16;
enum ImportColumn {
    ColStatus,
    ColName,
    ColNumber,
    ColBranchId,
    ColJobId,
    ColPosition,
    ColSex,
    ColEducation,
    ColMajor,
    ColExperience,
    ColCategory,
    ColBirth,
    ColEntry,
    ColGrade,
    ColPosting,
    ColQualification,
};
const std::array<QString, kImportColumns> &ImportHeadings();
inline const QString kStatusError = QStringLiteral("ERROR");
inline const QString kSexMale = QStringLiteral("男");
inline const QString kSexFemale = QStringLiteral("女");

// "男" for the values that mean male ("男性", "True", "true", "TRUE", "1", "-1", "男"), "女"
// for every other value, empty included.
QString NormaliseSex(const QString &value);

// A date written year/month/day with "/" (four-digit year, or two digits read as 2000..2030
// and 1931..1999) as yyyymmdd; false when it is none or no calendar date.
bool ParseSlashDate(const QString &text, int &ymd);
// A date field of the import: empty and "0" (what the export writes for no date) give 0.
bool ParseImportDate(const QString &text, int &ymd);

using ImportRow = std::array<QString, kImportColumns>;

// The stored text columns of the import and the longest text each takes (the register's box).
struct ImportTextLimit {
    int column;
    int maxLength;
};
const std::array<ImportTextLimit, 7> &ImportTextLimits();

// A work type of the project (SALARYNAME): its code and name.
struct ImportWorkType {
    int code = 0;
    QString name;
};

struct ImportCheck {
    enum Outcome { Checked, NoData, NoHeading };
    Outcome outcome = NoData;
    std::vector<ImportRow> rows;
    std::vector<int> lineNos;   // the file line each row starts on
    std::vector<int> workTypes; // of each row: the work type its 社内身分 names, 0 for none
    int errors = 0;
    // A text longer than its column takes: the file line of its row, the column and the most
    // characters it takes.
    struct LongText {
        int lineNo;
        int column;
        int maxLength;
    };
    std::vector<LongText> longTexts;
    // The 社内身分 texts that name no work type of the project, each once, in file order, and
    // the number of rows that have one.
    QStringList unknownWorkTypes;
    int withoutWorkType = 0;
};

// Checks the content of an import file: maps the heading record to the preview columns, puts
// each further record into a row (each text as CsvPlainText reads it, so an exported file
// gives back the texts it was written from) and marks rows that cannot be imported with
// "ERROR". A record with fewer fields than the heading has its missing trailing fields empty;
// fields beyond the heading are ignored. Empty lines between records are skipped; a file
// without data records is NoData. A row whose stored text is longer than the register takes
// (counted in characters) is refused. The work type of a row is the one of `workTypes` whose
// name is its 社内身分 exactly as written (the first of a name); a 社内身分 that names none
// leaves the row without a work type, its text still kept.
// A file of at least twice `minLinesPerPart` lines is checked in two halves at once, with the
// same result.
ImportCheck CheckEmployeeCsv(const QByteArray &content,
                             const std::vector<ImportWorkType> &workTypes = {},
                             size_t minLinesPerPart = kCsvLinesPerPart);

// What to tell after a check with errors: kMsgImportHasErrors, then the texts that are too long
// by row (a long list names the first ones and counts the rest).
QString ImportErrorsMessage(const ImportCheck &check);
// What to tell after a check whose 社内身分 texts name no work type (empty when all do): the
// rows will have none, and the texts.
QString ImportWorkTypeNotice(const ImportCheck &check);
// What to tell after the rows were imported: how many, and how many have no work type.
QString ImportDoneMessage(const ImportCheck &check);

inline const QString kMsgImportHasErrors = QStringLiteral("エラーが存在するので取込できません。");
// A text too long: its line, its heading and the most characters it may have.
inline const QString kMsgImportTooLong = QStringLiteral("%1行目の%2が%3文字を超えています。");
inline const QString kMsgImportUnknownWorkTypes =
    QStringLiteral("次の社内身分は就労形態に登録されていないため、就労形態なしで取り込みます。");
inline const QString kMsgImportUnknownWorkType = QStringLiteral("「%1」");
inline const QString kMsgImportMore = QStringLiteral("ほか%1件");
inline const QString kMsgImported = QStringLiteral("%1件の社員データを取り込みました。");
inline const QString kMsgImportedWithoutWorkType =
    QStringLiteral("うち%1件は就労形態なしで取り込みました。");

// --- Export ---------------------------------------------------------------------------------

inline const QString kExportHeading = QStringLiteral(
    "社員番号,社員名,役職,性別,学歴,専攻,職務経験,社内身分,生年月日,入社日,賃金等級");

// The export file beside the program: gAppPath + "CSV/社員マスタ出力.CSV".
QString EmployeeExportPath();

// Writes the employees of the open project, ordered by employee number, to the export file
// (replacing it as a whole, never half written). Returns the number of employees written, 0
// when the project has none (nothing is written), or -1 when the file could not be written.
// `notice`, when given, receives what to tell after a write: done, naming the employees whose
// texts were not written exactly, or the failure.
int WriteEmployeeCsv(CsvNotice *notice = nullptr);

// The export command: asks for confirmation, writes the file and tells the user the outcome,
// naming the employees and fields that could not be written exactly.
void ExportEmployees();

// The workbook beside the export file: gAppPath + "CSV/社員マスタ出力.xlsx".
QString EmployeeExportXlsxPath();
// As WriteEmployeeCsv, into the workbook: the export file's columns, one row per employee,
// employee numbers and the other texts as texts (leading zeros kept, line breaks as LF), the
// dates as date cells (empty when not entered), the wage grade as a number.
int WriteEmployeeXlsx(XlsxNotice *notice = nullptr);
// The export command of the workbook: the export's question and messages.
void ExportEmployeesXlsx();

inline const QString kMsgNoEmployees = QStringLiteral("社員マスタは有りません。");
inline const QString kMsgExported = QStringLiteral("CSVデレクトリに社員マスタが出力されました。");
inline const QString &kMsgExportFailed = kMsgCsvFailed;
