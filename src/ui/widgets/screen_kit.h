#pragma once
// The pieces every screen is built from: named buttons, edit boxes and combo boxes made one
// way, a busy cursor for long steps, and the size rule that keeps every screen on a small
// laptop display.

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QSize>
#include <QString>
#include <array>
#include <initializer_list>
#include <vector>

class QAbstractItemModel;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QPlainTextEdit;
class QTableWidget;
class QValidator;
class QWidget;

// A push button with its object name. Enter on it presses it (or moves on, as the window's
// Enter rule says); it never becomes the dialog's default button.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption);
// The row of a screen's buttons, kept to the right in the given order, each at least
// `minimumWidth` wide (0: as wide as its caption needs).
QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons, int minimumWidth = 88);

// Shows a stored text whole. The box's limit binds what is typed only; a longer stored text
// (an import brings any length) is shown and saved as it is.
void ShowStoredText(QLineEdit *edit, const QString &text);

enum class Align { Left, Right, Center };
// A one-line edit box with its object name, a limit of typed characters (0: none; see
// LimitTypedLength) and an alignment: right for codes, amounts, rates and date parts, centre
// for short code and year boxes.
QLineEdit *MakeEdit(QWidget *parent, const char *name, int maxLength = 0,
                    Align align = Align::Left);

// At most `limit` characters (not UTF-16 units: a character outside the basic plane counts
// once and is never cut in two) can be typed into the box. A longer text that the program or
// an item list puts into it (a formatted amount, a stored value, a "code : name" item) is shown
// whole and may still be edited down. `allowed`, when given, also decides what may be typed;
// the box takes ownership of it.
void LimitTypedLength(QLineEdit *edit, int limit, QValidator *allowed = nullptr);
// The limit LimitTypedLength set (0: none).
int TypedLimit(const QLineEdit *edit);
// The same for a memo: an edit that would take it beyond `limit` characters is taken back
// whole. ShowStoredText puts a stored text of any length into it.
void LimitTypedLength(QPlainTextEdit *memo, int limit);
void ShowStoredText(QPlainTextEdit *memo, const QString &text);

// A combo box with its object name. An editable one takes typed text as it is: typing never
// adds an item and no completer guesses.
QComboBox *MakeCombo(QWidget *parent, const char *name, bool editable);
// An editable combo box that offers every employee of the company, its items from `items`.
// Its width comes from a typical "code：name" text, not from its items: measuring each of
// 100,000 texts would hold up the first showing of its screen by a second.
QComboBox *MakeEmployeeCombo(QWidget *parent, const char *name, QAbstractItemModel *items,
                             int minimumWidth);

// The colour of a box the user may not change ("sky blue").
inline constexpr QRgb kLockedColour = 0xffa6caf0;
// Paints a box the user may not change (read-only or disabled) in kLockedColour, or gives it
// back its normal colour.
void ShowLocked(QWidget *field, bool locked);

// The boxes of numbered items (edits[1..last]) show texts[1..last], or give them back.
template <size_t N, size_t M>
void ShowTexts(const std::array<QLineEdit *, N> &edits, const std::array<QString, M> &texts,
               int last) {
    for (int n = 1; n <= last; ++n)
        edits[n]->setText(texts[n]);
}
template <size_t N, size_t M>
void ReadTexts(const std::array<QLineEdit *, N> &edits, std::array<QString, M> &texts, int last) {
    for (int n = 1; n <= last; ++n)
        texts[n] = edits[n]->text();
}

// Sets the items of a combo box without announcing the change.
void SetComboItems(QComboBox *combo, const QStringList &items);

// A read-only list of records, chosen by row: one row selected at a time, white on blue also
// while the list has no focus, headings that do not react to clicks. `widths` are the
// columns' widths; the first is also the narrowest a column can be made.
QTableWidget *MakeRecordList(QWidget *parent, const char *name, const QStringList &headings,
                             const std::vector<int> &widths, Qt::Alignment headingAlignment);
// Makes a record list wide enough for its columns (`widths`) and its vertical scroll bar, and
// tall enough for its headings and `rows` rows.
void FitRecordList(QTableWidget *list, const std::vector<int> &widths, int rows);

// Tab goes from each widget to the one after it.
void ChainTabOrder(const QList<QWidget *> &widgets);

// The largest size a screen opens at: a 1280x720 display (a common office laptop with display
// scaling) less the title bar, the window frame and the task bar.
inline constexpr QSize kScreenBudget(1260, 640);
// Sizes a window to `preferred`, kept within kScreenBudget and the available screen.
void SizeToFit(QWidget *window, QSize preferred);

// Shows the busy cursor while a long step runs (nothing without a GUI application).
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;

private:
    bool m_set = false;
};
