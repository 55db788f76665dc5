// Rolls a generated company of 10,000 employees over to the next fiscal year and, side by side
// in the same run, copies the same tables to the next year with plain INSERT ... SELECT
// statements in one transaction, on SQLite or on the server the benchmark runs on. Prints the
// median of both and their ratio (goal: at most 3).
//
// Usage: bench_year_rollover [employees] [rounds]   (defaults 10000 and 5)

#include "bench_company.h"
#include "company_store.h"
#include "database_setup.h"
#include "program_setup.h"
#include "project.h"
#include "state.h"
#include "tdm.h"
#include "year_rollover.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The tables the year end copies, data database first, then the company index.
const QStringList kTables = {"MKIGYOU2", "MGRAPH",    "MHYOUKA",    "MMARK",    "MSEIKEI",
                             "MCHART",   "DSPDRAW",   "MCHINGIN",   "DSCALE",   "DKSEN2",
                             "DKSEN3",   "DCHINGIN2", "MSYAIN1",    "MSYAIN2",  "YHYOUKA",
                             "BANDM",    "MATRIXID",  "MATRIXCELL", "SALARYNAME"};

// "INSERT INTO t (<columns>) SELECT <every column, NENDO + 1 for NENDO> FROM t WHERE <year>"
// (on the server without its own row numbers, which number the new rows themselves).
QString plainCopy(TConnection &connection, const QString &table, const ProjectKey &from) {
    TQuery q(connection);
    RunSql(q,
           connection.onServer()
               ? QStringLiteral("SELECT column_name AS name FROM information_schema.columns "
                                "WHERE table_schema = current_schema() AND table_name = '%1' "
                                "AND column_name <> 'rowid' ORDER BY ordinal_position")
                     .arg(table.toLower())
               : QStringLiteral("PRAGMA table_info(%1)").arg(table),
           'S');
    QStringList columns;
    QStringList values;
    for (; !q.Eof(); q.Next()) {
        const QString name = q.AsString(QStringLiteral("name"));
        columns << name;
        values << (name.compare(QLatin1String("NENDO"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("NENDO + 1")
                       : name);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1%4")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             from.where());
}

// Deletes the next year again. The server keeps a deleted row until it is vacuumed: without
// this, each copy would find the rows the other one wrote (and their index entries) in the
// tables still, and whichever runs second would be timed on tables twice their size. Not timed.
void deleteNextYear(const ProjectKey &next) {
    DeleteCompany(next);
    if (!DM().ACN2.onServer()) return;
    TQuery q(DM().ACN2);
    RunSql(q, QStringLiteral("VACUUM"), 'E');
}

ProjectKey keyOf(int kco, int nendo) {
    ProjectKey key;
    key.kco = kco;
    key.nendo = nendo;
    key.isSet = true;
    return key;
}

} // namespace

int main(int argc, char **argv) {
    TBenchRun<QApplication> run(argc, argv);
    const int employees = run.employees, rounds = run.rounds;
    if (!run.open(4242, false)) return 1;
    const ProjectKey from = keyOf(1, 2018);
    const ProjectKey next = keyOf(1, 2019);

    QStringList copies;
    for (const QString &table : kTables)
        copies << plainCopy(DM().ACN2, table, from);
    const QString indexCopy =
        plainCopy(DM().ACN1, QStringLiteral("MKIGYOU1"), from)
            .replace(QStringLiteral("INSERT INTO MKIGYOU1"),
                     QStringLiteral("INSERT INTO ") + kControlSchema + QStringLiteral(".MKIGYOU1"))
            .replace(QStringLiteral(" FROM MKIGYOU1"),
                     QStringLiteral(" FROM ") + kControlSchema + QStringLiteral(".MKIGYOU1"));

    // The plain copy is the engine's own bulk path: one INSERT ... SELECT per table (the
    // column lists from SQLite's PRAGMA table_info, or the server's catalogue).
    std::vector<double> plain, rollover;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        {
            BothDatabasesTransaction transaction;
            TQuery q(DM().ACN2);
            for (const QString &sql : copies)
                if (!RunSql(q, sql, 'E')) {
                    std::fprintf(stderr, "the plain copy failed: %s\n", qPrintable(sql));
                    return 1;
                }
            if (!RunSql(q, indexCopy, 'E') || !transaction.commit()) {
                std::fprintf(stderr, "the plain copy failed\n");
                return 1;
            }
        }
        plain.push_back(timer.nsecsElapsed() / 1e6);
        deleteNextYear(next);

        timer.restart();
        const RolloverOutcome outcome = RollOverCompanyYear(from, 20181215);
        rollover.push_back(timer.nsecsElapsed() / 1e6);
        if (outcome != RolloverOutcome::Done) {
            std::fprintf(stderr, "the rollover failed\n");
            return 1;
        }
        deleteNextYear(next);
    }
    std::printf("year end of %d employees (median of %d rounds) on %s\n", employees, rounds,
                qPrintable(BenchEngineText()));
    std::printf("  plain INSERT ... SELECT copy : %8.1f ms\n", Median(plain));
    std::printf("  year end (rollover)          : %8.1f ms\n", Median(rollover));
    std::printf("  ratio                        : %8.2f (goal: at most 3)\n",
                Median(rollover) / Median(plain));
    return run.finish();
}
