/*
 * Shared pieces of the coded-data registers. MoveIndex turns a move and the shown code into a
 * position in an ascending code list, and MoveIndexFromBox supplies that code from the code box
 * through ReadCodeBox. MakeMoveBar and MakeRegisterButtons build the navigation row and the foot
 * row, sending most clicks through TFieldExits. The number readers strip commas, treat an empty
 * box as 0 and hand a bad text to RefuseField. Code-box rewrites run while the change tracker is
 * silenced.
 */
#include "register_kit.h"

#include "form_helpers.h"
#include "screen_kit.h"
#include "utilities.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

QString MoveTarget(Move move) {
    switch (move) {
    case Move::First:
        return QStringLiteral("最初のデータ　へ。");
    case Move::Back:
        return QStringLiteral("前のデータ　へ。");
    case Move::Next:
        return QStringLiteral("次のデータ　へ。");
    case Move::Last:
        break;
    }
    // Move::Last breaks out of the switch to reach this return, which also serves any value
    // outside the four.
    return QStringLiteral("最後のデータ　へ。");
}

int MoveIndex(const std::vector<int> &codes, std::optional<int> shown, Move move) {
    const int count = static_cast<int>(codes.size());
    // An empty list gives -1 for every move, before any index is formed.
    if (count == 0) return -1;
    const int last = count - 1;
    const auto position = [&codes](int code) {
        const auto it = std::find(codes.begin(), codes.end(), code);
        return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
    };
    // With codes {3,5,9}: shown 5 gives Back 0 and Next 2; shown 3 gives Back -1; an absent 4
    // gives Back 0 and Next 2; no shown code gives Back 0 and Next 2.
    switch (move) {
    case Move::First:
        return 0;
    case Move::Last:
        return last;
    case Move::Back: {
        if (!shown) return 0;
        if (*shown == codes.front()) return -1;
        const int p = position(*shown);
        return p < 0 ? 0 : p - 1;
    }
    case Move::Next: {
        if (!shown) return last;
        if (*shown == codes.back()) return -1;
        const int p = position(*shown);
        return p < 0 ? last : p + 1;
    }
    }
    return -1;
}

QHBoxLayout *MakeMoveBar(QWidget *parent, TFieldExits *exits, std::function<void(Move)> onMove,
                         QLineEdit *&currentNo, QLineEdit *&lastNo) {
    currentNo = MakeEdit(parent, "txtCureentNo", 0, Align::Right);
    lastNo = MakeEdit(parent, "txtLastNo", 0, Align::Right);
    // Both boxes only display the position, so they are read-only and Tab skips them.
    for (QLineEdit *e : {currentNo, lastNo}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(50);
    }
    auto *bar = new QHBoxLayout;
    bar->addWidget(currentNo);
    bar->addWidget(new QLabel(QStringLiteral("/"), parent));
    bar->addWidget(lastNo);
    bar->addSpacing(8);
    const struct {
        const char *name;
        QStyle::StandardPixmap icon;
        const char *tip;
        Move move;
    } moves[] = {
        {"btnFirst", QStyle::SP_MediaSkipBackward, "最初", Move::First},
        {"btnBack", QStyle::SP_MediaSeekBackward, "前", Move::Back},
        {"btnNext", QStyle::SP_MediaSeekForward, "次", Move::Next},
        {"btnLast", QStyle::SP_MediaSkipForward, "最後", Move::Last},
    };
    for (const auto &m : moves) {
        QPushButton *b = MakeButton(parent, m.name, QString());
        b->setIcon(parent->style()->standardIcon(m.icon));
        b->setToolTip(QString::fromUtf8(m.tip));
        b->setFixedWidth(36);
        // The lambda copies onMove and this button's move, so each button keeps its own Move after
        // the local array is gone.
        exits->onClick(b, [onMove, move = m.move] { onMove(move); });
        bar->addWidget(b);
    }
    bar->addStretch();
    return bar;
}

CodeText ReadCodeBox(QComboBox *box, const QString &zeroRefusal, int &code) {
    // Reset first, so a caller sees 0 after Empty or Refused.
    code = 0;
    const QString text = box->currentText().trimmed();
    if (text.isEmpty()) return CodeText::Empty;
    bool ok = false;
    // For an item such as "12 : name" only "12" is converted; a text such as "abc" fails toInt and
    // is refused.
    const int value = TextBeforeSpace(text).toInt(&ok);
    if (!ok) {
        RefuseField(box, kMsgNotNumber);
        return CodeText::Refused;
    }
    if (value == 0) {
        RefuseField(box, zeroRefusal);
        return CodeText::Refused;
    }
    code = value;
    return CodeText::Code;
}

void ShowCodeText(QComboBox *box, const QString &text) {
    // Deselecting first leaves the edit text set next unbound to any item.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void ReplaceCodeItems(QComboBox *box, const QStringList &items, TChangeTracker &changes) {
    const auto quiet = changes.silence();
    // The text is taken before SetComboItems clears the box, then put back; `quiet` covers both
    // steps until the function returns.
    const QString shown = box->currentText();
    SetComboItems(box, items);
    ShowCodeText(box, shown);
}

TRegisterButtons MakeRegisterButtons(QWidget *parent, TFieldExits *exits, const char *cancelName,
                                     std::function<void()> onAdd, std::function<void()> onDlt,
                                     std::function<void()> onCancel,
                                     std::function<void()> onClose) {
    TRegisterButtons b;
    b.add = MakeButton(parent, "btnAdd", QStringLiteral("登　録"));
    b.dlt = MakeButton(parent, "btnDlt", QStringLiteral("削　除"));
    b.cancel = MakeButton(parent, cancelName, QStringLiteral("ｷｬﾝｾﾙ"));
    b.close = MakeButton(parent, "btnClose", QStringLiteral("閉じる"));
    exits->onClick(b.add, std::move(onAdd));
    exits->onClick(b.dlt, std::move(onDlt));
    exits->onClick(b.cancel, std::move(onCancel));
    // Close bypasses exits and uses parent as the connection context, so the slot is dropped with
    // the parent.
    QObject::connect(b.close, &QPushButton::clicked, parent, std::move(onClose));
    b.row = new QHBoxLayout;
    b.row->addStretch();
    for (QPushButton *button : {b.add, b.dlt, b.cancel, b.close}) {
        button->setMinimumWidth(88);
        b.row->addWidget(button);
    }
    return b;
}

bool CheckNumberBox(QLineEdit *box, int limit) {
    const QString message = CheckNumText(box->text().trimmed(), limit);
    // An empty message means the text passed; otherwise the result is whatever RefuseField
    // returns.
    return message.isEmpty() || RefuseField(box, message);
}

bool CheckWholeNumberBox(QLineEdit *box, int limit) {
    if (!CheckNumberBox(box, limit)) return false;
    int value = 0;
    // After the length check passes, ReadWholeNumber refuses what toInt cannot read, such as
    // "1.5"; the value read is discarded.
    return ReadWholeNumber(box, value);
}

bool ReadWholeNumber(QLineEdit *box, int &value) {
    value = 0;
    QString text = box->text().trimmed();
    // "1,234" becomes 1234; a value beyond the int range also fails toInt and is refused.
    text.remove(QLatin1Char(','));
    if (text.isEmpty()) return true;
    bool ok = false;
    value = text.toInt(&ok);
    if (ok) return true;
    value = 0;
    return RefuseField(box, kMsgNotNumber);
}

bool ReadNumber(QLineEdit *box, double &value) {
    value = 0.0;
    QString text = box->text().trimmed();
    text.remove(QLatin1Char(','));
    if (text.isEmpty()) return true;
    bool ok = false;
    value = text.toDouble(&ok);
    if (ok && std::isfinite(value)) return true;
    value = 0.0;
    return RefuseField(box, kMsgNotNumber);
}

int MoveIndexFromBox(QComboBox *box, const QString &zeroRefusal, const std::vector<int> &codes,
                     Move move, TChangeTracker &changes) {
    std::optional<int> shown;
    // Only Back and Next depend on the shown code. An empty box leaves it unset, so Back goes to
    // the first code and Next to the last.
    if ((move == Move::Back || move == Move::Next) && !box->currentText().trimmed().isEmpty()) {
        int code = 0;
        if (ReadCodeBox(box, zeroRefusal, code) != CodeText::Code) return -1;
        const auto quiet = changes.silence();
        // For example, "12 : name" is shown again as "12".
        ShowCodeText(box, QString::number(code));
        shown = code;
    }
    return MoveIndex(codes, shown, move);
}
