// The raise-curve design and its legend dialog: opening, the designs per item pair, the point
// boxes, saving, plotting with the changed-flag refusal, closing, and the legend's style.

#include "design_legend.h"
#include "design_report.h"
#include "modal_recorder.h"
#include "plot_window.h"
#include "print_preview.h"
#include "raise_curve_design.h"
#include "screen_test.h"
#include "state.h"
#include "test_program.h"
#include "utilities.h"
#include "xlsx_read.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Query suffix appended to every statement here: it starts with a space and WHERE, so callers add
// further conditions as " AND ...". insertDesign writes KCO 1 and NENDO 2018, so its rows always
// match this filter.
const QString kProject = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2018");
// The refusal expected when btnExec is pressed while the title or points differ from what is
// stored; execRefusedUntilSaved compares it against shown messages.
const QString kMsgSaveFirst = QStringLiteral("ﾃﾞｰﾀが変更されています。登録　してください。");

// TNX1100 whose only addition is a ModalRecorder built on itself with no handler. The exec tests
// create one before pressing btnExec, then inspect its visibility, chart points, pending writes
// and drawn image.
class RecordingPlot : public TNX1100 {
private:
    ModalRecorder m_modal{this};
};

// The design screen with its legend dialog and the print preview recorded instead of shown.
// With VM_SCREENSHOT_DIR set, the preview is drawn once into design_preview.png there.
class RecordingDesign : public TNX1050 {
public:
    using TNX1050::TNX1050;
    // Every dialog handed to the recorder's handler, in call order.
    // legendBeforePointsMakesItsOwnRow checks that btnHanrei2 puts exactly the legend passed to
    // the constructor here.
    QList<QDialog *> shownDialogs;
    // The value of G().gPreviewFile at each showPreview call. An empty list means no preview was
    // asked for, which is what the refusal tests check.
    QStringList previewedFiles;

protected:
    // The handler records the dialog and returns QDialog::Rejected as its result. The screen then
    // carries on as after a cancelled dialog, and the test drives the dialog itself afterwards.
    ModalRecorder m_modal{this, [this](QDialog &modalDialog) -> int {
                              QDialog *dialog = &modalDialog;
                              shownDialogs << dialog;
                              return QDialog::Rejected;
                          }};
    // Records the preview file before anything else, so tests without VM_SCREENSHOT_DIR still see
    // the call. Drawing happens only when the variable names a directory.
    void showPreview() override {
        previewedFiles << G().gPreviewFile;
        const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        TfrmPrintPreview *p = preview();
        p->prepare();
        // Clears any maximized or minimized state so the fixed 1260x900 resize takes effect,
        // giving a screenshot of the same size on each run.
        p->setWindowState(Qt::WindowNoState);
        p->resize(1260, 900);
        p->show();
        p->showDocument();
        // Lets pending layout and paint events run after showDocument, so grab() captures the
        // drawn document rather than an empty window. The preview is hidden again right after
        // saving the image.
        QApplication::processEvents();
        p->grab().save(QDir(dir).filePath(QStringLiteral("design_preview.png")));
        p->hide();
    }
};

// Builds the box name from kind, design and point with no separator: box(dlg, "txtNenrei", 1, 2)
// looks up "txtNenrei12", and design 4 point 3 gives "txtNenrei43". Only single-digit designs and
// points are used here.
QLineEdit *box(QWidget &dlg, const char *kind, int design, int point) {
    return find<QLineEdit>(
        dlg, QStringLiteral("%1%2%3").arg(QLatin1String(kind)).arg(design).arg(point));
}

// Types a point into the boxes of a design, leaving each box.
void typePoint(QWidget &dlg, int design, int point, int age, int amount) {
    // Typing alone does not check or store the value; the box is left for the amount box, and that
    // one for txtTitle. Each focus change is what lets the screen read, check and format the typed
    // text.
    typeInto(box(dlg, "txtNenrei", design, point), QString::number(age));
    leaveTo(box(dlg, "txtSyokunou", design, point));
    typeInto(box(dlg, "txtSyokunou", design, point), QString::number(amount));
    leaveTo(find<QLineEdit>(dlg, "txtTitle"));
}

// Returns the project's DSPDRAW rows as '|'-joined fields. They are ordered by SDCO and then
// rowid, so two rows of one design come back in insertion order. Any where text must start with "
// AND".
QStringList designRows(const QString &where = QString()) {
    return SqlRows(DM().ACN2, "SELECT SDCO, X, Y, FCHKS, FREN, SNENREI1, SKIN1, SNENREI2, SKIN2, "
                              "KAISETSU, HANREI, SCOLOR, SSYURUI, SHABA FROM DSPDRAW" +
                                  kProject + where + " ORDER BY SDCO, rowid");
}

// Writes a design with two points, the second 20 older and 100000 more. insertDesign(1, 0, 0, 22,
// 180000) stores (22, 180000) and (42, 280000). The row is checked (FCHKS 1), carries KAISETSU
// '解説' followed by the design number, and uses clRed with type 2 and width 3. hanrei goes into the
// quotes as given.
void insertDesign(int sdco, int x, int y, int age, int amount, const QString &hanrei = {}) {
    exec(DM().ACN2, QStringLiteral("INSERT INTO DSPDRAW (KCO, NENDO, SDCO, X, Y, FCHKS, FREN, "
                                   "SNENREI1, SKIN1, SNENREI2, SKIN2, KAISETSU, HANREI, SCOLOR, "
                                   "SSYURUI, SHABA) VALUES (1, 2018, %1, %2, %3, 1, 0, %4, %5, "
                                   "%6, %7, '解説%1', '%8', 'clRed', 2, 3)")
                        .arg(sdco)
                        .arg(x)
                        .arg(y)
                        .arg(age)
                        .arg(amount)
                        .arg(age + 20)
                        .arg(amount + 100000)
                        .arg(hanrei));
}

} // namespace

// Each slot builds its own TestProgram and opens the sample afresh, so no database or global state
// is carried from one slot to the next.
class TstRaiseCurveDesign : public QObject {
    Q_OBJECT
private slots:
    void openingCreatesChartRowsAndShowsDesigns();
    void saveInsertsUpdatesAndDeletes();
    void saveIsOneTransaction();
    void pointsOutOfOrderAreRefused_data();
    void pointsOutOfOrderAreRefused();
    void pointBoxChecks_data();
    void pointBoxChecks();
    void switchingItemShowsThatPairsDesigns();
    void legendBeforePointsMakesItsOwnRow();
    void execRefusedUntilSaved();
    void execWithoutDataWritesSettingsOnly();
    void closeAsksWhenChanged();
    void chartRowsAreWrittenInOneSave();
    void legendStyleBoxes();
    void wageTablePrintsAndWritesUnsavedPoints();
    void wageTableRefusesPointsOutOfOrder_data();
    void wageTableRefusesPointsOutOfOrder();
    void wageTableCsvTellsWhatTheCodePageCannotHold();
    void wageTableWorkbookHoldsTheCsvLines();
};

void TstRaiseCurveDesign::openingCreatesChartRowsAndShowsDesigns() {
    TestProgram p;
    openSample();
    // Designs 1 and 3 share X 0 and Y 0, which the screen opens on; design 2's Y of 2 keeps it off
    // screen, so its first age box shows 0.
    insertDesign(1, 0, 0, 22, 180000, "総合職");
    insertDesign(3, 0, 0, 25, 200000);
    insertDesign(2, 0, 2, 30, 260000); // another Y item
    // Unchecking design 3 and giving it FREN 1 is what makes chk3 unchecked, selects optHanrei3,
    // and sets the third entry of gDesignLegend.
    exec(DM().ACN2, "UPDATE DSPDRAW SET FREN = 1, FCHKS = 0" + kProject + " AND SDCO = 3");
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    QCOMPARE(dlg.size(), QSize(850, 600));
    QCOMPARE(G().gChartCode, 1050);
    QCOMPARE(G().gCurveColor, QStringLiteral("clBlack"));
    // Opening writes six MCHART rows, KNO 1 to 6, for chart 1050 when none exist. Each has CGRAPH
    // 1 and the X/Y pair 0/0.
    QCOMPARE(SqlRows(DM().ACN2, "SELECT KNO, CGRAPH, FX, FY FROM MCHART" + kProject +
                                    " AND CHCO = 1050 ORDER BY KNO"),
             (QStringList{"1|1|0|0", "2|1|0|0", "3|1|0|0", "4|1|0|0", "5|1|0|0", "6|1|0|0"}));
    QVERIFY(find<QRadioButton>(dlg, "optPlotTrue")->isChecked());
    QVERIFY(find<QRadioButton>(dlg, "optSalaryAll")->isChecked());
    // 22 + 20 from insertDesign's second point; the amount beside it is shown with thousands
    // separators, as 180,000.
    QCOMPARE(box(dlg, "txtNenrei", 1, 2)->text(), QStringLiteral("42"));
    QCOMPARE(box(dlg, "txtSyokunou", 1, 1)->text(), QStringLiteral("180,000"));
    QCOMPARE(box(dlg, "txtNenrei", 2, 1)->text(), QStringLiteral("0"));
    QCOMPARE(box(dlg, "txtNenrei", 3, 1)->text(), QStringLiteral("25"));
    QVERIFY(find<QCheckBox>(dlg, "chk1")->isChecked());
    QVERIFY(!find<QCheckBox>(dlg, "chk3")->isChecked());
    QVERIFY(find<QRadioButton>(dlg, "optHanrei3")->isChecked());
    QCOMPARE(G().gDesignLegend, (std::array<int, 5>{0, 0, 1, 0, 0}));
    QCOMPARE(find<QWidget>(dlg, "txtBikou")->property("plainText").toString(),
             QStringLiteral("解説1"));
    // Odd-numbered labels name the X item and even ones the Y item, each followed by the design
    // number: Label001 is design 1's X, and Label010 is design 5's Y.
    QCOMPARE(find<QLabel>(dlg, "Label001")->text(), QStringLiteral("年　　齢１"));
    QCOMPARE(find<QLabel>(dlg, "Label010")->text(), QStringLiteral("項　目　Ⅰ５"));
    // Loading designs and creating the chart rows does not count as a change, so closing right
    // away would not ask.
    QCOMPARE(G().gDataChanged, 0);
    QVERIFY(p.messages.entries.isEmpty());
}

void TstRaiseCurveDesign::saveInsertsUpdatesAndDeletes() {
    TestProgram p;
    openSample();
    insertDesign(3, 0, 0, 25, 200000, "管理職");
    insertDesign(4, 0, 0, 30, 300000);
    G().gMarkLabelCount = 0;
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    // A new design takes the current line style; design 3 is changed, design 4 emptied.
    typePoint(dlg, 1, 1, 22, 185000);
    typePoint(dlg, 1, 2, 60, 412345);
    typePoint(dlg, 3, 1, 24, 210000);
    // Both points of design 4 are set to 0/0, which empties the design so the save deletes its
    // row.
    for (int n = 1; n <= 2; ++n) {
        typeInto(box(dlg, "txtNenrei", 4, n), "0");
        leaveTo(box(dlg, "txtSyokunou", 4, n));
        typeInto(box(dlg, "txtSyokunou", 4, n), "0");
        leaveTo(find<QLineEdit>(dlg, "txtTitle"));
    }
    QCOMPARE(box(dlg, "txtSyokunou", 1, 2)->text(), QStringLiteral("412,345"));
    QCOMPARE(G().gDataChanged, 0); // points do not count as a change
    click(dlg, "chk1");
    click(dlg, "optHanrei3");
    // Checking a design and choosing its legend radio button do set the changed flag, unlike typed
    // points.
    QCOMPARE(G().gDataChanged, 1);
    click(dlg, "btnAdd");
    QVERIFY(p.messages.entries.isEmpty());
    // Design 1 is new and gets clBlack with type 1 and width 1. Design 3 keeps its stored style
    // and legend, and its untouched second point stays at 25+20 = 45 and 200000+100000 = 300000.
    // FREN 1 comes from the optHanrei3 click, and no row for design 4 remains.
    QCOMPARE(designRows(), (QStringList{
                               "1|0|0|1|0|22|185000|60|412345|||clBlack|1|1",
                               "3|0|0|1|1|24|210000|45|300000||管理職|clRed|2|3",
                           }));
    // A successful save clears the changed flag and puts the focus back on design 1's first age
    // box.
    QCOMPARE(G().gDataChanged, 0);
    QCOMPARE(QApplication::focusWidget(), box(dlg, "txtNenrei", 1, 1));

    // An emptied design is deleted; empty designs without a row are not written.
    for (int n = 1; n <= 2; ++n) {
        typeInto(box(dlg, "txtNenrei", 1, n), "0");
        leaveTo(box(dlg, "txtSyokunou", 1, n));
        typeInto(box(dlg, "txtSyokunou", 1, n), "0");
        leaveTo(find<QLineEdit>(dlg, "txtTitle"));
    }
    click(dlg, "btnAdd");
    // Design 1 now has no points, so its row is deleted. Designs 2, 4 and 5 never had rows and get
    // none, while design 3 stays as saved above.
    QCOMPARE(designRows(" AND SDCO IN (1, 2, 4, 5)"), QStringList());
}

void TstRaiseCurveDesign::saveIsOneTransaction() {
    TestProgram p;
    openSample();
    // Makes any DSPDRAW insert with SDCO 3 fail. The save then has to update design 2 and insert
    // design 1 before failing on design 3, and the comparison below shows those earlier writes
    // were undone as well.
    RefuseWrites(DM().ACN2, "refuse3", "INSERT", "DSPDRAW", "NEW.SDCO = 3");
    insertDesign(2, 0, 0, 25, 200000);
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    const QStringList before = designRows();
    typePoint(dlg, 1, 1, 22, 185000);
    typePoint(dlg, 2, 1, 23, 190000);
    typePoint(dlg, 3, 1, 24, 195000);
    click(dlg, "btnAdd");
    QCOMPARE(p.messages.entries.size(), 1); // the statement's failure
    QCOMPARE(designRows(), before);
}

void TstRaiseCurveDesign::pointsOutOfOrderAreRefused_data() {
    // A zero in the list leaves that point untyped, so {22, 0, 40} fills points 1 and 3 of design
    // 2 and leaves a gap at point 2.
    QTest::addColumn<QList<int>>("ages"); // of design 2, points 1..
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("message");
    // Point 3 is filled while point 2 is empty; the refusal names the first missing point, 2, and
    // puts the focus there.
    QTest::newRow("gap")
        << QList<int>{22, 0, 40} << 2
        << QStringLiteral("設計２の点２が入力されていません。点は１から順に入力してください。");
    // 35 after 40 is refused at point 3, the first point not greater than the one before it.
    QTest::newRow("decreasing") << QList<int>{22, 40, 35} << 3
                                << QStringLiteral("設計２の点３のX軸の値が、前の点の値以下です。前"
                                                  "の点より大きい値を入力してください。");
}

void TstRaiseCurveDesign::pointsOutOfOrderAreRefused() {
    QFETCH(QList<int>, ages);
    QFETCH(int, point);
    QFETCH(QString, message);
    TestProgram p;
    openSample();
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    // Amounts rise by 10000 per point, as 200000, 210000, 220000, so only the ages can break the
    // order.
    for (int n = 0; n < ages.size(); ++n)
        if (ages[n] != 0) typePoint(dlg, 2, n + 1, ages[n], 200000 + n * 10000);
    click(dlg, "btnAdd");
    QCOMPARE(shown(p.messages), QStringList{message});
    QCOMPARE(QApplication::focusWidget(), box(dlg, "txtNenrei", 2, point));
    // A refused save writes no DSPDRAW row at all.
    QCOMPARE(designRows(), QStringList());
}

void TstRaiseCurveDesign::pointBoxChecks_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // An empty message marks an accepted value; shows is the box text expected after leaving it,
    // which may be reformatted or cut.
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("shows");
    QTest::newRow("age") << "txtNenrei"
                         << "45" << QString() << "45";
    // The age box takes only three characters, so typing "1000" leaves "100", which is accepted.
    QTest::newRow("age box holds 3 digits") << "txtNenrei"
                                            << "1000" << QString() << "100";
    QTest::newRow("age not a number") << "txtNenrei"
                                      << "abc"
                                      << "数値を入力してください。"
                                      << "abc";
    // An accepted amount is redisplayed with thousands separators; typed commas are accepted as
    // well.
    QTest::newRow("amount") << "txtSyokunou"
                            << "1234567" << QString() << "1,234,567";
    QTest::newRow("amount with commas") << "txtSyokunou"
                                        << "250,000" << QString() << "250,000";
    // Nine digits are refused as out of range while seven pass, and the text is left as typed for
    // correction.
    QTest::newRow("amount of 9 digits") << "txtSyokunou"
                                        << "123456789"
                                        << "入力範囲外です。"
                                        << "123456789";
    QTest::newRow("amount with a fraction") << "txtSyokunou"
                                            << "2500.5"
                                            << "数値を入力してください。"
                                            << "2500.5";
}

void TstRaiseCurveDesign::pointBoxChecks() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, shows);
    TestProgram p;
    openSample();
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    // Design 4 point 3, an empty slot in the sample, so any nonzero value in designs() comes from
    // this entry alone.
    QLineEdit *b = box(dlg, kind.toLatin1().constData(), 4, 3);
    typeInto(b, text);
    leaveTo(find<QLineEdit>(dlg, "txtTitle"));
    QCOMPARE(b->text(), shows);
    if (message.isEmpty()) {
        QVERIFY(p.messages.entries.isEmpty());
        // designs() is indexed by design and point numbers directly, [4] and [3] here. An accepted
        // entry stores a nonzero age or amount; a refused one stores neither and keeps the focus
        // in the box.
        QVERIFY(dlg.designs()[4].age[3] != 0 || dlg.designs()[4].amount[3] != 0);
    } else {
        QCOMPARE(shown(p.messages), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), b);
        QCOMPARE(dlg.designs()[4].age[3], 0);
        QCOMPARE(dlg.designs()[4].amount[3], 0.0);
    }
}

void TstRaiseCurveDesign::switchingItemShowsThatPairsDesigns() {
    TestProgram p;
    openSample();
    insertDesign(1, 0, 0, 22, 180000);
    // Designs 2 and 3 share X 1; only design 2 has Y 0, so after optXKinzoku it is the only one
    // shown until the Y item changes.
    insertDesign(2, 1, 0, 3, 210000); // 勤続, 項目Ⅰ
    insertDesign(3, 1, 2, 5, 230000); // 勤続, 基本給
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    typePoint(dlg, 5, 1, 30, 250000); // dropped without a question
    click(dlg, "optXKinzoku");
    // Switching to the X item reached through optXKinzoku sets gChartFx to 1.
    QCOMPARE(G().gChartFx, 1);
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(box(dlg, "txtNenrei", 1, 1)->text(), QStringLiteral("0"));
    QCOMPARE(box(dlg, "txtNenrei", 2, 1)->text(), QStringLiteral("3"));
    // Design 2's second point is 210000 + 100000 from insertDesign.
    QCOMPARE(box(dlg, "txtSyokunou", 2, 2)->text(), QStringLiteral("310,000"));
    QCOMPARE(box(dlg, "txtNenrei", 3, 1)->text(), QStringLiteral("0"));
    // The point typed into design 5 is dropped from both the box and designs(), since design 5 has
    // no row for the new pair.
    QCOMPARE(box(dlg, "txtNenrei", 5, 1)->text(), QStringLiteral("0"));
    QCOMPARE(dlg.designs()[5].age[1], 0);
    QCOMPARE(find<QLabel>(dlg, "Label003")->text(), QStringLiteral("勤　　続２"));
    QCOMPARE(find<QLabel>(dlg, "Label004")->text(), QStringLiteral("項　目　Ⅰ２"));
    // Moving Y to the optYKihon item hides design 2 and shows design 3, whose first age is 5.
    click(dlg, "optYKihon");
    QCOMPARE(box(dlg, "txtNenrei", 2, 1)->text(), QStringLiteral("0"));
    QCOMPARE(box(dlg, "txtNenrei", 3, 1)->text(), QStringLiteral("5"));
    QCOMPARE(find<QLabel>(dlg, "Label006")->text(), QStringLiteral("基　本　給３"));
}

void TstRaiseCurveDesign::legendBeforePointsMakesItsOwnRow() {
    TestProgram p;
    openSample();
    TNX1051 legend;
    // The legend dialog is passed to the screen, and btnHanrei2 hands exactly this object to the
    // recorder.
    RecordingDesign dlg(nullptr, &legend);
    dlg.prepare();
    showActive(dlg);
    // The recorder answers Rejected, so the test then shows the legend itself and drives it as a
    // user would.
    click(dlg, "btnHanrei2");
    QCOMPARE(dlg.shownDialogs.size(), 1);
    QVERIFY(dlg.shownDialogs[0] == &legend);
    QCOMPARE(find<QLineEdit>(legend, "txtName")->text(), QStringLiteral("曲線番号(2)"));
    showActive(legend);
    // The single quotes check that the legend text reaches the database unchanged.
    typeInto(find<QLineEdit>(legend, "txtHanrei"), "総合職 'A'");
    typeInto(find<QLineEdit>(legend, "txtComment"), "大卒");
    // Presets the answer the color chooser will give, so btnColor selects red and the save stores
    // clRed.
    p.messages.answerColor(QColor(Qt::red));
    click(legend, "btnColor");
    click(legend, "btnAdd");
    QVERIFY(shown(p.messages).isEmpty());
    // Saving a legend before any points makes a DSPDRAW row for design 2 with NULL X and Y, no
    // points, and type and width 0.
    QCOMPARE(
        SqlRows(DM().ACN2, "SELECT SDCO, CASE WHEN X IS NULL THEN 1 ELSE 0 END, "
                           "CASE WHEN Y IS NULL THEN 1 ELSE 0 END, SNENREI1, HANREI, SETSUMEI, "
                           "SCOLOR, SSYURUI, SHABA FROM DSPDRAW" +
                               kProject),
        QStringList{"2|1|1|0|総合職 'A'|大卒|clRed|0|0"});
    legend.close();

    // Points saved later for the item pair make a row of their own with the current style.
    showActive(dlg);
    typePoint(dlg, 2, 1, 22, 190000);
    click(dlg, "btnAdd");
    // The legend-only row remains, and the points make a second row for X 0 / Y 0. That row copies
    // the legend's color and style, but its HANREI stays empty.
    QCOMPARE(designRows(" AND SDCO = 2"), (QStringList{"2|||0|0|0|0|0|0||総合職 'A'|clRed|0|0",
                                                       "2|0|0|0|0|22|190000|0|0|||clRed|0|0"}));
    // The legend is shared by every row of the design.
    legend.prepare(2);
    QCOMPARE(find<QLineEdit>(legend, "txtHanrei")->text(), QStringLiteral("総合職 'A'"));
    showActive(legend);
    typeInto(find<QLineEdit>(legend, "txtHanrei"), "一般職");
    click(legend, "btnAdd");
    // Saving the legend rewrites HANREI on both rows of design 2.
    QCOMPARE(SqlColumn(DM().ACN2, "SELECT HANREI FROM DSPDRAW" + kProject + " AND SDCO = 2"),
             (QStringList{"一般職", "一般職"}));
}

void TstRaiseCurveDesign::execRefusedUntilSaved() {
    TestProgram p;
    openSample();
    RecordingPlot plot;
    plot.resize(1260, 640);
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    typeInto(find<QLineEdit>(dlg, "txtTitle"), "昇給 'A' 案");
    typePoint(dlg, 1, 1, 22, 180000);
    typePoint(dlg, 1, 2, 70, 450000);
    // The title and points are unsaved, so plotting is refused: focus goes to design 1's first age
    // box, no chart code is set and the plot stays hidden.
    click(dlg, "btnExec");
    QCOMPARE(shown(p.messages), QStringList{kMsgSaveFirst});
    QCOMPARE(QApplication::focusWidget(), box(dlg, "txtNenrei", 1, 1));
    QCOMPARE(G().gPlotChart, 0);
    QVERIFY(!plot.isVisible());

    p.messages.clear();
    click(dlg, "optPlot1");
    click(dlg, "btnPlotAll");
    click(dlg, "btnTokyuAll");
    click(dlg, "chk1");
    // After the settings and the check are saved, nothing differs from the database, so btnExec
    // plots and hides the design screen.
    click(dlg, "btnAdd");
    click(dlg, "btnExec");
    QVERIFY(p.messages.entries.isEmpty());
    QCOMPARE(G().gPlotChart, 1050);
    QVERIFY(plot.isVisible());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(plot.windowTitle(), QStringLiteral("プロット　 【　昇給 'A' 案　】"));
    // The employees expected on the chart: VSYAIN rows of the project with MCO 1 to 6 and TOUKYU 1
    // to 9. The plot must hold one point for each.
    const int employees =
        SqlValue(DM().ACN2, "SELECT COUNT(*) FROM VSYAIN" + kProject +
                                " AND MCO BETWEEN 1 AND 6 AND TOUKYU BETWEEN 1 AND 9")
            .toInt();
    QVERIFY(employees > 0);
    QCOMPARE(int(plot.chart().points.size()), employees);
    // The point set is stored once the chart is shown.
    QVERIFY(QTest::qWaitFor([&plot] { return !plot.writesPending(); }));
    QCOMPARE(SqlValue(DM().ACN2, "SELECT COUNT(*) FROM DCHART").toInt(), employees);
    QCOMPARE(plot.chart().designs.size(), size_t(1));
    // The design's legend line is drawn right of the plot.
    const PlotGeometry geometry = PlotGeometryFor(plot.chartSize(), plot.chart());
    const QImage picture = plot.image();
    bool inked = false;
    // Scans a 40x30-pixel area 20 to 60 pixels right of the plot and 100 to 130 below its top. Any
    // non-white pixel counts as the legend line.
    for (int y = geometry.top + 100; y < geometry.top + 130; ++y)
        for (int x = geometry.right + 20; x < geometry.right + 60; ++x)
            inked = inked || picture.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(inked);
    const int oldest = SqlValue(DM().ACN2, "SELECT MAX(NENREI) FROM VSYAIN" + kProject).toInt();
    // The X axis reaches past both the oldest employee and the last typed age, 70, and is rounded
    // down to tens before adding 10. With an oldest age of 64, max is 70 and 70/10*10+10 = 80;
    // with 75, it is 70+10 = 80.
    QCOMPARE(G().gAxisXMax, std::max(oldest, 70) / 10 * 10 + 10);
    // All six MCHART rows take the title. TOUKYU1 is 1 for KNO 1 to 3 and 0 for KNO 4 to 6.
    QCOMPARE(SqlRows(DM().ACN2, "SELECT KNO, FCHK, TOUKYU, TOUKYU1, TITLE, CGRAPH, MIBUN FROM "
                                "MCHART" +
                                    kProject + " AND CHCO = 1050 ORDER BY KNO"),
             (QStringList{"1|1|1|1|昇給 'A' 案|1|0", "2|1|1|1|昇給 'A' 案|1|0",
                          "3|1|1|1|昇給 'A' 案|1|0", "4|1|1|0|昇給 'A' 案|1|0",
                          "5|1|1|0|昇給 'A' 案|1|0", "6|1|1|0|昇給 'A' 案|1|0"}));
}

void TstRaiseCurveDesign::execWithoutDataWritesSettingsOnly() {
    TestProgram p;
    openSample();
    RecordingPlot plot;
    exec(DM().ACN2, "DELETE FROM DCHART");
    // A marker row with SCO 99. If it survives the refused plot, DCHART was neither cleared nor
    // refilled.
    exec(DM().ACN2, "INSERT INTO DCHART (SCO, X, Y, SEQNO) VALUES (99, 1, 2, 1)");
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    click(dlg, "optSalary2");
    click(dlg, "btnExec"); // no mark group chosen
    QCOMPARE(shown(p.messages), QStringList{"グラフに表示するデータがありません。"});
    // With no data the old point set is kept, while the chosen setting is still written: MIBUN
    // becomes 2 after optSalary2.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT SCO FROM DCHART"), QStringLiteral("99"));
    QCOMPARE(
        SqlValue(DM().ACN2, "SELECT MIBUN FROM MCHART" + kProject + " AND CHCO = 1050 AND KNO = 1"),
        QStringLiteral("2"));
    QCOMPARE(G().gPlotChart, 0);
    QVERIFY(dlg.isVisible());
}

void TstRaiseCurveDesign::closeAsksWhenChanged() {
    TestProgram p;
    openSample();
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    typeInto(find<QLineEdit>(dlg, "txtTitle"), "新しい題");
    // Answering yes to the changed-data question keeps the screen open; the second press answers
    // no and closes it.
    p.messages.answer(true);
    click(dlg, "btnClose");
    QCOMPARE(
        shown(p.messages),
        QStringList{"ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。"});
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("確認"));
    QVERIFY(dlg.isVisible());
    p.messages.answer(false);
    click(dlg, "btnClose");
    QVERIFY(!dlg.isVisible());
    // The settings are written, the designs are not.
    QCOMPARE(
        SqlValue(DM().ACN2, "SELECT TITLE FROM MCHART" + kProject + " AND CHCO = 1050 AND KNO = 6"),
        QStringLiteral("新しい題"));
    QCOMPARE(designRows(), QStringList());
}

void TstRaiseCurveDesign::chartRowsAreWrittenInOneSave() {
    TestProgram p;
    openSample();
    TNX1050 dlg;
    dlg.prepare();
    showActive(dlg);
    const QString rows =
        "SELECT KNO, TITLE FROM MCHART" + kProject + " AND CHCO = 1050 ORDER BY KNO";
    const QStringList before = SqlRows(DM().ACN2, rows);
    // The refused insert of KNO 4 happens during the write on close. The comparison after it shows
    // the rows written before KNO 4 were undone too, leaving every title as it was.
    RefuseWrites(DM().ACN2, "refuse4", "INSERT", "MCHART", "NEW.KNO = 4");
    typeInto(find<QLineEdit>(dlg, "txtTitle"), "題");
    p.messages.answer(false);
    click(dlg, "btnClose");
    // Two messages: the close question answered no, then the failed statement.
    QCOMPARE(p.messages.entries.size(), 2); // the question and the statement's failure
    QCOMPARE(SqlRows(DM().ACN2, rows), before);
}

void TstRaiseCurveDesign::legendStyleBoxes() {
    TestProgram p;
    openSample();
    insertDesign(4, 0, 0, 22, 180000, "既存");
    TNX1051 legend;
    legend.prepare(4);
    showActive(legend);
    // Preparing for design 4 loads its stored style: clRed, type 2 and width 3.
    QCOMPARE(G().gCurveColor, QStringLiteral("clRed"));
    QCOMPARE(find<QComboBox>(legend, "cmbSensyu")->currentText(), QStringLiteral("2 : 点線"));
    QCOMPARE(find<QComboBox>(legend, "cmbSenhaba")->currentText(), QStringLiteral("3"));
    auto *type = find<QComboBox>(legend, "cmbSensyu");
    auto *width = find<QComboBox>(legend, "cmbSenhaba");
    auto *hanrei = find<QLineEdit>(legend, "txtHanrei");

    // Clears earlier messages, types into the combo box and leaves it for txtHanrei so its check
    // runs. It returns only the messages from this one attempt.
    const auto tryBox = [&](QComboBox *b, const QString &text) {
        p.messages.clear();
        typeInto(b, text);
        leaveTo(hanrei);
        return shown(p.messages);
    };
    // A refused entry keeps the focus in its box. Type 4 is out of range, while 0 is accepted and
    // shown as the "0 : なし" entry.
    QCOMPARE(tryBox(type, "x"), QStringList{"数値を入力してください。"});
    QVERIFY(type->hasFocus());
    QCOMPARE(tryBox(type, "4"), QStringList{"入力範囲外です。"});
    QCOMPARE(tryBox(type, "0"), QStringList());
    QCOMPARE(type->currentText(), QStringLiteral("0 : なし"));
    QCOMPARE(G().gCurveType, 0);
    // Width requires a whole number: 1.5 is refused with its own message, 6 is out of range, and 0
    // is accepted.
    QCOMPARE(tryBox(width, "1.5"), QStringList{"数値を整数で入力してください。"});
    QCOMPARE(tryBox(width, "6"), QStringList{"入力範囲外です。"});
    QCOMPARE(tryBox(width, "0"), QStringList());
    QCOMPARE(G().gCurveWidth, 0);

    // Closing with changes asks; the save writes type 0 and width 0.
    p.messages.clear();
    // Answering yes keeps the changed legend open; the save that follows clears the change, so the
    // next close does not ask.
    p.messages.answer(true);
    click(legend, "btnClose");
    QCOMPARE(p.messages.entries.size(), 1);
    QVERIFY(legend.isVisible());
    click(legend, "btnAdd");
    // Type and width are saved as 0, while the stored color and legend text stay as they were.
    QCOMPARE(SqlRows(DM().ACN2, "SELECT HANREI, SCOLOR, SSYURUI, SHABA FROM DSPDRAW" + kProject),
             QStringList{"既存|clRed|0|0"});
    p.messages.clear();
    click(legend, "btnClose");
    QVERIFY(p.messages.entries.isEmpty());
    QVERIFY(!legend.isVisible());

    // A design without a row starts black without a line.
    legend.prepare(5);
    QCOMPARE(G().gCurveColor, QStringLiteral("clBlack"));
    QCOMPARE(find<QComboBox>(legend, "cmbSensyu")->currentText(), QStringLiteral("0 : なし"));
    QCOMPARE(find<QComboBox>(legend, "cmbSenhaba")->currentText(), QStringLiteral("0"));
}

void TstRaiseCurveDesign::wageTablePrintsAndWritesUnsavedPoints() {
    TestProgram p;
    openSample();
    RecordingDesign dlg;
    // A fixed report date keeps the printed table the same on each run.
    dlg.setReportDate(QDate(2018, 4, 1));
    dlg.prepare();
    showActive(dlg);
    click(dlg, "optYKihon");
    typeInto(find<QLineEdit>(dlg, "txtTitle"), "昇給カーブ試案");
    typePoint(dlg, 1, 1, 22, 180000);
    typePoint(dlg, 1, 2, 30, 250000);
    typePoint(dlg, 1, 3, 40, 330000);
    typePoint(dlg, 2, 1, 30, 250000);
    typePoint(dlg, 2, 2, 60, 400000);
    // The table is built from the unsaved points. It writes DCHINGIN and a preview file but no
    // DSPDRAW row, as the last check below shows.
    click(dlg, "btnSalaryList");
    QCOMPARE(shown(p.messages), QStringList{});
    QCOMPARE(dlg.previewedFiles.size(), 1);
    QVERIFY(QFile::exists(dlg.previewedFiles[0]));
    // 50 rows, all with YKOMOKU 2, the Y item chosen by optYKihon.
    QCOMPARE(SqlValue(DM().ACN2, "SELECT COUNT(*) || '|' || MIN(YKOMOKU) || '|' || MAX(YKOMOKU) "
                                 "FROM DCHINGIN" +
                                     kProject),
             QStringLiteral("50|2|2"));
    // Row NO 1 of each design holds that design's first point: 22/180000 for design 1 and
    // 30/250000 for design 2.
    QCOMPARE(SqlRows(DM().ACN2, "SELECT SDCO, SNENREI, SKIN FROM DCHINGIN" + kProject +
                                    " AND NO = 1 ORDER BY SDCO"),
             (QStringList{"1|22|180000", "2|30|250000"}));
    QCOMPARE(G().gChartTitle, QStringLiteral("昇給カーブ試案"));
    QCOMPARE(SqlValue(DM().ACN2, "SELECT COUNT(*) FROM DSPDRAW" + kProject), QStringLiteral("0"));

    p.messages.clear();
    p.messages.answer(false);
    // Answering no to the export question writes no CSV file.
    click(dlg, "btnFile");
    const QString question = QStringLiteral("賃金表を") + G().gAppPath +
                             QStringLiteral("CSVへ出力します。\r\nよろしいですか？");
    QCOMPARE(shown(p.messages), QStringList{question});
    QCOMPARE(p.messages.entries[0].caption, QStringLiteral("NXｳﾞｧﾙﾃﾝ"));
    QVERIFY(!QFile::exists(DesignCsvPath()));
    p.messages.clear();
    p.messages.answer(true);
    click(dlg, "btnFile");
    QCOMPARE(shown(p.messages),
             (QStringList{question, QStringLiteral("CSVデレクトリに賃金表が出力されました。")}));
    QFile csv(DesignCsvPath());
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Each design takes three fields, age, amount and 100, so five designs give 15 fields. Here
    // designs 1 and 2 fill the first six, and designs 3 to 5 are zeros.
    QVERIFY(csv.readAll().contains("\r\n22,180000,100,30,250000,100,0,0,0,0,0,0,0,0,0\r\n"));
}

void TstRaiseCurveDesign::wageTableRefusesPointsOutOfOrder_data() {
    QTest::addColumn<QList<int>>("ages");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("start");
    QTest::newRow("gap") << QList<int>{22, 0, 40} << "txtNenrei32"
                         << "設計３の点２が入力されて";
    QTest::newRow("decreasing") << QList<int>{22, 40, 30} << "txtNenrei33"
                                << "設計３の点３のX軸";
    // Point 3 at 250 lies 230 past point 1's 20; the refusal names point 3 and sends the focus to
    // txtNenrei33.
    QTest::newRow("more than 200 years") << QList<int>{20, 100, 250} << "txtNenrei33"
                                         << "設計３の点３のX軸の値が点１から";
}

void TstRaiseCurveDesign::wageTableRefusesPointsOutOfOrder() {
    QFETCH(QList<int>, ages);
    QFETCH(QString, box);
    QFETCH(QString, start);
    TestProgram p;
    openSample();
    // A DCHINGIN row with SDCO 5 and SNENREI 70. It must still be the only row afterwards, proving
    // neither button wrote the table.
    exec(DM().ACN2, "INSERT INTO DCHINGIN VALUES (1, 2018, 5, 0, 0, 1, 70, 1, 0, 0, 100)");
    RecordingDesign dlg;
    dlg.prepare();
    showActive(dlg);
    typePoint(dlg, 1, 1, 22, 180000);
    for (int n = 0; n < ages.size(); ++n)
        if (ages[n] != 0) typePoint(dlg, 3, n + 1, ages[n], 200000 + n * 10000);
    // Both buttons must refuse before asking anything: exactly one message, and the focus on the
    // box named by the data row.
    for (const char *button : {"btnSalaryList", "btnFile"}) {
        p.messages.clear();
        click(dlg, button);
        const QStringList messages = shown(p.messages);
        QCOMPARE(messages.size(), 1); // the refusal, no question
        QVERIFY2(messages[0].startsWith(start), qPrintable(messages[0]));
        QCOMPARE(QApplication::focusWidget()->objectName(), box);
    }
    QVERIFY(dlg.previewedFiles.isEmpty());
    QVERIFY(!QFile::exists(DesignCsvPath()));
    QCOMPARE(SqlRows(DM().ACN2, "SELECT SDCO, SNENREI FROM DCHINGIN" + kProject),
             QStringList{"5|70"});
}

void TstRaiseCurveDesign::wageTableCsvTellsWhatTheCodePageCannotHold() {
    TestProgram p;
    openSample();
    RecordingDesign dlg;
    dlg.prepare();
    showActive(dlg);
    // 𠮷 and the emoji lie outside Shift_JIS, while 田案 does not. The CSV title line thus starts
    // with "?", the code page 932 bytes of 田案, then "?".
    typeInto(find<QLineEdit>(dlg, "txtTitle"), "𠮷田案😀");
    typePoint(dlg, 1, 1, 22, 180000);
    typePoint(dlg, 1, 2, 30, 250000);
    p.messages.answer(true);
    click(dlg, "btnFile");
    // The second message is the export confirmation with a note about the replaced characters; the
    // first is the question.
    QCOMPARE(shown(p.messages).value(1),
             QStringLiteral("CSVデレクトリに賃金表が出力されました。\r\n"
                            "ただし、Shift_JISで表せない文字は「?」で出力しました。"));
    QFile csv(DesignCsvPath());
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readAll().startsWith("?" + EncodeCp932("田案") + "?\r\n"));
}

// The workbook asks the CSV button's question and holds the CSV file's lines as numbers, the
// title exactly (a workbook holds every character).
void TstRaiseCurveDesign::wageTableWorkbookHoldsTheCsvLines() {
    TestProgram p;
    openSample();
    RecordingDesign dlg;
    dlg.prepare();
    showActive(dlg);
    typeInto(find<QLineEdit>(dlg, "txtTitle"), "𠮷田案");
    typePoint(dlg, 1, 1, 22, 180000);
    typePoint(dlg, 1, 2, 30, 250000);
    typePoint(dlg, 2, 1, 30, 250000);
    typePoint(dlg, 2, 2, 60, 400000);
    QCOMPARE(find<QPushButton>(dlg, "btnExcel")->text(), "Excel出力");
    const QString question = QStringLiteral("賃金表を") + G().gAppPath +
                             QStringLiteral("CSVへ出力します。\r\nよろしいですか？");
    // No answer is queued, so the question is shown and no workbook is written.
    click(dlg, "btnExcel");
    QCOMPARE(shown(p.messages), QStringList{question});
    QVERIFY(!QFile::exists(DesignXlsxPath()));
    p.messages.clear();
    p.messages.answer(true);
    // One queued answer goes to btnExcel's question and one to btnFile's, so both files exist for
    // the comparisons below.
    p.messages.answer(true);
    click(dlg, "btnExcel");
    click(dlg, "btnFile");
    QCOMPARE(shown(p.messages).mid(0, 2),
             (QStringList{question, QStringLiteral("CSVデレクトリに賃金表が出力されました。")}));
    QCOMPARE(DesignXlsxPath(), G().gAppPath + "CSV/昇給カーブの設計.xlsx");

    QFile csvFile(DesignCsvPath());
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    QString csv;
    QVERIFY(DecodeCp932(csvFile.readAll(), csv));
    const QStringList lines = csv.split("\r\n", Qt::SkipEmptyParts);
    XlsxReadBack book;
    QVERIFY(book.load(DesignXlsxPath()));
    QCOMPARE(book.rowValues(1), QStringList{"𠮷田案"});
    // Rows 1 to 3 hold the title, the year text built from gReki and gNendo, and gKna.
    QCOMPARE(book.rowValues(2), QStringList{NendoText(G().gReki, G().gNendo) + " 年度"});
    QCOMPARE(book.rowValues(3), QStringList{G().gKna});
    QCOMPARE(book.rowValues(5).join(','), lines[1].chopped(1)); // its last field is empty
    QCOMPARE(book.rowValues(6).join(','), lines[2]);
    QCOMPARE(book.paneState, "frozen");
    QCOMPARE(book.frozenRows, 6);
    // The table's lines and the average line, as in the CSV file.
    QCOMPARE(book.rows.lastKey() - 6, lines.size() - 3);
    for (int n = 3; n < lines.size(); ++n) {
        QString line = lines[n]; // a row ends at its last cell
        while (line.endsWith(','))
            line.chop(1);
        QCOMPARE(book.rowValues(n + 4).join(','), line);
    }
    // Row 7 cell 1 is stored as a number, with no type attribute, and formatted with thousands
    // separators.
    QCOMPARE(book.cell(7, 1).format, "#,##0");
    QCOMPARE(book.cell(7, 1).type, "");
    // The last row is bold.
    QVERIFY(book.cell(int(book.rows.lastKey()), 0).bold);
}

// QTEST_MAIN makes a main that creates the QApplication and runs each private slot in order,
// feeding each data-driven slot every row of its _data function.
QTEST_MAIN(TstRaiseCurveDesign)
#include "tst_raise_curve_design.moc"
