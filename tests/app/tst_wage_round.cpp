// A whole wage round as a new user does it, through the main window's buttons and the screens
// they open: a company of one's own, its settings and work types, employees typed in and
// imported from a CSV file, the raise input, the rollover into the next year; then every
// employee's pay in the new year is what the raise input left, and nobody's pay is lost.

#include "company_data.h"
#include "company_list.h"
#include "csv_text.h"
#include "main_window.h"
#include "modal_recorder.h"
#include "raise_input.h"
#include "state.h"
#include "test_program.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <array>
#include <functional>
#include <utility>

namespace {
constexpr int kYear = 2026;
const QString kCompanyName = QStringLiteral("青葉工業株式会社");
const QString kSaved = QStringLiteral("登録しました。");
const QString kAskRollover = QStringLiteral("年次更新を行います。\r\nよろしいですか？");
const QString kRolloverDone = QStringLiteral("年次更新が終了しました。");

// One employee's pay as typed into the register: base-pay items I..III, allowances 1..5 and
// the two bonuses.
struct Pay {
    std::array<qint64, 4> kihon{}; // [1..3]
    std::array<qint64, 6> teate{}; // [1..5]
    qint64 bonus1 = 0;
    qint64 bonus2 = 0;
    qint64 scheduled() const {
        qint64 sum = 0;
        for (int i = 1; i <= 3; ++i)
            sum += kihon[i];
        for (int i = 1; i <= 5; ++i)
            sum += teate[i];
        return sum;
    }
    qint64 annual() const { return scheduled() * 12 + bonus1 + bonus2; }
};

struct Employee {
    int code;
    QString name;
    QString grade;
    Pay pay;
};

// Three typed in (the last with its code typed after everything else), two imported.
const QList<Employee> kTyped = {
    {1,
     QStringLiteral("佐藤 一郎"),
     "3",
     {{0, 240000, 52000, 8000}, {0, 15000, 20000, 10000, 3000, 12000}, 480000, 520000}},
    {2,
     QStringLiteral("鈴木 花子"),
     "2",
     {{0, 205000, 31000, 4500}, {0, 0, 12000, 0, 2500, 8600}, 400000, 410000}},
    {3,
     QStringLiteral("高橋 健太"),
     "4",
     {{0, 310000, 75000, 12000}, {0, 25000, 30000, 40000, 6000, 15400}, 720000, 760000}},
};
const QList<Employee> kImported = {
    {4,
     QStringLiteral("田中 美咲"),
     "1",
     {{0, 182000, 18000, 2000}, {0, 0, 10000, 0, 1500, 5200}, 300000, 300000}},
    {5,
     QStringLiteral("伊藤 誠"),
     "3",
     {{0, 255000, 48000, 6500}, {0, 20000, 20000, 15000, 3500, 9800}, 510000, 530000}},
};

// The main window with every screen it shows run by the next scripted step of the user
// instead of waiting for input; what a step leaves open is closed after it.
class RoundWindow : public TNX0000 {
public:
    std::function<void(QDialog &)> next;
    QStringList screens;

protected:
    ModalRecorder m_modal{this, [this](QDialog &modalDialog) -> int {
                              QDialog *dialog = &modalDialog;
                              screens << QString::fromLatin1(dialog->metaObject()->className());
                              const auto act = std::exchange(next, {});
                              showActive(*dialog);
                              if (act) act(*dialog);
                              if (dialog->isVisible()) dialog->hide();
                              return dialog->result();
                          }};
};

// Runs a command from its panel button, as the user clicks it, with `act` done in the screen
// it shows. The panel must offer the button.
void command(RoundWindow &w, const char *button, std::function<void(QDialog &)> act) {
    auto *b = w.findChild<QToolButton *>(QLatin1String(button));
    QVERIFY2(b, button);
    QVERIFY2(b->isVisibleTo(&w), button);
    const qsizetype before = w.screens.size();
    w.next = std::move(act);
    b->click();
    QVERIFY2(w.screens.size() == before + 1, button);
    QVERIFY2(!w.next, button);
}

void enter(QWidget &screen, const char *field, const QString &text, const char *next) {
    typeInto(find<QWidget>(screen, QLatin1String(field)), text);
    leaveTo(find<QWidget>(screen, QLatin1String(next)));
}

QString amount(qint64 value) {
    return QString::number(value);
}

// The amount an amount box shows ("240,000"); -1 when it shows no number.
qint64 shownAmount(const QLineEdit *box) {
    bool ok = false;
    const qint64 value = box->text().remove(QLatin1Char(',')).toLongLong(&ok);
    return ok ? value : -1;
}

// The stored value of a column of the employee in company `kco`, year `nendo`.
QString stored(int kco, int nendo, int sco, const QString &column) {
    return SqlValue(DM().ACN2, QStringLiteral("SELECT %1 FROM MSYAIN1 S1 JOIN MSYAIN2 S2 ON "
                                              "S2.KCO = S1.KCO AND S2.NENDO = S1.NENDO AND "
                                              "S2.SCO = S1.SCO WHERE S1.KCO = %2 AND "
                                              "S1.NENDO = %3 AND S1.SCO = %4")
                                   .arg(column)
                                   .arg(kco)
                                   .arg(nendo)
                                   .arg(sco));
}

// The pay of an employee as stored: now (after = false) or after the raise.
Pay storedPay(int kco, int nendo, int sco, bool after) {
    const QString n = after ? QStringLiteral("N") : QString();
    Pay p;
    for (int i = 1; i <= 3; ++i)
        p.kihon[i] = stored(kco, nendo, sco, n + QStringLiteral("KKYU%1").arg(i)).toLongLong();
    for (int i = 1; i <= 5; ++i)
        p.teate[i] = stored(kco, nendo, sco, n + QStringLiteral("TEATE%1").arg(i)).toLongLong();
    p.bonus1 = stored(kco, nendo, sco, QStringLiteral("SYOUYO")).toLongLong();
    p.bonus2 = stored(kco, nendo, sco, QStringLiteral("SYOUYO2")).toLongLong();
    return p;
}

// The pay as column names and amounts, readable in a failed comparison.
QString payText(const Pay &p) {
    QStringList parts;
    for (int i = 1; i <= 3; ++i)
        parts << QStringLiteral("KKYU%1=%2").arg(i).arg(p.kihon[i]);
    for (int i = 1; i <= 5; ++i)
        parts << QStringLiteral("TEATE%1=%2").arg(i).arg(p.teate[i]);
    parts << QStringLiteral("SYOUYO=%1/%2").arg(p.bonus1).arg(p.bonus2);
    return parts.join(QLatin1Char(' '));
}

// Types the pay into the wage page of the register; only what the user has (no zero boxes).
void typePay(QDialog &reg, const Pay &pay) {
    find<QTabWidget>(reg, QStringLiteral("PageControl1"))->setCurrentIndex(1);
    const auto put = [&reg](const QString &box, qint64 value) {
        if (value == 0) return;
        typeInto(find<QLineEdit>(reg, box), amount(value));
        leaveTo(find<QLineEdit>(reg, QStringLiteral("txtTaisyokuKin")));
    };
    for (int i = 1; i <= 3; ++i)
        put(QStringLiteral("txtKihon%1").arg(i), pay.kihon[i]);
    for (int i = 1; i <= 5; ++i)
        put(QStringLiteral("txtTeate%1").arg(i), pay.teate[i]);
    put(QStringLiteral("txtBonus1"), pay.bonus1);
    put(QStringLiteral("txtBonus2"), pay.bonus2);
}

// Chooses the work type with the keyboard, as a user picks it from the list.
void chooseWorkType(QDialog &reg) {
    find<QTabWidget>(reg, QStringLiteral("PageControl1"))->setCurrentIndex(0);
    auto *workType = find<QComboBox>(reg, QStringLiteral("cmbMibun"));
    workType->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(workType, Qt::Key_Down);
}

// Fills the register for a new employee: the basic page, the work type and the pay; the code
// first or last.
void registerNew(QDialog &reg, const Employee &e, bool codeLast) {
    click(reg, QStringLiteral("btnCansel"));
    find<QTabWidget>(reg, QStringLiteral("PageControl1"))->setCurrentIndex(0);
    const auto typeCode = [&] {
        find<QTabWidget>(reg, QStringLiteral("PageControl1"))->setCurrentIndex(0);
        enter(reg, "cmbWorker", QString::number(e.code), "txtWorkerNo");
    };
    if (!codeLast) typeCode();
    enter(reg, "txtWorkerNo", QStringLiteral("A-%1").arg(e.code, 3, 10, QLatin1Char('0')),
          "txtWorkName");
    enter(reg, "txtWorkName", e.name, "txtWorkerNo");
    enter(reg, "txtSeiyy", QStringLiteral("1985"), "txtWorkerNo");
    enter(reg, "txtSeimm", QStringLiteral("6"), "txtWorkerNo");
    enter(reg, "txtSeidd", QStringLiteral("15"), "txtWorkerNo");
    enter(reg, "txtNyuyy", QStringLiteral("2010"), "txtWorkerNo");
    enter(reg, "txtNyumm", QStringLiteral("4"), "txtWorkerNo");
    enter(reg, "txtNyudd", QStringLiteral("1"), "txtWorkerNo");
    enter(reg, "cmbSikaku", e.grade, "txtWorkerNo");
    chooseWorkType(reg);
    typePay(reg, e.pay);
    if (codeLast) typeCode();
    click(reg, QStringLiteral("btnAdd"));
}

// Shows a stored employee in the register by typing its code, as the user looks one up.
void lookUp(QDialog &reg, int code) {
    find<QTabWidget>(reg, QStringLiteral("PageControl1"))->setCurrentIndex(0);
    enter(reg, "cmbWorker", QString::number(code), "txtWorkerNo");
    QCOMPARE(find<QLineEdit>(reg, QStringLiteral("txtWorkerNo"))->text().isEmpty(), false);
}

// The figures of one employee as the register shows them (for quoting).
QString shownFigures(QDialog &reg) {
    QStringList parts;
    for (const char *box :
         {"txtKihon1", "txtKihon2", "txtKihon3", "txtTeate1", "txtTeate2", "txtTeate3", "txtTeate4",
          "txtTeate5", "txtSyotei", "txtBonus1", "txtBonus2", "txtNensyu"})
        parts << QLatin1String(box).mid(3) + QLatin1Char('=') +
                     find<QLineEdit>(reg, QLatin1String(box))->text();
    return parts.join(QLatin1Char(' '));
}
} // namespace

class Tst_wage_round : public QObject {
    Q_OBJECT
private slots:
    void everybodysPaySurvivesTheRound();
};

void Tst_wage_round::everybodysPaySurvivesTheRound() {
    QElapsedTimer timer;
    timer.start();
    TestProgram p;
    RoundWindow w;
    w.show();

    // 1. The company of the user's own, registered for 2026 through the company list.
    command(w, "btn_mnNew", [&](QDialog &dialog) {
        auto &list = static_cast<TNX0010 &>(dialog);
        auto *year = find<QComboBox>(list, QStringLiteral("cmbNendo"));
        QCOMPARE(year->currentText(), QString::number(kYear));
        click(list, QStringLiteral("btnAdd"));
        QDialog *data = list.companyData();
        QVERIFY(data->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(data));
        enter(*data, "txtCorpName", kCompanyName, "txtChkyy");
        enter(*data, "txtChkyy", QString::number(kYear), "txtCorpName");
        enter(*data, "txtChkmm", QStringLiteral("4"), "txtCorpName");
        enter(*data, "txtChkdd", QStringLiteral("1"), "txtCorpName");
        enter(*data, "txtUPyy", QString::number(kYear + 1), "txtCorpName");
        enter(*data, "txtUPmm", QStringLiteral("4"), "txtCorpName");
        enter(*data, "txtUPdd", QStringLiteral("1"), "txtCorpName");
        enter(*data, "cmbModelCode", QStringLiteral("1"), "txtCorpName");
        enter(*data, "cmbLivingCode", QStringLiteral("1"), "txtCorpName");
        click(*data, QStringLiteral("btnAdd"));
        QCOMPARE(shown(p.messages), QStringList());
        QVERIFY(!data->isVisible());
        click(list, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;
    const int kco = SqlValue(DM().ACN1, QStringLiteral("SELECT KCO FROM MKIGYOU1 WHERE KNA = '") +
                                            kCompanyName + QStringLiteral("'"))
                        .toInt();
    QVERIFY(kco > 1);
    QCOMPARE(SqlValue(DM().ACN2, QStringLiteral("SELECT CYOUSAHI || '|' || SYOUKYUHI FROM "
                                                "MKIGYOU2 WHERE KCO = %1 AND NENDO = %2")
                                     .arg(kco)
                                     .arg(kYear)),
             QStringLiteral("20260401|20270401"));

    // The new company is opened from the list.
    const auto openYear = [&](int year) {
        command(w, "btn_mnOPen", [&](QDialog &list) {
            auto *box = find<QComboBox>(list, QStringLiteral("cmbNendo"));
            box->setCurrentIndex(box->findText(QString::number(year)));
            static_cast<TNX0010 &>(list).cmbNendoChange();
            auto *grid = find<QTableWidget>(list, QStringLiteral("StringGrid1"));
            const QList<QTableWidgetItem *> rows = grid->findItems(kCompanyName, Qt::MatchExactly);
            QCOMPARE(rows.size(), 1);
            grid->setCurrentCell(rows.first()->row(), 1);
            click(list, QStringLiteral("btnAdd"));
        });
        QCOMPARE(G().gCorpOpen, 1);
        QCOMPARE(G().gKco, kco);
        QCOMPARE(G().gNendo, year);
    };
    openYear(kYear);
    if (QTest::currentTestFailed()) return;
    QVERIFY(w.windowTitle().contains(kCompanyName));

    // Basic settings: the legend of the first plot mark.
    command(w, "btn_mnBase", [&](QDialog &settings) {
        retype(find<QLineEdit>(settings, QStringLiteral("txtHanrei1")), QStringLiteral("一般職"));
        click(settings, QStringLiteral("btnAdd"));
        click(settings, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;
    // Work type 1 with the company's own names for its pay items, 調整給 among them.
    command(w, "btn_mnSararyName", [&](QDialog &types) {
        retype(find<QComboBox>(types, QStringLiteral("cmbSalaryID")), QStringLiteral("1"));
        leaveTo(find<QLineEdit>(types, QStringLiteral("txtName")));
        const std::pair<const char *, const char *> names[] = {
            {"txtName", "正社員"},     {"txtTeigi", "月給制"},    {"txtKihon1", "基本給"},
            {"txtKihon2", "職能給"},   {"txtKihon3", "調整給"},   {"txtTeate1", "家族手当"},
            {"txtTeate2", "住宅手当"}, {"txtTeate3", "役職手当"}, {"txtTeate4", "通勤手当"},
            {"txtTeate5", "皆勤手当"}};
        for (const auto &[box, text] : names)
            retype(find<QLineEdit>(types, QLatin1String(box)), QString::fromUtf8(text));
        click(types, QStringLiteral("btnAdd"));
        click(types, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(
        SqlValue(DM().ACN2, QStringLiteral("SELECT SALARYNAME || KIHON1 || KIHON2 || KIHON3 FROM "
                                           "SALARYNAME WHERE KCO = %1 AND NENDO = %2 AND "
                                           "SALARYID = 1")
                                .arg(kco)
                                .arg(kYear)),
        QStringLiteral("正社員基本給職能給調整給"));

    // 2. Three employees typed into the register, the last with its code typed last.
    p.messages.clear();
    command(w, "btn_mnWorker", [&](QDialog &reg) {
        for (int i = 0; i < kTyped.size(); ++i)
            registerNew(reg, kTyped[i], i == kTyped.size() - 1);
        click(reg, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(p.messages.notices, QStringList(kTyped.size(), kSaved));

    // Two more from a CSV file of the personnel system, in Shift_JIS, then their pay typed in.
    const QString csvPath = p.dir() + QStringLiteral("/社員.csv");
    {
        QString text = QStringLiteral("社員番号,社員名,役職,性別,学歴,専攻,職務経験,社内身分,"
                                      "生年月日,入社日,賃金等級,公的資格\r\n");
        for (const Employee &e : kImported)
            text += QStringLiteral("B-%1,%2,,女,大卒,,,正社員,1992/7/1,2016/4/1,%3,\r\n")
                        .arg(e.code)
                        .arg(e.name, e.grade);
        QFile file(csvPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        bool exact = false;
        file.write(EncodeCp932(text, &exact));
        QVERIFY(exact);
    }
    p.messages.clear();
    command(w, "btn_mnImport", [&](QDialog &import) {
        retype(find<QLineEdit>(import, QStringLiteral("EB_FileName")), csvPath);
        click(import, QStringLiteral("BTN_Check"));
        QVERIFY(find<QPushButton>(import, QStringLiteral("BTN_Add"))->isEnabled());
        p.messages.answer(true);
        click(import, QStringLiteral("BTN_Add"));
        click(import, QStringLiteral("BTN_Close"));
    });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown(p.messages),
             (QStringList{QStringLiteral("既存の社員マスタに追加して取込ます。\r\n実行してもよろし"
                                         "いですか？"),
                          QStringLiteral("2件の社員データを取り込みました。")}));
    for (const Employee &e : kImported) {
        QCOMPARE(stored(kco, kYear, e.code, QStringLiteral("SNA")), e.name);
        QCOMPARE(stored(kco, kYear, e.code, QStringLiteral("SM1")), QStringLiteral("1"));
    }
    p.messages.clear();
    command(w, "btn_mnWorker", [&](QDialog &reg) {
        for (const Employee &e : kImported) {
            lookUp(reg, e.code);
            typePay(reg, e.pay);
            click(reg, QStringLiteral("btnMnt"));
        }
        click(reg, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(p.messages.notices, QStringList(kImported.size(), kSaved));

    const QList<Employee> everybody = kTyped + kImported;
    for (const Employee &e : everybody) {
        const Pay now = storedPay(kco, kYear, e.code, false);
        QCOMPARE(payText(now), payText(e.pay));
        QCOMPARE(stored(kco, kYear, e.code, QStringLiteral("SYOTEI")).toLongLong(),
                 e.pay.scheduled());
        QCOMPARE(stored(kco, kYear, e.code, QStringLiteral("NENSYU")).toLongLong(), e.pay.annual());
    }
    const Employee &quoted = kTyped.last();
    command(w, "btn_mnWorker", [&](QDialog &reg) {
        lookUp(reg, quoted.code);
        find<QTabWidget>(reg, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        qInfo("before the round, %d %s: %s", quoted.code, qPrintable(quoted.name),
              qPrintable(shownFigures(reg)));
        click(reg, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;

    // 3. The raise input: a raise of 基本給 for one employee, a promotion and a higher 役職手当
    // for another; the rest are looked at and left as they are.
    QMap<int, Pay> expected;
    for (const Employee &e : everybody)
        expected[e.code] = e.pay;
    expected[1].kihon[1] += 6000;
    expected[3].teate[3] = 45000;
    p.messages.clear();
    command(w, "btn_mnSalaryInput", [&](QDialog &dialog) {
        auto &raise = static_cast<TNX3010 &>(dialog);
        const auto show = [&](int code) {
            find<QTabWidget>(raise, QStringLiteral("PageControl1"))->setCurrentIndex(0);
            enter(raise, "cmbWorkerCode", QString::number(code), "cmbSikaku");
            QCOMPARE(raise.currentCode(), code);
            find<QTabWidget>(raise, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        };
        // Every employee starts with the amounts after the raise at the current ones.
        for (const Employee &e : everybody) {
            show(e.code);
            for (int i = 1; i <= 3; ++i)
                QCOMPARE(find<QLineEdit>(raise, QStringLiteral("txtAKihon%1").arg(i))->text(),
                         find<QLineEdit>(raise, QStringLiteral("txtBKihon%1").arg(i))->text());
            for (int i = 1; i <= 5; ++i)
                QCOMPARE(find<QLineEdit>(raise, QStringLiteral("txtATeate%1").arg(i))->text(),
                         find<QLineEdit>(raise, QStringLiteral("txtBTeate%1").arg(i))->text());
        }
        show(1);
        enter(raise, "txtUKihon1", QStringLiteral("6000"), "txtATeate1");
        click(raise, QStringLiteral("btnAdd"));
        show(3);
        find<QTabWidget>(raise, QStringLiteral("PageControl1"))->setCurrentIndex(0);
        click(raise, QStringLiteral("chkUP"));
        enter(raise, "cmbNewToukyu", QStringLiteral("5"), "cmbSikaku");
        find<QTabWidget>(raise, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        enter(raise, "txtATeate3", QStringLiteral("45000"), "txtATeate1");
        click(raise, QStringLiteral("btnAdd"));
        click(raise, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(p.messages.notices, (QStringList{kSaved, kSaved}));
    QCOMPARE(stored(kco, kYear, 3, QStringLiteral("NTOUKYU")), QStringLiteral("5"));
    for (const Employee &e : everybody) {
        // The amounts after the raise as stored: entered ones, or 0 for "as now".
        const Pay after = storedPay(kco, kYear, e.code, true);
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(after.kihon[i] == 0 || after.kihon[i] == expected[e.code].kihon[i],
                     qPrintable(payText(after)));
    }

    // The annual income after the raise is stored with the scheduled pay it was computed from
    // (the rollover adds twelve times what the carried pay differs from it): beyond twelve
    // times that pay, it holds the bonuses.
    for (const Employee &e : everybody) {
        const qint64 income = stored(kco, kYear, e.code, QStringLiteral("NNENSYU")).toLongLong();
        const qint64 pay = stored(kco, kYear, e.code, QStringLiteral("NSYOTEI")).toLongLong();
        QCOMPARE(income - 12 * pay, e.pay.bonus1 + e.pay.bonus2);
    }

    // 4. The rollover of the year through its screen, answered Yes.
    p.messages.clear();
    command(w, "btn_mnNendoUpdate", [&](QDialog &rollover) {
        auto *year = find<QComboBox>(rollover, QStringLiteral("cmbNendo"));
        QCOMPARE(year->currentText(), QString::number(kYear));
        auto *company = find<QComboBox>(rollover, QStringLiteral("cmbCorpName"));
        company->setCurrentIndex(
            company->findText(QString::number(kco) + QStringLiteral(" : "), Qt::MatchStartsWith));
        p.messages.answer(true);
        click(rollover, QStringLiteral("btnAdd"));
        click(rollover, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown(p.messages), (QStringList{kAskRollover, kRolloverDone}));
    p.messages.clear();

    // 5. The new year: every wage item and the scheduled pay are what the raise left; what
    // the user did not change is what was typed at the start.
    openYear(kYear + 1);
    if (QTest::currentTestFailed()) return;
    for (const Employee &e : everybody) {
        const Pay &want = expected[e.code];
        const Pay now = storedPay(kco, kYear + 1, e.code, false);
        QVERIFY2(want.scheduled() > 0, qPrintable(e.name));
        QCOMPARE(payText(now), payText(want));
        QCOMPARE(stored(kco, kYear + 1, e.code, QStringLiteral("SYOTEI")).toLongLong(),
                 want.scheduled());
        QCOMPARE(stored(kco, kYear + 1, e.code, QStringLiteral("NENSYU")).toLongLong(),
                 want.annual());
        QCOMPARE(stored(kco, kYear + 1, e.code, QStringLiteral("SNA")), e.name);
    }
    QCOMPARE(stored(kco, kYear + 1, 3, QStringLiteral("TOUKYU")), QStringLiteral("5"));
    // The register of the new year shows the same, and so does the raise input.
    command(w, "btn_mnWorker", [&](QDialog &reg) {
        for (const Employee &e : everybody) {
            lookUp(reg, e.code);
            const Pay &want = expected[e.code];
            for (int i = 1; i <= 3; ++i)
                QCOMPARE(shownAmount(find<QLineEdit>(reg, QStringLiteral("txtKihon%1").arg(i))),
                         want.kihon[i]);
            QCOMPARE(shownAmount(find<QLineEdit>(reg, QStringLiteral("txtSyotei"))),
                     want.scheduled());
            QCOMPARE(shownAmount(find<QLineEdit>(reg, QStringLiteral("txtNensyu"))), want.annual());
        }
        lookUp(reg, quoted.code);
        find<QTabWidget>(reg, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        qInfo("after the rollover, %d %s: %s (stored NENSYU=%s)", quoted.code,
              qPrintable(quoted.name), qPrintable(shownFigures(reg)),
              qPrintable(stored(kco, kYear + 1, quoted.code, QStringLiteral("NENSYU"))));
        click(reg, QStringLiteral("btnClose"));
    });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown(p.messages), QStringList());
    qInfo("the round took %lld ms", static_cast<long long>(timer.elapsed()));
}

QTEST_MAIN(Tst_wage_round)
#include "tst_wage_round.moc"
