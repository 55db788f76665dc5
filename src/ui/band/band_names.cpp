/*
 * Registers band ids with a name, a definition and a matrix, and lists the loaded bands. `prepare`
 * fills the matrix choices, clears the inputs and calls `reload`, which stamps the stored bands,
 * loads `gBandTbl2`, refills the id combo and the list, and shows the band count. A band comes
 * into the inputs when a list cell is clicked, a move button is pressed or a known id is typed;
 * `showBand` fills the inputs and `m_txtCureentNo` holds its 1-based position. Register and delete
 * write through the stamp taken at the last reload; when another user's change refuses the write,
 * `offerReload` may reload. `m_movingRow` keeps the list's own current-cell signal from reacting
 * while the code moves or refills the list.
 */
#include "band_names.h"
#include "message_seam.h"

#include "band_loaders.h"
#include "combo_utils.h"
#include "form_helpers.h"
#include "list_store.h"
#include "records.h"
#include "register_kit.h"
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

const QString kMsgBadBandId = QStringLiteral("バンドIDの入力エラーです。");
const QString kMsgNoMatrix = QStringLiteral("マトリクスを選択して下さい。");
const QString kCaptionDelete = QStringLiteral("削除");

// The id is limited to 3 typed characters, so band ids run up to 999.
constexpr int kIdLength = 3;
constexpr int kNameLength = 50;
constexpr int kTeigiLength = 100;

// The list's columns: an empty leading column, then id, name, definition and matrix.
constexpr int kColumns = 5;
// Used both to build the list and to size it, so the window fits these widths exactly.
constexpr std::array<int, kColumns> kColumnWidths{20, 40, 150, 200, 150};
// Rows the list shows without scrolling.
constexpr int kVisibleRows = 12;

// Callers pass selectable only for cells of a real band past the leading column, so the leading
// column and the empty row cannot be picked.
QTableWidgetItem *listCell(const QString &text, bool selectable) {
    auto *cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Cells that are not selectable are disabled: a click on them changes nothing.
    cell->setFlags(selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    return cell;
}

} // namespace

// Text with no number, or with 0 or a negative number, gives no id; callers refuse the field then.
std::optional<int> BandIdOfText(const QString &text) {
    bool ok = false;
    const int id = CodePart(text.trimmed()).trimmed().toInt(&ok);
    // Band ids are positive: 0 and negative numbers would make rows no screen can address.
    if (!ok || id <= 0) return std::nullopt;
    return id;
}

TfrmBandName::TfrmBandName(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBandName"));
    setWindowTitle(QStringLiteral("バンド名称　登録"));
    m_exits = new TFieldExits(this);
    m_changes = new TChangeTracker(this);

    m_cmbBandID = MakeCombo(this, "cmbBandID", true);
    LimitTypedLength(m_cmbBandID->lineEdit(), kIdLength);
    m_cmbBandID->setMinimumWidth(260);
    m_cmbBandID->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_exits->watch(m_cmbBandID, [this] { return cmbBandIDExit(); });
    EnterLeavesCombo(m_cmbBandID);
    m_txtBandName = MakeEdit(this, "txtBandName", kNameLength);
    m_txtTeigi = MakeEdit(this, "txtTeigi", kTeigiLength);
    m_cmbMatrix = MakeCombo(this, "cmbMatrix", false);
    m_cmbMatrix->setMinimumWidth(260);
    for (QWidget *field : QList<QWidget *>{m_cmbBandID, m_txtBandName, m_txtTeigi, m_cmbMatrix})
        m_changes->watch(field, ChangeSource::User);

    m_grid = MakeRecordList(this, "StringGrid1",
                            {QString(), QStringLiteral("バンドID"), QStringLiteral("バンド名称"),
                             QStringLiteral("定　義"), QStringLiteral("マトリクス")},
                            {kColumnWidths.begin(), kColumnWidths.end()},
                            Qt::AlignLeft | Qt::AlignVCenter);
    // The list counts rows from 0 and the screen counts positions from 1, hence row + 1. Row is -1
    // when the current cell is cleared, and `m_movingRow` is set while the code itself moves the
    // row, so neither reloads the inputs.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (!m_movingRow && row >= 0) StringGrid1SelectCell(row + 1, column);
    });
    connect(m_grid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGrid1SelectCell(row + 1, column); });

    const TRegisterButtons buttons = MakeRegisterButtons(
        this, m_exits, "btnCancel", [this] { btnAddClick(); }, [this] { btnDltClick(); },
        [this] { btnCancelClick(); }, [this] { btnCloseClick(); });

    // The bar also provides the current and last position fields that the move buttons read.
    QHBoxLayout *position = MakeMoveBar(
        this, m_exits,
        [this](Move m) {
            switch (m) {
            case Move::First:
                btnFirstClick();
                break;
            case Move::Back:
                btnBackClick();
                break;
            case Move::Next:
                btnNextClick();
                break;
            case Move::Last:
                btnLastClick();
                break;
            }
        },
        m_txtCureentNo, m_txtLastNo);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    const auto addRow = [&](int row, const QString &caption, QWidget *field, int span) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1, 1, span);
    };
    addRow(0, QStringLiteral("バンドID"), m_cmbBandID, 1);
    fields->addLayout(position, 0, 2);
    addRow(1, QStringLiteral("バンド名称"), m_txtBandName, 2);
    addRow(2, QStringLiteral("定　　義"), m_txtTeigi, 2);
    addRow(3, QStringLiteral("マトリクス"), m_cmbMatrix, 1);
    fields->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons.row);

    ChainTabOrder({m_cmbBandID, m_txtBandName, m_txtTeigi, m_cmbMatrix, buttons.add, buttons.dlt,
                   buttons.cancel, buttons.close, m_grid});
    InstallEnterMovesFocus(this);

    FitRecordList(m_grid, {kColumnWidths.begin(), kColumnWidths.end()}, kVisibleRows);
    SizeToFit(this, sizeHint());
}

TfrmBandName::~TfrmBandName() = default;

void TfrmBandName::prepare() {
    // The matrix choices are set first, so `showBand` can select a band's matrix in them; the
    // tracker is cleared last, so loading never counts as an unsaved change.
    SetComboItems(m_cmbMatrix, MatrixItems());
    clearInputs();
    reload();
    m_changes->clear();
    m_cmbBandID->setFocus();
}

// --- Inputs and the list ----------------------------------------------------------------------

void TfrmBandName::clearInputs() {
    m_exits->forgetPending();
    // Clearing is silenced, so emptied fields are not marked as edited.
    const auto quiet = m_changes->silence();
    ShowCodeText(m_cmbBandID, QString());
    m_txtBandName->clear();
    m_txtTeigi->clear();
    m_cmbMatrix->setCurrentIndex(-1);
}

void TfrmBandName::reload() {
    // The stamp is taken before the load, so a later save can tell whether the stored bands
    // changed since they were shown.
    StampBands(m_stamp);
    LoadBandTbl2();
    ReplaceCodeItems(m_cmbBandID, BandItems(), *m_changes);
    fillGrid();
    m_txtCureentNo->clear();
    const int count = bandCount();
    // With no band the last position stays empty rather than showing 0.
    m_txtLastNo->setText(count > 0 ? QString::number(count) : QString());
}

void TfrmBandName::fillGrid() {
    const std::vector<TBANDM2> &bands = G().gBandTbl2.Bands;
    // Guards the current-cell handler while rows are replaced and the selection is dropped.
    m_movingRow = true;
    m_grid->clearContents();
    // An empty list keeps one empty row.
    m_grid->setRowCount(qMax(1, int(bands.size())));
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const bool band = r < int(bands.size());
        const QStringList texts = band ? QStringList{QString(), bands[r].BandId, bands[r].BandName,
                                                     bands[r].BandTeigi, bands[r].MatrixName}
                                       : QStringList(kColumns, QString());
        for (int c = 0; c < kColumns; ++c) {
            QTableWidgetItem *cell = listCell(texts[c], band && c > 0);
            if (c == 0) cell->setBackground(m_grid->palette().button());
            m_grid->setItem(r, c, cell);
        }
    }
    // After a refill no row is current, matching the cleared position field.
    m_grid->setCurrentCell(-1, -1);
    m_grid->clearSelection();
    m_movingRow = false;
}

int TfrmBandName::bandCount() const {
    return int(G().gBandTbl2.Bands.size());
}

int TfrmBandName::currentNo() const {
    bool ok = false;
    const int p = m_txtCureentNo->text().toInt(&ok);
    // An empty or non-numeric position counts as 0, meaning no band is shown.
    return ok ? p : 0;
}

// Matches the stored id text against the decimal form of the number: id 7 finds the band stored as
// "7".
int TfrmBandName::indexOfBand(int id) const {
    const std::vector<TBANDM2> &bands = G().gBandTbl2.Bands;
    const QString key = QString::number(id);
    for (int i = 0; i < int(bands.size()); ++i)
        if (bands[i].BandId == key) return i;
    return -1;
}

void TfrmBandName::setCurrentRowQuietly(int p) {
    m_movingRow = true;
    // A position outside 1..rowCount leaves no row current.
    if (p >= 1 && p <= m_grid->rowCount())
        m_grid->setCurrentCell(p - 1, 1);
    else
        m_grid->setCurrentCell(-1, -1);
    m_movingRow = false;
}

// Positions outside 1..bandCount are ignored. The id combo is not set here; callers set it first.
void TfrmBandName::showBand(int p) {
    if (p < 1 || p > bandCount()) return;
    const TBANDM2 &band = G().gBandTbl2.Bands[p - 1];
    setCurrentRowQuietly(p);
    {
        const auto quiet = m_changes->silence();
        ShowStoredText(m_txtBandName, band.BandName);
        ShowStoredText(m_txtTeigi, band.BandTeigi);
        m_cmbMatrix->setCurrentIndex(SelectComboCode(m_cmbMatrix, band.MatrixId));
    }
    // The shown values are the band as stored, so nothing is unsaved afterwards.
    m_changes->clear();
}

void TfrmBandName::StringGrid1SelectCell(int row, int column) {
    // Clicks on the leading column (0) or below the last band do nothing.
    if (row < 1 || row > bandCount() || column < 1) return;
    const auto text = [this, row](int c) {
        const QTableWidgetItem *cell = m_grid->item(row - 1, c);
        return cell ? cell->text() : QString();
    };
    // A row whose id, name and definition are all empty shows nothing.
    if (text(1).isEmpty() && text(2).isEmpty() && text(3).isEmpty()) return;
    m_txtCureentNo->setText(QString::number(row));
    {
        const auto quiet = m_changes->silence();
        ShowCodeText(m_cmbBandID, text(1));
    }
    showBand(row);
}

// --- Field exit and buttons -------------------------------------------------------------------

bool TfrmBandName::cmbBandIDExit() {
    const QString typed = m_cmbBandID->currentText();
    // An empty id lets focus leave, so the user can move on without choosing a band.
    if (typed.trimmed().isEmpty()) return true;
    const std::optional<int> id = BandIdOfText(typed);
    if (!id) return RefuseField(m_cmbBandID, kMsgBadBandId);
    // The position is cleared first, so an unknown id leaves no row counted as current.
    m_txtCureentNo->clear();
    // An id without a band leaves the inputs as they are, for a new band.
    const int index = indexOfBand(*id);
    if (index < 0) return true;
    m_txtCureentNo->setText(QString::number(index + 1));
    showBand(index + 1);
    return true;
}

void TfrmBandName::btnAddClick() {
    const std::optional<int> id = BandIdOfText(m_cmbBandID->currentText());
    if (!id) {
        RefuseField(m_cmbBandID, kMsgBadBandId);
        return;
    }
    const int matrixId = ComboCode(m_cmbMatrix);
    // A code of 0 or below means no matrix is chosen.
    if (matrixId <= 0) {
        RefuseField(m_cmbMatrix, kMsgNoMatrix);
        return;
    }
    // The band is edited in a copy of the table: when the save fails, the loaded bands and
    // the inputs stay as they were and the user can try again.
    TBANDTBL2 table = G().gBandTbl2;
    // An existing id is updated in place; a new id is appended after the loaded bands.
    int index = indexOfBand(*id);
    if (index < 0) {
        // A new band: every amount 0 until band creation computes them.
        TBANDM2 band;
        band.BandId = QString::number(*id);
        table.Bands.push_back(band);
        index = int(table.Bands.size()) - 1;
    }
    TBANDM2 &band = table.Bands[index];
    band.BandName = m_txtBandName->text().trimmed();
    band.BandTeigi = m_txtTeigi->text().trimmed();
    band.MatrixId = QString::number(matrixId);
    // On failure the copy is dropped and the inputs remain for another try.
    if (!SaveBandRow(table, index, &m_stamp)) {
        offerReload();
        return;
    }
    Notify(kNoticeSaved);

    clearInputs();
    // Reloading after the save shows the bands as stored, and the new id joins the combo's
    // choices.
    reload();
    m_cmbBandID->setFocus();
    m_changes->clear();
}

void TfrmBandName::btnDltClick() {
    const std::optional<int> id = BandIdOfText(m_cmbBandID->currentText());
    if (!id) {
        RefuseField(m_cmbBandID, kMsgBadBandId);
        return;
    }
    // Nothing is deleted unless the user confirms.
    if (!AskDeleteData(kCaptionDelete)) return;
    if (!DeleteBand(*id, &m_stamp)) {
        offerReload();
        return;
    }
    clearInputs();
    reload();
    m_cmbBandID->setFocus();
    m_changes->clear();
}

// After a save that another user's change refused: 【はい】 shows the bands as stored now and
// the band the id names, 【いいえ】 keeps the typed values (saving them stays refused).
void TfrmBandName::offerReload() {
    // Only a refusal caused by another user's change offers the reload; other failures leave
    // everything as it is. The inputs are not cleared, so `cmbBandIDExit` looks the typed id up
    // again in the reloaded bands.
    if (!m_stamp.conflicted() || !AskReloadChangedData()) return;
    reload();
    cmbBandIDExit();
    m_changes->clear();
}

void TfrmBandName::btnCancelClick() {
    clearInputs();
    m_changes->clear();
    m_cmbBandID->setFocus();
    // Row 1 becomes current only in the list; the inputs stay empty.
    setCurrentRowQuietly(1);
}

void TfrmBandName::btnCloseClick() {
    m_exits->forgetPending();
    m_changes->clear();
    // Calls the base class directly, since `reject` here leads back to this method.
    QDialog::reject();
}

void TfrmBandName::reject() {
    btnCloseClick();
}

// --- Navigation -------------------------------------------------------------------------------

void TfrmBandName::btnFirstClick() {
    if (bandCount() == 0) return;
    StringGrid1SelectCell(1, 1);
}

void TfrmBandName::btnBackClick() {
    const int p = currentNo();
    if (bandCount() == 0 || p < 1) return;
    // At position 1 it stays at 1; with no band shown (0) nothing happens.
    StringGrid1SelectCell(p > 1 ? p - 1 : p, 1);
}

void TfrmBandName::btnNextClick() {
    const int p = currentNo();
    if (bandCount() == 0) return;
    // With no band shown (0) it goes to position 1; with 3 bands, position 3 stays at 3.
    StringGrid1SelectCell(p < bandCount() ? p + 1 : p, 1);
}

void TfrmBandName::btnLastClick() {
    if (bandCount() == 0) return;
    StringGrid1SelectCell(bandCount(), 1);
}
