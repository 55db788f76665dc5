/*
 * Builds and runs an editable grid for a code list. Column 0 holds read-only row numbers, and
 * columns 1 onward hold the list's columns, with column 1 being the integer code. A delegate
 * shapes each cell editor and sends Enter from an open editor through the same enter() step as
 * Enter on the grid. That step moves right, then down, then appends a row with the next code.
 * check() validates the rows that have a code before values() turns them into typed rows.
 * TListScreen loads the list together with a stamp, saves through that stamp, and loads again
 * after a successful save.
 */
#include "list_grid.h"

#include "form_helpers.h"
#include "list_store.h"
#include "message_seam.h"
#include "screen_kit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Editors of the list's columns: direct input for codes and counts, Japanese for texts.
// Enter in an editor commits the cell and moves on as Enter on the grid does.
class ListDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the grid's own column vector rather than a copy, so column settings are
    // read from the grid each time an editor is made.
    ListDelegate(TListGrid *grid, const std::vector<ListColumn> &columns)
        : QStyledItemDelegate(grid), m_grid(grid), m_columns(columns) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Grid column c+1 maps to m_columns[c]. Column 0, the row numbers, gives c = -1 and keeps
        // the default editor untouched.
        const int c = index.column() - 1;
        // Only line editors are shaped; any other editor type is returned as the base class made
        // it.
        if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && c >= 0) {
            edit->setAlignment(m_columns[c].right ? Qt::AlignRight : Qt::AlignLeft);
            // Non-Japanese columns (codes, counts) ask the input method for Latin digits, so
            // typing there starts in direct input.
            if (!m_columns[c].japanese)
                edit->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferNumbers);
        }
        return editor;
    }

protected:
    // The commit is emitted before closeEditor so the typed text reaches the item. enter() runs
    // after the editor is closed, so the move starts from the committed cell. Returning true keeps
    // the key from both the editor and the default handling.
    bool eventFilter(QObject *object, QEvent *event) override {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->enter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TListGrid *m_grid;
    const std::vector<ListColumn> &m_columns;
};

// Trims, then parses as int: "  12 " gives 12 and true, while "1.5" or "" gives false. value is
// written even when parsing fails.
bool isInteger(const QString &text, int &value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}
} // namespace

// The column count is the list's columns plus one for the row numbers, and the headings begin with
// an empty label over that column. Heading clicks are turned off, and only one cell at a time can
// be selected.
TListGrid::TListGrid(QWidget *parent, std::vector<ListColumn> columns, ListRules rules, int maxRows)
    : QTableWidget(parent), m_columns(std::move(columns)), m_rules(std::move(rules)),
      m_maxRows(maxRows) {
    setObjectName(QStringLiteral("StringGrid1"));
    setColumnCount(static_cast<int>(m_columns.size()) + 1);
    QStringList headings{QString()};
    for (const ListColumn &c : m_columns)
        headings << c.heading;
    setHorizontalHeaderLabels(headings);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // The 30 pixels for the row-number column match the 30 that TListScreen starts from when it
    // sizes itself.
    setColumnWidth(0, 30);
    for (int c = 1; c <= static_cast<int>(m_columns.size()); ++c)
        setColumnWidth(c, m_columns[c - 1].width);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new ListDelegate(this, m_columns));
}

void TListGrid::setRow(int row, const QStringList &texts) {
    // The row number is shown 1-based and is only enabled, so it can be neither edited nor
    // selected. The button colour sets it apart from the editable cells.
    auto *number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignCenter);
    number->setFlags(Qt::ItemIsEnabled);
    number->setBackground(palette().button());
    setItem(row, 0, number);
    for (int c = 1; c <= static_cast<int>(m_columns.size()); ++c) {
        // texts.value gives an empty string for a missing index, so a short list leaves the
        // remaining cells empty.
        auto *cell = new QTableWidgetItem(texts.value(c - 1));
        cell->setTextAlignment((m_columns[c - 1].right ? Qt::AlignRight : Qt::AlignLeft) |
                               Qt::AlignVCenter);
        setItem(row, c, cell);
    }
}

void TListGrid::setRows(const std::vector<QStringList> &rows) {
    // clearContents deletes the items but keeps the row count, which is set to the new size just
    // below.
    clearContents();
    if (rows.empty()) {
        setRowCount(1);
        // The placeholder row gets code 1 plus each later column's emptyValue; the code column's
        // own emptyValue is not used.
        QStringList first{QStringLiteral("1")};
        for (size_t c = 1; c < m_columns.size(); ++c)
            first << m_columns[c].emptyValue;
        setRow(0, first);
    } else {
        setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < rowCount(); ++r)
            setRow(r, rows[r]);
    }
    // Column 2 is the first column after the code, or column 1 when the list has only a code. For
    // example, a list of one column gives qMin(2, 1) = 1.
    setCurrentCell(0, qMin(2, columnCount() - 1));
}

// item() is null for a cell that was never filled, and such a cell reads as empty.
QString TListGrid::cellText(int row, int column) const {
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void TListGrid::setCellText(int row, int column, const QString &text) {
    // A cell without an item is left alone rather than created.
    if (QTableWidgetItem *cell = item(row, column)) cell->setText(text);
}

// Enter and Return on the grid itself, with no editor open, go to enter(); every other key keeps
// the table's own behaviour.
void TListGrid::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enter();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Does nothing without a current cell or on the row-number column. With 3 list columns, Enter
// moves column 1 to 2 to 3, then to column 2 of the next row. In column 3 of the last row it
// appends a row, unless the row count has reached m_maxRows; in that case Enter does nothing.
void TListGrid::enter() {
    const int row = currentRow();
    const int column = currentColumn();
    const int last = static_cast<int>(m_columns.size());
    if (row < 0 || column < 1) return;
    if (column < last) {
        setCurrentCell(row, column + 1);
    } else if (row + 1 < rowCount()) {
        setCurrentCell(row + 1, qMin(2, last));
    } else if (m_maxRows == 0 || rowCount() < m_maxRows) {
        appendRow();
    }
}

// The new code is the current row's code plus one: a last row with code 7 gives a new row with
// code 8. Its other cells take each column's newValue.
void TListGrid::appendRow() {
    const int row = currentRow();
    int code = 0;
    if (!isInteger(cellText(row, 1), code)) {
        refuse(row, 1, m_rules.codeNotInteger); // there is no next code to give
        return;
    }
    QStringList texts{QString::number(code + 1)};
    for (size_t c = 1; c < m_columns.size(); ++c)
        texts << m_columns[c].newValue;
    setRowCount(rowCount() + 1);
    setRow(rowCount() - 1, texts);
    // The cursor lands where setRows puts it: column 2 of the new row, or column 1 for a code-only
    // list.
    setCurrentCell(rowCount() - 1, qMin(2, static_cast<int>(m_columns.size())));
}

// Makes the refused cell current so the user sees which one it is, then shows the message; check()
// returns whatever RefuseField returns.
bool TListGrid::refuse(int row, int column, const QString &message) {
    setCurrentCell(row, column);
    return RefuseField(this, message);
}

// Rows with an empty code are skipped, just as values() leaves them out of the save. Each coded
// row is checked in this order: integer code, name given, count in range, then uniqueness against
// every other coded row. The first refusal ends the check.
bool TListGrid::check() {
    const ListRules &rules = m_rules;
    const auto hasCode = [this](int r) { return !cellText(r, 1).isEmpty(); };
    for (int r = 0; r < rowCount(); ++r) {
        if (!hasCode(r)) continue;
        int code = 0;
        if (!isInteger(cellText(r, 1), code)) return refuse(r, 1, rules.codeNotInteger);
        if (cellText(r, rules.nameColumn).isEmpty())
            return refuse(r, rules.nameColumn, rules.nameMissing);
        if (rules.countColumn > 0) {
            const QString text = cellText(r, rules.countColumn).trimmed();
            int count = 0;
            // An empty count leaves count at 0 and is still range-checked: with countLow 1 an
            // empty cell is refused, with countLow 0 it passes. Text such as "abc" is refused
            // outright.
            if ((!text.isEmpty() && !isInteger(text, count)) || count < rules.countLow ||
                count > rules.countHigh)
                return refuse(r, rules.countColumn, rules.countRefused);
        }
        // Each pair of rows is compared from both sides, but the first refusal falls on the upper
        // row of the pair, because r runs from the top.
        for (int s = 0; s < rowCount(); ++s) {
            if (s == r || !hasCode(s)) continue;
            int other = 0;
            // Codes match only if the other row's code also parses. A non-integer code in a later
            // row is refused once the outer loop reaches that row.
            if (isInteger(cellText(s, 1), other) && other == code)
                return refuse(r, 1, rules.duplicateCode);
            // Names are compared as exact texts, so a difference in case or spacing makes two
            // names different.
            if (cellText(s, rules.nameColumn) == cellText(r, rules.nameColumn))
                return refuse(r, rules.nameColumn, rules.duplicateName);
        }
    }
    return true;
}

// Selects rows as check() does, leaving out rows whose code is empty. Integer columns are trimmed
// and converted with toInt, which gives 0 for text that does not parse. Other columns keep their
// exact text.
std::vector<QVariantList> TListGrid::values() const {
    std::vector<QVariantList> rows;
    for (int r = 0; r < rowCount(); ++r) {
        if (cellText(r, 1).isEmpty()) continue;
        QVariantList row;
        for (int c = 1; c <= static_cast<int>(m_columns.size()); ++c) {
            const QString text = cellText(r, c);
            if (m_columns[c - 1].integer)
                row << text.trimmed().toInt();
            else
                row << text;
        }
        rows.push_back(row);
    }
    return rows;
}

// The width starts at 30 for the row-number column and adds each column's width before the columns
// are moved into the grid. The grid's minimum adds 24 to that, and the window's starting size adds
// 60, at a height of 360.
TListScreen::TListScreen(QWidget *parent, const char *name, const QString &caption,
                         const ListTable &table, std::vector<ListColumn> columns, ListRules rules,
                         int maxRows)
    : QDialog(parent), m_table(table) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    int width = 30;
    for (const ListColumn &c : columns)
        width += c.width;
    m_grid = new TListGrid(this, std::move(columns), std::move(rules), maxRows);
    m_grid->setMinimumWidth(width + 24);
    auto *btnAdd = MakeButton(this, "btnAdd", QStringLiteral("登　録"));
    auto *btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));
    connect(btnAdd, &QPushButton::clicked, this, &TListScreen::btnAddClick);
    connect(btnClose, &QPushButton::clicked, this, &TListScreen::btnCloseClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    SizeToFit(this, QSize(width + 60, 360));
}

// The stamp records the stored rows as this load sees them before the rows are read, and SaveList
// is handed that stamp to detect a conflict. Each call refreshes both the stamp and the grid.
void TListScreen::prepare() {
    StampList(m_table, m_stamp);
    m_grid->setRows(LoadList(m_table));
    m_grid->setFocus();
}

// Nothing is saved unless every coded row passes check(). After a successful save the list is
// loaded again, so the grid shows the stored rows and the stamp matches them for the next save.
void TListScreen::btnAddClick() {
    if (!m_grid->check()) return;
    // A failed save has shown its message and changed nothing; the grid keeps what was typed.
    // Rows another user changed meanwhile are not overwritten: 【はい】 shows the list as
    // stored now, 【いいえ】 keeps what was typed (saving it stays refused).
    if (!SaveList(m_table, m_grid->values(), &m_stamp)) {
        if (m_stamp.conflicted() && AskReloadChangedData()) prepare();
        return;
    }
    Notify(kNoticeSaved);
    prepare();
}

// Closes without saving and without asking, whatever has been typed.
void TListScreen::btnCloseClick() {
    reject();
}
