#include "analysis_dialog.h"

#include "analysis_store.h"
#include "chart_store.h"
#include "colour_text.h"
#include "form_helpers.h"
#include "loaders.h"
#include "message_seam.h"
#include "plot_chart.h"
#include "plot_window.h"
#include "point_set.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// kMsgNoData is shown by buildChart when the point set is empty; the other two are shown by
// refusedByCompanySettings.
const QString kMsgNoData = QStringLiteral("グラフに表示するデータがありません。");
const QString kMsgNoLivingCode =
    QStringLiteral("企業マスター　に、生計費コード　がセットされていません。");
const QString kMsgNoModelCode =
    QStringLiteral("企業マスター　に、モデルコード　がセットされていません。");

// Default object names of the X and Y radios; the index is the button id and also the stored item
// number, and each Kind may override single entries.
constexpr std::array<const char *, 6> kXNames = {"optXNenrei", "optXKinzoku", "optXKeiken",
                                                 "optXGouhou", "optXTassei",
                                                 "optXSyokumuHyouka"};
constexpr std::array<const char *, 6> kYNames = {"optYKoumoku1", "optYKoumoku2", "optYKihon",
                                                 "optYSyotei",   "optY_Bonus",   "optYNensyu"};
// Every item is offered; used by baseKind and for all four mark-label radios.
constexpr std::array<bool, 6> kAll = {true, true, true, true, true, true};

// The mark group captions of the design, shown until a project's marks replace them.
const char *const kPlotCaptions[] = {"", "■　男子営業", "□　女子営業", "●　男子事務", "○　女子事務",
                                     "", ""};
// Indexed 1..9 with entry 0 unused; loadSettings replaces these with the company's grade names
// Tk[1..9].
const char *const kGradeCaptions[] = {"",         "第１等級", "第２等級", "第３等級", "第４等級",
                                      "第５等級", "第６等級", "第７等級", "第８等級", "第９等級"};
// Indexed 1..4; prepare replaces these captions with the loaded salary names.
const char *const kWorkTypeCaptions[] = {"", "職 能 給", "基 本 給", "所 定 給", "賞　　与"};

// Checks the button of `id`, or none when there is no such button.
void checkId(QButtonGroup *group, int id) {
    // A stored id without a button, such as 7 in a group of ids 0..5, leaves every button in the
    // group unchecked.
    if (QAbstractButton *b = group->button(id)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while all buttons are cleared and is then restored.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

QGroupBox *groupBox(QWidget *parent, const QString &title, QLayout *layout) {
    auto *box = new QGroupBox(title, parent);
    box->setLayout(layout);
    return box;
}

// A level percentage as typed; empty counts as 0.
bool levelValue(const QString &text, double &value) {
    // Surrounding spaces are ignored, so "  12.5 " gives 12.5 and true; "abc" gives false.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value = 0.0;
        return true;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

} // namespace

TAnalysisDialog::TAnalysisDialog(const Kind &kind, QWidget *parent)
    : QDialog(parent), m_kind(kind) {
    setObjectName(QLatin1String(kind.objectName));
    setWindowTitle(ChartCaption(kind.chart));
    m_changes = new TChangeTracker(this);
    m_exits = new TFieldExits(this);

    m_txtTitle = MakeEdit(this, "txtTitle", kind.titleLength);
    m_txtTitle->setMinimumWidth(420);
    m_changes->watch(m_txtTitle, ChangeSource::User);

    // A radio group whose clicks store the clicked tag in a project variable.
    const auto radioGroup = [this](const QString &title, const std::array<const char *, 6> &names,
                                   int count, const std::array<bool, 6> &offered,
                                   const std::function<QString(int)> &caption,
                                   int ProjectState::*variable, QButtonGroup *&group) {
        // Button ids equal the tags 0..count-1, and items not offered stay disabled. Through the
        // pointer-to-member, a click stores its id in G() at once, so the project state already
        // holds the choice when buildChart reads it.
        group = new QButtonGroup(this);
        auto *layout = new QVBoxLayout;
        for (int tag = 0; tag < count; ++tag) {
            auto *b = new QRadioButton(caption(tag), this);
            b->setObjectName(QLatin1String(names[tag]));
            b->setEnabled(offered[tag]);
            group->addButton(b, tag);
            layout->addWidget(b);
            m_changes->watch(b, ChangeSource::User);
        }
        connect(group, &QButtonGroup::idClicked, this, [variable](int id) { G().*variable = id; });
        return groupBox(this, title, layout);
    };
    QGroupBox *xBox = radioGroup(QStringLiteral("X軸　項目"), kind.xNames, 6, kind.xOffered,
                                 XItemName, &ProjectState::gChartFx, m_xItems);
    QGroupBox *yBox = radioGroup(QStringLiteral("Y軸　項目"), kind.yNames, 6, kind.yOffered,
                                 YItemName, &ProjectState::gChartFy, m_yItems);
    // The four mark names are copied into a six-slot array to fit the lambda; with count 4, the
    // last two null slots are never read.
    std::array<const char *, 6> markNames{};
    std::copy(kind.markNames.begin(), kind.markNames.end(), markNames.begin());
    QGroupBox *markBox = radioGroup(QStringLiteral("マークラベル"), markNames, 4, kAll,
                                    MarkLabelKindName, &ProjectState::gChartMarkr, m_markLabels);

    // Mark groups and grades: check boxes that set their flag, and all/none buttons.
    auto *plotLayout = new QGridLayout;
    // The six mark groups are laid out two per row: k=5 gives row 2, column 0, and k=6 gives row
    // 2, column 1.
    for (int k = 1; k <= 6; ++k) {
        m_optPlot[k] = new QCheckBox(QString::fromUtf8(kPlotCaptions[k]), this);
        m_optPlot[k]->setObjectName(QStringLiteral("optPlot%1").arg(k));
        m_optPlot[k]->setMinimumWidth(150);
        m_changes->watch(m_optPlot[k], ChangeSource::User);
        // Only a user click updates m_plot; setChecked from code does not emit clicked, so code
        // that checks these boxes must set m_plot itself.
        connect(m_optPlot[k], &QCheckBox::clicked, this, [this, k](bool on) { m_plot[k] = on; });
        plotLayout->addWidget(m_optPlot[k], (k - 1) / 2, (k - 1) % 2);
    }
    QPushButton *btnPlotAll = MakeButton(this, "btnPlotAll", QStringLiteral("ﾌﾟﾛｯﾄ全"));
    QPushButton *btnPlotNothing =
        MakeButton(this, kind.plotNothingName, QStringLiteral("ﾌﾟﾛｯﾄ無"));
    plotLayout->addWidget(btnPlotAll, 3, 0);
    plotLayout->addWidget(btnPlotNothing, 3, 1);

    auto *gradeLayout = new QGridLayout;
    gradeLayout->setVerticalSpacing(2);
    for (int k = 1; k <= 9; ++k) {
        m_optTokyu[k] = new QCheckBox(this);
        m_optTokyu[k]->setObjectName(QStringLiteral("optTokyu%1").arg(k));
        m_changes->watch(m_optTokyu[k], ChangeSource::User);
        connect(m_optTokyu[k], &QCheckBox::clicked, this, [this, k](bool on) { m_grade[k] = on; });
        m_txtTokyu[k] = MakeEdit(this, qPrintable(QStringLiteral("txtTokyu%1").arg(k)));
        m_txtTokyu[k]->setText(QString::fromUtf8(kGradeCaptions[k]));
        m_txtTokyu[k]->setReadOnly(true);
        ShowLocked(m_txtTokyu[k], true);
        m_txtTokyu[k]->setFocusPolicy(Qt::NoFocus);
        m_txtTokyu[k]->setMinimumWidth(130);
        // Grades 1..5 in the first column, 6..9 in the second.
        const int row = (k - 1) % 5, column = (k - 1) / 5 * 2;
        // For k=7: row = 6 % 5 = 1 and column = 6 / 5 * 2 = 2, so the check box goes in column 2
        // and its caption in column 3.
        gradeLayout->addWidget(m_optTokyu[k], row, column);
        gradeLayout->addWidget(m_txtTokyu[k], row, column + 1);
    }
    QPushButton *btnTokyuAll = MakeButton(this, "btnTokyuAll", QStringLiteral("等級全"));
    QPushButton *btnTokyuNothing = MakeButton(this, "btnTokyuNothing", QStringLiteral("等級無"));
    auto *gradeButtons = new QHBoxLayout;
    gradeButtons->addWidget(btnTokyuAll);
    gradeButtons->addWidget(btnTokyuNothing);
    // The two buttons span columns 2–3 in row 4, under grades 6..9; grade 5 takes row 4, column 0.
    gradeLayout->addLayout(gradeButtons, 4, 2, 1, 2);

    auto *workLayout = new QVBoxLayout;
    // The captions are replaced in prepare; "すべて" is checked by default and means work type 0 in
    // workType().
    for (int i = 1; i <= 4; ++i) {
        m_optSalary[i] = new QRadioButton(QString::fromUtf8(kWorkTypeCaptions[i]), this);
        m_optSalary[i]->setObjectName(QStringLiteral("optSalary%1").arg(i));
        // Whether a check of optSalary1..4 counts as a change depends on the Kind; TNX1040 leaves
        // them unwatched.
        if (kind.workTypeMarksChange) m_changes->watch(m_optSalary[i], ChangeSource::User);
        workLayout->addWidget(m_optSalary[i]);
    }
    m_optSalaryAll = new QRadioButton(QStringLiteral("すべて"), this);
    m_optSalaryAll->setObjectName(QStringLiteral("optSalaryAll"));
    m_optSalaryAll->setChecked(true);
    m_changes->watch(m_optSalaryAll, ChangeSource::User);
    workLayout->addWidget(m_optSalaryAll);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QLatin1String(kind.memoName));
    m_memo->setTabChangesFocus(true);
    m_memo->setFixedHeight(70);
    m_changes->watch(m_memo, ChangeSource::Any);

    // The right column: the regression settings of chart 1020.
    auto *right = new QVBoxLayout;
    // Without regression, m_degree, m_optGraph and m_txtLevel stay null; loadSettings and
    // saveSettings test the same flag before touching them.
    if (kind.regression) {
        m_degree = new QButtonGroup(this);
        auto *degreeLayout = new QVBoxLayout;
        const auto degreeRadio = [&](const char *name, const QString &caption, int tag) {
            auto *b = new QRadioButton(caption, this);
            b->setObjectName(QLatin1String(name));
            m_degree->addButton(b, tag);
            m_changes->watch(b, ChangeSource::User);
            degreeLayout->addWidget(b);
        };
        // Tag 0 is quadratic and tag 1 is cubic; the tag is what goes to gChartDegree and the
        // stored Fkinji.
        degreeRadio("opt2Jisiki", QStringLiteral("２次式"), 0);
        degreeRadio("opt3Jisiki", QStringLiteral("３次式"), 1);
        m_degree->button(0)->setChecked(true);
        connect(m_degree, &QButtonGroup::idClicked, this, [](int id) { G().gChartDegree = id; });
        right->addWidget(groupBox(this, QStringLiteral("近似式"), degreeLayout));

        m_optGraph = new QCheckBox(QStringLiteral("　表示"), this);
        m_optGraph->setObjectName(QStringLiteral("optGraph"));
        m_changes->watch(m_optGraph, ChangeSource::User);
        auto *graphLayout = new QVBoxLayout;
        graphLayout->addWidget(m_optGraph);
        right->addWidget(groupBox(this, QStringLiteral("グラフ"), graphLayout));

        auto *levelLayout = new QGridLayout;
        for (int l = 1; l <= 4; ++l) {
            m_txtLevel[l] = MakeEdit(this, qPrintable(QStringLiteral("txtLevel%1").arg(l)), 0,
                                     Align::Right);
            m_txtLevel[l]->setFixedWidth(60);
            m_changes->watch(m_txtLevel[l], ChangeSource::User);
            QLineEdit *level = m_txtLevel[l];
            // Leaving a level box runs levelExit, which refuses anything that is neither empty nor
            // a number.
            m_exits->watch(level, [this, level] { return levelExit(level); });
            levelLayout->addWidget(m_txtLevel[l], l - 1, 0);
            levelLayout->addWidget(new QLabel(QStringLiteral("%"), this), l - 1, 1);
        }
        right->addWidget(groupBox(this, QStringLiteral("水準"), levelLayout));
    }
    right->addStretch(1);

    // What to plot above, whom to plot below; the regression settings on the right.
    auto *choices = new QGridLayout;
    choices->addWidget(xBox, 0, 0);
    choices->addWidget(yBox, 0, 1);
    choices->addWidget(markBox, 0, 2);
    choices->addWidget(groupBox(this, QStringLiteral("就労形態"), workLayout), 0, 3);
    choices->addWidget(groupBox(this, QStringLiteral("プロットマーク"), plotLayout), 1, 0, 1, 2);
    choices->addWidget(groupBox(this, QStringLiteral("等級選択"), gradeLayout), 1, 2, 1, 2);
    // The regression column takes column 4 and spans both rows of choices.
    choices->addLayout(right, 0, 4, 2, 1);

    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("タイトル"), this));
    title->addWidget(m_txtTitle, 1);

    QPushButton *btnAnalize = MakeButton(this, "btnAnalize", QStringLiteral("分　析"));
    QPushButton *btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {btnAnalize, btnClose}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(choices);
    layout->addWidget(new QLabel(QStringLiteral("解　説"), this));
    layout->addWidget(m_memo);
    layout->addLayout(buttons);

    // Close is wired with a plain connect; btnCloseClick itself drops the pending exit checks
    // before it saves.
    m_exits->onClick(btnAnalize, [this] { btnAnalizeClick(); });
    m_exits->onClick(btnPlotAll, [this] { btnPlotAllClick(); });
    m_exits->onClick(btnPlotNothing, [this] { btnPlotNothingClick(); });
    m_exits->onClick(btnTokyuAll, [this] { btnTokyuAllClick(); });
    m_exits->onClick(btnTokyuNothing, [this] { btnTokyuNothingClick(); });
    connect(btnClose, &QPushButton::clicked, this, &TAnalysisDialog::btnCloseClick);

    if (kind.regression) {
        // The raise-curve analysis stays on top and Enter moves to the next control.
        setWindowFlag(Qt::WindowStaysOnTopHint);
        InstallEnterMovesFocus(this);
    }
    SizeToFit(this, sizeHint());
}

// Salary names are loaded before the captions are set. The change tracker is cleared last, so
// loading the settings does not count as a change.
void TAnalysisDialog::prepare() {
    LoadSalaryNames();
    for (int i = 1; i <= 4; ++i)
        m_optSalary[i]->setText(G().gSalaryTbl[i].SalaryName);
    loadSettings();
    m_changes->clear();
}

void TAnalysisDialog::loadSettings() {
    // The guard returned by silence() is kept until the function ends, so every text and check
    // change below is made under it.
    const auto quiet = m_changes->silence();
    ProjectState &g = G();
    // These starting items become the defaults passed to PrepareChart; for example, a new TNX1030
    // chart starts with Fy = 2.
    g.gChartFx = 0;
    g.gChartFy = m_kind.defaultFy;
    g.gChartMarkr = 0;
    for (int k = 1; k <= 9; ++k)
        m_txtTokyu[k]->setText(g.gMkigyou2.Tk[k]);

    TMCHART defaults;
    defaults.Fx = g.gChartFx;
    defaults.Fy = g.gChartFy;
    defaults.Markr = g.gChartMarkr;
    const TChartRows rows = PrepareChart(m_kind.chart, defaults);

    // Title, commentary, items, work type, degree and levels are read from row 1 only; rows 1..6
    // each carry their own group's flags.
    const TMCHART &first = rows[1];
    if (m_kind.titleLength > 0)
        ShowStoredText(m_txtTitle, first.Title);
    else
        m_txtTitle->setText(first.Title);
    m_memo->setPlainText(first.Kaisetsu);
    // Only when clampsItems is set (TNX1010), a stored item of -1 or 7 reads as 0. Other dialogs
    // keep the stored value, and checkId then shows no choice.
    const auto item = [this](int stored) {
        return m_kind.clampsItems && (stored < 0 || stored > 5) ? 0 : stored;
    };
    g.gChartFx = item(first.Fx);
    g.gChartFy = item(first.Fy);
    g.gChartMarkr = first.Markr;
    checkId(m_xItems, g.gChartFx);
    checkId(m_yItems, g.gChartFy);
    checkId(m_markLabels, g.gChartMarkr);
    if (m_kind.restoresWorkType) {
        // Mibun 1..4 checks that work type; 0 or any value outside 1..4 checks "すべて". workType()
        // turns the radios back into this number.
        if (first.Mibun >= 1 && first.Mibun <= 4)
            m_optSalary[first.Mibun]->setChecked(true);
        else
            m_optSalaryAll->setChecked(true);
    }
    // Row k holds the plot flag and the grade flag of k, and rows 1..3 also hold grades 7..9 in
    // Toukyu1; grade 8 comes from rows[2].Toukyu1. A box is checked only when the value is exactly
    // 1, while the arrays keep the stored value as it is.
    for (int k = 1; k <= 6; ++k) {
        m_plot[k] = rows[k].Fchk;
        m_optPlot[k]->setChecked(rows[k].Fchk == 1);
        m_grade[k] = rows[k].Toukyu;
        m_optTokyu[k]->setChecked(rows[k].Toukyu == 1);
        if (k <= 3) {
            m_grade[k + 6] = rows[k].Toukyu1;
            m_optTokyu[k + 6]->setChecked(rows[k].Toukyu1 == 1);
        }
    }
    if (m_kind.regression) {
        g.gChartDegree = first.Fkinji;
        checkId(m_degree, first.Fkinji);
        m_optGraph->setChecked(first.Cgraph == 1);
        for (int l = 1; l <= 4; ++l)
            m_txtLevel[l]->setText(ShortestNumText(first.Sjyun[l]));
    }
    // A group with a nonzero Mkco shows "mark legend" in its own colour; otherwise the default
    // caption and the dialog's text colour come back, so a group cleared since the last use loses
    // its colour.
    for (int i = 1; i <= 6; ++i) {
        const TMMARK &mark = g.gMarks[i];
        QPalette palette = m_optPlot[i]->palette();
        if (mark.Mkco != 0) {
            m_optPlot[i]->setText(mark.Mark + QStringLiteral(" ") + mark.Hanrei);
            palette.setColor(QPalette::WindowText, ColourFromText(mark.Mkcolor));
        } else {
            m_optPlot[i]->setText(QString::fromUtf8(kPlotCaptions[i]));
            palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
        }
        m_optPlot[i]->setPalette(palette);
    }
}

int TAnalysisDialog::workType() const {
    // The highest checked work type wins; 0 means "すべて".
    for (int i = 4; i >= 1; --i)
        if (m_optSalary[i]->isChecked()) return i;
    return 0;
}

void TAnalysisDialog::saveSettings() {
    // Nothing is written unless gDataChanged is exactly 1. The title, items, commentary and work
    // type are repeated into all six rows; only the group flags differ between rows.
    if (G().gDataChanged != 1) return;
    const ProjectState &g = G();
    TChartRows rows{};
    for (int k = 1; k <= 6; ++k) {
        TMCHART &r = rows[k];
        r.Fchk = m_plot[k];
        r.Toukyu = m_grade[k];
        // Rows 4..6 have no second grade, so their Toukyu1 is 0.
        r.Toukyu1 = k <= 3 ? m_grade[k + 6] : 0;
        r.Title = m_txtTitle->text();
        r.Fx = g.gChartFx;
        r.Fy = g.gChartFy;
        r.Markr = g.gChartMarkr;
        r.Kaisetsu = m_memo->toPlainText();
        r.Mibun = workType();
        if (m_kind.regression) {
            r.Fkinji = g.gChartDegree;
            r.Cgraph = m_optGraph->isChecked() ? 1 : 0;
            for (int l = 1; l <= 4; ++l)
                levelValue(m_txtLevel[l]->text(), r.Sjyun[l]);
        }
    }
    SaveChartRows(m_kind.chart, rows);
}

bool TAnalysisDialog::refusedByCompanySettings() {
    const TMKIGYOU2 &company = G().gMkigyou2;
    // Chart 1030 needs the company's Skco and chart 1040 needs its Mdco; when the code is 0, the
    // message is shown and the analysis stops. Other charts always pass.
    if (m_kind.chart == kChartLivingCost && company.Skco == 0) {
        ShowMessage(kMsgNoLivingCode);
        return true;
    }
    if (m_kind.chart == kChartModelWage && company.Mdco == 0) {
        ShowMessage(kMsgNoModelCode);
        return true;
    }
    return false;
}

std::optional<std::vector<TDCHART>> TAnalysisDialog::buildChart() {
    const TBusyCursor busy;
    ProjectState &g = G();
    // Work type 0 ("すべて") is passed on as it is.
    const std::vector<TAnalysisEmployee> employees = ReadAnalysisEmployees(workType());
    PointSetChoices choices;
    choices.chart = m_kind.chart;
    choices.fx = g.gChartFx;
    choices.fy = g.gChartFy;
    choices.markr = g.gChartMarkr;
    choices.plot = m_plot;
    choices.grade = m_grade;
    ComparisonRows comparison;
    // Comparison curves are read only for the two comparison charts; the model-wage chart reads
    // three curves, s = 1..3.
    if (m_kind.chart == kChartLivingCost) comparison.living = ReadLivingCostCurve(g.gMkigyou2.Skco);
    if (m_kind.chart == kChartModelWage)
        for (int s = 1; s <= 3; ++s)
            comparison.model[s] = ReadModelWageCurve(g.gMkigyou2.Mdco, s);
    PointSet set = BuildPointSet(employees, choices, comparison);
    if (set.empty()) {
        ShowMessage(kMsgNoData);
        return std::nullopt;
    }
    // G() is changed only when there are points: the plot window reads the axis ranges, the
    // averages and Frstkyu from here.
    g.gMkigyou2.Frstkyu = set.lastJiseki;
    g.gAxisXMin = set.axisXMin;
    g.gAxisXMax = set.axisXMax;
    g.gAxisYMin = set.axisYMin;
    g.gAxisYMax = set.axisYMax;
    g.gXAverage = set.xAverage;
    g.gYAverage = set.yAverage;
    return std::move(set.points);
}

void TAnalysisDialog::btnAnalizeClick() {
    if (refusedByCompanySettings()) return;
    // The plot window places its marks again from the new point set.
    G().gMarkLabelCount = 0;
    // The point set is built before saving, so the settings are stored even when nothing is
    // plotted; in that case focus returns to the title and the dialog stays open.
    std::optional<std::vector<TDCHART>> points = buildChart();
    saveSettings();
    if (!points) {
        m_txtTitle->setFocus();
        return;
    }
    // The plot window writes the point set once it has drawn it.
    if (TNX1100 *plot = PlotWindow())
        plot->handOver(this, m_txtTitle->text(), std::move(*points));
    else if (WriteChartPoints(*points))
        hide();
}

// The flag array and the boxes are set together because setChecked emits no clicked signal. For
// the same reason the change is marked by hand.
void TAnalysisDialog::setPlotFlags(int value) {
    for (int k = 1; k <= 6; ++k) {
        m_plot[k] = value;
        m_optPlot[k]->setChecked(value == 1);
    }
    m_changes->mark();
}

// The same as setPlotFlags, for grades 1..9.
void TAnalysisDialog::setGradeFlags(int value) {
    for (int k = 1; k <= 9; ++k) {
        m_grade[k] = value;
        m_optTokyu[k]->setChecked(value == 1);
    }
    m_changes->mark();
}

void TAnalysisDialog::btnPlotAllClick() {
    setPlotFlags(1);
}

void TAnalysisDialog::btnPlotNothingClick() {
    setPlotFlags(0);
}

void TAnalysisDialog::btnTokyuAllClick() {
    setGradeFlags(1);
}

void TAnalysisDialog::btnTokyuNothingClick() {
    setGradeFlags(0);
}

// Returns true to let focus leave; otherwise it returns whatever RefuseField returns after
// refusing the box.
bool TAnalysisDialog::levelExit(QLineEdit *level) {
    double value = 0.0;
    if (levelValue(level->text(), value)) return true;
    return RefuseField(level, kMsgNotNumber);
}

// Pending exit checks are dropped before saving, so an unchecked box does not block closing.
// QDialog::reject is called directly so the override is not entered again.
void TAnalysisDialog::btnCloseClick() {
    m_exits->forgetPending();
    saveSettings();
    ChartScreenClosed(m_kind.chart);
    QDialog::reject();
}

// Esc and the window's close button take the same path as "閉じる".
void TAnalysisDialog::reject() {
    btnCloseClick();
}

namespace {

// Every item is offered and the default names are used; any other field keeps the Kind's default.
TAnalysisDialog::Kind baseKind(int chart, const char *objectName) {
    TAnalysisDialog::Kind k;
    k.chart = chart;
    k.objectName = objectName;
    k.xOffered = kAll;
    k.yOffered = kAll;
    k.xNames = kXNames;
    k.yNames = kYNames;
    return k;
}

// The only Kind that limits the title (40) and clamps stored items; its memo box is named Memo1.
TAnalysisDialog::Kind wagePlotKind() {
    TAnalysisDialog::Kind k = baseKind(kChartWagePlot, "NX1010");
    k.markNames = {"optMarkSeq", "optMarkInp", "optMarkZone", "optMarkNodsp"};
    k.memoName = "Memo1";
    k.titleLength = 40;
    k.clampsItems = true;
    return k;
}

// The only Kind with the regression settings and with the stay-on-top, Enter-moves-focus
// behaviour.
TAnalysisDialog::Kind raiseCurveKind() {
    TAnalysisDialog::Kind k = baseKind(kChartRaiseCurve, "NX1020");
    k.markNames = {"optMarkSeq", "optMarkInput", "optMarkZone", "optMarkNodsp"};
    k.xNames[5] = "optXSyokumu";
    k.plotNothingName = "bntPlotNothing";
    k.regression = true;
    return k;
}

// Only X item 0 and Y items 2 and 3 can be chosen.
TAnalysisDialog::Kind livingCostKind() {
    TAnalysisDialog::Kind k = baseKind(kChartLivingCost, "NX1030");
    k.markNames = {"optSeq", "optInput", "optZone", "optNodsp"};
    k.yNames[1] = "optYkoumoku2";
    k.xOffered = {true, false, false, false, false, false};
    k.yOffered = {false, false, true, true, false, false};
    k.defaultFy = 2;
    return k;
}

// X items 0..2 and Y items 2..5 can be chosen. The work type is neither restored nor watched, but
// saveSettings still writes it into Mibun.
TAnalysisDialog::Kind modelWageKind() {
    TAnalysisDialog::Kind k = baseKind(kChartModelWage, "NX1040");
    k.markNames = {"optMaskSeq", "optMaskInput", "optMaskZone", "optMaskNodsp"};
    k.yNames[4] = "optYSyoyo";
    k.xOffered = {true, true, true, false, false, false};
    k.yOffered = {false, false, true, true, true, true};
    k.defaultFy = 2;
    k.restoresWorkType = false;
    k.workTypeMarksChange = false;
    return k;
}

} // namespace

// Each dialog class only passes its Kind to the shared constructor.
TNX1010::TNX1010(QWidget *parent) : TAnalysisDialog(wagePlotKind(), parent) {}
TNX1020::TNX1020(QWidget *parent) : TAnalysisDialog(raiseCurveKind(), parent) {}
TNX1030::TNX1030(QWidget *parent) : TAnalysisDialog(livingCostKind(), parent) {}
TNX1040::TNX1040(QWidget *parent) : TAnalysisDialog(modelWageKind(), parent) {}
