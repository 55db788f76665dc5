/*
 * Edits one descriptive record per model code on top of TReferenceRegister. prepare, choosing in
 * the code box and move all load through loadRecord. loadRecord reads the record, shows it under
 * silenced change tracking and places it in the code list, setting m_editMode to 1 for an absent
 * record and 2 for a stored one. btnAddClick saves only after a user change and then resets
 * through afterWrite. The remarks box is converted between the shown form with LF line ends and
 * the stored form with CR LF line ends.
 */
#include "model_data.h"

#include "form_helpers.h"
#include "loaders.h"
#include "message_seam.h"
#include "reference_store.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The base constructor shows these messages for its code-box checks.
const QString kMsgNoCode = QStringLiteral("モデルコードが入力されていません。");
const QString kMsgZeroCode = QStringLiteral("０　は、入力できません。");

constexpr int kCodeLength = 5;
constexpr int kTextLength = 30;
constexpr int kRemarksLength = 255;
// kRemarksLength caps the typed remarks; kEstablishmentsLimit goes to the whole-number check of
// the establishments box.
constexpr int kEstablishmentsLimit = 8;

} // namespace

// Every line gets a CR LF. For example, "a\nb" becomes "a\r\nb\r\n". A trailing newline yields an
// empty last line, so "a\n" becomes "a\r\n\r\n".
QString RemarksToStored(const QString &shown) {
    if (shown.isEmpty()) return {};
    QString stored;
    for (const QString &line : shown.split(QLatin1Char('\n')))
        stored += line + QStringLiteral("\r\n");
    return stored;
}

// CR LF pairs are replaced first so each pair becomes one newline. Lone CRs are replaced next, and
// then one trailing newline is dropped. For example, "a\r\n\r\n" gives back "a\n", which is the
// inverse of RemarksToStored.
QString RemarksToShown(const QString &stored) {
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
    return shown;
}

TNX0080::TNX0080(QWidget *parent)
    : TReferenceRegister(parent, "TNX0080", QStringLiteral("モデルデータ　登録"), kMsgNoCode,
                         kMsgZeroCode) {
    QHBoxLayout *top = makeCodeRow(QStringLiteral("モデルコード"), "cmbModelID", kCodeLength, 280,
                                   [this] { return cmbModelIDExit(); });

    const auto textBox = [this](const char *name) {
        QLineEdit *e = MakeEdit(this, name, kTextLength);
        e->setMinimumWidth(380);
        m_changes->watch(e, ChangeSource::User);
        return e;
    };
    m_txtSalaryName = textBox("txtSalaryName");
    m_txtSyussyo = textBox("txtSyussyo");
    m_txtChiiki = textBox("txtChiiki");
    m_txtJigyosyosuu = MakeEdit(this, "txtJigyosyosuu", 0, Align::Right);
    m_txtJigyosyosuu->setFixedWidth(110);
    m_changes->watch(m_txtJigyosyosuu, ChangeSource::User);
    // The establishments box is the only field with an exit check; the other boxes are free text.
    m_exits->watch(m_txtJigyosyosuu, [this] { return txtJigyosyosuuExit(); });
    m_txtCyousabi = textBox("txtCyousabi");
    m_txtGyousyu = textBox("txtGyousyu");
    m_txtKibo = textBox("txtKibo");
    m_txtBikou = new QPlainTextEdit(this);
    m_txtBikou->setObjectName(QStringLiteral("txtBikou"));
    m_txtBikou->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus out of the remarks box rather than being typed, which keeps the tab order
    // below working.
    m_txtBikou->setTabChangesFocus(true);
    m_txtBikou->setMinimumHeight(110);
    m_changes->watch(m_txtBikou, ChangeSource::User);
    LimitTypedLength(m_txtBikou, kRemarksLength);

    const TRegisterButtons buttons = makeButtons(
        "btnCancel", [this] { btnAddClick(); }, [this] { btnDltClick(); },
        [this] { btnCancelClick(); });

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    const std::pair<const char *, QWidget *> rows[] = {
        {"賃金名称", m_txtSalaryName},  {"出　　所", m_txtSyussyo},  {"対象地域", m_txtChiiki},
        {"事業所数", m_txtJigyosyosuu}, {"調査時点", m_txtCyousabi}, {"業　　種", m_txtGyousyu},
        {"規　　模", m_txtKibo},        {"備　　考", m_txtBikou}};
    int row = 0;
    for (const auto &[label, field] : rows) {
        auto *l = new QLabel(QString::fromUtf8(label), this);
        // The remarks label sits at the top of its taller row, and the establishments box stays
        // left-aligned instead of stretching.
        fields->addWidget(l, row, 0, field == m_txtBikou ? Qt::AlignTop : Qt::Alignment());
        fields->addWidget(field, row++, 1,
                          field == m_txtJigyosyosuu ? Qt::AlignLeft : Qt::Alignment());
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addLayout(buttons.row);

    ChainTabOrder({m_codeBox, m_txtSalaryName, m_txtSyussyo, m_txtChiiki, m_txtJigyosyosuu,
                   m_txtCyousabi, m_txtGyousyu, m_txtKibo, m_txtBikou, buttons.add, buttons.dlt,
                   buttons.cancel, buttons.close});
    InstallEnterMovesFocus(this);
    SizeToFit(this, sizeHint());
}

TNX0080::~TNX0080() = default;

QWidget *TNX0080::firstField() const {
    return m_txtSalaryName;
}

// --- Loading --------------------------------------------------------------------------------

void TNX0080::prepare() {
    // The company's model code (Mdco) is assigned before the list is loaded; loadCodeList here
    // leaves m_current unchanged, so loadRecord reads that code.
    m_current = G().gMkigyou2.Mdco;
    clearScreen();
    loadCodeList();
    loadRecord();
    m_changes->clear();
    m_codeBox->setFocus();
}

void TNX0080::clearScreen() {
    clearCode();
    const auto quiet = m_changes->silence();
    for (QLineEdit *e :
         {m_txtSalaryName, m_txtSyussyo, m_txtChiiki, m_txtCyousabi, m_txtGyousyu, m_txtKibo})
        ShowStoredText(e, QString());
    m_txtJigyosyosuu->setText(QStringLiteral("0"));
    m_txtBikou->clear();
    // The mode resets to 0 with the screen, and loadRecord sets it again.
    m_editMode = 0;
}

void TNX0080::loadCodeList() {
    LoadModelList();
    listCodes(G().gModelList);
}

// An absent record sets mode 1 and leaves the screen as it is. A stored one sets mode 2 and shows
// its 1-based place among the listed codes, or an empty box when unlisted.
void TNX0080::loadRecord() {
    TModelData model;
    if (!ReadModelData(m_current, model)) {
        m_editMode = 1;
        return;
    }
    m_editMode = 2;
    showRecord(model);
    const auto it = std::find(m_codes.begin(), m_codes.end(), m_current);
    m_position = it == m_codes.end() ? 0 : static_cast<int>(it - m_codes.begin()) + 1;
    if (m_position > 0)
        m_txtCureentNo->setText(QString::number(m_position));
    else
        m_txtCureentNo->clear();
}

// Silencing keeps the shown values from counting as user changes. The code box shows the record's
// own code as chosen, not typed.
void TNX0080::showRecord(const TModelData &model) {
    const auto quiet = m_changes->silence();
    ShowCodeText(m_codeBox, QString::number(model.mdco));
    m_codeTyped = false;
    ShowStoredText(m_txtSalaryName, model.mdna);
    ShowStoredText(m_txtSyussyo, model.dedokoro);
    ShowStoredText(m_txtChiiki, model.tchiiki);
    m_txtJigyosyosuu->setText(QString::number(model.jsu));
    ShowStoredText(m_txtCyousabi, model.cjiten);
    ShowStoredText(m_txtGyousyu, model.gyousyu);
    ShowStoredText(m_txtKibo, model.kibo);
    ShowStoredText(m_txtBikou, RemarksToShown(model.bikou));
}

// --- Field checks ---------------------------------------------------------------------------

bool TNX0080::cmbModelIDExit() {
    // The callback shows the code with its list text and loads its record. It then clears the
    // change tracker so a freshly chosen record starts unchanged.
    return leaveCodeBox(true, [this](int code) {
        m_codeTyped = false;
        m_current = code;
        showCode(ModelCodeText(code));
        loadRecord();
        m_changes->clear();
    });
}

bool TNX0080::txtJigyosyosuuExit() {
    return CheckWholeNumberBox(m_txtJigyosyosuu, kEstablishmentsLimit);
}

// --- Saving and deleting --------------------------------------------------------------------

void TNX0080::btnAddClick() {
    // Saving needs a given code and at least one user change. With no change, the first field
    // takes focus.
    if (!codeGiven()) return;
    if (!m_changes->changed()) {
        ShowMessage(kMsgNoChange);
        m_txtSalaryName->setFocus();
        return;
    }
    TModelData model;
    // The establishments count must read as a whole number; otherwise nothing is saved.
    if (!ReadWholeNumber(m_txtJigyosyosuu, model.jsu)) return;
    model.mdco = m_current;
    model.mdna = m_txtSalaryName->text();
    model.dedokoro = m_txtSyussyo->text();
    model.tchiiki = m_txtChiiki->text();
    model.cjiten = m_txtCyousabi->text();
    model.gyousyu = m_txtGyousyu->text();
    model.kibo = m_txtKibo->text();
    // The remarks are stored with CR LF line ends.
    model.bikou = RemarksToStored(m_txtBikou->toPlainText());
    // A failed save has shown its message and kept the stored record; the screen keeps it too.
    if (!SaveModelData(model)) return;
    Notify(kNoticeSaved);
    afterWrite();
}

// The list is reloaded so a new or deleted code appears or disappears.
void TNX0080::afterWrite() {
    clearScreen();
    loadCodeList();
    m_codeBox->setFocus();
    m_changes->clear();
}

void TNX0080::btnDltClick() {
    // afterWrite runs only when the delete is confirmed and it succeeds.
    if (!deleteConfirmed(true) || !DeleteModelData(m_current)) return;
    afterWrite();
}

// Clears the screen without reloading the code list.
void TNX0080::btnCancelClick() {
    clearScreen();
    m_codeBox->setFocus();
    m_changes->clear();
}

// --- Moving ---------------------------------------------------------------------

void TNX0080::move(Move target) {
    // Nothing happens when no code is listed, when stayOnChanges returns true, or when moveIndex
    // gives a negative index.
    if (m_codes.empty() || stayOnChanges(target)) return;
    const int index = moveIndex(target);
    if (index < 0) return;
    m_current = m_codes[index];
    // loadRecord shows the record before the code box and mode are set again for the moved-to
    // code.
    loadRecord();
    m_editMode = 2;
    showCode(QString::number(m_current));
    m_codeTyped = false;
    m_changes->clear();
    m_txtSalaryName->setFocus();
}
