// The standard living cost register: a code's rows in six slots, the checks of a save, the
// replacement of a code's rows in one transaction, the moves through the code list and the
// prompts. Each test files its own living-cost codes, so the shipped figures do not matter.

#include "living_costs.h"
#include "register_kit.h"
#include "screen_kit.h"
#include "state.h"
#include "test_program.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Message texts the screen shows; tests compare them exactly against shown(p.messages). The
// no-code message comes up only when delete is pressed with the code box emptied, as at the end of
// deleteNeedsALoadedCode.
const QString kMsgNoCode = QStringLiteral("生計費コードが入力されていません。");
const QString kMsgNoSize = QStringLiteral("世帯人員が入力されていません。");
const QString kMsgDuplicate = QStringLiteral("世帯人員，年齢が重複しています。");
// The delete prompt separates its lines with a bare carriage return, so it must be matched
// character for character. Its caption is checked separately as 削除.
const QString kAskDelete =
    QStringLiteral("ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r【いいえ】:戻ります。");

// A row of a fixture code: size, age, cost, and the texts of the code.
void addRow(int skco, int snin, int age, double cost, double kkritsu = 1.0,
            const QString &source = QStringLiteral("人事院")) {
    // The rows are filed under company 9, year 2001, with the three rates fixed at 1.25, 0.8 and
    // 0.5. A save rewrites a code's rows under the open project (company 1, 2018), so a changed
    // KCO/NENDO in the stored rows shows the rewrite happened.
    exec(DM().ACN2, QStringLiteral("INSERT INTO MSEIKEI (KCO, NENDO, SKCO, SNIN, SNENREI, "
                                   "SEIKEIHI, YURITSU, STRITSU, TNRITSU, KKRITSU, DEDOKORO, "
                                   "TCHIIKI, CJITEN, NSUCHI) VALUES (9, 2001, %1, %2, %3, %4, "
                                   "1.25, 0.8, 0.5, %5, '%6', '全国', '4月', '月額')")
                        .arg(skco)
                        .arg(snin)
                        .arg(age)
                        .arg(cost)
                        .arg(kkritsu)
                        .arg(source));
}

// Codes 1 (two rows, the company's code), 3 (sizes 1 and 3) and 5 (eight rows, entered out
// of order).
void fixture() {
    // Every stored living-cost row goes first. Counts such as three codes in the list, and last
    // position 3, depend on only the fixture codes 1, 3 and 5 existing.
    exec(DM().ACN2, QStringLiteral("DELETE FROM MSEIKEI"));
    addRow(1, 1, 22, 119.11);
    addRow(1, 2, 30, 150.64);
    // Size 3 is filed before size 1. The screen still shows size 1 first, then 3, and continues
    // the free slots from 4.
    addRow(3, 3, 35, 184.74, 1.0, QStringLiteral("東京都"));
    addRow(3, 1, 20, 120, 1.0, QStringLiteral("東京都"));
    // Pairs of {size, age}; the cost is 100 plus the age, so {2, 24} is cost 124, as slot 2 of
    // code 5 expects. Eight rows against six slots tests the truncation.
    const int rows[8][2] = {{4, 40}, {1, 20}, {3, 30}, {2, 25}, {6, 50}, {5, 45}, {2, 24}, {7, 55}};
    for (const auto &r : rows)
        addRow(5, r[0], r[1], 100 + r[1], 1.0, QStringLiteral("県"));
}

// Every stored column but the code itself, ordered by size, age and then insertion order, so rows
// of equal size and age keep a stable order. Tests compare these lists before and after an action
// to prove nothing was written.
QStringList storedRows(int skco) {
    return SqlRows(DM().ACN2, QStringLiteral("SELECT KCO, NENDO, SNIN, SNENREI, SEIKEIHI, "
                                             "YURITSU, STRITSU, TNRITSU, KKRITSU, DEDOKORO, "
                                             "TCHIIKI, CJITEN, NSUCHI FROM MSEIKEI WHERE SKCO = "
                                             "%1 ORDER BY SNIN, SNENREI, rowid")
                                  .arg(skco));
}

// Wraps one living-cost dialog. The constructor prepares and shows it, then looks up its widgets
// by object name, so a renamed widget fails here rather than in a test.
struct Screen {
    TNX0050 dlg;
    QComboBox *code = nullptr;
    QLineEdit *currentNo = nullptr;
    QLineEdit *lastNo = nullptr;
    QLineEdit *kake = nullptr;
    QLineEdit *syussyo = nullptr;

    Screen() {
        dlg.prepare();
        showActive(dlg);
        code = find<QComboBox>(dlg, "cmbSeikeiID");
        currentNo = find<QLineEdit>(dlg, "txtCureentNo");
        lastNo = find<QLineEdit>(dlg, "txtLastNo");
        kake = find<QLineEdit>(dlg, "txtKakeRitsu");
        syussyo = find<QLineEdit>(dlg, "txtSyussyo");
    }
    // Builds the numbered box name, e.g. ("txtSeikeihi", 3) finds "txtSeikeihi3".
    QLineEdit *box(const char *prefix, int n) {
        return find<QLineEdit>(dlg, QString::fromLatin1(prefix) + QString::number(n));
    }
    // Types into a box and leaves it for the multiplier (or the first size).
    void enter(QLineEdit *e, const QString &text) {
        typeInto(e, text);
        // Focus always leaves the edited box, so its leave-time checks and formatting run. The
        // multiplier is left for size 1 because leaving it for itself would not move focus.
        leaveTo(e == kake ? box("txtSyotaisu", 1) : kake);
    }
    void chooseCode(const QString &text) {
        // The code is acted on when the code box is left, which is why refusals and loading show
        // up right after this call.
        typeInto(code, text);
        leaveTo(box("txtSyotaisu", 1));
    }
    // The texts of slot n: size, age, cost, three rates.
    QStringList slot(int n) {
        // Slot texts come in this fixed order, and tests index into it with mid(): 0 size, 1 age,
        // 2 cost.
        QStringList out;
        for (const char *p :
             {"txtSyotaisu", "txtNenrei", "txtSeikeihi", "txtYuraku", "txtMin", "txtTanshin"})
            out << box(p, n)->text();
        return out;
    }
    QStringList sizes() {
        QStringList out;
        // One text per slot, kSlots of them, read in slot order.
        for (int n = 1; n <= TNX0050::kSlots; ++n)
            out << box("txtSyotaisu", n)->text();
        return out;
    }
};

} // namespace

class Tst_living_costs : public QObject {
    Q_OBJECT
private slots:
    void moveIndex_data();
    void moveIndex();
    void opensOnTheCompanyCode();
    void saveAfterClearingRemovesTheCode();
    void sizeZeroWithACostIsRefused();
    void duplicates_data();
    void duplicates();
    void eightRowsShownAsSixAndSavedAsSix();
    void sizesContinueAfterTheLoadedRows();
    void unknownCodeIsCreated();
    void multiplierWithThousandsSeparator();
    void decimalsAreKept_data();
    void decimalsAreKept();
    void codeBoxRefusals_data();
    void codeBoxRefusals();
    void numberBoxRefusals_data();
    void numberBoxRefusals();
    void quotesAreStoredIntact();
    void failedSaveKeepsTheStoredRows();
    void deleteNeedsALoadedCode();
    void moves_data();
    void moves();
    void moveAsksWhenChanged();
    void closeAsksWhenChanged();
};

// The list holds codes 2, 4 and 9. A shown value of -1 passes no code, and an expected index of -1
// means no move. A code not in the list behaves like no code at all: Back lands on index 0 and
// Next on index 2; an empty list gives -1 for any move.
void Tst_living_costs::moveIndex_data() {
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("shown"); // -1: no code shown
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("index");
    const QList<int> codes{2, 4, 9};
    // Moves are carried through the data table as ints and cast back to Move in the test.
    const int first = int(Move::First), back = int(Move::Back), next = int(Move::Next),
              last = int(Move::Last);
    QTest::newRow("empty list") << QList<int>{} << -1 << first << -1;
    QTest::newRow("first") << codes << 9 << first << 0;
    QTest::newRow("last") << codes << 2 << last << 2;
    QTest::newRow("back from the middle") << codes << 4 << back << 0;
    QTest::newRow("back from the first") << codes << 2 << back << -1;
    QTest::newRow("back without a code") << codes << -1 << back << 0;
    QTest::newRow("back from an unlisted code") << codes << 7 << back << 0;
    QTest::newRow("next from the middle") << codes << 4 << next << 2;
    QTest::newRow("next from the last") << codes << 9 << next << -1;
    QTest::newRow("next without a code") << codes << -1 << next << 2;
    QTest::newRow("next from an unlisted code") << codes << 3 << next << 2;
}

void Tst_living_costs::moveIndex() {
    QFETCH(QList<int>, codes);
    QFETCH(int, shown);
    QFETCH(int, move);
    QFETCH(int, index);
    // MoveIndex takes a std::vector, so the QList from the data row is copied into one.
    const std::vector<int> list(codes.begin(), codes.end());
    QCOMPARE(MoveIndex(list, shown < 0 ? std::nullopt : std::optional<int>(shown), Move(move)),
             index);
}

// The company record's Skco of 1 decides which code the screen opens on. The slots after the two
// loaded rows continue the sizes with zero values. lastNo is the count of codes (3), currentNo the
// position of the shown code (1). List items read "code : source".
void Tst_living_costs::opensOnTheCompanyCode() {
    TestProgram p;
    openSample();
    fixture();
    QCOMPARE(G().gMkigyou2.Skco, 1);
    Screen s;
    QCOMPARE(s.dlg.windowTitle(), QStringLiteral("標準生計費　登録"));
    QCOMPARE(s.code->currentText(), QStringLiteral("1"));
    // Costs in thousand yen show the decimals they have.
    QCOMPARE(s.slot(1), (QStringList{"1", "22", "119.11", "1.25", "0.80", "0.50"}));
    QCOMPARE(s.slot(2), (QStringList{"2", "30", "150.64", "1.25", "0.80", "0.50"}));
    QCOMPARE(s.slot(3), (QStringList{"3", "0", "0", "0", "0", "0"}));
    QCOMPARE(s.kake->text(), QStringLiteral("1"));
    QCOMPARE(s.syussyo->text(), QStringLiteral("人事院"));
    QCOMPARE(s.currentNo->text(), QStringLiteral("1"));
    QCOMPARE(s.lastNo->text(), QStringLiteral("3"));
    QCOMPARE(s.code->count(), 3);
    QCOMPARE(s.code->itemText(1), QStringLiteral("3 : 東京都"));
    // Opening leaves nothing loaded for the delete, and nothing changed.
    QCOMPARE(s.dlg.editMode(), 0);
    QCOMPARE(G().gDataChanged, 0);
    // Typed-length limits per box kind: size 2, age 5, cost 8, multiplier 6, source 30.
    QCOMPARE(TypedLimit(s.box("txtSyotaisu", 1)), 2);
    QCOMPARE(TypedLimit(s.box("txtNenrei", 1)), 5);
    QCOMPARE(TypedLimit(s.box("txtSeikeihi", 6)), 8);
    QCOMPARE(TypedLimit(s.kake), 6);
    QCOMPARE(TypedLimit(s.syussyo), 30);
    const QList<QPair<const char *, QString>> buttons{
        {"btnAdd", "登　録"}, {"btnDlt", "削　除"}, {"btnCansel", "ｷｬﾝｾﾙ"}, {"btnClose", "閉じる"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(find<QPushButton>(s.dlg, name)->text(), caption);
    // The dialog must fit within kScreenBudget in both dimensions.
    QVERIFY(s.dlg.width() <= kScreenBudget.width() && s.dlg.height() <= kScreenBudget.height());
    QVERIFY(p.messages.entries.isEmpty());
}

// A cost or rate keeps its decimals: one the user only tabs through is saved as stored, one
// typed with decimals is shown and saved with them.
void Tst_living_costs::decimalsAreKept_data() {
    // "1234.5" is shown with a thousands separator but stored without it; a cost only tabbed
    // through must keep its stored 119.11.
    QTest::addColumn<QString>("typed"); // into the cost of slot 1; empty: only tabbed through
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("stored");
    QTest::newRow("tabbed through") << ""
                                    << "119.11"
                                    << "119.11";
    QTest::newRow("typed with decimals") << "1234.5"
                                         << "1,234.5"
                                         << "1234.5";
    QTest::newRow("typed whole") << "98"
                                 << "98"
                                 << "98";
}

void Tst_living_costs::decimalsAreKept() {
    QFETCH(QString, typed);
    QFETCH(QString, display);
    QFETCH(QString, stored);
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("1"));
    // Tab through every box of both rows and the multiplier, as a user reading them does.
    for (int n = 1; n <= 2; ++n)
        for (const char *b :
             {"txtSyotaisu", "txtNenrei", "txtSeikeihi", "txtYuraku", "txtMin", "txtTanshin"}) {
            // Focus is given with a tab reason and events processed, so each box's focus handlers
            // run exactly as for a user tabbing. Any rounding on entering or leaving would then
            // show up in the saved values.
            s.box(b, n)->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
    leaveTo(s.kake);
    if (!typed.isEmpty()) s.enter(s.box("txtSeikeihi", 1), typed);
    QCOMPARE(s.box("txtSeikeihi", 1)->text(), display);
    QCOMPARE(s.box("txtSeikeihi", 2)->text(), QStringLiteral("150.64"));
    click(s.dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList());
    // A successful save goes to notices, not to the message entries, so shown() stays empty.
    QCOMPARE(p.messages.notices, QStringList{"登録しました。"});
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT SEIKEIHI FROM MSEIKEI WHERE SKCO = 1 ORDER BY SNIN"),
             (QStringList{stored, "150.64"}));
    // DISTINCT collapses both rows to one line, so the single value proves both rows kept all
    // three rates unrounded.
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT DISTINCT YURITSU || '/' || STRITSU || '/' || TNRITSU "
                                  "FROM MSEIKEI WHERE SKCO = 1"),
             QStringList{"1.25/0.8/0.5"});
}

void Tst_living_costs::saveAfterClearingRemovesTheCode() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("3"));
    // Loading a stored code puts the screen in edit mode 2.
    QCOMPARE(s.dlg.editMode(), 2);
    // Every slot back to its cleared values: the sizes 1 to 6, everything else 0.
    for (int n = 1; n <= 2; ++n)
        for (const char *b : {"txtNenrei", "txtSeikeihi", "txtYuraku", "txtMin", "txtTanshin"})
            s.enter(s.box(b, n), QStringLiteral("0"));
    // With every age, cost and rate at 0 the save keeps no row of code 3. The code then leaves the
    // list (three items to two), the code box empties, the slots reset to sizes 1 to 6 and the
    // change flag clears.
    click(s.dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(storedRows(3), QStringList{});
    QCOMPARE(s.code->count(), 2);
    QCOMPARE(s.code->currentText(), QString());
    QCOMPARE(s.sizes(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(G().gDataChanged, 0);
}

void Tst_living_costs::sizeZeroWithACostIsRefused() {
    TestProgram p;
    openSample();
    fixture();
    const QStringList before = storedRows(1);
    Screen s;
    s.chooseCode(QStringLiteral("1"));
    // Slot 3 gets size 0 but a cost of 120. The save is refused with the size message, nothing is
    // written, and focus goes to that slot's size box.
    s.enter(s.box("txtSyotaisu", 3), QStringLiteral("0"));
    s.enter(s.box("txtSeikeihi", 3), QStringLiteral("120"));
    click(s.dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{kMsgNoSize});
    QCOMPARE(storedRows(1), before);
    QVERIFY(s.box("txtSyotaisu", 3)->hasFocus());
}

void Tst_living_costs::duplicates_data() {
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("refused");
    // Two slots of size 2 with the same age are a duplicate. With age 0 they are not, and both are
    // saved in slot order.
    QTest::newRow("same size and age") << "35" << true;
    QTest::newRow("same size, age 0") << "0" << false;
}

void Tst_living_costs::duplicates() {
    QFETCH(QString, age);
    QFETCH(bool, refused);
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    // Code 8 is not in the fixture, so it starts as a new code; the costs are 201 and 202 for
    // slots 1 and 2.
    s.chooseCode(QStringLiteral("8"));
    for (int n : {1, 2}) {
        s.enter(s.box("txtSyotaisu", n), QStringLiteral("2"));
        s.enter(s.box("txtNenrei", n), age);
        s.enter(s.box("txtSeikeihi", n), QString::number(200 + n));
    }
    click(s.dlg, "btnAdd");
    if (refused) {
        QCOMPARE(shown(p.messages), QStringList{kMsgDuplicate});
        QCOMPARE(storedRows(8), QStringList{});
    } else {
        QVERIFY(p.messages.entries.isEmpty());
        QCOMPARE(SqlColumn(DM().ACN2, "SELECT SNIN || '/' || SNENREI || '/' || SEIKEIHI FROM "
                                      "MSEIKEI WHERE SKCO = 8 ORDER BY rowid"),
                 (QStringList{"2/0/201", "2/0/202"}));
    }
}

void Tst_living_costs::eightRowsShownAsSixAndSavedAsSix() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("5"));
    QCOMPARE(s.code->currentText(), QStringLiteral("5 : 県"));
    // The eight rows are shown sorted by size then age, and only the first six fit: 1/20, 2/24,
    // 2/25, 3/30, 4/40, 5/45. Sizes 6 and 7 are dropped.
    QCOMPARE(s.sizes(), (QStringList{"1", "2", "2", "3", "4", "5"}));
    QCOMPARE(s.slot(2).mid(0, 3), (QStringList{"2", "24", "124"}));
    QCOMPARE(s.slot(3).mid(0, 3), (QStringList{"2", "25", "125"}));
    click(s.dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    // The six shown replace all eight, written under the open project.
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT KCO || '/' || NENDO || '/' || SNIN || '/' || SNENREI "
                                  "FROM MSEIKEI WHERE SKCO = 5 ORDER BY rowid"),
             (QStringList{"1/2018/1/20", "1/2018/2/24", "1/2018/2/25", "1/2018/3/30", "1/2018/4/40",
                          "1/2018/5/45"}));
}

void Tst_living_costs::sizesContinueAfterTheLoadedRows() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("3"));
    // Loaded sizes 1 and 3 fill two slots, and the free slots continue from the largest size, 4 to
    // 7, with zero values.
    QCOMPARE(s.sizes(), (QStringList{"1", "3", "4", "5", "6", "7"}));
    QCOMPARE(s.slot(4).mid(1), (QStringList{"0", "0", "0", "0", "0"}));
    // Code 3 is the second of codes 1, 3, 5.
    QCOMPARE(s.currentNo->text(), QStringLiteral("2"));
}

void Tst_living_costs::unknownCodeIsCreated() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("7"));
    // A code with no rows is labelled 未登録 and opens in edit mode 1. Its position stays empty
    // because it is not yet in the list.
    QCOMPARE(s.code->currentText(), QStringLiteral("7 : 未登録"));
    QCOMPARE(s.dlg.editMode(), 1);
    QCOMPARE(s.sizes(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(s.slot(1).mid(1), (QStringList{"0", "0", "0", "0", "0"}));
    QCOMPARE(s.currentNo->text(), QString());
    // Choosing a code does not count as a change; the first typed value sets the flag to 1.
    QCOMPARE(G().gDataChanged, 0);
    s.enter(s.box("txtNenrei", 1), QStringLiteral("25"));
    s.enter(s.box("txtSeikeihi", 1), QStringLiteral("1,234.5"));
    QCOMPARE(s.box("txtSeikeihi", 1)->text(), QStringLiteral("1,234.5"));
    s.enter(s.box("txtYuraku", 1), QStringLiteral("1.255"));
    QCOMPARE(s.box("txtYuraku", 1)->text(), QStringLiteral("1.255"));
    typeInto(s.syussyo, QStringLiteral("新しい出所"));
    QCOMPARE(G().gDataChanged, 1);
    click(s.dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    // The value typed is shown and stored with its decimals.
    QCOMPARE(storedRows(7), QStringList{"1|2018|1|25|1234.5|1.255|0|0|0|新しい出所|||"});
    // The new code joins the list after 5, at index 3, labelled with the source typed, and the
    // last position becomes 4.
    QCOMPARE(s.code->itemText(3), QStringLiteral("7 : 新しい出所"));
    QCOMPARE(s.lastNo->text(), QStringLiteral("4"));
}

void Tst_living_costs::multiplierWithThousandsSeparator() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("3"));
    s.enter(s.kake, QStringLiteral("1234.5"));
    // The multiplier is shown with three decimals and a separator, yet stored as 1234.5 on both
    // rows of code 3, so it applies to every row of the code.
    QCOMPARE(s.kake->text(), QStringLiteral("1,234.500"));
    click(s.dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT KKRITSU FROM MSEIKEI WHERE SKCO = 3"),
             (QStringList{"1234.5", "1234.5"}));
}

void Tst_living_costs::codeBoxRefusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // "0" and "00" are both refused as zero; letters are refused as not a number.
    QTest::newRow("zero") << "0"
                          << "０　は、入力できません。";
    QTest::newRow("zeros") << "00"
                           << "０　は、入力できません。";
    QTest::newRow("letters") << "ab"
                             << "数値を入力してください。";
}

void Tst_living_costs::codeBoxRefusals() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(text);
    QCOMPARE(shown(p.messages), QStringList{message});
    // After a refusal focus stays in the code box and the slots still hold code 1 (size 1, age
    // 22).
    QVERIFY(s.code->hasFocus());
    // The screen still shows the code it opened with.
    QCOMPARE(s.slot(1).mid(0, 2), (QStringList{"1", "22"}));
}

void Tst_living_costs::numberBoxRefusals_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // An age must be whole, and an age of 1000 or a cost of 1234567 is out of range. A rate with
    // trailing letters is not a number.
    QTest::newRow("fractional age") << "txtNenrei1"
                                    << "2.5"
                                    << "数値を入力してください。";
    QTest::newRow("age too long") << "txtNenrei2"
                                  << "1000"
                                  << "入力範囲外です。";
    QTest::newRow("cost too long") << "txtSeikeihi1"
                                   << "1234567"
                                   << "入力範囲外です。";
    QTest::newRow("rate not a number") << "txtMin3"
                                       << "0.8x"
                                       << "数値を入力してください。";
}

void Tst_living_costs::numberBoxRefusals() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("1"));
    const QStringList before = storedRows(1);
    auto *e = find<QLineEdit>(s.dlg, box);
    // The refused text stays in the box with focus. A later save repeats the same message and
    // writes nothing.
    s.enter(e, text);
    QCOMPARE(shown(p.messages), QStringList{message});
    QVERIFY(e->hasFocus());
    QCOMPARE(e->text(), text);
    p.messages.clear();
    click(s.dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{message});
    QCOMPARE(storedRows(1), before);
}

void Tst_living_costs::quotesAreStoredIntact() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("1"));
    // The source holds single and double quotes. DISTINCT returning one value shows both rows of
    // code 1 carry it unchanged.
    typeInto(s.syussyo, QStringLiteral("人事院 'R6' \"全国\""));
    click(s.dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT DISTINCT DEDOKORO FROM MSEIKEI WHERE SKCO = 1"),
             QStringList{QStringLiteral("人事院 'R6' \"全国\"")});
}

void Tst_living_costs::failedSaveKeepsTheStoredRows() {
    TestProgram p;
    openSample();
    fixture();
    const QStringList before = storedRows(5);
    // Inserting the row of size 5, the sixth shown (5/45), fails after the earlier rows of code 5
    // were replaced. The stored rows match the old eight, so the delete and the earlier inserts
    // were undone together.
    RefuseWrites(DM().ACN2, "refuse_five", "INSERT", "MSEIKEI", "NEW.SNIN = 5");
    Screen s;
    s.chooseCode(QStringLiteral("5"));
    click(s.dlg, "btnAdd");
    QCOMPARE(shown(p.messages),
             QStringList{QStringLiteral("ＳＱＬ処理で不明なエラーが発生しました。")});
    QCOMPARE(storedRows(5), before);
    // The screen keeps what it showed, so the user can try again.
    QCOMPARE(s.code->currentText(), QStringLiteral("5 : 県"));
}

void Tst_living_costs::deleteNeedsALoadedCode() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    // Right after opening nothing is loaded for the delete.
    click(s.dlg, "btnDlt");
    QVERIFY(p.messages.entries.isEmpty());
    QVERIFY(s.code->hasFocus());
    QCOMPARE(storedRows(1).size(), 2);

    s.chooseCode(QStringLiteral("3"));
    click(s.dlg, "btnDlt");
    // The first prompt is not answered yes, so both rows of code 3 stay and focus returns to the
    // first size.
    QCOMPARE(shown(p.messages), QStringList{kAskDelete});
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("削除"));
    QCOMPARE(storedRows(3).size(), 2);
    QVERIFY(s.box("txtSyotaisu", 1)->hasFocus());

    p.messages.clear();
    p.messages.answer(true);
    click(s.dlg, "btnDlt");
    QCOMPARE(storedRows(3), QStringList{});
    // A confirmed delete removes code 3 from the list (last position 2) and empties the code box.
    // The next delete then has no code and is refused.
    QCOMPARE(s.lastNo->text(), QStringLiteral("2"));
    QCOMPARE(s.code->currentText(), QString());

    p.messages.clear();
    click(s.dlg, "btnDlt");
    QCOMPARE(shown(p.messages), QStringList{kMsgNoCode});
}

void Tst_living_costs::moves_data() {
    // Codes 1, 3 and 5 sit at positions 1 to 3. A move past either end leaves the code and
    // position unchanged. From an empty box, Back goes to the first code and Next to the last, as
    // MoveIndex does for no code.
    QTest::addColumn<QString>("from"); // code box text before the move
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code"); // shown after the move; "" when nothing moved
    QTest::addColumn<QString>("position");
    QTest::newRow("first") << "5"
                           << "btnFirst"
                           << "1"
                           << "1";
    QTest::newRow("last") << "1"
                          << "btnLast"
                          << "5"
                          << "3";
    QTest::newRow("next") << "1"
                          << "btnNext"
                          << "3"
                          << "2";
    QTest::newRow("back") << "5"
                          << "btnBack"
                          << "3"
                          << "2";
    QTest::newRow("back from the first") << "1"
                                         << "btnBack"
                                         << ""
                                         << "1";
    QTest::newRow("next from the last") << "5"
                                        << "btnNext"
                                        << ""
                                        << "3";
    QTest::newRow("back from nothing") << ""
                                       << "btnBack"
                                       << "1"
                                       << "1";
    QTest::newRow("next from nothing") << ""
                                       << "btnNext"
                                       << "5"
                                       << "3";
}

void Tst_living_costs::moves() {
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, code);
    QFETCH(QString, position);
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    // Cancel empties the code box for the rows that start from nothing.
    if (from.isEmpty())
        click(s.dlg, "btnCansel");
    else
        s.chooseCode(from);
    click(s.dlg, button);
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(s.code->currentText(), code.isEmpty() ? from : code);
    QCOMPARE(s.currentNo->text(), position);
    if (code.isEmpty()) return;
    // A move loads the code in edit mode 2 with focus on the first size.
    QCOMPARE(s.dlg.editMode(), 2);
    QVERIFY(s.box("txtSyotaisu", 1)->hasFocus());
    // A move then a save rewrites that code's rows; no other code changes.
    const QStringList others =
        SqlRows(DM().ACN2, "SELECT * FROM MSEIKEI WHERE SKCO <> " + code + " ORDER BY rowid");
    s.enter(s.box("txtNenrei", 1), QStringLiteral("19"));
    click(s.dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    // The lowest size and age row is slot 1's, so its age must now be 19, while every other code's
    // rows stay identical.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT SNENREI FROM MSEIKEI WHERE SKCO = " + code +
                                     " ORDER BY SNIN, SNENREI LIMIT 1"),
             QStringLiteral("19"));
    QCOMPARE(SqlRows(DM().ACN2, "SELECT * FROM MSEIKEI WHERE SKCO <> " + code + " ORDER BY rowid"),
             others);
}

void Tst_living_costs::moveAsksWhenChanged() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    s.chooseCode(QStringLiteral("1"));
    s.enter(s.box("txtSeikeihi", 1), QStringLiteral("130"));
    p.messages.answer(true);
    click(s.dlg, "btnNext");
    // Yes means stay: the changed cost remains and focus returns to the first size. The caption is
    // 確認.
    QCOMPARE(shown(p.messages),
             QStringList{QStringLiteral(
                 "ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:次のデータ　へ。")});
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("確認"));
    // Yes keeps the user on the changed code.
    QCOMPARE(s.box("txtSeikeihi", 1)->text(), QStringLiteral("130"));
    QVERIFY(s.box("txtSyotaisu", 1)->hasFocus());
    p.messages.clear();
    p.messages.answer(false);
    // No on the second move drops the change, moves to code 5 and clears the flag. Field 4 of
    // storedRows is the cost, still 119.11 for code 1.
    click(s.dlg, "btnLast");
    QCOMPARE(s.code->currentText(), QStringLiteral("5"));
    QCOMPARE(G().gDataChanged, 0);
    QCOMPARE(storedRows(1).first().split('|')[4], QStringLiteral("119.11"));
}

void Tst_living_costs::closeAsksWhenChanged() {
    TestProgram p;
    openSample();
    fixture();
    Screen s;
    typeInto(s.syussyo, QStringLiteral("x"));
    p.messages.answer(true);
    // Closing with a change asks; Yes keeps the dialog open. No closes it and clears the change
    // flag.
    click(s.dlg, "btnClose");
    QCOMPARE(shown(p.messages),
             QStringList{QStringLiteral(
                 "ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。")});
    QVERIFY(s.dlg.isVisible());
    p.messages.clear();
    p.messages.answer(false);
    click(s.dlg, "btnClose");
    QVERIFY(!s.dlg.isVisible());
    QCOMPARE(G().gDataChanged, 0);
    // Shown again, it starts over from the company's code.
    s.dlg.prepare();
    QCOMPARE(s.syussyo->text(), QStringLiteral("人事院"));
}

// Builds the test runner for this class; the moc include supplies its slots.
QTEST_MAIN(Tst_living_costs)
#include "tst_living_costs.moc"
