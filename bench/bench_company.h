#pragma once
// What every benchmark does first: a program folder in a temporary directory with a generated
// company 1 of the given size for fiscal year 2018, both databases open, and (unless asked not
// to) the project opened. The data module (a TDM) must exist before.

#include "message_recorder.h"
#include "tdm.h"

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

// False, after a line on stderr, when the company could not be generated or opened.
bool OpenBenchCompany(const QString &dir, int employees, quint32 seed = 4242,
                      bool openProject = true);

// With VM_BENCH_SERVER set to a PostgreSQL URL (postgresql://user@host:port/db of a database
// the user may create databases from), moves the company generated in the data folder into a
// fresh database on that server with the company copy and makes the server the program's
// location, so the benchmark measures the server. Does nothing without it; false, after a
// line on stderr, when the move failed. Call after generating, before opening the databases.
bool MoveBenchCompanyToServer();
// Drops the database MoveBenchCompanyToServer made, if it made one: each holds a whole
// generated company (a few hundred megabytes at 100,000 employees). Call once the program's
// connections to it are closed.
void DropBenchServerDatabase();
// "SQLite" or "PostgreSQL <url>": the engine the figures were measured on.
QString BenchEngineText();

// The median of a set of timings.
double Median(std::vector<double> values);
// Milliseconds since `timer` started, and the time `run` takes.
double MsSince(const QElapsedTimer &timer);
double TimeMs(const std::function<void()> &run);
// The peak resident size of the process so far, in MiB.
double PeakResidentMiB();

// Sets the offscreen platform unless QT_QPA_PLATFORM names another; returns argc for the
// application's constructor.
int &OffscreenUnlessSet(int &argc);
// The number in argv[index], at least 1, or `fallback` without it.
int BenchArg(int argc, char **argv, int index, int fallback);
// Prints the messages the program showed during the benchmark, if any, and the peak resident
// size of the process.
void PrintBenchEnd(const MessageRecorder &messages);

// What a benchmark's main starts with: the application `App` (QApplication for screens,
// QGuiApplication otherwise) on the offscreen platform, the size and rounds from the command
// line ([employees] [rounds], defaults 10,000 and `defaultRounds`), a temporary program folder,
// the data module and a recorder of the messages the program would show.
template <class App> class TBenchRun {
    App m_app; // first: everything below needs the application
    // Destroyed after the data module below, when its connections are closed.
    struct ServerDatabase {
        ~ServerDatabase() { DropBenchServerDatabase(); }
    } m_serverDatabase;

public:
    TBenchRun(int &argc, char **argv, int defaultRounds = 5)
        : m_app(OffscreenUnlessSet(argc), argv), employees(BenchArg(argc, argv, 1, 10000)),
          rounds(BenchArg(argc, argv, 2, defaultRounds)) {}

    // Generates company 1 in the program folder and opens it (see OpenBenchCompany).
    bool open(quint32 seed = 4242, bool openProject = true) {
        return OpenBenchCompany(dir(), employees, seed, openProject);
    }
    QString dir() const { return m_dir.path(); }
    MessageRecorder &messages() { return m_messages; }
    // Prints the messages shown and the peak resident size; main's exit code (0).
    int finish() const {
        PrintBenchEnd(m_messages);
        return 0;
    }

    const int employees;
    const int rounds;

private:
    QTemporaryDir m_dir;
    TDM m_dm;
    MessageRecorder m_messages;
};
