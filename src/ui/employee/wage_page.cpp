#include "wage_page.h"

#include "employee_store.h"
#include "form_helpers.h"
#include "loaders.h"
#include "screen_kit.h"
#include "utilities.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kRateDigits = 15;

// "#,##0.000".
QString groupedRate(double value) {
    // Example: 3.25 keeps whole part 3 and a fraction of llround(0.25 * 1000) = 250, shown as
    // "3.250". The fraction is zero-padded, so 0.05 ends in "050". The sign comes from the rounded
    // value, not the whole part, so a value between -1 and 0 still shows its minus.
    const double rounded = RoundHalfUp(4, value);
    const qint64 whole = ToInt64(rounded);
    const int frac = static_cast<int>(std::llround(std::fabs(rounded - whole) * 1000));
    QString text = FormatAmount(whole < 0 ? -whole : whole) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(frac, 3, 10, QLatin1Char('0'));
    return rounded < 0 ? QLatin1Char('-') + text : text;
}

// The refusal of a number box (empty is 0 and allowed); empty when the text is valid.
QString numberMessage(const QLineEdit *edit, int digits) {
    // An empty box gives no message and passes; any other text goes to CheckNumText with the
    // allowed digits.
    const QString text = edit->text().trimmed();
    return text.isEmpty() ? QString() : CheckNumText(text, digits);
}
} // namespace

// Three blocks side by side, each with its before and after columns: base pay, allowances,
// and the totals with bonuses, retirement rate and matrix link; no block is taller than the
// allowances, so the page shows whole on a 1280x720 display beside the list.
TWagePage::TWagePage(QWidget *parent, TFieldExits *exits, TChangeTracker *changes)
    : QWidget(parent), m_exits(exits), m_changes(changes), m_captions(this) {
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(4);
    constexpr int kBlockColumns = 4; // caption, before, after, a gap
    // A row of a block: caption, before, after (either may be missing).
    std::array<int, 3> rows{1, 1, 1};
    const auto put = [&](int block, QWidget *caption, QLineEdit *beforeBox, QLineEdit *afterBox) {
        // Example: block 2 puts its captions in column 8, before in column 9 and after in column
        // 10.
        const int column = block * kBlockColumns;
        int &row = rows[static_cast<size_t>(block)];
        grid->addWidget(caption, row, column);
        if (beforeBox) grid->addWidget(beforeBox, row, column + 1);
        if (afterBox) grid->addWidget(afterBox, row, column + 2);
        ++row;
    };
    for (int block = 0; block < 3; ++block) {
        const int column = block * kBlockColumns;
        grid->addWidget(new QLabel(QStringLiteral("昇給前"), this), 0, column + 1, Qt::AlignCenter);
        grid->addWidget(new QLabel(QStringLiteral("昇給後"), this), 0, column + 2, Qt::AlignCenter);
        // Gap columns 3 and 7 get a minimum width of 16; column 11, after the last block, takes
        // the stretch set below.
        if (block < 2) grid->setColumnMinimumWidth(column + 3, 16);
    }
    // The sums before and after the raise of a block of items, and the raise itself.
    const auto putSums = [&](int block, const QString &name, QLineEdit *&sum, QLineEdit *&afSum,
                             QLineEdit *&up, const char *sumName, const char *upName) {
        sum = amountBox(QStringLiteral("txt%1Sum").arg(QLatin1String(sumName)), false);
        afSum = amountBox(QStringLiteral("txtAF%1Sum").arg(QLatin1String(sumName)), false);
        put(block, new QLabel(QStringLiteral("Sum") + name, this), sum, afSum);
        up = amountBox(QLatin1String(upName), false);
        put(block, new QLabel(QStringLiteral("Up") + name, this), nullptr, up);
    };
    for (int i = 1; i <= 3; ++i) {
        m_kihon[i] =
            MakeEdit(this, qPrintable(QStringLiteral("txtKihon%1").arg(i)), 10, Align::Right);
        m_changes->watch(m_kihon[i], ChangeSource::User);
        // A base pay before the raise does not rerun the totals itself. Once AmountExit accepts
        // it, baseLeft(i) is emitted with its index, 1 to 3. A refusal returns false and emits
        // nothing.
        m_exits->watch(m_kihon[i], [this, i] {
            if (!AmountExit(m_kihon[i])) return false;
            emit baseLeft(i);
            return true;
        });
        m_afKihon[i] = amountBox(QStringLiteral("txtAFKihon%1").arg(i), true);
        put(0, m_captions.kihon(i), m_kihon[i], m_afKihon[i]);
    }
    putSums(0, QStringLiteral("基本給"), m_kihonSum, m_afKihonSum, m_upKihon, "Kihon",
            "txtUpKihon");
    for (int i = 1; i <= 5; ++i) {
        m_teate[i] = amountBox(QStringLiteral("txtTeate%1").arg(i), true);
        m_afTeate[i] = amountBox(QStringLiteral("txtAFTeate%1").arg(i), true);
        put(1, m_captions.teate(i), m_teate[i], m_afTeate[i]);
    }
    putSums(1, QStringLiteral("手当"), m_teateSum, m_afTeateSum, m_teateUp, "Teate", "txtTeateUP");

    const auto putTotal = [&](const QString &text, QLineEdit *beforeBox, QLineEdit *afterBox) {
        put(2, new QLabel(text, this), beforeBox, afterBox);
    };
    m_syotei = amountBox(QStringLiteral("txtSyotei"), false);
    m_afSyotei = amountBox(QStringLiteral("txtAFSyotei"), false);
    putTotal(QStringLiteral("所定給"), m_syotei, m_afSyotei);
    m_bonus1 = amountBox(QStringLiteral("txtBonus1"), true);
    putTotal(QStringLiteral("賞与　上期"), m_bonus1, nullptr);
    m_bonus2 = amountBox(QStringLiteral("txtBonus2"), true);
    putTotal(QStringLiteral("賞与　下期"), m_bonus2, nullptr);
    m_nensyu = amountBox(QStringLiteral("txtNensyu"), false);
    m_afNensyu = amountBox(QStringLiteral("txtAFNensyu"), false);
    putTotal(QStringLiteral("年　収"), m_nensyu, m_afNensyu);
    m_taisyokuKin = MakeEdit(this, "txtTaisyokuKin", 12, Align::Right);
    m_changes->watch(m_taisyokuKin, ChangeSource::User);
    m_exits->watch(m_taisyokuKin, [this] { return rateExit(); });
    putTotal(QStringLiteral("退職金支給率"), m_taisyokuKin, nullptr);

    auto *link = new QGroupBox(QStringLiteral("マトリクスリンク"), this);
    auto *linkLayout = new QHBoxLayout(link);
    linkLayout->setContentsMargins(6, 2, 6, 2);
    m_matrixGroup = new QButtonGroup(this);
    for (int i = 1; i <= 3; ++i) {
        m_optMatrix[i] = new QRadioButton(QStringLiteral("基本給%1").arg(i), link);
        m_optMatrix[i]->setObjectName(QStringLiteral("optMatrix%1").arg(i));
        m_matrixGroup->addButton(m_optMatrix[i], i);
        linkLayout->addWidget(m_optMatrix[i]);
    }
    auto *reset = MakeButton(link, "cdResetMLink", QStringLiteral("解除"));
    linkLayout->addWidget(reset);
    connect(m_matrixGroup, &QButtonGroup::idClicked, this, &TWagePage::linkChosen);
    // Reset emits 0, the same value matrixLink gives when no option is checked.
    connect(reset, &QPushButton::clicked, this, [this] { emit linkChosen(0); });
    // The blocks end with base pay at row 6, allowances at row 8 and totals at row 6. The link box
    // takes rows 6 and 7 under the totals, across three columns, and the stretch lands on row 9,
    // below the allowances.
    grid->addWidget(link, rows[2], 2 * kBlockColumns, 2, 3);
    grid->setRowStretch(*std::max_element(rows.begin(), rows.end()) + 1, 1);
    grid->setColumnStretch(3 * kBlockColumns - 1, 1);
}

QLineEdit *TWagePage::amountBox(const QString &name, bool editable) {
    // Editable boxes take up to 11 characters and recompute the totals once AmountExit accepts
    // them. The others are read-only and are passed 0 as length.
    QLineEdit *e = MakeEdit(this, qPrintable(name), editable ? 11 : 0, Align::Right);
    m_changes->watch(e, ChangeSource::User);
    if (editable)
        m_exits->watch(e, [this, e] {
            if (!AmountExit(e)) return false;
            computeTotals();
            return true;
        });
    else
        e->setReadOnly(true);
    return e;
}

// Checks the retirement-pay rate and shows it as "#,##0.000".
bool TWagePage::rateExit() {
    const QString message = numberMessage(m_taisyokuKin, kRateDigits);
    // A refused rate stays as typed; an accepted non-empty rate is rewritten by groupedRate.
    if (!message.isEmpty()) return RefuseField(m_taisyokuKin, message);
    if (!m_taisyokuKin->text().trimmed().isEmpty())
        m_taisyokuKin->setText(groupedRate(BoxNumber(m_taisyokuKin)));
    return true;
}

void TWagePage::applyCaptions(int workType) {
    m_captions.apply(workType);
}

void TWagePage::computeTotals() {
    // Example: base pays of 200,000, 10,000 and 0 with allowances totalling 30,000 give 240,000 a
    // month. With bonuses of 500,000 each, the yearly income is 1,000,000 + 240,000 × 12 =
    // 3,880,000. Each raise is after minus before, so it can be negative.
    const qint64 kSum = SumBoxes(m_kihon, 3), akSum = SumBoxes(m_afKihon, 3);
    const qint64 tSum = SumBoxes(m_teate, 5), atSum = SumBoxes(m_afTeate, 5);
    const qint64 bonus = BoxAmount(m_bonus1) + BoxAmount(m_bonus2);
    m_kihonSum->setText(FormatAmount(kSum));
    m_afKihonSum->setText(FormatAmount(akSum));
    m_teateSum->setText(FormatAmount(tSum));
    m_afTeateSum->setText(FormatAmount(atSum));
    m_syotei->setText(FormatAmount(kSum + tSum));
    m_afSyotei->setText(FormatAmount(akSum + atSum));
    m_nensyu->setText(FormatAmount(bonus + (kSum + tSum) * 12));
    m_afNensyu->setText(FormatAmount(bonus + (akSum + atSum) * 12));
    m_upKihon->setText(FormatAmount(akSum - kSum));
    m_teateUp->setText(FormatAmount(atSum - tSum));
}

void TWagePage::showAmounts(const TEmployee &e, int wageItem) {
    // For the pay item wageItem, the after box shows e.nkin instead of e.nkkyu[wageItem] and is
    // locked. A wageItem outside 1 to 3 locks none. The sums are not recomputed here.
    for (int i = 1; i <= 3; ++i) {
        m_kihon[i]->setText(FormatAmount(e.kkyu[i]));
        m_afKihon[i]->setText(FormatAmount(i == wageItem ? e.nkin : e.nkkyu[i]));
    }
    lockWageItem(wageItem);
    for (int i = 1; i <= 5; ++i) {
        m_teate[i]->setText(FormatAmount(e.teate[i]));
        m_afTeate[i]->setText(FormatAmount(e.nteate[i]));
    }
    m_bonus1->setText(FormatAmount(e.bonus1));
    m_bonus2->setText(FormatAmount(e.bonus2));
    m_taisyokuKin->setText(groupedRate(e.sritsu));
}

void TWagePage::lockWageItem(int wageItem) {
    for (int i = 1; i <= 3; ++i)
        m_afKihon[i]->setReadOnly(i == wageItem);
}

bool TWagePage::checkAll() {
    // The rate is checked first, then each before/after pair in page order, then the bonuses. The
    // first refusal stops the check.
    if (QString m = numberMessage(m_taisyokuKin, kRateDigits); !m.isEmpty())
        return RefuseField(m_taisyokuKin, m);
    QList<QLineEdit *> amounts;
    for (int i = 1; i <= 3; ++i)
        amounts << m_kihon[i] << m_afKihon[i];
    for (int i = 1; i <= 5; ++i)
        amounts << m_teate[i] << m_afTeate[i];
    amounts << m_bonus1 << m_bonus2;
    for (QLineEdit *e : amounts)
        if (QString m = AmountMessage(e); !m.isEmpty()) return RefuseField(e, m);
    return true;
}

void TWagePage::readAmounts(TEmployee &e) {
    // Totals are recomputed first so that the derived boxes read back below match the current
    // inputs.
    computeTotals();
    e.sritsu = BoxNumber(m_taisyokuKin);
    for (int i = 1; i <= 3; ++i) {
        e.kkyu[i] = BoxAmount(m_kihon[i]);
        e.nkkyu[i] = BoxAmount(m_afKihon[i]);
    }
    for (int i = 1; i <= 5; ++i) {
        e.teate[i] = BoxAmount(m_teate[i]);
        e.nteate[i] = BoxAmount(m_afTeate[i]);
    }
    e.bonus1 = BoxAmount(m_bonus1);
    e.bonus2 = BoxAmount(m_bonus2);
    e.nensyu = BoxAmount(m_nensyu);
    e.nnensyu = BoxAmount(m_afNensyu);
    e.syotei = BoxAmount(m_syotei);
    e.nsyotei = BoxAmount(m_afSyotei);
    e.upk = BoxAmount(m_upKihon);
    e.upt = BoxAmount(m_teateUp);
}

QList<QWidget *> TWagePage::inputOrder() const {
    // The order follows the page: each before/after pair, then the bonuses, the rate and all three
    // link options. takesInput keeps only one option as a stop, and the reset button is not in the
    // order.
    QList<QWidget *> order;
    for (int i = 1; i <= 3; ++i)
        order << m_kihon[i] << m_afKihon[i];
    for (int i = 1; i <= 5; ++i)
        order << m_teate[i] << m_afTeate[i];
    order << m_bonus1 << m_bonus2 << m_taisyokuKin;
    for (int i = 1; i <= 3; ++i)
        order << m_optMatrix[i];
    return order;
}

int TWagePage::matrixLink() const {
    // checkedId is -1 when no option is checked, and qMax turns that into 0.
    return qMax(0, m_matrixGroup->checkedId());
}

void TWagePage::setMatrixLink(int link) {
    // Exclusivity is off while setting, because an exclusive group would not let the checked
    // option be cleared. Link 0 therefore leaves all three options unchecked.
    m_matrixGroup->setExclusive(false);
    for (int i = 1; i <= 3; ++i)
        m_optMatrix[i]->setChecked(i == link);
    m_matrixGroup->setExclusive(true);
}
