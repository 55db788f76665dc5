/*
 * Sorts the rows of a QTableWidget by a clicked column while keeping each row's items together.
 * sortRows lifts every item out of the table, sorts the filled rows by that column's text with
 * numbers before texts, puts the items back, and renumbers the number column. SortByHeading wires
 * header clicks to sortRows. It keeps the last sorted column and direction as properties on the
 * grid, and uses them to choose the direction of the next click.
 */
#include "list_sort.h"

#include <QCollator>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <optional>
#include <vector>

namespace {
// Thousands separators are dropped first, so "1,234.5" gives 1234.5. Empty or other text gives no
// number.
std::optional<double> numberOf(QString text) {
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void sortRows(QTableWidget *grid, int column, Qt::SortOrder order, int numbered) {
    struct Row {
        std::vector<QTableWidgetItem *> items;
        QString key;
        bool empty = true;
    };
    // takeItem removes each item without deleting it, so the same items are put back with setItem
    // in the new order.
    std::vector<Row> rows(static_cast<size_t>(grid->rowCount()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        Row &row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < grid->columnCount(); ++c) {
            QTableWidgetItem *item = grid->takeItem(r, c);
            row.items.push_back(item);
            // A row counts as empty when no cell other than the row number has text.
            if (item && c != numbered && !item->text().isEmpty()) row.empty = false;
        }
        const QTableWidgetItem *key = row.items[static_cast<size_t>(column)];
        row.key = key ? key->text() : QString();
    }
    QCollator collator;
    const auto before = [&](const Row &a, const Row &b) {
        const std::optional<double> x = numberOf(a.key), y = numberOf(b.key);
        if (x && y) return *x < *y;
        // Ascending puts every number before every text. Descending swaps the arguments, so texts
        // come first there.
        if (x || y) return x.has_value(); // numbers before texts
        return collator.compare(a.key, b.key) < 0;
    };
    // Empty rows move behind the filled ones, keep their old order, and are not sorted.
    const auto filled =
        std::stable_partition(rows.begin(), rows.end(), [](const Row &r) { return !r.empty; });
    std::stable_sort(rows.begin(), filled, [&](const Row &a, const Row &b) {
        return order == Qt::AscendingOrder ? before(a, b) : before(b, a);
    });
    for (int r = 0; r < grid->rowCount(); ++r) {
        Row &row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setItem(r, c, row.items[static_cast<size_t>(c)]);
        // Only filled rows are renumbered; empty rows at the end keep the numbers they had.
        if (numbered >= 0 && !row.empty)
            if (QTableWidgetItem *number = grid->item(r, numbered))
                number->setText(QString::number(r + 1));
    }
}
} // namespace

void SortByHeading(QTableWidget *grid, int numbered) {
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionsClickable(true);
    // The indicator starts hidden, so the first click on any column counts as a new sort.
    header->setSortIndicatorShown(false);
    // The order is kept here: the header flips its own indicator on a click before it tells.
    QObject::connect(header, &QHeaderView::sectionClicked, grid, [grid, header, numbered](int c) {
        if (c == numbered) return;
        // The column is stored plus one, so a grid without the property, which reads 0, never
        // matches column 0. A click on a new column sorts ascending; another click on the same
        // column flips the stored direction.
        const bool again =
            header->isSortIndicatorShown() && grid->property("sortedColumn").toInt() == c + 1;
        const Qt::SortOrder order = again && grid->property("sortedDescending").toBool()
                                        ? Qt::AscendingOrder
                                    : again ? Qt::DescendingOrder
                                            : Qt::AscendingOrder;
        sortRows(grid, c, order, numbered);
        grid->setProperty("sortedColumn", c + 1);
        grid->setProperty("sortedDescending", order == Qt::DescendingOrder);
        header->setSortIndicator(c, order);
        header->setSortIndicatorShown(true);
    });
}
