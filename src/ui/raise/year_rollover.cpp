/*
 * Closes a company's fiscal year into the next one and drives this from a small dialog.
 * CheckRollover refuses when the next year already exists, when the closing year is missing or
 * when its year-end pays cannot be read. Otherwise it counts the employees whose scheduled pay
 * would drop or become zero, and the dialog puts that count in its confirmation before
 * RollOverCompanyYear does the work. Both compute each employee's new amounts with FinalNewAmounts
 * over the band and matrix design of the closing year, which YearDesign loads.
 */
#include "year_rollover.h"

#include "band_loaders.h"
#include "company_store.h"
#include "form_helpers.h"
#include "message_seam.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"
#include "year_end.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kMsgTargetExists = QStringLiteral(
    "既にデータが存在します。企業データ　を削除してから、再度年次更新を行ってください。");
const QString kMsgNoSourceYear =
    QStringLiteral("指定された年度の企業データがありません。年度と企業を確認してください。");
const QString kMsgDone = QStringLiteral("年次更新が終了しました。");
const QString kAskRollover = QStringLiteral("年次更新を行います。\r\nよろしいですか？");
// Followed by the question; %1 is the number of employees.
const QString kWarnLowered =
    QStringLiteral("次年度の所定給が現在より低くなる、または０になる社員が %1 名います。\r\n");
constexpr int kFirstYear = 2004;

} // namespace

namespace {
// The band and matrix design of the year being closed, whichever project is open, and the
// raises computed over it.
struct YearDesign {
    TBANDTBL bands;
    TMATTBL matrices;
    std::unique_ptr<MatrixRaiseTable> raises;
    // The raise table is built from the loaded bands and matrices, so it must be created after
    // both loads.
    explicit YearDesign(const ProjectKey &from) {
        LoadBandTbl(from, bands);
        LoadMatTbl(from, matrices);
        raises = std::make_unique<MatrixRaiseTable>(bands, matrices);
    }
};
} // namespace

RolloverOutcome RollOverCompanyYear(const ProjectKey &from, int todayYmd,
                                    const std::function<void(int step)> &progress) {
    // The per-employee callback holds design by reference, so design stays alive on this stack
    // until RollOverYear returns.
    const YearDesign design(from);
    return RollOverYear(
        from, todayYmd,
        [&design](const TYearEndPay &pay) { return FinalNewAmounts(pay, *design.raises); },
        progress);
}

RolloverCheck CheckRollover(const ProjectKey &from) {
    RolloverCheck check;
    CompanyIndexRow index;
    // The order of the checks decides which refusal is reported: an existing next year wins even
    // when the closing year itself is also missing.
    if (ReadCompanyIndex(from.kco, from.nendo + 1, index)) {
        check.refusal = RolloverOutcome::TargetExists;
        return check;
    }
    if (!ReadCompanyIndex(from.kco, from.nendo, index)) {
        check.refusal = RolloverOutcome::NoSourceYear;
        return check;
    }
    std::vector<TYearEndPay> pays;
    if (!ReadYearEndPays(from, pays)) {
        check.refusal = RolloverOutcome::Failed;
        return check;
    }
    const YearDesign design(from);
    for (const TYearEndPay &pay : pays) {
        const TScheduledPays s = ScheduledPays(pay, FinalNewAmounts(pay, *design.raises));
        // An employee adds one whether the pay drops or becomes zero. A scheduled pay of 250000
        // now and 240000 next counts, and so does 0 next; equal pay does not.
        if (s.next < s.now || s.next == 0) ++check.lowered;
    }
    return check;
}

TNX3030::TNX3030(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NX3030"));
    setWindowTitle(QStringLiteral("年次更新"));
    m_cmbNendo = MakeCombo(this, "cmbNendo", true);
    LimitTypedLength(m_cmbNendo->lineEdit(), 10);
    m_cmbCorpName = MakeCombo(this, "cmbCorpName", true);
    LimitTypedLength(m_cmbCorpName->lineEdit(), 40);
    m_cmbCorpName->setMinimumWidth(300);
    EnterLeavesCombo(m_cmbNendo);
    EnterLeavesCombo(m_cmbCorpName);
    QPushButton *add = MakeButton(this, "btnAdd", QStringLiteral("更　新"));
    QPushButton *close = MakeButton(this, "btnClose", QStringLiteral("閉じる"));
    connect(add, &QPushButton::clicked, this, &TNX3030::btnAddClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("年　　度"), m_cmbNendo);
    form->addRow(QStringLiteral("企業名"), m_cmbCorpName);
    auto *buttons = ButtonRow({add, close});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    InstallEnterMovesFocus(this);
    SizeToFit(this, sizeHint());
}

void TNX3030::prepare() {
    const ProjectState &g = G();
    QStringList years;
    // The years offered run from kFirstYear to one past the open year. The companies listed are
    // those of the open year, not of the year typed.
    for (int year = kFirstYear; year <= g.gNendo + 1; ++year)
        years << QString::number(year);
    SetComboItems(m_cmbNendo, years);
    m_cmbNendo->setEditText(g.gMkigyou2.Nendo);
    QStringList companies;
    for (const CompanyIndexRow &row : CompaniesOfYear(g.gNendo))
        companies << CodeNameText(QString::number(row.kco), row.kna);
    SetComboItems(m_cmbCorpName, companies);
    m_cmbCorpName->setEditText(QString());
    m_cmbNendo->setFocus();
}

void TNX3030::btnAddClick() {
    ProjectState &g = G();
    bool ok = false;
    const int year = m_cmbNendo->currentText().trimmed().toInt(&ok);
    // The global year is set before it is checked, so text that is not a number leaves gNendo at 0
    // even though the rollover is refused.
    g.gNendo = ok ? year : 0;
    // The year after must still be a fiscal year the program can hold.
    if (g.gNendo <= 0 || g.gNendo >= 9999) {
        RefuseField(m_cmbNendo, kMsgNotNumber);
        return;
    }
    // Only the text before the space is read as the company code, and the box is then reduced to
    // that code.
    const int company = TextBeforeSpace(m_cmbCorpName->currentText().trimmed()).toInt(&ok);
    if (!ok) {
        RefuseField(m_cmbCorpName, kMsgNotNumber);
        return;
    }
    g.gKco = company;
    m_cmbCorpName->setEditText(QString::number(company));

    ProjectKey from;
    from.kco = company;
    from.nendo = year;
    from.isSet = true;
    // Refusals first; then the user confirms, told of every employee whose pay would drop.
    const RolloverCheck check = CheckRollover(from);
    if (!showRefusal(check.refusal)) return;
    QString question = kAskRollover;
    if (check.lowered > 0) question.prepend(kWarnLowered.arg(check.lowered));
    if (!AskYesNo(question, QStringLiteral("確認"))) return;

    const QDate today = QDate::currentDate();
    // Today as one yyyymmdd number, handed to the rollover.
    const int todayYmd = today.year() * 10000 + today.month() * 100 + today.day();

    // An empty cancel text gives no cancel button, so the rollover runs to its end. A minimum
    // duration of 0 shows the dialog at once, and steps counted from 1 are shown as step - 1.
    QProgressDialog progress(QStringLiteral("年次更新を実行しています。"), QString(), 0,
                             kRolloverSteps, this);
    progress.setObjectName(QStringLiteral("RolloverProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    RolloverOutcome outcome;
    {
        // The busy cursor is scoped to the rollover alone, so it is restored before any message
        // below appears.
        const TBusyCursor busy;
        outcome = RollOverCompanyYear(from, todayYmd, [&progress](int step) {
            progress.setValue(step - 1);
        });
    }
    progress.close();
    if (showRefusal(outcome)) ShowMessage(kMsgDone);
}

// Shows the message of a refused or failed rollover; true for Done.
bool TNX3030::showRefusal(RolloverOutcome outcome) {
    switch (outcome) {
    case RolloverOutcome::Done:
        return true;
    case RolloverOutcome::TargetExists: ShowMessage(kMsgTargetExists); break;
    case RolloverOutcome::NoSourceYear: ShowMessage(kMsgNoSourceYear); break;
    case RolloverOutcome::Failed: break; // the failing statement has shown its message
    }
    return false;
}
