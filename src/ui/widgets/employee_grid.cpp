/*
 * EmployeeGridModel holds one row of cell texts per employee code (sco). It keeps the rows ordered
 * by the chosen column, with the code as tie-break, writes each row's 1-based number into column 0
 * and maps each code to that number. EmployeeGridDelegate paints cells plainly, filling the
 * current row blue when highlighting is on. TEmployeeGrid joins the two and reports rows 1-based.
 * Its m_quiet flag keeps rowChosen silent while the code itself reorders, reloads or moves the
 * current row. TGradeFilter offers grades 0 to 9 as radio buttons, where 0 means all.
 */
#include "employee_grid.h"

#include <QButtonGroup>
#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// What a cell is sorted by: empty cells first, then numbers by value, then texts.
struct SortKey {
    // Comparisons use this declaration order, so empty cells come before numbers and numbers
    // before texts.
    enum Kind { Empty, Number, Text } kind = Empty;
    double number = 0.0;
    QString text;
};

SortKey sortKey(const QString &cell) {
    SortKey key;
    const QString text = cell.trimmed();
    if (text.isEmpty()) return key;
    QString digits = text;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (ok && std::isfinite(value)) {
        key.kind = SortKey::Number;
        key.number = value;
    } else {
        key.kind = SortKey::Text;
        key.text = text;
    }
    return key;
}

} // namespace

EmployeeGridModel::EmployeeGridModel(QStringList titles, QObject *parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles)) {}

// New rows are put in the current sort order before the views are told of the reset.
void EmployeeGridModel::setRows(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    applyOrder();
    endResetModel();
}

int EmployeeGridModel::rowOfCode(EmployeeCode code) const {
    // Returns 0 when the code is not in the list.
    return m_rowOfCode.value(code, 0);
}

void EmployeeGridModel::sort(int column, Qt::SortOrder order) {
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The current row and any other kept index stay on their employee.
    const QModelIndexList before = persistentIndexList();
    std::vector<EmployeeCode> codes;
    codes.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex &i : before)
        codes.push_back(m_rows[static_cast<size_t>(i.row())].sco);
    applyOrder();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(rowOfCode(codes[static_cast<size_t>(i)]) - 1, before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void EmployeeGridModel::applyOrder() {
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const int column = m_sortColumn;
    std::vector<SortKey> keys;
    // Column 0 holds the row number, so column 0 or a negative column orders by code alone.
    if (column > 0) {
        keys.reserve(m_rows.size());
        for (const Row &r : m_rows)
            keys.push_back(sortKey(r.cells.value(column)));
    }
    // Texts compare by Japanese collation rather than by code points.
    QCollator collator{QLocale(QLocale::Japanese)};
    const auto less = [&](size_t a, size_t b) {
        if (column > 0) {
            const SortKey &x = keys[a], &y = keys[b];
            if (x.kind != y.kind) return x.kind < y.kind;
            if (x.kind == SortKey::Number && x.number != y.number) return x.number < y.number;
            if (x.kind == SortKey::Text)
                if (const int c = collator.compare(x.text, y.text); c != 0) return c < 0;
        }
        // Ties fall back on the code. For example, two rows both showing 100 with codes 7 and 3
        // put 3 first.
        return m_rows[a].sco < m_rows[b].sco;
    };
    // Descending order reverses the whole comparison, code tie-break included, so ties then run
    // from the highest code down.
    if (m_sortOrder == Qt::DescendingOrder)
        std::sort(order.begin(), order.end(), [&less](size_t a, size_t b) { return less(b, a); });
    else
        std::sort(order.begin(), order.end(), less);

    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (const size_t i : order)
        sorted.push_back(std::move(m_rows[i]));
    m_rows = std::move(sorted);
    m_rowOfCode.clear();
    m_rowOfCode.reserve(static_cast<qsizetype>(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row &r = m_rows[i];
        const int number = static_cast<int>(i) + 1;
        // Column 0 is created if missing and renumbered after every reorder, so row numbers always
        // read 1, 2, 3… down the shown order.
        if (r.cells.isEmpty()) r.cells << QString();
        r.cells[0] = QString::number(number);
        m_rowOfCode.insert(r.sco, number);
    }
}

void EmployeeGridModel::setCells(int row, QStringList cells) {
    // row is 1-based, and out-of-range rows are ignored. The whole row is reported changed.
    if (row < 1 || row > static_cast<int>(m_rows.size())) return;
    m_rows[row - 1].cells = std::move(cells);
    emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
}

int EmployeeGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int EmployeeGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant EmployeeGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // A column beyond the row's cells shows as empty.
    return m_rows[index.row()].cells.value(index.column());
}

Qt::ItemFlags EmployeeGridModel::flags(const QModelIndex &index) const {
    // Fixed columns get no flags, so they are not enabled and clicks on them never reach
    // rowClicked.
    if (!index.isValid() || index.column() < m_fixedColumns) return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index);
}

QVariant EmployeeGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A list without employees shows nothing at all, not even its titles.
    if (orientation != Qt::Horizontal || m_rows.empty()) return {};
    if (role == Qt::DisplayRole) return m_titles.value(section);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    // The first click on a heading sorts ascending.
    if (role == Qt::InitialSortOrderRole) return int(Qt::AscendingOrder);
    return {};
}

EmployeeGridDelegate::EmployeeGridDelegate(QTableView *view, const bool &highlight,
                                           QList<int> leftColumns)
    : QStyledItemDelegate(view), m_view(view), m_highlight(highlight),
      m_leftColumns(std::move(leftColumns)) {}

void EmployeeGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    // m_highlight refers to the view's own flag, so setHighlight changes the painting without
    // telling the delegate.
    const bool current = m_highlight && index.row() == m_view->currentIndex().row();
    painter->save();
    painter->setClipRect(option.rect);
    // The cell is filled directly rather than through the style, so only the current row shows any
    // colour.
    painter->fillRect(option.rect, current ? QColor(Qt::blue) : QColor(Qt::white));
    painter->setPen(current ? Qt::white : Qt::black);
    const bool left = m_leftColumns.contains(index.column());
    painter->setFont(option.font);
    // Text is inset 2 pixels. Listed columns align left, and all others align right.
    painter->drawText(option.rect.adjusted(2, 0, -2, 0),
                      Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight),
                      index.data().toString());
    painter->restore();
}

TEmployeeGrid::TEmployeeGrid(QWidget *parent, const QStringList &titles, const QList<int> &widths,
                             const QList<int> &leftColumns)
    : QTableView(parent), m_model(new EmployeeGridModel(titles, this)) {
    setObjectName(QStringLiteral("StringGrid1"));
    setModel(m_model);
    // The delegate keeps a reference to m_highlight, which lives as long as the view that owns the
    // delegate.
    setItemDelegate(new EmployeeGridDelegate(this, m_highlight, leftColumns));
    // There is no selection. Only the current index marks a row.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
    // Shown by code until a heading is clicked.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts once by the indicator column, which is -1 here, and applyOrder treats
    // that as code order.
    setSortingEnabled(true);
    // During a reorder the current row moves with its employee, and m_quiet keeps that move from
    // emitting rowChosen.
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { m_quiet = true; });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] {
        m_quiet = false;
        // After a reorder the current cell is scrolled back into view.
        if (currentIndex().isValid()) scrollTo(currentIndex());
        viewport()->update();
        emit orderChanged();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_quiet || !current.isValid()) return;
                emit rowChosen(current.row() + 1);
            });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.flags().testFlag(Qt::ItemIsEnabled))
            emit rowClicked(index.row() + 1);
    });
}

void TEmployeeGrid::setRows(std::vector<EmployeeGridModel::Row> rows) {
    // Fresh rows turn the highlight off, and the reset does not count as the user choosing a row.
    m_highlight = false;
    m_quiet = true;
    m_model->setRows(std::move(rows));
    m_quiet = false;
    emit orderChanged();
}

void TEmployeeGrid::setCurrentRowQuietly(int row, int column) {
    if (row < 1 || row > rowCount()) return;
    // A negative column keeps the current column, and any column is pushed past the fixed columns.
    if (column < 0) column = currentIndex().column();
    column = qMax(column, m_model->fixedColumns());
    m_quiet = true;
    const QModelIndex index = m_model->index(row - 1, column);
    // NoUpdate moves the current index without touching any selection.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
    m_quiet = false;
    viewport()->update();
}

void TEmployeeGrid::setHighlight(bool on) {
    m_highlight = on;
    viewport()->update();
}

TGradeFilter::TGradeFilter(QWidget *parent, const std::array<const char *, 10> &names)
    : QGroupBox(QStringLiteral("等級"), parent), m_group(new QButtonGroup(this)) {
    auto *layout = new QHBoxLayout(this);
    // The captions use full-width digits, and option 0 reads "全て".
    const QString digits = QStringLiteral("０１２３４５６７８９");
    for (int g = 0; g <= 9; ++g) {
        auto *option = new QRadioButton(
            g == 0 ? QStringLiteral("全て") : QString(digits[g]) + QStringLiteral("等級"), this);
        option->setObjectName(QLatin1String(names[g]));
        // Each button's id equals its grade, so grade() and setGrade() work with button ids
        // directly.
        m_group->addButton(option, g);
        layout->addWidget(option);
    }
    m_group->button(0)->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, &TGradeFilter::clicked);
}

int TGradeFilter::grade() const {
    // With nothing checked, checkedId is -1, which reads as 0.
    return qMax(0, m_group->checkedId());
}

void TGradeFilter::setGrade(int grade) {
    // A grade outside 0..9 has no button and changes nothing.
    if (QAbstractButton *option = m_group->button(grade)) option->setChecked(true);
}
