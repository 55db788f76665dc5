// CSV field syntax, code page 932 and UTF-8 decoding, the import check and the export file.

#include "employee_csv.h"
#include "loaders.h"
#include "project.h"
#include "state.h"
#include "test_program.h"
#include "write_faults.h"
#include "xlsx_read.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// A project to export: the sample, or the key of one that has no settings.
void openProject(int kco = kSampleCompany, int nendo = kSampleYear) {
    // When OpenProject fails, SetProjectKey still sets the company and year, so an export runs
    // against a key with no saved settings; the tests that pass 7 and 2030 then insert their own
    // employee rows.
    if (!OpenProject(kco, nendo)) SetProjectKey(kco, nendo);
}

// The statement goes through DM().Query22 with mode 'E', and QVERIFY2 prints it on failure.
// QVERIFY2 returns only from this helper, so the calling test keeps running after a failed
// statement, and its own checks then fail.
void exec(const QString &sql) {
    QVERIFY2(RunSql(DM().Query22, sql, 'E'), qPrintable(sql));
}

// A file that cannot be opened reads as an empty array, so the later startsWith or decode checks
// fail instead of the test crashing.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The nine import headings; checkRowValues reads the row's columns back in this same order.
const QString kHeading =
    QStringLiteral("社員番号,社員名,性別,生年月日,入社日,賃金等級,本支店ID,職務ID,社内身分");
} // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix, and QFETCH reads one row's columns.
class TstEmployeeCsv : public QObject {
    Q_OBJECT
private slots:
    void parseCsvLine_data();
    void parseCsvLine();
    void readRecord_data();
    void readRecord();
    void quoteThenParseGivesTheText_data();
    void quoteThenParseGivesTheText();
    void cp932KnownBytes();
    void cp932InvalidBytes();
    void decodeLines_data();
    void decodeLines();
    void slashDate_data();
    void slashDate();
    void sex_data();
    void sex();
    void checkRow_data();
    void checkRow();
    void checkRowValues_data();
    void checkRowValues();
    void checkOutcome_data();
    void checkOutcome();
    void checkMapsHeadingsInAnyOrder();
    void checkRecordsOverSeveralLines_data();
    void checkRecordsOverSeveralLines();
    void checkInTwoPartsGivesTheSameResult();
    void checkLongLineIsLinear();
    void checkRefusesTextsLongerThanTheRegisterTakes_data();
    void checkRefusesTextsLongerThanTheRegisterTakes();
    void checkErrorsListTheFirstTwentyLongTexts();
    void checkMapsWorkTypesByTheirNames_data();
    void checkMapsWorkTypesByTheirNames();
    void checkNamesEachUnknownWorkTypeOnce();
    void exportWritesShiftJisOrderedByNumber();
    void exportQuotesAndNoDate();
    void exportWritesFormulaTextsAsText();
    void exportTellsWhatTheCodePageCannotHold();
    void exportListsTheFirstTwentyEmployees_data();
    void exportListsTheFirstTwentyEmployees();
    void exportNeedsYes();
    void exportWithoutEmployees();
    void exportFailureIsReported();
    void exportFailureLeavesNoPartialFile_data();
    void exportFailureLeavesNoPartialFile();
    void workbookKeepsCodesAsTextAndDatesAsDates();
    void workbookFailureLeavesNoPartialFile_data();
    void workbookFailureLeavesNoPartialFile();
};

// Each row gives a line, the fields ParseCsvLine should yield, and whether every quote was closed.
// Outside quotes a leading backslash is dropped and protects the character after it. Inside quotes
// it is kept. Text after a closing quote is appended to the field.
void TstEmployeeCsv::parseCsvLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("closed");
    QTest::newRow("plain") << "a,b,c" << QStringList{"a", "b", "c"} << true;
    QTest::newRow("comma in quotes") << "\"山田,太郎\",x" << QStringList{"山田,太郎", "x"} << true;
    QTest::newRow("doubled quotes")
        << "\"say \"\"hi\"\"\",x" << QStringList{"say \"hi\"", "x"} << true;
    // The field opens with a quote, the doubled quote becomes one quote character, and ",b" is
    // still inside quotes. The closing quote ends the field, so the result is a",b then c.
    QTest::newRow("quote before comma") << "\"a\"\",b\",c" << QStringList{"a\",b", "c"} << true;
    QTest::newRow("empty fields") << ",," << QStringList{"", "", ""} << true;
    QTest::newRow("trailing comma") << "a," << QStringList{"a", ""} << true;
    QTest::newRow("empty quoted") << "\"\",x" << QStringList{"", "x"} << true;
    QTest::newRow("leading backslash") << "\\abc,\\\"x" << QStringList{"abc", "\"x"} << true;
    QTest::newRow("backslash in quotes") << "\"\\abc\"" << QStringList{"\\abc"} << true;
    QTest::newRow("text after quote") << "\"ab\"cd,e" << QStringList{"abcd", "e"} << true;
    // An unterminated quote still gives fields: the open field takes the rest of the line, comma
    // included, and the call returns false.
    QTest::newRow("unterminated") << "x,\"open,rest" << QStringList{"x", "open,rest"} << false;
    QTest::newRow("lone quote") << "\"" << QStringList{""} << false;
}

void TstEmployeeCsv::parseCsvLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QFETCH(bool, closed);
    QStringList got;
    // The return value is the closed flag, and got receives the fields whatever that flag is.
    QCOMPARE(ParseCsvLine(line, got), closed);
    QCOMPARE(got, fields);
}

// Rows describe one record that may span lines. Newlines inside quotes come out as a single LF
// whether the file used CR LF, CR or LF.
void TstEmployeeCsv::readRecord_data() {
    QTest::addColumn<QString>("text"); // the file from its first record on
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("lines"); // lines the record spans
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("one line") << "a,\"b\"\r\nc" << QStringList{"a", "b"} << 1 << true;
    QTest::newRow("lf in quotes") << "\"a\nb\",c\nd" << QStringList{"a\nb", "c"} << 2 << true;
    QTest::newRow("cr lf in quotes")
        << "\"a\r\nb\",c\r\nd" << QStringList{"a\nb", "c"} << 2 << true;
    QTest::newRow("cr in quotes") << "\"a\rb\",c\rd" << QStringList{"a\nb", "c"} << 2 << true;
    QTest::newRow("empty lines in quotes")
        << "x,\"a\r\n\r\nb\r\n\"\r\ny" << QStringList{"x", "a\n\nb\n"} << 4 << true;
    QTest::newRow("doubled quote at line end")
        << "\"a\"\"\r\nb\",c" << QStringList{"a\"\nb", "c"} << 2 << true;
    QTest::newRow("quoted comma on the next line")
        << "\"a\r\nb\"\",c\",d" << QStringList{"a\nb\",c", "d"} << 2 << true;
    // A quote at the end of a line closes the field, so the record ends on that line and the next
    // line is left for the following record.
    QTest::newRow("quote at line end closes")
        << "x,\"ab\"\r\n\"c\"" << QStringList{"x", "ab"} << 1 << true;
    QTest::newRow("text after quote stays on its line")
        << "\"ab\"cd,e\r\nf" << QStringList{"abcd", "e"} << 1 << true;
    // A quote on a continued line that is neither doubled nor at a field's end is kept as text.
    // The record then runs to the end of the input and is marked not well formed.
    QTest::newRow("lone quote on the next line")
        << "\"a\r\nb\"c,d\"" << QStringList{"a\nb\"c,d"} << 2 << false;
    QTest::newRow("never closed") << "x,\"a\r\nb,c\r\n" << QStringList{"x", "a\nb,c"} << 2 << false;
    QTest::newRow("backslash") << "\\a,\"\\b\"" << QStringList{"a", "\\b"} << 1 << true;
}

void TstEmployeeCsv::readRecord() {
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QFETCH(int, lines);
    QFETCH(bool, wellFormed);
    const std::vector<CsvTextLine> decoded = DecodeCsvLines(("h\r\n" + text).toUtf8());
    CsvRecord record;
    QCOMPARE(ReadCsvRecord(decoded, 1, record), size_t(1 + lines));
    QCOMPARE(record.fields, fields);
    QCOMPARE(record.lineNo, 2);
    QCOMPARE(record.wellFormed, wellFormed);
    // Every input here decodes as UTF-8, so no record may carry the bad-text flag.
    QVERIFY(!record.badText);
}

void TstEmployeeCsv::quoteThenParseGivesTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("quotes") << "\"\"\"";
    QTest::newRow("comma and quote") << "a\",b";
    QTest::newRow("backslash") << "\\start";
    QTest::newRow("japanese") << "ソフト開発部,課長";
}

// CsvQuote's output followed by a comma must parse back to the text and one empty field. The
// backslash row checks that quoting keeps a leading backslash that an unquoted field would drop.
void TstEmployeeCsv::quoteThenParseGivesTheText() {
    QFETCH(QString, text);
    QStringList fields;
    QVERIFY(ParseCsvLine(CsvQuote(text) + ",", fields));
    QCOMPARE(fields, (QStringList{text, ""}));
}

// These checks fix the exact bytes of known characters. A half-width kana is one byte, and ASCII
// backslash and tilde stay single ASCII bytes.
void TstEmployeeCsv::cp932KnownBytes() {
    QCOMPARE(EncodeCp932("社員番号"), QByteArray("\x8E\xD0\x88\xF5\x94\xD4\x8D\x86"));
    QCOMPARE(EncodeCp932("ｱ,\\~"), QByteArray("\xB1,\\~"));
    // The second byte of ソ is a backslash; it must not be taken for one.
    QCOMPARE(EncodeCp932("ソ"), QByteArray("\x83\x5C"));
    // Code point U+301C must encode to this two-byte pair rather than to a replacement.
    QCOMPARE(EncodeCp932(QString(QChar(0x301C))), QByteArray("\x81\x60"));
    // A character outside the code page becomes a single '?' and clears the exact flag.
    QCOMPARE(EncodeCp932("a\U0001F600b"), QByteArray("a?b"));
    bool exact = true;
    EncodeCp932("a\U0001F600b", &exact);
    QVERIFY(!exact);
    // The flag was false after the call before, so this check also shows that each call sets the
    // flag again instead of only clearing it.
    EncodeCp932(QString("ソ") + QChar(0x301C), &exact);
    QVERIFY(exact);
    QString text;
    // The decoder must read 0x83 0x5C as one character, not take its trail byte for a backslash.
    QVERIFY(DecodeCp932(QByteArray("\x83\x5C\x8E\xD0,\xB1"), text));
    QCOMPARE(text, QStringLiteral("ソ社,ｱ"));
}

// Invalid input makes DecodeCp932 return false, yet text keeps what surrounds the bad pair. The
// bytes are replaced, not the rest of the string dropped.
void TstEmployeeCsv::cp932InvalidBytes() {
    QString text;
    QVERIFY(!DecodeCp932(QByteArray("a\x81\x20z"), text));
    QVERIFY(text.startsWith(QLatin1Char('a')));
    QVERIFY(text.endsWith(QLatin1Char('z')));
    QVERIFY(!DecodeCp932(QByteArray("ab\x83"), text)); // cut in the middle of a character
    QVERIFY(!DecodeCp932(QByteArray("\xFF"), text));
}

// Each row gives the bytes, the decoded line texts, and the 1-based numbers of lines flagged as
// bad text. The encoding is told per file: code page 932, UTF-8, or UTF-8 with a byte order mark
// that is removed.
void TstEmployeeCsv::decodeLines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("badLines");
    const QString name = QStringLiteral("社員名,ソ");
    QTest::newRow("cp932 crlf") << EncodeCp932(name + "\r\nx\r\n") << QStringList{name, "x"}
                                << QList<int>{};
    QTest::newRow("utf8") << (name + "\nx").toUtf8() << QStringList{name, "x"} << QList<int>{};
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF") + (name + "\r\nx\r\n").toUtf8()
                              << QStringList{name, "x"} << QList<int>{};
    // A lone CR ends a line and an empty line between two CRs is kept, so four lines come out. A
    // terminator at the end of the content adds no empty line.
    QTest::newRow("cr only") << QByteArray("a\rb\r\rc") << QStringList{"a", "b", "", "c"}
                             << QList<int>{};
    // The invalid pair decodes as U+FFFD followed by the space, and only that line is flagged. The
    // lines around it still decode as code page 932.
    QTest::newRow("cp932 bad line")
        << EncodeCp932(name + "\r\n") + "\x81\x20\r\n" + EncodeCp932("ok\r\n")
        << QStringList{name, QString(QChar(0xFFFD)) + " ", "ok"} << QList<int>{2};
    // The length 8 is given because the literal holds a NUL, where the const char* constructor
    // would stop. The NUL stays in the text and flags its line.
    QTest::newRow("nul byte") << QByteArray("a\r\nb\0c\r\n", 8)
                              << QStringList{"a", QString("b") + QChar(0) + "c"} << QList<int>{2};
    QTest::newRow("empty") << QByteArray() << QStringList{} << QList<int>{};
}

void TstEmployeeCsv::decodeLines() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, badLines);
    const std::vector<CsvTextLine> lines = DecodeCsvLines(content);
    QStringList gotTexts;
    QList<int> gotBad;
    for (const CsvTextLine &l : lines) {
        gotTexts << l.text;
        if (l.badText) gotBad << l.lineNo;
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotBad, badLines);
}

void TstEmployeeCsv::slashDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("ymd");
    // The result is packed as the integer yyyymmdd, for example 1980/4/5 gives 19800405.
    QTest::newRow("full") << "1980/04/15" << true << 19800415;
    QTest::newRow("short parts") << "1980/4/5" << true << 19800405;
    // Two-digit years 30 and 31 fall on either side of the century switch: 30 gives 2030 and 31
    // gives 1931. With 00 the row below gives 2000, where 2/29 is a valid leap day.
    QTest::newRow("two-digit 30") << "30/1/2" << true << 20300102;
    QTest::newRow("two-digit 31") << "31/1/2" << true << 19310102;
    QTest::newRow("dash") << "1980-04-15" << false << 0;
    QTest::newRow("no such day") << "1980/02/30" << false << 0;
    QTest::newRow("four parts") << "1980/04/15/1" << false << 0;
    QTest::newRow("text") << "昭和55年" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("spaces around") << " 1980/4/5 " << true << 19800405;
    QTest::newRow("two-digit 00") << "00/2/29" << true << 20000229;
    // A valid date needs exactly three slash parts of ASCII digits, a year of two or four digits
    // that is not below 1000, and a real calendar day. Spaces around the whole text are trimmed.
    QTest::newRow("empty part") << "1980//5" << false << 0;
    QTest::newRow("three-digit year") << "980/4/5" << false << 0;
    QTest::newRow("five-digit year") << "19800/4/5" << false << 0;
    QTest::newRow("three-digit month") << "1980/004/5" << false << 0;
    QTest::newRow("year below 1000") << "0999/4/5" << false << 0;
    QTest::newRow("full-width digits") << "１９８０/4/5" << false << 0;
    QTest::newRow("sign") << "1980/+4/5" << false << 0;
}

void TstEmployeeCsv::slashDate() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, ymd);
    int got = 0;
    QCOMPARE(ParseSlashDate(text, got), ok);
    // The value is compared only on success; what got holds after a failure is not checked.
    if (ok) QCOMPARE(got, ymd);
}

void TstEmployeeCsv::sex_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("sex");
    // Only these spellings give 男: the two Japanese forms, "1", "-1", and True as lower case,
    // capitalised or upper case.
    for (const char *male : {"男性", "True", "true", "TRUE", "1", "-1", "男"})
        QTest::newRow(male) << QString::fromUtf8(male) << "男";
    // Every other value gives 女, the empty value and mixed case such as "tRUE" included. The empty
    // value gets the row name "empty".
    for (const char *female : {"女性", "女", "", "0", "False", "tRUE", "M"})
        QTest::newRow(female[0] ? female : "empty") << QString::fromUtf8(female) << "女";
}

void TstEmployeeCsv::sex() {
    QFETCH(QString, value);
    QFETCH(QString, sex);
    QCOMPARE(NormaliseSex(value), sex);
}

// An optional field may be empty, and 0 in a date or number column counts as no value. A grade
// must be 0 to 9, the branch id must be a number, and dates must pass ParseSlashDate.
void TstEmployeeCsv::checkRow_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("error");
    // Heading: 社員番号,社員名,性別,生年月日,入社日,賃金等級,本支店ID,職務ID,社内身分
    QTest::newRow("valid") << "A1,山田,男,1980/4/1,2003/04/01,3,1,2,正社員" << false;
    QTest::newRow("all optional empty") << "A1,山田,,,,,,," << false;
    QTest::newRow("no date written 0") << "A1,山田,,0,0,0,0,0," << false;
    QTest::newRow("empty name") << "A1,,男,,,,,," << true;
    QTest::newRow("empty number") << ",山田,男,,,,,," << true;
    QTest::newRow("grade 9") << "A1,山田,,,,9,,," << false;
    QTest::newRow("grade 10") << "A1,山田,,,,10,,," << true;
    QTest::newRow("grade negative") << "A1,山田,,,,-1,,," << true;
    QTest::newRow("grade text") << "A1,山田,,,,三,,," << true;
    QTest::newRow("branch id text") << "A1,山田,,,,,x,," << true;
    QTest::newRow("job id 12") << "A1,山田,,,,,,12," << false;
    QTest::newRow("birth dashes") << "A1,山田,,1980-01-01,,,,," << true;
    QTest::newRow("entry impossible") << "A1,山田,,,2003/13/01,,,," << true;
    // Spreadsheet programs leave out trailing empty cells.
    QTest::newRow("fewer fields") << "A1,山田,男" << false;
    // A record of one field has no name, and the name is required, so this row is an error while
    // other short records pass.
    QTest::newRow("name field missing") << "A1" << true;
    QTest::newRow("more fields") << "A1,山田,,,,,,,,extra" << false;
    // Trailing fields missing does not hide a bad value that is present: grade 10 is still
    // refused.
    QTest::newRow("more fields, bad one missing") << "A1,山田,,,,10" << true;
    QTest::newRow("unterminated quote") << "A1,\"山田,,,,,,," << true;
    QTest::newRow("quoted comma") << "A1,\"山田, 太郎\",,,,,,," << false;
    // The 5000-character name is over the name column's limit, so the row is an error.
    QTest::newRow("long field") << "A1," + QString(5000, QChar(u'名')) + ",,,,,,," << true;
}

void TstEmployeeCsv::checkRow() {
    QFETCH(QString, line);
    QFETCH(bool, error);
    // The file is a heading and one record in code page 932. The check must give one row, whose
    // ColStatus is empty or kStatusError, and errors must count the error rows.
    const ImportCheck check = CheckEmployeeCsv(EncodeCp932(kHeading + "\r\n" + line + "\r\n"));
    QCOMPARE(check.outcome, ImportCheck::Checked);
    QCOMPARE(check.rows.size(), size_t(1));
    QCOMPARE(check.rows[0][ColStatus], error ? kStatusError : QString());
    QCOMPARE(check.errors, error ? 1 : 0);
}

// Values stay as written, so dates are not reformatted. Only 性別 is normalised: an empty value
// becomes 女. Missing fields come out empty, fields past the heading are dropped, and an over-long
// text is kept whole.
void TstEmployeeCsv::checkRowValues_data() {
    QTest::addColumn<QString>("record");
    // The row's values in the order of kHeading, 性別 normalised.
    QTest::addColumn<QStringList>("values");
    QTest::newRow("all fields") << "A1,山田,男,1980/4/1,2003/04/01,3,1,2,正社員"
                                << QStringList{"A1", "山田", "男", "1980/4/1", "2003/04/01",
                                               "3",  "1",    "2",  "正社員"};
    QTest::newRow("missing trailing fields empty")
        << "A1,山田,男" << QStringList{"A1", "山田", "男", "", "", "", "", "", ""};
    QTest::newRow("fields after the heading ignored")
        << "A1,山田,,,,3,,,パート,x,\"y\","
        << QStringList{"A1", "山田", "女", "", "", "3", "", "", "パート"};
    QTest::newRow("long field kept")
        << "A1," + QString(5000, QChar(u'名'))
        << QStringList{"A1", QString(5000, QChar(u'名')), "女", "", "", "", "", "", ""};
}

void TstEmployeeCsv::checkRowValues() {
    QFETCH(QString, record);
    QFETCH(QStringList, values);
    const ImportCheck check = CheckEmployeeCsv(EncodeCp932(kHeading + "\r\n" + record + "\r\n"));
    QCOMPARE(check.rows.size(), size_t(1));
    // These Col constants are the positions of kHeading's columns in an ImportRow.
    const QList<int> order{ColNumber, ColName,     ColSex,   ColBirth,   ColEntry,
                           ColGrade,  ColBranchId, ColJobId, ColCategory};
    QStringList got;
    for (int c : order)
        got << check.rows[0][c];
    QCOMPARE(got, values);
}

void TstEmployeeCsv::checkOutcome_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("errors");
    const QByteArray heading = EncodeCp932(kHeading + "\r\n");
    // NoData means a heading but no records. Blank lines alone do not count as records.
    QTest::newRow("empty file") << QByteArray() << int(ImportCheck::NoData) << 0 << 0;
    QTest::newRow("heading only") << heading << int(ImportCheck::NoData) << 0 << 0;
    QTest::newRow("blank lines only") << heading + "\r\n\r\n" << int(ImportCheck::NoData) << 0 << 0;
    // NoHeading means no heading the import knows, so the data lines are not read.
    QTest::newRow("unknown headings")
        << EncodeCp932("番号,氏名\r\n1,a\r\n") << int(ImportCheck::NoHeading) << 0 << 0;
    QByteArray binary(4096, '\0');
    // Since 37 is odd, i*37 mod 256 runs through every byte value once in each run of 256 bytes.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 37) & 0xFF);
    QTest::newRow("binary") << binary << int(ImportCheck::NoHeading) << 0 << 0;
    // A line that fails to decode does not stop the check: it still becomes a row, marked as an
    // error, beside the good row.
    QTest::newRow("invalid shift_jis row")
        << heading + EncodeCp932("A1,山田,,,,,,,\r\n") + "A2,\x81\x20,,,,,,,\r\n"
        << int(ImportCheck::Checked) << 2 << 1;
    QTest::newRow("blank line skipped") << heading + "\r\nA1,x,,,,,,,\r\n"
                                        << int(ImportCheck::Checked) << 1 << 0;
}

void TstEmployeeCsv::checkOutcome() {
    QFETCH(QByteArray, content);
    QFETCH(int, outcome);
    QFETCH(int, rows);
    QFETCH(int, errors);
    const ImportCheck check = CheckEmployeeCsv(content);
    QCOMPARE(int(check.outcome), outcome);
    QCOMPARE(int(check.rows.size()), rows);
    QCOMPARE(check.errors, errors);
}

// The headings come in another order and the unknown one is ignored. 配属 and 公的資格 go to ColPosting
// and ColQualification, and leading zeros in 0012 are kept. The empty line is skipped, yet lineNos
// keeps the file's own line numbers, 2 and 4.
void TstEmployeeCsv::checkMapsHeadingsInAnyOrder() {
    const QString text = QStringLiteral("配属,謎,公的資格,社員名,社員番号,性別\r\n"
                                        "本社,?,簿記,\"佐藤, 花子\",0012,女性\r\n"
                                        "\r\n"
                                        "支店,?,,鈴木,0013,TRUE\r\n");
    const ImportCheck check = CheckEmployeeCsv(text.toUtf8());
    QCOMPARE(check.outcome, ImportCheck::Checked);
    QCOMPARE(check.errors, 0);
    QCOMPARE(check.rows.size(), size_t(2));
    QCOMPARE(check.rows[0][ColPosting], QStringLiteral("本社"));
    QCOMPARE(check.rows[0][ColQualification], QStringLiteral("簿記"));
    QCOMPARE(check.rows[0][ColName], QStringLiteral("佐藤, 花子"));
    QCOMPARE(check.rows[0][ColNumber], QStringLiteral("0012"));
    QCOMPARE(check.rows[0][ColSex], QStringLiteral("女"));
    QCOMPARE(check.rows[1][ColSex], QStringLiteral("男"));
    QCOMPARE(check.lineNos, (std::vector<int>{2, 4}));
}

// lineNos holds the file line on which each record starts.
void TstEmployeeCsv::checkRecordsOverSeveralLines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names"); // "!" before a name: the row is an error
    QTest::addColumn<QList<int>>("lineNos");
    const QByteArray heading = EncodeCp932(kHeading + "\r\n");
    // As spreadsheet programs write a cell of two lines: LF inside, CR LF between records.
    QTest::newRow("lf in a cell") << heading + EncodeCp932("A1,\"山田\n太郎\",男\r\nA2,鈴木\r\n")
                                  << QStringList{"山田\n太郎", "鈴木"} << QList<int>{2, 4};
    QTest::newRow("cr lf in a cell")
        << heading + EncodeCp932("A1,\"山田\r\n\r\n太郎\",男\r\n\r\nA2,鈴木\r\n")
        << QStringList{"山田\n\n太郎", "鈴木"} << QList<int>{2, 6};
    QTest::newRow("utf-8, lf only") << (kHeading + "\nA1,\"山田\n太郎\"\nA2,\"鈴木\"\n").toUtf8()
                                    << QStringList{"山田\n太郎", "鈴木"} << QList<int>{2, 4};
    QTest::newRow("invalid bytes on a later line")
        << heading + EncodeCp932("A1,\"山田\r\n") + "\x81\x20\",男\r\n" + EncodeCp932("A2,鈴木\r\n")
        << QStringList{"!山田\n" + QString(QChar(0xFFFD)) + " ", "鈴木"} << QList<int>{2, 4};
    QTest::newRow("lone quote") << heading + EncodeCp932("A1,\"山田\r\n太\"郎\",男\r\nA2,鈴木\r\n")
                                << QStringList{"!山田\n太\"郎", "鈴木"} << QList<int>{2, 4};
    // The quote never closes, so it swallows the rest of the file: "A3,x" becomes part of the name
    // and only two records remain.
    QTest::newRow("never closed") << heading + EncodeCp932("A1,鈴木\r\nA2,\"山田\r\nA3,x\r\n")
                                  << QStringList{"鈴木", "!山田\nA3,x"} << QList<int>{2, 3};
}

void TstEmployeeCsv::checkRecordsOverSeveralLines() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, lineNos);
    const ImportCheck check = CheckEmployeeCsv(content);
    QCOMPARE(check.outcome, ImportCheck::Checked);
    QStringList got;
    for (const ImportRow &row : check.rows)
        got << (row[ColStatus] == kStatusError ? "!" : "") + row[ColName];
    QCOMPARE(got, names);
    QCOMPARE(QList<int>(check.lineNos.begin(), check.lineNos.end()), lineNos);
    // The error count must equal the number of names marked "!".
    QCOMPARE(check.errors, int(names.filter(QRegularExpression("^!")).size()));
}

// A file checked in two parts at once gives what one pass over it gives: a record of several
// lines before, across and after the middle line, empty lines, undecodable bytes, too long texts
// and work types that name none (one of them in both halves) in either half.
void TstEmployeeCsv::checkInTwoPartsGivesTheSameResult() {
    // summary flattens everything a check reports into strings: the outcome, the counts, the
    // unknown work type names, each row with its line number, work type and cells, and each
    // long-text entry. One comparison then covers all of it.
    const auto summary = [](const ImportCheck &c) {
        QStringList out{QString::number(c.outcome), QString::number(c.errors),
                        QString::number(c.withoutWorkType), c.unknownWorkTypes.join('/')};
        for (size_t r = 0; r < c.rows.size(); ++r)
            out << QStringLiteral("%1 %2 ").arg(c.lineNos[r]).arg(c.workTypes[r]) +
                       QStringList(c.rows[r].begin(), c.rows[r].end()).join('|');
        for (const ImportCheck::LongText &t : c.longTexts)
            out << QStringLiteral("long %1 %2 %3").arg(t.lineNo).arg(t.column).arg(t.maxLength);
        return out;
    };
    // Only 正社員 is a known work type, with id 1. X appears in rows 1 and 6, so it can fall in both
    // halves, and it must still be named once: the names come in order of first appearance, X, Y,
    // Z.
    const std::vector<ImportWorkType> workTypes{{1, QStringLiteral("正社員")}};
    const QStringList categories{"正社員", "X", "正社員", "", "Y", "正社員", "X", "Z", "正社員"};
    // multi moves the three-line record through every position 0 to 8, so it falls before, across
    // and after the middle of the file.
    for (int multi = 0; multi < 9; ++multi) {
        QByteArray content = EncodeCp932(kHeading + "\r\n");
        for (int r = 0; r < 9; ++r) {
            // Row 7's name is 21 characters, one over the name limit, so it adds a long-text entry
            // unless row 7 is the multi-line record in that round.
            const QString name = r == multi ? QStringLiteral("\"山田\r\n\r\n太郎%1\"").arg(r)
                                 : r == 7   ? QStringLiteral("鈴").repeated(21)
                                            : QStringLiteral("社員%1").arg(r);
            content += EncodeCp932(QStringLiteral("A%1,%2,男,1980/4/1,2003/4/1,3,,,%3\r\n")
                                       .arg(r)
                                       .arg(name, categories[r]));
            // The undecodable line after row 2 is a tenth record, which is why ten rows are
            // expected.
            if (r == 2) content += "A2b,\x81\x20\r\n\r\n"; // undecodable, then an empty line
        }
        // The third argument is size_t(-1), the largest size_t, for the single pass, and 1 for the
        // check made in two parts; both must give the same summary.
        const ImportCheck once = CheckEmployeeCsv(content, workTypes, size_t(-1));
        const ImportCheck parts = CheckEmployeeCsv(content, workTypes, 1);
        QCOMPARE(once.rows.size(), size_t(10));
        QCOMPARE(once.unknownWorkTypes, (QStringList{"X", "Y", "Z"}));
        QCOMPARE(summary(parts), summary(once));
    }
}

void TstEmployeeCsv::checkLongLineIsLinear() {
    // One line of a megabyte, as heading and as data; both are refused without hanging.
    const QByteArray big(1 << 20, 'x');
    // A megabyte line with no comma cannot match any heading.
    QCOMPARE(CheckEmployeeCsv(big).outcome, ImportCheck::NoHeading);
    const QByteArray quoted = "\"" + QByteArray(1 << 20, ',');
    // An opening quote followed by a megabyte of commas never closes, so the heading cannot be
    // read either.
    QCOMPARE(CheckEmployeeCsv(quoted).outcome, ImportCheck::NoHeading);
    // As data, the megabyte field is over the number column's limit, and the line of commas has an
    // empty number and name; both rows are errors.
    const ImportCheck check = CheckEmployeeCsv(EncodeCp932(kHeading + "\r\n") + big + "\r\n");
    QCOMPARE(check.rows.size(), size_t(1));
    QCOMPARE(check.rows[0][ColStatus], kStatusError);
    const ImportCheck commas =
        CheckEmployeeCsv(EncodeCp932(kHeading + "\r\n") + QByteArray(1 << 20, ',') + "\r\n");
    QCOMPARE(commas.rows[0][ColStatus], kStatusError);
}

// Each row names a heading and the longest text, in characters, that its column accepts.
void TstEmployeeCsv::checkRefusesTextsLongerThanTheRegisterTakes_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("character"); // the text is made of it
    QTest::newRow("社員番号") << "社員番号" << 10 << "9";
    QTest::newRow("社員名") << "社員名" << 20 << "山";
    // 𠮷 is two UTF-16 code units. A text of 20 such characters passes, so the limit counts
    // characters, not QString length.
    QTest::newRow("社員名 outside the basic plane") << "社員名" << 20 << "𠮷";
    QTest::newRow("役職") << "役職" << 20 << "課";
    QTest::newRow("学歴") << "学歴" << 30 << "大";
    QTest::newRow("専攻") << "専攻" << 30 << "𠮷";
    QTest::newRow("職務経験") << "職務経験" << 30 << "営";
    QTest::newRow("公的資格") << "公的資格" << 30 << "簿";
}

void TstEmployeeCsv::checkRefusesTextsLongerThanTheRegisterTakes() {
    QFETCH(QString, heading);
    QFETCH(int, limit);
    QFETCH(QString, character);
    // The column is the heading's position in ImportHeadings(), which must line up with the Col
    // constants for the rows to be indexed by it.
    const int column = int(std::find(ImportHeadings().begin(), ImportHeadings().end(), heading) -
                           ImportHeadings().begin());
    // Three rows: the text at the limit, one character more, and far more.
    QString content = "社員番号,社員名," + heading + "\r\n";
    // text(n) is n characters long: an "a" followed by n - 1 copies of the character.
    const auto text = [&](int n) { return "a" + character.repeated(n - 1); };
    for (int n : {limit, limit + 1, 5000}) {
        const QString value = text(n);
        // The value goes in its own column. For 社員番号 it is the number, before a name; otherwise
        // the row has number A1 and, when needed, a name.
        content += column == ColNumber ? value + ",山田\r\n"
                   : column == ColName ? "A1," + value + "\r\n"
                                       : "A1,山田," + value + "\r\n";
    }
    const ImportCheck check = CheckEmployeeCsv(content.toUtf8());
    QCOMPARE(check.rows.size(), size_t(3));
    QStringList statuses;
    for (const ImportRow &row : check.rows)
        statuses << row[ColStatus];
    QCOMPARE(statuses, (QStringList{"", kStatusError, kStatusError}));
    QCOMPARE(check.errors, 2);
    // Texts are kept whole, refused or not.
    QCOMPARE(check.rows[0][column], text(limit));
    QCOMPARE(check.rows[1][column], text(limit + 1));
    QCOMPARE(check.rows[2][column], text(5000));
    const QString line = QStringLiteral("行目の%1が%2文字を超えています。").arg(heading).arg(limit);
    QCOMPARE(ImportErrorsMessage(check),
             "エラーが存在するので取込できません。\r\n3" + line + "\r\n4" + line);
}

// Each of the 23 records has one text one character over its limit of 20: the name on record 2, 役職
// on every other record.
void TstEmployeeCsv::checkErrorsListTheFirstTwentyLongTexts() {
    QString content = "社員番号,社員名,役職\r\n";
    for (int n = 1; n <= 23; ++n)
        content += QStringLiteral("A%1,%2,%3\r\n")
                       .arg(n)
                       .arg(QString(n == 2 ? 21 : 20, u'名'))
                       .arg(QString(n == 2 ? 20 : 21, u'役'));
    const QStringList lines = ImportErrorsMessage(CheckEmployeeCsv(content.toUtf8())).split("\r\n");
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QCOMPARE(lines[1], QStringLiteral("2行目の役職が20文字を超えています。"));
    QCOMPARE(lines[2], QStringLiteral("3行目の社員名が20文字を超えています。"));
    QCOMPARE(lines[20], QStringLiteral("21行目の役職が20文字を超えています。"));
    QCOMPARE(lines[21], QStringLiteral("ほか3件"));
}

void TstEmployeeCsv::checkMapsWorkTypesByTheirNames_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("workType");
    // Names match exactly, with no trimming or width folding. 嘱託 has ids 2 and 4, and the first
    // one, 2, wins.
    QTest::newRow("first") << "正社員" << 1;
    QTest::newRow("third") << "パート" << 3;
    QTest::newRow("a name given twice: the first") << "嘱託" << 2;
    // An empty category gets work type 0 and, unlike an unknown name, is not counted.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("unknown") << "役員" << 0;
    QTest::newRow("as written: spaces count") << " 正社員" << 0;
    QTest::newRow("as written: half-width kana") << "ﾊﾟｰﾄ" << 0;
}

void TstEmployeeCsv::checkMapsWorkTypesByTheirNames() {
    QFETCH(QString, category);
    QFETCH(int, workType);
    const std::vector<ImportWorkType> types{{1, "正社員"}, {2, "嘱託"}, {3, "パート"}, {4, "嘱託"}};
    // The category is quoted so the field reaches the check exactly as written, spaces included.
    const ImportCheck check = CheckEmployeeCsv(
        ("社員番号,社員名,社内身分\r\nA1,山田,\"" + category + "\"\r\n").toUtf8(), types);
    QCOMPARE(check.errors, 0);
    QCOMPARE(check.workTypes, std::vector<int>{workType});
    QCOMPARE(check.rows[0][ColCategory], category);
    // Only a non-empty category without an id counts as a missing work type and is named.
    const bool unknown = workType == 0 && !category.isEmpty();
    QCOMPARE(check.withoutWorkType, unknown ? 1 : 0);
    QCOMPARE(check.unknownWorkTypes, unknown ? QStringList{category} : QStringList{});
}

void TstEmployeeCsv::checkNamesEachUnknownWorkTypeOnce() {
    const std::vector<ImportWorkType> types{{1, "正社員"}, {3, "パート"}};
    QString content = "社員番号,社員名,社内身分\r\n"
                      "A1,山田,役員\r\nA2,鈴木,正社員\r\nA3,佐藤,その他\r\nA4,高橋,役員\r\n";
    ImportCheck check = CheckEmployeeCsv(content.toUtf8(), types);
    // 役員 appears twice but is named once. withoutWorkType counts rows, three here, not distinct
    // names.
    QCOMPARE(check.workTypes, (std::vector<int>{0, 1, 0, 0}));
    QCOMPARE(check.withoutWorkType, 3);
    QCOMPARE(ImportWorkTypeNotice(check),
             QStringLiteral("次の社内身分は就労形態に登録されていないため、就労形態なしで取り込み"
                            "ます。\r\n「役員」\r\n「その他」"));
    QCOMPARE(ImportDoneMessage(check), QStringLiteral("4件の社員データを取り込みました。\r\n"
                                                      "うち3件は就労形態なしで取り込みました。"));
    // This adds 21 more distinct unknown names, 23 in all. The notice lists the first 20 (役員, その他,
    // then 身分1 to 身分18) and ends with ほか3件.
    for (int n = 1; n <= 21; ++n)
        content += QStringLiteral("B%1,名,身分%1\r\n").arg(n);
    check = CheckEmployeeCsv(content.toUtf8(), types);
    const QStringList lines = ImportWorkTypeNotice(check).split("\r\n");
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QCOMPARE(lines[20], QStringLiteral("「身分18」"));
    QCOMPARE(lines[21], QStringLiteral("ほか3件"));

    // When every category is known, the notice is empty and the done message has no second
    // sentence.
    const ImportCheck known = CheckEmployeeCsv(
        QStringLiteral("社員番号,社員名,社内身分\r\nA1,山田,正社員\r\n").toUtf8(), types);
    QCOMPARE(ImportWorkTypeNotice(known), QString());
    QCOMPARE(ImportDoneMessage(known), QStringLiteral("1件の社員データを取り込みました。"));
}

// The export asks a Yes/No question with a fixed caption, then reports success. Every line ends
// with CR LF, so splitting leaves one empty last element, removed with takeLast. Data rows must
// follow SCOT order with 11 fields each, and more than 50 employees make the order check cover
// many rows.
void TstEmployeeCsv::exportWritesShiftJisOrderedByNumber() {
    TestProgram p;
    openProject();
    p.messages.answer(true);
    ExportEmployees();
    QCOMPARE(p.messages.texts(),
             (QStringList{"社員マスタを" + G().gAppPath + "CSVへ出力します。\r\nよろしいですか？",
                          kMsgExported}));
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("NXｳﾞｧﾙﾃﾝ"));
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);

    const QByteArray bytes = readFile(p.dir() + "/CSV/社員マスタ出力.CSV");
    QVERIFY(bytes.startsWith(EncodeCp932(kExportHeading) + "\r\n"));
    QVERIFY(bytes.endsWith("\r\n"));
    QString text;
    QVERIFY(DecodeCp932(bytes, text));
    QStringList lines = text.split("\r\n");
    QCOMPARE(lines.takeLast(), QString());
    const QStringList numbers = SqlColumn(
        DM().ACN2, "SELECT SCOT FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2018 ORDER BY SCOT");
    QCOMPARE(lines.size(), numbers.size() + 1);
    QVERIFY(numbers.size() > 50);
    for (int i = 0; i < numbers.size(); ++i) {
        QStringList fields;
        QVERIFY(ParseCsvLine(lines[i + 1], fields));
        QCOMPARE(fields.size(), 11);
        QCOMPARE(fields[0], numbers[i]);
    }
}

void TstEmployeeCsv::exportQuotesAndNoDate() {
    TestProgram p;
    openProject(7, 2030);
    // SCO order is the reverse of SCOT order here, so the output shows that rows are sorted by
    // SCOT.
    exec("INSERT INTO MSYAIN1 (KCO, HSCO, SCO, NENDO, SCOT, SNA, SEIHI, NYUHI, YAKU) VALUES "
         "(7, 0, 1, 2030, '0002', '大\"谷, 翔', 0, 20010401, '課長'), "
         "(7, 0, 2, 2030, '0001', 'ソニア', 19991231, 0, '')");
    exec("INSERT INTO MSYAIN2 (KCO, SCO, NENDO, SEIBETSU, TOUKYU, SM2, GAKU, SENKOU, KEIKEN) "
         "VALUES (7, 1, 2030, 0, 4, '正社員', '大卒', '法学', '営業'), "
         "(7, 2, 2030, 1, 9, 'パート', '', " + SqlText("a\r\nb\rc") + ", '')");
    p.messages.answer(true);
    ExportEmployees();
    QString text;
    QVERIFY(DecodeCp932(readFile(EmployeeExportPath()), text));
    // Every text is quoted with inner quotes doubled, and CR LF or CR inside a text becomes LF. A
    // zero date is written as "0" and others as yyyy/mm/dd. SEIBETSU 0 gives 男 and 1 gives 女, and
    // the grade comes last without quotes.
    QCOMPARE(text,
             kExportHeading +
                 "\r\n"
                 "\"0001\",\"ソニア\",\"\",\"女\",\"\",\"a\nb\nc\",\"\",\"パート\",\"1999/12/31\","
                 "\"0\",9\r\n"
                 "\"0002\",\"大\"\"谷, 翔\",\"課長\",\"男\",\"大卒\",\"法学\",\"営業\","
                 "\"正社員\",\"0\",\"2001/04/01\",4\r\n");
}

void TstEmployeeCsv::exportWritesFormulaTextsAsText() {
    TestProgram p;
    openProject(7, 2030);
    // The texts start with =, +, - and @, plus one that starts with an apostrophe and one that is
    // plain arithmetic with a digit first.
    exec("INSERT INTO MSYAIN1 (KCO, HSCO, SCO, NENDO, SCOT, SNA, SEIHI, NYUHI, YAKU) VALUES "
         "(7, 0, 1, 2030, '-12', " +
         SqlText("=cmd|' /C calc'!A0") + ", 0, 0, '+1+1')");
    exec("INSERT INTO MSYAIN2 (KCO, SCO, NENDO, SEIBETSU, TOUKYU, SM2, GAKU, SENKOU, KEIKEN) "
         "VALUES (7, 1, 2030, 0, 1, '@SUM(A1)', '-1+1', " +
         SqlText("'=x") + ", '1+1')");
    p.messages.answer(true);
    ExportEmployees();
    const QByteArray bytes = readFile(EmployeeExportPath());
    QString text;
    QVERIFY(DecodeCp932(bytes, text));
    // Texts after the number that start with =, +, - or @ get a leading apostrophe, and a leading
    // apostrophe is doubled. "1+1" and the number "-12" are left as they are.
    QCOMPARE(text, kExportHeading +
                       "\r\n"
                       "\"-12\",\"'=cmd|' /C calc'!A0\",\"'+1+1\",\"男\",\"'-1+1\",\"''=x\","
                       "\"1+1\",\"'@SUM(A1)\",\"0\",\"0\",1\r\n");
    // The import reads the texts back as they were.
    const ImportCheck check = CheckEmployeeCsv(bytes);
    QCOMPARE(check.rows.size(), size_t(1));
    const ImportRow &row = check.rows[0];
    // The import removes the one added apostrophe, so each text matches what was stored, "'=x"
    // included.
    QCOMPARE((QStringList{row[ColNumber], row[ColName], row[ColPosition], row[ColEducation],
                          row[ColMajor], row[ColExperience], row[ColCategory]}),
             (QStringList{"-12", "=cmd|' /C calc'!A0", "+1+1", "-1+1", "'=x", "1+1", "@SUM(A1)"}));
}

void TstEmployeeCsv::exportTellsWhatTheCodePageCannotHold() {
    TestProgram p;
    openProject(7, 2030);
    // 𠮷 and the emoji are outside code page 932; the wave dash has a code page 932 form.
    exec("INSERT INTO MSYAIN1 (KCO, HSCO, SCO, NENDO, SCOT, SNA, YAKU) VALUES "
         "(7, 0, 1, 2030, '0003', '𠮷野 花子', '課長'), "
         "(7, 0, 2, 2030, '0001', '山田 太郎', '主任〜'), "
         "(7, 0, 3, 2030, '0002', '佐藤 一郎', '😀')");
    exec("INSERT INTO MSYAIN2 (KCO, SCO, NENDO, SEIBETSU, TOUKYU, SM2, GAKU, SENKOU, KEIKEN) "
         "VALUES (7, 1, 2030, 1, 1, '正社員', '', '', ''), "
         "(7, 2, 2030, 0, 2, '', '', '', ''), "
         "(7, 3, 2030, 0, 3, '', '', '法学😀', '営業')");
    p.messages.answer(true);
    ExportEmployees();
    // Only the question and one final message appear: the list of replaced characters is appended
    // to the success message, not shown on its own.
    QCOMPARE(p.messages.entries.size(), 2);
    // Employees come in SCOT order, each followed by the names of its columns that lost
    // characters, and each lost character was written as "?".
    QCOMPARE(p.messages.lastText(),
             kMsgExported +
                 "\r\nただし、次の社員の項目にはShift_JISで表せない文字が有るため、その文字を"
                 "「?」で出力しました。\r\n"
                 "0002　佐藤 一郎　（役職、専攻）\r\n"
                 "0003　𠮷野 花子　（社員名）");
    QString text;
    QVERIFY(DecodeCp932(readFile(EmployeeExportPath()), text));
    // The character written with U+301C in the database comes back from the file as the full-width
    // tilde, not as "?".
    QVERIFY(text.contains("\"0001\",\"山田 太郎\",\"主任～\","));
    QVERIFY(text.contains("\"0002\",\"佐藤 一郎\",\"?\",\"男\",\"\",\"法学?\",\"営業\","));
    QVERIFY(text.contains("\"0003\",\"?野 花子\","));
}

// Only the first 20 employees are listed. The rest become one line ほか N名, so 300 gives 280.
void TstEmployeeCsv::exportListsTheFirstTwentyEmployees_data() {
    QTest::addColumn<int>("employees"); // each with a name the code page cannot hold
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("20") << 20 << "0020　𠮷 20　（社員名）";
    QTest::newRow("21") << 21 << "ほか1名";
    QTest::newRow("300") << 300 << "ほか280名";
}

void TstEmployeeCsv::exportListsTheFirstTwentyEmployees() {
    QFETCH(int, employees);
    QFETCH(QString, lastLine);
    TestProgram p;
    openProject(7, 2030);
    // The recursive query counts i from 1 to employees. SCOT takes the last four characters of
    // '0000' || i, so 7 becomes 0007. Every name starts with 𠮷, which the code page cannot hold.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                        "WHERE i < %1) INSERT INTO MSYAIN1 (KCO, HSCO, SCO, NENDO, SCOT, SNA) "
                        "SELECT 7, 0, i, 2030, substr('0000' || i, length('0000' || i) - 3), "
                        "'𠮷 ' || i FROM n")
             .arg(employees));
    // Each employee gets its MSYAIN2 row with the table's default values.
    exec("INSERT INTO MSYAIN2 (KCO, SCO, NENDO) SELECT KCO, SCO, NENDO FROM MSYAIN1 "
         "WHERE KCO = 7 AND NENDO = 2030");
    p.messages.answer(true);
    ExportEmployees();
    const QStringList lines = p.messages.lastText().split("\r\n");
    // The lines are the success message, the notice line, 20 employees, and one more line only
    // when over 20 need listing.
    QCOMPARE(lines.size(), 2 + 20 + (employees > 20 ? 1 : 0));
    QCOMPARE(lines[2], QStringLiteral("0001　𠮷 1　（社員名）"));
    QCOMPARE(lines.last(), lastLine);
}

void TstEmployeeCsv::exportNeedsYes() {
    TestProgram p;
    openProject();
    // Without answer(true) the question gets No, so only the question is shown and no file is
    // written.
    ExportEmployees(); // the recorder answers No
    QCOMPARE(p.messages.entries.size(), 1);
    QVERIFY(!QFile::exists(EmployeeExportPath()));
}

void TstEmployeeCsv::exportWithoutEmployees() {
    TestProgram p;
    // Company 1 has no employees in 2030, so the export says so and writes nothing.
    openProject(1, 2030);
    p.messages.answer(true);
    ExportEmployees();
    QCOMPARE(p.messages.lastText(), QStringLiteral("社員マスタは有りません。"));
    QVERIFY(!QFile::exists(EmployeeExportPath()));
}

void TstEmployeeCsv::exportFailureIsReported() {
    TestProgram p;
    openProject();
    // A folder at the file's path makes the write fail; the message is the failure text followed
    // by the path.
    QVERIFY(QDir().mkpath(EmployeeExportPath())); // a folder where the file should go
    p.messages.answer(true);
    ExportEmployees();
    QCOMPARE(p.messages.lastText(), kMsgExportFailed + EmployeeExportPath());
}

void TstEmployeeCsv::exportFailureLeavesNoPartialFile_data() {
    addWriteFaultRows();
}

void TstEmployeeCsv::exportFailureLeavesNoPartialFile() {
    QFETCH(WriteFault, fault);
    TestProgram p;
    openProject();
    // WriteFaultSetup applies one kind of write fault to the export path. The row is skipped where
    // that fault cannot be made.
    WriteFaultSetup setup(fault, EmployeeExportPath());
    if (!setup.unavailable().isEmpty()) QSKIP(qPrintable(setup.unavailable()));
    p.messages.answer(true);
    int written = 0;
    // Inside the fault, both the export command and a direct WriteEmployeeCsv run. The direct call
    // must return -1, and no partial or temporary file may remain.
    setup.run([&] {
        ExportEmployees();
        written = WriteEmployeeCsv();
    });
    // Only the question and the failure message, with the path in native separators, may be shown.
    QCOMPARE(p.messages.texts().size(), 2);
    QCOMPARE(p.messages.lastText(),
             kMsgExportFailed + QDir::toNativeSeparators(EmployeeExportPath()));
    QCOMPARE(written, -1);
    QCOMPARE(setup.leftovers(), QString());
}

// The export's question and message; the employees in the export's order, numbers with their
// leading zeros as texts, dates as date cells, the grade a number, formulas as plain texts.
void TstEmployeeCsv::workbookKeepsCodesAsTextAndDatesAsDates() {
    TestProgram p;
    openProject(7, 2030);
    exec("INSERT INTO MSYAIN1 (KCO, HSCO, SCO, NENDO, SCOT, SNA, SEIHI, NYUHI, YAKU) VALUES "
         "(7, 0, 1, 2030, '0000064', '大\"谷, 翔', 0, 20010401, '=1+1'), "
         "(7, 0, 2, 2030, '0000001', 'ソニア', 19991231, 0, '')");
    exec("INSERT INTO MSYAIN2 (KCO, SCO, NENDO, SEIBETSU, TOUKYU, SM2, GAKU, SENKOU, KEIKEN) "
         "VALUES (7, 1, 2030, 0, 4, '正社員', '大卒', '法学', '営業'), "
         "(7, 2, 2030, 1, 9, 'パート', '', " +
         SqlText("a\r\nb\rc") + ", '')");
    // With no answer given the question gets No: the workbook is not written, and the question
    // uses the CSV export's text.
    ExportEmployeesXlsx();
    QCOMPARE(p.messages.texts(),
             QStringList{"社員マスタを" + G().gAppPath + "CSVへ出力します。\r\nよろしいですか？"});
    QVERIFY(!QFile::exists(EmployeeExportXlsxPath()));
    p.messages.answer(true);
    ExportEmployeesXlsx();
    QCOMPARE(p.messages.lastText(), kMsgExported);
    QCOMPARE(EmployeeExportXlsxPath(), G().gAppPath + "CSV/社員マスタ出力.xlsx");
    XlsxReadBack book;
    QVERIFY(book.load(EmployeeExportXlsxPath()));
    // Row 1 is the heading, bold and frozen. book.cell takes a 1-based row and a 0-based column.
    QCOMPARE(book.rowValues(1).join(','), kExportHeading);
    QVERIFY(book.cell(1, 0).bold);
    QCOMPARE(book.frozenRows, 1);
    QCOMPARE(book.paneState, "frozen");
    QCOMPARE(book.rows.size(), 3); // the heading and the two employees, no more
    // 1999-12-31 and 2001-04-01 as days since 1899-12-30.
    QCOMPARE(book.rowValues(2), (QStringList{"0000001", "ソニア", "", "女", "", "a\nb\nc", "",
                                             "パート", "36525", "", "9"}));
    QCOMPARE(book.rowValues(3), (QStringList{"0000064", "大\"谷, 翔", "=1+1", "男", "大卒", "法学",
                                             "営業", "正社員", "", "36982", "4"}));
    // Type "s" stores the numbers as text, so leading zeros survive. "=1+1" is also a text cell,
    // kept without the apostrophe the CSV adds.
    for (int row : {2, 3})
        QCOMPARE(book.cell(row, 0).type, "s");
    QCOMPARE(book.cell(3, 2).type, "s");
    QCOMPARE(book.cell(2, 8).format, "yyyy/mm/dd");
    QCOMPARE(book.cell(3, 9).format, "yyyy/mm/dd");
    // The grade cell has no type, so it is a number.
    QCOMPARE(book.cell(2, 10).type, "");
}

void TstEmployeeCsv::workbookFailureLeavesNoPartialFile_data() {
    addWriteFaultRows();
}

void TstEmployeeCsv::workbookFailureLeavesNoPartialFile() {
    QFETCH(WriteFault, fault);
    TestProgram p;
    openProject();
    // This is the CSV fault test again, applied to the workbook path, with the workbook's own
    // failure message.
    WriteFaultSetup setup(fault, EmployeeExportXlsxPath());
    if (!setup.unavailable().isEmpty()) QSKIP(qPrintable(setup.unavailable()));
    p.messages.answer(true);
    int written = 0;
    setup.run([&] {
        ExportEmployeesXlsx();
        written = WriteEmployeeXlsx();
    });
    QCOMPARE(p.messages.texts().size(), 2);
    QCOMPARE(p.messages.lastText(),
             kMsgXlsxFailed + QDir::toNativeSeparators(EmployeeExportXlsxPath()));
    QCOMPARE(written, -1);
    QCOMPARE(setup.leftovers(), QString());
}

// QTEST_GUILESS_MAIN makes a main with a core application and no GUI. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstEmployeeCsv)
#include "tst_employee_csv.moc"
