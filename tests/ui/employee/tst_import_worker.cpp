// The employee import screen: file choice, the check into the preview grid, replacing and
// adding employees, and that a failed import leaves the employees as they were.

#include "import_worker.h"
#include "loaders.h"
#include "screen_kit.h"
#include "state.h"
#include "test_program.h"
#include "utilities.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// QVERIFY2 returns only from this helper, so a failed statement marks the test failed while the
// calling test goes on with its next step.
void exec(const QString &sql) {
    QVERIFY2(RunSql(DM().Query22, sql, 'E'), qPrintable(sql));
}

// Returns an empty path when the file cannot be opened for writing, so a later check of that path
// fails on the screen's file-name messages. The write's result is not checked.
QString writeFile(const TestProgram &p, const QString &name, const QByteArray &bytes) {
    const QString path = p.dir() + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return path;
}

// Gives an empty array when the file cannot be opened, rather than failing.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every stored value of the project's employees, in key order.
QString employeesFingerprint() {
    // Each value quoted, so NULL and an empty text differ.
    const QString quote = TestingOnServer() ? "quote_nullable" : "quote";
    // The inner join on KCO, NENDO and SCO gives one line per employee found in both tables.
    // Comparing two fingerprints therefore detects a changed value, an added or removed employee,
    // or a changed order of codes.
    return SqlColumn(DM().ACN2, QStringLiteral(
                                    "SELECT %1(S1.SCO) || %1(SCOT) || %1(SNA) || "
                                    "%1(SEIHI) || %1(NYUHI) || %1(YAKU) || %1(TCO) || "
                                    "%1(NEWDAY1) || %1(SEIBETSU) || %1(TOUKYU) || "
                                    "%1(SM1) || %1(SM2) || %1(GAKU) || %1(KEIKEN) "
                                    "FROM MSYAIN1 S1 JOIN MSYAIN2 S2 ON S2.KCO = S1.KCO AND "
                                    "S2.NENDO = S1.NENDO AND S2.SCO = S1.SCO "
                                    "WHERE S1.KCO = 1 AND S1.NENDO = 2018 ORDER BY S1.SCO")
                                    .arg(quote))
        .join('\n');
}

// The table name is spliced into the SQL text, so pass only literal table names. The count comes
// back as text, so callers compare it with strings such as "14".
QString employeeCount(const char *table = "MSYAIN1") {
    return SqlValue(DM().ACN2,
                    QStringLiteral("SELECT count(*) FROM %1 WHERE KCO = 1 AND NENDO = 2018")
                        .arg(QLatin1String(table)));
}

// The stored value of a column of the employee with that code.
QString stored(const char *column, int sco) {
    // Both tables are joined, so the column may belong to either one, as SNA and GAKU do.
    return SqlValue(DM().ACN2, QStringLiteral("SELECT %1 FROM MSYAIN1 S1 JOIN MSYAIN2 S2 ON "
                                              "S2.KCO = S1.KCO AND S2.NENDO = S1.NENDO AND "
                                              "S2.SCO = S1.SCO WHERE S1.KCO = 1 AND "
                                              "S1.NENDO = 2018 AND S1.SCO = %2")
                                   .arg(QLatin1String(column))
                                   .arg(sco));
}

// Keeps employees 1..12 of the project.
void keepTwelve() {
    // Both tables are cut the same way, so the joined fingerprint and the per-table counts stay in
    // step. The add tests rely on this and expect the first added employee at code 13.
    exec("DELETE FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2018 AND SCO > 12");
    exec("DELETE FROM MSYAIN2 WHERE KCO = 1 AND NENDO = 2018 AND SCO > 12");
}

// The import screen, shown, with helpers that click its buttons.
struct Screen {
    // The screen is owned by this struct and is destroyed with it at the end of each test.
    TfrmImportWorker w;
    // Waiting for exposure makes sure the window is really on screen before QTest sends mouse
    // clicks to its buttons. A failed QVERIFY here leaves only the constructor.
    Screen() {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    // findChild returns null when no child has that object name. button() does not check for this,
    // but click() and the tests do.
    QPushButton *button(const char *name) { return w.findChild<QPushButton *>(name); }
    QLineEdit *fileName() { return w.findChild<QLineEdit *>("EB_FileName"); }
    QTableView *grid() { return w.findChild<QTableView *>("GRDCowork"); }
    void click(const char *name) {
        QPushButton *b = button(name);
        QVERIFY(b);
        // Qt ignores a click on a disabled button. Checking first makes such a click fail the test
        // instead of passing silently.
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Any message the check raises is recorded in the TestProgram's message recorder, which the
    // tests read afterwards.
    void check(const QString &path) {
        fileName()->setText(path);
        click("BTN_Check");
    }
    // Import counts as possible only when both the replace and the add button are enabled.
    bool canImport() { return button("BTN_Rep")->isEnabled() && button("BTN_Add")->isEnabled(); }
    // A row or column outside the model gives an invalid index, whose data reads as an empty
    // string. refusedFiles relies on this when it asks about the second row.
    QString cell(int row, int column, int role = Qt::DisplayRole) {
        return grid()->model()->index(row, column).data(role).toString();
    }
};

// The twelve headings in the order the test files use. The grid shows sixteen columns in another
// order.
const QString kHeading = QStringLiteral(
    "社員番号,社員名,役職,性別,学歴,専攻,職務経験,社内身分,生年月日,入社日,賃金等級,公的資格");
} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows QTest runs its
// namesake with. Every test starts with its own TestProgram and openSample(), so none depends on
// data left by another.
class TstImportWorker : public QObject {
    Q_OBJECT
private slots:
    void screenHasItsControls();
    void chooseFileThroughDialog();
    void fileNameMissing_data();
    void fileNameMissing();
    void refusedFiles_data();
    void refusedFiles();
    void addStoresTheFieldsAfterTheHighestCode();
    void replaceNumbersFromOne();
    void raggedRowsImport();
    void cancelKeepsEmployees_data();
    void cancelKeepsEmployees();
    void cellOfSeveralLines_data();
    void cellOfSeveralLines();
    void encodings_data();
    void encodings();
    void exportThenImportGivesTheSameFile();
    void failedRowKeepsNothing_data();
    void failedRowKeepsNothing();
    void failedRowNamesTheLineItStartsOn();
    void longTextsAreRefusedWithTheirRow();
    void previewNeverCutsACharacterInTwo();
    void workTypesByTheCompanysNames();
    void importedEmployeesAreWholeRows();
};

void TstImportWorker::screenHasItsControls() {
    TestProgram p;
    openSample();
    Screen s;
    QCOMPARE(s.w.windowTitle(), QStringLiteral("社員マスタの取込"));
    QCOMPARE(s.button("BTN_Rep")->text(),
             QStringLiteral("現在登録されている内容を削除して取り込む"));
    QCOMPARE(s.button("BTN_Add")->text(),
             QStringLiteral("現在登録されている内容に追加して取り込む"));
    QVERIFY(!s.canImport());
    // The file-name field must accept at most 255 typed characters.
    QCOMPARE(TypedLimit(s.fileName()), 255);
    QAbstractItemModel *m = s.grid()->model();
    QCOMPARE(m->columnCount(), 16);
    QStringList headings;
    for (int c = 0; c < m->columnCount(); ++c)
        headings << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{"状態", "社員名", "社員番号", "本支店ID", "職務ID", "役職",
                                    "性別", "学歴", "専攻", "職務経験", "社内身分", "生年月日",
                                    "入社日", "賃金等級", "配属", "公的資格"}));
}

void TstImportWorker::chooseFileThroughDialog() {
    TestProgram p;
    openSample();
    Screen s;
    // The recorder hands this path to the next open-file dialog. The second click below gets no
    // queued answer, so its dialog is cancelled.
    p.messages.answerFile("/tmp/a.csv");
    s.click("BTN_SelectFile");
    QCOMPARE(s.fileName()->text(), QStringLiteral("/tmp/a.csv"));
    QCOMPARE(p.messages.entries.last().kind, MessageRecorder::Kind::OpenFile);
    QCOMPARE(p.messages.entries.last().caption, QStringLiteral("社員マスタCSVファイルの選択"));
    s.click("BTN_SelectFile"); // cancelled: the name stays
    QCOMPARE(s.fileName()->text(), QStringLiteral("/tmp/a.csv"));
}

void TstImportWorker::fileNameMissing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "ファイル名を入力して下さい。";
    QTest::newRow("spaces") << "   "
                            << "ファイル名を入力して下さい。";
    QTest::newRow("no such file") << "nothing.csv"
                                  << "指定されたファイルは存在しません。";
    QTest::newRow("folder") << "CSV"
                            << "指定されたファイルは存在しません。";
}

void TstImportWorker::fileNameMissing() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    Screen s;
    // Blank names are passed unchanged, so the screen itself must treat spaces as empty. Other
    // names are looked up in the test's directory, where the folder row names a directory that
    // must be refused like a missing file.
    s.check(name.trimmed().isEmpty() ? name : p.dir() + "/" + name);
    // Exactly one message, and no second one after it.
    QCOMPARE(p.messages.texts(), QStringList{message});
    QVERIFY(!s.canImport());
}

void TstImportWorker::refusedFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // "@" stands for the file's path
    QTest::addColumn<int>("errorRow");    // -1: no row marked
    // The good row has two quoted fields and ten empty ones, twelve fields in all, matching the
    // heading.
    const QByteArray heading = EncodeCp932(kHeading + "\r\n");
    const QByteArray good = EncodeCp932("\"A1\",\"山田\",,,,,,,,,,\r\n");
    const QString noData = QStringLiteral("@　にはデータが有りません。");
    const QString noHeading = QStringLiteral("有効な項目名がありません。");
    const QString hasErrors = QStringLiteral("エラーが存在するので取込できません。");
    // Deterministic filler bytes, not text. For example, i = 0 gives 11 and i = 1 gives 84.
    QByteArray binary(2048, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 73 + 11) & 0xFF);

    // Rows with errorRow -1 expect the grid to stay empty.
    QTest::newRow("empty file") << QByteArray() << noData << -1;
    QTest::newRow("heading only") << heading << noData << -1;
    QTest::newRow("no known heading") << EncodeCp932("氏名,番号\r\n山田,1\r\n") << noHeading << -1;
    QTest::newRow("not text") << binary << noHeading << -1;
    // One megabyte with no line break at all, so no heading can be found.
    QTest::newRow("1 MB line") << QByteArray(1 << 20, 'a') << noHeading << -1;
    // The eleventh field is the wage grade. A grade of 10 is refused, while grade 3 is accepted in
    // the add tests. The good row is grid row 0 and the bad one row 1.
    QTest::newRow("grade 10") << heading + good + EncodeCp932("A2,鈴木,,,,,,,,,10,\r\n")
                              << hasErrors << 1;
    QTest::newRow("unterminated quote")
        << heading + good + EncodeCp932("A2,\"鈴木,,,,,,,,,,\r\n") << hasErrors << 1;
    // The one-field row comes first here, so the error is marked on row 0.
    QTest::newRow("fewer fields, name missing")
        << heading + EncodeCp932("A2\r\n") + good << hasErrors << 0;
    // These raw bytes are not passed through the encoder, so the name field is not valid CP932.
    QTest::newRow("invalid shift_jis") << heading + good + "A2,\x82\x7F\x82,,,,,,,,,,\r\n"
                                       << hasErrors << 1;
    // A data line of a million commas is marked as an error, while the good row after it is still
    // read.
    QTest::newRow("1 MB data line")
        << heading + QByteArray(1 << 20, ',') + "\r\n" + good << hasErrors << 0;
}

void TstImportWorker::refusedFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(int, errorRow);
    TestProgram p;
    openSample();
    const QString before = employeesFingerprint();
    const QString path = writeFile(p, "in.csv", content);
    Screen s;
    s.check(path);
    // Each "@" is replaced by the real path, and this must be the only message.
    QCOMPARE(p.messages.texts(), QStringList{QString(message).replace("@", path)});
    QVERIFY(!s.canImport());
    // Each erroneous case has two data rows, so 1 - errorRow is the other row. For example,
    // errorRow 1 means row 0 must have an empty status.
    if (errorRow >= 0) {
        QCOMPARE(s.cell(errorRow, 0), QStringLiteral("ERROR"));
        QCOMPARE(s.cell(1 - errorRow, 0), QString());
    } else {
        QCOMPARE(s.grid()->model()->rowCount(), 0);
    }
    // A refused check must store nothing.
    QCOMPARE(employeesFingerprint(), before);
}

void TstImportWorker::addStoresTheFieldsAfterTheHighestCode() {
    TestProgram p;
    openSample();
    keepTwelve();
    // The first row quotes every text, including a comma inside the name, gives the gender as TRUE
    // and leaves the birth date empty. The second row is unquoted and uses 女性.
    const QString path = writeFile(
        p, "add.csv",
        EncodeCp932(kHeading + "\r\n"
                               "\"0101\",\"山田, 太郎\",\"課長\",TRUE,\"大卒\",\"法学\",\"営業\","
                               "\"正社員\",,2003/4/1,3,\"簿記2級\"\r\n"
                               "0102,花子,,女性,,,,パート,1990/12/31,,,\r\n"));
    Screen s;
    s.check(path);
    QVERIFY(p.messages.texts().isEmpty());
    QVERIFY(s.canImport());
    QCOMPARE(s.cell(0, 1), QStringLiteral("山田, 太郎"));
    QCOMPARE(s.cell(0, 2), QStringLiteral("0101"));
    // Column 6 is gender: TRUE is shown as 男 and 女性 as 女.
    QCOMPARE(s.cell(0, 6), QStringLiteral("男"));
    QCOMPARE(s.cell(1, 6), QStringLiteral("女"));

    // The add button first asks an OK/Cancel question, which this answer accepts.
    p.messages.answer(true);
    s.click("BTN_Add");
    QCOMPARE(p.messages.texts(),
             (QStringList{kAskImportAdd, QStringLiteral("2件の社員データを取り込みました。")}));
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::OkCancel);
    QVERIFY(!s.canImport());
    // The 12 kept employees plus 2 added gives 14, in both tables.
    QCOMPARE(employeeCount(), QStringLiteral("14"));
    QCOMPARE(employeeCount("MSYAIN2"), QStringLiteral("14"));

    // The first added row takes code 13, one past the highest kept code of 12. The file's own
    // number is kept in SCOT.
    QCOMPARE(stored("SNA", 13), QStringLiteral("山田, 太郎"));
    QCOMPARE(stored("SCOT", 13), QStringLiteral("0101"));
    QCOMPARE(stored("YAKU", 13), QStringLiteral("課長"));
    // 男 is stored as 0 and 女 as 1. An empty date is stored as 0, and a date as yyyymmdd, so
    // 2003/4/1 becomes 20030401. Grade 3 goes to both TCO and TOUKYU.
    QCOMPARE(stored("SEIBETSU", 13), QStringLiteral("0"));
    QCOMPARE(stored("SEIHI", 13), QStringLiteral("0"));
    QCOMPARE(stored("NYUHI", 13), QStringLiteral("20030401"));
    QCOMPARE(stored("TCO", 13), QStringLiteral("3"));
    QCOMPARE(stored("TOUKYU", 13), QStringLiteral("3"));
    QCOMPARE(stored("SM1", 13), QStringLiteral("1")); // the company's 正社員
    QCOMPARE(stored("SM2", 13), QStringLiteral("正社員"));
    QCOMPARE(stored("GAKU", 13), QStringLiteral("大卒"));
    QCOMPARE(stored("SENKOU", 13), QStringLiteral("法学"));
    QCOMPARE(stored("KEIKEN", 13), QStringLiteral("営業"));
    QCOMPARE(stored("KSIKAKU", 13), QStringLiteral("簿記2級"));
    QCOMPARE(stored("HSCO", 13), QStringLiteral("0"));
    // NEWDAY1 holds the day of the import, written as yyyy/MM/dd.
    QCOMPARE(stored("NEWDAY1", 13), QDate::currentDate().toString("yyyy/MM/dd"));

    QCOMPARE(stored("SNA", 14), QStringLiteral("花子"));
    QCOMPARE(stored("SEIBETSU", 14), QStringLiteral("1"));
    QCOMPARE(stored("SEIHI", 14), QStringLiteral("19901231"));
    QCOMPARE(stored("NYUHI", 14), QStringLiteral("0"));
    QCOMPARE(stored("TOUKYU", 14), QStringLiteral("0"));
    // パート is matched to work type 3 of the sample company.
    QCOMPARE(stored("SM1", 14), QStringLiteral("3"));
}

void TstImportWorker::replaceNumbersFromOne() {
    TestProgram p;
    openSample();
    // Only two columns, in an order other than kHeading's, are enough for an import.
    const QString path =
        writeFile(p, "rep.csv", EncodeCp932("社員名,社員番号\r\nA,1\r\nB,2\r\nC,3\r\n"));
    Screen s;
    s.check(path);
    p.messages.answer(true);
    s.click("BTN_Rep");
    QCOMPARE(p.messages.texts(),
             (QStringList{kAskImportReplace, QStringLiteral("3件の社員データを取り込みました。")}));
    // Replacing deletes the year's employees and numbers the file's rows from 1, in file order.
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT SCO || SNA FROM MSYAIN1 WHERE KCO = 1 AND "
                                  "NENDO = 2018 ORDER BY SCO"),
             (QStringList{"1A", "2B", "3C"}));
    QCOMPARE(employeeCount("MSYAIN2"), QStringLiteral("3"));
    // The other year of the company is untouched.
    QVERIFY(
        SqlValue(DM().ACN2, "SELECT count(*) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2017").toInt() >
        50);
}

void TstImportWorker::raggedRowsImport() {
    TestProgram p;
    openSample();
    keepTwelve();
    // Twenty characters, the longest name accepted elsewhere.
    const QString longName(20, QChar(u'長'));
    // The first row has only two fields. The second has two fields beyond the twelve, one of them
    // a quoted "x,y". The third has eight fields. All must import without a message.
    const QString path =
        writeFile(p, "ragged.csv",
                  EncodeCp932(kHeading +
                              "\r\n"
                              "A1,鈴木\r\n"
                              "A2,佐藤,課長,男,大卒,法学,営業,正社員,1990/1/2,2012/4/1,3,"
                              "簿記,余分,\"x,y\"\r\n"
                              "A3," +
                              longName + ",,,,,,パート\r\n"));
    Screen s;
    s.check(path);
    QCOMPARE(p.messages.texts(), QStringList{});
    QVERIFY(s.canImport());
    p.messages.answer(true);
    s.click("BTN_Add");
    QCOMPARE(employeeCount(), QStringLiteral("15"));
    QCOMPARE(stored("SNA", 13), QStringLiteral("鈴木"));
    QCOMPARE(stored("YAKU", 13), QString());
    // A missing gender is stored as 1, the same as 女, and a missing grade as 0.
    QCOMPARE(stored("SEIBETSU", 13), QStringLiteral("1"));
    QCOMPARE(stored("TOUKYU", 13), QStringLiteral("0"));
    QCOMPARE(stored("KSIKAKU", 13), QString());
    QCOMPARE(stored("KSIKAKU", 14), QStringLiteral("簿記"));
    QCOMPARE(stored("TOUKYU", 14), QStringLiteral("3"));
    QCOMPARE(stored("SNA", 15), longName);
    QCOMPARE(stored("SM2", 15), QStringLiteral("パート"));
}

void TstImportWorker::cancelKeepsEmployees_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("replace") << "BTN_Rep";
    QTest::newRow("add") << "BTN_Add";
}

void TstImportWorker::cancelKeepsEmployees() {
    QFETCH(QString, button);
    TestProgram p;
    openSample();
    const QString before = employeesFingerprint();
    const QString path = writeFile(p, "c.csv", EncodeCp932("社員名,社員番号\r\nA,1\r\n"));
    Screen s;
    s.check(path);
    // No answer is queued, so the import question is cancelled.
    s.click(qPrintable(button)); // the recorder answers Cancel
    // The question is the only message, so the check itself raised none.
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(employeesFingerprint(), before);
}

void TstImportWorker::cellOfSeveralLines_data() {
    QTest::addColumn<QString>("lineBreak"); // inside the cell; records end in CR LF
    QTest::newRow("lf, as spreadsheet programs write it") << "\n";
    QTest::newRow("cr lf, as csv libraries write a text with it") << "\r\n";
}

void TstImportWorker::cellOfSeveralLines() {
    QFETCH(QString, lineBreak);
    TestProgram p;
    openSample();
    keepTwelve();
    // Quotes only where a cell needs them, as a standard CSV writer puts them.
    const QString path =
        writeFile(p, "lines.csv",
                  EncodeCp932(kHeading +
                              "\r\n"
                              "0101,山田 花子,総務部,女,大卒,\"英文学" +
                              lineBreak +
                              "第二外国語\",\"営業,\"\"企画\"\"\",正社員,1990/4/1,2013/4/1,3,\r\n"
                              "0102,鈴木 一郎,,男,,,,,,,,\r\n"));
    Screen s;
    s.check(path);
    QCOMPARE(p.messages.texts(), QStringList{});
    QVERIFY(s.canImport());
    // Two rows shows that the quoted line break did not split the record.
    QCOMPARE(s.grid()->model()->rowCount(), 2);
    QCOMPARE(s.cell(0, ColStatus), QString());
    QCOMPARE(s.cell(0, ColName), QStringLiteral("山田 花子"));
    // The cell shows ↵ in place of the break, while the tooltip gives the real text. With the CR
    // LF row the tooltip and the stored value still hold only \n, so a break inside a cell is
    // stored as LF.
    QCOMPARE(s.cell(0, ColMajor), QStringLiteral("英文学↵第二外国語"));
    QCOMPARE(s.cell(0, ColMajor, Qt::ToolTipRole), QStringLiteral("英文学\n第二外国語"));
    QCOMPARE(s.cell(0, ColExperience), QStringLiteral("営業,\"企画\""));
    QCOMPARE(s.cell(1, ColName), QStringLiteral("鈴木 一郎"));
    // A one-line cell has no tooltip.
    QCOMPARE(s.cell(1, ColName, Qt::ToolTipRole), QString());

    p.messages.answer(true);
    s.click("BTN_Add");
    QCOMPARE(stored("SENKOU", 13), QStringLiteral("英文学\n第二外国語"));
    QCOMPARE(stored("KEIKEN", 13), QStringLiteral("営業,\"企画\""));
    QCOMPARE(stored("TOUKYU", 13), QStringLiteral("3"));
    QCOMPARE(stored("SNA", 14), QStringLiteral("鈴木 一郎"));
}

void TstImportWorker::encodings_data() {
    QTest::addColumn<QByteArray>("content");
    // The same text in three encodings, with ソ, half-width katakana and ～.
    const QString text =
        QStringLiteral("社員番号,社員名,役職\r\n\"ソ001\",\"表 ﾊﾝｶｸ\",\"主任～\"\r\n");
    QTest::newRow("shift_jis") << EncodeCp932(text);
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void TstImportWorker::encodings() {
    QFETCH(QByteArray, content);
    TestProgram p;
    openSample();
    keepTwelve();
    Screen s;
    s.check(writeFile(p, "enc.csv", content));
    p.messages.answer(true);
    s.click("BTN_Add");
    // Each encoding must give the same stored texts, and the BOM must not reach the stored number.
    QCOMPARE(stored("SCOT", 13), QStringLiteral("ソ001"));
    QCOMPARE(stored("SNA", 13), QStringLiteral("表 ﾊﾝｶｸ"));
    QCOMPARE(stored("YAKU", 13), QStringLiteral("主任～"));
}

void TstImportWorker::exportThenImportGivesTheSameFile() {
    TestProgram p;
    openSample();
    // Texts that need quoting, doubled quotes, a leading backslash and a ソ (its second byte
    // is a backslash in Shift_JIS).
    exec("UPDATE MSYAIN1 SET SNA = '\\\"ソ\"\", 一郎', YAKU = 'a,b', SEIHI = 0 "
         "WHERE KCO = 1 AND NENDO = 2018 AND SCO = 1");
    exec("UPDATE MSYAIN2 SET GAKU = '\"', SENKOU = ',', KEIKEN = '', SM2 = '\\x' "
         "WHERE KCO = 1 AND NENDO = 2018 AND SCO = 1");
    // Texts of several lines keep their line breaks, as "\n".
    exec("UPDATE MSYAIN2 SET SENKOU = " + SqlText("法学\n\"経済\"") +
         ", KEIKEN = " + SqlText("営業\r\n\r\n企画") + " WHERE KCO = 1 AND NENDO = 2018 AND SCO = 2");
    QCOMPARE(stored("SNA", 1), QStringLiteral("\\\"ソ\"\", 一郎"));
    // Replacing renumbers the codes, so employee 2 is found again afterwards by this SCOT value.
    const QString number2 = stored("SCOT", 2);
    p.messages.answer(true);
    // The export asks a question first, which the queued answer accepts.
    ExportEmployees();
    const QByteArray first = readFile(EmployeeExportPath());
    // Each quote in the name is doubled and the field is wrapped in quotes: \"ソ"", 一郎 is written
    // as "\""ソ"""", 一郎". "a,b" is quoted for its comma.
    QVERIFY(first.contains(EncodeCp932(",\"\\\"\"ソ\"\"\"\", 一郎\",\"a,b\",")));
    // More than a few rows must have been exported.
    QVERIFY(first.size() > 1000);
    const QString count = employeeCount();

    const QString copy = writeFile(p, "copy.csv", first);
    Screen s;
    s.check(copy);
    QVERIFY(s.canImport());
    p.messages.answer(true);
    s.click("BTN_Rep");
    QCOMPARE(employeeCount(), count);
    const int sco2 = SqlValue(DM().ACN2, QStringLiteral("SELECT SCO FROM MSYAIN1 WHERE KCO = 1 "
                                                        "AND NENDO = 2018 AND SCOT = '%1'")
                                             .arg(number2))
                         .toInt();
    QCOMPARE(stored("SENKOU", sco2), QStringLiteral("法学\n\"経済\""));
    // The CR LF breaks come back as LF: 営業\r\n\r\n企画 is stored as 営業\n\n企画.
    QCOMPARE(stored("KEIKEN", sco2), QStringLiteral("営業\n\n企画"));

    p.messages.answer(true);
    ExportEmployees();
    // A second export of the imported data must match the first byte for byte.
    QCOMPARE(readFile(EmployeeExportPath()), first);
}

void TstImportWorker::failedRowKeepsNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("replace") << "BTN_Rep";
    QTest::newRow("add") << "BTN_Add";
}

void TstImportWorker::failedRowKeepsNothing() {
    QFETCH(QString, button);
    TestProgram p;
    openSample();
    // The rule named "refuse" turns down any MSYAIN2 insert whose GAKU is 失敗.
    RefuseWrites(DM().ACN2, "refuse", "INSERT", "MSYAIN2", "NEW.GAKU = '失敗'");
    const QString before = employeesFingerprint();
    const QString path = writeFile(
        p, "f.csv", EncodeCp932("社員名,社員番号,学歴\r\nA,1,\r\n\r\nB,2,失敗\r\nC,3,\r\n"));
    Screen s;
    s.check(path);
    QVERIFY(s.canImport());
    p.messages.answer(true);
    s.click(qPrintable(button));
    // Row A, written before B failed, must be gone too.
    QCOMPARE(employeesFingerprint(), before);
    const QStringList texts = p.messages.texts();
    // Three messages: the import question, the SQL error and the import error.
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[1], QStringLiteral("ＳＱＬ処理で不明なエラーが発生しました。"));
    QVERIFY2(texts[2].startsWith(kMsgImportDbError) && texts[2].contains("4行目"),
             qPrintable(texts[2]));
    // The database is usable afterwards: the same file without the failing row imports.
    AllowWrites(DM().ACN2, "refuse", "MSYAIN2");
    // The same screen checks the file again once the rule is lifted.
    s.check(path);
    p.messages.answer(true);
    s.click(qPrintable(button));
    QVERIFY(employeesFingerprint() != before);
}

void TstImportWorker::failedRowNamesTheLineItStartsOn() {
    TestProgram p;
    openSample();
    // The refused value holds LF, the form a break inside a cell is stored in.
    RefuseWrites(DM().ACN2, "refuse", "INSERT", "MSYAIN2", "NEW.GAKU = '失\n敗'");
    const QString path = writeFile(p, "f.csv",
                                   EncodeCp932("社員名,社員番号,学歴\r\n\"A\r\nB\",1,\r\n"
                                               "C,2,\"失\r\n敗\"\r\nD,3,\r\n"));
    Screen s;
    s.check(path);
    QVERIFY(s.canImport());
    p.messages.answer(true);
    s.click("BTN_Add");
    const QString last = p.messages.lastText();
    QVERIFY2(last.startsWith(kMsgImportDbError) && last.contains("4行目"), qPrintable(last));
}

void TstImportWorker::longTextsAreRefusedWithTheirRow() {
    TestProgram p;
    openSample();
    const QString before = employeesFingerprint();
    // 20 characters in 39 UTF-16 units, and 21 characters.
    const QString twenty = "a" + QStringLiteral("𠮷").repeated(19);
    const QString path = writeFile(p, "long.csv",
                                   ("社員番号,社員名,学歴\r\nA1," + twenty + ",\r\nA2," + twenty +
                                    "𠮷,\r\n" + "A3,山田," + QString(31, u'大') + "\r\n")
                                       .toUtf8());
    Screen s;
    s.check(path);
    QCOMPARE(p.messages.texts(), QStringList{"エラーが存在するので取込できません。\r\n"
                                             "3行目の社員名が20文字を超えています。\r\n"
                                             "4行目の学歴が30文字を超えています。"});
    QVERIFY(!s.canImport());
    // Grid row 0, A1 at exactly 20 characters, has no error.
    QCOMPARE(s.cell(0, ColStatus), QString());
    QCOMPARE(s.cell(1, ColStatus), QStringLiteral("ERROR"));
    QCOMPARE(s.cell(2, ColStatus), QStringLiteral("ERROR"));
    QCOMPARE(employeesFingerprint(), before);

    // The rows at the limits import whole.
    keepTwelve();
    const QString fits = writeFile(
        p, "fits.csv",
        ("社員番号,社員名,学歴\r\nA1," + twenty + "," + QString(30, u'大') + "\r\n").toUtf8());
    // The second check on the same screen replaces the grid.
    s.check(fits);
    QVERIFY(s.canImport());
    p.messages.answer(true);
    s.click("BTN_Add");
    QCOMPARE(stored("SNA", 13), twenty);
    QCOMPARE(stored("GAKU", 13), QString(30, u'大'));
}

void TstImportWorker::previewNeverCutsACharacterInTwo() {
    TestProgram p;
    openSample();
    // 配属 is shown only; a long one is cut for the cell after its 500th UTF-16 unit.
    const QString posting = QString(499, u'a') + QStringLiteral("𠮷") + QString(10, u'b');
    const QString path = writeFile(
        p, "posting.csv", ("社員番号,社員名,配属\r\nA1,山田," + posting + "\r\n").toUtf8());
    Screen s;
    s.check(path);
    QVERIFY(s.canImport());
    // Cutting after unit 500 would split the pair, so the whole 𠮷 is dropped and the 499 a's are
    // followed by the ellipsis.
    QCOMPARE(s.cell(0, ColPosting), QString(499, u'a') + QStringLiteral("…"));
}

void TstImportWorker::workTypesByTheCompanysNames() {
    TestProgram p;
    openSample();
    keepTwelve();
    // After the rename the company has no work type called 正社員.
    exec("UPDATE SALARYNAME SET SALARYNAME = '正職員' WHERE KCO = 1 AND NENDO = 2018 AND "
         "SALARYID = 1");
    const QString path = writeFile(p, "types.csv",
                                   EncodeCp932("社員番号,社員名,社内身分\r\n"
                                               "A1,山田,正職員\r\nA2,鈴木,嘱託\r\n"
                                               "A3,佐藤,正社員\r\nA4,高橋,\r\nA5,伊藤,役員\r\n"
                                               "A6,渡辺,正社員\r\n"));
    Screen s;
    s.check(path);
    // Each unknown name is listed once, in order of first appearance, although 正社員 appears twice.
    // An empty field is not listed.
    QCOMPARE(p.messages.texts(),
             QStringList{"次の社内身分は就労形態に登録されていないため、就労形態なしで取り込み"
                         "ます。\r\n「正社員」\r\n「役員」"});
    QVERIFY(s.canImport());
    // Clearing makes the later comparison start with the add question.
    p.messages.clear();
    p.messages.answer(true);
    s.click("BTN_Add");
    // Three rows are counted as without a work type: A3, A5 and A6. The empty A4 also gets 0 but
    // is not counted.
    QCOMPARE(p.messages.texts(),
             (QStringList{kAskImportAdd, "6件の社員データを取り込みました。\r\n"
                                         "うち3件は就労形態なしで取り込みました。"}));
    // SM1 holds the matched work type, or 0 when none matched. SM2 always keeps the file's text.
    QCOMPARE(SqlRows(DM().ACN2, "SELECT SCO, SM1, SM2 FROM MSYAIN2 WHERE KCO = 1 AND "
                                "NENDO = 2018 AND SCO > 12 ORDER BY SCO"),
             (QStringList{"13|1|正職員", "14|4|嘱託", "15|0|正社員", "16|0|", "17|0|役員",
                          "18|0|正社員"}));
}

void TstImportWorker::importedEmployeesAreWholeRows() {
    TestProgram p;
    openSample();
    keepTwelve();
    const QString path =
        writeFile(p, "whole.csv",
                  EncodeCp932(kHeading + "\r\n"
                                         "0101,山田,課長,男,大卒,法学,営業,正社員,1980/4/2,"
                                         "2003/4/1,3,簿記\r\n"
                                         "0102,鈴木,,女,,,,,,,,\r\n"));
    Screen s;
    s.check(path);
    p.messages.answer(true);
    s.click("BTN_Add");
    QCOMPARE(p.messages.lastText(), QStringLiteral("2件の社員データを取り込みました。"));
    // No column is left NULL, as the register leaves none.
    for (const char *table : {"MSYAIN1", "MSYAIN2"}) {
        TQuery q(DM().ACN2);
        QVERIFY(RunSql(q,
                       QStringLiteral("SELECT * FROM %1 WHERE KCO = 1 AND NENDO = 2018 AND "
                                      "SCO > 12 ORDER BY SCO")
                           .arg(QLatin1String(table)),
                       'S'));
        // Both added employees must be present in each table.
        QCOMPARE(q.RecordCount(), 2);
        for (; !q.Eof(); q.Next())
            for (const QString &column : q.columns())
                QVERIFY2(!q.Value(column).isNull(), qPrintable(table + (" " + column)));
    }
    // Age and service as of the project's reference date, as the register writes them.
    QCOMPARE(stored("NENREI", 13), QString::number(YearsSince(19800402)));
    QCOMPARE(stored("KINZOKU", 13), QString::number(YearsSince(20030401)));
    // Guards against both sides of the comparison above being 0.
    QVERIFY(stored("NENREI", 13).toInt() > 30);
    QCOMPARE(stored("NENREI", 14), QStringLiteral("0"));
    QCOMPARE(stored("KINZOKU", 14), QStringLiteral("0"));
    // The company's wage-table item and matrix link; no pay, step or mark yet.
    QCOMPARE(stored("JISEKI", 13), QString::number(G().gMkigyou2.Frstkyu));
    QCOMPARE(stored("MLINK", 13), QString::number(G().gMkigyou2.Frstkyum));
    for (const char *column : {"GOUHOU", "MCO", "KKYU1", "TEATE1", "NKKYU1", "SYOTEI", "NSYOTEI",
                               "SYOUYO", "NENSYU", "BANDID", "HCO"})
        QCOMPARE(stored(column, 13).toDouble(), 0.0);
}

// QTEST_MAIN runs the slots in declaration order. The moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_MAIN(TstImportWorker)
#include "tst_import_worker.moc"
