// The company data screen: registering, changing and deleting a company, its field checks,
// and that a refused or failed save leaves the databases exactly as they were.

#include "company_data.h"
#include "company_list.h"
#include "employee_register.h"
#include "loaders.h"
#include "project.h"
#include "raise_input.h"
#include "schema.h"
#include "screen_kit.h"
#include "state.h"
#include "test_program.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
// Message texts the screen shows, compared in full with what the recorder holds.
const QString kNoChange = QStringLiteral("ﾃﾞｰﾀの変更がありません。");
const QString kNameRequired = QStringLiteral("企業名称は必ず入力してください。");
const QString kSurveyDate = QStringLiteral("調査日の入力エラーです。");
const QString kRaiseDate = QStringLiteral("昇給日の入力エラーです。");
const QString kNotNumber = QStringLiteral("数値を入力してください。");
const QString kOutOfRange = QStringLiteral("入力範囲外です。");
const QString kSqlUnknown = QStringLiteral("ＳＱＬ処理で不明なエラーが発生しました。");
const QString kLinkClash = QStringLiteral("賃金表とマトリクスが同じ項目にリンクされています。");
const QString kEmployeeLinkClash =
    QStringLiteral("賃金表とマトリクスが同じ項目にリンクされている社員がいます。");

// Every data-database table that holds a company's rows of a year.
const QStringList kDataTables = {"MSYAIN1", "MSYAIN2",  "MKIGYOU2",   "MMARK",      "MGRAPH",
                                 "MCHART",  "DCHINGIN", "DCHINGIN2",  "DKSEN2",     "DKSEN3",
                                 "DSCALE",  "DSPDRAW",  "MCHINGIN",   "MHYOUKA",    "YHYOUKA",
                                 "BANDM",   "MATRIXID", "MATRIXCELL", "SALARYNAME", "MGENSHI",
                                 "MKOYOU",  "MSAIGAI"};

// Builds a WHERE clause with a leading space, to be appended directly after a table name; keyOf(1,
// 2017) gives " WHERE KCO = 1 AND NENDO = 2017".
QString keyOf(int kco, int nendo) {
    return QStringLiteral(" WHERE KCO = %1 AND NENDO = %2").arg(kco).arg(nendo);
}

// The count comes back as text, so callers compare it with string literals such as "0" or "6".
QString rowsOf(TConnection &c, const QString &table, int kco, int nendo) {
    return SqlValue(c, QStringLiteral("SELECT count(*) FROM ") + table + keyOf(kco, nendo));
}

// Every row of the company's year in both databases, whole, for before/after comparisons.
QStringList snapshot(int kco, int nendo) {
    // Index rows come first, then for each data table a "TABLE:" marker followed by its rows. The
    // markers keep an empty table, or a row that moved between tables, visible in a comparison.
    const QString key = keyOf(kco, nendo) + QStringLiteral(" ORDER BY rowid");
    QStringList out = SqlRows(DM().ACN1, QStringLiteral("SELECT * FROM MKIGYOU1") + key);
    for (const QString &t : kDataTables)
        out << t + QLatin1Char(':') << SqlRows(DM().ACN2, "SELECT * FROM " + t + key);
    return out;
}

// A row in every data table for the company's year, so that a deletion is seen to spare it
// or to take it.
void fillEveryTable(int kco, int nendo) {
    for (const QString &t : kDataTables) {
        // Only empty tables get a row, so a second call for the same company and year adds
        // nothing.
        if (rowsOf(DM().ACN2, t, kco, nendo) != "0") continue;
        // The other key columns need a value: the server's keys are never NULL.
        QStringList columns{"KCO", "NENDO"};
        QStringList values{QString::number(kco), QString::number(nendo)};
        // The table's key columns other than KCO and NENDO come from the schema. The comma
        // expression adds the column and its '0' value in one statement.
        for (const schema::Table &table : schema::Tables(schema::Db::Data))
            if (table.name == t)
                for (const QString &key : table.key)
                    if (!columns.contains(key)) columns << key, values << "'0'";
        // Columns not listed take their defaults; only the key is filled.
        exec(DM().ACN2, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(t, columns.join(", "), values.join(", ")));
    }
}

// The list prepared as the main window's project command does, and the data screen opened
// from it with the mode's button.
class Screens {
public:
    // Mode 1 opens the screen with the list's add button, mode 2 with its maintenance button, and
    // any other value with its delete button.
    Screens(int mode, int year) {
        ProjectState &g = G();
        // The list date feeds the new company's SDATE: year 2030, month 4 and day 15 give 20300415
        // in the registration test.
        g.gListMonth = 4;
        g.gListDay = 15;
        list.prepare(static_cast<ListMode>(mode), year);
        list.show();
        if (mode == 1)
            list.btnAddClick();
        else if (mode == 2)
            list.btnMntClick();
        else
            list.btnDltClick();
        // The data screen is reached through the list that opened it. The checks require it to be
        // visible and active, because the field exit checks depend on real focus moves.
        data = list.companyData();
        QVERIFY(data->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(data));
    }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(*data, name); }
    QRadioButton *option(const QString &name) { return find<QRadioButton>(*data, name); }
    // Clicks an option as the user does.
    void choose(const QString &name) {
        QRadioButton *o = option(name);
        // Clicks four pixels in from the left edge at half height, a point inside the button
        // whatever its text width.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(4, o->height() / 2));
        QVERIFY(o->isChecked());
    }
    QComboBox *combo(const char *name) { return find<QComboBox>(*data, name); }
    QWidget *field(const QString &name) { return find<QWidget>(*data, name); }
    void press(const char *button) { click(*data, button); }
    // Replaces a field's text as the user types it, then leaves it for `next` (the name box
    // unless given).
    void enter(QWidget *box, const QString &text, QWidget *next = nullptr) {
        // typeInto replaces the text, and leaving the field runs its exit check.
        typeInto(box, text);
        leaveTo(next ? next : edit("txtCorpName"));
    }

    TNX0010 list;
    // Filled in by the constructor from list.companyData(); Screens does not delete it.
    TNX0020 *data = nullptr;
};
} // namespace

class Tst_company_data : public QObject {
    Q_OBJECT
private slots:
    void registerWritesIndexSettingsMarksAndLines();
    void registerUnchangedIsRefused();
    void registerRefusalsWriteNothing_data();
    void registerRefusalsWriteNothing();
    void registerKeepsQuotesAndLongNames_data();
    void registerKeepsQuotesAndLongNames();
    void registerFailureLeavesNoHalfCompany();
    void fieldExitChecks_data();
    void fieldExitChecks();
    void typedCodeBecomesCodeAndName_data();
    void typedCodeBecomesCodeAndName();
    void modifyUpdatesBothRows();
    void wageItemOptionsShowTheCompanysItems();
    void wageItemOfANewCompany_data();
    void wageItemOfANewCompany();
    void employeesFollowAChangedWageItem_data();
    void employeesFollowAChangedWageItem();
    void wageItemTheMatrixFeedsIsRefused_data();
    void wageItemTheMatrixFeedsIsRefused();
    void unchangedWageItemIsNotRefused();
    void newCompanyKeepsTypedPayAtTheRaise();
    void modifyRefusals_data();
    void modifyRefusals();
    void eraBoxesOfEraCompany();
    void deleteRemovesOnlyThatCompanyYear_data();
    void deleteRemovesOnlyThatCompanyYear();
    void deleteAnsweredNoKeepsAll();
    void deleteFailureKeepsAll();
    void failedWriteKeepsBothDatabases_data();
    void failedWriteKeepsBothDatabases();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void closeWithChangesAsks();
    void cancelRestoresStoredValues();
    void enterMovesToNextField();
};

void Tst_company_data::registerWritesIndexSettingsMarksAndLines() {
    TestProgram p;
    Screens s(1, 2030);
    // The next free code, 2, is offered, and the era box is hidden for a western-calendar company.
    QCOMPARE(s.edit("txtCorpID")->text(), QStringLiteral("2"));
    QVERIFY(s.combo("cmbChkNengou")->isHidden());
    s.enter(s.edit("txtCorpName"), QStringLiteral("新規商事"), s.edit("txtChkyy"));
    // A two-digit survey year 30 is stored as 2030, giving CYOUSAHI 20300401 below.
    s.enter(s.edit("txtChkyy"), "30");
    s.enter(s.edit("txtChkmm"), "4");
    s.enter(s.edit("txtChkdd"), "1");
    s.enter(s.edit("txtBaseUp"), "-1.25");
    s.enter(s.combo("cmbModelCode"), "1");
    s.enter(s.combo("cmbLivingCode"), "1");
    s.enter(s.edit("txtTokyu2"), QStringLiteral("主任"));
    s.press("btnAdd");

    QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join('\n')));
    QVERIFY(!s.data->isVisible());
    // The index row holds the name, an empty PATH, the list date as SDATE, FNK 0, KDATE 20040401
    // and REKI 0.
    QCOMPARE(SqlColumn(DM().ACN1, "SELECT KNA || '|' || PATH || '|' || SDATE || '|' || FNK || "
                                  "'|' || KDATE || '|' || REKI FROM MKIGYOU1 WHERE KCO = 2"),
             QStringList{QStringLiteral("新規商事||20300415|0|20040401|0")});
    // The settings row joins its columns with '|'. 主任 typed into txtTokyu2 appears between the
    // default first and ninth grade names, and the rate -1.25 is kept as typed.
    QCOMPARE(
        SqlColumn(DM().ACN2,
                  "SELECT NENDO || '|' || KNA || '|' || CYOUSAHI || '|' || BEARITSU || '|' "
                  "|| TAIKEI || '|' || KKNA1 || KKNA2 || KKNA3 || '|' || TNA1 || TNA2 || "
                  "TNA3 || TNA4 || '|' || TNA5 || '|' || MCCO || '|' || MDCO || '|' || TK01 "
                  "|| TK02 || TK09 || '|' || FRSTKYU || '|' || SKCO || '|' || SYOUKYUHI || "
                  "'|' || FRSTKYUM || '|' || FRENCM FROM MKIGYOU2 WHERE KCO = 2"),
        QStringList{QStringLiteral("2030|新規商事|20300401|-1.25||年齢給職能給基本給|"
                                   "家族手当住宅手当役職手当調整手当||1|1|第１等級主任第９等級|"
                                   "0|1|0|3|0")});
    const QString markColumns =
        "MKCO || MARK || HANREI || MKCOLOR || MKSIZE || KCOLOR || KSYURUI || KHABA";
    // The new company's marks equal the template rows in MMMARK for KCO 0 and NENDO 9999 on ACN1,
    // all six of them.
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT " + markColumns +
                                      " FROM MMARK WHERE KCO = 2 AND NENDO = 2030 ORDER BY MKCO"),
             SqlColumn(DM().ACN1, "SELECT " + markColumns +
                                      " FROM MMMARK WHERE KCO = 0 AND NENDO = 9999 ORDER BY MKCO"));
    QCOMPARE(rowsOf(DM().ACN2, "MMARK", 2, 2030), QStringLiteral("6"));
    const QString lineColumns = "GSCO || CCOLOR || CSYURUI || CHABA";
    // The new company's lines likewise equal the MMGRAPH template rows, four of them.
    QCOMPARE(
        SqlColumn(DM().ACN2, "SELECT " + lineColumns +
                                 " FROM MGRAPH WHERE KCO = 2 AND NENDO = 2030 ORDER BY GSCO"),
        SqlColumn(DM().ACN1, "SELECT " + lineColumns +
                                 " FROM MMGRAPH WHERE KCO = 0 AND NENDO = 9999 ORDER BY GSCO"));
    QCOMPARE(rowsOf(DM().ACN2, "MGRAPH", 2, 2030), QStringLiteral("4"));
    // The list shows the new company.
    auto *grid = find<QTableWidget>(s.list, "StringGrid1");
    // The list's first row shows the new company's name in column 2.
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("新規商事"));
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_company_data::registerUnchangedIsRefused() {
    TestProgram p;
    Screens s(1, 2030);
    // Pressing add with nothing typed is refused with the no-change message, and no row is written
    // in either database.
    s.press("btnAdd");
    QCOMPARE(p.messages.texts(), QStringList{kNoChange});
    QVERIFY(s.data->isVisible());
    QCOMPARE(rowsOf(DM().ACN1, "MKIGYOU1", 2, 2030), QStringLiteral("0"));
    QCOMPARE(rowsOf(DM().ACN2, "MKIGYOU2", 2, 2030), QStringLiteral("0"));
}

void Tst_company_data::registerRefusalsWriteNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("message");
    // Each row gives a name, a field set without leaving it, a bad value, its correction and the
    // message the save must show.
    QTest::newRow("empty name") << ""
                                << "txtSalaryKbn"
                                << "x"
                                << "x" << kNameRequired;
    // A full-width space followed by a normal space counts as no name.
    QTest::newRow("blank name") << QStringLiteral("　 ") << "txtSalaryKbn"
                                << "x"
                                << "x" << kNameRequired;
    QTest::newRow("30 February") << "A"
                                 << "txtChkdd"
                                 << "30"
                                 << "28" << kSurveyDate;
    // A raise day with no month is refused, and a day of 0 is the correction.
    QTest::newRow("raise day without month") << "A"
                                             << "txtUPdd"
                                             << "5"
                                             << "0" << kRaiseDate;
    QTest::newRow("rate not a number") << "A"
                                       << "txtBaseUp"
                                       << "1.2.3"
                                       << "1.2" << kNotNumber;
}

void Tst_company_data::registerRefusalsWriteNothing() {
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    QFETCH(QString, message);
    TestProgram p;
    Screens s(1, 2030);
    s.enter(s.edit("txtCorpName"), name, s.edit("txtChkyy"));
    s.enter(s.edit("txtChkmm"), "2");
    s.enter(s.edit("txtChkdd"), "28");
    // Set without leaving the field, so that only the save checks it.
    s.edit(qPrintable(field))->setText(bad);
    // The snapshot is taken after the other fields were entered and left, so it shows only what
    // the save adds.
    const QStringList before = snapshot(2, 2030);
    s.press("btnAdd");
    QVERIFY2(p.messages.texts().contains(message), qPrintable(p.messages.texts().join('\n')));
    QVERIFY(s.data->isVisible());
    QCOMPARE(snapshot(2, 2030), before);

    // A blank name has no correction in this table, so the test ends after the refusal.
    if (name.trimmed().isEmpty()) return;
    // Corrected, the company is registered once.
    s.edit(qPrintable(field))->setText(good);
    p.messages.clear();
    s.press("btnAdd");
    QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join('\n')));
    QCOMPARE(rowsOf(DM().ACN1, "MKIGYOU1", 2, 2030), QStringLiteral("1"));
    QCOMPARE(rowsOf(DM().ACN2, "MKIGYOU2", 2, 2030), QStringLiteral("1"));
    QCOMPARE(rowsOf(DM().ACN2, "MMARK", 2, 2030), QStringLiteral("6"));
}

void Tst_company_data::registerKeepsQuotesAndLongNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("quotes") << QStringLiteral("O'Brien's \"商会\"")
                            << QStringLiteral("O'Brien's \"商会\"");
    // "株式会社テスト" has 7 characters; repeated 9 times it gives 63, and left(60) keeps 60.
    const QString sixty = QString(QStringLiteral("株式会社テスト")).repeated(9).left(60);
    QTest::newRow("60 characters") << sixty << sixty;
    // A 61st character is cut off rather than refused.
    QTest::newRow("61 characters cut to 60") << sixty + QStringLiteral("社") << sixty;
    // Statement-like text is stored as plain text, and MKIGYOU2 still exists to be read
    // afterwards.
    QTest::newRow("statement text") << QStringLiteral("x'); DROP TABLE MKIGYOU2; --")
                                    << QStringLiteral("x'); DROP TABLE MKIGYOU2; --");
}

void Tst_company_data::registerKeepsQuotesAndLongNames() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestProgram p;
    Screens s(1, 2030);
    s.enter(s.edit("txtCorpName"), typed);
    // A system name wrapped in single quotes is stored with its quotes.
    s.enter(s.edit("txtSalaryKbn"), QStringLiteral("'職能'"));
    s.press("btnAdd");
    QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join('\n')));
    QCOMPARE(SqlValue(DM().ACN1, "SELECT KNA FROM MKIGYOU1 WHERE KCO = 2"), stored);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT KNA FROM MKIGYOU2 WHERE KCO = 2"), stored);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT TAIKEI FROM MKIGYOU2 WHERE KCO = 2"),
             QStringLiteral("'職能'"));
}

void Tst_company_data::registerFailureLeavesNoHalfCompany() {
    TestProgram p;
    // A stray mark row of the new code makes the copy of the default marks fail.
    exec(DM().ACN2, "INSERT INTO MMARK (KCO, NENDO, MKCO, MARK) VALUES (2, 2030, 4, 'x')");
    Screens s(1, 2030);
    s.enter(s.edit("txtCorpName"), QStringLiteral("途中失敗"));
    s.press("btnAdd");
    // The save shows one SQL error and the screen stays open.
    QCOMPARE(p.messages.texts(), QStringList{kSqlUnknown});
    QVERIFY(s.data->isVisible());
    // The rows written before the failure are undone as well: no index row, no settings row, no
    // line rows. The stray mark is the only MMARK row of code 2.
    QCOMPARE(rowsOf(DM().ACN1, "MKIGYOU1", 2, 2030), QStringLiteral("0"));
    QCOMPARE(rowsOf(DM().ACN2, "MKIGYOU2", 2, 2030), QStringLiteral("0"));
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT MKCO || MARK FROM MMARK WHERE KCO = 2"),
             QStringList{"4x"});
    QCOMPARE(rowsOf(DM().ACN2, "MGRAPH", 2, 2030), QStringLiteral("0"));
}

void Tst_company_data::fieldExitChecks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // An empty message means the value is accepted on leaving.
    QTest::newRow("year 99") << "txtChkyy"
                             << "99"
                             << "";
    // A western year is typed whole; one that fits no calendar is refused, never cut.
    QTest::newRow("year 2026") << "txtChkyy"
                               << "2026"
                               << "";
    // A year of three digits is refused with the four-digit-year message.
    QTest::newRow("year of three digits")
        << "txtChkyy"
        << "202" << QStringLiteral("西暦の年を４桁で入力してください。");
    // A year that is not a number, or is negative, is out of range.
    QTest::newRow("year not a number") << "txtUPyy"
                                       << "ab" << kOutOfRange;
    QTest::newRow("year negative") << "txtChkyy"
                                   << "-1" << kOutOfRange;
    QTest::newRow("month 12") << "txtChkmm"
                              << "12"
                              << "";
    QTest::newRow("month 13") << "txtChkmm"
                              << "13" << kOutOfRange;
    QTest::newRow("day 31") << "txtUPdd"
                            << "31"
                            << "";
    QTest::newRow("day 32") << "txtUPdd"
                            << "32" << kOutOfRange;
    QTest::newRow("rate") << "txtBaseUp"
                          << "2.5"
                          << "";
    // An empty rate is accepted.
    QTest::newRow("rate empty") << "txtBaseUp"
                                << ""
                                << "";
    QTest::newRow("rate text") << "txtBaseUp"
                               << "abc" << kNotNumber;
    QTest::newRow("model not a number") << "cmbModelCode"
                                        << "x1" << kNotNumber;
    QTest::newRow("living not a number") << "cmbLivingCode"
                                         << "?" << kNotNumber;
}

void Tst_company_data::fieldExitChecks() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestProgram p;
    Screens s(1, 2030);
    auto *w = s.field(field);
    QVERIFY(w);
    // Focus leaves toward txtSalaryKbn. It arrives there when the value is accepted; on refusal
    // exactly one message is shown and focus goes back to the field.
    s.enter(w, text, s.edit("txtSalaryKbn"));
    if (message.isEmpty()) {
        QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join('\n')));
        QVERIFY(s.edit("txtSalaryKbn")->hasFocus());
    } else {
        QCOMPARE(p.messages.texts(), QStringList{message});
        QVERIFY(w->hasFocus());
    }
}

void Tst_company_data::typedCodeBecomesCodeAndName_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nameSql");
    // nameSql computes the text the combo must show, "code : name", on the connection the code is
    // looked up in.
    QTest::newRow("model 1") << "cmbModelCode"
                             << "1"
                             << "SELECT '1 : ' || MDNA FROM MDEL "
                                "WHERE MDCO = 1";
    // A code with no entry is kept and shown with 未登録.
    QTest::newRow("model missing") << "cmbModelCode"
                                   << "987"
                                   << "SELECT '987 : 未登録'";
    // Only the leading number of "1 anything" is taken as the code.
    QTest::newRow("living 1") << "cmbLivingCode"
                              << "1 anything"
                              << "SELECT '1 : ' || DEDOKORO FROM MSEIKEI WHERE SKCO = 1 LIMIT 1";
    QTest::newRow("none") << "cmbLivingCode"
                          << "0"
                          << "SELECT '0 : なし'";
}

void Tst_company_data::typedCodeBecomesCodeAndName() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, nameSql);
    TestProgram p;
    Screens s(1, 2030);
    QCOMPARE(s.combo(qPrintable(field))->currentText(), QStringLiteral("0 : なし"));
    s.enter(s.combo(qPrintable(field)), typed);
    // Model names are read from MDEL on ACN1 and living-cost names from MSEIKEI on ACN2.
    TConnection &c = field == "cmbModelCode" ? DM().ACN1 : DM().ACN2;
    QCOMPARE(s.combo(qPrintable(field))->currentText(), SqlValue(c, nameSql));
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_company_data::modifyUpdatesBothRows() {
    TestProgram p;
    // The company keeps its dates in the western calendar.
    exec(DM().ACN1, "UPDATE MKIGYOU1 SET REKI = 0 WHERE KCO = 1 AND NENDO = 2017");
    // Company 1's 2018 year is snapshotted to show that saving 2017 leaves it untouched.
    const QStringList other = snapshot(1, 2018);
    // TK01 and the two link columns are read before the save, to show that saving keeps them.
    const QString tk01 =
        SqlValue(DM().ACN2, "SELECT TK01 FROM MKIGYOU2 WHERE KCO=1 AND NENDO=2017");
    const QString links = SqlValue(DM().ACN2, "SELECT FRSTKYU || '' || FRSTKYUM FROM MKIGYOU2 WHERE "
                                              "KCO=1 AND NENDO=2017");
    Screens s(2, 2017);
    s.enter(s.edit("txtCorpName"), QStringLiteral("ロメルタ'改"));
    s.enter(s.edit("txtBaseUp"), "2.25");
    // An unknown living-cost code, 987, is accepted and stored.
    s.enter(s.combo("cmbLivingCode"), "987");
    // A survey date of the western calendar, with its year typed whole.
    s.enter(s.edit("txtChkyy"), "2026");
    s.enter(s.edit("txtChkmm"), "3");
    s.enter(s.edit("txtChkdd"), "31");
    s.press("btnMnt");

    QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join('\n')));
    // The success notice goes to notices, not to entries. The screen stays open for more changes
    // and gDataChanged is cleared.
    QCOMPARE(p.messages.notices, QStringList{"登録しました。"});
    QVERIFY(s.data->isVisible());
    QCOMPARE(G().gDataChanged, 0);
    QCOMPARE(SqlValue(DM().ACN1, "SELECT KNA FROM MKIGYOU1 WHERE KCO=1 AND NENDO=2017"),
             QStringLiteral("ロメルタ'改"));
    // The row holds the new name, rate 2.25 and code 987, while TK01 and the links keep their
    // earlier values.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT KNA || '|' || BEARITSU || '|' || SKCO || '|' || TK01 "
                                 "|| '|' || FRSTKYU || '' || FRSTKYUM FROM MKIGYOU2 WHERE KCO=1 AND "
                                 "NENDO=2017"),
             QStringLiteral("ロメルタ'改|2.25|987|") + tk01 + '|' + links);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT CYOUSAHI FROM MKIGYOU2 WHERE KCO=1 AND NENDO=2017"),
             QStringLiteral("20260331"));
    QCOMPARE(s.edit("txtChkyy")->text(), QStringLiteral("2026"));
    QCOMPARE(snapshot(1, 2018), other);
    QCOMPARE(s.combo("cmbLivingCode")->currentText(), QStringLiteral("987 : 未登録"));
    auto *grid = find<QTableWidget>(s.list, "StringGrid1");
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("ロメルタ'改"));
}

// The options name the items with the company's own names and the items its employees follow.
void Tst_company_data::wageItemOptionsShowTheCompanysItems() {
    TestProgram p;
    // The two employees with the lowest SCO get JISEKI 0, so the employee line shows two groups.
    exec(DM().ACN2, "UPDATE MSYAIN1 SET JISEKI = 0 WHERE KCO = 1 AND NENDO = 2017 AND SCO IN "
                    "(SELECT SCO FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2017 ORDER BY SCO "
                    "LIMIT 2)");
    const int employees =
        SqlValue(DM().ACN2, "SELECT count(*) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2017").toInt();
    Screens s(2, 2017);
    QStringList texts;
    // The wage-table options and the matrix options share one text per position.
    for (int n = 1; n <= 4; ++n) {
        texts << s.option(QStringLiteral("optSalary%1").arg(n))->text();
        QCOMPARE(s.option(QStringLiteral("optMatlix%1").arg(n))->text(), texts.last());
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("なし"), QStringLiteral("Ⅰ 職能給"),
                                 QStringLiteral("Ⅱ 役割給"), QStringLiteral("Ⅲ 調整給")}));
    // Option N stands for item N-1. The stored wage item is I (optSalary2) and the matrix item is
    // II (optMatlix3).
    QVERIFY(s.option("optSalary2")->isChecked());
    QVERIFY(s.option("optMatlix3")->isChecked());
    QVERIFY(s.option("optSalary2")->isVisibleTo(s.data));
    QVERIFY(s.option("optMatlix3")->isVisibleTo(s.data));
    auto *employeesLine = find<QLabel>(*s.data, "labWageItems");
    QVERIFY(employeesLine->isVisibleTo(s.data));
    QCOMPARE(employeesLine->text(),
             QStringLiteral("社員の賃金表連動：Ⅰ 職能給 %1名、なし 2名").arg(employees - 2));

    // A new company has no employees to show, and its items carry the default names.
    Screens fresh(1, 2030);
    QVERIFY(!find<QLabel>(*fresh.data, "labWageItems")->isVisibleTo(fresh.data));
    QCOMPARE(fresh.option("optSalary4")->text(), QStringLiteral("Ⅲ 基本給"));
    QVERIFY(fresh.option("optSalary1")->isChecked());
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_company_data::wageItemOfANewCompany_data() {
    QTest::addColumn<QString>("wageOption"); // empty: as the screen offers it
    QTest::addColumn<QString>("matrixOption");
    QTest::addColumn<QString>("stored"); // FRSTKYU|FRSTKYUM, empty when refused
    // A new company stores FRSTKYU 0 and FRSTKYUM 3 unless another option is chosen.
    QTest::newRow("default") << ""
                             << ""
                             << "0|3";
    QTest::newRow("item I") << "optSalary2"
                            << ""
                            << "1|3";
    QTest::newRow("item III, matrix none") << "optSalary4"
                                           << "optMatlix1"
                                           << "3|0";
    QTest::newRow("item III, matrix item II") << "optSalary4"
                                              << "optMatlix3"
                                              << "3|2";
    // Choosing wage item III while the matrix keeps its default item III links both to the same
    // item. The save is refused with the clash message and focus returns to the wage option.
    QTest::newRow("item III, the matrix's item") << "optSalary4"
                                                 << ""
                                                 << "";
}

void Tst_company_data::wageItemOfANewCompany() {
    QFETCH(QString, wageOption);
    QFETCH(QString, matrixOption);
    QFETCH(QString, stored);
    TestProgram p;
    Screens s(1, 2030);
    s.enter(s.edit("txtCorpName"), QStringLiteral("新規商事"));
    if (!wageOption.isEmpty()) s.choose(wageOption);
    if (!matrixOption.isEmpty()) s.choose(matrixOption);
    s.press("btnAdd");
    const QString links = "SELECT FRSTKYU || '|' || FRSTKYUM FROM MKIGYOU2 WHERE KCO = 2";
    if (stored.isEmpty()) {
        QCOMPARE(shown(p.messages), QStringList{kLinkClash});
        QVERIFY(s.data->isVisible());
        QVERIFY(s.option(wageOption)->hasFocus());
        // A refused registration writes no index row and no settings row.
        QCOMPARE(rowsOf(DM().ACN1, "MKIGYOU1", 2, 2030), QStringLiteral("0"));
        QCOMPARE(rowsOf(DM().ACN2, "MKIGYOU2", 2, 2030), QStringLiteral("0"));
        return;
    }
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(SqlValue(DM().ACN2, links), stored);
}

void Tst_company_data::employeesFollowAChangedWageItem_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("jiseki");
    QTest::addColumn<bool>("yes");
    // Rows give the option, the item name shown in the question, the JISEKI value expected, and
    // the answer.
    QTest::newRow("none, yes") << "optSalary1" << QStringLiteral("なし") << 0 << true;
    QTest::newRow("item III, yes") << "optSalary4" << QStringLiteral("Ⅲ 調整給") << 3 << true;
    QTest::newRow("none, no") << "optSalary1" << QStringLiteral("なし") << 0 << false;
}

// Changing the item that follows the wage table asks first and then moves the employees of the
// company's year to it; the other years stay as they were.
void Tst_company_data::employeesFollowAChangedWageItem() {
    QFETCH(QString, option);
    QFETCH(QString, item);
    QFETCH(int, jiseki);
    QFETCH(bool, yes);
    TestProgram p;
    // No employee links item III to the matrix.
    exec(DM().ACN2, "UPDATE MSYAIN1 SET MLINK = 2 WHERE MLINK = 3");
    // Both years are snapshotted: 2017 must stay unchanged on No, and 2018 on either answer.
    const QStringList before = snapshot(1, 2017);
    const QStringList other = snapshot(1, 2018);
    const QString employees =
        SqlValue(DM().ACN2, "SELECT count(*) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2017");
    Screens s(2, 2017);
    s.choose(option);
    p.messages.answer(yes);
    s.press("btnMnt");

    // Exactly one Yes/No question is asked, with the year's employee count and the item's name.
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("確認"));
    QCOMPARE(
        p.messages.entries[0].text,
        QStringLiteral("社員%1名の賃金表連動項目を「%2」に変更しますか？\r【はい】:変更します。"
                       "\r【いいえ】:戻ります。")
            .arg(employees, item));
    QVERIFY(s.data->isVisible());
    QCOMPARE(snapshot(1, 2018), other);
    // On No nothing is written, the screen stays open and gDataChanged stays 1.
    if (!yes) {
        QCOMPARE(snapshot(1, 2017), before);
        QCOMPARE(G().gDataChanged, 1);
        return;
    }
    // On Yes the company's FRSTKYU and every employee's JISEKI in 2017 take the item number, so a
    // single distinct value remains.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT FRSTKYU FROM MKIGYOU2 WHERE KCO = 1 AND NENDO = 2017"),
             QString::number(jiseki));
    QCOMPARE(
        SqlColumn(DM().ACN2, "SELECT DISTINCT JISEKI FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2017"),
        QStringList{QString::number(jiseki)});
    // The employee line then shows all employees under the one item.
    QCOMPARE(find<QLabel>(*s.data, "labWageItems")->text(),
             QStringLiteral("社員の賃金表連動：%1 %2名").arg(item, employees));
    QVERIFY(s.option(option)->isChecked());
    QCOMPARE(G().gDataChanged, 0);

    // Saved again without a change, nothing is asked.
    p.messages.clear();
    // The item now matches the stored one, so a second save asks nothing and shows nothing.
    s.press("btnMnt");
    QCOMPARE(shown(p.messages), QStringList());
}

void Tst_company_data::wageItemTheMatrixFeedsIsRefused_data() {
    // Rows give the matrix option (empty keeps the stored item II) and the message expected.
    QTest::addColumn<QString>("matrixOption"); // empty: the stored item II
    QTest::addColumn<QString>("message");
    QTest::newRow("the company's matrix item") << "" << kLinkClash;
    QTest::newRow("an employee's matrix item") << "optMatlix4" << kEmployeeLinkClash;
}

void Tst_company_data::wageItemTheMatrixFeedsIsRefused() {
    QFETCH(QString, matrixOption);
    QFETCH(QString, message);
    TestProgram p;
    // The refusal for an employee depends on some 2017 employee having MLINK 2, so that is checked
    // first.
    QVERIFY(SqlValue(DM().ACN2, "SELECT count(*) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2017 "
                                "AND MLINK = 2")
                .toInt() > 0);
    const QStringList before = snapshot(1, 2017);
    Screens s(2, 2017);
    // Wage item II is chosen. Left alone, the matrix also has item II and the company clash
    // applies. Moved to item III, the employees with MLINK 2 clash instead.
    s.choose("optSalary3");
    if (!matrixOption.isEmpty()) s.choose(matrixOption);
    p.messages.answer(true);
    s.press("btnMnt");
    QCOMPARE(shown(p.messages), QStringList{message});
    // Focus goes to the wage option, and nothing in 2017 changes.
    QVERIFY(s.option("optSalary3")->hasFocus());
    QCOMPARE(snapshot(1, 2017), before);
}

// An employee who already follows the wage table with the item the matrix raises for them does
// not stop the company's other changes; the item is refused only for those it would move.
void Tst_company_data::unchangedWageItemIsNotRefused() {
    TestProgram p;
    // The employee with the lowest SCO gets MLINK 1, the same item as the company's stored wage
    // item I.
    exec(DM().ACN2, "UPDATE MSYAIN1 SET MLINK = 1 WHERE KCO = 1 AND NENDO = 2017 AND SCO = "
                    "(SELECT MIN(SCO) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2017)");
    Screens s(2, 2017);
    s.enter(s.edit("txtSalaryKbn"), QStringLiteral("職能給中心"));
    s.press("btnMnt");
    QCOMPARE(shown(p.messages), QStringList());
    // The TAIKEI edit is saved with no message, and FRSTKYU stays 1.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT TAIKEI || '|' || FRSTKYU FROM MKIGYOU2 WHERE KCO = 1 "
                                 "AND NENDO = 2017"),
             QStringLiteral("職能給中心|1"));
}

// A new company's employee keeps the amount typed for base-pay item III after the raise: no
// item follows the wage table until the company chooses one.
void Tst_company_data::newCompanyKeepsTypedPayAtTheRaise() {
    TestProgram p;
    {
        Screens s(1, 2030);
        s.enter(s.edit("txtCorpName"), QStringLiteral("新規商事"));
        s.press("btnAdd");
        QCOMPARE(shown(p.messages), QStringList());
    }
    // Opens company 2, year 2030 as the current project for the employee and raise screens.
    QVERIFY(OpenProject(2, 2030));

    TNX0030 employees;
    employees.prepare();
    showActive(employees);
    click(employees, "btnCansel");
    typeInto(find<QComboBox>(employees, "cmbWorker"), QStringLiteral("1"));
    leaveTo(find<QLineEdit>(employees, "txtWorkerNo"));
    typeInto(find<QLineEdit>(employees, "txtWorkName"), QStringLiteral("新人"));
    find<QTabWidget>(employees, "PageControl1")->setCurrentIndex(1);
    // The amount for base-pay item III is typed both before and after the raise, on tab page 1.
    typeInto(find<QLineEdit>(employees, "txtKihon3"), QStringLiteral("5000"));
    typeInto(find<QLineEdit>(employees, "txtAFKihon3"), QStringLiteral("5000"));
    leaveTo(find<QLineEdit>(employees, "txtTeate1"));
    click(employees, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList());
    // Employee 1 is stored with JISEKI 0 and 5000 in both amount columns.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT S1.JISEKI || '|' || S2.KKYU3 || '|' || S2.NKKYU3 FROM "
                                 "MSYAIN1 S1 JOIN MSYAIN2 S2 ON S2.KCO = S1.KCO AND S2.NENDO = "
                                 "S1.NENDO AND S2.SCO = S1.SCO WHERE S1.KCO = 2 AND S1.NENDO = "
                                 "2030 AND S1.SCO = 1"),
             QStringLiteral("0|5000|5000"));
    employees.close();

    TNX3010 raise;
    // The raise screen shows the amounts with a thousands separator, and the before-raise box
    // stays editable.
    raise.prepare(LoadWageTable());
    showActive(raise);
    QVERIFY(raise.showEmployee(1));
    QCOMPARE(find<QLineEdit>(raise, "txtBKihon3")->text(), QStringLiteral("5,000"));
    QCOMPARE(find<QLineEdit>(raise, "txtAKihon3")->text(), QStringLiteral("5,000"));
    QVERIFY(!find<QLineEdit>(raise, "txtBKihon3")->isReadOnly());
    QCOMPARE(shown(p.messages), QStringList());
}

void Tst_company_data::modifyRefusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A single space in the model code counts as empty.
    QTest::newRow("model empty") << "cmbModelCode"
                                 << " " << QStringLiteral("モデルコードを入力して下さい。");
    QTest::newRow("living empty") << "cmbLivingCode"
                                  << "" << QStringLiteral("生計費コードを入力して下さい。");
    QTest::newRow("name empty") << "txtCorpName"
                                << "" << kNameRequired;
    QTest::newRow("raise date 31 April") << "txtUPdd"
                                         << "31" << kRaiseDate;
}

void Tst_company_data::modifyRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestProgram p;
    const QStringList before = snapshot(1, 2017);
    Screens s(2, 2017);
    auto *w = s.field(field);
    // A combo gets its edit text and a line edit its text. Neither field is left, so only the save
    // checks the value.
    if (auto *box = qobject_cast<QComboBox *>(w))
        box->setEditText(text);
    else
        static_cast<QLineEdit *>(w)->setText(text);
    s.press("btnMnt");
    QCOMPARE(p.messages.texts(), QStringList{message});
    QCOMPARE(snapshot(1, 2017), before);
}

void Tst_company_data::eraBoxesOfEraCompany() {
    TestProgram p;
    // REKI 1 gives company 1's 2017 year the era calendar; the raise date is cleared to 0.
    exec(DM().ACN1, "UPDATE MKIGYOU1 SET REKI = 1 WHERE KCO = 1 AND NENDO = 2017");
    exec(DM().ACN2, "UPDATE MKIGYOU2 SET CYOUSAHI = 20170401, SYOUKYUHI = 0 WHERE KCO = 1 "
                    "AND NENDO = 2017");
    // gReki is set to 0 to show that the screen uses the company's own calendar and restores gReki
    // on closing.
    G().gReki = 0; // the state of another open project
    Screens s(2, 2017);
    QComboBox *era = s.combo("cmbChkNengou");
    QVERIFY(!era->isHidden());
    QVERIFY(!s.combo("cmbUPNengou")->isHidden());
    QStringList items;
    for (int i = 0; i < era->count(); ++i)
        items << era->itemText(i);
    // The era list ends with an empty item, which the cleared raise date shows.
    QCOMPARE(items, (QStringList{QStringLiteral("昭和"), QStringLiteral("平成"),
                                 QStringLiteral("令和"), QString()}));
    QCOMPARE(era->currentText(), QStringLiteral("平成"));
    // 20170401 is shown as 平成 29, month 04, day 01, because 2017 is the 29th year of that era.
    QCOMPARE(s.edit("txtChkyy")->text(), QStringLiteral("29"));
    QCOMPARE(s.edit("txtChkmm")->text(), QStringLiteral("04"));
    QCOMPARE(s.edit("txtChkdd")->text(), QStringLiteral("01"));
    QCOMPARE(s.combo("cmbUPNengou")->currentText(), QString());

    // 令和元年5月1日 as the raise date; a western year in an era box is refused, not cut.
    s.combo("cmbUPNengou")->setCurrentIndex(2);
    // A four-digit year in an era box is refused with the two-digit era-year message, and focus
    // stays in the box.
    s.enter(s.edit("txtUPyy"), "2019");
    QCOMPARE(p.messages.texts(),
             QStringList{QStringLiteral("元号の年を２桁以内で入力してください。")});
    QVERIFY(s.edit("txtUPyy")->hasFocus());
    p.messages.clear();
    s.enter(s.edit("txtUPyy"), "1");
    s.enter(s.edit("txtUPmm"), "5");
    s.enter(s.edit("txtUPdd"), "1");
    s.press("btnMnt");
    QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join('\n')));
    // 令和 year 1, month 5, day 1 is stored as 20190501, and the survey date keeps 20170401.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT CYOUSAHI || '|' || SYOUKYUHI FROM MKIGYOU2 WHERE KCO=1 "
                                 "AND NENDO=2017"),
             QStringLiteral("20170401|20190501"));
    // The year is shown padded to two digits.
    QCOMPARE(s.edit("txtUPyy")->text(), QStringLiteral("01"));

    // An era date with no era chosen is refused.
    s.combo("cmbChkNengou")->setCurrentIndex(3);
    s.press("btnMnt");
    QCOMPARE(p.messages.texts(), QStringList{kSurveyDate});

    // The calendar of the edited company does not outlive the screen.
    s.press("btnClose");
    QVERIFY(!s.data->isVisible());
    QCOMPARE(G().gReki, 0);
}

void Tst_company_data::deleteRemovesOnlyThatCompanyYear_data() {
    QTest::addColumn<int>("otherKco");
    QTest::addColumn<int>("otherYear");
    QTest::addColumn<int>("listedAfter");
    // Rows give the other company-year that must survive and the code the list selects afterwards.
    QTest::newRow("same company, other year") << 1 << 2018 << 0;
    QTest::newRow("other company, same year") << 5 << 2017 << 5;
}

void Tst_company_data::deleteRemovesOnlyThatCompanyYear() {
    QFETCH(int, otherKco);
    QFETCH(int, otherYear);
    QFETCH(int, listedAfter);
    TestProgram p;
    // Company 1's 2018 year already exists; company 5 needs an index row for 2017.
    if (otherKco != 1)
        exec(DM().ACN1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA) VALUES (%1, %2, "
                                       "'他社')")
                            .arg(otherKco)
                            .arg(otherYear));
    // Every data table gets a row for both company-years, so the deletion is checked table by
    // table.
    fillEveryTable(1, 2017);
    fillEveryTable(otherKco, otherYear);
    const QStringList other = snapshot(otherKco, otherYear);
    // The living-cost rows of company 1 in 2017 must survive the deletion, and so must the MMMARK
    // template rows.
    const QString livingCosts = rowsOf(DM().ACN2, "MSEIKEI", 1, 2017);
    QVERIFY(livingCosts.toInt() > 0);
    const QString defaults = SqlValue(DM().ACN1, "SELECT count(*) FROM MMMARK");

    Screens s(3, 2017);
    QCOMPARE(s.edit("txtCorpID")->text(), QStringLiteral("1"));
    p.messages.answer(true);
    s.press("btnDlt");

    // Two entries are recorded: the deletion question and the completion message with year, code
    // and name.
    QCOMPARE(p.messages.entries.size(), 2);
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("削除"));
    QCOMPARE(p.messages.entries[0].text,
             QStringLiteral("ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r【いいえ】:戻ります。"));
    QCOMPARE(
        p.messages.entries[1].text,
        QStringLiteral("企業マスター 【　2017　年度　1　:　株式会社ロメルタ　】 を削除しました。"));
    QVERIFY(!s.data->isVisible());
    QCOMPARE(rowsOf(DM().ACN1, "MKIGYOU1", 1, 2017), QStringLiteral("0"));
    for (const QString &t : kDataTables)
        QCOMPARE(rowsOf(DM().ACN2, t, 1, 2017), QStringLiteral("0"));
    QCOMPARE(snapshot(otherKco, otherYear), other);
    QCOMPARE(rowsOf(DM().ACN2, "MSEIKEI", 1, 2017), livingCosts);
    QCOMPARE(SqlValue(DM().ACN1, "SELECT count(*) FROM MMMARK"), defaults);
    // The list shows the year without the company.
    auto *grid = find<QTableWidget>(s.list, "StringGrid1");
    // The list keeps one row. It selects company 5 when that company remains, and code 0
    // otherwise.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(s.list.selectedCode(), listedAfter);
}

void Tst_company_data::deleteAnsweredNoKeepsAll() {
    TestProgram p;
    const QStringList before = snapshot(1, 2017);
    Screens s(3, 2017);
    p.messages.answer(false);
    s.press("btnDlt");
    // After No only the question is recorded, and the screen stays open with the data intact.
    QCOMPARE(p.messages.entries.size(), 1);
    QVERIFY(s.data->isVisible());
    QCOMPARE(snapshot(1, 2017), before);
}

void Tst_company_data::deleteFailureKeepsAll() {
    TestProgram p;
    // A table that has gone missing makes one of the deletions fail.
    const QStringList before = snapshot(1, 2017);
    // With DSCALE renamed, its deletion fails part way through the company's tables.
    exec(DM().ACN2, "ALTER TABLE DSCALE RENAME TO DSCALE_OLD");
    Screens s(3, 2017);
    p.messages.answer(true);
    s.press("btnDlt");
    // The message says the file lacks the table.
    QCOMPARE(p.messages.texts().last(),
             kSqlUnknown + QLatin1Char('\n') + kCauseIncomplete.arg(QStringLiteral("DSCALE")));
    QVERIFY(s.data->isVisible());
    // After the table name is restored, every row is still there, including those of tables
    // deleted earlier in the same run.
    exec(DM().ACN2, "ALTER TABLE DSCALE_OLD RENAME TO DSCALE");
    QCOMPARE(snapshot(1, 2017), before);
    QVERIFY(rowsOf(DM().ACN2, "MSYAIN1", 1, 2017).toInt() > 0);
}

void Tst_company_data::failedWriteKeepsBothDatabases_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kco");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("inControl");
    QTest::addColumn<QString>("event"); // refused on the table
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("button");
    // Each time the statement refused is a later one than a write to the other database.
    QTest::newRow("register, graph lines refused") << 1 << 2 << 2030 << false << "INSERT" << "MGRAPH"
                                                   << "btnAdd";
    QTest::newRow("modify, settings row refused") << 2 << 1 << 2017 << false << "UPDATE" << "MKIGYOU2"
                                                  << "btnMnt";
    QTest::newRow("delete, index row refused") << 3 << 1 << 2017 << true << "DELETE" << "MKIGYOU1"
                                               << "btnDlt";
}

void Tst_company_data::failedWriteKeepsBothDatabases() {
    QFETCH(int, mode);
    QFETCH(int, kco);
    QFETCH(int, year);
    QFETCH(bool, inControl);
    QFETCH(QString, event);
    QFETCH(QString, table);
    QFETCH(QString, button);
    TestProgram p;
    // Only deletion needs rows in every table to show that none are lost.
    if (mode == 3) fillEveryTable(kco, year);
    const QStringList before = snapshot(kco, year);
    RefuseWrites(inControl ? DM().ACN1 : DM().ACN2, "REFUSE", event, table);
    Screens s(mode, year);
    s.enter(s.edit("txtCorpName"), QStringLiteral("失敗商事"), s.edit("txtSalaryKbn"));
    // The scripted Yes answers the deletion question; in the other modes it goes unused.
    p.messages.answer(true); // the deletion is confirmed
    s.press(qPrintable(button));

    const QStringList messages = shown(p.messages);
    // The SQL error must be the last message and appear exactly once, with the screen open and
    // both databases as before.
    QVERIFY2(!messages.isEmpty() && messages.last() == kSqlUnknown,
             qPrintable(messages.join('\n')));
    QCOMPARE(messages.count(kSqlUnknown), 1);
    QVERIFY(s.data->isVisible());
    QCOMPARE(snapshot(kco, year), before);
}

void Tst_company_data::fitsTheScreen_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("eraCalendar");
    // The register case uses the western calendar and the modify case the era calendar.
    QTest::newRow("register, western calendar") << 1 << 2030 << false;
    QTest::newRow("modify, era calendar") << 2 << 2017 << true;
}

void Tst_company_data::fitsTheScreen() {
    QFETCH(int, mode);
    QFETCH(int, year);
    QFETCH(bool, eraCalendar);
    TestProgram p;
    if (eraCalendar) exec(DM().ACN1, "UPDATE MKIGYOU1 SET REKI = 1 WHERE KCO = 1 AND NENDO = 2017");
    Screens s(mode, year);
    // The raise-date era box is shown only for an era-calendar company.
    QCOMPARE(!s.combo("cmbUPNengou")->isHidden(), eraCalendar);
    // The item-name rows are hidden with their captions and take no room.
    for (const QLabel *label : s.data->findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("項目名"))) QVERIFY(label->isHidden());
    // The first and last item-name boxes are hidden.
    QVERIFY(s.edit("txtKihon1")->isHidden() && s.edit("txtTeate5")->isHidden());
    // Both the current size and the minimum size hint must fit kScreenBudget, as on the settings
    // screen.
    for (const QSize size : {s.data->size(), s.data->minimumSizeHint()})
        QVERIFY2(size.width() <= kScreenBudget.width() && size.height() <= kScreenBudget.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

void Tst_company_data::closeWithChangesAsks() {
    TestProgram p;
    const QString stored =
        SqlValue(DM().ACN2, "SELECT TAIKEI FROM MKIGYOU2 WHERE KCO=1 AND NENDO=2017");
    Screens s(2, 2017);
    // With no change, close asks nothing and the screen closes.
    s.press("btnClose");
    QVERIFY(p.messages.entries.isEmpty());
    QVERIFY(!s.data->isVisible());

    Screens again(2, 2017);
    again.enter(again.edit("txtSalaryKbn"), QStringLiteral("変更"));
    QCOMPARE(G().gDataChanged, 1);
    p.messages.answer(true);
    // After a change, Yes keeps the screen open and puts focus back on the name.
    again.press("btnClose");
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("確認"));
    QCOMPARE(p.messages.entries[0].text,
             QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r"
                            "【いいえ】:画面を閉じます。"));
    QVERIFY(again.data->isVisible());
    QVERIFY(again.edit("txtCorpName")->hasFocus());

    p.messages.answer(false);
    // Escape asks the same question as close. No closes the screen, clears gDataChanged and saves
    // nothing.
    QTest::keyClick(again.data, Qt::Key_Escape);
    QCOMPARE(p.messages.entries.size(), 2);
    QVERIFY(!again.data->isVisible());
    QCOMPARE(G().gDataChanged, 0);
    QCOMPARE(SqlValue(DM().ACN2, "SELECT TAIKEI FROM MKIGYOU2 WHERE KCO=1 AND NENDO=2017"), stored);
}

void Tst_company_data::cancelRestoresStoredValues() {
    TestProgram p;
    Screens s(2, 2017);
    const QString stored = s.edit("txtBaseUp")->text();
    s.enter(s.edit("txtBaseUp"), "9.5");
    s.enter(s.edit("txtCorpName"), "X", s.edit("txtSalaryKbn"));
    // btnCansel puts back the stored name and rate, clears gDataChanged and moves focus to the
    // name without a message.
    s.press("btnCansel");
    QCOMPARE(s.edit("txtCorpName")->text(), QStringLiteral("株式会社ロメルタ"));
    QCOMPARE(s.edit("txtBaseUp")->text(), stored);
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(s.edit("txtCorpName")->hasFocus());
    QVERIFY(p.messages.entries.isEmpty());
}

void Tst_company_data::enterMovesToNextField() {
    TestProgram p;
    Screens s(1, 2030);
    QVERIFY(s.edit("txtCorpName")->hasFocus());
    // Return moves from the name to the survey year.
    QTest::keyClick(s.edit("txtCorpName"), Qt::Key_Return);
    QVERIFY(s.edit("txtChkyy")->hasFocus()); // the era box is hidden for a new company
    QTest::keyClicks(s.edit("txtChkyy"), "12");
    // Keypad Enter in the year moves on without closing the screen or showing a message.
    QTest::keyClick(s.edit("txtChkyy"), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(s.data->isVisible());
    QVERIFY(p.messages.entries.isEmpty());
}

QTEST_MAIN(Tst_company_data)
#include "tst_company_data.moc"
