// Employee CSV export, check and import of a 10,000-employee company, against two baselines of
// the engine's own bulk path: the engine's shell loading the same rows into a table of their
// own (sqlite3's .import), and the engine replacing the company's employees with those rows by
// itself (the shell's load into a table of their own, then one save deleting the company's
// rows of both employee tables and inserting the file's columns with INSERT ... SELECT; on
// the server psql's \copy for the load). Prints median times and the ratios.
//
// Usage: bench_employee_csv [employees] [rounds]   (defaults 10000 and 3)

#include "bench_company.h"
#include "company_generator.h"
#include "database_location.h"
#include "database_setup.h"
#include "employee_csv.h"
#include "import_worker.h"
#include "loaders.h"
#include "message_recorder.h"
#include "program_setup.h"
#include "project.h"
#include "state.h"
#include "tdm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
int count(const char *sql) {
    RunSql(DM().Query22, QString::fromUtf8(sql), 'S');
    const int n = DM().Query22.AsInteger(QStringLiteral("N"));
    DM().Query22.Close();
    return n;
}

bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs a shell program to its end; false, after a line on stderr, when it failed.
bool runTool(const QString &program, const QStringList &arguments) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(-1);
    if (tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0) {
        const QByteArray errors = tool.readAllStandardError();
        if (errors.isEmpty()) return true;
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), errors.constData());
        return false;
    }
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                 tool.readAllStandardError().constData());
    return false;
}

// The columns of the file as the baseline's table of its own names them, in the file's order.
const QString kStagedColumns =
    QStringLiteral("SCOT, SNA, YAKU, SEX, GAKU, SENKOU, KEIKEN, SM2, SEIHI, NYUHI, TOUKYU");

// The statements by which the engine replaces the company's employees with the rows of
// `staged` (the file's columns, and its row number N): its rows of both tables deleted, and a
// row of each inserted per employee with the key and the file's columns (dates as numbers,
// 男 as 0), all else left to the tables' defaults.
QStringList replacementStatements(const QString &staged, bool server) {
    const QString where = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2018");
    const auto number = [server](const char *column) {
        const QString text = QStringLiteral("REPLACE(%1, '/', '')").arg(QLatin1String(column));
        return server ? QStringLiteral("CAST(NULLIF(%1, '') AS NUMERIC)").arg(text)
                      : QStringLiteral("CAST(%1 AS INTEGER)").arg(text);
    };
    return {QStringLiteral("DELETE FROM MSYAIN1") + where,
            QStringLiteral("DELETE FROM MSYAIN2") + where,
            QStringLiteral("INSERT INTO MSYAIN1 (KCO, NENDO, SCO, SCOT, SNA, YAKU, SEIHI, NYUHI) "
                           "SELECT 1, 2018, N, SCOT, SNA, YAKU, %1, %2 FROM %3")
                .arg(number("SEIHI"), number("NYUHI"), staged),
            QStringLiteral("INSERT INTO MSYAIN2 (KCO, NENDO, SCO, SEIBETSU, TOUKYU, GAKU, SENKOU, "
                           "KEIKEN, SM2) SELECT 1, 2018, N, CASE WHEN SEX = '男' THEN 0 ELSE 1 "
                           "END, %1, GAKU, SENKOU, KEIKEN, SM2 FROM %2")
                .arg(number("TOUKYU"), staged)};
}

// Runs the replacement in one save; its time in ms, or -1 when a statement failed.
double replaceFromStaged(const QString &staged, bool server) {
    QElapsedTimer timer;
    timer.start();
    ScopedTransaction save(DM().ACN2);
    TQuery q(DM().ACN2);
    for (const QString &sql : replacementStatements(staged, server))
        if (!RunSql(q, sql, 'E')) return -1;
    if (!save.commit()) return -1;
    return MsSince(timer);
}
} // namespace

int main(int argc, char **argv) {
    TBenchRun<QApplication> run(argc, argv, 3);
    const int rounds = run.rounds;
    QElapsedTimer setup;
    setup.start();
    if (!run.open(7)) return 1;
    const int stored = count("SELECT count(*) AS N FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2018");
    std::printf("on %s\n", qPrintable(BenchEngineText()));
    std::printf("company with %d employees made in %.0f ms\n", stored,
                static_cast<double>(setup.elapsed()));

    // Export.
    std::vector<double> exportMs;
    for (int r = 0; r < rounds; ++r) {
        run.messages().answer(true);
        exportMs.push_back(TimeMs([] { ExportEmployees(); }));
    }
    if (run.messages().lastText() != kMsgExported) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(run.messages().lastText()));
        return 1;
    }
    QFile exported(EmployeeExportPath());
    exported.open(QIODevice::ReadOnly);
    const QByteArray csv = exported.readAll();
    const QString input = run.dir() + QStringLiteral("/input.csv");
    writeBytes(input, csv);

    // Check and import through the screen (replacing, so every round starts alike).
    TfrmImportWorker screen;
    screen.findChild<QLineEdit *>(QStringLiteral("EB_FileName"))->setText(input);
    std::vector<double> checkMs, importMs, totalMs;
    for (int r = 0; r < rounds; ++r) {
        run.messages().clear();
        bool ok = false;
        const double check = TimeMs([&] { ok = screen.BTN_CheckClick(); });
        run.messages().answer(true);
        const double import = TimeMs([&] { screen.BTN_RepClick(); });
        if (!ok || !run.messages().lastText().startsWith(kMsgImported.arg(stored))) {
            std::fprintf(stderr, "import failed: %s\n",
                         qPrintable(run.messages().texts().join('|')));
            return 1;
        }
        checkMs.push_back(check);
        importMs.push_back(import);
        totalMs.push_back(check + import);
    }
    const int after = count("SELECT count(*) AS N FROM MSYAIN1 WHERE KCO = 1 AND NENDO = 2018");

    // Baseline: the sqlite3 shell importing the same rows (as UTF-8, which it reads).
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    std::vector<double> shellMs;
    if (!shell.isEmpty()) {
        QString text;
        DecodeCp932(csv, text);
        const QString utf8 = run.dir() + QStringLiteral("/input-utf8.csv");
        writeBytes(utf8, text.toUtf8());
        for (int r = 0; r < rounds; ++r) {
            const QString db = run.dir() + QStringLiteral("/baseline%1.db").arg(r);
            QProcess create;
            create.start(shell, {db, QStringLiteral("CREATE TABLE emp(社員番号 TEXT, 社員名 TEXT, "
                                                    "役職 TEXT, 性別 TEXT, 学歴 TEXT, 専攻 TEXT, "
                                                    "職務経験 TEXT, 社内身分 TEXT, 生年月日 TEXT, "
                                                    "入社日 TEXT, 賃金等級 INTEGER);")});
            create.waitForFinished(-1);
            QProcess import;
            const double ms = TimeMs([&] {
                import.start(shell, {db, QStringLiteral(".import --csv --skip 1 ") + utf8 +
                                             QStringLiteral(" emp")});
                import.waitForFinished(-1);
            });
            shellMs.push_back(ms);
        }
    }

    // The engine replacing the company's employees with the same rows by itself.
    std::vector<double> loadMs, replaceMs, engineMs;
    const bool server = DM().ACN2.onServer();
    const QString tool =
        QStandardPaths::findExecutable(server ? QStringLiteral("psql") : QStringLiteral("sqlite3"));
    if (!tool.isEmpty()) {
        QString text;
        DecodeCp932(csv, text);
        const QString utf8 = run.dir() + QStringLiteral("/staged-utf8.csv");
        writeBytes(utf8, text.toUtf8());
        for (int r = 0; r < rounds; ++r) {
            double load = 0.0, replace = -1.0;
            if (server) {
                // A table of the data schema, emptied before each load (not timed).
                TQuery q(DM().ACN2);
                const bool made =
                    r > 0 ? RunSql(q, QStringLiteral("TRUNCATE STAGED RESTART IDENTITY"), 'E')
                          : RunSql(q,
                                   QStringLiteral("CREATE TABLE STAGED (N BIGSERIAL, ") +
                                       QString(kStagedColumns)
                                           .replace(QStringLiteral(","), QStringLiteral(" TEXT,")) +
                                       QStringLiteral(" TEXT)"),
                                   'E');
                if (!made) break;
                bool loaded = false;
                load = TimeMs([&] {
                    loaded = runTool(tool, {dbloc::Current().url(), QStringLiteral("-c"),
                                            QStringLiteral("\\copy %1.STAGED (%2) FROM '%3' "
                                                           "WITH (FORMAT csv, HEADER true)")
                                                .arg(dbloc::kDataSchema, kStagedColumns, utf8)});
                });
                if (!loaded) break;
                replace = replaceFromStaged(QStringLiteral("STAGED"), true);
            } else {
                const QString db = run.dir() + QStringLiteral("/staged%1.db").arg(r);
                if (!runTool(tool, {db, QStringLiteral("CREATE TABLE STAGED (") + kStagedColumns +
                                            QStringLiteral(")")}))
                    break;
                bool loaded = false;
                load = TimeMs([&] {
                    loaded = runTool(tool, {db, QStringLiteral(".import --csv --skip 1 ") + utf8 +
                                                    QStringLiteral(" STAGED")});
                });
                TQuery q(DM().ACN2);
                if (!loaded ||
                    !RunSql(q, QStringLiteral("ATTACH DATABASE %1 AS S").arg(SqlText(db)), 'E'))
                    break;
                replace = replaceFromStaged(QStringLiteral("(SELECT rowid AS N, * FROM S.STAGED)"),
                                            false);
                RunSql(q, QStringLiteral("DETACH DATABASE S"), 'E');
            }
            if (replace < 0) {
                std::fprintf(stderr, "the engine's replacement failed: %s\n",
                             qPrintable(run.messages().texts().join('|')));
                return 1;
            }
            loadMs.push_back(load);
            replaceMs.push_back(replace);
            engineMs.push_back(load + replace);
        }
    }
    const int replaced = count("SELECT count(*) AS N FROM MSYAIN2 WHERE KCO = 1 AND NENDO = 2018");

    const double exportMed = Median(exportMs);
    const double checkMed = Median(checkMs);
    const double importMed = Median(importMs);
    const double totalMed = Median(totalMs);
    const double shellMed = Median(shellMs);
    std::printf("file: %lld bytes, %d employees after import\n", static_cast<long long>(csv.size()),
                after);
    std::printf("export (confirm, query, encode, write): %8.1f ms (median of %d)\n", exportMed,
                rounds);
    std::printf("check into the preview grid:            %8.1f ms\n", checkMed);
    std::printf("replace import (delete + insert):       %8.1f ms\n", importMed);
    std::printf("check + import:                         %8.1f ms\n", totalMed);
    if (shellMed > 0) {
        std::printf("sqlite3 .import of the same rows:       %8.1f ms\n", shellMed);
        std::printf("ratio check+import / sqlite3 .import:   %8.1f\n", totalMed / shellMed);
        std::printf("ratio export / sqlite3 .import:         %8.1f\n", exportMed / shellMed);
    } else {
        std::printf("sqlite3 shell not found: no baseline\n");
    }
    if (!engineMs.empty()) {
        const double engineMed = Median(engineMs);
        std::printf("the engine replacing the employees by itself (%d rows):\n", replaced);
        std::printf("  load by %-15s:              %8.1f ms\n",
                    server ? "psql \\copy" : "sqlite3 .import", Median(loadMs));
        std::printf("  delete + INSERT ... SELECT, one save: %8.1f ms\n", Median(replaceMs));
        std::printf("  both:                                 %8.1f ms\n", engineMed);
        std::printf("ratio check+import / the engine's own:  %8.1f (goal: at most 3)\n",
                    totalMed / engineMed);
    } else {
        std::printf("%s not found: no baseline of the engine's own replacement\n",
                    server ? "psql" : "sqlite3");
    }
    return run.finish();
}
