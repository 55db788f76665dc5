/*
 * Fills a screen's band and role-evaluation combo boxes, and shows a pay's zone and raise rate
 * computed from the band and matrix tables held in memory.
 */
#include "matrix_side.h"

#include "band_loaders.h"
#include "screen_kit.h"
#include "state.h"

#include <QComboBox>
#include <QLineEdit>

void FillBandLists(const QList<QComboBox *> &bands, const QList<QComboBox *> &evaluations) {
    const QStringList bandItems = BandItems();
    const QStringList evaluationItems = RoleEvaluationItems();
    for (QComboBox *c : bands)
        SetComboItems(c, bandItems);
    for (QComboBox *c : evaluations)
        SetComboItems(c, evaluationItems);
}

// Always two decimals: 3.456 gives "3.46%".
QString RateText(double rate) {
    return QString::number(rate, 'f', 2) + QLatin1Char('%');
}

MatrixRaise ShowMatrixRaise(int band, int evaluation, Yen pay, QLineEdit *zone, QLineEdit *rate,
                            ZoneShown shown) {
    const ProjectState &g = G();
    const MatrixRaise r = CalcMatrixRaise(g.gBandTbl, g.gMatTbl, band, evaluation, pay);
    // A null box is skipped. The zone shown is the current zone or the new one, as the caller
    // asks.
    if (zone) zone->setText(QString::number(shown == ZoneShown::Current ? r.zone : r.newZone));
    if (rate) rate->setText(RateText(r.rate));
    return r;
}
