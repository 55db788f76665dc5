// The program's message seam: every box comes up in front, active, over the window the user
// works in, and one with no such window stays on top of the program's windows; Qt's own
// dialogs speak Japanese.

#include "message_seam.h"
#include "qt_message_seam.h"
#include "screen_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

struct BoxSeen {
    bool shown = false;
    bool visible = false;
    bool active = false;
    bool onTop = false;
    QWidget *parent = nullptr;
    QString text;
};

// Looks at the box the seam shows as soon as it is up, then answers it with Yes or OK.
void answerWhenShown(BoxSeen &seen) {
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen, ticks = 0]() mutable {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (++ticks > 500) timer->deleteLater(); // no box came: the check below fails
            return;
        }
        timer->stop();
        timer->deleteLater();
        seen.shown = true;
        seen.visible = box->isVisible();
        seen.active = QTest::qWaitForWindowActive(box);
        seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.parent = box->parentWidget();
        seen.text = box->text();
        QAbstractButton *yes = box->button(QMessageBox::Yes);
        (yes ? yes : box->button(QMessageBox::Ok))->click();
    });
    timer->start();
}

// Shows one kind of box through the seam; true when it was answered Yes or OK.
bool ask(const QString &kind) {
    if (kind == "message") {
        ShowMessage(QStringLiteral("入力範囲外です。"));
        return true;
    }
    if (kind == "yes/no") return AskYesNo(QStringLiteral("入力範囲外です。"));
    return AskOkCancel(QStringLiteral("入力範囲外です。"));
}

// The texts of the buttons of the first modal dialog that comes up; the dialog is then
// cancelled.
void readButtonsWhenShown(QStringList &texts) {
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &texts, ticks = 0]() mutable {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++ticks > 500) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        for (const QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(dialog) && !b->text().isEmpty()) texts << b->text();
        dialog->reject();
    });
    timer->start();
}

} // namespace

class Tst_qt_message_seam : public QObject {
    Q_OBJECT
private slots:
    void init() { InstallSeam(&m_seam); }
    void cleanup() { InstallSeam(nullptr); }
    void boxComesUpOverTheActiveWindow_data();
    void boxComesUpOverTheActiveWindow();
    void boxWithoutAWindowStaysOnTop_data();
    void boxWithoutAWindowStaysOnTop();
    void qtDialogsSpeakJapanese_data();
    void qtDialogsSpeakJapanese();

private:
    QtMessageSeam m_seam;
};

void Tst_qt_message_seam::boxComesUpOverTheActiveWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("message") << "message";
    QTest::newRow("yes/no") << "yes/no";
    QTest::newRow("ok/cancel") << "ok/cancel";
}

// A window beside the dialogs (as the plot window is) that asks gets the box in front of it.
void Tst_qt_message_seam::boxComesUpOverTheActiveWindow() {
    QFETCH(QString, kind);
    QWidget window(nullptr, Qt::Window);
    window.resize(800, 600);
    showActive(window);
    BoxSeen seen;
    answerWhenShown(seen);
    QVERIFY(ask(kind));
    QVERIFY(seen.shown);
    QVERIFY(seen.visible);
    QVERIFY(seen.active);
    QCOMPARE(seen.parent, &window);
    QCOMPARE(seen.text, QStringLiteral("入力範囲外です。"));
}

void Tst_qt_message_seam::boxWithoutAWindowStaysOnTop_data() {
    boxComesUpOverTheActiveWindow_data();
}

// With no active window the box has none to belong to: it stays on top, shown and active.
void Tst_qt_message_seam::boxWithoutAWindowStaysOnTop() {
    QFETCH(QString, kind);
    QCOMPARE(QApplication::activeWindow(), nullptr);
    BoxSeen seen;
    answerWhenShown(seen);
    QVERIFY(ask(kind));
    QVERIFY(seen.shown);
    QVERIFY(seen.visible);
    QVERIFY(seen.active);
    QVERIFY(seen.onTop);
    QCOMPARE(seen.parent, nullptr);
}

void Tst_qt_message_seam::qtDialogsSpeakJapanese_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("open file") << "open" << QStringList{"開く(&O)", "キャンセル"};
    QTest::newRow("save file") << "save" << QStringList{"保存(&S)", "キャンセル"};
    QTest::newRow("print") << "print" << QStringList{"印刷(&P)", "キャンセル"};
}

// The file dialogs of PDF保存 and 画像保存 and the print dialog come up with Japanese buttons.
void Tst_qt_message_seam::qtDialogsSpeakJapanese() {
    QFETCH(QString, dialog);
    QFETCH(QStringList, buttons);
    QVERIFY(LoadQtTranslation());
    QWidget window(nullptr, Qt::Window);
    showActive(window);
    QStringList texts;
    readButtonsWhenShown(texts);
    if (dialog == "open")
        m_seam.openFile(QStringLiteral("開く"), QDir::tempPath(), QStringLiteral("*.csv"));
    else if (dialog == "save")
        m_seam.saveFile(QStringLiteral("画像保存"), QDir::tempPath(), QStringLiteral("*.png"));
    else
        m_seam.printerSetup();
    for (const QString &b : buttons)
        QVERIFY2(texts.contains(b), qPrintable(texts.join(u'|')));
    QVERIFY2(!texts.contains(QStringLiteral("Cancel")), qPrintable(texts.join(u'|')));
}

QTEST_MAIN(Tst_qt_message_seam)
#include "tst_qt_message_seam.moc"
