/*
 * Generates the benchmark company, optionally moves it to a PostgreSQL server, and provides the
 * timing helpers every benchmark prints with. OpenBenchCompany writes the control and company
 * databases into the data folder and moves them when VM_BENCH_SERVER is set. Only then does it
 * open the databases and, if asked, the project. MoveBenchCompanyToServer keeps the created
 * database and its admin location in file-scope state, which DropBenchServerDatabase later uses to
 * remove it.
 */
#include "bench_company.h"

#include "company_copy.h"
#include "company_generator.h"
#include "database_setup.h"
#include "program_setup.h"
#include "project.h"
#include "state.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

bool OpenBenchCompany(const QString &dir, int employees, quint32 seed, bool openProject) {
    SetAppPath(dir);
    generator::CompanyOptions company;
    company.kco = 1;
    company.name = QStringLiteral("ベンチマーク株式会社");
    company.years = {2018};
    company.employees = employees;
    company.seed = seed;
    // The generator writes both database files into this folder, so it must exist first.
    QDir().mkpath(G().gDataPath);
    if (!generator::WriteControlDatabase(G().gDataPath + dbsetup::kControlFile, {company}) ||
        !generator::WriteCompanyDatabase(G().gDataPath + dbsetup::kDataFile, company)) {
        std::fprintf(stderr, "could not generate the company\n");
        return false;
    }
    // Must come before OpenDatabases, so the connections opened next use the server location that
    // the move makes current.
    if (!MoveBenchCompanyToServer()) return false;
    PrepareProgramFolders();
    OpenDatabases();
    LoadCalendarSettings();
    if (openProject && !OpenProject(1, 2018)) {
        std::fprintf(stderr, "the company has no settings\n");
        return false;
    }
    return true;
}

namespace {
// The server database the benchmark made, to drop at its end, and where to drop it from.
QString benchDatabase;
dbloc::Location benchAdmin;
} // namespace

bool MoveBenchCompanyToServer() {
    const QString url = qEnvironmentVariable("VM_BENCH_SERVER");
    if (url.isEmpty()) return true;
    dbloc::Location server;
    // A non-empty text from ParseLocation is treated as a failure, as is a parsed location that is
    // not a server.
    if (!dbloc::ParseLocation(url, &server).isEmpty() || !server.isServer()) {
        std::fprintf(stderr, "VM_BENCH_SERVER: not a postgresql:// URL\n");
        return false;
    }
    // Named after the process id, e.g. pid 4321 gives vmbench_4321; the DROP first removes any
    // leftover with that name.
    const QString database =
        QStringLiteral("vmbench_%1").arg(QCoreApplication::applicationPid());
    {
        dbloc::PrivateConnection admin(QStringLiteral("bench-admin"), server);
        QSqlQuery q(admin.db());
        if (!admin.isOpen() || !q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + database) ||
            !q.exec(QStringLiteral("CREATE DATABASE ") + database)) {
            std::fprintf(stderr, "VM_BENCH_SERVER: %s\n",
                         qPrintable(admin.error() + q.lastError().text()));
            return false;
        }
    }
    // Recorded only once the database exists, so a failed creation leaves nothing to drop.
    benchAdmin = server;
    benchDatabase = database;
    // The admin connection used the URL's own database; the copy and the program use the new one.
    server.database = database;
    dbcopy::Place from, to;
    from.folder = G().gDataPath;
    to.server = server;
    const dbcopy::CopyResult copied = dbcopy::CopyCompany(1, from, to);
    if (!copied.problem.isEmpty()) {
        std::fprintf(stderr, "copy to the server: %s\n", qPrintable(copied.problem));
        return false;
    }
    dbloc::SetCurrent(server);
    return true;
}

void DropBenchServerDatabase() {
    // Empty when no server database was made or it was already dropped; the clear below makes a
    // second call do nothing.
    if (benchDatabase.isEmpty()) return;
    {
        dbloc::PrivateConnection admin(QStringLiteral("bench-drop"), benchAdmin);
        QSqlQuery q(admin.db());
        if (!admin.isOpen() || !q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + benchDatabase))
            std::fprintf(stderr, "VM_BENCH_SERVER: %s was left: %s\n", qPrintable(benchDatabase),
                         qPrintable(admin.error() + q.lastError().text()));
    }
    benchDatabase.clear();
}

QString BenchEngineText() {
    return dbloc::OnServer() ? QStringLiteral("PostgreSQL ") + dbloc::Current().url()
                             : QStringLiteral("SQLite");
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper middle value: {1,2,3,4} gives 3, and an empty set
    // gives 0.
    return values[values.size() / 2];
}

int &OffscreenUnlessSet(int &argc) {
    // Takes effect only if set before the application object starts, hence its call inside the
    // constructor's argument list.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

int BenchArg(int argc, char **argv, int index, int fallback) {
    // atoi gives 0 for text that is not a number, so "abc" and "-3" both become 1.
    return argc > index ? std::max(1, atoi(argv[index])) : fallback;
}

void PrintBenchEnd(const MessageRecorder &messages) {
    if (!messages.entries.isEmpty())
        std::printf("  messages shown: %s\n", qPrintable(messages.texts().join(QLatin1Char('|'))));
    std::printf("peak resident size: %.0f MiB\n", PeakResidentMiB());
}

double MsSince(const QElapsedTimer &timer) {
    // Nanoseconds keep sub-millisecond precision: 1,500,000 ns gives 1.5 ms.
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double TimeMs(const std::function<void()> &run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return MsSince(timer);
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // ru_maxrss in KiB on Linux
    // For example, 204,800 KiB prints as 200 MiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
