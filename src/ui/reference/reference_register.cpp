/*
 * Implements the shared base of the reference registers: the constructor makes the field-exit
 * watcher and change tracker, makeCodeRow and makeButtons build the code box, move bar and foot
 * buttons, and the helpers read the code box and run the checks before deleting, moving and
 * closing. Subclasses supply move and firstField. m_codeTyped records that the box was typed in or
 * picked from, so leaving an untouched box does nothing. m_codeBox is only set by makeCodeRow, so
 * that call must come before any helper that reads the box.
 */
#include "reference_register.h"

#include "form_helpers.h"
#include "message_seam.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kCaptionDelete = QStringLiteral("削除");

} // namespace

TReferenceRegister::TReferenceRegister(QWidget *parent, const char *name, const QString &title,
                                       const QString &noCode, const QString &zeroCode)
    : QDialog(parent), m_msgNoCode(noCode), m_msgZeroCode(zeroCode) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    // Both are made here, before makeCodeRow or makeButtons can run, because those calls hand them
    // to the widgets they build.
    m_exits = new TFieldExits(this);
    m_changes = new TChangeTracker(this);
}

TReferenceRegister::~TReferenceRegister() = default;

QHBoxLayout *TReferenceRegister::makeCodeRow(const QString &caption, const char *name,
                                             int maxLength, int width, std::function<bool()> exit) {
    m_codeBox = MakeCombo(this, name, true);
    LimitTypedLength(m_codeBox->lineEdit(), maxLength);
    m_codeBox->setMinimumWidth(width);
    m_exits->watch(m_codeBox, exit);
    EnterLeavesCombo(m_codeBox);
    // Typing only marks the box; the check waits until the box is left.
    connect(m_codeBox->lineEdit(), &QLineEdit::textEdited, this, [this] { m_codeTyped = true; });
    // Picking an item marks the box and runs the exit check at once, without waiting for the focus
    // to leave.
    connect(m_codeBox, &QComboBox::activated, this, [this, exit] {
        m_codeTyped = true;
        exit();
    });
    QHBoxLayout *moves = MakeMoveBar(
        this, m_exits, [this](Move m) { move(m); }, m_txtCureentNo, m_txtLastNo);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, this));
    row->addWidget(m_codeBox);
    row->addSpacing(12);
    row->addLayout(moves, 1);
    return row;
}

TRegisterButtons TReferenceRegister::makeButtons(const char *cancelName,
                                                 std::function<void()> onAdd,
                                                 std::function<void()> onDlt,
                                                 std::function<void()> onCancel) {
    return MakeRegisterButtons(this, m_exits, cancelName, std::move(onAdd), std::move(onDlt),
                               std::move(onCancel), [this] { btnCloseClick(); });
}

bool TReferenceRegister::leaveCodeBox(bool clearOnEmpty, const std::function<void(int)> &choose) {
    // Nothing typed or picked since the flag was last cleared, so leaving is accepted without
    // reading the box.
    if (!m_codeTyped) return true;
    int code = 0;
    switch (ReadCodeBox(m_codeBox, m_msgZeroCode, code)) {
    case CodeText::Empty:
        // The flag is reset so the next leave of the still-empty box skips the read.
        m_codeTyped = false;
        if (clearOnEmpty) m_changes->clear();
        return true;
    case CodeText::Refused:
        // ReadCodeBox has refused the text; returning false lets the caller keep the focus in the
        // box.
        return false;
    case CodeText::Code:
        break;
    }
    choose(code);
    return true;
}

void TReferenceRegister::clearCode() {
    m_exits->forgetPending();
    showCode(QString());
    // showCode is silenced, so emptying the box here is not counted as a change.
    m_codeTyped = false;
}

void TReferenceRegister::showCode(const QString &text) {
    // The guard lasts to the end of the function, so setting the box's text is not counted as a
    // change.
    const auto quiet = m_changes->silence();
    ShowCodeText(m_codeBox, text);
}

void TReferenceRegister::listCodes(const std::vector<TCodeName> &list) {
    // m_codes is rebuilt in the same order as the items, so an item's index in the box is its
    // index in m_codes.
    m_codes.clear();
    QStringList items;
    for (const TCodeName &c : list) {
        m_codes.push_back(c.Code.toInt());
        items << CodeNameText(c.Code, c.Name);
    }
    ReplaceCodeItems(m_codeBox, items, *m_changes);
    m_txtLastNo->setText(QString::number(m_codes.size()));
    // The current position is emptied because the list was replaced.
    m_txtCureentNo->clear();
}

bool TReferenceRegister::codeGiven() {
    // Both are needed: text in the box and a chosen code; m_current 0 counts as none.
    if (!m_codeBox->currentText().trimmed().isEmpty() && m_current != 0) return true;
    ShowMessage(m_msgNoCode);
    m_codeBox->setFocus();
    return false;
}

bool TReferenceRegister::deleteConfirmed(bool needsRecord) {
    if (m_codeBox->currentText().trimmed().isEmpty()) {
        ShowMessage(m_msgNoCode);
        m_codeBox->setFocus();
        return false;
    }
    // Without a loaded record the delete is refused silently, and the focus goes back to the code
    // box.
    if (needsRecord && m_editMode == 0) {
        m_codeBox->setFocus();
        return false;
    }
    if (!AskDeleteData(kCaptionDelete)) {
        firstField()->setFocus();
        return false;
    }
    return true;
}

bool TReferenceRegister::stayOnChanges(Move target) {
    // Unchanged data returns false without asking, so the move goes ahead.
    if (!m_changes->changed() || !AskStayOnChangedData(MoveTarget(target))) return false;
    firstField()->setFocus();
    return true;
}

int TReferenceRegister::moveIndex(Move target) {
    return MoveIndexFromBox(m_codeBox, m_msgZeroCode, m_codes, target, *m_changes);
}

void TReferenceRegister::btnCloseClick() {
    if (m_changes->changed() && AskStayOnChangedData()) {
        firstField()->setFocus();
        return;
    }
    // Only reached when nothing changed or the user chose to leave.
    m_exits->forgetPending();
    m_changes->clear();
    QDialog::reject();
}

void TReferenceRegister::reject() {
    // Escape and the window's close button go through the same changed-data question as the close
    // button.
    btnCloseClick();
}
