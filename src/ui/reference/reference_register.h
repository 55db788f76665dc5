#pragma once
// What the registers of reference data share: a dialog around one code box, the list of codes
// with the position of the shown code and the four moves through it, the changed flag, and the
// checks before saving, deleting, moving and closing.

#include "register_kit.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class TChangeTracker;
class TFieldExits;
struct TCodeName;

class TReferenceRegister : public QDialog {
    Q_OBJECT
public:
    ~TReferenceRegister() override;

    // 0 nothing loaded, 1 the current code has no record, 2 it has one.
    int editMode() const { return m_editMode; }
    int currentCode() const { return m_current; }

public slots:
    void btnCloseClick();
    void btnFirstClick() { move(Move::First); }
    void btnBackClick() { move(Move::Back); }
    void btnNextClick() { move(Move::Next); }
    void btnLastClick() { move(Move::Last); }
    void reject() override;

protected:
    // `noCode` is shown when saving or deleting without a code, `zeroCode` when 0 is typed.
    TReferenceRegister(QWidget *parent, const char *name, const QString &title,
                       const QString &noCode, const QString &zeroCode);

    virtual void move(Move target) = 0;
    // The field the focus goes back to when the user stays on changed data.
    virtual QWidget *firstField() const = 0;

    // The caption, the code box (typing in it or picking an item marks it for `exit`, which
    // a pick calls at once) and the move bar.
    QHBoxLayout *makeCodeRow(const QString &caption, const char *name, int maxLength, int width,
                             std::function<bool()> exit);
    // The four buttons at the foot; closing calls btnCloseClick.
    TRegisterButtons makeButtons(const char *cancelName, std::function<void()> onAdd,
                                 std::function<void()> onDlt, std::function<void()> onCancel);

    // Leaving the code box after a typed or picked code: an empty box chooses nothing (and
    // clears the changed flag when `clearOnEmpty`), a refused text keeps the focus, a code
    // goes to `choose`. False when refused.
    bool leaveCodeBox(bool clearOnEmpty, const std::function<void(int)> &choose);
    // Forgets a pending field check and empties the code box without counting as a change.
    void clearCode();
    // Shows `text` in the code box without counting as a change.
    void showCode(const QString &text);
    // Lists these codes in the code box, which keeps its text, and their count.
    void listCodes(const std::vector<TCodeName> &list);

    // A code has been chosen and the code box shows it; otherwise the message is shown and the
    // focus goes to the box. Code 0 (shown when the company has none) is none.
    bool codeGiven();
    // The checks and the question before a delete; `needsRecord`: only a loaded code.
    bool deleteConfirmed(bool needsRecord);
    // True when the data changed and the user stays (the focus goes back to the first field).
    bool stayOnChanges(Move target);
    // The index in m_codes a move goes to; -1 when it goes nowhere or the box's text is refused.
    int moveIndex(Move target);

    TFieldExits *m_exits = nullptr;
    TChangeTracker *m_changes = nullptr;
    QComboBox *m_codeBox = nullptr;
    QLineEdit *m_txtCureentNo = nullptr;
    QLineEdit *m_txtLastNo = nullptr;

    std::vector<int> m_codes;
    int m_current = 0;
    int m_position = 0; // from 1; 0 when the current code is not listed
    int m_editMode = 0;
    bool m_codeTyped = false;

private:
    QString m_msgNoCode;
    QString m_msgZeroCode;
};
