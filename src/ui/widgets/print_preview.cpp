/*
 * Shows a report work file page by page, prints it, and saves it as PDF. TReportView reads one
 * page at a time through its reader and paints it at a chosen scale inside a scroll area.
 * TfrmPrintPreview loads the file named in the project state when its window is activated, and
 * drives page and zoom from a scroll bar and a slider. Print and PDF jobs report to a
 * TPageProgressDialog that can stop them. 閉じる closes the reader and deletes the work file.
 */
#include "print_preview.h"

#include "form_helpers.h"
#include "message_seam.h"
#include "pdf_text_layer.h"
#include "qt_message_seam.h"
#include "report_render.h"
#include "screen_kit.h"
#include "state.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Slider positions 1 to 6 give 25% to 150%; the starting position 4 gives 100%.
constexpr int kZoomStep = 25; // percent per position of the zoom bar
// The gray border around the page, in pixels on each side; sizeHint adds it twice to each
// dimension.
constexpr int kPageMargin = 12;
// The progress dialog is brought up to date at most this often: painting it for every page
// would slow a document of thousands of pages.
constexpr int kProgressStepMs = 100;

// The progress of a job of pages (printing, a PDF file) in a dialog window-modal to the
// preview. It appears only when the job runs longer than `delayMs`; its キャンセル stops the
// job after the page being drawn.
class TPageProgressDialog {
public:
    // The range 0..1 is only a starting value; step() sets the real page count.
    TPageProgressDialog(QWidget *preview, const QString &doing, int delayMs)
        : m_dialog(doing, QStringLiteral("キャンセル"), 0, 1, preview), m_doing(doing) {
        m_dialog.setObjectName(QStringLiteral("PageProgress"));
        m_dialog.setWindowTitle(preview->windowTitle());
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(delayMs);
        m_dialog.setValue(0); // the dialog's delay counts from here
        m_sinceUpdate.start();
    }

    // A PageProgress: false once the user has cancelled.
    bool step(int done, int count) {
        // The dialog is refreshed on the first page, on the last page, and on any call at least
        // 100 ms after the previous refresh; calls in between only check for cancellation. A
        // 3000-page job drawn in 30 seconds thus refreshes about 300 times.
        if (done == 1 || done == count || m_sinceUpdate.hasExpired(kProgressStepMs)) {
            const bool wasVisible = m_dialog.isVisible();
            if (m_dialog.maximum() != count) m_dialog.setMaximum(count);
            m_dialog.setLabelText(m_doing +
                                  QStringLiteral("\n%1 / %2 ページ").arg(done).arg(count));
            // Shows the dialog once the delay has passed; from then on each call lets the
            // window system paint it and take a click on キャンセル.
            m_dialog.setValue(done);
            // Events are processed once, at the moment the dialog first appears, so it is painted
            // right away.
            if (!wasVisible && m_dialog.isVisible()) QCoreApplication::processEvents();
            m_sinceUpdate.restart();
        }
        // Cancellation is checked on every call, including those that skip the refresh.
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
    QString m_doing;
    QElapsedTimer m_sinceUpdate;
};
} // namespace

// --- The viewer ---------------------------------------------------------------------------------

TReportView::TReportView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Any earlier page is dropped. On success page 1 is read; on failure the view stays blank and
// sizes itself to the 400×300 fallback.
bool TReportView::setFileName(const QString &path) {
    m_open = m_reader.open(path);
    m_page = 0;
    m_current.ops.clear();
    if (m_open) setPage(1);
    resizeToPage();
    update();
    return m_open;
}

// Page 0 makes paintEvent draw only the gray background.
void TReportView::close() {
    m_reader.close();
    m_open = false;
    m_page = 0;
    m_current.ops.clear();
    update();
}

void TReportView::setPage(int page) {
    // A closed file or a page out of range is ignored, so the view keeps its current page.
    if (!m_open || page < 1 || page > m_reader.pageCount()) return;
    m_page = page;
    // A page that cannot be read is drawn blank instead of repeating the previous page's drawing.
    if (!m_reader.readPage(page, m_current)) m_current.ops.clear();
    update();
}

void TReportView::setScale(int percent) {
    // Kept at 1 percent or more.
    m_scale = std::max(1, percent);
    resizeToPage();
    update();
}

// The page at the scale, in pixels: its printed size at the screen's resolution.
QSize TReportView::sizeHint() const {
    const TWorkFileInfo &info = m_reader.info();
    if (!m_open || info.width <= 0) return QSize(400, 300);
    // Sizes are taken as 2540 units to the inch. At 96 dpi and 100%, a width of 21000 gives 21000
    // × 96 / 2540 ≈ 793 pixels, plus 24 for the margins, which is 817.
    const double pixelsPerUnit = logicalDpiX() / 2540.0 * m_scale / 100.0;
    return QSize(int(info.width * pixelsPerUnit) + 2 * kPageMargin,
                 int(info.height * pixelsPerUnit) + 2 * kPageMargin);
}

void TReportView::resizeToPage() {
    resize(sizeHint());
}

void TReportView::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // With WA_OpaquePaintEvent set, nothing clears the background, so the whole exposed area is
    // filled first.
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_open || m_page < 1) return;
    const QRect page(kPageMargin, kPageMargin, width() - 2 * kPageMargin,
                     height() - 2 * kPageMargin);
    // A darker copy, 3 pixels down and to the right, gives the page a shadow; the white page is
    // then drawn over it.
    painter.fillRect(page.translated(3, 3), QColor(0x50, 0x50, 0x50));
    painter.fillRect(page, Qt::white);
    RenderReportPage(painter, m_reader.info(), m_current, QRectF(page));
}

// --- The preview --------------------------------------------------------------------------------

TfrmPrintPreview::TfrmPrintPreview(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("印刷プレピュー"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    m_cmdPrint = MakeButton(this, "cmdPrint", QStringLiteral("印刷(&P)"));
    m_cmdPdf = MakeButton(this, "cmdPdf", QStringLiteral("PDF保存"));
    m_cmdClose = MakeButton(this, "cmdClose", QStringLiteral("閉じる(&C)"));
    m_labPage = new QLabel(QStringLiteral("頁"), this);
    m_labPage->setObjectName(QStringLiteral("labPage"));
    m_labPage->setMinimumWidth(80);
    m_cmdPage = new QScrollBar(Qt::Horizontal, this);
    m_cmdPage->setObjectName(QStringLiteral("cmdPage"));
    // The page bar spans 1..1 until a document gives its page count.
    m_cmdPage->setRange(1, 1);
    m_cmdPage->setPageStep(1);
    m_cmdPage->setMinimumWidth(200);
    m_labZoom = new QLabel(QStringLiteral("拡大率100%"), this);
    m_labZoom->setObjectName(QStringLiteral("labZoom"));
    m_labZoom->setMinimumWidth(90);
    m_cmdZoom = new QSlider(Qt::Horizontal, this);
    m_cmdZoom->setObjectName(QStringLiteral("cmdZoom"));
    m_cmdZoom->setRange(1, 6);
    m_cmdZoom->setValue(4);
    m_cmdZoom->setPageStep(1);
    m_cmdZoom->setTickPosition(QSlider::TicksBelow);
    m_cmdZoom->setFixedWidth(150);
    // Created without a parent; the scroll area takes it as its widget just below.
    m_view = new TReportView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPView"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    connect(m_cmdPrint, &QPushButton::clicked, this, &TfrmPrintPreview::cmdPrintClick);
    connect(m_cmdPdf, &QPushButton::clicked, this, &TfrmPrintPreview::cmdPdfClick);
    connect(m_cmdClose, &QPushButton::clicked, this, &TfrmPrintPreview::cmdCloseClick);
    connect(m_cmdZoom, &QSlider::valueChanged, this, &TfrmPrintPreview::cmdZoomChange);
    connect(m_cmdPage, &QScrollBar::valueChanged, this, &TfrmPrintPreview::cmdPageScroll);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_cmdPrint);
    bar->addWidget(m_cmdPdf);
    bar->addSpacing(16);
    bar->addWidget(m_labPage);
    bar->addWidget(m_cmdPage);
    bar->addSpacing(16);
    bar->addWidget(m_labZoom);
    bar->addWidget(m_cmdZoom);
    bar->addStretch();
    bar->addWidget(m_cmdClose);
    for (QPushButton *b : {m_cmdPrint, m_cmdPdf, m_cmdClose})
        b->setMinimumWidth(96);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    InstallEnterMovesFocus(this);
    SizeToFit(this, kScreenBudget);
}

// Only maximizes the window. The document is loaded when the window is activated, as event()
// shows.
void TfrmPrintPreview::prepare() {
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The base class handles the event first. An activation while m_showing is clear reloads the work
// file and returns to page 1. While showDocument, printTo or cmdPdfClick has set m_showing,
// activations such as the one after a progress or message window closes start no new load.
bool TfrmPrintPreview::event(QEvent *e) {
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate && !m_showing && isVisible()) showDocument();
    return result;
}

void TfrmPrintPreview::showDocument() {
    m_showing = true;
    const QString path = G().gPreviewFile;
    // A missing file closes the view, shows the user its path, and closes the preview as rejected.
    if (!QFileInfo::exists(path)) {
        m_view->close();
        ShowMessage(path + QStringLiteral("が見つかりません"));
        m_showing = false;
        reject();
        return;
    }
    {
        TBusyCursor busy;
        // The scale is set before the file opens, so setFileName sizes the view at the slider's
        // zoom.
        m_view->setScale(m_cmdZoom->value() * kZoomStep);
        m_view->setFileName(path);
    }
    const int pages = m_view->pageCount();
    m_labZoom->setText(QStringLiteral("拡大率%1%").arg(m_cmdZoom->value() * kZoomStep));
    m_labPage->setText(QStringLiteral("頁 1/%1").arg(pages));
    // The signal blocker keeps cmdPageScroll from firing, because setFileName has already shown
    // page 1 and the label is set above. The range never drops below 1, so a file with no pages
    // still has a valid bar.
    if (pages >= 0) {
        const QSignalBlocker quiet(m_cmdPage);
        m_cmdPage->setRange(1, std::max(1, pages));
        m_cmdPage->setValue(1);
    }
    m_showing = false;
}

// position × 25: position 2 gives 50%.
void TfrmPrintPreview::cmdZoomChange(int position) {
    const int scale = position * kZoomStep;
    m_view->setScale(scale);
    m_labZoom->setText(QStringLiteral("拡大率%1%").arg(scale));
}

// The label shows the page and the bar's maximum, e.g. "頁 3/12".
void TfrmPrintPreview::cmdPageScroll(int page) {
    m_labPage->setText(QStringLiteral("頁 %1/%2").arg(page).arg(m_cmdPage->maximum()));
    m_view->setPage(page);
}

// A document with no pages is not printed and goes straight to the failure message. The whole page
// area is used, with one copy named after the report's title. Returns true only when every page
// was drawn; a stop by the user shows no message and returns false.
bool TfrmPrintPreview::printTo(QPrinter &printer) {
    m_showing = true;
    QString error;
    PagesOutcome outcome = PagesOutcome::Failed;
    if (m_view->pageCount() > 0) {
        TBusyCursor busy;
        printer.setFullPage(true);
        printer.setCopyCount(1);
        printer.setDocName(m_view->reader().info().title);
        TPageProgressDialog progress(this, QStringLiteral("印刷しています…"), m_progressDelay);
        outcome = PaintWorkFile(m_view->reader(), printer, 1, m_view->pageCount(), error,
                                [&](int done, int count) {
                                    if (progress.step(done, count)) return true;
                                    // The job is withdrawn where the printer allows that; a
                                    // PDF file keeps the pages drawn so far.
                                    printer.abort();
                                    return false;
                                });
        // Printed to a file: the file's text is the text printed.
        if (outcome == PagesOutcome::Done && printer.outputFormat() == QPrinter::PdfFormat &&
            !printer.outputFileName().isEmpty() && !MendPdfFileTextLayer(printer.outputFileName()))
            outcome = PagesOutcome::Failed;
    }
    m_showing = false;
    if (outcome == PagesOutcome::Failed) ShowMessage(kMsgPrintFailed, QString(), MsgIcon::Error);
    return outcome == PagesOutcome::Done;
}

void TfrmPrintPreview::cmdPrintClick() {
    // Without a printer the pages can still go to a PDF file.
    if (!Seam().printerAvailable()) {
        if (AskYesNo(kAskNoPrinter)) cmdPdfClick();
        return;
    }
    // With a printer available, the job goes to the program's printer, and printTo reports a
    // failure itself.
    printTo(ProgramPrinter());
}

// The suggested name is the report's title, or "report" when it has none, under the program's
// Report folder. A cancelled dialog gives an empty path and nothing happens. A name without an
// extension gets .pdf ("summary" becomes "summary.pdf"), while a name with any extension is kept
// as typed.
void TfrmPrintPreview::cmdPdfClick() {
    const QString workFile = G().gPreviewFile;
    const QString title = m_view->reader().info().title;
    const QString suggested = G().gAppPath + QStringLiteral("Report/") +
                              (title.isEmpty() ? QStringLiteral("report") : title) +
                              QStringLiteral(".pdf");
    QString path = Seam().saveFile(QStringLiteral("PDF保存"), suggested,
                                   QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString error;
    PagesOutcome outcome = PagesOutcome::Failed;
    m_showing = true;
    {
        TBusyCursor busy;
        TPageProgressDialog progress(this, QStringLiteral("PDFファイルを保存しています…"),
                                     m_progressDelay);
        // The PDF is written from the work file on disk, not through the view's open reader.
        outcome = WriteWorkFilePdf(workFile, path, error, [&progress](int done, int count) {
            return progress.step(done, count);
        });
    }
    m_showing = false;
    // Cancelled by the user: nothing written, nothing to tell.
    if (outcome == PagesOutcome::Stopped) return;
    // The failure message puts the path, in the platform's separators, and the error text on
    // separate lines.
    if (outcome == PagesOutcome::Failed) {
        ShowMessage(kMsgPdfFailed + QStringLiteral("\r\n") + QDir::toNativeSeparators(path) +
                        QStringLiteral("\r\n") + error,
                    QString(), MsgIcon::Error);
        return;
    }
    Notify(QStringLiteral("PDFファイルを保存しました。") + QDir::toNativeSeparators(path));
}

void TfrmPrintPreview::cmdCloseClick() {
    // The reader is closed before the work file is removed, so the file is no longer held open at
    // that point.
    m_view->close();
    QFile::remove(G().gPreviewFile);
    accept();
}
