/*
 * TNX3010 is a raise-input dialog that edits one listed employee at a time. It is built from a
 * header with the employee code box, navigation and action buttons, a group with the evaluation,
 * grades and promotion, two tabs (the band matrix page and a TRaisePage holding the pay items),
 * and an employee grid on the right. prepare loads the band, matrix, grade and evaluation lists
 * and the employee list, then chooses row 1. loadEmployee reads the chosen employee with a stamp
 * and writes its wage item and matrix link into the shared project state, which the matrix and
 * wage computations read afterwards. btnAddClick validates through readInput, saves against the
 * stamp and reloads the row. m_changes counts unsaved edits for the questions asked on close and
 * before the matrix check.
 */
#include "raise_input.h"

#include "band_list.h"
#include "band_loaders.h"
#include "combo_utils.h"
#include "employee_finder.h"
#include "employee_grid.h"
#include "employee_store.h"
#include "evaluation_conversion.h"
#include "form_helpers.h"
#include "matrix_check.h"
#include "matrix_side.h"
#include "message_seam.h"
#include "modal_seam.h"
#include "pay_after_raise.h"
#include "raise_page.h"
#include "screen_kit.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// Messages for refused fields. readGrade gets kMsgGradeRange for the current grade box and
// kMsgNewGradeRange for the grade after the raise.
const QString kMsgZeroCode = QStringLiteral("０　は、入力できません。");
const QString kMsgNoEmployee = QStringLiteral("社員マスターにデータが存在しません。");
const QString kMsgGradeRange = QStringLiteral("入力範囲外です。1 ～ 9 の値を入力して下さい。");
const QString kMsgNewGradeRange = QStringLiteral("入力範囲外です。1  ～ 9 の値を入力して下さい。");
const QString kMsgNotInMaster = QStringLiteral("マスターにデータが存在しません。");
const QString kMsgNoCode = QStringLiteral("社員コードが入力されていません。");
const QString kMsgNoNewGrade = QStringLiteral("New等級が、入力されていません。");
// Asked by btnMatllixClick when changes are unsaved. A yes answer returns to the form without
// opening the matrix check.
const QString kAskMatrixUnsaved = QStringLiteral("ﾃﾞｰﾀが変更されていますが更新されていません。\r"
                                                 "このまま処理すると入力前の状態で処理されます。");

// Columns of the list: the employee number, the name and the plot mark are left-aligned.
const QList<int> kLeftColumns = {2, 3, 11};
// Twelve widths, one per grid column, the row-number column included. buildGrid also adds them up
// to get the grid's minimum width.
const QList<int> kListWidths = {36, 56, 64, 110, 36, 36, 52, 40, 48, 40, 48, 100};
// These index a row's cells with the empty row-number heading as column 0, so 7 is 等級 and 8 is
// 新等級. btnAddClick rewrites both after a save.
constexpr int kGradeColumn = 7;
constexpr int kNewGradeColumn = 8;

QLabel *caption(const QString &text, QWidget *parent) {
    return new QLabel(text, parent);
}

// What decides an employee's base pay after the raise, as stored.
TPayBeforeRaise payBeforeRaise(const TEmployee &e) {
    // PayAfterRaise in loadEmployee takes this together with the band and matrix tables, so the
    // amounts shown are computed from the stored fields alone.
    TPayBeforeRaise pay;
    pay.current = e.kkyu;
    pay.entered = e.nkkyu;
    pay.wageTableAmount = e.nkin;
    pay.wageItem = e.wageLink;
    pay.link = e.link;
    pay.newBand = e.newBand;
    pay.newEvaluation = e.newYhyouka;
    return pay;
}
} // namespace

// --- Construction ---------------------------------------------------------------------------

TNX3010::TNX3010(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TNX3010"));
    setWindowTitle(QStringLiteral("昇給管理"));
    // Both trackers exist before any builder runs, because addCombo, the exit watches and the
    // button hooks below register with them.
    m_exits = new TFieldExits(this);
    m_changes = new TChangeTracker(this);

    QWidget *header = buildHeader();
    QWidget *group = buildGroup();
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // A page taller than the window scrolls.
    const auto scrolled = [this](QWidget *page, const char *name) {
        page->setObjectName(QLatin1String(name));
        auto *area = new QScrollArea(m_tabs);
        area->setWidget(page);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        return area;
    };
    m_tabs->addTab(scrolled(buildMatrixPage(), "TabSheet1"), QStringLiteral("マトリクス"));
    // The page gets the same exit and change trackers as the rest of the form. It is created
    // without a parent and reparented when scrolled() puts it into its scroll area.
    m_page = new TRaisePage(nullptr, m_exits, m_changes);
    // A base amount was left on the page. With a matrix link, both matrix sides are recomputed,
    // because linkedPay reads that amount and computeNewSide also writes the linked after-raise
    // amount and the totals. Without a link, only the totals change.
    connect(m_page, &TRaisePage::baseLeft, this, [this] {
        if (matrixLink() != 0) {
            computeCurrentSide();
            computeNewSide();
        } else {
            m_page->computeTotals();
        }
    });
    m_tabs->addTab(scrolled(m_page, "TabSheet3"), QStringLiteral("昇給管理"));
    // tabBarClicked gives -1 for a click outside every tab. For a real tab the page is made
    // current here so that focusPage can act on it at once.
    connect(m_tabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0) return;
        m_tabs->setCurrentIndex(index);
        focusPage();
    });
    // This must come after buildHeader, because the finder inside it attaches to m_cmbWorkerCode,
    // and before the layout that places m_grid.
    buildGrid();

    auto *left = new QVBoxLayout;
    left->addWidget(group);
    left->addWidget(m_tabs, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(m_grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    SizeToFit(this, QSize(1260, 640));
    InstallEnterMovesFocus(this);
}

TNX3010::~TNX3010() = default;

// Every combo made here is watched as a user change source, so picking an item counts as an
// unsaved change.
QComboBox *TNX3010::addCombo(QWidget *parent, const char *name, bool editable) {
    QComboBox *c = MakeCombo(parent, name, editable);
    m_changes->watch(c, ChangeSource::User);
    return c;
}

// A positive width means a right-aligned box of fixed width; 0 means a left-aligned box of free
// width. txtWorkerCode is made with 0 and gets its 90 pixels afterwards, so it stays left-aligned.
QLineEdit *TNX3010::addDisplay(QWidget *parent, const char *name, int width) {
    QLineEdit *e = MakeEdit(parent, name, 0, width > 0 ? Align::Right : Align::Left);
    e->setReadOnly(true);
    if (width > 0) e->setFixedWidth(width);
    return e;
}

QWidget *TNX3010::buildHeader() {
    auto *box = new QWidget(this);
    m_workerItems = new QStringListModel(this);
    m_cmbWorkerCode = MakeEmployeeCombo(box, "cmbWorkerCode", m_workerItems, 180);
    m_exits->watch(m_cmbWorkerCode, [this] { return cmbWorkerCodeExit(); });
    // textEdited fires only on typing, not on setEditText. Loads that write the box therefore
    // leave m_workerTyped false, and cmbWorkerCodeExit ignores them.
    connect(m_cmbWorkerCode->lineEdit(), &QLineEdit::textEdited, this,
            [this] { m_workerTyped = true; });
    // Picking from the drop-down counts as typing and is acted on at once, without waiting for
    // focus to leave the box.
    connect(m_cmbWorkerCode, &QComboBox::activated, this, [this] {
        m_workerTyped = true;
        cmbWorkerCodeExit();
    });
    m_txtWorkerCode = addDisplay(box, "txtWorkerCode");
    m_txtWorkerCode->setFixedWidth(90);
    m_txtWorkerName = addDisplay(box, "txtWorkerName");
    m_txtCureentNo = addDisplay(box, "txtCureentNo", 56);
    m_txtLastNo = addDisplay(box, "txtLastNo", 56);

    auto *btnFirst = MakeButton(box, "btnFirst", QStringLiteral("最初"));
    auto *btnBack = MakeButton(box, "btnBack", QStringLiteral("前"));
    auto *btnNext = MakeButton(box, "btnNext", QStringLiteral("次"));
    auto *btnLast = MakeButton(box, "btnLast", QStringLiteral("最後"));
    auto *btnAdd = MakeButton(box, "btnAdd", QStringLiteral("登　録"));
    auto *btnCancel = MakeButton(box, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"));
    auto *btnHyogo = MakeButton(box, "btnHyogo", QStringLiteral("標　語"));
    auto *btnClose = MakeButton(box, "btnClose", QStringLiteral("閉じる"));
    m_exits->onClick(btnFirst, [this] { btnFirstClick(); });
    m_exits->onClick(btnBack, [this] { btnBackClick(); });
    m_exits->onClick(btnNext, [this] { btnNextClick(); });
    m_exits->onClick(btnLast, [this] { btnLastClick(); });
    m_exits->onClick(btnAdd, [this] { btnAddClick(); });
    m_exits->onClick(btnCancel, [this] { btnCancelClick(); });
    m_exits->onClick(btnHyogo, [this] { btnHyogoClick(); });
    connect(btnClose, &QPushButton::clicked, this, &TNX3010::btnCloseClick);

    // Ten options: all grades first, then grades 1 to 9.
    m_grades =
        new TGradeFilter(box, {"optTokyuAll", "optTokyu1", "optTokyu2", "optTokyu3", "optTokyu4",
                               "optTokyu5", "optTokyu6", "optTokyu7", "optTokyu8", "optTokyu9"});
    connect(m_grades, &TGradeFilter::clicked, this, &TNX3010::optTokyuClick);

    auto *top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("社員コード"), box));
    top->addWidget(m_cmbWorkerCode);
    top->addWidget(caption(QStringLiteral("社員番号"), box));
    top->addWidget(m_txtWorkerCode);
    top->addWidget(caption(QStringLiteral("氏　　名"), box));
    top->addWidget(m_txtWorkerName, 1);
    top->addWidget(m_txtCureentNo);
    top->addWidget(caption(QStringLiteral("/"), box));
    top->addWidget(m_txtLastNo);
    for (QPushButton *b : {btnFirst, btnBack, btnNext, btnLast})
        top->addWidget(b);
    auto *second = new QHBoxLayout;
    second->addWidget(m_grades, 1);
    for (QPushButton *b : {btnAdd, btnCancel, btnHyogo, btnClose})
        second->addWidget(b);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(second);
    return box;
}

QWidget *TNX3010::buildGroup() {
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(box);
    // The grade and evaluation combos are editable, so a typed code is checked by the box's exit
    // handler.
    m_cmbHyouka = addCombo(box, "cmbHyouka", true);
    m_exits->watch(m_cmbHyouka, [this] { return cmbHyoukaExit(); });
    m_chkUP = new QCheckBox(QStringLiteral("昇格する"), box);
    m_chkUP->setObjectName(QStringLiteral("chkUP"));
    m_changes->watch(m_chkUP, ChangeSource::User);
    connect(m_chkUP, &QCheckBox::clicked, this, &TNX3010::chkUPClick);
    m_txtTairyuu = addDisplay(box, "txtTairyuu", 50);
    m_cmbSikaku = addCombo(box, "cmbSikaku", true);
    m_exits->watch(m_cmbSikaku, [this] { return cmbSikakuExit(); });
    m_cmbNewToukyu = addCombo(box, "cmbNewToukyu", true);
    m_exits->watch(m_cmbNewToukyu, [this] { return cmbNewToukyuExit(); });
    // Only indices 1 to 3 are used, matching the years back. index 0 stays unset.
    for (int i = 1; i <= 3; ++i) {
        m_txtHyouka[i] = addDisplay(box, qPrintable(QStringLiteral("txtHyouka%1").arg(i)));
        m_txtHyouka[i]->setMinimumWidth(40);
    }

    grid->addWidget(caption(QStringLiteral("総合評価"), box), 0, 0);
    grid->addWidget(m_cmbHyouka, 0, 1);
    grid->addWidget(m_chkUP, 0, 2);
    grid->addWidget(caption(QStringLiteral("滞留年数"), box), 0, 3, Qt::AlignRight);
    grid->addWidget(m_txtTairyuu, 0, 4);
    grid->addWidget(caption(QStringLiteral("資格等級"), box), 1, 0);
    grid->addWidget(m_cmbSikaku, 1, 1);
    grid->addWidget(caption(QStringLiteral("Ｎｅｗ等級"), box), 1, 2, Qt::AlignRight);
    grid->addWidget(m_cmbNewToukyu, 1, 3, 1, 2);
    auto *history = new QHBoxLayout;
    // The empty first entry lets i equal the number of years back.
    const QString years[] = {QString(), QStringLiteral("評価　１年前"),
                             QStringLiteral("評価　２年前"), QStringLiteral("評価　３年前")};
    for (int i = 1; i <= 3; ++i) {
        history->addWidget(caption(years[i], box));
        history->addWidget(m_txtHyouka[i]);
    }
    grid->addLayout(history, 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget *TNX3010::buildMatrixPage() {
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    m_cmbBand = addCombo(page, "cmbBand", false);
    m_cmbYhyouka = addCombo(page, "cmbYhyouka", false);
    m_cmbNewBAND = addCombo(page, "cmbNewBAND", false);
    m_cmbNewYHyouka = addCombo(page, "cmbNewYHyouka", false);
    // Both current-side combos share cmbBandExit, which waits until both hold a choice. The new
    // side works the same way with cmbNewBANDExit.
    for (QComboBox *c : {m_cmbBand, m_cmbYhyouka})
        connect(c, &QComboBox::activated, this, &TNX3010::cmbBandExit);
    for (QComboBox *c : {m_cmbNewBAND, m_cmbNewYHyouka})
        connect(c, &QComboBox::activated, this, &TNX3010::cmbNewBANDExit);
    m_txtZone = addDisplay(page, "txtZone", 80);
    m_txtUPRitsu = addDisplay(page, "txtUPRitsu", 80);
    m_txtNewZone = addDisplay(page, "txtNewZone", 80);
    m_txtNewUPRitsu = addDisplay(page, "txtNewUPRitsu", 80);

    const std::pair<const char *, QWidget *> rows[] = {
        {"所属バンド", m_cmbBand},       {"役割評価", m_cmbYhyouka},
        {"ゾーン", m_txtZone},           {"昇給率", m_txtUPRitsu},
        {"New所属バンド", m_cmbNewBAND}, {"New役割評価", m_cmbNewYHyouka},
        {"Newゾーン", m_txtNewZone},     {"New昇給率", m_txtNewUPRitsu}};
    int row = 0;
    // Traced: the current rows take grid rows 0–3. At row 4 a 12-pixel spacer is set and row
    // becomes 5, so the new rows take 5–8 and row ends at 9. The ++row below puts the buttons on
    // row 10 and the stretch on row 11.
    for (const auto &[text, field] : rows) {
        // The new side starts after a gap.
        if (row == 4) grid->setRowMinimumHeight(row++, 12);
        grid->addWidget(caption(QString::fromUtf8(text), page), row, 0);
        grid->addWidget(field, row++, 1, Qt::AlignLeft);
    }
    for (QComboBox *c : {m_cmbBand, m_cmbYhyouka, m_cmbNewBAND, m_cmbNewYHyouka})
        c->setMinimumWidth(220);

    auto *btnMatllix = MakeButton(page, "btnMatllix", QStringLiteral("マトリクス"));
    auto *cdBand = MakeButton(page, "cdBand", QStringLiteral("バンド明細"));
    m_exits->onClick(btnMatllix, [this] { btnMatllixClick(); });
    m_exits->onClick(cdBand, [this] { cdBandClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnMatllix);
    buttons->addWidget(cdBand);
    buttons->addStretch();
    grid->addLayout(buttons, ++row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void TNX3010::buildGrid() {
    m_grid = new TEmployeeGrid(
        this,
        {QString(), QStringLiteral("社員ｺｰﾄﾞ"), QStringLiteral("社員番号"),
         QStringLiteral("氏　　名"), QStringLiteral("年齢"), QStringLiteral("勤続"),
         QStringLiteral("達成率"), QStringLiteral("等級"), QStringLiteral("新等級"),
         QStringLiteral("号俸"), QStringLiteral("新号俸"), QStringLiteral("プロット")},
        kListWidths, kLeftColumns);
    // The row numbers head their rows.
    m_grid->rows()->setFixedColumns(1);
    // The whole row shows beside the form.
    int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    for (const int w : kListWidths)
        width += w;
    m_grid->setMinimumWidth(width);
    connect(m_grid, &TEmployeeGrid::rowChosen, this, &TNX3010::chooseRow);
    // A heading sorts the list: the moves and the position follow the order shown.
    connect(m_grid, &TEmployeeGrid::orderChanged, this, [this] {
        const int count = m_grid->rowCount();
        m_firstCode = count > 0 ? m_grid->codeAt(1) : 0;
        m_lastCode = count > 0 ? m_grid->codeAt(count) : 0;
        if (m_row == 0) return;
        m_row = m_grid->rows()->rowOfCode(m_sco);
        m_txtCureentNo->setText(m_row > 0 ? QString::number(m_row) : QString());
    });
    // Typing into the code box offers the listed employees by code, number or name.
    auto *finder = new TEmployeeFinder(m_cmbWorkerCode, m_grid->rows());
    connect(finder, &TEmployeeFinder::chosen, this, [this] {
        m_workerTyped = true;
        cmbWorkerCodeExit();
    });
    // After ｷｬﾝｾﾙ row 1 is current with an empty form: a click on it loads it.
    // A click on another row has already chosen it (or been declined) as the current row
    // changed; only a click on the current row is left to act on.
    connect(m_grid, &TEmployeeGrid::rowClicked, this, [this](int row) {
        if (row != m_grid->currentIndex().row() + 1) return;
        if (!m_grid->highlight() || m_grid->codeAt(row) != m_sco) chooseRow(row);
    });
}

// --- Opening and clearing ---------------------------------------------------------------------

void TNX3010::prepare(std::vector<TWageStep> wageTable) {
    // The band table is loaded before FillBandLists fills the four band and evaluation combos from
    // it.
    m_wageTable = std::move(wageTable);
    LoadBandTbl();
    FillBandLists({m_cmbBand, m_cmbNewBAND}, {m_cmbYhyouka, m_cmbNewYHyouka});
    LoadMatTbl();
    LoadSalaryNames();

    m_page->applyCaptions(0);
    // Grade 1 is always offered; the others up to the company's number of grades, when named.
    const ProjectState &g = G();
    const int gradeCount = LoadGradeCount();
    QStringList grades{CodeNameText(QStringLiteral("1"), g.gMkigyou2.Tk[1])};
    for (int n = 2; n <= 9; ++n)
        if (n <= gradeCount && !g.gMkigyou2.Tk[n].isEmpty())
            grades << CodeNameText(QString::number(n), g.gMkigyou2.Tk[n]);
    SetComboItems(m_cmbSikaku, grades);
    SetComboItems(m_cmbNewToukyu, grades);

    clearFields();
    // The code box offers every employee; the list follows the grade filter.
    const int failures = DM().ACN2.failures();
    const std::vector<EmployeeListRow> employees = ListEmployees(0);
    const bool unread = DM().ACN2.failures() != failures;
    QStringList items;
    items.reserve(static_cast<qsizetype>(employees.size()));
    for (const EmployeeListRow &e : employees)
        items << QString::number(e.sco) + kCodeNameSeparator + e.sna;
    m_workerItems->setStringList(items);
    // Index -1 plus a cleared edit text leaves the code box showing no employee.
    m_cmbWorkerCode->setCurrentIndex(-1);
    m_cmbWorkerCode->clearEditText();
    loadEvaluations();

    m_tabs->setCurrentIndex(MatrixPage);
    // With no grade filter, the list is filled from the employees already read, so no second read
    // is made. Otherwise loadList fills it.
    if (m_gradeFilter == 0) {
        fillList(employees);
        m_listUnread = unread;
    } else {
        loadList();
    }
    // The first row is chosen before the change tracker is cleared, so this opening load never
    // counts as an unsaved change.
    StringGrid1Click(1);
    m_changes->clear();
}

bool TNX3010::showEmployee(EmployeeCode sco) {
    // rowOfCode gives 0 for an employee that is not listed. Otherwise the result is true only if
    // the click actually left that employee current, since choosing a row can be declined.
    const int row = m_grid->rows()->rowOfCode(sco);
    if (row == 0) return false;
    StringGrid1Click(row);
    return m_sco == sco;
}

void TNX3010::clearFields() {
    // A pending field exit is dropped, so a box emptied here is not checked afterwards. Everything
    // below runs under silence, so clearing does not count as a change.
    m_exits->forgetPending();
    m_workerTyped = false;
    m_sco = 0;
    m_found = false;
    m_stamp.clear();
    m_step = m_newStep = 0;
    auto quiet = m_changes->silence();
    m_page->clear();
    m_cmbWorkerCode->clearEditText();
    for (QLineEdit *e : {m_txtWorkerCode, m_txtWorkerName, m_txtHyouka[1], m_txtHyouka[2],
                         m_txtHyouka[3], m_txtUPRitsu, m_txtNewZone, m_txtNewUPRitsu})
        e->clear();
    for (QComboBox *c : {m_cmbSikaku, m_cmbHyouka, m_cmbNewToukyu}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    for (QComboBox *c : {m_cmbBand, m_cmbYhyouka, m_cmbNewBAND, m_cmbNewYHyouka})
        c->setCurrentIndex(-1);
    // The years-in-grade and zone boxes show "0" instead of staying empty.
    m_txtTairyuu->setText(QStringLiteral("0"));
    m_txtZone->setText(QStringLiteral("0"));
    m_chkUP->setChecked(false);
    setPromotion(false);
}

void TNX3010::loadEvaluations() {
    // The text shown before the refill is kept. If it is no longer among the items, findText gives
    // -1 and only the edit text remains.
    QStringList items;
    for (const TCodeName &e : LoadHyoukaList())
        items << CodeNameText(e.Code, e.Name);
    const QString shown = m_cmbHyouka->currentText();
    SetComboItems(m_cmbHyouka, items);
    m_cmbHyouka->setCurrentIndex(m_cmbHyouka->findText(shown));
    m_cmbHyouka->setEditText(shown);
}

// --- Loading an employee ----------------------------------------------------------------------

void TNX3010::loadEmployee() {
    // m_sco must already name the employee. ReadEmployee fills m_stamp, which SaveRaise later uses
    // to notice a change made by another user.
    TBusyCursor busy;
    m_exits->forgetPending();
    m_workerTyped = false;
    auto quiet = m_changes->silence();
    m_page->openItems();
    TEmployee e;
    m_found = ReadEmployee(m_sco, e, &m_stamp);
    // When the employee cannot be read, the page is opened and totals are computed, and nothing
    // else is written.
    if (!m_found) {
        m_page->computeTotals();
        return;
    }
    m_step = e.step;
    m_newStep = e.newStep;
    ProjectState &g = G();
    ShowStoredText(m_txtWorkerCode, e.scot);
    ShowStoredText(m_txtWorkerName, e.sna);
    m_txtTairyuu->setText(QString::number(YearsSince(e.thi)));
    const auto showText = [](QComboBox *combo, const QString &text) {
        combo->setCurrentIndex(combo->findText(text));
        combo->setEditText(text);
    };
    showText(m_cmbSikaku, SikakuText(e.grade));
    // When no grade after the raise is stored, the current grade is shown in its place.
    showText(m_cmbNewToukyu, SikakuText(e.newGrade != 0 ? e.newGrade : e.grade));
    showText(m_cmbHyouka, HyoukaText(e.hco));
    for (int i = 1; i <= 3; ++i)
        ShowStoredText(m_txtHyouka[i], e.hna[i]);
    m_page->applyCaptions(e.workType);

    // The amounts after the raise as the group reports compute them: the wage-table item
    // shows the wage table's amount (and cannot be changed here), the item linked to the band
    // its matrix raise under the new band and evaluation.
    const TPayAfterRaise after = PayAfterRaise(payBeforeRaise(e), g.gBandTbl, g.gMatTbl);
    // wageItem() reads this value, so lookUpWage and btnAddClick act on the wage item of the
    // employee loaded last.
    g.gMkigyou2.Frstkyu = e.wageLink;
    m_page->showAmounts(e, after.items);
    m_page->lockItem(e.wageLink);

    m_promoted = e.promoted == 1;
    m_chkUP->setChecked(m_promoted);
    setPromotion(m_promoted);

    m_cmbBand->setCurrentIndex(SelectComboCode(m_cmbBand, QString::number(e.band)));
    m_cmbYhyouka->setCurrentIndex(SelectComboCode(m_cmbYhyouka, QString::number(e.yhyouka)));
    m_cmbNewBAND->setCurrentIndex(SelectComboCode(m_cmbNewBAND, QString::number(e.newBand)));
    m_cmbNewYHyouka->setCurrentIndex(
        SelectComboCode(m_cmbNewYHyouka, QString::number(e.newYhyouka)));
    // The zone and rate boxes are emptied, so an employee without a matrix link shows none.
    for (QLineEdit *box : {m_txtZone, m_txtUPRitsu, m_txtNewZone, m_txtNewUPRitsu})
        box->clear();

    // The item linked to the band is raised by the matrix.
    g.gMkigyou2.Frstkyum = e.link;
    if (e.link != 0) {
        m_page->lockRaise(e.link);
        computeCurrentSide();
        // The new side is taken from the PayAfterRaise result instead of computeNewSide, which
        // would also overwrite the linked after-raise amount that showAmounts just set.
        m_txtNewZone->setText(QString::number(after.matrix.newZone));
        m_txtNewUPRitsu->setText(RateText(after.matrix.rate));
    }
    m_page->computeTotals();
}

void TNX3010::setPromotion(bool on) {
    // The grade-after-raise box can be edited only during a promotion. Otherwise it follows the
    // current grade.
    m_cmbNewToukyu->setEnabled(on);
    ShowLocked(m_cmbNewToukyu, !on);
}

int TNX3010::wageItem() const {
    // Both getters read the shared project state that loadEmployee sets for the employee shown.
    return G().gMkigyou2.Frstkyu;
}

int TNX3010::matrixLink() const {
    return G().gMkigyou2.Frstkyum;
}

// --- The matrix raise -------------------------------------------------------------------------

// The pay the matrix raises: the linked base-pay item before the raise (0 for another link).
Yen TNX3010::linkedPay() const {
    // Links 1 to 3 name page items. For example, link 2 raises the amount in the page's before(2)
    // box.
    const int link = matrixLink();
    return link >= 1 && link <= 3 ? BoxAmount(m_page->before(link)) : 0;
}

void TNX3010::computeCurrentSide() {
    // ShowMatrixRaise fills the zone and rate boxes for the current band and evaluation. Its
    // returned raise is not needed here.
    ShowMatrixRaise(ComboCode(m_cmbBand), ComboCode(m_cmbYhyouka), linkedPay(), m_txtZone,
                    m_txtUPRitsu, ZoneShown::Current);
}

// The zone and rate after the raise; the new pay goes into the linked item.
void TNX3010::computeNewSide() {
    const MatrixRaise r =
        ShowMatrixRaise(ComboCode(m_cmbNewBAND), ComboCode(m_cmbNewYHyouka), linkedPay(),
                        m_txtNewZone, m_txtNewUPRitsu, ZoneShown::New);
    // Only links 1 to 3 write the matrix's new pay into an after-raise item. The totals are
    // computed again either way.
    const int link = matrixLink();
    if (link >= 1 && link <= 3) m_page->setAfter(link, r.newPay);
    m_page->computeTotals();
}

void TNX3010::cmbBandExit() {
    // Nothing happens until both combos hold a choice. The old zone and rate are cleared before
    // the recompute, which runs only with a matrix link.
    if (m_cmbBand->currentIndex() < 0 || m_cmbYhyouka->currentIndex() < 0) return;
    m_txtZone->clear();
    m_txtUPRitsu->clear();
    if (matrixLink() != 0) computeCurrentSide();
}

void TNX3010::cmbNewBANDExit() {
    if (m_cmbNewBAND->currentIndex() < 0 || m_cmbNewYHyouka->currentIndex() < 0) return;
    m_txtNewZone->clear();
    m_txtNewUPRitsu->clear();
    if (matrixLink() != 0) computeNewSide();
}

// --- Grades, promotion and the evaluation -----------------------------------------------------

// Reads a grade box: empty is 0; otherwise an integer 1..9, refused with the box's message.
bool TNX3010::readGrade(QComboBox *combo, const QString &outOfRange, int &grade) {
    // Empty text is accepted as grade 0. Text that does not parse is refused as not a number, and
    // a parsed value outside 1..9, such as 12, is refused with the given range message.
    grade = 0;
    const QString text = combo->currentText().trimmed();
    if (text.isEmpty()) return true;
    if (!ParseItemCode(text, grade)) return RefuseField(combo, kMsgNotNumber);
    if (grade < 1 || grade > 9) return RefuseField(combo, outOfRange);
    return true;
}

// A valid grade is shown as its number alone.
bool TNX3010::gradeExit(QComboBox *combo, const QString &outOfRange) {
    int grade = 0;
    if (!readGrade(combo, outOfRange, grade)) return false;
    // An accepted grade replaces the box's text with its bare number. An empty box is left as it
    // is.
    if (grade != 0) combo->setEditText(QString::number(grade));
    return true;
}

bool TNX3010::cmbSikakuExit() {
    if (!gradeExit(m_cmbSikaku, kMsgGradeRange)) return false;
    // Without a promotion the grade after the raise is the grade now.
    if (!m_promoted) m_cmbNewToukyu->setEditText(m_cmbSikaku->currentText().trimmed());
    lookUpWage();
    return true;
}

bool TNX3010::cmbNewToukyuExit() {
    if (!gradeExit(m_cmbNewToukyu, kMsgNewGradeRange)) return false;
    lookUpWage();
    return true;
}

// The wage-table item after the raise takes the amount of the grade after the raise at the
// employee's step after the raise (the step now while none is set), so a promotion moves the
// pay. A grade or step the table does not hold leaves the amount as it is.
void TNX3010::lookUpWage() {
    // Nothing is done unless an employee was read, its wage item is 1 to 3, and the grade after
    // the raise parses.
    const int item = wageItem();
    int grade = 0;
    if (!m_found || item < 1 || item > 3 || !ParseItemCode(m_cmbNewToukyu->currentText(), grade))
        return;
    // Example: grade 4 after the raise with no step set after the raise and a current step of 12
    // looks up grade 4 at step 12.
    const double wage = WageOfStep(m_wageTable, grade, m_newStep != 0 ? m_newStep : m_step);
    // The check runs before the cast to int, which holds only values inside the int range.
    if (wage > INT_MAX || wage < INT_MIN) {
        ShowMessage(kMsgWageOverflow, QString(), MsgIcon::Error);
        return;
    }
    const qint64 amount = static_cast<int>(wage);
    // An amount of 0 (the grade or step is missing from the table) or the amount already shown
    // changes nothing.
    if (amount == 0 || amount == m_page->afterAmount(item)) return;
    m_page->setAfter(item, amount);
    // A wage set this way is recorded as an unsaved change, so closing asks about it.
    m_changes->mark();
}

void TNX3010::chkUPClick() {
    m_promoted = m_chkUP->isChecked();
    setPromotion(m_promoted);
    // Unchecking puts the current grade back as the grade after the raise and looks the wage up
    // again. Checking only unlocks the box.
    if (!m_promoted) {
        m_cmbNewToukyu->setEditText(m_cmbSikaku->currentText());
        lookUpWage();
    }
}

bool TNX3010::cmbHyoukaExit() {
    const QString text = m_cmbHyouka->currentText().trimmed();
    // An empty evaluation is accepted. A code must parse and must name an evaluation known to
    // HyoukaText, and the box then shows that evaluation's full text.
    if (text.isEmpty()) return true;
    int code = 0;
    if (!ParseItemCode(text, code)) return RefuseField(m_cmbHyouka, kMsgNotNumber);
    const QString item = HyoukaText(code);
    if (item.isEmpty()) return RefuseField(m_cmbHyouka, kMsgNotInMaster);
    m_cmbHyouka->setCurrentIndex(m_cmbHyouka->findText(item));
    m_cmbHyouka->setEditText(item);
    m_page->computeTotals();
    return true;
}

// --- The employee code ------------------------------------------------------------------------

void TNX3010::refuseOnFirstPage(QWidget *field, const QString &message) {
    // The matrix tab is brought forward before the field is refused.
    m_tabs->setCurrentIndex(MatrixPage);
    RefuseField(field, message);
}

bool TNX3010::cmbWorkerCodeExit() {
    // Only user input is acted on. Empty text is accepted and simply resets the typed flag.
    if (!m_workerTyped) return true;
    const QString text = m_cmbWorkerCode->currentText().trimmed();
    if (text.isEmpty()) {
        m_workerTyped = false;
        return true;
    }
    int code = 0;
    if (!ParseItemCode(text, code)) {
        refuseOnFirstPage(m_cmbWorkerCode, kMsgNotNumber);
        return false;
    }
    if (code == 0) {
        refuseOnFirstPage(m_cmbWorkerCode, kMsgZeroCode);
        return false;
    }
    // Only a listed employee can be shown: the form always belongs to the row it came from.
    int row = m_grid->rows()->rowOfCode(code);
    // When the last list read failed, the list is read once more before the code is refused.
    if (row == 0 && m_listUnread) {
        loadList(); // the list again: what kept it from being read may be gone
        row = m_grid->rows()->rowOfCode(code);
    }
    if (row == 0) {
        m_tabs->setCurrentIndex(MatrixPage);
        if (m_listUnread) return ReturnToField(m_cmbWorkerCode); // its failure said why
        RefuseField(m_cmbWorkerCode, kMsgNoEmployee);
        return false;
    }
    // The flag is cleared before the question, so writing back the previous code does not start
    // another lookup.
    m_workerTyped = false;
    // Another employee's code: a change not saved yet is asked about first.
    if (stayBeforeChoosing(row)) {
        // When the user stays, the shown employee's code (or nothing) is written back silently, so
        // the box never names an employee other than the one on the form.
        auto quiet = m_changes->silence();
        m_cmbWorkerCode->setEditText(m_sco != 0 ? QString::number(m_sco) : QString());
        return true;
    }
    StringGrid1Click(row);
    return true;
}

// --- Saving -----------------------------------------------------------------------------------

bool TNX3010::readInput(TRaiseInput &r) {
    // Grades, evaluation and page checks all run before any other field of r is filled, so a
    // refusal returns with nothing read past it.
    if (!readGrade(m_cmbSikaku, kMsgGradeRange, r.grade) ||
        !readGrade(m_cmbNewToukyu, kMsgNewGradeRange, r.newGrade))
        return false;
    const QString evaluation = m_cmbHyouka->currentText().trimmed();
    if (!evaluation.isEmpty()) {
        if (!ParseItemCode(evaluation, r.hco)) return RefuseField(m_cmbHyouka, kMsgNotNumber);
        if (HyoukaText(r.hco).isEmpty()) return RefuseField(m_cmbHyouka, kMsgNotInMaster);
    }
    if (!m_page->checkAll()) return false;
    r.sco = m_sco;
    r.band = ComboCode(m_cmbBand);
    r.yhyouka = ComboCode(m_cmbYhyouka);
    r.newBand = ComboCode(m_cmbNewBAND);
    r.newYhyouka = ComboCode(m_cmbNewYHyouka);
    // The zone shown after the raise is stored, so the next year starts in it.
    if (matrixLink() != 0)
        r.newZone = CalcMatrixRaise(G().gBandTbl, G().gMatTbl, r.newBand, r.newYhyouka, linkedPay())
                        .newZone;
    r.promoted = m_promoted ? 1 : 0;
    m_page->readAmounts(r);
    return true;
}

void TNX3010::btnAddClick() {
    // A code is needed in the box. The grade after the raise is required only when the employee
    // has a wage item. TextBeforeSpace keeps the part of the text before a space.
    if (m_cmbWorkerCode->currentText().trimmed().isEmpty()) {
        ShowMessage(kMsgNoCode);
        m_tabs->setCurrentIndex(MatrixPage);
        m_cmbWorkerCode->setFocus();
        return;
    }
    if (wageItem() != 0 && TextBeforeSpace(m_cmbNewToukyu->currentText().trimmed()).isEmpty()) {
        ShowMessage(kMsgNoNewGrade);
        m_tabs->setCurrentIndex(MatrixPage);
        return;
    }
    TRaiseInput r;
    if (!readInput(r)) return;
    // Saving an employee that is no longer stored would change nothing and look like success.
    const int failures = DM().ACN2.failures();
    if (!m_found || !EmployeeExists(m_sco)) {
        // Not said when the employee could not be read: the failure has said why.
        if (DM().ACN2.failures() == failures) ShowMessage(kMsgNoEmployee);
        return;
    }
    // A failed save has shown its message; both rows and the form stay as they were. When
    // another user changed the employee since it was read, 【はい】 shows it as stored now;
    // 【いいえ】 keeps the typed values, whose saves stay refused until it is read again.
    if (!SaveRaise(r, &m_stamp)) {
        // After a conflict, a yes answer reloads the stored employee and forgets the typed
        // changes.
        if (m_stamp.conflicted() && AskReloadChangedData()) {
            loadEmployee();
            m_changes->clear();
        }
        return;
    }
    Notify(kNoticeSaved);

    // The list shows the grades as stored; the employee is shown again as stored.
    if (m_row < 1) return;
    EmployeeGridModel *list = m_grid->rows();
    QStringList cells = list->rows()[m_row - 1].cells;
    cells[kGradeColumn] = QString::number(r.grade);
    cells[kNewGradeColumn] = QString::number(r.newGrade);
    list->setCells(m_row, cells);
    StringGrid1Click(m_row);
}

// --- Other buttons ----------------------------------------------------------------------------

void TNX3010::btnCancelClick() {
    // After clearing, no row is current on the form. Row 1 is made current quietly without
    // loading, and the highlight is switched off, which is what the grid's rowClicked handler
    // checks before loading a click on row 1.
    clearFields();
    m_tabs->setCurrentIndex(MatrixPage);
    m_cmbWorkerCode->setFocus();
    m_row = 0;
    m_txtCureentNo->clear();
    m_grid->setCurrentRowQuietly(1, 0);
    m_grid->setHighlight(false);
    m_changes->clear();
}

void TNX3010::btnHyogoClick() {
    QWidget *back = focusWidget();
    {
        // The dialog lives in its own scope, so it is destroyed before the evaluation list is read
        // again and focus goes back.
        TNX3020 conversion(this);
        conversion.prepare();
        ShowModal(this, &conversion);
    }
    loadEvaluations();
    if (back) back->setFocus();
}

void TNX3010::btnMatllixClick() {
    // With unsaved changes, a yes answer cancels the check. Without a matrix link nothing opens.
    if (m_changes->changed() &&
        AskYesNoQuestion(kAskMatrixUnsaved, QStringLiteral("戻ります。"),
                         QStringLiteral("このまま処理します。"), kCaptionConfirm))
        return;
    if (matrixLink() == 0) return;
    const int band = ComboCode(m_cmbNewBAND);
    int matrixId = 0;
    // The first matrix row whose band equals the band after the raise gives the matrix. matrixId
    // stays 0 when no row matches.
    for (const TMATHYOUKA &row : G().gMatTbl.Rows)
        if (row.BandId == band) {
            matrixId = row.MatrixId;
            break;
        }
    TfrmMatCheck check(this);
    check.prepare(matrixId);
    ShowModal(this, &check);
}

void TNX3010::cdBandClick() {
    // The band table is reloaded each time. With no bands the list is not shown.
    LoadBandTbl2();
    if (G().gBandTbl2.Bands.empty()) return;
    TfrmBandList list(this);
    list.prepare();
    ShowModal(this, &list);
}

void TNX3010::btnCloseClick() {
    // Staying keeps everything as it is. Otherwise the pending field exit is dropped so it cannot
    // refuse during closing, the changes are forgotten, and the base reject closes the dialog.
    if (m_changes->changed() && AskStayOnChangedData()) return;
    m_exits->forgetPending();
    m_changes->clear();
    QDialog::reject();
}

// Escape and the window's close button reach reject, which routes them through btnCloseClick and
// its question. btnCloseClick calls QDialog::reject directly, so the two do not call each other in
// a loop.
void TNX3010::reject() {
    btnCloseClick();
}
