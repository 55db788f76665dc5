#pragma once
// The one writer of every CSV file the program writes: the text in code page 932, the file
// replaced as a whole or not at all, and what to tell the user afterwards (done, the texts
// written with "?", or the failure).

#include "csv_text.h"
#include "message_seam.h"

#include <QString>
#include <functional>
#include <vector>

// What writing a CSV file came to, and the message that tells it.
struct CsvNotice {
    bool written = false; // the whole file is in place
    QString text;
    MsgIcon icon = MsgIcon::Information;
};

// Finds the records whose texts code page 932 could not hold; asked only when some were lost.
using CsvLossFinder = std::function<std::vector<CsvLoss>()>;

// The question before `what` (a report's title, "社員マスタ", ...) is written into the CSV
// folder, as a CSV file or a workbook alike; true for Yes.
bool AskCsvFolderOutput(const QString &what);
// What is told when `what` was written into the CSV folder.
QString CsvFolderDone(const QString &what);

// Writes `text` (its lines already ended by CR LF) to `path` in code page 932, making the
// folder when it is missing. The bytes go to a temporary file in the same folder, which
// replaces `path` only when every byte was written: a failure leaves no partial file and an
// earlier file as it was, and tells kMsgCsvFailed with the path. Otherwise tells `done`,
// followed by the records that lost characters (findLosses) or, without any named,
// kMsgCsvTextLost.
CsvNotice WriteCsvFile(const QString &path, const QString &text, const QString &done,
                       const CsvLossFinder &findLosses = {});
