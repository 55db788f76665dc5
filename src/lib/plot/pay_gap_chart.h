#pragma once
// The gender pay gap by grade as a picture: for every grade the average annual wage of men and
// of women as a pair of bars, with the ratio above each pair. One render function draws it for
// the screen, the clipboard, the PNG file and the printed page.

#include "pay_gap.h"

#include <QImage>
#include <QSize>
#include <vector>

class QPainter;

inline const QColor kPayGapMenColor(0x3a, 0x6e, 0xb5);
inline const QColor kPayGapWomenColor(0xd9, 0x5f, 0x6e);

// The largest amount on the value axis: a round number at or above every average (yen).
qint64 PayGapAxisMaximum(const std::vector<TPayGapRow> &rows);
// The bar of one side of row `index`, in the pixels of a picture of `size`; empty when the side
// has nobody.
QRectF PayGapBar(QSize size, const std::vector<TPayGapRow> &rows, int index, bool women);

void RenderPayGapChart(QPainter &painter, QSize size, const std::vector<TPayGapRow> &rows);
QImage PayGapChartImage(QSize size, const std::vector<TPayGapRow> &rows);
