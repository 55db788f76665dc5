/*
 * Edits the wage points of the company's model (Mdco). Each point has its own wage code and holds
 * age, years of service and experience, four amounts and a line type. fillGrid lists every point
 * in a grid and rebuilds m_codes in the same row order, so grid row r (1-based) holds m_codes[r -
 * 1], and m_position marks that row. Choosing through the code box, a grid click or move sets
 * m_current and loads that point through loadWage. btnAddClick and btnDltClick write under
 * m_current, and afterWrite then rebuilds the code list and the grid.
 */
#include "model_wages.h"

#include "form_helpers.h"
#include "message_seam.h"
#include "reference_store.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// The base constructor shows these messages for its code-box checks.
const QString kMsgNoCode = QStringLiteral("モデル賃金コードが入力されていません。");
const QString kMsgZeroCode = QStringLiteral("０は、入力できません。");

// kYearsLimit goes to the whole-number checks of the three year boxes, and kAmountLimit to the
// checks of the four amount boxes.
constexpr int kCodeLength = 3;
constexpr int kYearsLimit = 3;
constexpr int kAmountLimit = 6;

// The grid: row numbers, then code, age, years of service and experience, the four amounts
// and the line type.
constexpr int kColumns = 10;
// The widths serve both to build and to fit the grid: the row-number column first, then the nine
// data columns.
constexpr std::array<int, kColumns> kColumnWidths{30, 60, 60, 60, 60, 70, 70, 70, 70, 55};
constexpr int kVisibleRows = 10;

// The text LineTypeText gives for a line type. Types 1 to 3 fill the combo list, and type 0's text
// is what an unset combo shows.
QString lineTypeShown(int type) {
    QString text;
    LineTypeText(type, text);
    return text;
}

} // namespace

TNX0060::TNX0060(QWidget *parent)
    : TReferenceRegister(parent, "TNX0060", QStringLiteral("モデル賃金　登録"), kMsgNoCode,
                         kMsgZeroCode) {
    QHBoxLayout *top = makeCodeRow(QStringLiteral("賃金コード"), "cmbSalaryID", kCodeLength, 140,
                                   [this] { return cmbSalaryIDExit(); });

    // The year boxes are whole numbers and are only checked on exit. The amount boxes are read and
    // shown again grouped.
    m_txtNenrei = addNumberBox("txtNenrei", 2, kYearsLimit, false);
    m_txtKinzoku = addNumberBox("txtKinzoku", 2, kYearsLimit, false);
    m_txtKeiken = addNumberBox("txtKeiken", 2, kYearsLimit, false);
    m_cmbSensyu = MakeCombo(this, "cmbSensyu", true);
    LimitTypedLength(m_cmbSensyu->lineEdit(), 5);
    m_cmbSensyu->setMinimumWidth(140);
    m_changes->watch(m_cmbSensyu, ChangeSource::User);
    // The typed line type is checked and shown in its listed form by cmbSensyuExit.
    m_exits->watch(m_cmbSensyu, [this] { return cmbSensyuExit(); });
    EnterLeavesCombo(m_cmbSensyu);
    m_txtKihon = addNumberBox("txtKihon", 8, kAmountLimit, true);
    m_txtSyotei = addNumberBox("txtSyotei", 8, kAmountLimit, true);
    m_txtBonus = addNumberBox("txtBonus", 8, kAmountLimit, true);
    m_txtNensyu = addNumberBox("txtNensyu", 8, kAmountLimit, true);

    m_grid = MakeRecordList(
        this, "StringGrid1",
        {QString(), QStringLiteral("賃金ｺｰﾄﾞ"), QStringLiteral("年齢"), QStringLiteral("勤続年数"),
         QStringLiteral("経験年数"), QStringLiteral("基本給"), QStringLiteral("所定給"),
         QStringLiteral("年賞与"), QStringLiteral("年収入"), QStringLiteral("線　種")},
        {kColumnWidths.begin(), kColumnWidths.end()}, Qt::AlignCenter);
    // The current row is white on blue only while highlighted.
    m_grid->setFocusPolicy(Qt::NoFocus);
    // The heading row counts as row 0, as the grid shows it.
    connect(m_grid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGrid1Click(row + 1, column); });
    // The grid is sized to show kVisibleRows rows.
    FitRecordList(m_grid, {kColumnWidths.begin(), kColumnWidths.end()}, kVisibleRows);

    const TRegisterButtons buttons = makeButtons(
        "btnCancel", [this] { btnAddClick(); }, [this] { btnDltClick(); },
        [this] { btnCancelClick(); });

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    // Each logical column uses two grid columns: the label at column*2 and the field at
    // column*2+1. The stretch on column 4 keeps both pairs to the left.
    const auto put = [&](int row, int column, const QString &label, QWidget *field) {
        fields->addWidget(new QLabel(label, this), row, column * 2);
        fields->addWidget(field, row, column * 2 + 1, Qt::AlignLeft);
    };
    put(0, 0, QStringLiteral("年　　齢"), m_txtNenrei);
    put(1, 0, QStringLiteral("勤続年数"), m_txtKinzoku);
    put(2, 0, QStringLiteral("経験年数"), m_txtKeiken);
    put(3, 0, QStringLiteral("線　　種"), m_cmbSensyu);
    put(0, 1, QStringLiteral("基 本 給(千円)"), m_txtKihon);
    put(1, 1, QStringLiteral("所 定 給(千円)"), m_txtSyotei);
    put(2, 1, QStringLiteral("賞　　与(千円)"), m_txtBonus);
    put(3, 1, QStringLiteral("年　　収(千円)"), m_txtNensyu);
    fields->setColumnStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addLayout(buttons.row);
    layout->addWidget(m_grid, 1);

    ChainTabOrder({m_codeBox, m_txtNenrei, m_txtKinzoku, m_txtKeiken, m_cmbSensyu, m_txtKihon,
                   m_txtSyotei, m_txtBonus, m_txtNensyu, buttons.add, buttons.dlt, buttons.cancel,
                   buttons.close});
    InstallEnterMovesFocus(this);
    SizeToFit(this, sizeHint());
}

TNX0060::~TNX0060() = default;

QWidget *TNX0060::firstField() const {
    return m_txtNenrei;
}

// Amount boxes are checked, read and shown again grouped with 0 places under silenced change
// tracking. Year boxes are only checked, and their text stays as typed.
QLineEdit *TNX0060::addNumberBox(const char *name, int maxLength, int limit, bool amount) {
    QLineEdit *e = MakeEdit(this, name, maxLength, Align::Right);
    e->setFixedWidth(90);
    m_changes->watch(e, ChangeSource::User);
    m_exits->watch(e, [this, e, limit, amount] {
        // A box the user did not change keeps the value it shows.
        if (!e->isModified()) return true;
        if (!amount) return CheckWholeNumberBox(e, limit);
        if (!CheckNumberBox(e, limit)) return false;
        double value = 0.0;
        ReadNumber(e, value);
        const auto quiet = m_changes->silence();
        ShowStoredText(e, FormatGroupedKeeping(value, 0));
        return true;
    });
    return e;
}

// --- Loading --------------------------------------------------------------------------------

void TNX0060::prepare() {
    // No point is chosen on opening: the current code is 0, the position boxes are empty and the
    // combo shows type 0.
    m_editMode = 0;
    m_current = 0;
    clearScreen();
    loadCodeList();
    m_txtCureentNo->clear();
    m_txtLastNo->clear();
    {
        const auto quiet = m_changes->silence();
        SetComboItems(m_cmbSensyu, {lineTypeShown(1), lineTypeShown(2), lineTypeShown(3)});
        ShowCodeText(m_cmbSensyu, lineTypeShown(0));
    }
    fillGrid();
    m_changes->clear();
    m_codeBox->setFocus();
}

void TNX0060::clearScreen() {
    clearCode();
    const auto quiet = m_changes->silence();
    for (QLineEdit *e :
         {m_txtNenrei, m_txtKinzoku, m_txtKeiken, m_txtKihon, m_txtSyotei, m_txtBonus, m_txtNensyu})
        ShowStoredText(e, QStringLiteral("0"));
    ShowCodeText(m_cmbSensyu, lineTypeShown(0));
    m_editMode = 0;
}

// One code-box item per point of the company's model, combining the wage code with its age.
void TNX0060::loadCodeList() {
    QStringList items;
    for (const TModelWage &w : ModelWages(G().gMkigyou2.Mdco))
        items << CodeNameText(QString::number(w.mcco), QString::number(w.nenrei));
    ReplaceCodeItems(m_codeBox, items, *m_changes);
}

// The points are read again here. m_codes is rebuilt in grid order, so row r + 1 holds m_codes[r].
void TNX0060::fillGrid() {
    const std::vector<TModelWage> wages = ModelWages(G().gMkigyou2.Mdco);
    m_codes.clear();
    m_grid->clearContents();
    // At least one row is kept. With no points, that one row is blank, and StringGrid1Click
    // ignores it.
    m_grid->setRowCount(std::max<int>(1, static_cast<int>(wages.size())));
    for (int r = 0; r < static_cast<int>(wages.size()); ++r) {
        const TModelWage &w = wages[r];
        m_codes.push_back(w.mcco);
        const QStringList cells{QString::number(r + 1),     QString::number(w.mcco),
                                QString::number(w.nenrei),  QString::number(w.knensu),
                                QString::number(w.kknensu), ShortestNumText(w.kkin),
                                ShortestNumText(w.skin),    ShortestNumText(w.syouyo),
                                ShortestNumText(w.nensyu),  QString::number(w.sensyu)};
        for (int c = 0; c < kColumns; ++c) {
            auto *cell = new QTableWidgetItem(cells[c]);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Column 0 holds the row numbers and is shaded with the button colour.
            if (c == 0) cell->setBackground(m_grid->palette().button());
            m_grid->setItem(r, c, cell);
        }
    }
    if (wages.empty()) {
        m_txtCureentNo->clear();
        m_txtLastNo->clear();
    } else {
        m_txtLastNo->setText(QString::number(wages.size()));
    }
    m_position = 0;
    // A rebuilt grid has no current row and no highlight.
    setHighlight(false);
}

// The flag is always recorded. A row is selected and scrolled into view only when the flag is on
// and m_position is within the grid; for example, position 3 selects grid row index 2.
void TNX0060::setHighlight(bool on) {
    m_highlight = on;
    if (on && m_position >= 1 && m_position <= m_grid->rowCount()) {
        m_grid->selectRow(m_position - 1);
        m_grid->scrollToItem(m_grid->item(m_position - 1, 1));
    } else {
        m_grid->clearSelection();
        m_grid->setCurrentCell(-1, -1);
    }
}

// An unlisted code leaves m_position as it was. A listed one sets it and reapplies the current
// highlight flag.
void TNX0060::findInGrid() {
    const auto it = std::find(m_codes.begin(), m_codes.end(), m_current);
    if (it == m_codes.end()) return;
    m_position = static_cast<int>(it - m_codes.begin()) + 1;
    setHighlight(m_highlight);
}

// Rows are 1-based. Any row outside 1 to the number of codes gives 0.
int TNX0060::codeOfRow(int row) const {
    return row >= 1 && row <= static_cast<int>(m_codes.size()) ? m_codes[row - 1] : 0;
}

// A missing point sets mode 1 and leaves the boxes unchanged. Otherwise mode 2 and the boxes are
// filled without counting as user changes; a line type outside 0 to 3 leaves the combo text empty.
void TNX0060::loadWage() {
    TModelWage w;
    if (!ReadModelWage(G().gMkigyou2.Mdco, m_current, w)) {
        m_editMode = 1;
        return;
    }
    m_editMode = 2;
    const auto quiet = m_changes->silence();
    ShowStoredText(m_txtNenrei, QString::number(w.nenrei));
    ShowStoredText(m_txtKinzoku, QString::number(w.knensu));
    ShowStoredText(m_txtKeiken, QString::number(w.kknensu));
    ShowCodeText(m_cmbSensyu, w.sensyu >= 0 && w.sensyu <= 3 ? lineTypeShown(w.sensyu) : QString());
    ShowStoredText(m_txtKihon, FormatGroupedKeeping(w.kkin, 0));
    ShowStoredText(m_txtSyotei, FormatGroupedKeeping(w.skin, 0));
    ShowStoredText(m_txtBonus, FormatGroupedKeeping(w.syouyo, 0));
    ShowStoredText(m_txtNensyu, FormatGroupedKeeping(w.nensyu, 0));
}

// --- Choosing -------------------------------------------------------------------------------

bool TNX0060::cmbSalaryIDExit() {
    return leaveCodeBox(true, [this](int code) {
        m_codeTyped = false;
        m_current = code;
        showCode(QString::number(code));
        // The highlight is turned on before findInGrid so the chosen code's row is selected.
        m_highlight = true;
        findInGrid();
        loadWage();
        m_changes->clear();
    });
}

void TNX0060::StringGrid1Click(int row, int column) {
    // row is 1-based, because the connection adds 1. Clicks on the row-number column or outside
    // the rows are ignored.
    if (row < 1 || column < 1 || row > m_grid->rowCount()) return;
    const auto text = [this, row](int c) {
        const QTableWidgetItem *cell = m_grid->item(row - 1, c);
        return cell ? cell->text() : QString();
    };
    // A row with empty code, age and service years is ignored, which covers the blank row of an
    // empty grid.
    if (text(1).isEmpty() && text(2).isEmpty() && text(3).isEmpty()) return;
    m_position = row;
    m_txtCureentNo->setText(QString::number(row));
    m_current = codeOfRow(row);
    showCode(QString::number(m_current));
    m_codeTyped = false;
    m_exits->forgetPending();
    setHighlight(true);
    // The clicked row's point replaces whatever the boxes held, and the change tracker is then
    // cleared.
    loadWage();
    m_changes->clear();
}

bool TNX0060::cmbSensyuExit() {
    // An empty text is accepted. Otherwise the number before the first space must be 0 to 3; for
    // example, "2" is accepted and shown as type 2's list text, while "5" is refused as out of
    // range.
    const QString text = m_cmbSensyu->currentText().trimmed();
    if (text.isEmpty()) return true;
    bool ok = false;
    const int type = TextBeforeSpace(text).toInt(&ok);
    if (!ok) return RefuseField(m_cmbSensyu, kMsgNotNumber);
    if (type < 0 || type > 3) return RefuseField(m_cmbSensyu, kMsgOutOfRange);
    const auto quiet = m_changes->silence();
    ShowCodeText(m_cmbSensyu, lineTypeShown(type));
    return true;
}

// --- Saving and deleting --------------------------------------------------------------------

void TNX0060::btnAddClick() {
    // Unlike TNX0080, the change check comes before the code check.
    if (!m_changes->changed()) {
        ShowMessage(kMsgNoChange);
        m_codeBox->setFocus();
        return;
    }
    // The point is written under the code the box shows, which is the one last chosen.
    if (!codeGiven()) return;
    TModelWage w;
    w.mcco = m_current;
    // Every year and amount box must read; otherwise nothing is saved.
    if (!ReadWholeNumber(m_txtNenrei, w.nenrei) || !ReadWholeNumber(m_txtKinzoku, w.knensu) ||
        !ReadWholeNumber(m_txtKeiken, w.kknensu) || !ReadNumber(m_txtKihon, w.kkin) ||
        !ReadNumber(m_txtSyotei, w.skin) || !ReadNumber(m_txtBonus, w.syouyo) ||
        !ReadNumber(m_txtNensyu, w.nensyu))
        return;
    bool ok = false;
    // The line type is the leading number of the combo text; an unreadable text such as an empty
    // one saves 0.
    w.sensyu = TextBeforeSpace(m_cmbSensyu->currentText().trimmed()).toInt(&ok);
    if (!ok) w.sensyu = 0;
    // A failed save has shown its message and kept the stored point; the screen keeps it too.
    if (!SaveModelWage(G().gMkigyou2.Mdco, w)) return;
    Notify(kNoticeSaved);
    afterWrite();
}

// The code list and grid are rebuilt from the stored points, and fillGrid clears the position and
// highlight.
void TNX0060::afterWrite() {
    clearScreen();
    loadCodeList();
    fillGrid();
    m_codeBox->setFocus();
    m_changes->clear();
}

void TNX0060::btnDltClick() {
    // afterWrite runs only when the delete is confirmed and it succeeds.
    if (!deleteConfirmed(false) || !DeleteModelWage(G().gMkigyou2.Mdco, m_current)) return;
    afterWrite();
}

// The grid and code list stay as they are; only the boxes, the position and the highlight are
// cleared.
void TNX0060::btnCancelClick() {
    clearScreen();
    m_codeBox->setFocus();
    m_position = 0;
    setHighlight(false);
    m_changes->clear();
}

// --- Moving ---------------------------------------------------------------------

void TNX0060::move(Move target) {
    // A model without wage points has nowhere to go.
    if (stayOnChanges(target) || m_codes.empty()) return;
    // moveIndex is 0-based into m_codes, so the position is index + 1; for example, index 2
    // selects row 3.
    const int index = moveIndex(target);
    if (index < 0) return;
    m_current = m_codes[index];
    m_position = index + 1;
    m_txtCureentNo->setText(QString::number(m_position));
    setHighlight(true);
    // loadWage fills the boxes after the row is highlighted, and the code box then shows the
    // moved-to code as chosen.
    loadWage();
    showCode(QString::number(m_current));
    m_codeTyped = false;
    m_changes->clear();
}
