/*
 * Tests how the employee grid orders its rows. EmployeeGridModel sorts by one column, with empty
 * cells, numbers and texts each compared by their own rule, and TEmployeeGrid adds heading clicks
 * on top of that. rowsWith builds rows whose code and column 1 run 1..n and whose column 2 holds
 * the given strings. codesShown reads the codes in the order the model shows them, and nearly
 * every assertion compares that list. The model tests call setRows and then sort; the widget test
 * fills the grid, clicks a heading and counts the rowChosen and orderChanged signals.
 */
#include "employee_grid.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {

// Rows with codes 1..n whose column 2 holds `values` (column 0 is the row number, column 1
// the code).
std::vector<EmployeeGridModel::Row> rowsWith(const QStringList &values) {
    std::vector<EmployeeGridModel::Row> rows;
    for (int i = 0; i < values.size(); ++i)
        rows.push_back({i + 1, {QString(), QString::number(i + 1), values[i]}});
    return rows;
}

QList<int> codesShown(const EmployeeGridModel &model) {
    QList<int> codes;
    for (const EmployeeGridModel::Row &r : model.rows())
        codes << r.sco;
    return codes;
}

// Three titles: the unnamed row-number column, the code column and the value column the tests sort
// on.
const QStringList kTitles = {QString(), QStringLiteral("社員ｺｰﾄﾞ"), QStringLiteral("値")};

} // namespace

class Tst_employee_grid : public QObject {
    Q_OBJECT
private slots:
    void sortsByAColumn_data();
    void sortsByAColumn();
    void rowNumbersAndCodesFollowTheShownOrder();
    void fillingAgainKeepsTheOrder();
    void headingClicksSortAndReverseKeepingTheCurrentEmployee();
};

void Tst_employee_grid::sortsByAColumn_data() {
    QTest::addColumn<QStringList>("values");   // column 2 of the employees with codes 1, 2, ...
    QTest::addColumn<QList<int>>("ascending"); // codes in ascending order
    // Compared as numbers, not text: 2 (code 4) < 9 (code 2) < 10 (code 1) < 100 (code 3).
    QTest::newRow("numbers by value")
        << QStringList{"10", "9", "100", "2"} << QList<int>{4, 2, 1, 3};
    // -1 < 85.25 < 85.5 < 300 < 1,200, so the comma is read as a thousands separator.
    QTest::newRow("fractions, signs and commas")
        << QStringList{"85.5", "85.25", "-1", "1,200", "300"} << QList<int>{3, 2, 1, 5, 4};
    // The empty cell (code 2) comes first, then 3 and 12, then the texts abc and E0012; E0012 is
    // not read as a number.
    QTest::newRow("empty first, numbers, then texts")
        << QStringList{"abc", "", "12", "E0012", "3"} << QList<int>{2, 5, 3, 1, 4};
    // Equal values fall back to the code: the two 1s give codes 2 and 4, the two 5s codes 1 and 3.
    QTest::newRow("equal cells by code")
        << QStringList{"5", "1", "5", "1"} << QList<int>{2, 4, 1, 3};
    // Ascending kana order is アベ, サトウ, ワタナベ.
    QTest::newRow("kana names") << QStringList{"ワタナベ", "アベ", "サトウ"} << QList<int>{2, 3, 1};
}

void Tst_employee_grid::sortsByAColumn() {
    QFETCH(QStringList, values);
    QFETCH(QList<int>, ascending);
    EmployeeGridModel model(kTitles, nullptr);
    model.setRows(rowsWith(values));
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(codesShown(model), ascending);
    // Descending is the exact reverse, equal cells included.
    model.sort(2, Qt::DescendingOrder);
    // Equal values therefore come out by descending code too: {3, 1, 4, 2} for the equal-cells
    // row.
    QList<int> descending(ascending.rbegin(), ascending.rend());
    QCOMPARE(codesShown(model), descending);
    // Column 0 (the row numbers) goes back to the order by code.
    model.sort(0, Qt::AscendingOrder);
    QList<int> byCode;
    for (int i = 1; i <= values.size(); ++i)
        byCode << i;
    QCOMPARE(codesShown(model), byCode);
}

void Tst_employee_grid::rowNumbersAndCodesFollowTheShownOrder() {
    EmployeeGridModel model(kTitles, nullptr);
    model.setRows(rowsWith({"30", "10", "20"}));
    // Ascending by value, 10, 20, 30 give codes 2, 3, 1.
    model.sort(2, Qt::AscendingOrder);
    for (int row = 1; row <= 3; ++row) {
        // Column 0 numbers the rows 1..n in the shown order, whatever order the codes are in.
        QCOMPARE(model.index(row - 1, 0).data().toString(), QString::number(row));
        // rowOfCode is 1-based and agrees with rows().
        QCOMPARE(model.rowOfCode(model.rows()[row - 1].sco), row);
    }
    QCOMPARE(model.rowOfCode(2), 1);
    QCOMPARE(model.rowOfCode(1), 3);
    // A code that is not in the grid gives 0.
    QCOMPARE(model.rowOfCode(4), 0);
}

void Tst_employee_grid::fillingAgainKeepsTheOrder() {
    EmployeeGridModel model(kTitles, nullptr);
    model.setRows(rowsWith({"1", "2", "3"}));
    model.sort(2, Qt::DescendingOrder);
    // setRows keeps the last sort: the new values 7, 9, 8, 1 come out descending as 9, 8, 7, 1,
    // which is codes 2, 3, 1, 4.
    model.setRows(rowsWith({"7", "9", "8", "1"}));
    QCOMPARE(codesShown(model), (QList<int>{2, 3, 1, 4}));
    // Row numbers start again from 1 after the refill.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
}

void Tst_employee_grid::headingClicksSortAndReverseKeepingTheCurrentEmployee() {
    TEmployeeGrid grid(nullptr, kTitles, {40, 60, 60}, {});
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy chosen(&grid, &TEmployeeGrid::rowChosen);
    QSignalSpy ordered(&grid, &TEmployeeGrid::orderChanged);
    grid.setRows(rowsWith({"30", "10", "20", "40"}));
    // Shown by code until a heading is clicked.
    QCOMPARE(codesShown(*grid.rows()), (QList<int>{1, 2, 3, 4}));
    // Rows are 1-based here, so row 3 holds code 3 while the rows are still in code order.
    grid.setCurrentRowQuietly(3, 1); // the employee with code 3
    grid.setHighlight(true);
    QHeaderView *header = grid.horizontalHeader();
    // Clicks 10 pixels into the column's section and 5 down, so the click lands on that column's
    // heading.
    const auto clickHeading = [header](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, 5));
    };
    clickHeading(2);
    // The first click sorts ascending by value (10, 20, 30, 40, codes 2, 3, 1, 4), and code 3
    // moves to view row 1.
    QCOMPARE(codesShown(*grid.rows()), (QList<int>{2, 3, 1, 4}));
    QCOMPARE(grid.currentIndex().row(), 1);
    // codeAt takes a 1-based row, hence the + 1 on the view row.
    QCOMPARE(grid.codeAt(grid.currentIndex().row() + 1), 3);
    clickHeading(2);
    // A second click on the same heading reverses the order, and code 3 stays current at view row
    // 2.
    QCOMPARE(codesShown(*grid.rows()), (QList<int>{4, 1, 3, 2}));
    QCOMPARE(grid.codeAt(grid.currentIndex().row() + 1), 3);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Sorting chooses no employee: the form beside the list keeps what it holds.
    QCOMPARE(chosen.count(), 0);
    QVERIFY(grid.highlight());
    QCOMPARE(ordered.count(), 3); // filled, sorted, reversed
}

QTEST_MAIN(Tst_employee_grid)
#include "tst_employee_grid.moc"
