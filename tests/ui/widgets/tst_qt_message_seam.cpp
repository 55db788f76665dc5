// The program's message seam: every box comes up in front, active, over the window the user
// works in, and one with no such window stays on top of the program's windows.

#include "message_seam.h"
#include "qt_message_seam.h"
#include "screen_test.h"

#include <QAbstractButton>
#include <QApplication>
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

QTEST_MAIN(Tst_qt_message_seam)
#include "tst_qt_message_seam.moc"
