/*
 * Sets up one of three write faults around a target path, runs a caller's write under it, and
 * compares the folder's entries before and after. The snapshot is taken after the earlier file is
 * placed and before the folder is made read-only. The destructor gives the folder back its
 * permissions.
 */
#include "write_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// A file may grow to this many bytes while the disk is "full": less than any file written.
constexpr rlim_t kFullDiskBytes = 16;

// Owner read, write and search: what the destructor puts back on a read-only folder.
const QFileDevice::Permissions kFolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

const char *WriteFaultName(WriteFault fault) {
    switch (fault) {
    case WriteFault::TargetIsFolder:
        return "target is a folder";
    case WriteFault::ReadOnlyFolder:
        return "read-only folder";
    case WriteFault::DiskFull:
        return "disk full";
    }
    // Only a value outside the enumeration reaches this, giving an empty row name.
    return "";
}

void addWriteFaultRows(std::initializer_list<WriteFault> faults) {
    QTest::addColumn<WriteFault>("fault");
    for (WriteFault fault : faults)
        QTest::newRow(WriteFaultName(fault)) << fault;
}

WriteFaultSetup::WriteFaultSetup(WriteFault fault, const QString &path)
    : m_fault(fault), m_folder(QFileInfo(path).absolutePath()) {
    QDir().mkpath(m_folder);
    if (fault == WriteFault::TargetIsFolder) {
        QDir().mkpath(path);
    } else {
        QFile earlier(path);
        // leftovers() expects this earlier file to be found unchanged after a refused write.
        if (earlier.open(QIODevice::WriteOnly)) earlier.write(kEarlierFile);
    }
    // Taken before the probe below, so the probe must be removed or leftovers() would report it as
    // added.
    m_before = contents();
    if (fault != WriteFault::ReadOnlyFolder) return;
    // Without write permission no entry can be made, renamed or removed in the folder by a user
    // whom permissions bind.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(m_folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        m_unavailable = QStringLiteral("the read-only folder stays writable for this user (root)");
    }
}

WriteFaultSetup::~WriteFaultSetup() {
    // Write permission comes back so the folder can be cleared after the test.
    if (m_fault == WriteFault::ReadOnlyFolder) QFile::setPermissions(m_folder, kFolderPermissions);
}

void WriteFaultSetup::run(const std::function<void()> &write) {
    if (m_fault != WriteFault::DiskFull) {
        write();
        return;
    }
    // A write past the limit fails with EFBIG as one on a full disk fails with ENOSPC.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit full = before;
    full.rlim_cur = kFullDiskBytes;
    // SIGXFSZ is ignored before the limit drops: its default action ends the process, while
    // ignored it lets the write fail. The limit is restored first, then the previous handler.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    write();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
}

QMap<QString, QByteArray> WriteFaultSetup::contents() const {
    QMap<QString, QByteArray> files;
    const QFileInfoList entries = QDir(m_folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        QFile file(entry.absoluteFilePath());
        // A folder compares as "<folder>" and a file that cannot be opened as "<unreadable>".
        files[entry.fileName()] = entry.isDir()                    ? QByteArray("<folder>")
                                  : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                   : QByteArray("<unreadable>");
    }
    return files;
}

QString WriteFaultSetup::leftovers() const {
    const QMap<QString, QByteArray> after = contents();
    QStringList differences;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!m_before.contains(it.key()))
            differences << QStringLiteral("added %1 (%2 bytes)").arg(it.key()).arg(it->size());
        else if (m_before[it.key()] != *it)
            differences << QStringLiteral("changed %1 (%2 bytes)").arg(it.key()).arg(it->size());
    }
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it)
        if (!after.contains(it.key())) differences << QStringLiteral("removed %1").arg(it.key());
    return differences.join(QStringLiteral("; "));
}
