// How the employee register's form is laid out: the header, the basic and band pages, the
// grid, and the makers of their boxes. The register's behaviour is in employee_register.cpp.
#include "employee_register.h"

#include "combo_utils.h"
#include "date_boxes.h"
#include "employee_grid.h"
#include "employee_text_limits.h"
#include "form_helpers.h"
#include "matrix_side.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"
#include "wage_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The name, position and evaluation columns of the grid are left-aligned.
const QList<int> kLeftColumns = {3, 6, 7};

// Each caption is a plain label owned by the widget passed in, so it is deleted with that widget.
QLabel *caption(const QString &text, QWidget *parent) {
    return new QLabel(text, parent);
}

} // namespace

// Creates the edit through MakeEdit, right- or left-aligned as asked, and puts it under the change
// tracker as a user source. The header's and band page's read-only boxes are also made here and
// are watched like the rest.
QLineEdit *TNX0030::addEdit(QWidget *parent, const char *name, int maxLength, bool right) {
    QLineEdit *e = MakeEdit(parent, name, maxLength, right ? Align::Right : Align::Left);
    m_changes->watch(e, ChangeSource::User);
    return e;
}

QComboBox *TNX0030::addCodeCombo(QWidget *parent, const char *name, bool editable) {
    QComboBox *c = MakeCombo(parent, name, editable);
    m_changes->watch(c, ChangeSource::User);
    return c;
}

// Watches the era box and every part box for changes. It adds the year, month and day boxes to
// m_numFields with their ranges: year 0 to 99 as NumKind::Year, and month 0 to 12 and day 0 to 31
// as integers. Only the loop at the end of buildBasicPage installs the exit checks for these
// boxes, so a date made after that loop would keep its ranges for saving but get no check on
// leaving.
TDateBoxes *TNX0030::addDate(QWidget *parent, const char *era, const char *yy, const char *mm,
                             const char *dd) {
    auto *d = new TDateBoxes(parent, era, yy, mm, dd, 36);
    m_changes->watch(d->era(), ChangeSource::User);
    for (QLineEdit *e : d->parts())
        m_changes->watch(e, ChangeSource::User);
    m_numFields.push_back({d->year(), NumKind::Year, 0, 99});
    m_numFields.push_back({d->month(), NumKind::Integer, 0, 12});
    m_numFields.push_back({d->day(), NumKind::Integer, 0, 31});
    return d;
}

// Builds the top strip: the employee combo with its list model, the read-only name, the current
// and last record numbers, the grade filter, and the action and navigation buttons. Every button
// except Close goes through m_exits->onClick; Close is connected straight to btnCloseClick. The
// add, modify and delete buttons are kept in members, and focusNextPrevChild moves to add or
// modify after the last field.
QWidget *TNX0030::buildHeader() {
    auto *box = new QWidget(this);
    m_workerItems = new QStringListModel(this);
    m_cmbWorker = MakeEmployeeCombo(box, "cmbWorker", m_workerItems, 200);
    m_txtWorker = addEdit(box, "txtWorker", 0);
    m_txtWorker->setReadOnly(true);
    m_txtCureentNo = addEdit(box, "txtCureentNo", 0, true);
    m_txtCureentNo->setReadOnly(true);
    m_txtCureentNo->setFixedWidth(60);
    m_txtLastNo = addEdit(box, "txtLastNo", 0, true);
    m_txtLastNo->setReadOnly(true);
    m_txtLastNo->setFixedWidth(60);
    // Leaving the combo runs cmbWorkerExit. Any typing in the combo's own edit sets m_workerTyped.
    m_exits->watch(m_cmbWorker, [this] { return cmbWorkerExit(); });
    connect(m_cmbWorker->lineEdit(), &QLineEdit::textEdited, this,
            [this] { m_workerTyped = true; });
    // Choosing an item from the list sets the same flag and runs cmbWorkerExit at once, without
    // waiting for focus to leave the combo.
    connect(m_cmbWorker, &QComboBox::activated, this, [this] {
        m_workerTyped = true;
        cmbWorkerExit();
    });

    m_grades = new TGradeFilter(box, {"OptTokyuAll", "OptTokyu1", "OptTokyu2", "OptTokyu3",
                                      "OptTokyu4", "OptTokyu5", "optTokyu67", "optTokyu7",
                                      "optTokyu8", "optTokyu9"});
    connect(m_grades, &TGradeFilter::clicked, this, &TNX0030::OptTokyuClick);

    m_btnAdd = MakeButton(box, "btnAdd", QStringLiteral("登　録"));
    m_btnMnt = MakeButton(box, "btnMnt", QStringLiteral("修　正"));
    m_btnDlt = MakeButton(box, "btnDlt", QStringLiteral("削　除"));
    auto *btnCansel = MakeButton(box, "btnCansel", QStringLiteral("ｷｬﾝｾﾙ"));
    auto *btnFirst = MakeButton(box, "btnFirst", QStringLiteral("最初"));
    auto *btnBack = MakeButton(box, "btnBack", QStringLiteral("前"));
    auto *btnNext = MakeButton(box, "btnNext", QStringLiteral("次"));
    auto *btnLast = MakeButton(box, "btnLast", QStringLiteral("最後"));
    auto *btnClose = MakeButton(box, "btnClose", QStringLiteral("閉じる"));
    m_exits->onClick(m_btnAdd, [this] { btnAddClick(); });
    m_exits->onClick(m_btnMnt, [this] { btnMntClick(); });
    m_exits->onClick(m_btnDlt, [this] { btnDltClick(); });
    m_exits->onClick(btnCansel, [this] { btnCanselClick(); });
    m_exits->onClick(btnFirst, [this] { btnFirstClick(); });
    m_exits->onClick(btnBack, [this] { btnBackClick(); });
    m_exits->onClick(btnNext, [this] { btnNextClick(); });
    m_exits->onClick(btnLast, [this] { btnLastClick(); });
    connect(btnClose, &QPushButton::clicked, this, &TNX0030::btnCloseClick);

    // The layout has two rows. The top row holds the code, the name, the record position (current
    // / last) and the four navigation buttons. The lower row holds the stretched grade filter and
    // the action buttons.
    auto *top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("社員コード"), box));
    top->addWidget(m_cmbWorker);
    top->addWidget(m_txtWorker, 1);
    top->addWidget(m_txtCureentNo);
    top->addWidget(caption(QStringLiteral("/"), box));
    top->addWidget(m_txtLastNo);
    for (QPushButton *b : {btnFirst, btnBack, btnNext, btnLast})
        top->addWidget(b);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_grades, 1);
    for (QPushButton *b : {m_btnAdd, m_btnMnt, m_btnDlt, btnCansel, btnClose})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(buttons);
    return box;
}

// Three fields to a row, what a new employee needs first (number, name, dates, work type,
// position, mark, grade, pay step, evaluation), so that the page shows whole on a 1280x720
// display beside the list; the picture on the right.
QWidget *TNX0030::buildBasicPage() {
    // Fields are placed as three caption/field pairs per row. After the history row, row is 6, so
    // the picture spans rows 0 to 6 and the stretch on row 7 keeps the rows packed at the top.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    int row = 0;
    // Pair p puts its caption in column 2p and its field from column 2p+1 across 2*span-1 columns.
    // For the past evaluations, pair 1 with span 2 gives caption column 2 and field columns 3 to
    // 5, covering pair 2's place as well.
    const auto put = [&](const QString &label, QWidget *w, int pair, int span = 1) {
        grid->addWidget(caption(label, page), row, 2 * pair);
        grid->addWidget(w, row, 2 * pair + 1, 1, 2 * span - 1);
    };

    m_txtWorkerNo = addEdit(page, "txtWorkerNo", kMaxEmployeeNumber);
    put(QStringLiteral("社員番号"), m_txtWorkerNo, 0);
    m_txtWorkName = addEdit(page, "txtWorkName", kMaxEmployeeName);
    put(QStringLiteral("氏　　名"), m_txtWorkName, 1);
    m_optSex1 = new QRadioButton(QStringLiteral("男"), page);
    m_optSex1->setObjectName(QStringLiteral("OptSex1"));
    m_optSex2 = new QRadioButton(QStringLiteral("女"), page);
    m_optSex2->setObjectName(QStringLiteral("OptSex2"));
    // The group makes the two options exclusive, and takesInput uses it to treat them as one Enter
    // stop.
    auto *sexGroup = new QButtonGroup(page);
    sexGroup->addButton(m_optSex1, 0);
    sexGroup->addButton(m_optSex2, 1);
    m_changes->watch(m_optSex1, ChangeSource::User);
    m_changes->watch(m_optSex2, ChangeSource::User);
    auto *sex = new QWidget(page);
    auto *sexLayout = new QHBoxLayout(sex);
    sexLayout->setContentsMargins(0, 0, 0, 0);
    sexLayout->addWidget(m_optSex1);
    sexLayout->addWidget(m_optSex2);
    sexLayout->addStretch();
    put(QStringLiteral("性　　別"), sex, 2);
    ++row;
    m_sei = addDate(page, "cmbSeiNengou", "txtSeiyy", "txtSeimm", "txtSeidd");
    put(QStringLiteral("生年月日"), m_sei, 0);
    m_nyu = addDate(page, "cmbNyuNengou", "txtNyuyy", "txtNyumm", "txtNyudd");
    put(QStringLiteral("入社年月日"), m_nyu, 1);
    m_tou = addDate(page, "cmbTouNengou", "txtTouyy", "txtToumm", "txtToudd");
    put(QStringLiteral("登用年月日"), m_tou, 2);
    ++row;
    // Unlike the code combos, this one is made by MakeCombo directly, so neither the change
    // tracker nor m_exits watches it. Choosing an entry runs cmbMibunChange.
    m_cmbMibun = MakeCombo(page, "cmbMibun", false);
    connect(m_cmbMibun, &QComboBox::activated, this, &TNX0030::cmbMibunChange);
    put(QStringLiteral("就労形態"), m_cmbMibun, 0);
    m_txtYakusyoku = addEdit(page, "txtYakusyoku", kMaxPosition);
    put(QStringLiteral("役　　職"), m_txtYakusyoku, 1);
    // Editable, with room for at least 8 characters. Leaving it runs cmbMarkExit, and every change
    // of its text reaches showMarkNote.
    m_cmbMark = addCodeCombo(page, "cmbMark", true);
    m_cmbMark->setMinimumContentsLength(8);
    m_exits->watch(m_cmbMark, [this] { return cmbMarkExit(); });
    // Without a mark the employee is left out of every plot; the note says so.
    m_labNoMark = caption(QStringLiteral("※プロットされません"), page);
    m_labNoMark->setObjectName(QStringLiteral("labNoMark"));
    QPalette notePalette = m_labNoMark->palette();
    notePalette.setColor(QPalette::WindowText, Qt::darkRed);
    m_labNoMark->setPalette(notePalette);
    connect(m_cmbMark, &QComboBox::editTextChanged, this, &TNX0030::showMarkNote);
    auto *mark = new QWidget(page);
    auto *markLayout = new QHBoxLayout(mark);
    markLayout->setContentsMargins(0, 0, 0, 0);
    markLayout->addWidget(m_cmbMark, 1);
    markLayout->addWidget(m_labNoMark);
    put(QStringLiteral("マーク"), mark, 2);
    ++row;
    m_cmbSikaku = addCodeCombo(page, "cmbSikaku", true);
    // Choosing a qualification grade recomputes the matrix at once; leaving the box also runs
    // cmbSikakuExit.
    connect(m_cmbSikaku, &QComboBox::activated, this, &TNX0030::matrixRecompute);
    m_exits->watch(m_cmbSikaku, [this] { return cmbSikakuExit(); });
    put(QStringLiteral("資格等級"), m_cmbSikaku, 0);
    m_txtGouhou = addEdit(page, "txtGouhou", 2, true);
    m_exits->watch(m_txtGouhou, [this] { return txtGouhouExit(); });
    // The 0 to 80 range stays in m_numFields for the saving checks, while leaving the box runs
    // txtGouhouExit.
    m_numFields.push_back({m_txtGouhou, NumKind::Integer, 0, 80});
    put(QStringLiteral("号　　俸"), m_txtGouhou, 1);
    m_cmbHyouka1 = addCodeCombo(page, "cmbHyouka1", true);
    m_exits->watch(m_cmbHyouka1, [this] { return cmbHyouka1Exit(); });
    put(QStringLiteral("評価　本年"), m_cmbHyouka1, 2);
    ++row;
    m_txtTasseiRitsu = addEdit(page, "txtTasseiRitsu", 5, true);
    m_numFields.push_back({m_txtTasseiRitsu, NumKind::Real, 0, 0});
    put(QStringLiteral("達成率"), m_txtTasseiRitsu, 0);
    m_txtKeikenNen = addEdit(page, "txtKeikenNen", 2, true);
    // INT_MIN to INT_MAX sets no range of its own on the years of experience or the duty points.
    m_numFields.push_back({m_txtKeikenNen, NumKind::Integer, INT_MIN, INT_MAX});
    put(QStringLiteral("経験年数"), m_txtKeikenNen, 1);
    m_txtSyokumuTensu = addEdit(page, "txtSyokumuTensu", 4, true);
    m_numFields.push_back({m_txtSyokumuTensu, NumKind::Integer, INT_MIN, INT_MAX});
    put(QStringLiteral("職務点数"), m_txtSyokumuTensu, 2);
    ++row;
    m_txtGakureki = addEdit(page, "txtGakureki", kMaxEducation);
    put(QStringLiteral("学　　歴"), m_txtGakureki, 0);
    m_txtSenkou = addEdit(page, "txtSenkou", kMaxMajor);
    put(QStringLiteral("専　　攻"), m_txtSenkou, 1);
    m_txtKSikaku = addEdit(page, "txtKSikaku", kMaxQualification);
    put(QStringLiteral("公的資格"), m_txtKSikaku, 2);
    ++row;
    m_txtHaizoku = addEdit(page, "txtHaizoku", kMaxAssignment);
    put(QStringLiteral("職務配置"), m_txtHaizoku, 0);
    auto *history = new QWidget(page);
    auto *historyLayout = new QHBoxLayout(history);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    const char *const historyNames[] = {"txtHyouka2", "txtHyouka3", "txtHyouka4"};
    const char *const historyLabels[] = {"１年前", "２年前", "３年前"};
    // The boxes go in m_txtHyouka[2] to [4], the index matching the evaluation slot, so the name
    // and label tables are read at i - 2.
    for (int i = 2; i <= 4; ++i) {
        m_txtHyouka[i] = addEdit(history, historyNames[i - 2], 10);
        historyLayout->addWidget(caption(QString::fromUtf8(historyLabels[i - 2]), history));
        historyLayout->addWidget(m_txtHyouka[i], 1);
    }
    put(QStringLiteral("評価　過去"), history, 1, 2);

    m_imgPicture = new QLabel(page);
    m_imgPicture->setObjectName(QStringLiteral("imgPicture"));
    m_imgPicture->setFixedSize(120, 150);
    m_imgPicture->setFrameShape(QFrame::Box);
    m_imgPicture->setAlignment(Qt::AlignCenter);
    auto *btnPicter = MakeButton(page, "btnPicter", QStringLiteral("読　込"));
    connect(btnPicter, &QPushButton::clicked, this, &TNX0030::btnPicterClick);
    auto *picture = new QVBoxLayout;
    picture->setSpacing(2);
    picture->addWidget(caption(QStringLiteral("写　　真"), page));
    picture->addWidget(m_imgPicture);
    picture->addWidget(btnPicter);
    picture->addStretch();
    // The picture sits in column 6 across every field row. Only the field columns 1, 3 and 5
    // stretch, so the captions keep their width.
    grid->addLayout(picture, 0, 6, row + 1, 1);
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(row + 1, 1);

    // The pay step has its own exit check (range, then the matrix recomputation); the list
    // still holds it for the checks on saving.
    for (const NumField &f : m_numFields)
        if (f.edit != m_txtGouhou) m_exits->watch(f.edit, [this, f] { return numberExit(f); });
    return page;
}

QWidget *TNX0030::buildBandPage() {
    // The band and role evaluation combos are the inputs; zone, raise rate and the values after
    // the raise are read-only results. Choosing either combo runs computeZone before
    // matrixRecompute. The left column pairs fill rows 0 to 3 and the right ones rows 0 to 1. The
    // stretch on row 4 and column 4 keeps them at the top left.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    m_cmbBand = addCodeCombo(page, "cmbBand", false);
    m_cmbYHyouka = addCodeCombo(page, "cmbYHyouka", false);
    for (QComboBox *c : {m_cmbBand, m_cmbYHyouka})
        connect(c, &QComboBox::activated, this, [this] {
            computeZone();
            matrixRecompute();
        });
    m_txtZone = addEdit(page, "txtZone", 0, true);
    m_txtUPRitsu = addEdit(page, "txtUPRitsu", 0, true);
    m_txtNewBand = addEdit(page, "txtNewBand", 0, true);
    m_txtNewYHYOUKA = addEdit(page, "txtNewYHYOUKA", 0, true);
    for (QLineEdit *e : {m_txtZone, m_txtUPRitsu, m_txtNewBand, m_txtNewYHYOUKA})
        e->setReadOnly(true);
    const std::pair<const char *, QWidget *> left[] = {{"バンド", m_cmbBand},
                                                       {"役割評価", m_cmbYHyouka},
                                                       {"ゾーン", m_txtZone},
                                                       {"昇給率", m_txtUPRitsu}};
    const std::pair<const char *, QWidget *> right[] = {{"昇給後バンド", m_txtNewBand},
                                                        {"昇給後役割評価", m_txtNewYHYOUKA}};
    int row = 0;
    for (const auto &[text, field] : left) {
        grid->addWidget(caption(QString::fromUtf8(text), page), row, 0);
        grid->addWidget(field, row++, 1);
    }
    row = 0;
    for (const auto &[text, field] : right) {
        grid->addWidget(caption(QString::fromUtf8(text), page), row, 2);
        grid->addWidget(field, row++, 3);
    }
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(4, 1);
    return page;
}

void TNX0030::buildGrid() {
    // The list has eleven columns, the first without a heading, each given its width; kLeftColumns
    // picks columns 3, 6 and 7 to align left. Choosing a row reaches listRowChosen, and a change
    // of order reaches listOrderChanged.
    m_grid = new TEmployeeGrid(
        this,
        {QString(), QStringLiteral("社員ｺｰﾄﾞ"), QStringLiteral("社員番号"),
         QStringLiteral("氏　　名"), QStringLiteral("年　齢"), QStringLiteral("勤　続"),
         QStringLiteral("役　職"), QStringLiteral("本年評価"), QStringLiteral("資格等級"),
         QStringLiteral("号　俸"), QStringLiteral("ゾーン")},
        {50, 80, 90, 140, 60, 60, 140, 70, 70, 60, 60}, kLeftColumns);
    m_grid->setMinimumHeight(120);
    connect(m_grid, &TEmployeeGrid::rowChosen, this, &TNX0030::listRowChosen);
    connect(m_grid, &TEmployeeGrid::orderChanged, this, &TNX0030::listOrderChanged);
    // A click on the row that is already current chooses it again (after ｷｬﾝｾﾙ the form is
    // empty while row 1 is current).
    connect(m_grid, &TEmployeeGrid::rowClicked, this, [this](int row) {
        // Only a click on m_gridRow is handled. That row is chosen again when the grid shows no
        // highlight or when its code differs from G().gCurSco.
        if (row != m_gridRow) return;
        if (!m_grid->highlight() || m_grid->codeAt(row) != G().gCurSco) listRowChosen(row);
    });
}

// --- Enter ------------------------------------------------------------------------------------

void TNX0030::buildEnterOrder() {
    // m_enterOrder is the path focus takes through both pages and the wage page. Both sex options
    // and each date's era box are listed, and takesInput later drops the ones that are not stops.
    // It has to be built after every page, since it reads the members those pages create.
    m_enterOrder = {m_cmbWorker, m_txtWorkerNo, m_txtWorkName, m_optSex1, m_optSex2};
    for (TDateBoxes *d : {m_sei, m_nyu, m_tou}) {
        m_enterOrder << d->era();
        for (QLineEdit *e : d->parts())
            m_enterOrder << e;
    }
    m_enterOrder << m_cmbMibun << m_txtYakusyoku << m_cmbMark << m_cmbSikaku << m_txtGouhou
                 << m_cmbHyouka1 << m_txtTasseiRitsu << m_txtKeikenNen << m_txtSyokumuTensu
                 << m_txtGakureki << m_txtSenkou << m_txtKSikaku << m_txtHaizoku << m_txtHyouka[2]
                 << m_txtHyouka[3] << m_txtHyouka[4];
    m_enterOrder << m_wage->inputOrder();
    m_enterOrder << m_cmbBand << m_cmbYHyouka;
}

// A field Enter stops at: enabled, not read-only, and not hidden by the form itself (an era
// box in the western calendar); the page in the back does not count. A group of options is
// one stop: the option chosen, or the first while none is (arrows choose another).
bool TNX0030::takesInput(QWidget *field) const {
    // In a group with no option chosen, only the first button added is a stop; with an option
    // chosen, only that option is. For example, with nothing chosen in the sex group only
    // m_optSex1 counts. Other widgets need Tab in their focus policy.
    if (!field->isEnabled()) return false;
    if (const auto *edit = qobject_cast<const QLineEdit *>(field); edit && edit->isReadOnly())
        return false;
    if (const auto *option = qobject_cast<const QRadioButton *>(field); option && option->group()) {
        const QAbstractButton *chosen = option->group()->checkedButton();
        if (option != (chosen ? chosen : option->group()->buttons().value(0))) return false;
    } else if (!(field->focusPolicy() & Qt::TabFocus)) {
        return false;
    }
    // The walk up stops at a tab page, because the tab widget itself hides the page in the back.
    // Below that point, a widget hidden explicitly, with the explicit show/hide flag set, removes
    // the field.
    for (QWidget *w = field; w && w != this && m_tabs->indexOf(w) < 0; w = w->parentWidget())
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
    return true;
}

void TNX0030::focusField(QWidget *field, Qt::FocusReason reason) {
    // Switches to the page holding the field when that page is not current. A field on the current
    // page, or outside the tabs, is focused directly.
    for (int page = 0; page < m_tabs->count(); ++page) {
        if (page == m_tabs->currentIndex() || !m_tabs->widget(page)->isAncestorOf(field)) continue;
        // The field is left before its page goes to the back, so the page change moves no focus
        // of its own; the field's check runs once the new page is up.
        if (QWidget *now = QApplication::focusWidget()) now->clearFocus();
        m_tabs->setCurrentIndex(page);
    }
    field->setFocus(reason);
}

// While focus is on a listed field or inside one (a combo's own edit, for instance), focus steps
// through m_enterOrder in the asked direction and stops at the first field takesInput accepts.
// Going forward past the last field moves to add, or to modify when add is disabled. If neither is
// enabled, if focus is outside the list, or if stepping back passes the first field, Qt's own
// order is used.
bool TNX0030::focusNextPrevChild(bool next) {
    const QWidget *now = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; now && i < m_enterOrder.size(); ++i)
        if (m_enterOrder[i] == now || m_enterOrder[i]->isAncestorOf(now)) {
            at = i;
            break;
        }
    if (at < 0) return QDialog::focusNextPrevChild(next);
    const qsizetype step = next ? 1 : -1;
    for (qsizetype i = at + step; i >= 0 && i < m_enterOrder.size(); i += step) {
        if (!takesInput(m_enterOrder[i])) continue;
        focusField(m_enterOrder[i], next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (next)
        for (QPushButton *b : {m_btnAdd, m_btnMnt})
            if (b->isEnabled()) {
                b->setFocus(Qt::TabFocusReason);
                return true;
            }
    return QDialog::focusNextPrevChild(next);
}
