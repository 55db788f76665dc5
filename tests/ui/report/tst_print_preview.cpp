// The print preview and the group report screen: paging and zooming, the missing work file,
// printing and saving as PDF, the work file removed on closing; the screen's range boxes, its
// refusals and the reports it produces.

#include "group_report_screen.h"
#include "print_preview.h"
#include "qt_message_seam.h"
#include "report_engine.h"
#include "report_render.h"
#include "screen_kit.h"
#include "state.h"
#include "tdm.h"
#include "test_program.h"
#include "xlsx_read.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

// Checks the print preview on work files made by TReportEngine from a one-field template, and the
// group report screen TNX0090 on the sample company. Preview tests set G().gPreviewFile before
// prepare, show the window, then act through its slider, scroll bar and buttons. Printing goes to
// ProgramPrinter with a PDF output file, and saving answers the file question through the message
// recorder. Page counts are read back by pdfinfo when it is installed. Screen tests use
// TestedReportScreen, which records the preview path instead of opening a window, and pass
// kReportDate to setReportDate.
const QDate kReportDate(2018, 4, 1);

// A work file of `pages` pages with one line of text each.
QString makeWorkFile(const QString &dir, int pages) {
    // Writes a minimal template: A4 landscape, units of 0.01 mm and one TITLE field. A folder that
    // cannot be written gives an empty path back.
    QFile t(dir + "/t.jfm");
    if (!t.open(QIODevice::WriteOnly)) return {};
    t.write("page A4 landscape\nunit 0.01mm\nfield TITLE 1000 700 28700 1400 size 16 align 2\n");
    t.close();
    TReportEngine engine;
    engine.setFormName(dir + "/t.jfm");
    engine.setImageFileName(dir + "/Report/wkTest.rdf");
    engine.setDocName("テスト");
    engine.startDoc();
    // finishPage closes the previous page before each new one and once after the loop, so the file
    // gets exactly `pages` pages. Each page has its TITLE (頁その1, 頁その2 and so on) and the word 社員
    // drawn at a fixed spot.
    for (int p = 1; p <= pages; ++p) {
        if (p > 1) engine.finishPage();
        engine.setFieldText("TITLE", QStringLiteral("頁その%1").arg(p));
        engine.drawText(1000, 3000, 9000, 3508, 0, "社員");
    }
    engine.finishPage();
    engine.endDoc();
    // Returns the rdf path under Report that the engine wrote, ready to be put into gPreviewFile.
    return engine.imageFileName();
}

QString label(QWidget &w, const char *name) {
    return find<QLabel>(w, QLatin1String(name))->text();
}

// The screen with the preview recorded instead of shown modally.
class TestedReportScreen : public TNX0090 {
public:
    QStringList previews; // gPreviewFile each time the preview would have been shown

protected:
    // Replaces the modal preview with a record of gPreviewFile, so a test can see which work file
    // each print produced without a window blocking it.
    void showPreview() override { previews << G().gPreviewFile; }
};

// Returns -1 when pdfinfo is not installed, which callers take as a reason to skip the page check,
// and 0 when its output has no Pages: line.
int pdfPages(const QString &pdf) {
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty()) return -1;
    QProcess run;
    run.start(pdfinfo, {pdf});
    run.waitForFinished(30000);
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(out);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

class TstPrintPreview : public QObject {
    Q_OBJECT
private slots:
    void zoomSteps_data();
    void zoomSteps();
    void onePageDocument();
    void pagingAndReturning();
    void missingWorkFile();
    void closingRemovesTheWorkFile();
    void printsEveryPage();
    void savesAPdf();
    void withoutAPrinterOffersAPdf();
    void progressCanBeCancelled_data();
    void progressCanBeCancelled();
    void screenOffersTheRanges();
    void screenRefusesReversedRanges();
    void screenPrintsAndWritesCsv();
    void screenWritesExcel_data();
    void screenWritesExcel();
    void screenTellsAWorkbookThatCannotBeWritten();
    void screenshots();
};

// Slider positions 1 to 6 map to 25 % steps: 1 gives 25 %, 4 gives 100 % and 6 gives 150 %.
void TstPrintPreview::zoomSteps_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("percent");
    for (int p = 1; p <= 6; ++p)
        QTest::addRow("position %d", p) << p << p * 25;
}

void TstPrintPreview::zoomSteps() {
    QFETCH(int, position);
    QFETCH(int, percent);
    TestProgram p(false);
    G().gPreviewFile = makeWorkFile(p.dir(), 2);
    TfrmPrintPreview preview;
    preview.prepare();
    showActive(preview);
    auto *zoom = find<QSlider>(preview, "cmdZoom");
    QCOMPARE(zoom->minimum(), 1);
    QCOMPARE(zoom->maximum(), 6);
    // Position 4, 100 %, is the starting zoom, and the view's size there is the reference width.
    QCOMPARE(zoom->value(), 4);
    QCOMPARE(zoom->pageStep(), 1);
    QCOMPARE(label(preview, "labZoom"), "拡大率100%");
    const QSize full = preview.view()->size();
    zoom->setValue(position);
    QCOMPARE(label(preview, "labZoom"), QStringLiteral("拡大率%1%").arg(percent));
    QCOMPARE(preview.view()->scale(), percent);
    // The page is drawn at that share of its size at 100 % (the margin around it aside).
    QVERIFY(qAbs((preview.view()->width() - 24) * 100 - (full.width() - 24) * percent) <=
            100 * 2);
}

void TstPrintPreview::onePageDocument() {
    TestProgram p(false);
    G().gPreviewFile = makeWorkFile(p.dir(), 1);
    TfrmPrintPreview preview;
    preview.prepare();
    QCOMPARE(preview.windowTitle(), "印刷プレピュー");
    showActive(preview);
    // Even a one-page file gives the scroll bar a range of 1 to 1 and the label 頁 1/1.
    auto *page = find<QScrollBar>(preview, "cmdPage");
    QCOMPARE(page->minimum(), 1);
    QCOMPARE(page->maximum(), 1);
    QCOMPARE(label(preview, "labPage"), "頁 1/1");
    QCOMPARE(preview.view()->page(), 1);
    QCOMPARE(find<QPushButton>(preview, "cmdPrint")->text(), "印刷(&P)");
    QCOMPARE(find<QPushButton>(preview, "cmdClose")->text(), "閉じる(&C)");
    QCOMPARE(find<QPushButton>(preview, "cmdPdf")->text(), "PDF保存");
    QVERIFY(p.messages.entries.isEmpty());
}

void TstPrintPreview::pagingAndReturning() {
    TestProgram p(false);
    G().gPreviewFile = makeWorkFile(p.dir(), 5);
    TfrmPrintPreview preview;
    preview.prepare();
    showActive(preview);
    auto *page = find<QScrollBar>(preview, "cmdPage");
    QCOMPARE(page->maximum(), 5);
    QCOMPARE(label(preview, "labPage"), "頁 1/5");
    // Moving the scroll bar turns the view and the label together.
    page->setValue(3);
    QCOMPARE(label(preview, "labPage"), "頁 3/5");
    QCOMPARE(preview.view()->page(), 3);
    find<QSlider>(preview, "cmdZoom")->setValue(2);
    // Back from another window: page 1 again, at the zoom chosen.
    QWidget other;
    // A separate window takes activation and then gives it back to the preview.
    showActive(other);
    showActive(preview);
    QCOMPARE(label(preview, "labPage"), "頁 1/5");
    QCOMPARE(preview.view()->page(), 1);
    QCOMPARE(page->value(), 1);
    QCOMPARE(label(preview, "labZoom"), "拡大率50%");
    QCOMPARE(preview.view()->scale(), 50);
}

void TstPrintPreview::missingWorkFile() {
    TestProgram p(false);
    G().gPreviewFile = p.dir() + "/Report/wkPrintSyainSalaryList.rdf";
    TfrmPrintPreview preview;
    preview.prepare();
    showActive(preview);
    // The preview closes itself when the file is missing; QTRY_VERIFY polls until it is hidden,
    // since the closing may come through the event loop.
    QTRY_VERIFY(!preview.isVisible());
    QCOMPARE(p.messages.texts(),
             QStringList{p.dir() + "/Report/wkPrintSyainSalaryList.rdf" + "が見つかりません"});
}

void TstPrintPreview::closingRemovesTheWorkFile() {
    TestProgram p(false);
    const QString file = makeWorkFile(p.dir(), 2);
    G().gPreviewFile = file;
    {
        // Closed through the window frame: the file stays for the next report to replace.
        TfrmPrintPreview preview;
        preview.prepare();
        showActive(preview);
        preview.close();
        QVERIFY(QFile::exists(file));
    }
    TfrmPrintPreview preview;
    preview.prepare();
    showActive(preview);
    // Only the close button removes the work file; closing through the frame above kept it.
    click(preview, "cmdClose");
    QVERIFY(!preview.isVisible());
    QVERIFY(!QFile::exists(file));
    QVERIFY(p.messages.entries.isEmpty());
}

void TstPrintPreview::printsEveryPage() {
    TestProgram p(false);
    G().gPreviewFile = makeWorkFile(p.dir(), 3);
    TfrmPrintPreview preview;
    preview.prepare();
    showActive(preview);
    // The printer chosen in the printer set-up; here one that prints into a PDF file.
    QPrinter &printer = ProgramPrinter();
    const QString out = p.dir() + "/printed.pdf";
    // A PDF output file makes the printer write to disk, so the printed size and pages can be
    // checked.
    printer.setOutputFileName(out);
    click(preview, "cmdPrint");
    QVERIFY(p.messages.entries.isEmpty());
    QVERIFY(QFile(out).size() > 1000);
    const int pages = pdfPages(out);
    if (pages >= 0) QCOMPARE(pages, 3);
    // The printer takes on the document's landscape orientation.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // A printer that cannot be opened: the error message, the document stays.
    printer.setOutputFileName(p.dir() + "/no such folder/printed.pdf");
    // printTo returns false for a printer that cannot open its output, shows the error and leaves
    // gPreviewFile in place.
    QVERIFY(!preview.printTo(printer));
    QCOMPARE(p.messages.texts(), QStringList{"印刷処理でエラーが発生しました。"});
    QVERIFY(QFile::exists(G().gPreviewFile));
    // The printer outlives this test, so its output file is cleared again.
    printer.setOutputFileName(QString());
}

void TstPrintPreview::savesAPdf() {
    TestProgram p(false);
    G().gPreviewFile = makeWorkFile(p.dir(), 2);
    TfrmPrintPreview preview;
    preview.prepare();
    showActive(preview);
    // Cancelled: nothing written.
    click(preview, "cmdPdf");
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::SaveFile);
    QCOMPARE(p.messages.entries[0].caption, "PDF保存");
    QCOMPARE(p.messages.entries[0].text, G().gAppPath + "Report/テスト.pdf");
    p.messages.clear();
    // A name without an extension gets .pdf added, so /saved becomes /saved.pdf, the path the
    // notice names.
    p.messages.answerFile(p.dir() + "/saved");
    click(preview, "cmdPdf");
    QVERIFY(QFile(p.dir() + "/saved.pdf").size() > 1000);
    const int pages = pdfPages(p.dir() + "/saved.pdf");
    if (pages >= 0) QCOMPARE(pages, 2);
    QCOMPARE(shown(p.messages), QStringList());
    QCOMPARE(p.messages.notices,
             QStringList{"PDFファイルを保存しました。" + p.dir() + "/saved.pdf"});
    // A folder that does not exist.
    p.messages.answerFile(p.dir() + "/none/saved.pdf");
    click(preview, "cmdPdf");
    // The error message starts with its text, a \r\n and the failing path, and no partial file is
    // left behind.
    QVERIFY(p.messages.lastText().startsWith("PDFファイルの保存でエラーが発生しました。\r\n" +
                                             p.dir() + "/none/saved.pdf"));
    QVERIFY(!QFile::exists(p.dir() + "/none/saved.pdf"));
}

// On a machine without a printer, printing says so and offers to save a PDF file instead.
void TstPrintPreview::withoutAPrinterOffersAPdf() {
    TestProgram p(false);
    // The recorder reports no printers, so cmdPrint asks whether to save a PDF instead.
    p.messages.printers = false;
    G().gPreviewFile = makeWorkFile(p.dir(), 2);
    TfrmPrintPreview preview;
    preview.prepare();
    showActive(preview);
    const QString ask = QStringLiteral("プリンタが見つかりません。\r\nPDFファイルに保存しますか？");
    // Without a yes, the question is all that happens. With a yes and a file, the same question is
    // asked, the PDF is written and the work file is kept.
    click(preview, "cmdPrint");
    QCOMPARE(shown(p.messages), QStringList{ask});
    p.messages.clear();
    p.messages.answer(true);
    p.messages.answerFile(p.dir() + "/instead.pdf");
    click(preview, "cmdPrint");
    QCOMPARE(shown(p.messages), QStringList{ask});
    QVERIFY(QFile(p.dir() + "/instead.pdf").size() > 1000);
    QVERIFY(QFile::exists(G().gPreviewFile));
}

void TstPrintPreview::progressCanBeCancelled_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("doing");
    const QString pdf = QStringLiteral("PDFファイルを保存しています…");
    const QString print = QStringLiteral("印刷しています…");
    QTest::newRow("PDF saved") << "cmdPdf" << false << pdf;
    QTest::newRow("PDF cancelled") << "cmdPdf" << true << pdf;
    QTest::newRow("printed") << "cmdPrint" << false << print;
    QTest::newRow("printing cancelled") << "cmdPrint" << true << print;
}

// A job of pages shows its progress in a dialog over the preview (at once here); キャンセル
// after the first page leaves no PDF file (an earlier one as it was) or ends the printer's job
// after that page, and tells nothing.
void TstPrintPreview::progressCanBeCancelled() {
    QFETCH(QString, command);
    QFETCH(bool, cancel);
    QFETCH(QString, doing);
    TestProgram p(false);
    G().gPreviewFile = makeWorkFile(p.dir(), 3);
    TfrmPrintPreview preview;
    // A delay of 0 makes the progress dialog appear at the first page instead of after a wait.
    preview.setProgressDelay(0);
    preview.prepare();
    showActive(preview);
    const QString out = p.dir() + "/out.pdf";
    const bool pdf = command == "cmdPdf";
    if (pdf) {
        // An earlier out.pdf with known content shows whether a cancelled save leaves it alone.
        QFile earlier(out);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        p.messages.answerFile(out);
    } else {
        ProgramPrinter().setOutputFileName(out);
    }
    // The first step of the job: the dialog as shown, then its キャンセル clicked.
    QStringList seen;
    // Queued before the click, this runs when the job first lets events through. It records the
    // label, title and button text, and in the cancel rows it clicks キャンセル. The label's 1 / 3 ページ
    // places that moment after the first of three pages.
    QTimer::singleShot(0, &preview, [&] {
        auto *dialog = preview.findChild<QProgressDialog *>();
        if (!dialog) return;
        auto *button = dialog->findChild<QPushButton *>();
        seen << dialog->labelText() << dialog->windowTitle() << button->text();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        if (cancel) QTest::mouseClick(button, Qt::LeftButton);
    });
    click(preview, command);
    if (!pdf) ProgramPrinter().setOutputFileName(QString());
    QCOMPARE(seen, QStringList({doing + "\n1 / 3 ページ", "印刷プレピュー", "キャンセル"}));
    QCOMPARE(shown(p.messages), QStringList());
    // The progress dialog is gone once the job ends, whether it finished or was cancelled.
    QVERIFY(preview.findChild<QProgressDialog *>() == nullptr);
    // A cancelled save keeps the earlier content and leaves no other PDF or hidden temporary file
    // beside it. Otherwise pdfinfo counts 1 page for a cancelled print and 3 for a finished job.
    if (pdf && cancel) {
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "earlier");
        QCOMPARE(QDir(p.dir()).entryList({"*.pdf*", ".*.pdf*"}, QDir::Files | QDir::Hidden),
                 QStringList{"out.pdf"});
    } else {
        const int pages = pdfPages(out);
        if (pages >= 0) QCOMPARE(pages, cancel ? 1 : 3);
    }
    // Only a finished PDF save gives a notice; printing and cancelling give none.
    QCOMPARE(p.messages.notices,
             pdf && !cancel ? QStringList{"PDFファイルを保存しました。" + out} : QStringList());
}

void TstPrintPreview::screenOffersTheRanges() {
    TestProgram p;
    openSample();
    TNX0090 dlg;
    QCOMPARE(dlg.windowTitle(), "グループ別社員レポート");
    // prepare takes the report kind and sets the title from it; kind 3 gives the matrix raise
    // report.
    dlg.prepare(3);
    QCOMPARE(dlg.windowTitle(), "グループ別マトリクス昇給レポート");
    auto items = [&dlg](const char *name) {
        auto *combo = find<QComboBox>(dlg, QLatin1String(name));
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    // The mark list holds six marks from gMarks[1] on, each as "n : Mark  Hanrei", followed by 0 :
    // 指定なし; the end box holds the same list.
    const QStringList marks = items("cmbMarkSTart");
    QCOMPARE(marks.last(), "0 : 指定なし");
    QCOMPARE(marks.size(), 7);
    QCOMPARE(marks[0], "1 : " + G().gMarks[1].Mark + "  " + G().gMarks[1].Hanrei);
    QCOMPARE(items("cmbMarkEnd"), marks);
    const QStringList grades = items("cmbTokyuSTart");
    // The grade list holds nine grades from gMkigyou2.Tk, then the no-choice entry.
    QCOMPARE(grades.size(), 10);
    QCOMPARE(grades[0], "1 : " + G().gMkigyou2.Tk[1]);
    QCOMPARE(grades[8].left(4), "9 : ");
    QCOMPARE(grades[9], "0 : 指定なし");
    QCOMPARE(items("cmbTokyuEnd"), grades);
    // The work types come from SALARYNAME for the project in SALARYID order, with the no-choice
    // entry added last.
    QStringList workTypes = SqlColumn(
        DM().ACN2, "SELECT SALARYID || ' : ' || SALARYNAME FROM SALARYNAME WHERE KCO = 1 AND "
                   "NENDO = 2018 ORDER BY SALARYID");
    workTypes << "0 : 指定なし";
    QCOMPARE(items("cmbSalaryStart"), workTypes);
    QCOMPARE(items("cmbSalaryEnd"), workTypes);
    for (const char *name : {"cmbMarkSTart", "cmbMarkEnd", "cmbTokyuSTart", "cmbTokyuEnd",
                             "cmbSalaryStart", "cmbSalaryEnd"}) {
        // All six boxes start with nothing selected and accept no typing.
        QCOMPARE(find<QComboBox>(dlg, name)->currentIndex(), -1);
        QVERIFY(!find<QComboBox>(dlg, name)->isEditable());
    }
    QCOMPARE(find<QPushButton>(dlg, "btnPrint")->text(), "印　刷");
    QCOMPARE(find<QPushButton>(dlg, "cdCsv")->text(), "CSV出力");
    QCOMPARE(find<QPushButton>(dlg, "cdExcel")->text(), "Excel出力");
    QCOMPARE(find<QPushButton>(dlg, "btnClose")->text(), "閉じる");
    showActive(dlg);
    // The shown dialog fits within kScreenBudget.
    QVERIFY(QRect(QPoint(), kScreenBudget).contains(QRect(QPoint(), dlg.size())));
}

void TstPrintPreview::screenRefusesReversedRanges() {
    TestProgram p;
    openSample();
    TestedReportScreen dlg;
    dlg.prepare(2);
    showActive(dlg);
    // Start index 2 after end index 0 makes a reversed mark range. The grade range is reversed
    // too, yet only the mark message appears, so checking stops at the first error in the order
    // mark, grade, work type.
    find<QComboBox>(dlg, "cmbMarkSTart")->setCurrentIndex(2);
    find<QComboBox>(dlg, "cmbMarkEnd")->setCurrentIndex(0);
    find<QComboBox>(dlg, "cmbTokyuSTart")->setCurrentIndex(3);
    find<QComboBox>(dlg, "cmbTokyuEnd")->setCurrentIndex(1);
    click(dlg, "btnPrint");
    QCOMPARE(p.messages.texts(), QStringList{"マーク範囲の指定に誤りがあります。"});
    p.messages.clear();
    find<QComboBox>(dlg, "cmbMarkEnd")->setCurrentIndex(2);
    // With the marks put right, the CSV button goes through the same checks and names the grade
    // range.
    click(dlg, "cdCsv");
    QCOMPARE(p.messages.texts(), QStringList{"等級範囲の指定に誤りがあります。"});
    p.messages.clear();
    find<QComboBox>(dlg, "cmbTokyuEnd")->setCurrentIndex(3);
    auto *low = find<QComboBox>(dlg, "cmbSalaryStart");
    // count − 2 is the last real work type, just before the no-choice entry. With only one work
    // type this is index 0, which is not reversed, hence the guard on count.
    low->setCurrentIndex(low->count() - 2);
    find<QComboBox>(dlg, "cmbSalaryEnd")->setCurrentIndex(0);
    click(dlg, "btnPrint");
    if (low->count() > 2)
        QCOMPARE(p.messages.texts(), QStringList{"就労形態範囲の指定に誤りがあります。"});
    // No refused click produced a preview.
    QVERIFY(dlg.previews.isEmpty());
}

void TstPrintPreview::screenPrintsAndWritesCsv() {
    TestProgram p;
    openSample();
    TestedReportScreen dlg;
    dlg.prepare(1);
    // Runs report kind 1 with the report date fixed.
    dlg.setReportDate(kReportDate);
    showActive(dlg);
    click(dlg, "btnPrint");
    QCOMPARE(p.messages.texts(), QStringList());
    // Printing writes wkPrintSyainUpList.rdf under Report and hands it to the preview.
    QCOMPARE(dlg.previews, QStringList{G().gAppPath + "Report/wkPrintSyainUpList.rdf"});
    QVERIFY(QFile::exists(dlg.previews[0]));
    // The shipped templates were put into the program's Report folder.
    QVERIFY(QFile::exists(G().gAppPath + "Report/PrintSyainUpList.jfm"));

    // CSV: the question first; No writes nothing.
    click(dlg, "cdCsv");
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);
    QCOMPARE(p.messages.entries[0].caption, "NXｳﾞｧﾙﾃﾝ");
    QCOMPARE(p.messages.entries[0].text, "グループ別社員昇給レポートを" + G().gAppPath +
                                             "CSVへ出力します。\r\nよろしいですか？");
    const QString csv = G().gAppPath + "CSV/グループ別社員昇給レポート.CSV";
    QVERIFY(!QFile::exists(csv));
    p.messages.clear();
    p.messages.answer(true);
    click(dlg, "cdCsv");
    QCOMPARE(p.messages.lastText(), "CSVデレクトリにグループ別社員昇給レポートが出力されました。");
    QVERIFY(QFile::exists(csv));

    // A mark without employees: nothing to print, no preview.
    p.messages.clear();
    // Every MCO 2 employee of the project moves to MCO 1, and the range becomes the boxes' second
    // entry, which the test expects to select nobody. Printing then refuses, opens no preview and
    // leaves gPreviewFile empty.
    exec(DM().ACN2, "UPDATE MSYAIN1 SET MCO = 1 WHERE KCO = 1 AND NENDO = 2018 AND MCO = 2");
    find<QComboBox>(dlg, "cmbMarkSTart")->setCurrentIndex(1);
    find<QComboBox>(dlg, "cmbMarkEnd")->setCurrentIndex(1);
    click(dlg, "btnPrint");
    QCOMPARE(p.messages.texts(), QStringList{"印刷対象データは有りません。"});
    QCOMPARE(dlg.previews.size(), 1);
    QVERIFY(G().gPreviewFile.isEmpty());
}

void TstPrintPreview::screenWritesExcel_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("wage") << 2 << "グループ別社員賃金レポート";
    QTest::newRow("raise") << 1 << "グループ別社員昇給レポート";
    QTest::newRow("matrix raise") << 3 << "グループ別マトリクス昇給レポート";
}

// The CSV button's question and messages; the workbook beside where the CSV file goes, with
// one row per employee of the selection.
void TstPrintPreview::screenWritesExcel() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    TestProgram p;
    openSample();
    TestedReportScreen dlg;
    dlg.prepare(kind);
    dlg.setReportDate(kReportDate);
    showActive(dlg);
    // Both ends are set to the first mark, so the workbook covers the employees of gMarks[1],
    // whose count is taken from MSYAIN1 by its Mkco.
    find<QComboBox>(dlg, "cmbMarkSTart")->setCurrentIndex(0);
    find<QComboBox>(dlg, "cmbMarkEnd")->setCurrentIndex(0);
    const QString xlsx = G().gAppPath + "CSV/" + title + ".xlsx";
    click(dlg, "cdExcel");
    QCOMPARE(p.messages.entries.size(), 1);
    QCOMPARE(p.messages.entries[0].kind, MessageRecorder::Kind::YesNo);
    QCOMPARE(p.messages.entries[0].caption, "NXｳﾞｧﾙﾃﾝ");
    QCOMPARE(p.messages.entries[0].text,
             title + "を" + G().gAppPath + "CSVへ出力します。\r\nよろしいですか？");
    QVERIFY(!QFile::exists(xlsx));
    p.messages.clear();
    p.messages.answer(true);
    click(dlg, "cdExcel");
    QCOMPARE(p.messages.lastText(), "CSVデレクトリに" + title + "が出力されました。");
    // Only the workbook is written to the CSV folder, with no CSV file beside it.
    QCOMPARE(QDir(G().gAppPath + "CSV").entryList(QDir::Files), QStringList{title + ".xlsx"});
    XlsxReadBack book;
    QVERIFY(book.load(xlsx));
    QCOMPARE(book.rowValues(3), QStringList{G().gMarks[1].Mark + "  " + G().gMarks[1].Hanrei});
    const int employees =
        SqlValue(DM().ACN2, "SELECT COUNT(*) FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2018 AND "
                            "MCO = " +
                                QString::number(G().gMarks[1].Mkco))
            .toInt();
    QVERIFY(employees > 0);
    int rows = 0;
    // Below the frozen rows, an employee row is one whose first cell is a shared string ("s") and
    // not bold. Bold text rows are headings, and rows with a numeric first cell are skipped.
    for (auto r = book.rows.lowerBound(book.frozenRows + 1); r != book.rows.cend(); ++r)
        if (r->value(0).type == "s" && !r->value(0).bold) ++rows;
    QCOMPARE(rows, employees);
}

// The CSV folder is a file: no workbook, the failure named with its path.
void TstPrintPreview::screenTellsAWorkbookThatCannotBeWritten() {
    TestProgram p;
    openSample();
    // Replacing the CSV folder with an empty file of the same name means the workbook's folder
    // cannot exist.
    QDir(G().gAppPath + "CSV").removeRecursively();
    QFile blocker(G().gAppPath + "CSV");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TestedReportScreen dlg;
    dlg.prepare(2);
    showActive(dlg);
    p.messages.answer(true);
    click(dlg, "cdExcel");
    const QString path = G().gAppPath + "CSV/グループ別社員賃金レポート.xlsx";
    QCOMPARE(p.messages.lastText(),
             "Excelファイルの出力でエラーが発生しました。　" + QDir::toNativeSeparators(path));
    QVERIFY(QFileInfo(G().gAppPath + "CSV").isFile());
    // No workbook and no hidden temporary file is left in the program folder.
    QCOMPARE(QDir(G().gAppPath).entryList({"*.xlsx", ".*.xlsx*"}, QDir::Files | QDir::Hidden),
             QStringList());
}

// Pictures of the preview with each report of the sample company, for a look by eye: written
// when VM_SCREENSHOT_DIR names a folder.
void TstPrintPreview::screenshots() {
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("set VM_SCREENSHOT_DIR to write pictures of the preview");
    TestProgram p;
    openSample();
    // Each kind prints first, so gPreviewFile names its work file when the preview is prepared.
    for (int kind : {2, 1, 3}) {
        TestedReportScreen dlg;
        dlg.prepare(kind);
        dlg.setReportDate(kReportDate);
        click(dlg, "btnPrint");
        TfrmPrintPreview preview;
        preview.prepare();
        // The window is taken out of any maximised state and sized to kScreenBudget, so the
        // pictures have a fixed size.
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(kScreenBudget);
        showActive(preview);
        QVERIFY(preview.grab().save(dir + QStringLiteral("/preview_%1.png").arg(kind)));
        find<QSlider>(preview, "cmdZoom")->setValue(6);
        QVERIFY(preview.grab().save(dir + QStringLiteral("/preview_%1_150.png").arg(kind)));
        // The whole first page at print size.
        QImage page(2970, 2100, QImage::Format_RGB32);
        page.fill(Qt::white);
        TReportPage first;
        QVERIFY(preview.view()->reader().readPage(1, first));
        QPainter painter(&page);
        RenderReportPage(painter, preview.view()->reader().info(), first, QRectF(page.rect()));
        painter.end();
        QVERIFY(page.save(dir + QStringLiteral("/page_%1.png").arg(kind)));
    }
}

QTEST_MAIN(TstPrintPreview)
#include "tst_print_preview.moc"
