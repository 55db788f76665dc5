/*
 * Handles four jobs for forms: Enter keys, checks when a field is left, watching edits, and Yes/No
 * questions. EnterMovesFocus is an event filter on a window or a combo; it takes Return and Enter
 * and either presses the focused push button or walks the focus chain past read-only boxes.
 * TFieldExits filters FocusOut on its watched fields and runs each field's check either at once or
 * from a zero-delay timer, keeping at most one deferred field in m_pending. WatchChanges connects
 * the signal that fits a widget's type and ChangeSource, and TChangeTracker turns those calls into
 * group bits and, in the Global scope, the shared gDataChanged flag.
 */
#include "form_helpers.h"

#include "message_seam.h"
#include "state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// focusNextPrevChild is protected; it is reached through a derived class so that a window's
// own override (a focus ring) is used.
struct FocusChain : QWidget {
    // Calling through a pointer to member of this derived class is allowed although the member is
    // protected, and the call stays virtual, so the window's own override decides the next widget.
    static void next(QWidget *window) { (window->*(&FocusChain::focusNextPrevChild))(true); }
};

// A box that shows a value the user cannot change.
bool isReadOnlyBox(const QWidget *w) {
    if (const auto *edit = qobject_cast<const QLineEdit *>(w)) return edit->isReadOnly();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w)) return memo->isReadOnly();
    return false;
}

// Moves the focus on as Tab does, past read-only boxes, so Enter reaches every field that
// takes input in screen order.
void moveToNextEditable(QWidget *window) {
    QWidget *start = window->focusWidget();
    // The 500-step cap ends the walk even if the chain never comes back to the widget it started
    // from.
    for (int step = 0; step < 500; ++step) {
        FocusChain::next(window);
        QWidget *now = window->focusWidget();
        // Stops when nothing has the focus, when the walk is back at the start (every other stop
        // was read-only), or on a widget that is not a read-only box, such as a button or an
        // editable field.
        if (!now || now == start || !isReadOnlyBox(now)) return;
    }
}

class EnterMovesFocus : public QObject {
public:
    // `target` is a window, or a control whose Enter is taken before it sees it.
    EnterMovesFocus(QWidget *target, EnterOnButton onButton)
        : QObject(target), m_target(target), m_onButton(onButton) {}

protected:
    // On a window it sees the key presses sent to it and those its controls left unhandled.
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Every other event, and key presses meant for the target's children, pass on untouched
        // because false is returned.
        if (watched != m_target || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        auto *button = qobject_cast<QPushButton *>(m_target->focusWidget());
        if (button && m_onButton == EnterOnButton::Press)
            button->click();
        else
            moveToNextEditable(m_target->window());
        // True consumes the key, so the target never handles it itself; on a combo this is what
        // keeps the completer from taking Enter.
        return true;
    }

private:
    QWidget *m_target;
    EnterOnButton m_onButton;
};

} // namespace

void InstallEnterMovesFocus(QWidget *window, EnterOnButton onButton) {
    // The filter is a child of the window, so it is deleted along with it.
    window->installEventFilter(new EnterMovesFocus(window, onButton));
}

void EnterLeavesCombo(QComboBox *combo) {
    combo->installEventFilter(new EnterMovesFocus(combo, EnterOnButton::MoveOn));
}

// --- Field exits ------------------------------------------------------------------------------

TFieldExits::TFieldExits(QWidget *window, Timing timing)
    : QObject(window), m_window(window), m_timing(timing) {}

void TFieldExits::watch(QWidget *field, std::function<bool()> check) {
    // Only one check is kept per field, and a second watch of the same field replaces the first.
    m_checks.insert(field, std::move(check));
    field->installEventFilter(this);
}

bool TFieldExits::runPending() {
    QWidget *field = m_pending;
    // m_pending is cleared before the check runs, so a second call from inside the check or from a
    // queued timer finds nothing left and passes.
    m_pending = nullptr;
    return run(field);
}

void TFieldExits::forgetPending() {
    m_pending = nullptr;
}

void TFieldExits::onClick(QAbstractButton *button, std::function<void()> action) {
    connect(button, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
        // The action runs only when no check was waiting or that check passed.
        if (runPending()) action();
    });
}

bool TFieldExits::run(QWidget *field) {
    // Passes without checking when there is no field, a check is already running, the window is
    // hidden, or the field is disabled.
    if (!field || m_running || !m_window->isVisible() || !field->isEnabled()) return true;
    // While m_running is set, eventFilter ignores the focus-outs caused by the check's message box
    // or by ReturnToField.
    m_running = true;
    const auto check = m_checks.value(field);
    const bool ok = !check || check();
    m_running = false;
    return ok;
}

bool TFieldExits::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::FocusOut || m_running) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
    auto *field = qobject_cast<QWidget *>(watched);
    if (m_timing == Timing::AtOnce) {
        // The check's result is not used here, and false lets the focus-out go on to the field.
        run(field);
        return false;
    }
    // When a second field is left before the timer fires, the first field's check runs now so that
    // it is not lost.
    if (m_pending && m_pending != field) runPending();
    m_pending = field;
    // Each focus-out queues its own timer, and any timer after the first finds m_pending empty.
    // The QPointer also empties it if the field is deleted before then.
    QTimer::singleShot(0, this, [this] { runPending(); });
    return false;
}

bool RefuseField(QWidget *field, const QString &message) {
    ShowMessage(message);
    return ReturnToField(field);
}

bool ReturnToField(QWidget *field) {
    // Climbs to the field's window, and at every tab widget on the way brings forward the page
    // holding the field, so nested tabs all open on it.
    for (QWidget *w = field->parentWidget(); w; w = w->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(field)) tabs->setCurrentIndex(i);
        if (w->isWindow()) break;
    }
    field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field)) edit->selectAll();
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    // Returns false so that a check can end with return ReturnToField(field).
    return false;
}

// --- The changed flag -------------------------------------------------------------------------

void MarkDataChanged() {
    G().gDataChanged = 1;
}

void WatchChanges(QWidget *field, ChangeSource source, std::function<void()> changed) {
    const auto call = [changed = std::move(changed)] { changed(); };
    const bool user = source == ChangeSource::User;
    // textEdited fires only for typing, while textChanged also fires for setText.
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        if (user)
            QObject::connect(edit, &QLineEdit::textEdited, edit, call);
        else
            QObject::connect(edit, &QLineEdit::textChanged, edit, call);
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        if (user) {
            // activated fires only for a choice made by the user, and typing into an editable
            // combo is caught through its line edit.
            QObject::connect(combo, &QComboBox::activated, combo, call);
            if (combo->lineEdit())
                QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, call);
        } else if (combo->isEditable()) {
            // The text of an editable combo can change without its index changing, so
            // editTextChanged is watched there.
            QObject::connect(combo, &QComboBox::editTextChanged, combo, call);
        } else {
            QObject::connect(combo, &QComboBox::currentIndexChanged, combo, call);
        }
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) {
        // A memo tells no typed change apart: its loads run under the tracker's silence.
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, call);
    } else if (auto *button = qobject_cast<QAbstractButton *>(field)) {
        // clicked comes from the user or click(), while toggled also follows setChecked. A widget
        // of any other type gets no connection.
        if (user)
            QObject::connect(button, &QAbstractButton::clicked, button, call);
        else
            QObject::connect(button, &QAbstractButton::toggled, button, call);
    }
}

TChangeTracker::TChangeTracker(QObject *parent, Scope scope) : QObject(parent), m_scope(scope) {}

void TChangeTracker::watch(QWidget *field, ChangeSource source, int group) {
    WatchChanges(field, source, [this, group] { mark(group); });
}

void TChangeTracker::mark(int group) {
    if (silenced()) return;
    // Each group is one bit of the unsigned mask, so groups run from 0 to 31. For example, group 2
    // sets bit value 4.
    m_groups |= 1u << group;
    if (m_scope == Scope::Global) MarkDataChanged();
}

bool TChangeTracker::changed() const {
    // In the Global scope the answer is the shared flag, which MarkDataChanged or any other Global
    // tracker may have raised. In the Private scope it is only this tracker's groups.
    return m_scope == Scope::Global ? G().gDataChanged != 0 : m_groups != 0;
}

void TChangeTracker::clear() {
    m_groups = 0;
    // In the Global scope clearing also lowers the shared flag for every other Global tracker.
    if (m_scope == Scope::Global) G().gDataChanged = 0;
}

// --- Yes/No questions -------------------------------------------------------------------------

QString YesNoQuestion(const QString &question, const QString &yes, const QString &no) {
    return question + QStringLiteral("\r【はい】:") + yes + QStringLiteral("\r【いいえ】:") + no;
}

bool AskYesNoQuestion(const QString &question, const QString &yes, const QString &no,
                      const QString &caption) {
    return AskYesNo(YesNoQuestion(question, yes, no), caption);
}

bool AskStayOnChangedData(const QString &leaving) {
    return AskYesNoQuestion(QStringLiteral("ﾃﾞｰﾀが変更されています。"),
                            QStringLiteral("戻ります。"), leaving, kCaptionConfirm);
}

bool AskReloadChangedData() {
    return AskYesNo(kAskReloadChanged, kCaptionConfirm);
}

bool AskDeleteData(const QString &caption) {
    return AskYesNoQuestion(QStringLiteral("ﾃﾞｰﾀを削除しますか？"), QStringLiteral("削除します。"),
                            QStringLiteral("戻ります。"), caption);
}
