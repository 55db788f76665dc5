#include "rollover_store.h"

#include "company_store.h"
#include "message_seam.h"
#include "project_query.h"
#include "sql_builder.h"
#include "tdm.h"
#include "utilities.h"

namespace {

QStringList numbered(const QString &prefix, int last) {
    QStringList out;
    for (int n = 1; n <= last; ++n)
        out << prefix + QString::number(n);
    return out;
}

QStringList words(const char *list) {
    return QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A table whose rows the next year takes over unchanged: the columns after KCO and NENDO.
struct CopiedTable {
    QString table;
    QStringList columns;
};

// The tables copied before the year's employee data, in the order they are copied. The
// wage table by step (DCHINGIN2) goes with them: the next year's raises look their grade and
// step amounts up in it, and no screen fills it again.
QList<CopiedTable> tablesBeforeEmployees() {
    QStringList spDraw = words("SDCO X Y FCHKS FREN");
    for (int i = 1; i <= 6; ++i)
        spDraw << QStringLiteral("SNENREI%1").arg(i) << QStringLiteral("SKIN%1").arg(i);
    spDraw << words("KAISETSU HANREI SETSUMEI SCOLOR SSYURUI SHABA");
    return {
        {QStringLiteral("MKIGYOU2"),
         words("KNA CYOUSAHI BEARITSU TAIKEI") + numbered(QStringLiteral("KKNA"), 3) +
             numbered(QStringLiteral("TNA"), 5) + words("MCCO MDCO") +
             words("TK01 TK02 TK03 TK04 TK05 TK06 TK07 TK08 TK09") +
             words("FRSTKYU SKCO SYOUKYUHI FRSTKYUM FRENCM")},
        {QStringLiteral("MGRAPH"), words("GSCO CCOLOR CSYURUI CHABA")},
        {QStringLiteral("MHYOUKA"), words("HCO HKIGOU SGOUSU")},
        {QStringLiteral("MMARK"), words("MKCO MARK HANREI MKCOLOR MKSIZE KCOLOR KSYURUI KHABA")},
        {QStringLiteral("MSEIKEI"), words("SKCO SNIN SNENREI SEIKEIHI YURITSU STRITSU TNRITSU "
                                          "KKRITSU DEDOKORO TCHIIKI CJITEN NSUCHI")},
        {QStringLiteral("MCHART"), words("CHCO KNO FCHK TOUKYU TITLE FX FY MARKR X1 X2 Y1 Y2 "
                                         "FKINJI CGRAPH SJYUN1 SJYUN2 SJYUN3 SJYUN4 TOUKYU1 "
                                         "KAISETSU MIBUN")},
        {QStringLiteral("DSPDRAW"), spDraw},
        {QStringLiteral("MCHINGIN"), words("CGCO TKSU GOUSU KSENTAKUF UKAKIF MARUMEF TITLE SKCO "
                                           "K2CO K3CO GOUHOU1 GOUHOU2")},
        {QStringLiteral("DSCALE"), words("SKCO TKNO TKNA RITSU1 KKIN RITSU2 SPKIN RNKIN")},
        {QStringLiteral("DKSEN2"),
         words("K2CO TKNO SGOUSU SKIN C1GOUSU C1KIN EGOUSU EKIN KRITSU")},
        {QStringLiteral("DKSEN3"),
         words("K3CO TKNO SGOUSU SKIN C1GOUSU C1KIN C2GOUSU C2KIN EGOUSU EKIN KRITSU")},
        {QStringLiteral("DCHINGIN2"), QStringList{QStringLiteral("GOUHOU")} +
                                          numbered(QStringLiteral("KIN"), 9)},
    };
}

// The band and matrix design and the work types, copied after the employee data.
QList<CopiedTable> tablesAfterEmployees() {
    QStringList band = words("BANDID BANDNAME TEIGI MATRIXID TITLE MARUME 基準賃金 下限率 上限率 "
                             "スプレッド レンジ");
    for (int k = 1; k <= 5; ++k)
        band << QStringLiteral("下限額%1").arg(k) << QStringLiteral("上限額%1").arg(k);
    return {
        {QStringLiteral("YHYOUKA"), words("HCO HKIGOU")},
        {QStringLiteral("BANDM"), band},
        {QStringLiteral("MATRIXID"), words("MATRIXID NAME TEIGI ZONESU")},
        {QStringLiteral("MATRIXCELL"),
         words("MATRIXID YHYOUKA") + numbered(QStringLiteral("UP"), 5)},
        {QStringLiteral("SALARYNAME"), words("SALARYID SALARYNAME TEIGI") +
                                           numbered(QStringLiteral("KIHON"), 3) +
                                           numbered(QStringLiteral("TEATE"), 5)},
        // The raise budget is a setting of the year like the design: the next year starts
        // from it instead of from nothing.
        {QStringLiteral("MGENSHI"), words("GKUBUN GRITSU GGAKU")},
        // The work type categories and factors and the pay gap's settings and explanation
        // carry over like the work types themselves.
        {QStringLiteral("MKOYOU"), words("SALARYID KOYOUKBN KANSAN")},
        {QStringLiteral("MSAIGAI"), words("FKANSAN SETUMEI")},
    };
}

// "INSERT INTO t (KCO, NENDO, c...) SELECT KCO, NENDO + 1, <values> FROM t S <joins> WHERE
// <year>": the rows of the year being closed, as the next year's, in the order of their row
// numbers. `joins` may bring in further rows for the values (aliases other than S).
QString copyStatement(const QString &table, const QStringList &columns, const QStringList &values,
                      const ProjectKey &from, const QString &joins = QString(),
                      const QString &extra = QString()) {
    // On SQLite the year's rows are picked by their row numbers, so they are read in that order
    // as they are found: picked by the year through the key's index they would come in key
    // order and be sorted again, whole rows, before the insert. The server plans the year's
    // condition itself (a scan, or a hash join with the rows joined) and sorts once.
    const QString year =
        DM().ACN2.onServer()
            ? QStringLiteral("S.NENDO = %1 AND S.KCO = %2").arg(from.nendo).arg(from.kco)
            : QStringLiteral("S.rowid IN (SELECT rowid FROM %1 WHERE NENDO = %2 AND KCO = %3)")
                  .arg(table)
                  .arg(from.nendo)
                  .arg(from.kco);
    return QStringLiteral("INSERT INTO %1 (KCO, NENDO, %2) SELECT S.KCO, S.NENDO + 1, %3 FROM %1 S"
                          "%4 WHERE %5%6 ORDER BY S.rowid")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             joins.isEmpty() ? QString() : QLatin1Char(' ') + joins, year, extra);
}

// The value of `newColumn` of row `alias`, or of `column` where it is 0 or missing: a grade,
// step, band, evaluation, zone or pay item after the raise that was never entered is the one
// held now, so a rollover never drops anybody's pay to 0.
QString afterOrNow(const QString &newColumn, const QString &column,
                   const QString &alias = QStringLiteral("S")) {
    return QStringLiteral("COALESCE(NULLIF(%1.%2, 0), %1.%3)").arg(alias, newColumn, column);
}

// The pay items before and after the raise, in the same order.
QStringList payItems() {
    return numbered(QStringLiteral("KKYU"), 3) + numbered(QStringLiteral("TEATE"), 5);
}
QStringList payItemsAfter() {
    return numbered(QStringLiteral("NKKYU"), 3) + numbered(QStringLiteral("NTEATE"), 5);
}

// The scheduled pay the next year starts with: the sum of the pay items row `alias` carries
// into it.
QString nextScheduledPay(const QString &alias) {
    const QStringList now = payItems();
    const QStringList after = payItemsAfter();
    QStringList terms;
    for (qsizetype i = 0; i < now.size(); ++i)
        terms << QStringLiteral("COALESCE(%1, 0)").arg(afterOrNow(after[i], now[i], alias));
    return QLatin1Char('(') + terms.join(QStringLiteral(" + ")) + QLatin1Char(')');
}

QStringList prefixed(const QStringList &columns) {
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("S.") + c;
    return out;
}

bool copyTable(TQuery &q, const CopiedTable &t, const ProjectKey &from) {
    // The living costs stay in place when a company's year is deleted; a year rolled over
    // again must not get its living-cost codes twice.
    const QString extra =
        t.table == QLatin1String("MSEIKEI")
            ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM MSEIKEI N WHERE N.KCO = S.KCO AND "
                             "N.NENDO = S.NENDO + 1 AND N.SKCO = S.SKCO)")
            : QString();
    return RunSql(q, copyStatement(t.table, t.columns, prefixed(t.columns), from, QString(), extra),
                  'E');
}

// The values the year end may replace, as stored: NEWMZONE ([0]) and NKKYU1..3 ([1..3]).
using StoredFinals = std::array<QVariant, 4>;

// The pay of every employee of the year `from`; with `stored`, also the values above of each.
bool readYearEndPays(const ProjectKey &from, std::vector<TYearEndPay> &pays,
                     std::vector<StoredFinals> *stored) {
    pays.clear();
    if (stored) stored->clear();
    // Each row read by position as it is read: the pay items after the six columns before them.
    enum Column { Sco, Mlink, Jiseki, NewBandId, NewYHyouka, Nkin, Items };
    // KKYU1-3 and TEATE1-5, then the same items after the raise (NKKYU, NTEATE).
    const QStringList items = payItems() + payItemsAfter();
    const int baseAfter = Items + 8;
    const int zone = Items + static_cast<int>(items.size());
    const bool read = ReadRowsOfProject(
        from,
        QStringLiteral("SCO, MLINK, JISEKI, NEWBANDID, NEWYHYOUKA, NKIN, ") +
            items.join(QStringLiteral(", ")) + (stored ? QStringLiteral(", NEWMZONE") : QString()),
        QStringLiteral("VSYAIN"), QStringLiteral(" ORDER BY SCO"), [&](const TRow &q) {
            TYearEndPay pay;
            pay.Sco = q.Value(Sco).toLongLong();
            pay.Mlink = q.AsInteger(Mlink);
            pay.Jiseki = q.AsInteger(Jiseki);
            pay.NewBandId = q.AsInteger(NewBandId);
            pay.NewYHyouka = q.AsInteger(NewYHyouka);
            pay.Nkin = q.AsAmount(Nkin);
            for (int i = 1; i <= 3; ++i) {
                pay.Base[i] = q.AsAmount(Items + i - 1);
                pay.BaseAfter[i] = q.AsAmount(baseAfter + i - 1);
            }
            for (int i = 1; i <= 5; ++i) {
                pay.Allowances[i] = q.AsAmount(Items + 3 + i - 1);
                pay.AllowancesAfter[i] = q.AsAmount(baseAfter + 3 + i - 1);
            }
            pays.push_back(pay);
            if (stored)
                stored->push_back({q.Value(zone), q.Value(baseAfter), q.Value(baseAfter + 1),
                                   q.Value(baseAfter + 2)});
        });
    if (!read) {
        pays.clear();
        if (stored) stored->clear();
    }
    return read;
}

// Whether a stored value certainly equals `value` as the update would store it: a whole
// number of that value (the server gives NUMERIC as its text). Anything else is left to the
// update's own comparison.
bool storedAs(const QVariant &stored, qint64 value) {
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return stored.toLongLong() == value;
    case QMetaType::QString:
        return stored.toString() == QString::number(value);
    default:
        return false;
    }
}

// This year's amounts after the raise, fixed with the final computation, and the zone of the
// linked item's new pay. Only the items the computation replaces are written; the others keep
// what was entered. A row that already holds these values (the raise input stored the same
// computation) is left as it is instead of being written again: the statement finds it and
// changes nothing, so the year end does not rewrite every employee of a large company.
bool writeFinalAmounts(const ProjectKey &from,
                       const std::function<TFinalAmounts(const TYearEndPay &)> &finalAmounts) {
    std::vector<TYearEndPay> pays;
    std::vector<StoredFinals> stored;
    if (!readYearEndPays(from, pays, &stored)) return false;
    TPrepared update(DM().ACN2,
                     QStringLiteral("UPDATE MSYAIN2 SET NKKYU1 = COALESCE(?, NKKYU1), "
                                    "NKKYU2 = COALESCE(?, NKKYU2), NKKYU3 = COALESCE(?, NKKYU3) "
                                    "WHERE NENDO = ? AND KCO = ? AND SCO = ? AND ("
                                    "NKKYU1 IS DISTINCT FROM COALESCE(?, NKKYU1) OR "
                                    "NKKYU2 IS DISTINCT FROM COALESCE(?, NKKYU2) OR "
                                    "NKKYU3 IS DISTINCT FROM COALESCE(?, NKKYU3))"));
    TPrepared updateZone(DM().ACN2,
                         QStringLiteral("UPDATE MSYAIN1 SET NEWMZONE = ? WHERE NENDO = ? "
                                        "AND KCO = ? AND SCO = ? AND NEWMZONE IS DISTINCT FROM ?"));
    if (!update.isValid() || !updateZone.isValid()) return false;
    QVariantList values;
    for (size_t r = 0; r < pays.size(); ++r) {
        const TYearEndPay &pay = pays[r];
        const StoredFinals &held = stored[r];
        const TFinalAmounts amounts = finalAmounts(pay);
        // A row read as holding the values already is not even looked up again.
        if (amounts.NewZone && !storedAs(held[0], *amounts.NewZone) &&
            !updateZone.run({*amounts.NewZone, from.nendo, from.kco, pay.Sco, *amounts.NewZone}))
            return false;
        bool differs = false;
        for (int i = 1; i <= 3; ++i)
            differs = differs || (amounts.Nkkyu[i] && !storedAs(held[i], *amounts.Nkkyu[i]));
        if (!differs) continue;
        values.clear();
        for (int i = 1; i <= 3; ++i)
            values << (amounts.Nkkyu[i] ? QVariant(*amounts.Nkkyu[i]) : QVariant());
        values << from.nendo << from.kco << pay.Sco;
        for (int i = 1; i <= 3; ++i)
            values << values[i - 1];
        if (!update.run(values)) return false;
    }
    return true;
}

// Next year's employee master: the band, evaluation and zone after the raise become current
// (those now where none was entered). The annual income is counted as the register counts it:
// the two bonuses and twelve times the scheduled pay carried into the year, so neither a raise
// saved without the bonuses nor items without an amount after the raise lose any of it. An
// employee without pay data keeps this year's income.
bool carryForwardEmployees(TQuery &q, const ProjectKey &from) {
    const QStringList columns = words(
        "HSCO SCO SCOT SNA SEIHI NYUHI YAKU SKCO TCO NENREI KINZOKU NENSU SIKAKUGO JISEKI TRITSU "
        "NENKYU SYOKUKYU KIHONKYU SYOTEIKYU SRITSU SYOUYO NENSYU MCO MNA MLINK BANDID YHYOUKA "
        "MZONE NEWBANDID NEWYHYOUKA NEWMZONE NEWDAY1");
    QStringList values = prefixed(columns);
    const auto replace = [&](const char *column, const QString &value) {
        values[columns.indexOf(QLatin1String(column))] = value;
    };
    // The employee's pay row, joined on its key (one row at most): a lookup per employee on
    // SQLite, one hash join for all on the server instead of a subquery run per employee.
    replace("NENSYU", QStringLiteral("CASE WHEN P.SCO IS NULL THEN S.NENSYU ELSE "
                                     "COALESCE(S.SYOUYO, 0) + COALESCE(P.SYOUYO2, 0) + 12 * %1 END")
                          .arg(nextScheduledPay(QStringLiteral("P"))));
    replace("BANDID", afterOrNow(QStringLiteral("NEWBANDID"), QStringLiteral("BANDID")));
    replace("YHYOUKA", afterOrNow(QStringLiteral("NEWYHYOUKA"), QStringLiteral("YHYOUKA")));
    replace("MZONE", afterOrNow(QStringLiteral("NEWMZONE"), QStringLiteral("MZONE")));
    return RunSql(q,
                  copyStatement(QStringLiteral("MSYAIN1"), columns, values, from,
                                QStringLiteral("LEFT JOIN MSYAIN2 P ON P.NENDO = S.NENDO AND "
                                               "P.KCO = S.KCO AND P.SCO = S.SCO")),
                  'E');
}

// Next year's pay data: grade, step and amounts after the raise become current and start the
// new year's amounts after the raise, each the one held now where none was entered; the
// scheduled pay is the sum of the amounts carried; the raise figures start at 0; the
// evaluation history moves down one year.
bool carryForwardPay(TQuery &q, const ProjectKey &from) {
    const QStringList amounts = payItems();
    const QStringList newAmounts = payItemsAfter();
    QStringList columns = words("SCO SEIBETSU TOUKYU GOUHOU SM1 SM2 GAKU SENKOU KSIKAKU KEIKEN "
                                "THI ZONEX TENSU HCO UPK UPT");
    columns << amounts << newAmounts
            << words("NSRITSU SYOUYO2 NNENSYU NTOUKYU SGOUHOU NGOUHOU FSKCHK HCO1 HNA1 HCO2 HNA2 "
                     "HCO3 HNA3 SYOTEI NSYOTEI SPATH");
    QStringList values = prefixed(columns);
    const auto replace = [&](const QString &column, const QString &value) {
        values[columns.indexOf(column)] = value;
    };
    const auto carry = [&](const QString &now, const QString &after) {
        const QString next = afterOrNow(after, now);
        replace(now, next);
        replace(after, next);
    };
    carry(QStringLiteral("TOUKYU"), QStringLiteral("NTOUKYU"));
    carry(QStringLiteral("GOUHOU"), QStringLiteral("NGOUHOU"));
    for (qsizetype i = 0; i < amounts.size(); ++i)
        carry(amounts[i], newAmounts[i]);
    for (const char *zero : {"UPK", "UPT", "NSRITSU", "NNENSYU", "SGOUHOU", "FSKCHK", "NSYOTEI"})
        replace(QLatin1String(zero), QStringLiteral("0"));
    replace(QStringLiteral("SYOTEI"), nextScheduledPay(QStringLiteral("S")));
    replace(QStringLiteral("HCO1"), QStringLiteral("S.HCO"));
    replace(QStringLiteral("HNA1"), QStringLiteral("COALESCE(H.HKIGOU, '')"));
    replace(QStringLiteral("HCO2"), QStringLiteral("S.HCO1"));
    replace(QStringLiteral("HNA2"), QStringLiteral("S.HNA1"));
    replace(QStringLiteral("HCO3"), QStringLiteral("S.HCO2"));
    replace(QStringLiteral("HNA3"), QStringLiteral("S.HNA2"));
    // The symbol of the evaluation held now: of the evaluation table's rows for its code, the
    // last one entered. Joined once for all employees instead of looked up for each.
    const QString evaluation = QStringLiteral(
        "LEFT JOIN (SELECT L.NENDO, L.KCO, L.HCO, MAX(L.rowid) AS LASTROW FROM MHYOUKA L "
        "GROUP BY L.NENDO, L.KCO, L.HCO) HL ON HL.NENDO = S.NENDO AND HL.KCO = S.KCO AND "
        "HL.HCO = S.HCO LEFT JOIN MHYOUKA H ON H.rowid = HL.LASTROW");
    return RunSql(q, copyStatement(QStringLiteral("MSYAIN2"), columns, values, from, evaluation),
                  'E');
}

// The next year's row of the company index, registered today; written last.
bool copyIndexRow(TQuery &q, const ProjectKey &from, int todayYmd) {
    const QStringList columns = words("KNA PATH SDATE FNK KDATE REKI");
    QStringList values = prefixed(columns);
    values[columns.indexOf(QStringLiteral("SDATE"))] = QString::number(todayYmd);
    return RunSql(q, copyStatement(kControlSchema + QStringLiteral(".MKIGYOU1"), columns, values,
                                   from),
                  'E');
}

} // namespace

bool ReadYearEndPays(const ProjectKey &from, std::vector<TYearEndPay> &pays) {
    return readYearEndPays(from, pays, nullptr);
}

RolloverOutcome RollOverYear(const ProjectKey &from, int todayYmd,
                             const std::function<TFinalAmounts(const TYearEndPay &)> &finalAmounts,
                             const std::function<void(int step)> &progress) {
    CompanyIndexRow index;
    if (ReadCompanyIndex(from.kco, from.nendo + 1, index)) return RolloverOutcome::TargetExists;
    if (!ReadCompanyIndex(from.kco, from.nendo, index)) return RolloverOutcome::NoSourceYear;

    int step = 0;
    const auto next = [&] {
        if (progress) progress(++step);
        return true;
    };
    BothDatabasesTransaction transaction;
    if (!transaction.active()) {
        ShowMessage(kMsgSqlUnknown, QString(), MsgIcon::Error);
        return RolloverOutcome::Failed;
    }
    TQuery q(DM().ACN2);
    bool ok = true;
    for (const CopiedTable &t : tablesBeforeEmployees())
        ok = ok && next() && copyTable(q, t, from);
    ok = ok && next() && writeFinalAmounts(from, finalAmounts);
    ok = ok && next() && carryForwardEmployees(q, from);
    ok = ok && next() && carryForwardPay(q, from);
    for (const CopiedTable &t : tablesAfterEmployees())
        ok = ok && next() && copyTable(q, t, from);
    ok = ok && next() && copyIndexRow(q, from, todayYmd);
    if (!ok || !transaction.commit()) return RolloverOutcome::Failed;
    return RolloverOutcome::Done;
}
