/*
 * Builds and prints the A4 page of a plot: a header, a framed title, key figures that depend on
 * the kind of chart, the framed plot and the commentary. PlotPageInputFor gathers the texts from
 * ProjectState and the stores, and also sets gFnk as it does so. LayoutPlotPage turns these texts
 * into positioned texts and boxes in page units. RenderPlotPage draws that layout scaled to the
 * device resolution, then calls RenderPlot again to draw the chart into the picture rectangle.
 * PrintPlotPage wraps this for a QPrinter. The chart cut to its frame also serves PlotPicture and
 * PlotCopyPicture, and PlotPictureFile names numbered picture files.
 */
#include "plot_print.h"

#include "chart_store.h"
#include "company_store.h"
#include "pdf_text_layer.h"
#include "reference_store.h"
#include "state.h"
#include "utilities.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

// The fixed layout of the chart's picture (see RenderPlot): the frame runs from x 73 to
// W - 9 and from y 0 to H - 36.
constexpr int kFrameLeft = 73;
constexpr int kFrameRight = 9;
constexpr int kFrameBottom = 36;
constexpr int kPiece = 40; // commentary characters per printed line
// Texts end inside the frames' right side (x 4500) or, in the left column of the key figures,
// before the right column (x 2700).
constexpr int kPageRight = 4480;
// At 2650, a left-column text stops 50 units short of the right column's captions at 2700.
constexpr int kColumnGap = 2650;

// The chosen captions are joined by two spaces and trimmed, so empty captions at either end leave
// no stray spaces; for {1, 2} with "A" and "", the result is "A".
QString joined(const ResultTexts &t, std::initializer_list<int> fields) {
    QStringList parts;
    for (int f : fields)
        parts << t.captions[f];
    return parts.join(QStringLiteral("  ")).trimmed();
}

// Numbers are written without zero padding; month 3 gives "3", not "03".
QString dateText(QDate d, const char *yearSep, const char *monthSep, const char *daySep) {
    return QString::number(d.year()) + QString::fromUtf8(yearSep) + QString::number(d.month()) +
           QString::fromUtf8(monthSep) + QString::number(d.day()) + QString::fromUtf8(daySep);
}

} // namespace

QStringList CommentaryLines(const QString &commentary) {
    QStringList lines;
    // Latin letters of the commentary are printed in upper case.
    QString text = commentary.toUpper();
    // CRLF is replaced before a lone CR, so "a\r\nb" gives one break, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (int i = 0; i < paragraphs.size(); ++i) {
        const QString &p = paragraphs[i];
        // A trailing line break adds no empty line.
        if (p.isEmpty()) {
            // An empty paragraph between others keeps a blank line: "A\n\nB" gives "A", "", "B",
            // while "A\n" gives only "A".
            if (i + 1 < paragraphs.size()) lines << QString();
            continue;
        }
        // Each paragraph is cut every 40 characters; 95 characters give lines of 40, 40 and 15.
        for (int at = 0; at < p.size(); at += kPiece)
            lines << p.mid(at, kPiece);
    }
    return lines;
}

QString SelectedGradesText(const TChartRows &rows) {
    static const char *const digits[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    QString text;
    for (int grade = 1; grade <= 9; ++grade) {
        // Grades 1..6 read Toukyu of rows 1..6, and grades 7..9 read Toukyu1 of rows 1..3; grade
        // 8, for example, reads rows[2].Toukyu1.
        const bool selected = grade <= 6 ? rows[grade].Toukyu == 1 : rows[grade - 6].Toukyu1 == 1;
        if (selected) text += QString::fromUtf8(digits[grade]) + QStringLiteral("等級  ");
    }
    return text;
}

QString ReferenceDateText(int fnk, int kdate, QDate today) {
    // A nonzero fnk prints today's date. Otherwise kdate is read as year * 10000 + month * 100 +
    // day, and a kdate of 0 prints the separators with no numbers.
    if (fnk != 0) return dateText(today, "年", "月", "日時点");
    const auto part = [kdate](int value) {
        return kdate == 0 ? QString() : QString::number(value);
    };
    return part(kdate / 10000) + QStringLiteral(" 年  ") + part(kdate / 100 % 100) +
           QStringLiteral(" 月  ") + part(kdate % 100) + QStringLiteral(" 日時点");
}

PlotPageLayout LayoutPlotPage(const PlotPageInput &in) {
    PlotPageLayout page;
    // Texts end before `right`, the page's right edge unless a text follows on the same line.
    const auto text = [&page](int x, int y, const QString &t, int points = 10,
                              int right = kPageRight) {
        // `right - x` is the room a plain text may take before it shrinks; boxed texts take their
        // room from the box instead.
        page.texts.push_back({QPoint(x, y), t, points, false, right - x, QRect()});
    };
    const auto line = [&text](int y, const char *caption, const QString &value) {
        text(450, y, QString::fromUtf8(caption));
        text(850, y, value);
    };
    const int chart = in.chart;
    // The two comparison charts have three source rows, so their plot frame starts lower (1800,
    // not 1700).
    const bool comparison = chart == kChartLivingCost || chart == kChartModelWage;

    // Header.
    text(3550, 280, dateText(in.today, " 年  ", " 月  ", " 日"), 12);
    text(550, 400,
         in.yearText + QStringLiteral(" 年度  :  ") + in.company + QStringLiteral("　　様"), 16);
    // The title sits inside the inner frame.
    page.texts.push_back({QPoint(2500, 720), in.title, 20, true, 0,
                          QRect(QPoint(900, 680), QPoint(4050, 900)).adjusted(15, 10, -15, -10)});
    // Two frames 15 units apart make the title's double border.
    page.boxes.push_back({QRect(QPoint(900, 680), QPoint(4050, 900)), 1});
    page.boxes.push_back({QRect(QPoint(885, 665), QPoint(4065, 915)), 1});

    // Key figures.
    line(1000, "年齢勤続", in.referenceDate);
    line(1100, "ＸＹ座標",
         QStringLiteral("Ｘ軸： ") + in.xTitle + QStringLiteral(" 、　Ｙ軸：　") + in.yTitle);
    // The rows filled depend on the kind of chart; any other kind gets only the date and axis
    // rows.
    if (chart == kChartWagePlot) {
        line(1200, "Ｘ平均値", joined(in.counts, {3, 4, 5}));
        line(1300, "Ｙ平均値", joined(in.counts, {6, 7, 8}));
        line(1500, "等級選択", in.grades);
    } else if (chart == kChartRaiseCurve || comparison) {
        line(1200, "データ数", joined(in.counts, {1, 2}));
        line(1300, "等級選択", in.grades);
    } else if (chart == kChartDesign) {
        line(1200, "等級選択", in.grades);
    }
    if (chart == kChartRaiseCurve) {
        line(1400, "平均賃金", joined(in.curves, {6, 7}));
        line(1500, "平均昇給", joined(in.curves, {3, 4}));
    }
    if (chart == kChartLivingCost) {
        text(450, 1400, QStringLiteral("比較資料"));
        text(850, 1400, QStringLiteral("出　　　所："));
        text(850, 1500, QStringLiteral("対象地域："));
        text(850, 1600, QStringLiteral("調査時点："));
        // Without a source row, only the captions of the source are printed.
        if (in.hasSource) {
            text(1300, 1400, in.source[1]);
            text(1300, 1500, in.source[2]);
            text(1300, 1600, in.source[3]);
        }
    } else if (chart == kChartModelWage) {
        text(450, 1400, QStringLiteral("比較資料"));
        text(850, 1400, QStringLiteral("出　　　所："));
        text(2700, 1400, QStringLiteral("対象地域："));
        text(850, 1500, QStringLiteral("事業所数："));
        text(2700, 1500, QStringLiteral("調査時点："));
        text(850, 1600, QStringLiteral("業　　　種："));
        text(2700, 1600, QStringLiteral("規　　　模："));
        if (in.hasSource) {
            text(1300, 1400, in.source[1], 10, kColumnGap);
            text(3150, 1400, in.source[2]);
            text(1300, 1500, in.source[3], 10, kColumnGap);
            text(3150, 1500, in.source[4]);
            text(1300, 1600, in.source[5], 10, kColumnGap);
            text(3150, 1600, in.source[6]);
        }
    } else if (chart == kChartDesign) {
        text(450, 1300, QStringLiteral("曲線番号"));
        for (int d = 1; d <= 5; ++d) {
            // Designs 1..3 take the left column at y 1300, 1400 and 1500, and designs 4..5 the
            // right column; design 5 lands at x 2700, y 1400.
            const int x = d <= 3 ? 850 : 2700;
            const int y = 1300 + 100 * ((d - 1) % 3);
            const QString number = QStringLiteral("(%1)").arg(d);
            text(x, y, number);
            // The number is printed even for a design that was not read; its legend and note are
            // not.
            if (!in.hasDesign[d]) continue;
            text(d <= 3 ? 1000 : 2850, y, in.designLegend[d], 10, d <= 3 ? kColumnGap : kPageRight);
            // Notes sit under the plot frame 150 units apart, so design 3's note is at 5150; this
            // is why the design chart's commentary starts lower.
            const int noteY = 4850 + 150 * (d - 1);
            text(450, noteY, number);
            text(650, noteY, in.designNote[d]);
        }
    }

    // The plot and the commentary.
    const int frameTop = comparison ? 1800 : 1700;
    page.boxes.push_back({QRect(QPoint(450, frameTop), QPoint(4500, 4750)), 5});
    // The picture sits 20 units inside the plot frame, whose pen is 5 wide.
    page.picture = QRect(QPoint(470, frameTop + 20), QPoint(4480, 4730));
    const bool design = chart == kChartDesign;
    text(450, design ? 5600 : 4850, QStringLiteral("【解説】"), 14);
    const QStringList lines = CommentaryLines(in.commentary);
    for (int k = 0; k < lines.size(); ++k)
        text(600, (design ? 5850 : 5100) + 140 * k, lines[k], 12);
    page.boxes.push_back({QRect(QPoint(450, design ? 5750 : 5000), QPoint(4500, 6500)), 5});
    return page;
}

PlotPageInput PlotPageInputFor(const PlotChart &chart) {
    ProjectState &g = G();
    PlotPageInput in;
    in.chart = chart.chart;
    in.today = g.gToday.isValid() ? g.gToday : QDate::currentDate();
    in.yearText = NendoText(g.gReki, g.gProjectKey.nendo);
    in.company = g.gKna;
    in.title = chart.title;
    CompanyIndexRow index;
    ReadCompanyIndex(g.gProjectKey.kco, g.gProjectKey.nendo, index);
    // Besides building the date text, this stores in ProjectState whether the company uses today's
    // date.
    g.gFnk = index.fnk != 0 ? 1 : 0;
    in.referenceDate = ReferenceDateText(index.fnk, index.kdate, in.today);
    in.xTitle = XAxisTitle(chart.fx);
    // Only the first three characters of the Y item's name are used as the Y title.
    in.yTitle = chart.yItemName.left(3);
    // The counts are always taken from the wage-plot analysis texts, whatever the chart; the
    // curves are read only for the raise curve.
    PlotChart asWagePlot = chart;
    asWagePlot.chart = kChartWagePlot;
    in.counts = AnalysisResultTexts(asWagePlot);
    if (chart.chart == kChartRaiseCurve) in.curves = AnalysisResultTexts(chart);
    in.grades = SelectedGradesText(ReadChartRows(chart.chart));
    // A source is read only when the company names one; otherwise hasSource stays false.
    if (chart.chart == kChartLivingCost && g.gMkigyou2.Skco != 0) {
        TLivingCosts costs;
        in.hasSource = ReadLivingCosts(g.gMkigyou2.Skco, costs);
        in.source[1] = costs.dedokoro;
        in.source[2] = costs.tchiiki;
        in.source[3] = costs.cjiten;
    } else if (chart.chart == kChartModelWage && g.gMkigyou2.Mdco != 0) {
        TModelData model;
        in.hasSource = ReadModelData(g.gMkigyou2.Mdco, model);
        in.source[1] = model.dedokoro;
        in.source[2] = model.tchiiki;
        in.source[3] = QStringLiteral("回答あった %1 社").arg(model.jsu);
        in.source[4] = model.cjiten;
        in.source[5] = model.gyousyu;
        in.source[6] = model.kibo;
    } else if (chart.chart == kChartDesign) {
        for (int d = 1; d <= 5; ++d) {
            // Each design is read for the chart's own design axes; a missing one is left out of
            // the page.
            const std::optional<TDSPDRAW> row = ReadDesign(d, chart.designFx, chart.designFy);
            if (!row) continue;
            in.hasDesign[d] = true;
            in.designLegend[d] = row->Hanrei;
            in.designNote[d] = row->Setsumei;
        }
    }
    in.commentary = chart.commentary;
    return in;
}

QRect PlotPictureArea(QSize size) {
    // The area is inside the frame lines; for a size of 800 by 600 it runs from (74, 1) to (790,
    // 563).
    return QRect(QPoint(kFrameLeft + 1, 1),
                 QPoint(size.width() - kFrameRight - 1, size.height() - kFrameBottom - 1));
}

namespace {
QImage chartImage(const PlotChart &chart, QSize size) {
    // An empty size still gets a valid 1 by 1 image, while RenderPlot receives the size as given.
    QImage image(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    RenderPlot(p, size, chart);
    return image;
}
} // namespace

QImage PlotPicture(const PlotChart &chart, QSize size) {
    return chartImage(chart, size).copy(PlotPictureArea(size));
}

QImage PlotCopyPicture(const PlotChart &chart, QSize size) {
    // The copy keeps one more pixel inside the frame and is scaled to 4 less than the chart's size
    // each way, with at least 1.
    const QRect area = PlotPictureArea(size).adjusted(1, 1, -1, -1);
    const QSize target(std::max(1, size.width() - 4), std::max(1, size.height() - 4));
    const QImage plot = chartImage(chart, size)
                            .copy(area)
                            .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The chart's title above the plot, as the printed page has it.
    QImage picture(target.width(), target.height() + kCopyTitleHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QFont font;
    font.setPixelSize(kCopyTitleHeight / 2);
    font.setBold(true);
    const int advance = QFontMetrics(font).horizontalAdvance(chart.title);
    // The font shrinks in proportion to fit; at pixel size 20, with room 600 and an advance of
    // 900, it becomes 13. A zero advance never divides.
    if (advance > target.width() - 20 && advance > 0)
        font.setPixelSize(std::max(1, font.pixelSize() * (target.width() - 20) / advance));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(10, 0, target.width() - 20, kCopyTitleHeight), Qt::AlignCenter, chart.title);
    p.drawImage(0, kCopyTitleHeight, plot);
    return picture;
}

QString PlotPictureFile(int seq) {
    // The file is DATA/RUV3O<seq>.bmp under the application path.
    return G().gAppPath + QStringLiteral("DATA/RUV3O%1.bmp").arg(seq);
}

int NextPlotPrintSeq(int seq) {
    // Numbers cycle through 1..11: 5 gives 6, 11 gives 1, and anything below 1 gives 1.
    return seq >= 11 || seq < 1 ? 1 : seq + 1;
}

void RenderPlotPage(QPainter &painter, int dpi, const PlotPageLayout &layout,
                    const PlotChart &chart, QSize chartSize) {
    painter.save();
    // Layout coordinates are in page units; this scale maps them onto device pixels at `dpi`.
    const double scale = double(dpi) / kPageUnitsPerInch;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, false);

    for (const PageText &t : layout.texts) {
        QFont font;
        // A point is 1/72 inch, so the size in page units is points times units per inch divided
        // by 72.
        int size = std::max(1, int(std::lround(t.points * double(kPageUnitsPerInch) / 72)));
        // A room of 0 means no width limit.
        const int room = t.box.isEmpty() ? t.width : t.box.width();
        if (!t.box.isEmpty()) size = std::min(size, t.box.height());
        font.setPixelSize(size);
        // A long text gets a smaller font, so that it ends where it must.
        int advance = QFontMetrics(font).horizontalAdvance(t.text);
        if (room > 0 && advance > room) {
            // A proportional shrink comes first, then single-pixel steps, because advances do not
            // scale exactly with the pixel size.
            size = std::max(1, int(size * double(room) / advance));
            font.setPixelSize(size);
            advance = QFontMetrics(font).horizontalAdvance(t.text);
            while (advance > room && size > 1) {
                font.setPixelSize(--size);
                advance = QFontMetrics(font).horizontalAdvance(t.text);
            }
        }
        painter.setFont(font);
        painter.setPen(Qt::black);
        int x = t.at.x();
        // A centred text's x is its middle.
        if (t.centred) x -= advance / 2;
        if (!t.box.isEmpty()) {
            // The text is kept inside its box; a text wider than the box starts at the box's left
            // edge.
            x = std::clamp(x, t.box.left(), std::max(t.box.left(), t.box.right() - advance));
            // The ideographs' square (from 0.88 above the baseline to 0.12 below) centred
            // in the box.
            const double baseline = t.box.top() + t.box.height() / 2.0 + 0.38 * size;
            painter.drawText(QPointF(x, baseline), t.text);
            continue;
        }
        // The rectangle is wide enough that the text never wraps; its top sits at y.
        painter.drawText(QRect(x, t.at.y(), 20000, 2000),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t.text);
    }
    painter.setBrush(Qt::NoBrush);
    for (const PageBox &b : layout.boxes) {
        // Square caps and miter joins keep the corners of the boxes closed.
        painter.setPen(QPen(Qt::black, b.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(b.rect);
    }

    // The picture: the chart's framed area drawn by the plot's render function, as large as the
    // picture rectangle allows with its proportions kept, in the rectangle's middle.
    const QRect source = PlotPictureArea(chartSize);
    // Nothing is drawn when the picture or the chart's framed area is empty.
    if (!layout.picture.isEmpty() && source.width() > 0 && source.height() > 0) {
        // With a source of 717 by 563 and a picture of 4011 by 3011, the scale is min(5.594,
        // 5.348) = 5.348, and the plot is centred about 88 units from the left.
        const double scale = std::min(double(layout.picture.width()) / source.width(),
                                      double(layout.picture.height()) / source.height());
        const QPointF corner(
            layout.picture.left() + (layout.picture.width() - source.width() * scale) / 2,
            layout.picture.top() + (layout.picture.height() - source.height() * scale) / 2);
        painter.save();
        painter.setClipRect(layout.picture);
        painter.translate(corner);
        painter.scale(scale, scale);
        // The source's top-left is mapped onto `corner`, and clipping to `source` in chart
        // coordinates cuts away whatever RenderPlot draws outside the frame.
        painter.translate(-source.topLeft());
        painter.setClipRect(source, Qt::IntersectClip);
        RenderPlot(painter, chartSize, chart);
        painter.restore();
    }
    painter.restore();
}

bool PrintPlotPage(QPrinter &printer, const PlotPageLayout &layout, const PlotChart &chart,
                   QSize chartSize) {
    // A4 portrait is set on each call, whatever the printer held before.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("ﾌﾟﾛｯﾄ"));
    QPainter painter;
    // If the painter cannot start, nothing is printed and false is returned.
    if (!painter.begin(&printer)) return false;
    RenderPlotPage(painter, printer.resolution(), layout, chart, chartSize);
    if (!painter.end()) return false;
    // Printed to a file: the file's text is the text printed.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return MendPdfFileTextLayer(printer.outputFileName());
    return true;
}
