/*
 * Adds type-ahead employee search to an editable combo box, since it uses the box's lineEdit.
 * FinderModel mirrors the rows of an EmployeeGridModel in three roles: display, search and chosen
 * text. A QSortFilterProxyModel filters those rows on the search role using the typed text, and a
 * QListView parented to the window shows the matches under the box, or above it. An event filter
 * on the box handles keys and focus loss, and one on the window repositions the list on resize.
 * Choosing a row writes its chosen text into the box and emits chosen.
 */
#include "employee_finder.h"

#include "employee_grid.h"
#include "utilities.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>

namespace {

constexpr int kNumberColumn = 2;
constexpr int kNameColumn = 3;
constexpr int kRowsShown = 10;
// The text the typed text is looked for in: code, number and name on lines of their own, so
// that no match runs from one into the next.
constexpr int kSearchRole = Qt::UserRole + 1;
// What choosing an employee puts into the code box.
constexpr int kChosenRole = Qt::UserRole + 2;

// One row per employee of the list, following its order.
class FinderModel : public QAbstractListModel {
public:
    FinderModel(EmployeeGridModel *list, QObject *parent)
        : QAbstractListModel(parent), m_list(list) {
        // Every change in the source list, data changes included, is passed on as a full reset, so
        // the proxy always refilters against current rows.
        const auto begin = [this] { beginResetModel(); };
        const auto end = [this] { endResetModel(); };
        connect(list, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        connect(list, &QAbstractItemModel::modelReset, this, end);
        connect(list, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
        connect(list, &QAbstractItemModel::layoutChanged, this, end);
        connect(list, &QAbstractItemModel::dataChanged, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : m_list->rowCount();
    }

    QVariant data(const QModelIndex &index, int role) const override {
        // Indexes past the source's current rows give no data.
        if (!index.isValid() || index.row() >= m_list->rowCount()) return {};
        const EmployeeGridModel::Row &r = m_list->rows()[static_cast<size_t>(index.row())];
        const QString code = QString::number(r.sco);
        const QString number = r.cells.value(kNumberColumn);
        const QString name = r.cells.value(kNameColumn);
        switch (role) {
        case Qt::DisplayRole:
            // Example: code 12, name N and number A01 show as "12", the separator, N and "（A01）".
            // An empty number adds nothing.
            return code + kCodeNameSeparator + name +
                   (number.isEmpty() ? QString() : QStringLiteral("（%1）").arg(number));
        case kSearchRole:
            return code + QLatin1Char('\n') + number + QLatin1Char('\n') + name;
        case kChosenRole:
            // Without the number, this text has the same "code : name" form that ComboCode and
            // ComboName read back.
            return code + kCodeNameSeparator + name;
        default:
            return {};
        }
    }

private:
    EmployeeGridModel *m_list;
};

} // namespace

TEmployeeFinder::TEmployeeFinder(QComboBox *box, EmployeeGridModel *list)
    : QObject(box), m_box(box), m_matches(new QSortFilterProxyModel(this)),
      m_offers(new QListView(box->window())) {
    m_matches->setSourceModel(new FinderModel(list, this));
    // The filter is a fixed-string, case-insensitive match. Typing "12" matches codes such as 12
    // and 120, numbers containing 12, and names containing it.
    m_matches->setFilterRole(kSearchRole);
    m_matches->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_offers->setObjectName(QStringLiteral("lstFind"));
    m_offers->setModel(m_matches);
    // NoFocus keeps keys going to the box, which is why the event filter must handle Down, Up and
    // Enter itself.
    m_offers->setFocusPolicy(Qt::NoFocus);
    m_offers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_offers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_offers->setUniformItemSizes(true);
    m_offers->hide();
    connect(m_offers, &QListView::clicked, this, &TEmployeeFinder::choose);
    connect(box->lineEdit(), &QLineEdit::textEdited, this, &TEmployeeFinder::typed);
    // The box filter handles keys and focus loss, and the window filter handles resizes.
    box->installEventFilter(this);
    box->window()->installEventFilter(this);
}

void TEmployeeFinder::typed(const QString &text) {
    const QString wanted = text.trimmed();
    m_matches->setFilterFixedString(wanted);
    if (wanted.isEmpty() || m_matches->rowCount() == 0) {
        m_offers->hide();
        return;
    }
    // No row is highlighted at first, so Enter chooses nothing until Down or Up has moved into the
    // list.
    m_offers->setCurrentIndex({});
    m_offers->scrollToTop();
    place();
    m_offers->show();
    m_offers->raise();
}

void TEmployeeFinder::place() {
    QWidget *window = m_box->window();
    // At most 10 rows are sized in, and the rest scroll.
    const int rows = qMin(m_matches->rowCount(), kRowsShown);
    // Without a row hint, for example with no rows yet laid out, the font height is used instead.
    const int rowHeight = qMax(m_offers->sizeHintForRow(0), m_offers->fontMetrics().height());
    const int frame = 2 * m_offers->frameWidth();
    QPoint at = m_box->mapTo(window, QPoint(0, m_box->height()));
    // The list is at least 360 wide, but never runs past the window's right edge.
    const int width = qMin(qMax(m_box->width(), 360), window->width() - at.x());
    int height = rows * rowHeight + frame;
    // Above the box when there is no room below it.
    if (at.y() + height > window->height() && m_box->mapTo(window, QPoint()).y() > height)
        at.setY(m_box->mapTo(window, QPoint()).y() - height);
    m_offers->setGeometry(QRect(at, QSize(width, height)));
}

void TEmployeeFinder::choose(const QModelIndex &index) {
    if (!index.isValid()) return;
    m_offers->hide();
    // The list is hidden before the text is written, so a caller reacting to chosen sees it
    // closed.
    m_box->setEditText(index.data(kChosenRole).toString());
    emit chosen();
}

void TEmployeeFinder::moveBy(int rows) {
    const int count = m_matches->rowCount();
    if (count == 0) return;
    const QModelIndex current = m_offers->currentIndex();
    // With nothing highlighted, Down starts at the first row and Up at the last. Otherwise the
    // move is clamped: with 25 rows and row 20 current, PageDown lands on 24.
    const int row =
        current.isValid() ? qBound(0, current.row() + rows, count - 1) : (rows > 0 ? 0 : count - 1);
    m_offers->setCurrentIndex(m_matches->index(row, 0));
}

bool TEmployeeFinder::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_box) {
        if (event->type() == QEvent::Resize && m_offers->isVisible()) place();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Returning false lets the box handle its own focus loss as well.
        m_offers->hide();
        return false;
    }
    // Keys pass straight to the box whenever the list is hidden.
    if (event->type() != QEvent::KeyPress || !m_offers->isVisible()) return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Down:
        moveBy(1);
        return true;
    case Qt::Key_Up:
        moveBy(-1);
        return true;
    case Qt::Key_PageDown:
        moveBy(kRowsShown);
        return true;
    case Qt::Key_PageUp:
        moveBy(-kRowsShown);
        return true;
    case Qt::Key_Escape:
        m_offers->hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The employee highlighted is chosen; Enter then moves on as it does from any field.
        if (m_offers->currentIndex().isValid())
            choose(m_offers->currentIndex());
        else
            m_offers->hide();
        // Returning false lets the Enter key continue to the box after the choice.
        return false;
    default:
        return false;
    }
}
