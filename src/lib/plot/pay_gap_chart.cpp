/*
 * Draws men's and women's average annual wages for each grade as paired bars, with gridlines, a
 * legend, grade labels and a ratio over each pair. PayGapAxisMaximum fixes the value scale, and
 * PayGapBar turns an average into a rectangle on that scale. The render function uses both, so the
 * bars and gridlines always agree. RenderPayGapChart saves and restores the painter, and
 * PayGapChartImage paints the same picture into an image.
 */
#include "pay_gap_chart.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace {

// Margins of the plot area: room for the title and legend, the axis texts and the labels.
constexpr int kTop = 46, kLeft = 64, kRight = 16, kBottom = 40;

// Each side is at least 1 pixel, so tiny sizes never give a negative or zero-height area to divide
// by.
QRectF plotArea(QSize size) {
    return QRectF(kLeft, kTop, std::max(1, size.width() - kLeft - kRight),
                  std::max(1, size.height() - kTop - kBottom));
}

// 1, 2 or 5 times a power of ten: the step of about five gridlines up to `top`.
qint64 niceStep(qint64 top) {
    // Example: for top 3,400,000, the loop stops at step 100,000; f=1, 2 and 5 are too small, so
    // f=10 gives 1,000,000.
    qint64 step = 1;
    while (step * 5 * 10 <= top)
        step *= 10;
    for (const int f : {1, 2, 5, 10})
        if (step * f * 5 >= top) return step * f;
    return step * 10;
}

} // namespace

qint64 PayGapAxisMaximum(const std::vector<TPayGapRow> &rows) {
    qint64 top = 0;
    for (const TPayGapRow &r : rows)
        top = std::max({top, r.men.average(), r.women.average()});
    // With no positive average the axis is fixed at 1,000,000 yen.
    if (top <= 0) return 1000000;
    const qint64 step = niceStep(top);
    // Rounds up to a multiple of the step: 3,400,000 becomes 4,000,000, so the top gridline falls
    // exactly on the axis end.
    return (top + step - 1) / step * step;
}

QRectF PayGapBar(QSize size, const std::vector<TPayGapRow> &rows, int index, bool women) {
    // An empty rectangle tells the caller there is nothing to draw.
    if (index < 0 || index >= static_cast<int>(rows.size())) return {};
    const TPayGapSide &side = women ? rows[index].women : rows[index].men;
    if (side.empty()) return {};
    const QRectF area = plotArea(size);
    const double slot = area.width() / static_cast<double>(rows.size());
    const double bar = slot * 0.32;
    // Each bar takes 32% of the slot. Men end at the slot's centre and women start there. For
    // example, with a slot of 100 the men's bar spans 18..50 and the women's 50..82.
    const double left = area.left() + slot * index + slot * 0.5 - bar + (women ? bar : 0.0);
    const double height =
        area.height() * static_cast<double>(side.average()) / PayGapAxisMaximum(rows);
    return QRectF(left, area.bottom() - height, bar, height);
}

void RenderPayGapChart(QPainter &painter, QSize size, const std::vector<TPayGapRow> &rows) {
    painter.save();
    // Antialiasing is off so bar edges and one-pixel lines stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(), size), Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QRectF area = plotArea(size);

    QFont title = font;
    title.setPixelSize(13);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 4, size.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("資格等級別の平均年収（男女）"));
    painter.setFont(font);
    // Legend
    const struct {
        QColor color;
        QString text;
    } legend[] = {{kPayGapMenColor, QStringLiteral("男性")},
                  {kPayGapWomenColor, QStringLiteral("女性")}};
    // The two legend entries sit 64 pixels apart, starting 130 pixels from the right margin.
    double x = size.width() - kRight - 130;
    for (const auto &l : legend) {
        painter.fillRect(QRectF(x, 28, 12, 12), l.color);
        painter.drawText(QRectF(x + 16, 26, 44, 16), Qt::AlignLeft | Qt::AlignVCenter, l.text);
        x += 64;
    }

    // Value axis in 万円 with gridlines.
    const qint64 top = PayGapAxisMaximum(rows);
    // The same step as in PayGapAxisMaximum, so the lines run from 0 up to exactly `top`.
    const qint64 step = niceStep(top);
    for (qint64 v = 0; v <= top; v += step) {
        const double y = area.bottom() - area.height() * static_cast<double>(v) / top;
        painter.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 0));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y - 8, kLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(v / 10000.0, 'f', v % 10000 == 0 ? 0 : 1));
    }
    painter.drawText(QRectF(2, kTop - 22, kLeft, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("（万円）"));
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());

    // With no rows the slot is 0 and the loop below does not run, so nothing divides by zero.
    const double slot = rows.empty() ? 0.0 : area.width() / static_cast<double>(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        for (const bool women : {false, true}) {
            const QRectF bar = PayGapBar(size, rows, i, women);
            if (!bar.isEmpty()) painter.fillRect(bar, women ? kPayGapWomenColor : kPayGapMenColor);
        }
        const double left = area.left() + slot * i;
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, area.bottom() + 4, slot, 16), Qt::AlignHCenter | Qt::AlignTop,
                         rows[i].label);
        const QRectF men = PayGapBar(size, rows, i, false);
        const QRectF women = PayGapBar(size, rows, i, true);
        // The ratio text goes above the taller bar, or just above the axis when neither side has a
        // bar.
        const double barTop = std::min(men.isEmpty() ? area.bottom() : men.top(),
                                       women.isEmpty() ? area.bottom() : women.top());
        painter.drawText(QRectF(left, barTop - 16, slot, 14), Qt::AlignHCenter | Qt::AlignBottom,
                         RatioText(rows[i].ratioTenths()));
    }
    painter.restore();
}

QImage PayGapChartImage(QSize size, const std::vector<TPayGapRow> &rows) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image starts white, so it is fully covered even before the render function paints its
    // own background.
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPayGapChart(painter, size, rows);
    return image;
}
