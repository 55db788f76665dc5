#include "csv_file.h"

#include "state.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool writeWhole(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // commit() does not report a buffered write that failed (a full disk), so the buffer is
    // flushed and checked first. An uncommitted file is discarded with its temporary file.
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

} // namespace

bool AskCsvFolderOutput(const QString &what) {
    return AskYesNo(what + QStringLiteral("を") + G().gAppPath +
                        QStringLiteral("CSVへ出力します。\r\nよろしいですか？"),
                    kCsvCaption);
}

QString CsvFolderDone(const QString &what) {
    return QStringLiteral("CSVデレクトリに") + what + QStringLiteral("が出力されました。");
}

CsvNotice WriteCsvFile(const QString &path, const QString &text, const QString &done,
                       const CsvLossFinder &findLosses) {
    bool exact = true;
    const QByteArray bytes = EncodeCp932(text, &exact);
    if (!writeWhole(path, bytes))
        return {false, kMsgCsvFailed + QDir::toNativeSeparators(path), MsgIcon::Error};
    if (exact) return {true, done, MsgIcon::Information};
    const std::vector<CsvLoss> losses = findLosses ? findLosses() : std::vector<CsvLoss>{};
    if (!losses.empty()) return {true, CsvLossMessage(done, losses), MsgIcon::Warning};
    return {true, done + QStringLiteral("\r\n") + kMsgCsvTextLost, MsgIcon::Warning};
}
