#include "analysis_store.h"

#include "project_query.h"
#include "sql_builder.h"
#include "tdm.h"

std::vector<TAnalysisEmployee> ReadAnalysisEmployees(int workType) {
    std::vector<TAnalysisEmployee> rows;
    TQuery q(DM().ACN2);
    QString rest;
    if (workType != 0) rest += QStringLiteral(" AND SM1 = %1").arg(workType);
    // The employee code settles employees of the same date, so the order is the same each time.
    rest += QStringLiteral(" ORDER BY KCO,NEWDAY1,SCO");
    if (!SelectOfProject(q,
                         QStringLiteral("SCO, SNA, MCO, TOUKYU, NENREI, KINZOKU, SEIHI, NYUHI, "
                                        "NENSU, GOUHOU, TRITSU, TENSU, KKYU1, KKYU2, KKYU3, "
                                        "SYOTEI, SYOUYO, SYOUYO2, HYOUKA, ZONEX, JISEKI"),
                         QStringLiteral("VSYAIN"), rest))
        return rows;
    rows.reserve(q.RecordCount());
    const QStringList kkyu = NumberedColumns(QStringLiteral("KKYU"), 3);
    for (; !q.Eof(); q.Next()) {
        TAnalysisEmployee e;
        e.Sco = q.Value(QStringLiteral("SCO")).toLongLong();
        e.Sna = q.AsString(QStringLiteral("SNA"));
        e.Mco = q.AsInteger(QStringLiteral("MCO"));
        e.Toukyu = q.AsInteger(QStringLiteral("TOUKYU"));
        e.Nenrei = q.AsInteger(QStringLiteral("NENREI"));
        e.Kinzoku = q.AsInteger(QStringLiteral("KINZOKU"));
        e.Seihi = q.AsInteger(QStringLiteral("SEIHI"));
        e.Nyuhi = q.AsInteger(QStringLiteral("NYUHI"));
        e.Nensu = q.AsInteger(QStringLiteral("NENSU"));
        e.Gouhou = q.AsInteger(QStringLiteral("GOUHOU"));
        e.Tritsu = q.AsFloat(QStringLiteral("TRITSU"));
        e.Tensu = q.AsInteger(QStringLiteral("TENSU"));
        ReadNumbered(e.Kkyu, kkyu, [&q](const QString &column) { return q.AsAmount(column); });
        e.Syotei = q.AsAmount(QStringLiteral("SYOTEI"));
        e.Syouyo = q.AsAmount(QStringLiteral("SYOUYO"));
        e.Syouyo2 = q.AsAmount(QStringLiteral("SYOUYO2"));
        e.Hyouka = q.AsString(QStringLiteral("HYOUKA"));
        e.Zonex = q.AsInteger(QStringLiteral("ZONEX"));
        e.Jiseki = q.AsInteger(QStringLiteral("JISEKI"));
        rows.push_back(std::move(e));
    }
    return rows;
}
