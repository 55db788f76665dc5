// The company list: the grid of a fiscal year, choosing and opening a project, and the way
// into registering, changing and deleting companies.

#include "company_data.h"
#include "company_list.h"
#include "state.h"
#include "test_program.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {
// The only message expected when the select button is pressed while no company code is chosen, as
// in selectInYearWithoutCompanies.
const QString kNoCompany = QStringLiteral("企業コードが選択されていません。");
// The only message expected when the chosen company has an MKIGYOU1 row but no MKIGYOU2 row for
// the year, as with the company that addCompanyWithoutSettings adds.
const QString kNoSettings = QStringLiteral("企業マスターが存在しません。");

// What a project command of the main window does before it shows the list.
void prepare(TNX0010 &list, int mode, int year) {
    // Fixing the list month and day in the shared state before prepare gives every test the same
    // starting values. The mode numbers used by these tests are 1 register, 2 modify, 3 delete and
    // 4 select.
    G().gListMonth = 4;
    G().gListDay = 15;
    list.prepare(static_cast<ListMode>(mode), year);
    // Showing the list after prepare makes isVisible meaningful, and tests take a hidden list as
    // the sign that it closed.
    list.show();
}

// Runs a writing statement on a connection of the data module.
void write(TQuery &q, const QString &sql) {
    // If RunSql returns false, QVERIFY2 fails the current test with the statement as its message.
    // Only this helper returns on that failure; the calling test goes on.
    QVERIFY2(RunSql(q, sql, 'E'), qPrintable(sql));
}

// An index row without a settings row: company 5 in 2017.
void addCompanyWithoutSettings() {
    // Company 5 is written to MKIGYOU1 only, so it is listed in 2017 as the second row after the
    // sample company, yet selecting it must end in kNoSettings.
    write(DM().Query1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA, PATH, SDATE, FNK, "
                                      "KDATE, REKI) VALUES (5, 2017, '設定なし', '', 20170401, "
                                      "0, 20040401, 0)"));
}

// Presses the named button with a real mouse click, so a disabled button ignores it, unlike
// calling its handler directly as buttonsOfOtherModesDoNothing does.
void clickButton(TNX0010 &list, const char *name) {
    QTest::mouseClick(find<QPushButton>(list, name), Qt::LeftButton);
}

// The row is zero-based and the click lands in the middle of column 2, the name column. The list
// reports rows one-based, so clickRow(list, 1) makes gridRow() return 2.
void clickRow(TNX0010 &list, int row) {
    auto *grid = find<QTableWidget>(list, "StringGrid1");
    const QRect cell = grid->visualRect(grid->model()->index(row, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void doubleClickRow(TNX0010 &list, int row) {
    auto *grid = find<QTableWidget>(list, "StringGrid1");
    const QRect cell = grid->visualRect(grid->model()->index(row, 2));
    // A double-click arrives as a press and release, then a second press as a double-click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Picks a year from the year box as the user does.
void pickYear(TNX0010 &list, int year) {
    // The year must already be offered by the box, or QVERIFY fails here. setCurrentIndex alone
    // does not emit activated, which Qt sends only on user interaction, so the signal is emitted
    // by hand to run the list's handling of a pick; gNendo must follow it.
    auto *years = find<QComboBox>(list, "cmbNendo");
    const int index = years->findText(QString::number(year));
    QVERIFY(index >= 0);
    years->setCurrentIndex(index);
    emit years->activated(index);
    QCOMPARE(G().gNendo, year);
}

// A second company with settings of its own: company 4 in 2018, listed after company 1.
void addSecondCompany() {
    // The doubled quote in the SQL literal stores one single quote, so tests read the name back as
    // 北'星. The other MKIGYOU1 values (FNK 1, KDATE 20150401, REKI 0) are the ones
    // selectClickedCompany expects in the state.
    write(DM().Query1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA, PATH, SDATE, FNK, "
                                      "KDATE, REKI) VALUES (4, 2018, '北''星', '', 20180401, 1, "
                                      "20150401, 0)"));
    // The matching MKIGYOU2 row makes company 4 openable and gives MDCO 2 and FRSTKYU 0.
    write(DM().Query21, QStringLiteral("INSERT INTO MKIGYOU2 (KCO, NENDO, KNA, MDCO, FRSTKYU) "
                                       "VALUES (4, 2018, '北''星', 2, 0)"));
}
} // namespace

// QTEST_MAIN runs each private slot as a test, and a slot ending in _data supplies the rows for
// the slot of the same name. Each test builds its own TestProgram, so the database and the state
// start fresh.
class Tst_company_list : public QObject {
    Q_OBJECT
private slots:
    void gridShowsCompaniesOfTheYear();
    void selectAtOnceOpensFirstCompany();
    void selectInYearWithoutCompanies();
    void selectClickedCompany();
    void headingSortsAndKeepsTheChoice();
    void doubleClickAndEnterOpenTheProject_data();
    void doubleClickAndEnterOpenTheProject();
    void doubleClickInOtherModes_data();
    void doubleClickInOtherModes();
    void opensOnTheProjectOpenedLast();
    void companyWithoutSettingsLoadsNothing_data();
    void companyWithoutSettingsLoadsNothing();
    void typedYearDisablesButtons();
    void pickedYearRefillsGrid();
    void closeWithoutProject();
    void closeKeepsOpenProject();
    void registerOffersHighestCodePlusOne();
    void modifyAndDeleteOpenChosenCompany_data();
    void modifyAndDeleteOpenChosenCompany();
    void buttonsOfOtherModesDoNothing();
};

// Company 9 exists only in 2016, so the 2017 grid lists just the sample company and company 5, but
// company 9 still counts for highestCode. Columns are row number, company code, name and path; the
// sample company's path equals gDataPath.
void Tst_company_list::gridShowsCompaniesOfTheYear() {
    TestProgram p;
    addCompanyWithoutSettings();
    write(DM().Query1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA, PATH) VALUES "
                                      "(9, 2016, 'よそ', 'X:\\old')"));
    TNX0010 list;
    prepare(list, 4, 2017);
    auto *grid = find<QTableWidget>(list, "StringGrid1");
    QCOMPARE(grid->columnCount(), 4);
    // Two rows: the sample company 1 and company 5. Company 9 from 2016 is absent.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("1"));
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("株式会社ロメルタ"));
    QCOMPARE(grid->item(0, 3)->text(), G().gDataPath);
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("5"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("企業ｺｰﾄﾞ"));
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("企　業　名"));
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("パス名"));
    QCOMPARE(find<QLabel>(list, "Lbl_Info")->text(),
             QStringLiteral("2017～2018年度「株式会社ロメルタ」はサンプル企業です"));
    // The highest code is taken over all years; the first row is chosen.
    QCOMPARE(list.highestCode(), 9);
    // With no click, the first row is chosen: selectedCode gives its code and gridRow its
    // one-based row.
    QCOMPARE(list.selectedCode(), 1);
    QCOMPARE(list.gridRow(), 1);
    // An empty recorder means the list showed no message while filling the grid.
    QVERIFY(p.messages.entries.isEmpty());
}

// Pressing select in mode 4 without clicking a row opens the chosen first row. The list emits
// projectOpened once, hides itself and fills the state from MKIGYOU1, MKIGYOU2, MMARK and YHYOUKA,
// each compared here with the database value read directly.
void Tst_company_list::selectAtOnceOpensFirstCompany() {
    TestProgram p;
    TNX0010 list;
    // The spy exists before prepare, so an emission during prepare would also be counted.
    QSignalSpy opened(&list, &TNX0010::projectOpened);
    prepare(list, 4, 2017);
    clickButton(list, "btnAdd");

    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(opened.count(), 1);
    QVERIFY(!list.isVisible());
    const ProjectState &g = G();
    QCOMPARE(g.gCorpOpen, 1);
    QCOMPARE(g.gEditMode, 4);
    QCOMPARE(g.gKco, 1);
    QCOMPARE(g.gNendo, 2017);
    QCOMPARE(g.gKna, QStringLiteral("株式会社ロメルタ"));
    // Comparing against queried values rather than fixed numbers ties the checks to whatever the
    // sample database holds.
    QCOMPARE(g.gReki,
             SqlValue(DM().ACN1, "SELECT REKI FROM MKIGYOU1 WHERE KCO=1 AND NENDO=2017").toInt());
    QCOMPARE(g.gKdate, SqlValue(DM().ACN1, "SELECT KDATE FROM MKIGYOU1 WHERE KCO=1 AND "
                                           "NENDO=2017")
                           .toInt());
    QCOMPARE(g.gMkigyou2.Kco, QStringLiteral("1"));
    QCOMPARE(g.gMkigyou2.Nendo, QStringLiteral("2017"));
    QCOMPARE(g.gMkigyou2.Kna, QStringLiteral("株式会社ロメルタ"));
    QCOMPARE(g.gMkigyou2.Tk[1],
             SqlValue(DM().ACN2, "SELECT TK01 FROM MKIGYOU2 WHERE KCO=1 AND NENDO=2017"));
    // gMarks is indexed by mark code: entry 1 carries Mkco 1, and entry 6 holds the MARK of the
    // MMARK row with MKCO 6.
    QCOMPARE(g.gMarks[1].Mkco, 1);
    QCOMPARE(g.gMarks[6].Mark,
             SqlValue(DM().ACN2, "SELECT MARK FROM MMARK WHERE KCO=1 AND NENDO=2017 AND MKCO=6"));
    // The loaded table has as many entries as YHYOUKA has rows for the project. The non-empty
    // check below keeps this from passing with zero on both sides.
    QCOMPARE(
        static_cast<int>(g.gYHyoukaTbl.size()),
        SqlValue(DM().ACN2, "SELECT count(*) FROM YHYOUKA WHERE KCO=1 AND NENDO=2017").toInt());
    QVERIFY(!g.gYHyoukaTbl.empty());
}

// Year 2030 has no companies. The grid keeps one row with no code and selectedCode is 0. Clicking
// that row and pressing select shows kNoCompany, emits nothing, opens nothing and leaves the list
// open.
void Tst_company_list::selectInYearWithoutCompanies() {
    TestProgram p;
    TNX0010 list;
    QSignalSpy opened(&list, &TNX0010::projectOpened);
    prepare(list, 4, 2030);
    auto *grid = find<QTableWidget>(list, "StringGrid1");
    QCOMPARE(grid->rowCount(), 1);
    // An empty cell may have no item at all or an item with empty text; both are accepted.
    QVERIFY(!grid->item(0, 1) || grid->item(0, 1)->text().isEmpty());
    QCOMPARE(list.selectedCode(), 0);

    clickRow(list, 0);
    clickButton(list, "btnAdd");
    QCOMPARE(p.messages.texts(), QStringList{kNoCompany});
    QCOMPARE(opened.count(), 0);
    QCOMPARE(G().gCorpOpen, 0);
    QCOMPARE(G().gKco, 0);
    QVERIFY(list.isVisible());
}

// Clicking zero-based row 1 chooses company 4 in grid row 2. Opening it copies FNK and KDATE from
// its MKIGYOU1 row and MDCO and FRSTKYU from its MKIGYOU2 row into the state.
void Tst_company_list::selectClickedCompany() {
    TestProgram p;
    addSecondCompany();
    TNX0010 list;
    prepare(list, 4, 2018);
    clickRow(list, 1);
    QCOMPARE(list.gridRow(), 2);
    QCOMPARE(list.selectedCode(), 4);
    clickButton(list, "btnAdd");

    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(G().gCorpOpen, 1);
    QCOMPARE(G().gKco, 4);
    QCOMPARE(G().gKna, QStringLiteral("北'星"));
    QCOMPARE(G().gReki, 0);
    QCOMPARE(G().gFnk, 1);
    QCOMPARE(G().gKdate, 20150401);
    QCOMPARE(G().gMkigyou2.Mdco, 2);
    QCOMPARE(G().gMkigyou2.Frstkyu, 0);
}

// A click on a heading sorts the list by that column, numbers as numbers; a second click
// reverses it; the row numbers follow the new order and the chosen company stays chosen.
void Tst_company_list::headingSortsAndKeepsTheChoice() {
    // Codes 1, 4 and 10 test numeric sorting: sorted as text they would read 1, 10, 4.
    TestProgram p;
    addSecondCompany();
    // Company 10 has only an MKIGYOU1 row. It is listed but never opened here.
    write(DM().Query1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA, PATH, SDATE, FNK, "
                                      "KDATE, REKI) VALUES (10, 2018, '青葉', '', 20180401, 0, "
                                      "20180401, 0)"));
    TNX0010 list;
    prepare(list, 4, 2018);
    auto *grid = find<QTableWidget>(list, "StringGrid1");
    // Collects the texts of column c from top to bottom. It relies on every listed cell having an
    // item.
    const auto column = [grid](int c) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, c)->text();
        return out;
    };
    // Clicks 10 pixels inside heading section c at half the header's height, the way a user clicks
    // a heading.
    const auto clickHeading = [grid](int c) {
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + 10, header->height() / 2));
    };
    QCOMPARE(column(1), (QStringList{"1", "4", "10"}));
    clickRow(list, 1); // company 4
    QCOMPARE(list.selectedCode(), 4);
    // The first click sorts ascending, which matches the order already shown, so nothing moves.
    // The second click reverses it.
    clickHeading(1);
    QCOMPARE(column(1), (QStringList{"1", "4", "10"}));
    clickHeading(1);
    QCOMPARE(column(1), (QStringList{"10", "4", "1"}));
    // Column 0 is renumbered 1 to 3 after reversing, rather than moving with its company.
    QCOMPARE(column(0), (QStringList{"1", "2", "3"}));
    QCOMPARE(list.selectedCode(), 4);
    // Company 4 sits in the middle in both orders, so the current grid row stays 1 while the
    // choice is kept.
    QCOMPARE(grid->currentRow(), 1);
    // After sorting by name, the current row is found again by its code, showing that the choice
    // follows the company and not a row position.
    clickHeading(2);
    QCOMPARE(column(2).first(), QStringLiteral("北'星"));
    QCOMPARE(grid->item(grid->currentRow(), 1)->text(), QStringLiteral("4"));
    // Select opens company 4 after both sorts.
    clickButton(list, "btnAdd");
    QCOMPARE(G().gKco, 4);
}

// Each row names one way of opening: the button, a double-click, Return, or Enter on the keypad.
void Tst_company_list::doubleClickAndEnterOpenTheProject_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << "btnAdd";
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("Return") << "Return";
    QTest::newRow("keypad Enter") << "Enter";
}

// A double-click on a company or Enter in the grid opens it as the 選択 button does.
void Tst_company_list::doubleClickAndEnterOpenTheProject() {
    QFETCH(QString, how);
    TestProgram p;
    addSecondCompany();
    TNX0010 list;
    QSignalSpy opened(&list, &TNX0010::projectOpened);
    prepare(list, 4, 2018);
    // Key events reach the grid only once the window is active, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(&list));
    auto *grid = find<QTableWidget>(list, "StringGrid1");
    if (how == "double-click") {
        doubleClickRow(list, 1);
    } else {
        clickRow(list, 1);
        if (how == "btnAdd")
            clickButton(list, "btnAdd");
        else
            QTest::keyClick(grid, how == "Return" ? Qt::Key_Return : Qt::Key_Enter,
                            how == "Return" ? Qt::NoModifier : Qt::KeypadModifier);
    }

    // On failure, the recorded message texts are printed to show what the list said instead.
    QVERIFY2(p.messages.entries.isEmpty(), qPrintable(p.messages.texts().join('\n')));
    QCOMPARE(opened.count(), 1);
    QVERIFY(!list.isVisible());
    // Opening a project ends the dialog with Accepted, whichever way it was triggered.
    QCOMPARE(list.result(), int(QDialog::Accepted));
    const ProjectState &g = G();
    QCOMPARE(g.gCorpOpen, 1);
    QCOMPARE(g.gEditMode, 4);
    QCOMPARE(g.gKco, 4);
    QCOMPARE(g.gNendo, 2018);
    QCOMPARE(g.gKna, QStringLiteral("北'星"));
    QCOMPARE(g.gMkigyou2.Kco, QStringLiteral("4"));
    QCOMPARE(g.gMkigyou2.Mdco, 2);
}

// Modify and delete show the company data screen for the double-clicked company. Register shows
// nothing, because a new company starts only from its button.
void Tst_company_list::doubleClickInOtherModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dataShown");
    QTest::newRow("modify") << 2 << true;
    QTest::newRow("delete") << 3 << true;
    QTest::newRow("register") << 1 << false; // a new company only through its button
}

// In the other modes a double-click does what the mode's enabled button does with the company.
void Tst_company_list::doubleClickInOtherModes() {
    QFETCH(int, mode);
    QFETCH(bool, dataShown);
    TestProgram p;
    addSecondCompany();
    TNX0010 list;
    prepare(list, mode, 2018);
    doubleClickRow(list, 1);
    TNX0020 *data = list.companyData();
    QCOMPARE(data->isVisible(), dataShown);
    if (dataShown) QCOMPARE(find<QLineEdit>(*data, "txtCorpID")->text(), QStringLiteral("4"));
    // No mode other than select opens a project on a double-click.
    QCOMPARE(G().gCorpOpen, 0);
    QVERIFY(p.messages.entries.isEmpty());
}

// The list opens again on the year and company opened last, also in a new run (a new list
// reading the settings file beside the program).
void Tst_company_list::opensOnTheProjectOpenedLast() {
    // The first list starts on 2030, the user picks 2018 and opens company 4. The inner scope
    // destroys that list before the next one is built, so the second list learns the last project
    // only from what the first one stored.
    TestProgram p;
    addSecondCompany();
    {
        TNX0010 list;
        prepare(list, 4, 2030);
        QCOMPARE(find<QComboBox>(list, "cmbNendo")->currentText(), QStringLiteral("2030"));
        pickYear(list, 2018);
        clickRow(list, 1);
        clickButton(list, "btnAdd");
        QCOMPARE(G().gKco, 4);
    }
    // Clearing the open project from the state leaves only the stored year and company for the
    // next list to go by.
    G().gCorpOpen = 0;
    G().gKco = 0;

    TNX0010 again;
    // The second list is prepared with 2030, yet it shows 2018 with company 4 chosen in grid row
    // 2.
    prepare(again, 4, 2030);
    auto *years = find<QComboBox>(again, "cmbNendo");
    QCOMPARE(years->currentText(), QStringLiteral("2018"));
    QCOMPARE(years->itemText(years->currentIndex()), QStringLiteral("2018"));
    QCOMPARE(G().gNendo, 2018);
    QCOMPARE(again.selectedCode(), 4);
    QCOMPARE(again.gridRow(), 2);
    QCOMPARE(find<QTableWidget>(again, "StringGrid1")->currentRow(), 1);
    // The year box still offers the years up to the year after the current one.
    QCOMPARE(years->itemText(years->count() - 1), QStringLiteral("2031"));
    clickButton(again, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(G().gKco, 4);
    QCOMPARE(G().gNendo, 2018);

    // A company no longer listed that year leaves the first one chosen.
    write(DM().Query1, QStringLiteral("DELETE FROM MKIGYOU1 WHERE KCO = 4"));
    TNX0010 third;
    prepare(third, 4, 2030);
    QCOMPARE(G().gNendo, 2018);
    QCOMPARE(third.selectedCode(), 1);
    QCOMPARE(third.gridRow(), 1);
}

// Runs with and without company 1 in 2018 already open before the failing selection.
void Tst_company_list::companyWithoutSettingsLoadsNothing_data() {
    QTest::addColumn<bool>("projectOpen");
    QTest::newRow("no project open") << false;
    QTest::newRow("another project open") << true;
}

// Re-preparing the same list for 2017 and choosing company 5 must end in kNoSettings. The list
// stays open and every checked field of the state matches the snapshot taken before, so a failed
// load leaves the previous project intact.
void Tst_company_list::companyWithoutSettingsLoadsNothing() {
    QFETCH(bool, projectOpen);
    TestProgram p;
    addCompanyWithoutSettings();
    TNX0010 list;
    if (projectOpen) {
        prepare(list, 4, 2018);
        clickButton(list, "btnAdd");
        QCOMPARE(G().gCorpOpen, 1);
    }
    // Copied after any project is opened and before the failing selection, so each field can be
    // compared afterwards.
    const ProjectState before = G();
    prepare(list, 4, 2017);
    pickYear(list, 2017); // the list opens on the year opened last
    // In 2017, zero-based row 1 is company 5.
    clickRow(list, 1);
    QCOMPARE(list.selectedCode(), 5);
    clickButton(list, "btnAdd");

    QCOMPARE(p.messages.texts(), QStringList{kNoSettings});
    QVERIFY(list.isVisible());
    const ProjectState &g = G();
    QCOMPARE(g.gCorpOpen, before.gCorpOpen);
    QCOMPARE(g.gKco, before.gKco);
    QCOMPARE(g.gKna, before.gKna);
    QCOMPARE(g.gReki, before.gReki);
    QCOMPARE(g.gMkigyou2.Kco, before.gMkigyou2.Kco);
    QCOMPARE(g.gMkigyou2.Nendo, before.gMkigyou2.Nendo);
    QCOMPARE(g.gMkigyou2.Kna, before.gMkigyou2.Kna);
    QCOMPARE(g.gMarks[1].Mark, before.gMarks[1].Mark);

    // Closing: an open project stays open and is again the project of the state.
    clickButton(list, "btnClose");
    QVERIFY(!list.isVisible());
    // Without a project, closing leaves edit mode and code at 0. With one, company 1 in 2018 in
    // mode 4 is back in the state.
    QCOMPARE(G().gCorpOpen, projectOpen ? 1 : 0);
    QCOMPARE(G().gEditMode, projectOpen ? 4 : 0);
    QCOMPARE(G().gKco, projectOpen ? 1 : 0);
    if (projectOpen) QCOMPARE(G().gNendo, 2018);
}

// Text that is not a year clears gNendo to 0. Select then does nothing at all: no message, no
// signal, no project.
void Tst_company_list::typedYearDisablesButtons() {
    TestProgram p;
    TNX0010 list;
    QSignalSpy opened(&list, &TNX0010::projectOpened);
    prepare(list, 4, 2017);
    auto *years = find<QComboBox>(list, "cmbNendo");
    years->lineEdit()->selectAll();
    QTest::keyClicks(years->lineEdit(), QStringLiteral("20x8"));
    QCOMPARE(years->currentText(), QStringLiteral("20x8"));
    QCOMPARE(G().gNendo, 0);
    clickButton(list, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(G().gCorpOpen, 0);

    // A year typed without picking it from the list does not choose it either.
    years->lineEdit()->selectAll();
    // The box ends up showing 2018 because the fifth character is not kept. gNendo still stays 0,
    // since the year was typed and not picked, so select again opens nothing.
    QTest::keyClicks(years->lineEdit(), QStringLiteral("20189"));
    QCOMPARE(years->currentText(), QStringLiteral("2018"));
    QCOMPARE(G().gNendo, 0);
    clickButton(list, "btnAdd");
    QCOMPARE(opened.count(), 0);
}

// Picking 2018 in a list started on 2030 refills the grid with the sample company chosen.
void Tst_company_list::pickedYearRefillsGrid() {
    TestProgram p;
    TNX0010 list;
    prepare(list, 4, 2030);
    auto *years = find<QComboBox>(list, "cmbNendo");
    const int index = years->findText(QStringLiteral("2018"));
    years->setCurrentIndex(index);
    emit years->activated(index);
    QCOMPARE(G().gNendo, 2018);
    auto *grid = find<QTableWidget>(list, "StringGrid1");
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("株式会社ロメルタ"));
    QCOMPARE(list.selectedCode(), 1);

    // Typing a listed year and pressing Enter picks it.
    years->lineEdit()->selectAll();
    // Typing a year only clears gNendo; the grid is not changed until the year is picked.
    QTest::keyClicks(years->lineEdit(), QStringLiteral("2030"));
    QCOMPARE(G().gNendo, 0);
    // Return in the box picks the typed year 2030, which has no companies, so nothing is chosen.
    QTest::keyClick(years, Qt::Key_Return);
    QCOMPARE(G().gNendo, 2030);
    QCOMPARE(list.selectedCode(), 0);
}

// Closing with no project open leaves the edit mode, the code and the open flag at 0, and shows no
// message.
void Tst_company_list::closeWithoutProject() {
    TestProgram p;
    TNX0010 list;
    prepare(list, 4, 2017);
    clickButton(list, "btnClose");
    QVERIFY(!list.isVisible());
    QCOMPARE(G().gEditMode, 0);
    QCOMPARE(G().gKco, 0);
    QCOMPARE(G().gCorpOpen, 0);
    QVERIFY(p.messages.entries.isEmpty());
}

// Company 1 in 2017 is opened, then the same list is prepared again for 2018 and closed with
// Escape.
void Tst_company_list::closeKeepsOpenProject() {
    TestProgram p;
    TNX0010 list;
    QSignalSpy opened(&list, &TNX0010::projectOpened);
    prepare(list, 4, 2017);
    clickButton(list, "btnAdd");
    QCOMPARE(G().gCorpOpen, 1);

    // The next select command browses another year and closes with Escape.
    prepare(list, 4, 2018);
    // Escape closes the list like btnClose. The spy count stays 1, from the first opening only,
    // and the state still holds the 2017 project down to gMkigyou2.
    QTest::keyClick(&list, Qt::Key_Escape);
    QVERIFY(!list.isVisible());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(G().gCorpOpen, 1);
    QCOMPARE(G().gEditMode, 4);
    QCOMPARE(G().gKco, 1);
    QCOMPARE(G().gNendo, 2017);
    QCOMPARE(G().gMkigyou2.Nendo, QStringLiteral("2017"));
}

// Company 12 exists only in 2016, yet in register mode for 2030 the data screen offers code 13.
// The new code is the highest over all years plus one, and it is also put into gKco.
void Tst_company_list::registerOffersHighestCodePlusOne() {
    TestProgram p;
    write(DM().Query1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA) VALUES (12, 2016, "
                                      "'旧')"));
    TNX0010 list;
    prepare(list, 1, 2030);
    clickButton(list, "btnAdd");
    TNX0020 *data = list.companyData();
    QVERIFY(data->isVisible());
    QCOMPARE(G().gKco, 13);
    QCOMPARE(find<QLineEdit>(*data, "txtCorpID")->text(), QStringLiteral("13"));
    QCOMPARE(find<QLineEdit>(*data, "txtNendo")->text(), QStringLiteral("2030"));
    // In register mode only btnAdd has a caption and is enabled. The other two buttons are blank
    // and disabled, and nothing counts as changed yet.
    QCOMPARE(find<QPushButton>(*data, "btnAdd")->text(), QStringLiteral("登録"));
    QVERIFY(find<QPushButton>(*data, "btnAdd")->isEnabled());
    for (const char *name : {"btnMnt", "btnDlt"}) {
        QCOMPARE(find<QPushButton>(*data, name)->text(), QString());
        QVERIFY(!find<QPushButton>(*data, name)->isEnabled());
    }
    QCOMPARE(find<QLineEdit>(*data, "txtCorpName")->text(), QString());
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(p.messages.entries.isEmpty());
}

// Each row gives the mode, the button to press on the list and on the data screen, and that
// button's expected caption.
void Tst_company_list::modifyAndDeleteOpenChosenCompany_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("modify") << 2 << "btnMnt" << QStringLiteral("修正");
    QTest::newRow("delete") << 3 << "btnDlt" << QStringLiteral("削除");
}

// With the first row chosen in 2018, modify and delete open the data screen filled with the sample
// company. Only the mode's own button is captioned and enabled, and btnAdd is blank and disabled.
void Tst_company_list::modifyAndDeleteOpenChosenCompany() {
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    TestProgram p;
    TNX0010 list;
    prepare(list, mode, 2018);
    clickButton(list, qPrintable(button));
    TNX0020 *data = list.companyData();
    QVERIFY(data->isVisible());
    QCOMPARE(find<QLineEdit>(*data, "txtCorpID")->text(), QStringLiteral("1"));
    QCOMPARE(find<QLineEdit>(*data, "txtNendo")->text(), QStringLiteral("2018"));
    QCOMPARE(find<QLineEdit>(*data, "txtCorpName")->text(), QStringLiteral("株式会社ロメルタ"));
    auto *active = find<QPushButton>(*data, qPrintable(button));
    QCOMPARE(active->text(), caption);
    QVERIFY(active->isEnabled());
    QVERIFY(!find<QPushButton>(*data, "btnAdd")->isEnabled());
    QCOMPARE(find<QPushButton>(*data, "btnAdd")->text(), QString());
    QCOMPARE(G().gDataChanged, 0);
}

// Calling the handlers directly shows that each checks the mode itself: in modify mode neither
// btnAddClick nor btnDltClick shows the data screen or opens a project.
void Tst_company_list::buttonsOfOtherModesDoNothing() {
    TestProgram p;
    TNX0010 list;
    prepare(list, 2, 2017);
    // Called directly, as a disabled button cannot be clicked.
    list.btnAddClick();
    list.btnDltClick();
    QVERIFY(!list.companyData()->isVisible());
    QCOMPARE(G().gCorpOpen, 0);
    // Delete mode in a year without companies leaves btnDltClick with no company, and it shows
    // nothing, not even a message.
    prepare(list, 3, 2030); // a year without companies: nothing to delete
    list.btnDltClick();
    QVERIFY(!list.companyData()->isVisible());
    QVERIFY(p.messages.entries.isEmpty());
}

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(Tst_company_list)
#include "tst_company_list.moc"
