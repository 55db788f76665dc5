#include "help_file.h"

#include "message_seam.h"
#include "state.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {
DocumentOpener &installedOpener() {
    static DocumentOpener opener;
    return opener;
}

// How long the desktop's opener may take to report that no viewer takes the document; one
// that fails does so at once, one that runs the viewer itself may go on much longer.
constexpr int kOpenerWaitMs = 3000;

// The desktop's opener. On a free desktop, QDesktopServices reports success as soon as
// xdg-open has started, also when no viewer takes the document; so xdg-open is run here and
// its exit status tells. An opener still running after the wait is showing the document
// itself and is left running. The windows go on painting while it is waited for.
bool openWithDesktop(const QUrl &url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(url);
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    QEventLoop wait;
    QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(kOpenerWaitMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool shown = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return shown;
#else
    return QDesktopServices::openUrl(url);
#endif
}
} // namespace

void InstallDocumentOpener(DocumentOpener opener) {
    installedOpener() = std::move(opener);
}

bool OpenDocument(const QUrl &url) {
    if (const DocumentOpener &opener = installedOpener()) return opener(url);
    return openWithDesktop(url);
}

QString HelpFilePath() {
    return G().gAppPath + kHelpFileName;
}

bool OpenHelpFile() {
    const QString path = HelpFilePath();
    if (!QFileInfo(path).isFile()) {
        ShowMessage(kMsgHelpMissing);
        return false;
    }
    if (OpenDocument(QUrl::fromLocalFile(path))) return true;
    const QString shownPath = QDir::toNativeSeparators(path);
    ShowMessage(kMsgHelpRefused + shownPath, shownPath, MsgIcon::Warning);
    return false;
}
