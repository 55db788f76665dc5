/*
 * Computes the amounts one employee carries out of the raise. FinalNewAmounts sets the
 * matrix-linked item from the raise table and then lets a positive wage-table amount replace its
 * item. ScheduledPays sums the three base items and five allowances, now and next.
 */
#include "year_end.h"

namespace {
Yen afterOrNow(Yen after, Yen now) {
    return after != 0 ? after : now;
}
} // namespace

TFinalAmounts FinalNewAmounts(const TYearEndPay &pay, const MatrixRaiseTable &raises) {
    TFinalAmounts out;
    if (pay.Mlink >= 1 && pay.Mlink <= 3) {
        const MatrixRaise r = raises.raise(pay.NewBandId, pay.NewYHyouka, pay.Base[pay.Mlink]);
        out.Nkkyu[pay.Mlink] = r.newPay;
        if (r.zone != 0) out.NewZone = r.newZone;
    }
    if (pay.Jiseki >= 1 && pay.Jiseki <= 3 && pay.Nkin > 0) out.Nkkyu[pay.Jiseki] = pay.Nkin;
    return out;
}

TScheduledPays ScheduledPays(const TYearEndPay &pay, const TFinalAmounts &final) {
    TScheduledPays out;
    for (int i = 1; i <= 3; ++i) {
        out.now += pay.Base[i];
        // An item with a final amount uses it, otherwise its amount after the raise; afterOrNow
        // then turns a zero from either into the current amount.
        out.next += afterOrNow(final.Nkkyu[i] ? *final.Nkkyu[i] : pay.BaseAfter[i], pay.Base[i]);
    }
    for (int j = 1; j <= 5; ++j) {
        out.now += pay.Allowances[j];
        out.next += afterOrNow(pay.AllowancesAfter[j], pay.Allowances[j]);
    }
    return out;
}
