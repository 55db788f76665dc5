// The writer of every CSV file: text cells a spreadsheet program would take for formulas, the
// bytes of the text in code page 932, the file replaced as a whole, the message after texts
// the code page could not hold, and a failed write that leaves the folder as it was.

#include "csv_file.h"
#include "write_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The success text passed to WriteCsvFile, expected back in its notice.
const QString kDone = QStringLiteral("CSVデレクトリにテストが出力されました。");

// Returns "<missing>" when the file cannot be opened, so a missing file never equals the expected
// bytes.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class Tst_csv_file : public QObject {
    Q_OBJECT
private slots:
    void formulaTextsAreWrittenAsText_data();
    void formulaTextsAreWrittenAsText();
    void plainTextOfWrittenCells_data();
    void plainTextOfWrittenCells();
    void writesTheTextInCodePage932_data();
    void writesTheTextInCodePage932();
    void replacesAnEarlierFileAndMakesTheFolder();
    void tellsTheLostCharacters_data();
    void tellsTheLostCharacters();
    void failedWriteLeavesTheFolderAsItWas_data();
    void failedWriteLeavesTheFolderAsItWas();
};

// A text starting with =, + or @, or with a - not followed by a plain number, gets one leading
// apostrophe. A text that already starts with apostrophes before such a character gets one more.
// CsvField also quotes the field when it holds a quote or line break, doubling inner quotes.
void Tst_csv_file::formulaTextsAreWrittenAsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field"); // CsvField; CsvQuote gives the same text quoted
    QTest::newRow("command") << "=cmd|' /C calc'!A0"
                             << "'=cmd|' /C calc'!A0";
    QTest::newRow("plus") << "+1+1"
                          << "'+1+1";
    QTest::newRow("minus formula") << "-1+1"
                                   << "'-1+1";
    QTest::newRow("at") << "@SUM(A1:A2)"
                        << "'@SUM(A1:A2)";
    QTest::newRow("needs quotes") << "=HYPERLINK(\"x\",\"y\")"
                                  << "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"";
    QTest::newRow("line break") << "=1\n+2"
                                << "\"'=1\n+2\"";
    QTest::newRow("minus alone") << "-"
                                 << "'-";
    // A plain number needs digits after its point, so "-1." and "-1e3" count as formulas.
    QTest::newRow("minus, no digits after the point") << "-1."
                                                      << "'-1.";
    QTest::newRow("exponent") << "-1e3"
                              << "'-1e3";
    QTest::newRow("apostrophe before a formula") << "'=1+1"
                                                 << "''=1+1";
    QTest::newRow("apostrophes before a formula") << "''-A1"
                                                  << "'''-A1";
    // Numbers stay numbers.
    QTest::newRow("negative amount") << "-5200"
                                     << "-5200";
    QTest::newRow("negative rate") << "-0.25"
                                   << "-0.25";
    QTest::newRow("negative percentage") << "-1.50%"
                                         << "-1.50%";
    // Texts that no spreadsheet program evaluates stay as they are.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("sign inside") << "1+1"
                                 << "1+1";
    QTest::newRow("name") << "山田=太郎"
                          << "山田=太郎";
    QTest::newRow("full-width equals") << "＝1+1"
                                       << "＝1+1";
    QTest::newRow("apostrophe") << "'abc"
                                << "'abc";
    QTest::newRow("apostrophe before a number") << "'-5"
                                                << "'-5";
}

// CsvField quotes only when needed, CsvQuote always quotes the same escaped body, and CsvPlainText
// undoes CsvSafeText.
void Tst_csv_file::formulaTextsAreWrittenAsText() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvField(text), field);
    // Removes the outer quotes to get the escaped body that CsvQuote wraps.
    const QString unquoted = field.startsWith('"') ? field.mid(1, field.size() - 2) : field;
    QCOMPARE(CsvQuote(text), '"' + unquoted + '"');
    QCOMPARE(CsvPlainText(CsvSafeText(text)), text);
}

// CsvPlainText removes one apostrophe only when a formula character follows it. Before a number,
// before other text or alone, the apostrophe stays.
void Tst_csv_file::plainTextOfWrittenCells_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("written formula") << "'=1+1"
                                     << "=1+1";
    QTest::newRow("written apostrophe and formula") << "''@A1"
                                                    << "'@A1";
    QTest::newRow("formula without apostrophe") << "=1+1"
                                                << "=1+1";
    QTest::newRow("apostrophe before a number") << "'-5"
                                                << "'-5";
    QTest::newRow("apostrophe before a text") << "'abc"
                                              << "'abc";
    QTest::newRow("apostrophe alone") << "'"
                                      << "'";
    QTest::newRow("empty") << ""
                           << "";
}

void Tst_csv_file::plainTextOfWrittenCells() {
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QCOMPARE(CsvPlainText(cell), text);
}

// The expected bytes are the code page 932 form of the text. CRLF and line breaks inside quoted
// fields are written as they are.
void Tst_csv_file::writesTheTextInCodePage932_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "a,\"b\"\"c\",1\r\n" << QByteArray("a,\"b\"\"c\",1\r\n");
    QTest::newRow("kanji") << "社員番号\r\n" << QByteArray("\x8E\xD0\x88\xF5\x94\xD4\x8D\x86\r\n");
    QTest::newRow("half-width kana, wave dash") << QString("ｱ") + QChar(0x301C) + "\r\n"
                                                << QByteArray("\xB1\x81\x60\r\n");
    QTest::newRow("line break in a field") << "\"a\nb\"\r\n" << QByteArray("\"a\nb\"\r\n");
}

void Tst_csv_file::writesTheTextInCodePage932() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("CSV/t.CSV");
    bool asked = false;
    // The lambda is the loss finder, and it records whether WriteCsvFile called it.
    const CsvNotice notice = WriteCsvFile(path, text, kDone, [&asked] {
        asked = true;
        return std::vector<CsvLoss>{};
    });
    QVERIFY(notice.written);
    QCOMPARE(notice.text, kDone);
    QCOMPARE(notice.icon, MsgIcon::Information);
    QVERIFY(!asked); // nothing was lost: the records are not searched
    QCOMPARE(readFile(path), bytes);
}

void Tst_csv_file::replacesAnEarlierFileAndMakesTheFolder() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a/b/t.CSV");
    // A long file is written first, so that stale trailing bytes would show if the later, shorter
    // write did not replace it as a whole. The missing folders a/b are created.
    QVERIFY(WriteCsvFile(path, QString(5000, u'x'), kDone).written);
    QVERIFY(WriteCsvFile(path, "new\r\n", kDone).written);
    QCOMPARE(readFile(path), QByteArray("new\r\n"));
    // Only t.CSV may remain, with no temporary or backup file beside it.
    QCOMPARE(
        QDir(dir.filePath("a/b")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"t.CSV"});
}

// Records the finder returns are listed one per line as number, name and the field in parentheses.
// With none returned, or no finder at all, a general sentence is used instead.
void Tst_csv_file::tellsTheLostCharacters_data() {
    QTest::addColumn<bool>("finder");
    QTest::addColumn<QList<int>>("named"); // the records the finder names, by number
    QTest::addColumn<QString>("message");
    const QString general = kDone + "\r\nただし、Shift_JISで表せない文字は「?」で出力しました。";
    QTest::newRow("records named")
        << true << QList<int>{1, 2}
        << kDone + "\r\nただし、次の社員の項目にはShift_JISで表せない文字が有るため、その文字を"
                   "「?」で出力しました。\r\n1　名1　（氏名）\r\n2　名2　（氏名）";
    QTest::newRow("none named") << true << QList<int>{} << general;
    QTest::newRow("no finder") << false << QList<int>{} << general;
}

void Tst_csv_file::tellsTheLostCharacters() {
    QFETCH(bool, finder);
    QFETCH(QList<int>, named);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.CSV");
    CsvLossFinder find;
    if (finder)
        find = [&named] {
            std::vector<CsvLoss> losses;
            for (int n : named)
                losses.push_back({QString::number(n), "名" + QString::number(n), {"氏名"}});
            return losses;
        };
    // Neither character of 𠮷 and 😀 fits code page 932. Each is written as ?, and the notice
    // becomes a warning.
    const CsvNotice notice = WriteCsvFile(path, "𠮷野,😀\r\n", kDone, find);
    QVERIFY(notice.written);
    QCOMPARE(notice.icon, MsgIcon::Warning);
    QCOMPARE(notice.text, message);
    QCOMPARE(readFile(path), EncodeCp932("?野,?\r\n"));
}

void Tst_csv_file::failedWriteLeavesTheFolderAsItWas_data() {
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<int>("size");
    // A small file goes through the write buffer, a large one straight to the file.
    for (WriteFault fault :
         {WriteFault::TargetIsFolder, WriteFault::ReadOnlyFolder, WriteFault::DiskFull})
        for (int size : {200, 200000})
            QTest::addRow("%s, %d bytes", WriteFaultName(fault), size) << fault << size;
}

// WriteFaultSetup arranges the fault for the path, or names why it cannot, in which case the row
// is skipped. The write runs under the fault, and leftovers must then name nothing the failed
// write left behind.
void Tst_csv_file::failedWriteLeavesTheFolderAsItWas() {
    QFETCH(WriteFault, fault);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("CSV/t.CSV");
    WriteFaultSetup setup(fault, path);
    if (!setup.unavailable().isEmpty()) QSKIP(qPrintable(setup.unavailable()));
    CsvNotice notice;
    // Size counts the CRLF, so the text is size bytes long.
    setup.run([&] { notice = WriteCsvFile(path, QString(size - 2, u'x') + "\r\n", kDone); });
    QVERIFY(!notice.written);
    QCOMPARE(notice.icon, MsgIcon::Error);
    // The error text ends with the path in native separators.
    QCOMPARE(notice.text,
             "CSVファイルの出力でエラーが発生しました。　" + QDir::toNativeSeparators(path));
    QCOMPARE(setup.leftovers(), QString());
}

QTEST_GUILESS_MAIN(Tst_csv_file)
#include "tst_csv_file.moc"
