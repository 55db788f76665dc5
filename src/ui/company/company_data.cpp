/*
 * Runs one company-data dialog over the company list in three modes: register (1), modify (2) or
 * delete (3) the company of m_key. prepare sets the mode and key, saves gReki and shows the
 * dialog. initialise then fills the form with change tracking silenced: it loads the code lists,
 * clears the form and loads the company's calendar, and in modes 2 and 3 it also loads the stored
 * settings and m_stamp. The mode's button reads the form through readForm and confirmLinks into a
 * TMKIGYOU2 and passes it to RegisterCompany, ModifyCompany or DeleteCompany. Fields are checked
 * as focus leaves them, except while loading or closing, and done restores gReki.
 */
#include "company_data.h"

#include "company_store.h"
#include "date_boxes.h"
#include "form_helpers.h"
#include "loaders.h"
#include "message_seam.h"
#include "screen_kit.h"
#include "settings_store.h"
#include "state.h"
#include "utilities.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Refusal and message texts used by readForm, confirmLinks and the button handlers.
const QString kMsgNameRequired = QStringLiteral("企業名称は必ず入力してください。");
const QString kMsgSurveyDate = QStringLiteral("調査日の入力エラーです。");
const QString kMsgRaiseDate = QStringLiteral("昇給日の入力エラーです。");
const QString kMsgModelRequired = QStringLiteral("モデルコードを入力して下さい。");
const QString kMsgLivingRequired = QStringLiteral("生計費コードを入力して下さい。");
const QString kMsgLinkClash = QStringLiteral("賃金表とマトリクスが同じ項目にリンクされています。");
const QString kMsgEmployeeLinkClash =
    QStringLiteral("賃金表とマトリクスが同じ項目にリンクされている社員がいます。");
// Indexed by base-pay item 1..3; index 0 is unused, so itemText indexes by item number directly.
const std::array<QString, 4> kItemNumbers{QString(), QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"),
                                          QStringLiteral("Ⅲ")};

// Names that clearForm puts in base-pay items 1..3 for a new company; index 0 is unused.
const std::array<QString, 4> kKihonDefaults{QString(), QStringLiteral("年齢給"),
                                            QStringLiteral("職能給"), QStringLiteral("基本給")};
// Allowance defaults for boxes 1..5; box 5 starts empty and index 0 is unused.
const std::array<QString, 6> kTeateDefaults{QString(),
                                            QStringLiteral("家族手当"),
                                            QStringLiteral("住宅手当"),
                                            QStringLiteral("役職手当"),
                                            QStringLiteral("調整手当"),
                                            QString()};
// at(i) gives the full-width digit i for the item-name and grade captions, for i from 1 to 9.
const QString kFullWidthDigits = QStringLiteral("０１２３４５６７８９");
constexpr int kDateBoxWidth = 40;

// An optional integer box: empty counts as 0; false when the text is no integer.
bool boxInt(const QLineEdit *box, int &value) {
    const QString text = box->text().trimmed();
    value = 0;
    if (text.isEmpty()) return true;
    bool ok = false;
    // A failed parse returns false, so callers refuse the box; for example "12a" is refused.
    value = text.toInt(&ok);
    return ok;
}

// The base-up rate: empty counts as 0; false when the text is no finite number.
bool rateOf(const QLineEdit *box, double &rate) {
    const QString text = box->text().trimmed();
    rate = 0.0;
    bool ok = true;
    if (!text.isEmpty()) rate = text.toDouble(&ok);
    return ok && std::isfinite(rate);
}

// An unlisted text clears the selection (index -1) and is then typed into the editable box, so it
// still shows.
void setComboText(QComboBox *box, const QString &text) {
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    if (index < 0) box->setEditText(text);
}

// The link value of the option chosen (option n is value n - 1); 3 when none is.
int linkValue(const std::array<QRadioButton *, 5> &options) {
    // For example, option 3 checked gives 2 (item Ⅱ).
    for (int n = 1; n <= 4; ++n)
        if (options[n]->isChecked()) return n - 1;
    return 3;
}

void setLinkValue(const std::array<QRadioButton *, 5> &options, int value) {
    // For example, 1 checks option 2 (item Ⅰ). An out-of-range stored value such as 7 shows as
    // option 4, the same as 3.
    if (value < 0 || value > 3) value = 3;
    options[value + 1]->setChecked(true);
}
} // namespace

// m_exits checks fields as focus leaves them and m_changes records user edits. Both must exist
// before buildForm registers widgets with them.
TNX0020::TNX0020(QWidget *list) : QDialog(list) {
    setObjectName(QStringLiteral("TNX0020"));
    setWindowTitle(QStringLiteral("企業データ"));
    m_exits = new TFieldExits(this, TFieldExits::Timing::AtOnce);
    m_changes = new TChangeTracker(this, TChangeTracker::Scope::Global);
    buildForm();
    InstallEnterMovesFocus(this);
}

void TNX0020::buildForm() {
    auto label = [this](const QString &text) { return new QLabel(text, this); };
    // Every line edit is registered with m_changes, so any typed change makes changed() true.
    auto edit = [this](const QString &name, int maxLength, Align align = Align::Left) {
        QLineEdit *box = MakeEdit(this, qPrintable(name), maxLength, align);
        m_changes->watch(box, ChangeSource::Any);
        return box;
    };
    // Builds the era, year, month and day boxes of one date. Each part is range-checked on exit.
    auto dateBoxes = [this](const char *era, const char *yy, const char *mm, const char *dd) {
        auto *boxes = new TDateBoxes(this, era, yy, mm, dd, kDateBoxWidth);
        m_changes->watch(boxes->era(), ChangeSource::Any);
        // Year boxes take what the calendar shown means, month boxes 0..12, day boxes 0..31.
        const std::array<int, 3> upper{9999, 12, 31};
        for (int i = 0; i < 3; ++i) {
            QLineEdit *box = boxes->parts()[i];
            m_changes->watch(box, ChangeSource::Any);
            watchExit(box, [this, boxes, box, top = upper[i]] {
                if (!checkDatePart(box, top)) return false;
                // Only the year box also gets the calendar's refusal; month and day boxes pass
                // once they are in range.
                const QString refusal = box == boxes->year() ? boxes->yearRefusal() : QString();
                return refusal.isEmpty() || RefuseField(box, refusal);
            });
        }
        return boxes;
    };
    // Editable code combos; on exit, checkCode rewrites a typed code into its list text.
    auto codeCombo = [this](const char *name) {
        QComboBox *box = MakeCombo(this, name, true);
        m_changes->watch(box, ChangeSource::Any);
        watchExit(box, [this, box] { return checkCode(box); });
        return box;
    };

    // Created in the order Enter and Tab move through them.
    m_txtCorpID = edit(QStringLiteral("txtCorpID"), 0, Align::Right);
    // The key fields are only shown; the key itself comes from prepare.
    m_txtCorpID->setReadOnly(true);
    m_txtNendo = edit(QStringLiteral("txtNendo"), 0, Align::Center);
    m_txtNendo->setReadOnly(true);
    m_txtCorpName = edit(QStringLiteral("txtCorpName"), 60);
    m_chk = dateBoxes("cmbChkNengou", "txtChkyy", "txtChkmm", "txtChkdd");
    m_txtBaseUp = edit(QStringLiteral("txtBaseUp"), 8, Align::Right);
    watchExit(m_txtBaseUp, [this] { return checkBaseUp(); });
    m_txtSalaryKbn = edit(QStringLiteral("txtSalaryKbn"), 50);
    // Item names for three base-pay items, five allowances and nine grades; index 0 of each array
    // stays null.
    for (int i = 1; i <= 3; ++i)
        m_txtKihon[i] = edit(QStringLiteral("txtKihon%1").arg(i), 30);
    for (int i = 1; i <= 5; ++i)
        m_txtTeate[i] = edit(QStringLiteral("txtTeate%1").arg(i), 30);
    m_cmbModelCode = codeCombo("cmbModelCode");
    for (int i = 1; i <= 9; ++i)
        m_txtTokyu[i] = edit(QStringLiteral("txtTokyu%1").arg(i), 30);
    m_cmbLivingCode = codeCombo("cmbLivingCode");
    m_up = dateBoxes("cmbUPNengou", "txtUPyy", "txtUPmm", "txtUPdd");

    // Which base-pay item follows the wage table, and which the raise matrix feeds for a new
    // employee: none or item Ⅰ..Ⅲ, captioned with the company's item names.
    auto linkGroup = [this](std::array<QRadioButton *, 5> &options, const QString &caption,
                            const QString &prefix) {
        auto *group = new QGroupBox(caption, this);
        auto *box = new QHBoxLayout(group);
        // options[0] stays null; linkValue and setLinkValue use only options 1..4.
        for (int n = 1; n <= 4; ++n) {
            options[n] = new QRadioButton(group);
            options[n]->setObjectName(prefix + QString::number(n));
            box->addWidget(options[n]);
            m_changes->watch(options[n], ChangeSource::Any);
        }
        box->addStretch();
        return group;
    };
    QGroupBox *salaryGroup =
        linkGroup(m_optSalary, QStringLiteral("賃金表連動項目"), QStringLiteral("optSalary"));
    QGroupBox *matlixGroup =
        linkGroup(m_optMatlix, QStringLiteral("マトリクス連動項目"), QStringLiteral("optMatlix"));
    m_labWageItems = new QLabel(this);
    m_labWageItems->setObjectName(QStringLiteral("labWageItems"));
    m_labWageItems->setWordWrap(true);
    // Renaming a base-pay item recaptions both option groups and the employee line at once.
    for (int i = 1; i <= 3; ++i)
        connect(m_txtKihon[i], &QLineEdit::textChanged, this, &TNX0020::showItemCaptions);

    m_btnAdd = MakeButton(this, "btnAdd", QStringLiteral("登　録"));
    m_btnMnt = MakeButton(this, "btnMnt", QStringLiteral("修　正"));
    m_btnDlt = MakeButton(this, "btnDlt", QStringLiteral("削　除"));
    m_btnCansel = MakeButton(this, "btnCansel", QStringLiteral("ｷｬﾝｾﾙ"));
    m_btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));

    auto *left = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString &caption, QWidget *w) {
        left->addWidget(label(caption), row, 0);
        left->addWidget(w, row++, 1);
    };
    auto *keys = new QHBoxLayout;
    keys->addWidget(m_txtCorpID);
    keys->addWidget(label(QStringLiteral("年　度")));
    keys->addWidget(m_txtNendo);
    keys->addStretch();
    m_txtCorpID->setMaximumWidth(80);
    m_txtNendo->setMaximumWidth(70);
    left->addWidget(label(QStringLiteral("企業コード")), row, 0);
    left->addLayout(keys, row++, 1);
    addRow(QStringLiteral("企業名称"), m_txtCorpName);
    addRow(QStringLiteral("調査日"), m_chk);
    m_txtBaseUp->setMaximumWidth(90);
    addRow(QStringLiteral("ﾍﾞｰｽｱｯﾌﾟ率"), m_txtBaseUp);
    addRow(QStringLiteral("賃金体系"), m_txtSalaryKbn);
    addRow(QStringLiteral("モデルコード"), m_cmbModelCode);
    addRow(QStringLiteral("生計費コード"), m_cmbLivingCode);
    addRow(QStringLiteral("昇給日"), m_up);
    // The item-name boxes sit hidden in the grid. They are still cleared, loaded and saved, and
    // itemText reads them for the captions.
    auto addHiddenRow = [&](const QString &caption, QLineEdit *box) {
        QLabel *l = label(caption);
        left->addWidget(l, row, 0);
        left->addWidget(box, row++, 1);
        l->hide();
        box->hide();
    };
    for (int i = 1; i <= 3; ++i)
        addHiddenRow(QStringLiteral("基本給項目名") + kFullWidthDigits.at(i), m_txtKihon[i]);
    for (int i = 1; i <= 5; ++i)
        addHiddenRow(QStringLiteral("手当項目名") + kFullWidthDigits.at(i), m_txtTeate[i]);
    // The groups and the label span both columns; the stretch row after them keeps the rows at the
    // top.
    left->addWidget(salaryGroup, row++, 0, 1, 2);
    left->addWidget(m_labWageItems, row++, 0, 1, 2);
    left->addWidget(matlixGroup, row++, 0, 1, 2);
    left->setRowStretch(row, 1);

    auto *grades = new QGridLayout;
    // Grade i goes to grid row i - 1, so rows 0..8 hold grades 1..9 and row 9 takes the stretch.
    for (int i = 1; i <= 9; ++i) {
        grades->addWidget(label(QStringLiteral("等級") + kFullWidthDigits.at(i)), i - 1, 0);
        grades->addWidget(m_txtTokyu[i], i - 1, 1);
    }
    grades->setRowStretch(9, 1);

    auto *fields = new QHBoxLayout;
    fields->addLayout(left, 3);
    fields->addSpacing(16);
    fields->addLayout(grades, 2);
    auto *buttons = ButtonRow({m_btnAdd, m_btnMnt, m_btnDlt, m_btnCansel, m_btnClose}, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Register, modify, delete and cancel go through m_exits->onClick, while close is connected
    // straight to clicked.
    m_exits->onClick(m_btnAdd, [this] { btnAddClick(); });
    m_exits->onClick(m_btnMnt, [this] { btnMntClick(); });
    m_exits->onClick(m_btnDlt, [this] { btnDltClick(); });
    m_exits->onClick(m_btnCansel, [this] { btnCanselClick(); });
    connect(m_btnClose, &QPushButton::clicked, this, &TNX0020::btnCloseClick);
}

void TNX0020::prepare(int mode, int kco, int nendo) {
    m_mode = mode;
    m_key = ProjectKey{kco, nendo, true};
    const std::array<std::pair<QPushButton *, QString>, 3> modes{{
        {m_btnAdd, QStringLiteral("登録")},
        {m_btnMnt, QStringLiteral("修正")},
        {m_btnDlt, QStringLiteral("削除")},
    }};
    // Button i + 1 belongs to the mode. For example, mode 2 captions and enables only m_btnMnt and
    // blanks the other two.
    for (int i = 0; i < 3; ++i) {
        const bool active = i + 1 == mode;
        modes[i].first->setText(active ? modes[i].second : QString());
        modes[i].first->setEnabled(active);
    }
    {
        // The key texts are set under silence so they do not count as user changes.
        const auto quiet = m_changes->silence();
        m_txtNendo->setText(QString::number(nendo));
        m_txtCorpID->setText(QString::number(kco));
    }
    // m_inSession stops a second prepare before closing from saving the company's own calendar
    // over the value that done restores.
    if (!m_inSession) {
        // The calendar of the company shown replaces gReki only while this screen is open.
        m_savedReki = G().gReki;
        m_inSession = true;
    }

    // Modal over the list; the list is refilled by this screen when it is done.
    setWindowModality(Qt::ApplicationModal);
    SizeToFit(this, sizeHint());
    show();
    activateWindow();
    initialise();
}

void TNX0020::initialise() {
    {
        const auto quiet = m_changes->silence();
        // loadCalendar runs before loadCompany because showYmd uses the era count that setEras has
        // just filled.
        loadLists();
        clearForm();
        loadCalendar();
        if (m_mode == 2 || m_mode == 3) loadCompany();
        // The employee counts are read in every mode, including for a new company.
        m_employeeLinks = EmployeeLinkCounts(m_key);
        showItemCaptions();
    }
    m_txtCorpName->setFocus();
    // Clearing after the load makes the loaded values the unchanged state for changed().
    m_changes->clear();
}

void TNX0020::clearForm() {
    m_stamp.clear();
    m_txtCorpName->clear();
    m_txtSalaryKbn->clear();
    m_loadedName.clear();
    // Every date part reads "0" until a date is loaded.
    for (const TDateBoxes *boxes : {m_chk, m_up})
        for (QLineEdit *e : boxes->parts())
            e->setText(QStringLiteral("0"));
    m_txtBaseUp->setText(QStringLiteral("0"));
    for (int i = 1; i <= 3; ++i)
        m_txtKihon[i]->setText(kKihonDefaults[i]);
    for (int i = 1; i <= 5; ++i)
        m_txtTeate[i]->setText(kTeateDefaults[i]);
    // Grade names default to an ordinal text built around the full-width digit i.
    for (int i = 1; i <= 9; ++i)
        m_txtTokyu[i]->setText(QStringLiteral("第") + kFullWidthDigits.at(i) +
                               QStringLiteral("等級"));
    // Both code boxes show kCodeNone with no item selected.
    for (QComboBox *box : {m_cmbModelCode, m_cmbLivingCode}) {
        box->setCurrentIndex(-1);
        box->setEditText(kCodeNone);
    }
    // A new company's items follow no wage table until the user chooses one.
    setLinkValue(m_optSalary, 0);
    // The matrix default starts at option 4, item Ⅲ.
    setLinkValue(m_optMatlix, 3);
}

void TNX0020::loadLists() {
    // The models, and the living costs of all companies and years (one item per code).
    LoadModelList();
    LoadLivingList();
    // Each list entry becomes its code-and-name text, in the order the global list holds them.
    for (auto [box, list] : {std::pair{m_cmbModelCode, &G().gModelList},
                             std::pair{m_cmbLivingCode, &G().gLivingList}}) {
        QStringList items;
        for (const TCodeName &entry : *list)
            items << CodeNameText(entry.Code, entry.Name);
        SetComboItems(box, items);
    }
}

void TNX0020::loadCalendar() {
    ProjectState &g = G();
    CompanyIndexRow index;
    ReadCompanyIndex(m_key.kco, m_key.nendo, index); // a new company has none: western years
    g.gReki = index.reki;
    QStringList eras;
    // A gReki of 0 leaves only the empty era item. Otherwise the list holds the table's eras 1..3
    // that have a name, followed by the empty item.
    if (g.gReki != 0) {
        EraSettings table;
        ReadEraTable(table);
        for (int i = 1; i <= 3; ++i)
            if (!table.eras[i].name.isEmpty()) eras << table.eras[i].name;
    }
    eras << QString();
    // Both date groups get the same list, with the empty item at index size - 1 passed as the
    // default.
    for (TDateBoxes *boxes : {m_chk, m_up})
        boxes->setEras(eras, static_cast<int>(eras.size()) - 1, g.gReki != 0);
}

void TNX0020::loadCompany() {
    TMKIGYOU2 settings;
    settings.Kco = QString::number(m_key.kco);
    settings.Nendo = QString::number(m_key.nendo);
    // m_stamp records the row before the settings are read; ModifyCompany and DeleteCompany
    // receive it and report a conflict through it.
    StampCompany(m_key, m_stamp);
    // When no settings row loads, the cleared defaults stay on screen.
    if (!LoadCompanySettings(settings)) return;
    m_loadedName = settings.Kna;
    m_txtCorpName->setText(settings.Kna);
    m_txtBaseUp->setText(ShortestNumText(settings.Bearitsu));
    m_txtSalaryKbn->setText(settings.Taikei);
    ShowTexts(m_txtKihon, settings.Kkna, 3);
    ShowTexts(m_txtTeate, settings.Tna, 5);
    ShowTexts(m_txtTokyu, settings.Tk, 9);
    // A date of an era missing from the table shows the empty era item.
    m_chk->showYmd(settings.Cyousahi, m_chk->era()->count() - 1);
    m_up->showYmd(settings.Syoukyuhi, m_up->era()->count() - 1);
    // Codes show as list text; setComboText keeps an unlisted text visible.
    setComboText(m_cmbModelCode, ModelCodeText(settings.Mdco));
    setComboText(m_cmbLivingCode, LivingCodeText(settings.Skco));
    setLinkValue(m_optSalary, settings.Frstkyu);
    setLinkValue(m_optMatlix, settings.Frstkyum);
}

// "Ⅲ 調整給": an item with the company's name for it; "なし" for none.
QString TNX0020::itemText(int item) const {
    // Any item outside 1..3, including 0, reads as none.
    if (item < 1 || item > 3) return QStringLiteral("なし");
    return kItemNumbers[item] + QLatin1Char(' ') + m_txtKihon[item]->text().trimmed();
}

void TNX0020::showItemCaptions() {
    for (int n = 1; n <= 4; ++n) {
        // Option n carries link value n - 1, so option 1 reads "なし" and options 2..4 name items
        // Ⅰ..Ⅲ.
        m_optSalary[n]->setText(itemText(n - 1));
        m_optMatlix[n]->setText(itemText(n - 1));
    }
    // The items the stored employees follow, e.g. "社員の賃金表連動：Ⅰ 職能給 25名、なし 2名".
    std::array<int, 4> byItem{};
    for (const EmployeeLinkCount &c : m_employeeLinks)
        byItem[c.wageItem >= 1 && c.wageItem <= 3 ? c.wageItem : 0] += c.count;
    QStringList parts;
    // Items are listed as Ⅰ, Ⅱ, Ⅲ, then none, and items with no employees are skipped. For
    // example, counts {wage 2: 10, wage 9: 3} give "Ⅱ … 10名、なし 3名".
    for (int item : {1, 2, 3, 0})
        if (byItem[item] > 0) parts << itemText(item) + QStringLiteral(" %1名").arg(byItem[item]);
    m_labWageItems->setText(QStringLiteral("社員の賃金表連動：") +
                            parts.join(QStringLiteral("、")));
    // With no employees stored, the line is hidden.
    m_labWageItems->setVisible(!parts.isEmpty());
}

// --- Field checks -----------------------------------------------------------------------

void TNX0020::watchExit(QWidget *field, std::function<bool()> check) {
    // While m_changes is silenced for programmatic filling, or while the dialog is closing, every
    // check passes, so loading values or closing never traps focus in a field.
    m_exits->watch(field, [this, check = std::move(check)] {
        return m_changes->silenced() || m_closing || check();
    });
}

bool TNX0020::checkDatePart(QLineEdit *box, int upper) {
    int value = 0;
    // A non-integer, negative or above-upper value is refused; for example, month 13 against an
    // upper bound of 12.
    if (!boxInt(box, value) || value < 0 || value > upper) return RefuseField(box, kMsgOutOfRange);
    return true;
}

bool TNX0020::checkBaseUp() {
    double rate = 0.0;
    // When the rate is not a finite number, RefuseField's result becomes the check's result.
    return rateOf(m_txtBaseUp, rate) || RefuseField(m_txtBaseUp, kMsgNotNumber);
}

// A typed code becomes the code-and-name text of its list ("3 : 未登録" when not listed).
bool TNX0020::checkCode(QComboBox *box) {
    // An empty box passes; readForm treats it as no code unless codes are required.
    if (box->currentText().trimmed().isEmpty()) return true;
    int code = 0;
    if (!ParseItemCode(box->currentText(), code)) return RefuseField(box, kMsgNotNumber);
    // Code 0 shows as kCodeNone in both boxes; any other code takes its text from the list that
    // belongs to this box.
    const QString text = code == 0               ? kCodeNone
                         : box == m_cmbModelCode ? ModelCodeText(code)
                                                 : LivingCodeText(code);
    // The box is rewritten only when its text differs, so an already normalised box is left alone.
    if (box->currentText() != text) setComboText(box, text);
    return true;
}

bool TNX0020::readDate(const TDateBoxes *boxes, int &ymd) const {
    // The year is checked against its calendar by readYmd.
    const std::array<int, 3> upper{9999, 12, 31};
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        if (!boxInt(boxes->parts()[i], value) || value < 0 || value > upper[i]) return false;
    }
    return boxes->readYmd(ymd);
}

bool TNX0020::readForm(TMKIGYOU2 &s, bool requireCodes) {
    // Only modify requires both codes; register passes requireCodes false.
    if (requireCodes) {
        if (m_cmbModelCode->currentText().trimmed().isEmpty())
            return RefuseField(m_cmbModelCode, kMsgModelRequired);
        if (m_cmbLivingCode->currentText().trimmed().isEmpty())
            return RefuseField(m_cmbLivingCode, kMsgLivingRequired);
    }
    // The checks run in this order and stop at the first refusal: required codes, survey date,
    // raise date, name, base-up rate, code parsing.
    if (!readDate(m_chk, s.Cyousahi)) return RefuseField(m_chk->year(), kMsgSurveyDate);
    if (!readDate(m_up, s.Syoukyuhi)) return RefuseField(m_up->year(), kMsgRaiseDate);
    if (m_txtCorpName->text().trimmed().isEmpty())
        return RefuseField(m_txtCorpName, kMsgNameRequired);
    if (!rateOf(m_txtBaseUp, s.Bearitsu)) return RefuseField(m_txtBaseUp, kMsgNotNumber);
    // An empty code box stands for no code.
    int model = 0;
    int living = 0;
    // An empty box leaves its code at 0.
    for (auto [box, code] :
         {std::pair{m_cmbModelCode, &model}, std::pair{m_cmbLivingCode, &living}}) {
        if (box->currentText().trimmed().isEmpty()) continue;
        if (!ParseItemCode(box->currentText(), *code)) return RefuseField(box, kMsgNotNumber);
    }
    s.Kna = m_txtCorpName->text();
    s.Taikei = m_txtSalaryKbn->text();
    ReadTexts(m_txtKihon, s.Kkna, 3);
    ReadTexts(m_txtTeate, s.Tna, 5);
    // The model code is written to both Mcco and Mdco.
    s.Mcco = model;
    s.Mdco = model;
    ReadTexts(m_txtTokyu, s.Tk, 9);
    s.Skco = living;
    s.Frstkyu = linkValue(m_optSalary);
    s.Frstkyum = linkValue(m_optMatlix);
    return true;
}

bool TNX0020::confirmLinks(const TMKIGYOU2 &s) {
    const int item = s.Frstkyu;
    // The wage table and the company's matrix default may share only "none" (0). For example, both
    // set to 2 is refused, with focus on option 3.
    if (item != 0 && item == s.Frstkyum) return RefuseField(m_optSalary[item + 1], kMsgLinkClash);
    int moving = 0;
    for (const EmployeeLinkCount &c : m_employeeLinks) {
        // Employees already on the new item are left alone and not counted.
        if (c.wageItem == item) continue;
        // An employee would follow the wage table with the item the matrix raises for them.
        if (item != 0 && c.matrixItem == item)
            return RefuseField(m_optSalary[item + 1], kMsgEmployeeLinkClash);
        // Every other employee moves to the new item and counts toward the question.
        moving += c.count;
    }
    // When no employee moves, no question is asked. For example, item 1 with entries {wage 1: 20,
    // wage 0 matrix 3: 5} asks about 5 employees moving to item Ⅰ.
    return moving == 0 ||
           AskYesNoQuestion(QStringLiteral("社員%1名の賃金表連動項目を「%2」に変更しますか？")
                                .arg(moving)
                                .arg(itemText(item)),
                            QStringLiteral("変更します。"), QStringLiteral("戻ります。"),
                            kCaptionConfirm);
}

// --- Register, modify, delete -----------------------------------------------------------

void TNX0020::btnAddClick() {
    if (m_mode != 1) return;
    // An untouched form is refused with a message rather than saved.
    if (!m_changes->changed()) {
        ShowMessage(kMsgNoChange);
        return;
    }
    // The name is checked before readForm, so an empty name is refused ahead of the date checks.
    if (m_txtCorpName->text().trimmed().isEmpty()) {
        RefuseField(m_txtCorpName, kMsgNameRequired);
        return;
    }
    TMKIGYOU2 settings;
    // Register does not require the model and living codes.
    if (!readForm(settings, false) || !confirmLinks(settings)) return;
    const ProjectState &g = G();
    // sdate is built as nendo·10000 + gListMonth·100 + gListDay.
    const int sdate = m_key.nendo * 10000 + g.gListMonth * 100 + g.gListDay;
    // On a failure nothing of the company was kept and the screen stays open.
    if (!RegisterCompany(m_key, settings, sdate)) return;
    Notify(kNoticeSaved);
    // Closing also emits listChanged, so the list reads the new company.
    closeScreen();
}

void TNX0020::btnMntClick() {
    if (m_mode != 2) return;
    TMKIGYOU2 settings;
    // Modify requires both codes before the link check.
    if (!readForm(settings, true) || !confirmLinks(settings)) return;
    // Another user's change since the form read the company: nothing was written. 【はい】
    // shows the company as stored now, 【いいえ】 keeps the typed values.
    if (!ModifyCompany(m_key, settings, &m_stamp)) {
        if (m_stamp.conflicted() && AskReloadChangedData()) initialise();
        return;
    }
    Notify(kNoticeSaved);
    // The screen stays open on the stored values; the list shows the new name.
    initialise();
    refreshList();
}

void TNX0020::btnDltClick() {
    if (m_mode != 3) return;
    // The user must confirm before anything is deleted.
    if (!AskDeleteData(QStringLiteral("削除"))) return;
    if (!DeleteCompany(m_key, &m_stamp)) {
        if (m_stamp.conflicted() && AskReloadChangedData()) initialise();
        return;
    }
    // The stored name is preferred, so the message names the company as it was loaded even if the
    // box was edited.
    const QString name = m_loadedName.isEmpty() ? m_txtCorpName->text() : m_loadedName;
    ShowMessage(QStringLiteral("企業マスター 【　") + QString::number(m_key.nendo) +
                QStringLiteral("　年度　") + QString::number(m_key.kco) + QStringLiteral("　:　") +
                name + QStringLiteral("　】 を削除しました。"));
    closeScreen();
}

void TNX0020::btnCanselClick() {
    // Cancel drops all edits: modes 2 and 3 reload the stored company, and mode 1 returns to the
    // defaults.
    initialise();
}

void TNX0020::btnCloseClick() {
    // An unchanged form closes at once; a changed one closes only when the user declines to stay.
    if (m_changes->changed() && AskStayOnChangedData()) {
        m_txtCorpName->setFocus();
        return;
    }
    closeScreen();
}

void TNX0020::closeScreen() {
    m_changes->clear();
    // QDialog::reject is called directly, which skips this class's reject and its unsaved-change
    // question. The list is refreshed after the dialog has closed.
    QDialog::reject();
    refreshList();
}

void TNX0020::refreshList() {
    emit listChanged();
}

void TNX0020::reject() {
    // Escape and the window's close button go through the same unsaved-change question as the
    // close button.
    btnCloseClick();
}

void TNX0020::done(int result) {
    // m_closing makes field exits pass while the dialog hides. gReki is restored once per session,
    // however the dialog closes.
    m_closing = true;
    if (m_inSession) {
        G().gReki = m_savedReki;
        m_inSession = false;
    }
    QDialog::done(result);
    m_closing = false;
}
