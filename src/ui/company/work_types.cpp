/*
 * Edits the project's work types (ids 1 to 4) one at a time through the id box. Leaving the id box
 * runs cmbSalaryIDExit, which clears the fields and loads the stored work type together with
 * m_stamp, the row as read. m_loadedId and the Delete button follow whether a row was found.
 * Register and Delete pass m_stamp to the store; on a reported conflict, offerReload can read the
 * row again through the same exit. A private change tracker is silenced while the code fills
 * fields, and it tells Close whether typed values would be lost.
 */
#include "work_types.h"

#include "combo_utils.h"
#include "form_helpers.h"
#include "message_seam.h"
#include "pay_gap.h"
#include "records.h"
#include "screen_kit.h"
#include "utilities.h"
#include "work_type_store.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kMsgIdRange = QStringLiteral("IDは1～4で入力して下さい。");
const QString kMsgNoName = QStringLiteral("就労形態を入力して下さい。");
const QString kAskDelete = QStringLiteral("表示ﾃﾞｰﾀを削除してもいいですか？");
const QString kMsgFactor = QStringLiteral("換算係数は0.01～1.00で入力して下さい。");
// The length limit of every text field made by makeEdit; the factor box gets its own limit of 4
// characters.
constexpr int kMaxTextLength = 20;

// Both the id box's exit and Register refuse any id outside 1..4, including 0, which salaryId
// returns for text that is no code.
bool validId(int id) {
    return id >= 1 && id <= 4;
}

// A factor in hundredths as the box shows it: "0.50".
QString factorText(int hundredths) {
    // The remainder is padded to two digits: 50 gives "0.50", 5 gives "0.05" and 100 gives "1.00".
    return QStringLiteral("%1.%2")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

TfrmSalaryName::TfrmSalaryName(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSalaryName"));
    setWindowTitle(QStringLiteral("就労形態＆賃金構成の登録"));
    m_exits = new TFieldExits(this);
    // The flag of this screen alone: the project's gDataChanged is not touched.
    m_changes = new TChangeTracker(this, TChangeTracker::Scope::Private);

    // Every text field made here is watched by the change tracker, so typing into any of them
    // marks the screen as changed.
    auto makeEdit = [this](const QString &name) {
        QLineEdit *e = MakeEdit(this, qPrintable(name), kMaxTextLength);
        e->setMinimumWidth(200);
        m_changes->watch(e, ChangeSource::Any);
        return e;
    };

    m_cmbSalaryID = MakeCombo(this, "cmbSalaryID", true);
    m_cmbSalaryID->setMinimumWidth(200);
    // The exit check of the id box is what loads a work type; Register reads the same box through
    // salaryId.
    m_exits->watch(m_cmbSalaryID, [this] { return cmbSalaryIDExit(); });
    EnterLeavesCombo(m_cmbSalaryID);
    m_txtName = makeEdit(QStringLiteral("txtName"));
    m_txtTeigi = makeEdit(QStringLiteral("txtTeigi"));
    // The arrays are indexed from 1 to match the captions Ⅰ..Ⅴ; element 0 stays null.
    for (int i = 1; i <= 3; ++i)
        m_txtKihon[i] = makeEdit(QStringLiteral("txtKihon%1").arg(i));
    for (int i = 1; i <= 5; ++i)
        m_txtTeate[i] = makeEdit(QStringLiteral("txtTeate%1").arg(i));
    m_cmbKoyou = MakeCombo(this, "cmbKoyou", false);
    // The item index is compared with kRegularCategory and kPartTimeCategory, so the order of
    // kPayGapCategories must match those values.
    m_cmbKoyou->addItems(kPayGapCategories);
    m_changes->watch(m_cmbKoyou, ChangeSource::Any);
    // Four characters are enough for "1.00".
    m_txtKansan = MakeEdit(this, "txtKansan", 4);
    m_txtKansan->setMaximumWidth(80);
    m_changes->watch(m_txtKansan, ChangeSource::Any);
    // The factor's exit check refuses a value outside 0.01..1.00 and rewrites an accepted one in
    // the two-decimal form.
    m_exits->watch(m_txtKansan, [this] { return txtKansanExit(); });

    m_btnAdd = MakeButton(this, "btnAdd", QStringLiteral("登　録"));
    m_btnCancel = MakeButton(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"));
    m_btnDlt = MakeButton(this, "btnDlt", QStringLiteral("削除"));
    m_btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));
    m_exits->onClick(m_btnAdd, [this] { btnAddClick(); });
    m_exits->onClick(m_btnCancel, [this] { btnCancelClick(); });
    m_exits->onClick(m_btnDlt, [this] { btnDltClick(); });
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmSalaryName::btnCloseClick);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    int row = 0;
    // A label goes in grid column 2*column and its field in the next, so columns 0 and 1 give two
    // label–field pairs side by side; the notes span all four grid columns.
    auto addRow = [&](const QString &label, QWidget *field, int column) {
        grid->addWidget(new QLabel(label, this), row, column * 2);
        grid->addWidget(field, row, column * 2 + 1);
    };
    grid->addWidget(new QLabel(QStringLiteral("既存の賃金体系は下のリストBoxから選択します"), this),
                    row++, 0, 1, 4);
    addRow(QStringLiteral("就労形態ID"), m_cmbSalaryID, 0);
    ++row;
    addRow(QStringLiteral("就労形態名称"), m_txtName, 0);
    ++row;
    addRow(QStringLiteral("賃金形態名称"), m_txtTeigi, 0);
    ++row;
    grid->setRowMinimumHeight(row++, 8);
    // Entry 0 is empty so that numerals[i] matches the 1-based field index.
    const std::array<QString, 6> numerals{QString(),           QStringLiteral("Ⅰ"),
                                          QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"),
                                          QStringLiteral("Ⅳ"), QStringLiteral("Ⅴ")};
    const int first = row;
    // Rows first..first+4 hold the allowances Ⅰ..Ⅴ on the right, and the first three of them also
    // hold the base-pay items Ⅰ..Ⅲ on the left.
    for (int i = 1; i <= 5; ++i) {
        row = first + i - 1;
        if (i <= 3) addRow(QStringLiteral("基本給項目") + numerals[i], m_txtKihon[i], 0);
        addRow(QStringLiteral("手当項目") + numerals[i], m_txtTeate[i], 1);
    }
    // The next row starts after the five item rows, whatever the loop left in row.
    row = first + 5;
    grid->setRowMinimumHeight(row++, 8);
    addRow(QStringLiteral("雇用区分"), m_cmbKoyou, 0);
    addRow(QStringLiteral("換算係数"), m_txtKansan, 1);
    ++row;
    grid->addWidget(
        new QLabel(QStringLiteral("雇用区分と換算係数は「男女の賃金の差異」の集計に使います"
                                  "（換算係数：所定労働時間による人員数の換算、1.00＝1人）"),
                   this),
        row++, 0, 1, 4);

    auto *buttons = ButtonRow({m_btnAdd, m_btnCancel, m_btnDlt, m_btnClose});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog is sized to its content and then fixed at that size.
    SizeToFit(this, sizeHint());
    setFixedSize(size());
    // Delete is enabled only while a stored work type is loaded.
    m_btnDlt->setEnabled(false);
    InstallEnterMovesFocus(this);
}

TfrmSalaryName::~TfrmSalaryName() = default;

void TfrmSalaryName::prepare() {
    // The list is refilled before clearing, so the id box offers the current work types.
    fillList();
    clearFields();
    m_cmbSalaryID->setFocus();
}

bool TfrmSalaryName::changed() const {
    return m_changes->changed();
}

QList<QLineEdit *> TfrmSalaryName::textFields() const {
    // These are the fields clearFields empties; the two combo boxes and the factor box get
    // defaults instead.
    QList<QLineEdit *> out{m_txtName, m_txtTeigi};
    for (int i = 1; i <= 3; ++i)
        out << m_txtKihon[i];
    for (int i = 1; i <= 5; ++i)
        out << m_txtTeate[i];
    return out;
}

void TfrmSalaryName::fillList() {
    SetComboItems(m_cmbSalaryID, WorkTypeItems());
}

void TfrmSalaryName::clearFields() {
    {
        // While the guard lives, the changes made here are not counted; the flag is then cleared
        // explicitly after the block.
        const auto quiet = m_changes->silence();
        m_cmbSalaryID->setCurrentIndex(-1);
        m_cmbSalaryID->setEditText(QString());
        for (QLineEdit *e : textFields())
            e->clear();
        // A cleared form shows the regular category and a full factor.
        m_cmbKoyou->setCurrentIndex(kRegularCategory);
        m_txtKansan->setText(factorText(kFullFactor));
    }
    m_changes->clear();
    m_loadedId = 0;
    m_stamp.clear();
    m_btnDlt->setEnabled(false);
}

// The typed number, or the code of the chosen "id : name" item; 0 for neither.
int TfrmSalaryName::salaryId() const {
    int id = 0;
    // Both a typed "3" and a chosen "3 : name" item give 3; anything unparsable gives 0, which
    // validId refuses.
    return ParseItemCode(m_cmbSalaryID->currentText(), id) ? id : 0;
}

bool TfrmSalaryName::cmbSalaryIDExit() {
    // An empty box is accepted and leaves the fields as they are.
    if (m_cmbSalaryID->currentText().trimmed().isEmpty()) return true;
    const int id = salaryId();
    if (!validId(id)) return RefuseField(m_cmbSalaryID, kMsgIdRange);
    // Clearing first means an id with no stored row shows empty fields, a cleared stamp and a
    // disabled Delete.
    clearFields();
    {
        const auto quiet = m_changes->silence();
        // clearFields emptied the box, so the id is put back: as its list item when listed,
        // otherwise as the bare number of a new work type.
        const int index = SelectComboCode(m_cmbSalaryID, QString::number(id));
        m_cmbSalaryID->setCurrentIndex(index);
        if (index < 0) m_cmbSalaryID->setEditText(QString::number(id));

        TSALARYTBL workType;
        // When nothing is stored for the id, the fields stay cleared and m_loadedId stays 0, so
        // Register creates the work type.
        if (ReadWorkType(id, workType, &m_stamp)) {
            m_txtName->setText(workType.SalaryName);
            m_txtTeigi->setText(workType.Teigi);
            ShowTexts(m_txtKihon, workType.Kihon, 3);
            ShowTexts(m_txtTeate, workType.Teate, 5);
            // A stored category other than part-time is shown as regular.
            m_cmbKoyou->setCurrentIndex(workType.Koyou == kPartTimeCategory ? kPartTimeCategory
                                                                            : kRegularCategory);
            m_txtKansan->setText(factorText(workType.Kansan));
            m_loadedId = id;
            m_btnDlt->setEnabled(true);
        }
    }
    // The load happened under silence, but the flag is cleared again so the freshly loaded values
    // count as unchanged.
    m_changes->clear();
    m_txtName->setFocus();
    return true;
}

int TfrmSalaryName::typedFactor() const {
    bool ok = false;
    // For example, "0.5" gives 50 and "1" gives 100, but "0.505" gives 0: it rounds to 51, and
    // 50.5 lies more than 1e-6 from 51. Text that is no number gives 0 as well.
    const double f = m_txtKansan->text().trimmed().toDouble(&ok);
    if (!ok) return 0;
    const int h = qRound(f * 100);
    return h >= 1 && h <= kFullFactor && qAbs(f * 100 - h) < 1e-6 ? h : 0;
}

bool TfrmSalaryName::txtKansanExit() {
    const int factor = typedFactor();
    if (factor == 0) return RefuseField(m_txtKansan, kMsgFactor);
    const auto quiet = m_changes->silence();
    // The accepted value is rewritten in its two-decimal form, for example ".5" as "0.50", without
    // marking a change.
    m_txtKansan->setText(factorText(factor));
    return true;
}

void TfrmSalaryName::btnAddClick() {
    const int id = salaryId();
    // The checks run in order (id, name, factor), and the first failure puts focus on its field.
    if (!validId(id)) {
        RefuseField(m_cmbSalaryID, kMsgIdRange);
        return;
    }
    if (m_txtName->text().trimmed().isEmpty()) {
        RefuseField(m_txtName, kMsgNoName);
        return;
    }
    const int factor = typedFactor();
    if (factor == 0) {
        RefuseField(m_txtKansan, kMsgFactor);
        return;
    }
    TSALARYTBL workType;
    // Only the two categories are ever stored.
    workType.Koyou =
        m_cmbKoyou->currentIndex() == kPartTimeCategory ? kPartTimeCategory : kRegularCategory;
    workType.Kansan = factor;
    workType.SalaryName = m_txtName->text();
    workType.Teigi = m_txtTeigi->text();
    ReadTexts(m_txtKihon, workType.Kihon, 3);
    ReadTexts(m_txtTeate, workType.Teate, 5);
    // On a failure the stored row stays as it was and the fields keep the typed values.
    if (!SaveWorkType(id, workType, &m_stamp)) {
        offerReload();
        return;
    }
    // The list is refilled because the saved name may be new or changed.
    Notify(kNoticeSaved);
    fillList();
    clearFields();
    m_cmbSalaryID->setFocus();
}

void TfrmSalaryName::btnDltClick() {
    // The delete acts on the work type last loaded, not on whatever the id box holds now; it does
    // nothing when none is loaded.
    if (m_loadedId == 0) return;
    if (!AskYesNo(kAskDelete, kCaptionConfirm)) return;
    if (!DeleteWorkType(m_loadedId, &m_stamp)) {
        offerReload();
        return;
    }
    fillList();
    clearFields();
    m_cmbSalaryID->setFocus();
}

// After a save that another user's change refused: 【はい】 shows the work type as stored now,
// 【いいえ】 keeps the typed values (saving them stays refused until it is read again).
void TfrmSalaryName::offerReload() {
    // Only a stamp conflict offers the reload; cmbSalaryIDExit then reads the id currently in the
    // box again.
    if (m_stamp.conflicted() && AskReloadChangedData()) cmbSalaryIDExit();
}

void TfrmSalaryName::btnCancelClick() {
    clearFields();
    m_cmbSalaryID->setFocus();
}

void TfrmSalaryName::btnCloseClick() {
    // The screen stays open only when something changed and the user chooses to stay.
    if (changed() && AskStayOnChangedData()) return;
    QDialog::reject();
}

void TfrmSalaryName::reject() {
    // Escape and the window's close button go through the same changed-data question.
    btnCloseClick();
}

// The fields form a ring: after the last allowance comes the work type name again.
bool TfrmSalaryName::focusNextPrevChild(bool next) {
    // Only Tab forward wraps; Shift+Tab keeps the default order.
    if (next && focusWidget() == m_txtTeate[5]) {
        m_txtName->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}
