/*
 * Fills slot Mlink of Nkkyu with the matrix raise, then lets a positive Nkin override slot Jiseki.
 */
#include "year_end.h"

TFinalAmounts FinalNewAmounts(const TYearEndPay &pay, const MatrixRaiseTable &raises) {
    TFinalAmounts out;
    if (pay.Mlink >= 1 && pay.Mlink <= 3) {
        const MatrixRaise r = raises.raise(pay.NewBandId, pay.NewYHyouka, pay.Kkyu[pay.Mlink]);
        out.Nkkyu[pay.Mlink] = r.newPay;
        if (r.zone != 0) out.NewZone = r.newZone;
    }
    // This comes second, so when both name one slot, Nkin wins.
    if (pay.Jiseki >= 1 && pay.Jiseki <= 3 && pay.Nkin > 0) out.Nkkyu[pay.Jiseki] = pay.Nkin;
    return out;
}
