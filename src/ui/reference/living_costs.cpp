/*
 * Edits one living-cost code at a time on top of TReferenceRegister's code box, change tracker
 * (m_changes) and exit watcher (m_exits). prepare clears the screen, lists the stored codes and
 * loads the company's code. loadCode copies the stored rows into the six Slot records and their
 * boxes, and sets m_editMode to 1 when nothing is stored or to 2 when a record is loaded. Leaving
 * a number box checks it and copies its value into its Slot. btnAddClick rereads and checks the
 * slots, saves only the filled ones with the multiplier and texts, and then resets through
 * afterWrite. move steps through the listed codes.
 */
#include "living_costs.h"

#include "form_helpers.h"
#include "loaders.h"
#include "message_seam.h"
#include "reference_store.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// kMsgNoCode and kMsgZeroCode go to the base constructor for its code-box checks; checkSlots shows
// kMsgNoSize and kMsgDuplicate.
const QString kMsgNoCode = QStringLiteral("生計費コードが入力されていません。");
const QString kMsgZeroCode = QStringLiteral("０　は、入力できません。");
const QString kMsgNoSize = QStringLiteral("世帯人員が入力されていません。");
const QString kMsgDuplicate = QStringLiteral("世帯人員，年齢が重複しています。");

// kCodeLength sets the length of the code box, and kTextLength sets the length of each of the four
// note boxes.
constexpr int kCodeLength = 5;
constexpr int kTextLength = 30;

} // namespace

TNX0050::TNX0050(QWidget *parent)
    : TReferenceRegister(parent, "TNX0050", QStringLiteral("標準生計費　登録"), kMsgNoCode,
                         kMsgZeroCode) {
    // Leaving the code box runs cmbSeikeiIDExit, which loads the chosen code.
    QHBoxLayout *top = makeCodeRow(QStringLiteral("生計費コード"), "cmbSeikeiID", kCodeLength, 280,
                                   [this] { return cmbSeikeiIDExit(); });

    // The six slots: a row of boxes each, numbered from the top.
    auto *slotsGrid = new QGridLayout;
    slotsGrid->setHorizontalSpacing(8);
    const QStringList headings{QStringLiteral("所帯人員"),     QStringLiteral("所帯年齢"),
                               QStringLiteral("生計費(千円)"), QStringLiteral("愉楽率"),
                               QStringLiteral("最低率"),       QStringLiteral("単身率")};
    // The headings take grid row 0, so slot n goes in grid row n.
    for (int c = 0; c < headings.size(); ++c) {
        auto *h = new QLabel(headings[c], this);
        h->setAlignment(Qt::AlignCenter);
        slotsGrid->addWidget(h, 0, c);
    }
    // Slots are numbered 1 to kSlots, which matches their grid rows; element 0 of m_slots is never
    // filled.
    for (int n = 1; n <= kSlots; ++n) {
        Slot &s = m_slots[n];
        // Each box's object name gets its slot number appended, so slot 3's size box is named
        // txtSyotaisu3.
        const auto name = [n](const char *prefix) {
            return QByteArray(prefix) + QByteArray::number(n);
        };
        // Size and age are whole-number boxes, and their store callbacks truncate the read value
        // to int.
        s.size = addNumberBox(name("txtSyotaisu"), 2, 2, true,
                              [&s](double v) { s.sizeValue = static_cast<int>(v); });
        s.age = addNumberBox(name("txtNenrei"), 5, 3, true,
                             [&s](double v) { s.ageValue = static_cast<int>(v); });
        // A cost or rate box keeps its value and shows it grouped with `decimals` places.
        const auto amountBox = [&](const char *prefix, int limit, int decimals,
                                   QLineEdit *Slot::*box, double Slot::*value) {
            return addNumberBox(name(prefix), 8, limit, false,
                                [&s, decimals, box, value](double v) {
                                    // The value is stored first and then shown again grouped: with
                                    // 0 places for cost and with 2 places for each rate.
                                    s.*value = v;
                                    ShowStoredText(s.*box, FormatGroupedKeeping(v, decimals));
                                });
        };
        s.cost = amountBox("txtSeikeihi", 6, 0, &Slot::cost, &Slot::costValue);
        s.yuraku = amountBox("txtYuraku", 9, 2, &Slot::yuraku, &Slot::yurakuValue);
        s.min = amountBox("txtMin", 9, 2, &Slot::min, &Slot::minValue);
        s.tanshin = amountBox("txtTanshin", 9, 2, &Slot::tanshin, &Slot::tanshinValue);
        const QList<QLineEdit *> row{s.size, s.age, s.cost, s.yuraku, s.min, s.tanshin};
        for (int c = 0; c < row.size(); ++c)
            slotsGrid->addWidget(row[c], n, c);
    }
    // The multiplier has no Slot field. Its exit only reformats the text to 3 places, and
    // btnAddClick reads it from the box at save time.
    m_txtKakeRitsu = addNumberBox("txtKakeRitsu", 6, 9, false, [this](double v) {
        ShowStoredText(m_txtKakeRitsu, FormatGroupedKeeping(v, 3));
    });
    m_txtKakeRitsu->setFixedWidth(90);

    // The note boxes are free text. They are only change-tracked and have no exit check.
    const auto textBox = [this](const char *name) {
        QLineEdit *e = MakeEdit(this, name, kTextLength);
        e->setMinimumWidth(360);
        m_changes->watch(e, ChangeSource::User);
        return e;
    };
    m_txtSyussyo = textBox("txtSyussyo");
    m_txtTiiki = textBox("txtTiiki");
    m_txtCyosaJiki = textBox("txtCyosaJiki");
    m_txtNyuryokuchi = textBox("txtNyuryokuchi");

    auto *rateGroup = new QGroupBox(QStringLiteral("掛率"), this);
    auto *rateLayout = new QHBoxLayout(rateGroup);
    rateLayout->addWidget(m_txtKakeRitsu);
    rateLayout->addStretch();
    auto *notes = new QGroupBox(QStringLiteral("解　　説"), this);
    auto *notesLayout = new QGridLayout(notes);
    const std::pair<const char *, QLineEdit *> noteRows[] = {{"出　　所", m_txtSyussyo},
                                                             {"対象地域", m_txtTiiki},
                                                             {"調査時点", m_txtCyosaJiki},
                                                             {"入力数値", m_txtNyuryokuchi}};
    // row advances inside the second addWidget call, so each label and its box share a row.
    int row = 0;
    for (const auto &[label, box] : noteRows) {
        notesLayout->addWidget(new QLabel(QString::fromUtf8(label), notes), row, 0);
        notesLayout->addWidget(box, row++, 1);
    }

    // The cancel button's object name is passed as "btnCansel"; each lambda routes a button to its
    // handler here.
    const TRegisterButtons buttons = makeButtons(
        "btnCansel", [this] { btnAddClick(); }, [this] { btnDltClick(); },
        [this] { btnCanselClick(); });

    auto *middle = new QHBoxLayout;
    middle->addLayout(slotsGrid);
    middle->addSpacing(12);
    middle->addWidget(rateGroup, 0, Qt::AlignTop);
    middle->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(middle);
    layout->addWidget(notes);
    layout->addLayout(buttons.row);

    // Tab order: the code box, the slots row by row, the multiplier, the texts, the buttons.
    QList<QWidget *> order{m_codeBox};
    for (int n = 1; n <= kSlots; ++n)
        order << m_slots[n].size << m_slots[n].age << m_slots[n].cost << m_slots[n].yuraku
              << m_slots[n].min << m_slots[n].tanshin;
    order << m_txtKakeRitsu << m_txtSyussyo << m_txtTiiki << m_txtCyosaJiki << m_txtNyuryokuchi
          << buttons.add << buttons.dlt << buttons.cancel << buttons.close;
    // The order list follows the layout: the code box, each slot's six boxes, the multiplier, the
    // notes, then the four buttons.
    ChainTabOrder(order);
    InstallEnterMovesFocus(this);
    SizeToFit(this, sizeHint());
}

TNX0050::~TNX0050() = default;

// Slot 1's size box is the first field after the code box; move also focuses it.
QWidget *TNX0050::firstField() const {
    return m_slots[1].size;
}

// Makes a right-aligned number box that is change-tracked and exit-checked. On a valid exit it
// hands the read number to store.
QLineEdit *TNX0050::addNumberBox(const char *name, int maxLength, int limit, bool whole,
                                 std::function<void(double)> store) {
    QLineEdit *e = MakeEdit(this, name, maxLength, Align::Right);
    e->setFixedWidth(whole ? 64 : 96);
    m_changes->watch(e, ChangeSource::User);
    m_exits->watch(e, [this, e, limit, whole, store] {
        // A box the user did not change keeps the value it shows, whatever its shown form.
        if (!e->isModified()) return true;
        // whole selects the whole-number check. When the check fails, the exit is refused and
        // store is not called, so the Slot keeps its previous value.
        if (!(whole ? CheckWholeNumberBox(e, limit) : CheckNumberBox(e, limit))) return false;
        double value = 0.0;
        ReadNumber(e, value);
        // Reformatting inside store rewrites the box text. Silencing keeps that rewrite from
        // counting as a user change.
        const auto quiet = m_changes->silence();
        store(value);
        return true;
    });
    return e;
}

// --- Loading --------------------------------------------------------------------------------

void TNX0050::prepare() {
    // loadCodeList zeroes m_current, so the company's code (Skco) must be assigned after it and
    // not before.
    clearScreen();
    loadCodeList();
    m_current = G().gMkigyou2.Skco;
    loadCode(m_current);
    showCode(QString::number(m_current));
    // The shown code counts as chosen, not as typed.
    m_codeTyped = false;
    m_editMode = 0;
    m_changes->clear();
    m_codeBox->setFocus();
}

// Every slot shows its number as the size and 0 in the other boxes. All Slot values become 0,
// including sizeValue, until checkSlots rereads the boxes.
void TNX0050::clearScreen() {
    clearCode();
    const auto quiet = m_changes->silence();
    for (int n = 1; n <= kSlots; ++n) {
        Slot &s = m_slots[n];
        ShowStoredText(s.size, QString::number(n));
        for (QLineEdit *e : {s.age, s.cost, s.yuraku, s.min, s.tanshin})
            ShowStoredText(e, QStringLiteral("0"));
        s.sizeValue = s.ageValue = 0;
        s.costValue = s.yurakuValue = s.minValue = s.tanshinValue = 0.0;
    }
    // An empty screen shows the multiplier with the same 3 places its exit uses.
    ShowStoredText(m_txtKakeRitsu, QStringLiteral("0.000"));
    for (QLineEdit *e : {m_txtSyussyo, m_txtTiiki, m_txtCyosaJiki, m_txtNyuryokuchi})
        ShowStoredText(e, QString());
}

// Refills the code box from the living-cost list. It resets m_current and m_position, so callers
// must set the current code afterwards.
void TNX0050::loadCodeList() {
    LoadLivingList();
    listCodes(G().gLivingList);
    m_current = 0;
    m_position = 0;
}

// The values are zeroed first, so slots beyond the stored rows count as empty. A missing code sets
// mode 1 and leaves the boxes as the caller cleared them.
void TNX0050::loadCode(int code) {
    m_current = code;
    for (int n = 1; n <= kSlots; ++n) {
        Slot &s = m_slots[n];
        s.sizeValue = s.ageValue = 0;
        s.costValue = s.yurakuValue = s.minValue = s.tanshinValue = 0.0;
    }
    TLivingCosts costs;
    if (!ReadLivingCosts(code, costs)) {
        m_editMode = 1;
        showPosition();
        m_changes->clear();
        return;
    }
    m_editMode = 2;
    {
        const auto quiet = m_changes->silence();
        // At most kSlots stored rows are shown. For example, with 4 stored rows, slots 1 to 4 are
        // filled; if row 4's size is 4, slots 5 and 6 then show sizes 5 and 6.
        const int shown = std::min<int>(kSlots, static_cast<int>(costs.rows.size()));
        for (int n = 1; n <= shown; ++n) {
            const TLivingCostRow &r = costs.rows[n - 1];
            Slot &s = m_slots[n];
            s.sizeValue = r.snin;
            s.ageValue = r.snenrei;
            s.costValue = r.seikeihi;
            s.yurakuValue = r.yuritsu;
            s.minValue = r.stritsu;
            s.tanshinValue = r.tnritsu;
            ShowStoredText(s.size, QString::number(r.snin));
            ShowStoredText(s.age, QString::number(r.snenrei));
            ShowStoredText(s.cost, FormatGroupedKeeping(r.seikeihi, 0));
            ShowStoredText(s.yuraku, FormatGroupedKeeping(r.yuritsu, 2));
            ShowStoredText(s.min, FormatGroupedKeeping(r.stritsu, 2));
            ShowStoredText(s.tanshin, FormatGroupedKeeping(r.tnritsu, 2));
        }
        // The sizes of the empty slots go on from the last loaded one.
        for (int n = shown + 1; n <= kSlots; ++n)
            ShowStoredText(m_slots[n].size,
                           QString::number(CommaStrToInt(m_slots[n - 1].size->text()) + 1));
        // A loaded multiplier is shown in its shortest form, not with the 3 places its exit uses.
        ShowStoredText(m_txtKakeRitsu, ShortestNumText(costs.kkritsu));
        ShowStoredText(m_txtSyussyo, costs.dedokoro);
        ShowStoredText(m_txtTiiki, costs.tchiiki);
        ShowStoredText(m_txtCyosaJiki, costs.cjiten);
        ShowStoredText(m_txtNyuryokuchi, costs.nsuchi);
    }
    showPosition();
    m_changes->clear();
}

// m_position is the 1-based place of m_current in m_codes. For example, with codes {10, 20, 30}
// and current 20, the position is 2; code 0 or an unlisted code gives 0 and an empty box.
void TNX0050::showPosition() {
    const auto it = std::find(m_codes.begin(), m_codes.end(), m_current);
    if (it == m_codes.end() || m_current == 0) {
        // A code without rows has no place in the list.
        m_position = 0;
        m_txtCureentNo->clear();
        return;
    }
    m_position = static_cast<int>(it - m_codes.begin()) + 1;
    m_txtCureentNo->setText(QString::number(m_position));
}

// --- The code box ---------------------------------------------------------------------------

bool TNX0050::cmbSeikeiIDExit() {
    // The callback clears the screen, shows the code with its list text and loads it. loadCode
    // sets m_current again and sets the edit mode.
    return leaveCodeBox(false, [this](int code) {
        clearScreen();
        m_current = code;
        showCode(LivingCodeText(code));
        loadCode(code);
    });
}

// --- Saving and deleting --------------------------------------------------------------------

bool TNX0050::slotFilled(const Slot &s) const {
    // Size alone does not make a slot filled, because every empty slot still shows a default size.
    return s.ageValue != 0 || s.costValue != 0.0 || s.yurakuValue != 0.0 || s.minValue != 0.0 ||
           s.tanshinValue != 0.0;
}

// The first pass reads every size and age from the box text into the Slot values, so the default
// sizes from clearScreen count. Any unreadable box stops the save.
bool TNX0050::checkSlots() {
    for (int n = 1; n <= kSlots; ++n) {
        Slot &s = m_slots[n];
        if (!ReadWholeNumber(s.size, s.sizeValue) || !ReadWholeNumber(s.age, s.ageValue))
            return false;
    }
    for (int n = 1; n <= kSlots; ++n) {
        const Slot &s = m_slots[n];
        // A filled slot needs a size other than 0. Two slots may not share both size and a nonzero
        // age. For example, if slots 2 and 4 both hold size 3 and age 40, the refusal points at
        // slot 2's age box, because n = 2 is checked first.
        if (slotFilled(s) && s.sizeValue == 0) return RefuseField(s.size, kMsgNoSize);
        for (int k = 1; k <= kSlots; ++k) {
            const Slot &other = m_slots[k];
            if (k != n && other.ageValue != 0 && other.sizeValue == s.sizeValue &&
                other.ageValue == s.ageValue)
                return RefuseField(s.age, kMsgDuplicate);
        }
    }
    return true;
}

void TNX0050::btnAddClick() {
    if (!codeGiven() || !checkSlots()) return;
    TLivingCosts costs;
    if (!ReadNumber(m_txtKakeRitsu, costs.kkritsu)) return;
    for (int n = 1; n <= kSlots; ++n) {
        const Slot &s = m_slots[n];
        // Only filled slots are saved, in slot order. With slot 3 empty, slots 4 to 6 become
        // stored rows 3 to 5 and load back into slots 3 to 5.
        if (!slotFilled(s)) continue;
        costs.rows.push_back(
            {s.sizeValue, s.ageValue, s.costValue, s.yurakuValue, s.minValue, s.tanshinValue});
    }
    costs.dedokoro = m_txtSyussyo->text();
    costs.tchiiki = m_txtTiiki->text();
    costs.cjiten = m_txtCyosaJiki->text();
    costs.nsuchi = m_txtNyuryokuchi->text();
    // A failed save has shown its message and kept the stored rows; the screen keeps the input.
    if (!SaveLivingCosts(m_current, costs)) return;
    Notify(kNoticeSaved);
    // The save is announced first; afterWrite then resets the screen.
    afterWrite();
}

// The code list is reloaded so that added or deleted codes appear; this leaves m_current at 0 and
// the mode at 0.
void TNX0050::afterWrite() {
    clearScreen();
    loadCodeList();
    m_txtCureentNo->clear();
    m_codeBox->setFocus();
    m_editMode = 0;
    m_changes->clear();
}

void TNX0050::btnDltClick() {
    // afterWrite runs only when the delete is confirmed and it succeeds.
    if (!deleteConfirmed(true) || !DeleteLivingCosts(m_current)) return;
    afterWrite();
}

// Clears the screen and the position without reloading the code list.
void TNX0050::btnCanselClick() {
    clearScreen();
    m_txtCureentNo->clear();
    m_codeBox->setFocus();
    m_editMode = 0;
    m_changes->clear();
}

// --- Moving ---------------------------------------------------------------------

void TNX0050::move(Move target) {
    // Nothing happens when no code is listed, when stayOnChanges returns true, or when moveIndex
    // gives a negative index.
    if (m_codes.empty() || stayOnChanges(target)) return;
    const int index = moveIndex(target);
    if (index < 0) return;
    const int code = m_codes[index];
    clearScreen();
    m_current = code;
    // The chosen code is loaded into a cleared screen and slot 1's size box takes focus.
    loadCode(code);
    m_editMode = 2;
    showCode(QString::number(code));
    m_slots[1].size->setFocus();
    m_changes->clear();
}
