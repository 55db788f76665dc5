/*
 * Edits the legend text, explanation and line style of one design of the raise-curve design. The
 * style lives in ProjectState (gCurveColor, gCurveType, gCurveWidth). prepare loads a stored row,
 * or black, type 0 and width 0, into that state; the colour button and the two combo exits then
 * change it, and drawSample redraws the sample line from it after each change. Each combo's check
 * runs through TFieldExits when the box is left, and again when an item is picked from its list.
 * The check refuses a value outside its range. btnAddClick stores the two texts with the current
 * style, and closing asks before dropping unsaved changes, with Escape taking the same path.
 */
#include "design_legend.h"

#include "colour_text.h"
#include "design_store.h"
#include "form_helpers.h"
#include "line_sample.h"
#include "message_seam.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown by the width check when the text is not a whole number.
const QString kMsgNotWholeNumber = QStringLiteral("数値を整数で入力してください。");

// "1 : 実線" .. the texts of line types from..3.
QStringList lineTypeItems(int from) {
    // With `from` 1 the list holds types 1..3, so type 0 can only be typed. LineTypeText writes
    // each type's text into `text`.
    QStringList items;
    for (int t = from; t <= 3; ++t) {
        QString text;
        LineTypeText(t, text);
        items << text;
    }
    return items;
}

} // namespace

TNX1051::TNX1051(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TNX1051"));
    setWindowTitle(QStringLiteral("試行昇給曲線　凡例"));
    m_exits = new TFieldExits(this);
    m_changes = new TChangeTracker(this, TChangeTracker::Scope::Private);

    m_txtName = MakeEdit(this, "txtName");
    m_txtName->setReadOnly(true);
    // The field is read-only and takes no focus, so it only labels the design.
    m_txtName->setFocusPolicy(Qt::NoFocus);
    ShowLocked(m_txtName, true);
    m_txtHanrei = MakeEdit(this, "txtHanrei");
    m_txtComment = MakeEdit(this, "txtComment");
    m_changes->watch(m_txtHanrei, ChangeSource::User);
    m_changes->watch(m_txtComment, ChangeSource::User);

    auto *btnColor = MakeButton(this, "btnColor", QStringLiteral("カラー設定"));
    m_exits->onClick(btnColor, [this] { btnColorClick(); });
    m_cmbSensyu = MakeCombo(this, "cmbSensyu", true);
    m_cmbSenhaba = MakeCombo(this, "cmbSenhaba", true);
    EnterLeavesCombo(m_cmbSensyu);
    EnterLeavesCombo(m_cmbSenhaba);
    m_changes->watch(m_cmbSensyu, ChangeSource::User);
    m_changes->watch(m_cmbSenhaba, ChangeSource::User);
    // The activated connections below run the same checks as soon as an item is picked, so the
    // sample follows the choice without leaving the box.
    m_exits->watch(m_cmbSensyu, [this] { return cmbSensyuExit(); });
    m_exits->watch(m_cmbSenhaba, [this] { return cmbSenhabaExit(); });
    connect(m_cmbSensyu, &QComboBox::activated, this, [this] { cmbSensyuExit(); });
    connect(m_cmbSenhaba, &QComboBox::activated, this, [this] { cmbSenhabaExit(); });
    // The sample shows a line in the current colour, type and width (see drawSample).
    m_imgDisp = new TLineSample(TLineSample::Kind::Line, this);
    m_imgDisp->setObjectName(QStringLiteral("imgDisp"));
    m_imgDisp->setFixedSize(180, 24);

    auto *legendBox = new QGroupBox(QStringLiteral("凡例"), this);
    (new QVBoxLayout(legendBox))->addWidget(m_txtHanrei);
    auto *commentBox = new QGroupBox(QStringLiteral("説明"), this);
    (new QVBoxLayout(commentBox))->addWidget(m_txtComment);
    auto *lineBox = new QGroupBox(QStringLiteral("座標軸"), this);
    auto *lineGrid = new QGridLayout(lineBox);
    lineGrid->addWidget(btnColor, 0, 0, 1, 2);
    lineGrid->addWidget(new QLabel(QStringLiteral("曲線種類"), lineBox), 1, 0);
    lineGrid->addWidget(m_cmbSensyu, 1, 1);
    lineGrid->addWidget(new QLabel(QStringLiteral("曲線幅"), lineBox), 2, 0);
    lineGrid->addWidget(m_cmbSenhaba, 2, 1);
    lineGrid->addWidget(m_imgDisp, 3, 0, 1, 2);

    auto *btnAdd = MakeButton(this, "btnAdd", QStringLiteral("登　録"));
    auto *btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));
    m_exits->onClick(btnAdd, [this] { btnAddClick(); });
    connect(btnClose, &QPushButton::clicked, this, &TNX1051::btnCloseClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnClose);

    auto *note = new QLabel(
        QStringLiteral("注意！　曲線幅が２以上の場合、曲線の種類は「実線」のみ有効です。"), this);
    note->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_txtName);
    layout->addWidget(legendBox);
    layout->addWidget(commentBox);
    layout->addWidget(lineBox);
    layout->addWidget(note);
    layout->addLayout(buttons);
    InstallEnterMovesFocus(this);
    SizeToFit(this, QSize(380, sizeHint().height()));
}

TNX1051::~TNX1051() = default;

void TNX1051::prepare(int design) {
    ProjectState &g = G();
    m_design = design;
    // A check left pending from the last opening is dropped, so it cannot run against this design.
    m_exits->forgetPending();
    // The setText and setEditText calls below are made while silenced and are followed by clear,
    // so loading a design never counts as an edit.
    const auto quiet = m_changes->silence();
    m_txtName->setText(QStringLiteral("曲線番号(%1)").arg(design));
    m_txtHanrei->clear();
    m_txtComment->clear();
    SetComboItems(m_cmbSensyu, lineTypeItems(1));
    m_cmbSensyu->setEditText(kCodeNone);
    QStringList widths;
    for (int w = 1; w <= 5; ++w)
        widths << QString::number(w);
    SetComboItems(m_cmbSenhaba, widths);
    m_cmbSenhaba->setEditText(QStringLiteral("0"));
    if (const std::optional<TDSPDRAW> row = ReadDesignStyle(design)) {
        // A stored row without a colour draws in black.
        g.gCurveColor = row->Scolor.isEmpty() ? QStringLiteral("clBlack") : row->Scolor;
        g.gCurveType = row->Ssyurui;
        g.gCurveWidth = row->Shaba;
        m_txtHanrei->setText(row->Hanrei);
        m_txtComment->setText(row->Setsumei);
    } else {
        g.gCurveColor = QStringLiteral("clBlack");
        g.gCurveType = 0;
        g.gCurveWidth = 0;
    }
    // The boxes show the current style (a stored type outside 0..3 leaves "0 : なし").
    QString type = kCodeNone;
    LineTypeText(g.gCurveType, type);
    m_cmbSensyu->setEditText(type);
    m_cmbSenhaba->setEditText(QString::number(g.gCurveWidth));
    drawSample();
    // Only edits made after loading count toward the question asked on close.
    m_changes->clear();
    m_txtHanrei->setFocus();
}

void TNX1051::drawSample() {
    const ProjectState &g = G();
    // A width of 0 draws with type 0 whatever type is held; for example, type 2 with width 0 gives
    // setSample(colour, 0, 0).
    m_imgDisp->setSample(ColourFromText(g.gCurveColor), g.gCurveWidth == 0 ? 0 : g.gCurveType,
                         g.gCurveWidth);
}

void TNX1051::btnColorClick() {
    QColor colour = ColourFromText(G().gCurveColor);
    // A cancelled colour choice leaves the colour and the tracker untouched.
    if (!Seam().chooseColor(colour)) return;
    G().gCurveColor = ColourToText(colour);
    drawSample();
    // The colour lives in ProjectState, not in a watched widget, so the change is marked here by
    // hand.
    m_changes->mark();
}

bool TNX1051::cmbSensyuExit() {
    bool ok = false;
    // Only the number before the first space is read, so a picked "2 : ..." item and a typed "2"
    // both give 2.
    const int type = TextBeforeSpace(m_cmbSensyu->currentText().trimmed()).toInt(&ok);
    if (!ok) return RefuseField(m_cmbSensyu, kMsgNotNumber);
    if (type < 0 || type > 3) return RefuseField(m_cmbSensyu, kMsgOutOfRange);
    G().gCurveType = type;
    QString text;
    LineTypeText(type, text);
    {
        // The box is rewritten to the full text of the type while silenced, so this normalising
        // does not count as an edit.
        const auto quiet = m_changes->silence();
        m_cmbSensyu->setEditText(text);
    }
    drawSample();
    return true;
}

bool TNX1051::cmbSenhabaExit() {
    bool ok = false;
    // The whole trimmed text must be an integer; "2.5" or "2 px" is refused.
    const int width = m_cmbSenhaba->currentText().trimmed().toInt(&ok);
    if (!ok) return RefuseField(m_cmbSenhaba, kMsgNotWholeNumber);
    if (width < 0 || width > 5) return RefuseField(m_cmbSenhaba, kMsgOutOfRange);
    G().gCurveWidth = width;
    drawSample();
    return true;
}

void TNX1051::btnAddClick() {
    const ProjectState &g = G();
    // The texts come from the boxes and the style from ProjectState, which holds what the exits
    // and the colour button last accepted. A failed save returns with the tracker still changed.
    if (!SaveDesignStyle(m_design, m_txtHanrei->text(), m_txtComment->text(), g.gCurveColor,
                         g.gCurveType, g.gCurveWidth))
        return;
    // The dialog stays open after saving, so more edits can follow.
    m_txtHanrei->setFocus();
    m_changes->clear();
}

void TNX1051::btnCloseClick() {
    // With unsaved changes, a true answer from AskStayOnChangedData keeps the dialog open and
    // changes nothing.
    if (m_changes->changed() && AskStayOnChangedData()) return;
    m_exits->forgetPending();
    m_changes->clear();
    QDialog::reject();
}

void TNX1051::reject() {
    // Escape goes through the same question as the close button.
    btnCloseClick();
}
