/*
 * Turns the pages of a work file into painting. TPageFonts turns the work file's font list into
 * QFonts and caches text widths. renderPage walks one page's operations in order, batching lines
 * and placing texts by box, alignment and baseline. RenderReportPage draws a single page with a
 * cache made just for that call. PaintWorkFile reuses one cache over a whole job, reads each page
 * through the reader and starts a new device page between pages. WriteWorkFilePdf runs
 * PaintWorkFile into an in-memory PDF, passes the bytes through MendPdfTextLayer and only then
 * writes them through a QSaveFile.
 */
#include "report_render.h"

#include "pdf_text_layer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

namespace {

// Points are 2540/72 units of 0.01 mm.
constexpr double kUnitsPerPoint = 2540.0 / 72.0;
// The top of a text's em box lies at its box's top; the baseline this far below it, in em.
constexpr double kBaselineInEm = 0.88;

// Converts a template font, sized in tenths of a point, into a QFont sized in pixels that are
// units, because the painter draws in template units. Example: 8 pt is size 80, and 80 / 10 × 2540
// / 72 ≈ 282.2 gives a pixel size of 282. The floor of 1 keeps a very small size from becoming 0.
// Hinting is off, outlines are preferred and kerning is off, so widths come from the outlines at
// unit scale.
QFont makeFont(const TReportFont &f) {
    QFont font(f.family);
    font.setPixelSize(std::max(1, int(std::lround(f.size / 10.0 * kUnitsPerPoint))));
    font.setBold(f.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setKerning(false);
    return font;
}

// The width drawn for a line of width 0: 0.1 mm, or one device pixel where that is thinner.
constexpr int kThinLine = 10;

// Width 0 becomes 10 units, and any width that would be thinner than one device pixel becomes a
// cosmetic one-pixel pen. Example: in a 96 dpi preview a unit is 96 / 2540 ≈ 0.038 px, so 10 units
// ≈ 0.38 px and a cosmetic pen is used. At 600 dpi, 10 units ≈ 2.4 px, so the pen is 10 units
// wide. Styles other than 1 and 2 stay solid, and square caps extend each end by half the width.
QPen linePen(const TDrawOp &op, double unitsToDevice) {
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::SquareCap);
    const int width = op.width == 0 ? kThinLine : op.width;
    if (width * unitsToDevice < 1.0) {
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
    } else {
        pen.setWidthF(width);
    }
    if (op.style == 1) pen.setStyle(Qt::DashLine);
    if (op.style == 2) pen.setStyle(Qt::DotLine);
    return pen;
}

// The fonts of a document and the widths of the texts measured in them, kept over every page
// of a job: a text printed on many pages (headings, amounts, dates) is measured once.
class TPageFonts {
public:
    // One QFont and one metrics object per font index, in the work file's order, so an operation's
    // font number indexes the fonts, metrics and width tables alike.
    explicit TPageFonts(const TWorkFileInfo &info) {
        m_fonts.reserve(info.fonts.size());
        for (const TReportFont &f : info.fonts) {
            m_fonts.push_back(makeFont(f));
            m_metrics.push_back(std::make_unique<QFontMetricsF>(m_fonts.back()));
        }
        m_widths.resize(m_fonts.size());
    }
    size_t size() const { return m_fonts.size(); }
    const QFont &font(size_t index) const { return m_fonts[index]; }
    // Returns the cached advance of the text in that font, or measures it with horizontalAdvance
    // and stores it. The index must be below size(), which renderPage checks before calling.
    double width(size_t index, const QString &text) {
        QHash<QString, double> &widths = m_widths[index];
        const auto known = widths.constFind(text);
        if (known != widths.cend()) return *known;
        // Bounded: most names and codes of a large company are printed once, so the table is
        // emptied when it has grown large.
        if (widths.size() >= kMaxWidths) widths.clear();
        const double width = m_metrics[index]->horizontalAdvance(text);
        widths.insert(text, width);
        return width;
    }

private:
    // The per-font cap; reaching it clears that font's whole table before the new width is stored.
    static constexpr qsizetype kMaxWidths = 20000;
    std::vector<QFont> m_fonts;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
    std::vector<QHash<QString, double>> m_widths;
};

// Maps the page's width × height in units onto `target` with separate x and y scales, so the page
// takes the target's proportions. Example: a 29700 × 21000 page into a 1485 × 1050 target scales
// by 0.05 both ways. A page with no positive size draws nothing. save() and restore() leave the
// painter's state as it was found.
void renderPage(QPainter &painter, const TWorkFileInfo &info, const TReportPage &page,
                const QRectF &target, TPageFonts &fonts) {
    if (info.width <= 0 || info.height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(target.topLeft());
    const double sx = target.width() / info.width;
    const double sy = target.height() / info.height;
    painter.scale(sx, sy);
    // Device pixels per unit, for the widths of thin lines.
    const double unitsToDevice = std::abs(painter.deviceTransform().m11());

    // -1 and penSet = false force the first text to set its font and the first operation to set
    // its pen.
    int currentFont = -1;
    QPen currentPen;
    bool penSet = false;
    // Lines in a row with the same pen are drawn in one call.
    std::vector<QLine> lines;
    // Any operation that is not a line flushes the batch first, so lines stay under or over texts
    // and pictures in page order.
    const auto flushLines = [&] {
        if (!lines.empty()) painter.drawLines(lines.data(), int(lines.size()));
        lines.clear();
    };
    for (const TDrawOp &op : page.ops) {
        if (op.kind == TDrawOp::Line) {
            const QPen pen = linePen(op, unitsToDevice);
            // A different pen ends the batch drawn with the old one.
            if (!penSet || pen != currentPen) {
                flushLines();
                painter.setPen(pen);
                currentPen = pen;
                penSet = true;
            }
            lines.push_back(op.line);
            continue;
        }
        flushLines();
        if (op.kind == TDrawOp::Picture) {
            // The PNG is decoded on each draw; bytes that do not decode draw nothing.
            const QImage picture = QImage::fromData(op.picture, "PNG");
            if (!picture.isNull())
                painter.drawImage(QRectF(QPointF(op.rect.left(), op.rect.top()),
                                         QPointF(op.rect.right(), op.rect.bottom())),
                                  picture);
            // Forces the next text to set its font again.
            currentFont = -1;
            continue;
        }
        // A text whose font index is not among the document's fonts is skipped.
        if (op.font >= fonts.size()) continue;
        if (currentFont != op.font) {
            painter.setFont(fonts.font(op.font));
            currentFont = op.font;
        }
        // Texts are always black with the default pen, so a dashed or wide line pen left from
        // earlier lines is replaced.
        if (!penSet || currentPen != QPen(Qt::black)) {
            painter.setPen(Qt::black);
            currentPen = QPen(Qt::black);
            penSet = true;
        }
        // The pixel size is one em in units. With pixel size 282 the baseline lies 0.88 × 282 ≈
        // 248 units below the box's top.
        const double em = fonts.font(op.font).pixelSize();
        const double boxLeft = op.rect.left();
        const double boxWidth = op.rect.right() - op.rect.left();
        const double width = fonts.width(op.font, op.text);
        const double baseline = op.rect.top() + kBaselineInEm * em;
        // In narrow mode, a text wider than its box is squeezed horizontally to exactly the box
        // width, from the box's left edge whatever its alignment. Example: a text 3000 units wide
        // in a 1500-unit box is scaled by 0.5. A box of zero width is never squeezed.
        if (info.narrow && width > boxWidth && boxWidth > 0) {
            painter.save();
            painter.translate(boxLeft, baseline);
            painter.scale(boxWidth / width, 1.0);
            painter.drawText(QPointF(0, 0), op.text);
            painter.restore();
            continue;
        }
        // Right alignment ends the text at the box's right edge, and centring splits the leftover
        // space evenly. A text wider than its box and not squeezed runs over: to the right when
        // left-aligned, to the left when right-aligned, and both ways when centred.
        double x = boxLeft;
        if (op.align == 1) x = op.rect.right() - width;
        if (op.align == 2) x = boxLeft + (boxWidth - width) / 2.0;
        painter.drawText(QPointF(x, baseline), op.text);
    }
    flushLines();
    painter.restore();
}

} // namespace

void RenderReportPage(QPainter &painter, const TWorkFileInfo &info, const TReportPage &page,
                      const QRectF &target) {
    // A cache built for one page only, so widths are measured afresh on every call.
    TPageFonts fonts(info);
    renderPage(painter, info, page, target, fonts);
}

// Paper sizes are given short side first in millimetres (units / 100), and the orientation comes
// from which side is longer. Example: 29700 × 21000 becomes 210 × 297 mm, landscape. A square page
// is portrait. FuzzyMatch lets a size close to a standard paper be taken as that paper.
QPageLayout ReportPageLayout(const TWorkFileInfo &info) {
    const bool landscape = info.width > info.height;
    const double shortSide = std::min(info.width, info.height) / 100.0;
    const double longSide = std::max(info.width, info.height) / 100.0;
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PagesOutcome PaintWorkFile(TWorkFileReader &reader, QPagedPaintDevice &device, int first, int last,
                           QString &error, const PageProgress &progress) {
    const TWorkFileInfo &info = reader.info();
    // The layout is set before begin(), so the first device page already has the report's paper.
    device.setPageLayout(ReportPageLayout(info));
    QPainter painter;
    if (!painter.begin(&device)) {
        error = QStringLiteral("印刷先を開けません。");
        return PagesOutcome::Failed;
    }
    // The paper in device pixels (no margins: the painter's origin is the paper's corner);
    // the page keeps its proportions inside it.
    const QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    // One scale for both axes fits the whole page inside the paper without distortion. The target
    // starts at the paper's corner, so any leftover space lies at the right or bottom.
    const double scale = std::min(paper.width() / info.width, paper.height() / info.height);
    const QRectF target(0, 0, info.width * scale, info.height * scale);
    // With first greater than last the loop does not run, and the device is ended with no page
    // drawn.
    const int count = last - first + 1;
    TPageFonts fonts(info);
    TReportPage page;
    for (int p = first; p <= last; ++p) {
        if (!reader.readPage(p, page)) {
            error = QStringLiteral("ワークファイルの %1 頁目が読めません。").arg(p);
            painter.end();
            return PagesOutcome::Failed;
        }
        // begin() already opened the first device page, so newPage() comes only between pages.
        if (p > first) device.newPage();
        renderPage(painter, info, page, target, fonts);
        // `progress` is told the 1-based number of the page within this job, not the page's number
        // in the work file.
        if (progress && !progress(p - first + 1, count)) {
            painter.end();
            return PagesOutcome::Stopped;
        }
    }
    // Only a successful end() counts as Done, since that call completes the device's output.
    return painter.end() ? PagesOutcome::Done : PagesOutcome::Failed;
}

PagesOutcome WriteWorkFilePdf(const QString &workFile, const QString &pdfPath, QString &error,
                              const PageProgress &progress) {
    TWorkFileReader reader;
    if (!reader.open(workFile)) {
        error = workFile + QStringLiteral("が見つかりません");
        return PagesOutcome::Failed;
    }
    // QSaveFile writes to a temporary file beside the target; without commit() it is removed
    // and the target stays as it was.
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return PagesOutcome::Failed;
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 600 dpi a unit is about 0.236 device pixels, so width-0 lines (10 units ≈ 2.4 px) get
        // a real pen, not a cosmetic one.
        writer.setResolution(600);
        writer.setTitle(reader.info().title);
        writer.setCreator(QStringLiteral("NXヴァルテンマトリクス"));
        const PagesOutcome painted =
            PaintWorkFile(reader, writer, 1, reader.pageCount(), error, progress);
        if (painted != PagesOutcome::Done) {
            // The temporary file is discarded. `error` holds PaintWorkFile's message on Failed and
            // is left as it was on Stopped.
            file.cancelWriting();
            return painted;
        }
    }
    pdf = MendPdfTextLayer(pdf);
    // A short write, a failed flush or a failed commit all fail with the file's own error text.
    // Only commit() replaces the target.
    if (file.write(pdf) != pdf.size() || !file.flush() || !file.commit()) {
        error = file.errorString();
        return PagesOutcome::Failed;
    }
    return PagesOutcome::Done;
}
