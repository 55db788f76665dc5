/*
 * Edits the employees of the open project in three tabs, with a sortable list below them. An
 * employee is chosen by the code box, a list row or the First/Back/Next/Last buttons; all of them
 * go through chooseCode, which sets G().gCurSco and has loadEmployee read the record and m_stamp.
 * Register, Modify and Delete pass m_stamp to the store and offer a reload when it reports a
 * conflict. The matrix link lives in G().gMkigyou2.Frstkyum: setMatrixLink writes it per employee,
 * clearForm restores the company's value, and the zone and pay computations read it. prepare must
 * run before the screen is shown.
 */
#include "employee_register.h"

#include "band_loaders.h"
#include "combo_utils.h"
#include "date_boxes.h"
#include "employee_finder.h"
#include "employee_grid.h"
#include "employee_store.h"
#include "form_helpers.h"
#include "loaders.h"
#include "matrix_side.h"
#include "message_seam.h"
#include "picture_loader.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"
#include "wage_page.h"
#include "work_type_store.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace {

const QString kMsgNoCode = QStringLiteral("社員コードが入力されていません。");
const QString kMsgNoName = QStringLiteral("氏名は必ず入力してください。");
const QString kMsgExists =
    QStringLiteral("データは既に存在します。更新する場合は、修正ボタン　を押下して下さい。");
const QString kMsgBirthDate = QStringLiteral("生年月日の入力エラーです。");
const QString kMsgEntryDate = QStringLiteral("入社日の入力エラーです。");
const QString kMsgAppointDate = QStringLiteral("登用日の入力エラーです。");
const QString kMsgLinkClash = QStringLiteral("賃金表とマトリクスが同じ項目にリンクされています。");
const QString kMsgZeroCode = QStringLiteral("０　は、入力できません。");
const QString kMsgGradeRange = QStringLiteral("入力範囲外です。1 ～ 9 の値を入力して下さい。");
const QString kMsgNotInMaster = QStringLiteral("マスターにデータが存在しません。");
const QString kMsgUpdateUnknown = QStringLiteral("更新処理で不明なエラーが発生しました。");
const QString kMsgFilterLocked = QStringLiteral(
    "ﾃﾞｰﾀが変更されています。変更する場合は、登録・修正 ボタン　を、変更しない場合は、"
    "キャンセル ボタン　を押して下さい。");
const QString kMsgFolderChanged =
    QStringLiteral("フォルダが変更されました。表示されたフォルダ内で選択して下さい。");
const QString kCaptionDelete = QStringLiteral("削除確認");
// What 【いいえ】 does when typed values would give way to the employee of a chosen code.
const QString kLeaveToChosen = QStringLiteral("選択したデータ　へ。");
const QString kPictureFolder = QStringLiteral("Picture");

} // namespace

// --- Construction ---------------------------------------------------------------------------

TNX0030::TNX0030(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TNX0030"));
    setWindowTitle(QStringLiteral("社員データ"));
    m_exits = new TFieldExits(this);
    m_changes = new TChangeTracker(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->addTab(buildBasicPage(), QStringLiteral("基本情報"));
    m_wage = new TWagePage(nullptr, m_exits, m_changes);
    // With a matrix link, a changed base amount recomputes the zone and the new pay
    // (matrixRecompute ends with the totals); without one, only the totals are recomputed.
    connect(m_wage, &TWagePage::baseLeft, this, [this] {
        if (G().gMkigyou2.Frstkyum != 0) {
            computeZone();
            matrixRecompute();
        } else {
            m_wage->computeTotals();
        }
    });
    connect(m_wage, &TWagePage::linkChosen, this, &TNX0030::optMatrixClick);
    m_tabs->addTab(m_wage, QStringLiteral("賃金情報"));
    m_tabs->addTab(buildBandPage(), QStringLiteral("バンド情報"));
    QWidget *header = buildHeader();
    buildGrid();
    // A choice made in the finder sets m_workerTyped, because cmbWorkerExit ignores a box that was
    // not typed into.
    auto *finder = new TEmployeeFinder(m_cmbWorker, m_grid->rows());
    connect(finder, &TEmployeeFinder::chosen, this, [this] {
        m_workerTyped = true;
        cmbWorkerExit();
    });

    // On a small display the form scrolls and the splitter gives the rest to the list.
    auto *form = new QScrollArea(this);
    form->setWidget(m_tabs);
    form->setWidgetResizable(true);
    form->setFrameShape(QFrame::NoFrame);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(form);
    split->addWidget(m_grid);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(split, 1);
    SizeToFit(this, QSize(1260, 860));
    buildEnterOrder();
    InstallEnterMovesFocus(this);
}

TNX0030::~TNX0030() = default;

// --- Opening and clearing ---------------------------------------------------------------------

void TNX0030::prepare() {
    // The band, matrix and work-type tables are loaded before initialise, which clears the form
    // and loads the first employee.
    m_cmbWorker->clearEditText();
    m_txtNewBand->clear();
    m_txtNewYHYOUKA->clear();
    LoadBandTbl();
    FillBandLists({m_cmbBand}, {m_cmbYHyouka});
    LoadMatTbl();
    SetComboItems(m_cmbMibun, WorkTypeItems());
    LoadSalaryNames();
    // The company's link is kept here because setMatrixLink overwrites the global value with each
    // employee's own link.
    m_companyMatrixLink = G().gMkigyou2.Frstkyum;
    initialise();
}

void TNX0030::initialise() {
    const ProjectState &g = G();
    m_tabs->setCurrentIndex(0);

    // "0 : なし" comes first, so that Down and Up reach every item from a new employee's none.
    QStringList grades{kCodeNone};
    // Grades 1..9 are listed with the names in Tk[1..9].
    for (int n = 1; n <= 9; ++n)
        grades << CodeNameText(QString::number(n), g.gMkigyou2.Tk[n]);
    SetComboItems(m_cmbSikaku, grades);
    QStringList marks;
    for (int n = 1; n <= 6; ++n)
        marks << MarkText(n);
    SetComboItems(m_cmbMark, marks);

    QStringList eras;
    for (int i = 1; i <= 3; ++i)
        if (!g.gEraNames[i].isEmpty()) eras << g.gEraNames[i];
    // The era boxes always get at least one item.
    if (eras.isEmpty()) eras << QStringLiteral("未設定");
    for (TDateBoxes *d : {m_nyu, m_sei, m_tou})
        d->setEras(eras, -1, g.gReki != 0);

    QStringList evaluations{kCodeNone};
    for (const TCodeName &e : LoadHyoukaList())
        evaluations << CodeNameText(e.Code, e.Name);
    SetComboItems(m_cmbHyouka1, evaluations);

    // An empty list makes StringGrid1Click(1) return at once, leaving the form cleared; the flag
    // is cleared in either case.
    clearForm();
    StringGrid1Click(1);
    m_changes->clear();
}

void TNX0030::clearForm() {
    // Clearing drops any pending field check, so a field refused earlier does not complain about
    // the emptied form.
    m_exits->forgetPending();
    m_workerTyped = false;
    m_formCode = 0;
    m_stamp.clear();
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        // The line edits inside the combo boxes are cleared with their boxes.
        if (!qobject_cast<QComboBox *>(e->parentWidget())) ShowStoredText(e, QString());
    }
    m_cmbWorker->clearEditText();
    for (QComboBox *c : {m_cmbSikaku, m_cmbHyouka1}) {
        // The grade and evaluation boxes show their "0 : なし" item.
        c->setCurrentIndex(c->findText(kCodeNone));
        c->setEditText(kCodeNone);
    }
    // The mark list has no none item (its items are marks 1..6), so no item is chosen and only the
    // text shows none.
    m_cmbMark->setCurrentIndex(-1);
    m_cmbMark->setEditText(kCodeNone);
    for (QComboBox *c : {m_cmbMibun, m_cmbBand, m_cmbYHyouka})
        c->setCurrentIndex(-1);
    for (TDateBoxes *d : {m_nyu, m_sei, m_tou}) {
        d->era()->setCurrentIndex(-1);
        d->era()->setVisible(G().gReki != 0);
    }
    m_optSex1->setChecked(true);
    showPicture(QString());
    m_wage->applyCaptions(0);
    // A cleared form goes back to the company's matrix link and locks the wage-table item again.
    setMatrixLink(m_companyMatrixLink);
    m_wage->lockWageItem(G().gMkigyou2.Frstkyu);
    // The grade filter is reset to all (0) before the list is refilled.
    m_gradeFilter = 0;
    m_grades->setGrade(0);
    fillGrid();
}

// --- The grid ---------------------------------------------------------------------------------

int TNX0030::listedCount() const {
    return m_grid->rowCount();
}

bool TNX0030::rowHighlight() const {
    return m_grid->highlight();
}

void TNX0030::fillGrid() {
    const std::vector<EmployeeListRow> employees = ListEmployees(m_gradeFilter);
    std::vector<EmployeeGridModel::Row> rows;
    rows.reserve(employees.size());
    QStringList items;
    items.reserve(static_cast<qsizetype>(employees.size()));
    int n = 0;
    for (const EmployeeListRow &e : employees) {
        // A row without an employee number shows 0 for both its age and its years of service.
        const bool numbered = !e.scot.isEmpty();
        const QString code = QString::number(e.sco);
        rows.push_back(
            {e.sco,
             {QString::number(++n), code, e.scot, e.sna,
              QString::number(numbered ? YearsSince(e.seihi) : 0),
              QString::number(numbered && e.nyuhi != 0 ? YearsSince(e.nyuhi) : 0), e.yaku,
              e.hco == 0 ? QString() : NamePart(HyoukaText(e.hco)), e.toukyu, e.gouhou, e.zonex}});
        // The code box's items are "code : name", which ParseItemCode reads back as the code.
        items << code + kCodeNameSeparator + e.sna;
    }
    m_txtLastNo->setText(QString::number(rows.size()));

    // Setting the new items could change the box's text, so the typed text is kept, no item is
    // chosen, and the text is put back.
    const QString typed = m_cmbWorker->currentText();
    m_grid->setRows(std::move(rows));
    m_workerItems->setStringList(items);
    m_cmbWorker->setCurrentIndex(-1);
    m_cmbWorker->setEditText(typed);
}

// The list was filled or sorted: the moves go by the order shown, and the employee shown keeps
// its place in it.
void TNX0030::listOrderChanged() {
    const int count = m_grid->rowCount();
    // First and Last go to these codes, and Back and Next stop at them; both follow the order the
    // list shows.
    m_minCode = count > 0 ? m_grid->codeAt(1) : 0;
    m_maxCode = count > 0 ? m_grid->codeAt(count) : 0;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) return;
    m_gridRow = current.row() + 1;
    // The current-number box is left empty while the form holds an employee the list does not
    // show.
    if (!m_txtCureentNo->text().isEmpty()) m_txtCureentNo->setText(QString::number(m_gridRow));
}

// A row the user chose in the list: typed values give way only when the user lets them go.
void TNX0030::listRowChosen(int row) {
    if (m_changes->changed() && AskStayOnChangedData(kLeaveToChosen)) {
        // When the user stays, the list's current row goes back to the employee the form holds,
        // without loading anything.
        m_grid->setCurrentRowQuietly(m_gridRow);
        m_tabs->setCurrentIndex(0);
        m_txtWorkerNo->setFocus();
        return;
    }
    StringGrid1Click(row);
}

void TNX0030::StringGrid1Click(int row) {
    // Rows are counted from 1; any other value, including one on an empty list, does nothing.
    if (row < 1 || row > m_grid->rowCount()) return;
    chooseCode(m_grid->codeAt(row), row);
}

void TNX0030::chooseCode(EmployeeCode code, int row) {
    // gCurSco is the code loadEmployee reads and readForm saves under.
    G().gCurSco = code;
    m_formCode = code;
    // Row 0 means the code is not in the list (filtered out, for example): the highlight and the
    // current number are cleared.
    if (row > 0) {
        m_gridRow = row;
        m_grid->setCurrentRowQuietly(row);
        m_grid->setHighlight(true);
        m_txtCureentNo->setText(QString::number(row));
    } else {
        m_grid->setHighlight(false);
        m_txtCureentNo->clear();
    }
    loadEmployee();
    // Loading fills fields, so the flag is cleared afterwards, and the loaded values count as
    // unchanged.
    m_changes->clear();
}

// --- Loading an employee ----------------------------------------------------------------------

void TNX0030::showPicture(const QString &name) {
    m_pictureName = name;
    QString file = name;
    file.replace(QLatin1Char('\\'), QLatin1Char('/')); // names stored by Windows installations
    m_picture = name.isEmpty()
                    ? QImage()
                    : LoadPicture(G().gAppPath + kPictureFolder + QLatin1Char('/') + file);
    if (m_picture.isNull()) {
        m_imgPicture->clear();
        return;
    }
    // The picture is scaled to the label less 2 pixels, keeping its aspect ratio.
    m_imgPicture->setPixmap(QPixmap::fromImage(m_picture.scaled(
        m_imgPicture->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TNX0030::loadEmployee() {
    m_exits->forgetPending();
    m_workerTyped = false;
    TEmployee e;
    // With no stored employee, only Register is enabled, and the fields keep what they held.
    if (!ReadEmployee(G().gCurSco, e, &m_stamp)) {
        m_btnMnt->setEnabled(false);
        m_btnDlt->setEnabled(false);
        m_btnAdd->setEnabled(true);
        return;
    }
    m_btnAdd->setEnabled(false);
    m_btnMnt->setEnabled(true);
    m_btnDlt->setEnabled(true);
    showEmployee(e);
    // The captions, link, zone and new pay follow the employee's work type and link, after the
    // stored values are shown.
    m_wage->applyCaptions(e.workType);
    setMatrixLink(e.link);
    computeZone();
    matrixRecompute();
}

void TNX0030::showEmployee(const TEmployee &e) {
    const ProjectState &g = G();
    m_cmbWorker->setEditText(QString::number(e.sco));
    ShowStoredText(m_txtWorker, e.sna);
    ShowStoredText(m_txtWorkerNo, e.scot);
    ShowStoredText(m_txtWorkName, e.sna);
    (e.sex == 1 ? m_optSex2 : m_optSex1)->setChecked(true);
    ShowStoredText(m_txtYakusyoku, e.yaku);
    m_nyu->showYmd(e.nyuhi);
    m_sei->showYmd(e.seihi);
    m_tou->showYmd(e.thi);
    // Work types 1..4 choose the item of their stored name; any other value chooses nothing.
    m_cmbMibun->setCurrentIndex(e.workType >= 1 && e.workType <= 4
                                    ? m_cmbMibun->findText(g.gSalaryTbl[e.workType].CodeName)
                                    : -1);
    ShowStoredText(m_txtGakureki, e.gaku);
    ShowStoredText(m_txtSenkou, e.senkou);
    ShowStoredText(m_txtKSikaku, e.ksikaku);
    ShowStoredText(m_txtHaizoku, e.keiken);
    m_cmbSikaku->setCurrentIndex(m_cmbSikaku->findText(SikakuText(e.grade)));
    m_cmbSikaku->setEditText(SikakuText(e.grade));
    m_txtGouhou->setText(QString::number(e.step));
    m_txtTasseiRitsu->setText(ShortestNumText(e.tritsu));
    const QString hyouka = HyoukaText(e.hco);
    m_cmbHyouka1->setCurrentIndex(m_cmbHyouka1->findText(hyouka));
    m_cmbHyouka1->setEditText(hyouka);
    // Boxes 2..4 show hna[1..3]; readForm writes them back in the same pairing.
    for (int i = 2; i <= 4; ++i)
        ShowStoredText(m_txtHyouka[i], e.hna[i - 1]);
    m_txtKeikenNen->setText(QString::number(e.experience));
    m_txtSyokumuTensu->setText(QString::number(e.points));
    m_cmbMark->setCurrentIndex(m_cmbMark->findText(MarkText(e.mark)));
    m_cmbMark->setEditText(MarkText(e.mark));
    showPicture(e.spath);

    m_wage->showAmounts(e, g.gMkigyou2.Frstkyu);

    m_cmbBand->setCurrentIndex(SelectComboCode(m_cmbBand, QString::number(e.band)));
    m_cmbYHyouka->setCurrentIndex(SelectComboCode(m_cmbYHyouka, QString::number(e.yhyouka)));
    // 0 shows as an empty box.
    m_txtNewBand->setText(e.newBand ? QString::number(e.newBand) : QString());
    m_txtNewYHYOUKA->setText(e.newYhyouka ? QString::number(e.newYhyouka) : QString());
    // The stored zone stays when no matrix link recomputes it, so saving does not lose it.
    m_txtZone->setText(QString::number(e.zone));
    m_txtUPRitsu->clear();
}

// --- Computations -----------------------------------------------------------------------------

void TNX0030::setMatrixLink(int link) {
    // computeZone and matrixRecompute read the link from the global, so it must be written before
    // they run.
    G().gMkigyou2.Frstkyum = link;
    m_wage->setMatrixLink(link);
}

void TNX0030::computeZone() {
    const int link = G().gMkigyou2.Frstkyum;
    // Only links 1..3 name a wage item; any other link leaves the zone as it was.
    if (link < 1 || link > 3) return;
    // Shows the zone and raise rate for the chosen band and evaluation and for the linked item's
    // current amount.
    ShowMatrixRaise(ComboCode(m_cmbBand), ComboCode(m_cmbYHyouka), BoxAmount(m_wage->before(link)),
                    m_txtZone, m_txtUPRitsu, ZoneShown::Current);
}

void TNX0030::matrixRecompute() {
    // The wage-table item always stays read-only: its amount comes from the wage table.
    m_wage->lockWageItem(G().gMkigyou2.Frstkyu);
    const int link = G().gMkigyou2.Frstkyum;
    if (link >= 1 && link <= 3) {
        // An empty new band or evaluation reads as 0. The resulting pay goes into the linked
        // item's after box, which becomes read-only.
        const MatrixRaise r =
            ShowMatrixRaise(m_txtNewBand->text().toInt(), m_txtNewYHYOUKA->text().toInt(),
                            BoxAmount(m_wage->before(link)), nullptr, nullptr, ZoneShown::New);
        m_wage->after(link)->setText(FormatAmount(r.newPay));
        m_wage->after(link)->setReadOnly(true);
    }
    m_wage->computeTotals();
}

void TNX0030::optMatrixClick(int link) {
    m_changes->mark();
    setMatrixLink(link);
    computeZone();
    matrixRecompute();
}

void TNX0030::showMarkNote() {
    int code = 0;
    // The note shows when the mark box holds no code or a code without a mark.
    m_labNoMark->setVisible(!ParseItemCode(m_cmbMark->currentText(), code) ||
                            MarkText(code).isEmpty());
}

void TNX0030::cmbMibunChange() {
    m_wage->applyCaptions(ComboCode(m_cmbMibun));
    m_changes->mark();
}

// --- Field checks -----------------------------------------------------------------------------

QString TNX0030::numberMessage(const NumField &field) const {
    // An empty box is allowed everywhere and counts as 0.
    const QString text = field.edit->text().trimmed();
    if (text.isEmpty()) return {};
    // Real numbers go through CheckNumText with a limit of 15; every other kind must parse as an
    // integer.
    if (field.kind == NumKind::Real) return CheckNumText(text, 15);
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok) return kMsgNotNumber;
    // The date boxes show a western year whole (1958), and take it so.
    if (field.kind == NumKind::Year && G().gReki == 0 && v >= 1000 && v <= 9999) return {};
    // The range low..high is inclusive.
    if (v < field.low || v > field.high) return kMsgOutOfRange;
    return {};
}

bool TNX0030::numberExit(const NumField &field) {
    const QString message = numberMessage(field);
    // An empty message accepts; otherwise the refusal's result, false, is returned.
    return message.isEmpty() || RefuseField(field.edit, message);
}

bool TNX0030::txtGouhouExit() {
    // The step must lie in 0..80; an accepted step recomputes the new pay.
    if (!numberExit({m_txtGouhou, NumKind::Integer, 0, 80})) return false;
    matrixRecompute();
    return true;
}

// A code box holding "code : name" items and "0 : なし": the typed code is rewritten as its
// item; code 0 (and an empty box) stands for none, as saving takes it; a code without an item
// is refused with `notListed`.
bool TNX0030::codeComboExit(QComboBox *combo, const QString &notListed,
                            const std::function<QString(int)> &text) {
    if (combo->currentText().trimmed().isEmpty()) return true;
    int code = 0;
    if (!ParseItemCode(combo->currentText(), code)) return RefuseField(combo, kMsgNotNumber);
    // A typed "3" becomes the item text(3), such as "3 : name", and 0 becomes "0 : なし"; a code for
    // which text returns nothing is refused.
    const QString item = code == 0 ? kCodeNone : text(code);
    if (item.isEmpty()) return RefuseField(combo, notListed);
    combo->setCurrentIndex(combo->findText(item));
    combo->setEditText(item);
    return true;
}

bool TNX0030::cmbSikakuExit() {
    if (!codeComboExit(m_cmbSikaku, kMsgGradeRange, [](int n) { return SikakuText(n); }))
        return false;
    matrixRecompute();
    return true;
}

bool TNX0030::cmbMarkExit() {
    return codeComboExit(m_cmbMark, kMsgNotInMaster, [](int n) { return MarkText(n); });
}

bool TNX0030::cmbHyouka1Exit() {
    return codeComboExit(m_cmbHyouka1, kMsgNotInMaster, [](int n) { return HyoukaText(n); });
}

bool TNX0030::cmbWorkerExit() {
    // Without typing or a finder choice, leaving the box does nothing.
    if (!m_workerTyped) return true;
    const QString text = m_cmbWorker->currentText().trimmed();
    if (text.isEmpty()) {
        m_workerTyped = false;
        return true;
    }
    int code = 0;
    if (!ParseItemCode(text, code)) return RefuseField(m_cmbWorker, kMsgNotNumber);
    if (code == 0) return RefuseField(m_cmbWorker, kMsgZeroCode);
    m_workerTyped = false;
    const int row = m_grid->rows()->rowOfCode(code);
    // A code missing from the list but stored (filtered out, for example) is loaded with row 0; a
    // code neither listed nor stored starts a new employee.
    if (row == 0 && !EmployeeExists(code)) {
        startNewEmployee(code, text);
        return true;
    }
    // A stored employee replaces what the form holds; typed values go only when the user lets
    // them go.
    if (m_changes->changed() && AskStayOnChangedData(kLeaveToChosen)) {
        // When the user stays, the box goes back to the code the form holds, or empty when it
        // holds none.
        m_cmbWorker->setEditText(m_formCode != 0 ? QString::number(m_formCode) : QString());
        m_tabs->setCurrentIndex(0);
        m_txtWorkerNo->setFocus();
        return false;
    }
    m_cmbWorker->setEditText(QString::number(code));
    // The name comes from the list's name cell, from the name part of typed "code : name", or is
    // left empty.
    m_txtWorker->setText(row > 0                             ? m_grid->cellAt(row, 3)
                         : text.contains(kCodeNameSeparator) ? NamePart(text)
                                                             : QString());
    chooseCode(code, row);
    return true;
}

// A code that is not stored: registering stores what the form holds under it. Nothing typed
// is lost and the changed flag stays, so the fields may be filled in any order.
void TNX0030::startNewEmployee(EmployeeCode code, const QString &typed) {
    G().gCurSco = code;
    m_formCode = code;
    // m_stamp is filled for the new code; btnAddClick checks it through isTaken and rowsRead when
    // the code turns out to be stored.
    StampEmployee(code, m_stamp);
    m_cmbWorker->setEditText(QString::number(code));
    m_txtWorker->setText(typed.contains(kCodeNameSeparator) ? NamePart(typed) : QString());
    m_grid->setHighlight(false);
    m_txtCureentNo->clear();
    m_btnAdd->setEnabled(true);
    m_btnMnt->setEnabled(false);
    m_btnDlt->setEnabled(false);
}

int TNX0030::typedCode() const {
    int code = 0;
    return ParseItemCode(m_cmbWorker->currentText(), code) ? code : 0;
}

// --- Saving -----------------------------------------------------------------------------------

bool TNX0030::readDates(TEmployee &e) {
    const struct {
        TDateBoxes *boxes;
        // The references bind each date straight to its field in e.
        int &target;
        const QString &message;
    } dates[] = {{m_sei, e.seihi, kMsgBirthDate},
                 {m_nyu, e.nyuhi, kMsgEntryDate},
                 {m_tou, e.thi, kMsgAppointDate}};
    // The dates are checked in the order birth, entry, appointment; the first bad one shows its
    // message and stops the save.
    for (const auto &date : dates) {
        if (!date.boxes->readYmd(date.target)) {
            ShowMessage(date.message);
            return false;
        }
    }
    return true;
}

bool TNX0030::linkClashes() {
    const int link = m_wage->matrixLink();
    const int wageItem = G().gMkigyou2.Frstkyu;
    // A clash needs a wage-table item (nonzero) and a matrix link to that same item.
    if (wageItem == 0 || link != wageItem) return false;
    ShowMessage(kMsgLinkClash);
    return true;
}

bool TNX0030::readForm(TEmployee &e) {
    // Every number is checked here as well: a box may never have been left.
    for (const NumField &f : m_numFields)
        if (!numberExit(f)) return false;
    if (!m_wage->checkAll()) return false;

    // The code boxes: "0 : なし" (or an empty box) is stored as 0.
    const auto comboCode = [](QComboBox *combo, int &value, auto known) {
        const QString text = combo->currentText().trimmed();
        value = 0;
        if (text.isEmpty()) return true;
        if (!ParseItemCode(text, value)) return RefuseField(combo, kMsgNotNumber);
        return value == 0 || known(value) || RefuseField(combo, kMsgNotInMaster);
    };
    if (!comboCode(m_cmbSikaku, e.grade, [](int n) { return n >= 1 && n <= 9; })) return false;
    if (!comboCode(m_cmbMark, e.mark, [](int n) { return !MarkText(n).isEmpty(); })) return false;
    if (!comboCode(m_cmbHyouka1, e.hco, [](int n) { return !HyoukaText(n).isEmpty(); }))
        return false;

    // The code is taken from gCurSco rather than the box; codeGiven has already run the box's
    // exit, which sets it.
    e.sco = G().gCurSco;
    e.scot = m_txtWorkerNo->text();
    e.sna = m_txtWorkName->text();
    e.yaku = m_txtYakusyoku->text();
    e.gaku = m_txtGakureki->text();
    e.senkou = m_txtSenkou->text();
    e.ksikaku = m_txtKSikaku->text();
    e.keiken = m_txtHaizoku->text();
    e.spath = m_pictureName;
    for (int i = 1; i <= 3; ++i)
        e.hna[i] = m_txtHyouka[i + 1]->text();
    // The second option means 1; the first means 0.
    e.sex = m_optSex2->isChecked() ? 1 : 0;
    e.step = m_txtGouhou->text().trimmed().toInt();
    e.workType = ComboCode(m_cmbMibun);
    e.zone = m_txtZone->text().trimmed().toInt();
    e.points = m_txtSyokumuTensu->text().trimmed().toInt();
    e.experience = m_txtKeikenNen->text().trimmed().toInt();
    e.band = ComboCode(m_cmbBand);
    e.yhyouka = ComboCode(m_cmbYHyouka);
    e.link = m_wage->matrixLink();
    e.wageLink = G().gMkigyou2.Frstkyu;
    e.tritsu = BoxNumber(m_txtTasseiRitsu);
    m_wage->readAmounts(e);
    return true;
}

// The code box's pending check passed and it holds a code (the refusal is shown otherwise).
bool TNX0030::codeGiven() {
    // The code box's check runs first, so a code typed but not yet left is acted on before saving.
    if (!cmbWorkerExit()) return false;
    if (!m_cmbWorker->currentText().trimmed().isEmpty()) return true;
    ShowMessage(kMsgNoCode);
    return false;
}

// The checks both saves share, in their order: the dates, the link, every field.
bool TNX0030::canSave(TEmployee &e) {
    // Each check shows its own message; the first failure stops the rest.
    return readDates(e) && !linkClashes() && readForm(e);
}

void TNX0030::btnAddClick() {
    if (!codeGiven()) return;
    // Register checks, in order: a code, a change, a name, an open project, that the code is free,
    // then canSave.
    if (!m_changes->changed()) {
        ShowMessage(kMsgNoChange);
        return;
    }
    if (m_txtWorkName->text().trimmed().isEmpty()) {
        ShowMessage(kMsgNoName);
        return;
    }
    if (!G().gProjectKey.isSet) return;
    if (EmployeeExists(G().gCurSco)) {
        // The form found the code free: another user has registered it since.
        if (m_stamp.isTaken() && m_stamp.rowsRead() == 0)
            offerReload();
        else
            ShowMessage(kMsgExists);
        return;
    }
    TEmployee e;
    if (!canSave(e)) return;
    // A failed insert has shown its message; both tables stay as they were.
    if (!InsertEmployee(e, &m_stamp)) {
        if (m_stamp.conflicted()) offerReload();
        return;
    }
    Notify(kNoticeSaved);

    fillGrid();
    // The saved employee is loaded again from the store; row 0 when the grade filter hides it.
    chooseCode(e.sco, m_grid->rows()->rowOfCode(e.sco));
    m_btnMnt->setEnabled(true);
    m_btnDlt->setEnabled(true);
    // chooseCode wrote the row number; this empties the box again.
    m_txtCureentNo->clear();
    m_cmbWorker->setFocus();
    m_changes->clear();
}

void TNX0030::btnMntClick() {
    if (!codeGiven()) return;
    TEmployee e;
    if (!canSave(e)) return;
    // The employee's link becomes the global link before the save is tried.
    G().gMkigyou2.Frstkyum = e.link;
    if (!G().gProjectKey.isSet) return;
    // An update that finds no employee must not look like a success; one that another user
    // deleted since the form read it is their change.
    if (!EmployeeExists(e.sco)) {
        // When the form had read a row that is now gone, another user deleted it; otherwise
        // nothing was ever read.
        if (m_stamp.rowsRead() > 0)
            offerReload();
        else
            ShowMessage(kMsgUpdateUnknown);
        return;
    }
    if (!UpdateEmployee(e, &m_stamp)) {
        if (m_stamp.conflicted()) offerReload();
        return;
    }
    Notify(kNoticeSaved);

    // The list keeps the employee's row current, wherever the change moved it in a sorted list.
    const QModelIndex current = m_grid->currentIndex();
    fillGrid();
    if (current.isValid()) {
        const int row = m_grid->rows()->rowOfCode(e.sco);
        // The cell column is kept; when the employee is no longer listed, the old row number is
        // used.
        m_grid->setCurrentRowQuietly(row > 0 ? row : current.row() + 1, current.column());
        listOrderChanged();
    }
    m_changes->clear();
}

void TNX0030::btnDltClick() {
    if (!codeGiven()) return;
    if (!AskDeleteData(kCaptionDelete)) return;
    // On a failure the form keeps its values; a reload is offered only when the stamp reports a
    // conflict.
    if (!DeleteEmployee(G().gCurSco, &m_stamp)) {
        if (m_stamp.conflicted()) offerReload();
        return;
    }
    clearForm();
    m_changes->clear();
}

// A save found the employee changed by another user since the form read it and wrote
// nothing. 【はい】 shows the employee as stored now; 【いいえ】 keeps what the form holds, and
// its saves stay refused until the employee is read again.
void TNX0030::offerReload() {
    if (!AskReloadChangedData()) return;
    // The code the form held is reloaded after refilling the list, wherever its row now is.
    const EmployeeCode code = m_formCode;
    fillGrid();
    chooseCode(code, m_grid->rows()->rowOfCode(code));
}

void TNX0030::btnCanselClick() {
    m_btnAdd->setEnabled(true);
    m_btnMnt->setEnabled(true);
    m_btnDlt->setEnabled(true);
    // Cancel clears the form and points the list at row 1 without loading it.
    clearForm();
    m_grid->setCurrentRowQuietly(1, 0);
    m_changes->clear();
}

// --- Navigation and the grade filter ----------------------------------------------------------

bool TNX0030::confirmStay(const QString &target) {
    // True when there are changes and the user chooses to stay; focus then returns to the first
    // tab.
    if (!m_changes->changed() || !AskStayOnChangedData(target)) return false;
    m_tabs->setCurrentIndex(0);
    m_txtWorkerNo->setFocus();
    return true;
}

void TNX0030::navigate(int row) {
    if (row < 1 || row > m_grid->rowCount()) return;
    StringGrid1Click(row);
}

void TNX0030::btnFirstClick() {
    if (confirmStay(QStringLiteral("最初のデータ　へ。"))) return;
    // On an empty list rowOfCode gives 0, and navigate ignores it.
    navigate(m_grid->rows()->rowOfCode(m_minCode));
}

void TNX0030::btnBackClick() {
    if (confirmStay(QStringLiteral("前のデータ　へ。"))) return;
    // With an empty code box, Back goes to the first employee.
    if (m_cmbWorker->currentText().trimmed().isEmpty()) {
        navigate(m_grid->rows()->rowOfCode(m_minCode));
        return;
    }
    // The first code listed stays where it is; otherwise the previous row is taken, and row 0 is
    // ignored.
    if (typedCode() == m_minCode) return;
    navigate(m_gridRow - 1);
}

void TNX0030::btnNextClick() {
    if (confirmStay(QStringLiteral("次のデータ　へ。"))) return;
    if (m_cmbWorker->currentText().trimmed().isEmpty()) {
        navigate(m_grid->rows()->rowOfCode(m_maxCode));
        return;
    }
    // The last code listed stays where it is; past the last row, navigate ignores the move.
    if (typedCode() == m_maxCode) return;
    navigate(m_gridRow + 1);
}

void TNX0030::btnLastClick() {
    if (confirmStay(QStringLiteral("最後のデータ　へ。"))) return;
    navigate(m_grid->rows()->rowOfCode(m_maxCode));
}

void TNX0030::OptTokyuClick(int grade) {
    // The filter cannot change while there are unsaved changes; the radio buttons go back to the
    // current filter.
    if (m_changes->changed()) {
        ShowMessage(kMsgFilterLocked);
        m_grades->setGrade(m_gradeFilter);
        m_tabs->setCurrentIndex(0);
        return;
    }
    m_gradeFilter = grade;
    m_grades->setGrade(grade);
    fillGrid();
    // A new filter shows its first employee, or a cleared form when it lists none.
    StringGrid1Click(1);
}

// --- Picture and closing ----------------------------------------------------------------------

void TNX0030::btnPicterClick() {
    const QString folder = G().gAppPath + kPictureFolder;
    const QString path = Seam().openFile(QStringLiteral("画像ファイルの選択"), folder,
                                         QStringLiteral("JPEGファイル(*.jpg);;BMPファイル(*.bmp)"));
    if (path.isEmpty()) return;
    // A path that cannot be made canonical (a file that is not there, for example) falls back to
    // its cleaned absolute form.
    const auto real = [](const QString &p) {
        const QFileInfo info(p);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    // For example, "Picture/staff/a.jpg" gives "staff/a.jpg"; a file outside the picture folder
    // gives a path starting with ".." and is refused.
    const QString relative = QDir(real(folder)).relativeFilePath(real(path));
    if (relative.isEmpty() || relative.startsWith(QLatin1String("..")) ||
        QDir::isAbsolutePath(relative)) {
        ShowMessage(kMsgFolderChanged, QString(), MsgIcon::Warning);
        return;
    }
    // Only the path relative to the picture folder is stored with the employee.
    showPicture(relative);
    m_changes->mark();
}

void TNX0030::btnCloseClick() {
    if (m_changes->changed() && AskStayOnChangedData()) return;
    // After the user lets changes go, pending checks and the flag are dropped, so nothing refuses
    // the close.
    m_exits->forgetPending();
    m_changes->clear();
    QDialog::reject();
}

void TNX0030::reject() {
    btnCloseClick();
}
