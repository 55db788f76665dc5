/*
 * Tests the form helpers the dialogs share: Enter moving the focus between controls, named windows
 * reopening where they were, field exit checks, change watching, the yes/no questions and amount
 * formatting. Each test first creates a TestProgram, whose message recorder supplies answers and
 * records every box a helper shows, and then builds its own dialog. TwoPageForm is the fixture for
 * the exit checks: TFieldExits watches edit A with a check that counts its runs and refuses kBad.
 * The tests then move the focus off A to see when the check runs and where the focus ends. With
 * Deferred timing the check runs once the focus change is complete; with AtOnce it runs during the
 * change.
 */
#include "form_helpers.h"
#include "state.h"
#include "test_program.h"
#include "utilities.h"
#include "window_memory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <climits>

namespace {

// The only text the check on A refuses.
const QString kBad = QStringLiteral("bad");

// A form of two pages: edit A on the first, edit B on the second, then a button below.
class TwoPageForm : public QDialog {
public:
    // Deferred is the default timing; a test passes AtOnce to compare the two.
    explicit TwoPageForm(TFieldExits::Timing timing = TFieldExits::Timing::Deferred) {
        tabs = new QTabWidget(this);
        auto *first = new QWidget;
        auto *second = new QWidget;
        // A lives on the first page and B on the second, so leaving A for B also changes the page.
        a = new QLineEdit(first);
        b = new QLineEdit(second);
        (new QVBoxLayout(first))->addWidget(a);
        (new QVBoxLayout(second))->addWidget(b);
        tabs->addTab(first, QStringLiteral("1"));
        tabs->addTab(second, QStringLiteral("2"));
        button = new QPushButton(QStringLiteral("OK"), this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(tabs);
        layout->addWidget(button);
        exits = new TFieldExits(this, timing);
        // Each run is counted. Any text but kBad passes without calling RefuseField; kBad goes to
        // RefuseField with kMsgOutOfRange, and RefuseField's result becomes the check's result.
        exits->watch(a, [this] {
            ++checksRun;
            return a->text() != kBad || RefuseField(a, kMsgOutOfRange);
        });
    }
    void showActive() {
        show();
        // The window is made active and waited for, so focus changes and key clicks reach its
        // widgets.
        QApplication::setActiveWindow(this);
        QVERIFY(QTest::qWaitForWindowActive(this));
    }
    // Types into A as the user does and moves on to B on the second page.
    void typeInAAndLeave(const QString &text) {
        // Each page becomes current before its edit takes the focus; MouseFocusReason makes the
        // moves look like the user's clicks.
        tabs->setCurrentIndex(0);
        a->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(a, text);
        tabs->setCurrentIndex(1);
        b->setFocus(Qt::MouseFocusReason);
    }

    QTabWidget *tabs;
    QLineEdit *a;
    QLineEdit *b;
    QPushButton *button;
    TFieldExits *exits;
    // Lets a test tell one run of the check from two.
    int checksRun = 0;
};

} // namespace

class Tst_form_helpers : public QObject {
    Q_OBJECT
private slots:
    void enterMovesToTheNextControl();
    void enterSkipsReadOnlyBoxes();
    void windowsComeBackWhereTheyWere();
    void enterOnAButton_data();
    void enterOnAButton();
    void enterLeavesAComboWithACompleter();
    void refusedExitReturnsAcrossPages();
    void acceptedExitLetsTheFocusGo();
    void pendingCheckRunsBeforeAButton();
    void atOnceCheckRunsWhileLeaving();
    void changesRaiseTheFlag_data();
    void changesRaiseTheFlag();
    void questions_data();
    void questions();
    void formatAmount_data();
    void formatAmount();
};

void Tst_form_helpers::enterMovesToTheNextControl() {
    TestProgram p;
    QDialog dlg;
    auto *first = new QLineEdit(&dlg);
    auto *combo = new QComboBox(&dlg);
    combo->setEditable(true);
    // The editable combo has its completer removed, so no completion takes part in this test.
    combo->setCompleter(nullptr);
    auto *last = new QLineEdit(&dlg);
    auto *layout = new QVBoxLayout(&dlg);
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(combo),
                       static_cast<QWidget *>(last)})
        layout->addWidget(w);
    // Installed on the dialog, the handler covers all three controls.
    InstallEnterMovesFocus(&dlg);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(combo->hasFocus());
    // Keypad Enter counts as Enter.
    QTest::keyClick(combo, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(last->hasFocus());
    // From the last control, Shift+Return lands on the first control.
    QTest::keyClick(last, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(first->hasFocus());
    QVERIFY(dlg.isVisible()); // Enter never accepts the dialog
}

// Enter reaches the next box that takes input: read-only boxes between are passed over.
void Tst_form_helpers::enterSkipsReadOnlyBoxes() {
    TestProgram p;
    QDialog dlg;
    auto *first = new QLineEdit(&dlg);
    auto *shown1 = new QLineEdit(&dlg);
    auto *shown2 = new QLineEdit(&dlg);
    auto *last = new QLineEdit(&dlg);
    auto *layout = new QVBoxLayout(&dlg);
    for (QLineEdit *e : {first, shown1, shown2, last})
        layout->addWidget(e);
    // Both middle boxes are read-only, so they take no typed input.
    shown1->setReadOnly(true);
    shown2->setReadOnly(true);
    InstallEnterMovesFocus(&dlg);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    first->setFocus();
    // Return from the first box passes over both read-only boxes.
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(last->hasFocus());
    // The box reached takes typed input.
    QTest::keyClicks(last, QStringLiteral("12"));
    QCOMPARE(last->text(), QStringLiteral("12"));
    // A read-only box can still be reached with Tab or the mouse to copy what it shows.
    shown1->setFocus(Qt::TabFocusReason);
    QVERIFY(shown1->hasFocus());
    // Return on a read-only box moves on to the next box that takes input, passing shown2 on the
    // way.
    QTest::keyClick(shown1, Qt::Key_Return);
    QVERIFY(last->hasFocus());
}

// A named window shown again (also by another instance, as in the next run) takes the place
// and size it had when it was hidden; a message box keeps Qt's placement.
void Tst_form_helpers::windowsComeBackWhereTheyWere() {
    TestProgram p;
    // The WindowMemory is created before any dialog and lives through the whole test.
    const WindowMemory memory;
    const QRect place(120, 90, 420, 310);
    {
        QDialog dlg;
        dlg.setObjectName(QStringLiteral("NX9999"));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The geometry is set once the window is exposed, and events are processed so the move and
        // resize are handled before hiding.
        dlg.setGeometry(place);
        QCoreApplication::processEvents();
        dlg.hide();
    }
    QDialog again;
    again.setObjectName(QStringLiteral("NX9999"));
    // The stored place overrides the requested 200x100.
    again.resize(200, 100);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), place);
    QDialog other;
    other.setObjectName(QStringLiteral("NX9998"));
    other.resize(200, 100);
    other.show();
    // A name with no stored place keeps the size it asked for.
    QCOMPARE(other.size(), QSize(200, 100));
    // The places are kept in an ini file under the app path.
    QVERIFY(QFile::exists(G().gAppPath + QStringLiteral("valten_matrix.ini")));
}

void Tst_form_helpers::enterOnAButton_data() {
    QTest::addColumn<bool>("press");
    QTest::newRow("pressed") << true;
    QTest::newRow("moved past") << false;
}

void Tst_form_helpers::enterOnAButton() {
    QFETCH(bool, press);
    TestProgram p;
    QDialog dlg;
    auto *button = new QPushButton(QStringLiteral("B"), &dlg);
    // Auto-default is off, so the dialog's own Return handling cannot click the button; any click
    // comes from the helper.
    button->setAutoDefault(false);
    auto *next = new QLineEdit(&dlg);
    auto *layout = new QVBoxLayout(&dlg);
    layout->addWidget(button);
    layout->addWidget(next);
    // Press clicks the focused button; MoveOn passes the focus to the next control without
    // clicking.
    InstallEnterMovesFocus(&dlg, press ? EnterOnButton::Press : EnterOnButton::MoveOn);
    int clicks = 0;
    connect(button, &QPushButton::clicked, &dlg, [&clicks] { ++clicks; });
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks, press ? 1 : 0);
    QCOMPARE(next->hasFocus(), !press);
}

void Tst_form_helpers::enterLeavesAComboWithACompleter() {
    TestProgram p;
    QDialog dlg;
    auto *combo = new QComboBox(&dlg);
    combo->setEditable(true);
    // The combo is editable and has items, so it keeps the completer Qt gives an editable combo,
    // and EnterLeavesCombo is added on top of the dialog-wide handler.
    combo->addItems({QStringLiteral("1 : one"), QStringLiteral("2 : two")});
    auto *next = new QLineEdit(&dlg);
    auto *layout = new QVBoxLayout(&dlg);
    layout->addWidget(combo);
    layout->addWidget(next);
    InstallEnterMovesFocus(&dlg);
    EnterLeavesCombo(combo);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    combo->setFocus();
    // Cleared so the typed "2" is the whole edit text.
    combo->clearEditText();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("2"));
    QTest::keyClick(combo, Qt::Key_Return);
    QVERIFY(next->hasFocus());
}

void Tst_form_helpers::refusedExitReturnsAcrossPages() {
    TestProgram p;
    TwoPageForm form;
    form.showActive();
    form.typeInAAndLeave(kBad);
    QVERIFY(p.messages.entries.isEmpty()); // checked once the focus change is complete
    // QTRY_COMPARE runs the event loop until the deferred check shows its message.
    QTRY_COMPARE(p.messages.texts(), QStringList{kMsgOutOfRange});
    // A refused exit brings back the first page and puts the focus on A with its text selected.
    QCOMPARE(form.tabs->currentIndex(), 0);
    QVERIFY(form.a->hasFocus());
    QCOMPARE(form.a->selectedText(), kBad);
    // The check ran only once, although the focus moved.
    QCOMPARE(form.checksRun, 1);
}

void Tst_form_helpers::acceptedExitLetsTheFocusGo() {
    TestProgram p;
    TwoPageForm form;
    form.showActive();
    form.typeInAAndLeave(QStringLiteral("fine"));
    // Waits for the deferred check, then processes events once more so anything it queued is
    // handled before the assertions.
    QTRY_COMPARE(form.checksRun, 1);
    QCoreApplication::processEvents();
    QVERIFY(p.messages.entries.isEmpty());
    // A passing check leaves the second page current and the focus on B.
    QCOMPARE(form.tabs->currentIndex(), 1);
    QVERIFY(form.b->hasFocus());
}

void Tst_form_helpers::pendingCheckRunsBeforeAButton() {
    TestProgram p;
    TwoPageForm form;
    form.showActive();
    form.typeInAAndLeave(kBad);
    // runPending runs the queued check straight away and returns false because the check refused.
    QVERIFY(!form.exits->runPending());
    // The message is already shown, without the event loop having run.
    QCOMPARE(p.messages.texts(), QStringList{kMsgOutOfRange});
    QVERIFY(form.a->hasFocus());
    QCoreApplication::processEvents(); // the deferred run finds nothing left to check
    QCOMPARE(form.checksRun, 1);
    // With nothing queued, runPending returns true without running the check again.
    QVERIFY(form.exits->runPending());

    // Leaving A again queues a new check; forgetPending drops it, so processing events runs
    // nothing.
    form.b->setFocus(Qt::MouseFocusReason);
    form.exits->forgetPending();
    QCoreApplication::processEvents();
    QCOMPARE(form.checksRun, 1);
}

void Tst_form_helpers::atOnceCheckRunsWhileLeaving() {
    TestProgram p;
    TwoPageForm form(TFieldExits::Timing::AtOnce);
    form.showActive();
    form.a->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(form.a, kBad);
    // Moving the focus to the button runs the check before setFocus returns, so the message and
    // the refocus need no event processing.
    form.button->setFocus(Qt::MouseFocusReason);
    QCOMPARE(p.messages.texts(), QStringList{kMsgOutOfRange});
    QVERIFY(form.a->hasFocus());
    QCOMPARE(form.checksRun, 1);
}

void Tst_form_helpers::changesRaiseTheFlag_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<bool>("userOnly");
    QTest::addColumn<bool>("raised");
    // raised means both gDataChanged and the callback's flag end at 1.
    QTest::newRow("edit typed") << "edit" << true << true << true;
    QTest::newRow("edit set, any change") << "edit" << false << false << true;
    // A value set from code counts only under ChangeSource::Any.
    QTest::newRow("edit set, user changes") << "edit" << false << true << false;
    QTest::newRow("combo picked") << "combo" << true << true << true;
    QTest::newRow("combo typed") << "editable combo" << true << true << true;
    QTest::newRow("combo set, any change") << "combo" << false << false << true;
    QTest::newRow("combo set, user changes") << "combo" << false << true << false;
    QTest::newRow("check box clicked") << "check" << true << true << true;
    QTest::newRow("check box set, any change") << "check" << false << false << true;
    QTest::newRow("check box set, user changes") << "check" << false << true << false;
}

void Tst_form_helpers::changesRaiseTheFlag() {
    QFETCH(QString, control);
    QFETCH(bool, byUser);
    QFETCH(bool, userOnly);
    QFETCH(bool, raised);
    TestProgram p;
    QDialog dlg;
    QWidget *field = nullptr;
    auto *edit = new QLineEdit(&dlg);
    auto *combo = new QComboBox(&dlg);
    combo->setEditable(control == QLatin1String("editable combo"));
    combo->addItems({QStringLiteral("1"), QStringLiteral("2")});
    // The combo is set to item 0 before watching begins, so setting index 1 later is a change.
    combo->setCurrentIndex(0);
    auto *check = new QCheckBox(&dlg);
    if (control == QLatin1String("edit"))
        field = edit;
    else if (control == QLatin1String("check"))
        field = check;
    else
        field = combo;
    int ownFlag = 0;
    // Two watchers on one field: the first is given no function and the second one that sets
    // ownFlag, and the test expects both to react to the same changes.
    WatchChanges(field, userOnly ? ChangeSource::User : ChangeSource::Any);
    WatchChanges(field, userOnly ? ChangeSource::User : ChangeSource::Any,
                 [&ownFlag] { ownFlag = 1; });
    // Nothing has changed yet, so the global flag starts at 0.
    QCOMPARE(G().gDataChanged, 0);

    // User changes arrive as key events; the other rows set the value from code.
    if (field == edit)
        byUser ? QTest::keyClicks(edit, QStringLiteral("x")) : edit->setText(QStringLiteral("x"));
    else if (field == check)
        byUser ? QTest::keyClick(check, Qt::Key_Space) : check->setChecked(true);
    else if (!byUser)
        combo->setCurrentIndex(1);
    else if (combo->isEditable())
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("2"));
    else
        QTest::keyClick(combo, Qt::Key_Down); // picks the next item

    QCOMPARE(G().gDataChanged, raised ? 1 : 0);
    QCOMPARE(ownFlag, raised ? 1 : 0);
}

void Tst_form_helpers::questions_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // The shared start of the stay-on-changed-data question; only the No line differs between
    // closing and moving on.
    const QString changed = QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r");
    QTest::newRow("delete, yes") << "delete"
                                 << "削除" << true << "削除"
                                 << "ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r"
                                    "【いいえ】:戻ります。";
    QTest::newRow("delete, no") << "delete"
                                << "削除確認" << false << "削除確認"
                                << "ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r"
                                   "【いいえ】:戻ります。";
    // With no argument the default No line is used, under the caption 確認.
    QTest::newRow("closing") << "stay"
                             << "" << true << "確認" << changed + "【いいえ】:画面を閉じます。";
    // The argument becomes the No line word for word.
    QTest::newRow("moving on") << "stay"
                               << "次のデータ　へ。" << false << "確認"
                               << changed + "【いいえ】:次のデータ　へ。";
    // The general question puts the text first, then the Yes and No lines, with \r between the
    // parts.
    QTest::newRow("any") << "any"
                         << "" << true << "題"
                         << "問？\r【はい】:はい側\r【いいえ】:いいえ側";
}

void Tst_form_helpers::questions() {
    QFETCH(QString, kind);
    QFETCH(QString, argument);
    QFETCH(bool, answer);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    TestProgram p;
    p.messages.answer(answer);
    bool result = !answer;
    if (kind == QLatin1String("delete"))
        result = AskDeleteData(argument);
    else if (kind == QLatin1String("stay"))
        result = argument.isEmpty() ? AskStayOnChangedData() : AskStayOnChangedData(argument);
    else
        result = AskYesNoQuestion(QStringLiteral("問？"), QStringLiteral("はい側"),
                                  QStringLiteral("いいえ側"), caption);
    QCOMPARE(result, answer);
    QCOMPARE(p.messages.entries.size(), 1);
    // Exactly one yes/no box is shown.
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);
    QCOMPARE(p.messages.entries[0].caption, caption);
    QCOMPARE(p.messages.entries[0].text, text);
}

void Tst_form_helpers::formatAmount_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // Zero gives "0" here, unlike BandListAmount, which gives an empty string.
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("three digits") << qint64(999) << "999";
    QTest::newRow("four digits") << qint64(1000) << "1,000";
    QTest::newRow("seven digits") << qint64(1234567) << "1,234,567";
    QTest::newRow("negative three digits") << qint64(-999) << "-999";
    QTest::newRow("negative four digits") << qint64(-1000) << "-1,000";
    // Groups are counted from the right, so no comma follows the sign: -123,456.
    QTest::newRow("negative six digits") << qint64(-123456) << "-123,456";
    // The two extremes cover every digit of qint64's range, including the most negative value,
    // which has no positive counterpart in qint64.
    QTest::newRow("largest") << qint64(LLONG_MAX) << "9,223,372,036,854,775,807";
    QTest::newRow("most negative") << qint64(LLONG_MIN) << "-9,223,372,036,854,775,808";
}

void Tst_form_helpers::formatAmount() {
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(FormatAmount(value), text);
}

QTEST_MAIN(Tst_form_helpers)
#include "tst_form_helpers.moc"
