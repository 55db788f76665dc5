#include "screen_kit.h"

#include "edit_controls.h"
#include "utilities.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>

namespace {
// The limit of what is typed into a box made by MakeEdit or limited by LimitTypedLength.
constexpr char kTypedLimit[] = "typedLimit";
// Characters of a typical "code：name" item of an employee combo box (a 7-digit code and a
// name of about five full-width characters).
constexpr int kEmployeeComboLength = 18;

// Typed text must stay within the limit, counted in characters, so a character outside the
// basic plane is never cut in two. A longer text set by the program is shown whole (a box never
// cuts what the program formats or a stored value) and may be edited down, never beyond the
// length it had. An inner validator, when given, decides which characters may be typed.
class TypedLengthValidator : public QValidator {
public:
    TypedLengthValidator(QLineEdit *edit, int limit, QValidator *inner)
        : QValidator(edit), m_limit(limit), m_inner(inner) {
        if (m_inner) m_inner->setParent(this);
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            const int length = CharacterCount(text);
            if (length <= m_limit)
                m_room = m_limit;
            else if (length > m_room)
                m_room = length;
        });
    }

    State validate(QString &input, int &pos) const override {
        if (CharacterCount(input) > m_room) return Invalid;
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    }

private:
    int m_limit;
    int m_room = m_limit;
    QValidator *m_inner;
};
// The memo's counterpart: an edit that would take the memo beyond the limit is taken back
// whole, so what was there before stays as it was (cutting the end would drop text typed
// earlier). A text the program shows through ShowStoredText is kept whatever its length.
class MemoLengthGuard : public QObject {
public:
    MemoLengthGuard(QPlainTextEdit *memo, int limit) : QObject(memo), m_memo(memo), m_limit(limit) {
        setObjectName(QLatin1String(kTypedLimit));
        m_accepted = memo->toPlainText();
        connect(memo->document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int) { m_position = position; });
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { check(); });
    }

    void showStored(const QString &text) {
        m_accepted = text;
        m_memo->setPlainText(text);
    }

private:
    void check() {
        const QString text = m_memo->toPlainText();
        const int length = CharacterCount(text);
        if (length <= m_limit || length <= CharacterCount(m_accepted)) {
            m_accepted = text;
            return;
        }
        const QSignalBlocker quiet(m_memo);
        m_memo->setPlainText(m_accepted);
        QTextCursor cursor = m_memo->textCursor();
        cursor.setPosition(std::min(m_position, int(m_accepted.size())));
        m_memo->setTextCursor(cursor);
        QApplication::beep();
    }

    QPlainTextEdit *m_memo;
    int m_limit;
    QString m_accepted;
    int m_position = 0;
};
} // namespace

void LimitTypedLength(QPlainTextEdit *memo, int limit) {
    new MemoLengthGuard(memo, limit);
}

void ShowStoredText(QPlainTextEdit *memo, const QString &text) {
    if (auto *guard = memo->findChild<MemoLengthGuard *>(QLatin1String(kTypedLimit),
                                                         Qt::FindDirectChildrenOnly))
        guard->showStored(text);
    else
        memo->setPlainText(text);
}

void LimitTypedLength(QLineEdit *edit, int limit, QValidator *allowed) {
    edit->setProperty(kTypedLimit, limit);
    edit->setValidator(new TypedLengthValidator(edit, limit, allowed));
}

int TypedLimit(const QLineEdit *edit) {
    const QVariant limit = edit->property(kTypedLimit);
    return limit.isValid() ? limit.toInt() : 0;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons, int minimumWidth) {
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons) {
        if (minimumWidth > 0) b->setMinimumWidth(minimumWidth);
        row->addWidget(b);
    }
    return row;
}

QLineEdit *MakeEdit(QWidget *parent, const char *name, int maxLength, Align align) {
    QLineEdit *edit = nullptr;
    switch (align) {
    case Align::Left:
        edit = new QLineEdit(parent);
        break;
    case Align::Right:
        edit = new TRightEdit(parent);
        break;
    case Align::Center:
        edit = new TCenterEdit(parent);
        break;
    }
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0) LimitTypedLength(edit, maxLength);
    return edit;
}

void ShowStoredText(QLineEdit *edit, const QString &text) {
    edit->setText(text);
}

QComboBox *MakeCombo(QWidget *parent, const char *name, bool editable) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    if (editable) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
    }
    return combo;
}

QComboBox *MakeEmployeeCombo(QWidget *parent, const char *name, QAbstractItemModel *items,
                             int minimumWidth) {
    QComboBox *combo = MakeCombo(parent, name, true);
    combo->setModel(items);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kEmployeeComboLength);
    combo->setMinimumWidth(minimumWidth);
    return combo;
}

void ShowLocked(QWidget *field, bool locked) {
    QPalette palette;
    if (locked) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, QColor::fromRgb(kLockedColour));
        // A disabled box keeps its text readable on the colour.
        palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::black);
    }
    // A palette without roles of its own gives the box the colours it inherits.
    field->setPalette(palette);
}

QTableWidget *MakeRecordList(QWidget *parent, const char *name, const QStringList &headings,
                             const std::vector<int> &widths, Qt::Alignment headingAlignment) {
    auto *grid = new QTableWidget(1, int(headings.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setHorizontalHeaderLabels(headings);
    QHeaderView *header = grid->horizontalHeader();
    header->setDefaultAlignment(headingAlignment);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    if (!widths.empty()) header->setMinimumSectionSize(widths.front());
    for (int c = 0; c < int(widths.size()) && c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, widths[c]);
    QPalette pal = grid->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, Qt::blue);
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::Text, Qt::black);
    }
    grid->setPalette(pal);
    return grid;
}

void FitRecordList(QTableWidget *list, const std::vector<int> &widths, int rows) {
    int width = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    for (const int w : widths)
        width += w;
    const int height = list->horizontalHeader()->sizeHint().height() +
                       rows * list->verticalHeader()->defaultSectionSize() + 2 * list->frameWidth();
    list->setMinimumSize(width, height);
}

void ChainTabOrder(const QList<QWidget *> &widgets) {
    for (int i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void SetComboItems(QComboBox *combo, const QStringList &items) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
}

void SizeToFit(QWidget *window, QSize preferred) {
    QSize size = preferred.boundedTo(kScreenBudget);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    window->resize(size);
}

TBusyCursor::TBusyCursor() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_set = true;
}

TBusyCursor::~TBusyCursor() {
    if (m_set) QGuiApplication::restoreOverrideCursor();
}
