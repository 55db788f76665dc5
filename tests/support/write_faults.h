#pragma once
// The ways writing a file can fail, for the tests of every file the program writes: the target
// path is a folder (refused even to root), the folder is read-only (not to root), the disk is
// full. A test sets one up for its target, runs the write with run(), and checks with
// leftovers() that the folder holds exactly what it held before.

#include <QMap>
#include <QMetaType>
#include <QString>
#include <functional>
#include <initializer_list>

enum class WriteFault { TargetIsFolder, ReadOnlyFolder, DiskFull };
Q_DECLARE_METATYPE(WriteFault)

// The name of a fault's row: "target is a folder", "read-only folder", "disk full".
const char *WriteFaultName(WriteFault fault);
// Adds the column "fault" and a row for each fault to the current _data() table.
void addWriteFaultRows(std::initializer_list<WriteFault> faults = {WriteFault::TargetIsFolder,
                                                                   WriteFault::ReadOnlyFolder,
                                                                   WriteFault::DiskFull});

class WriteFaultSetup {
public:
    // Puts an earlier file (kEarlierFile) at `path`, or a folder where the fault asks for one,
    // and makes the fault.
    WriteFaultSetup(WriteFault fault, const QString &path);
    ~WriteFaultSetup();
    WriteFaultSetup(const WriteFaultSetup &) = delete;
    WriteFaultSetup &operator=(const WriteFaultSetup &) = delete;

    // Why the fault cannot be made for this user (a read-only folder stays writable to root);
    // empty when it is made. The test skips then.
    QString unavailable() const { return m_unavailable; }
    // Runs the write with the fault in effect; a full disk lasts only while it runs, so
    // nothing else (the test log, the databases) meets it.
    void run(const std::function<void()> &write);
    // What differs in the folder from before the write: files added, removed or changed.
    // Empty when the earlier file is unchanged and nothing partial or temporary was left.
    QString leftovers() const;

    static inline const QByteArray kEarlierFile = QByteArrayLiteral("earlier file\r\n");

private:
    QMap<QString, QByteArray> contents() const;

    WriteFault m_fault;
    QString m_folder;
    QString m_unavailable;
    QMap<QString, QByteArray> m_before;
};
