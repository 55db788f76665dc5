#include "analysis_store.h"

#include "project_query.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"

std::vector<TAnalysisEmployee> ReadAnalysisEmployees(int workType) {
    std::vector<TAnalysisEmployee> rows;
    // Each row is made into its record as it is read: a project of 100,000 employees is not
    // held twice.
    enum Column {
        Sco,
        Sna,
        Mco,
        Toukyu,
        Nenrei,
        Kinzoku,
        Seihi,
        Nyuhi,
        Nensu,
        Gouhou,
        Tritsu,
        Tensu,
        Kkyu1,
        Kkyu2,
        Kkyu3,
        Syotei,
        Syouyo,
        Syouyo2,
        Hyouka,
        Zonex,
        Jiseki
    };
    QString rest;
    if (workType != 0) rest += QStringLiteral(" AND SM1 = %1").arg(workType);
    // The employee code settles employees of the same date, so the order is the same each time.
    rest += QStringLiteral(" ORDER BY KCO,NEWDAY1,SCO");
    const QString columns = QStringLiteral(
        "SCO, SNA, MCO, TOUKYU, NENREI, KINZOKU, SEIHI, NYUHI, NENSU, GOUHOU, TRITSU, TENSU, "
        "KKYU1, KKYU2, KKYU3, SYOTEI, SYOUYO, SYOUYO2, HYOUKA, ZONEX, JISEKI");
    // Every number is read through AsInteger, AsFloat and AsAmount (the code as a whole
    // number): the server may give them as doubles.
    const bool read = ReadRowsOfProject(
        columns, QStringLiteral("VSYAIN"), rest,
        [&rows](const TRow &q) {
            TAnalysisEmployee e;
            e.Sco = q.Value(Sco).toLongLong();
            e.Sna = q.AsString(Sna);
            e.Mco = q.AsInteger(Mco);
            e.Toukyu = q.AsInteger(Toukyu);
            e.Nenrei = q.AsInteger(Nenrei);
            e.Kinzoku = q.AsInteger(Kinzoku);
            e.Seihi = q.AsInteger(Seihi);
            e.Nyuhi = q.AsInteger(Nyuhi);
            e.Nensu = q.AsInteger(Nensu);
            e.Gouhou = q.AsInteger(Gouhou);
            e.Tritsu = q.AsFloat(Tritsu);
            e.Tensu = q.AsInteger(Tensu);
            for (int k = 1; k <= 3; ++k)
                e.Kkyu[k] = q.AsAmount(Kkyu1 + k - 1);
            e.Syotei = q.AsAmount(Syotei);
            e.Syouyo = q.AsAmount(Syouyo);
            e.Syouyo2 = q.AsAmount(Syouyo2);
            e.Hyouka = q.AsString(Hyouka);
            e.Zonex = q.AsInteger(Zonex);
            e.Jiseki = q.AsInteger(Jiseki);
            rows.push_back(std::move(e));
        },
        ServerNumbers::AsDoubles);
    if (!read) rows.clear();
    return rows;
}
