/*
 * Works out the base pay after the raise. payAfter fills items 1..3 from the entered or current
 * amounts and lets the wage-table item take the wage-table amount. The matrix raise then
 * overwrites the linked item. The two PayAfterRaise overloads differ only in how that raise is
 * looked up.
 */
#include "pay_after_raise.h"

#include "utilities.h"

namespace {
template <typename Raise> TPayAfterRaise payAfter(const TPayBeforeRaise &pay, Raise raise) {
    TPayAfterRaise out;
    for (int i = 1; i <= 3; ++i)
        out.items[i] = AfterOrNow(pay.entered[i], pay.current[i]);
    if (pay.wageItem >= 1 && pay.wageItem <= 3 && pay.wageTableAmount > 0)
        out.items[pay.wageItem] = pay.wageTableAmount;
    if (pay.link == 0) return out;
    out.linked = true;
    const bool item = pay.link >= 1 && pay.link <= 3;
    // A link outside 1..3 still runs the raise, on a pay of 0.
    out.matrix = raise(pay.newBand, pay.newEvaluation, item ? pay.current[pay.link] : 0);
    if (item) out.items[pay.link] = out.matrix.newPay;
    return out;
}
} // namespace

TPayAfterRaise PayAfterRaise(const TPayBeforeRaise &pay, const MatrixRaiseTable &raises) {
    return payAfter(pay, [&raises](int band, int evaluation, Yen current) {
        return raises.raise(band, evaluation, current);
    });
}

TPayAfterRaise PayAfterRaise(const TPayBeforeRaise &pay, const TBANDTBL &bands,
                             const TMATTBL &matrices) {
    return payAfter(pay, [&](int band, int evaluation, Yen current) {
        return CalcMatrixRaise(bands, matrices, band, evaluation, current);
    });
}
