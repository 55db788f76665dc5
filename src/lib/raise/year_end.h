#pragma once
// The final amounts after the raise that the year end writes into the year being closed: the
// matrix raise of the pay item linked to the matrix, and the wage-table amount for the item
// that follows the wage table. Pure.

#include "matrix_raise.h"

// The final amounts of one employee. The matrix-linked item gets its matrix raise under the
// band and role evaluation after the raise, as the raise input and the reports compute it (its
// current amount when they have no matrix entry, as for an employee whose raise was never
// entered); the item that follows the wage table then gets the wage-table amount, also when it
// is the same item, and keeps what was entered when the wage table has no amount.
TFinalAmounts FinalNewAmounts(const TYearEndPay &pay, const MatrixRaiseTable &raises);

// The scheduled pay (base pay and allowances) an employee has now, and the one the next year
// starts with: the final amounts, the other amounts after the raise, and the amount now for an
// item without one, as the year end carries them.
struct TScheduledPays {
    Yen now = 0;
    Yen next = 0;
};
TScheduledPays ScheduledPays(const TYearEndPay &pay, const TFinalAmounts &final);
