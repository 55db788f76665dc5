// The report engine: templates, the pages it writes to a work file, and the work file read
// back page by page.

#include "line_pages.h"
#include "pdf_text_layer.h"
#include "report_engine.h"
#include "report_render.h"
#include "test_program.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {
// Template in the form the parser reads: one directive per line, a leading # line passed over,
// lengths in the declared unit, and a field as name, left, top, right, bottom, then optional size,
// bold and align. Caption text doubles an inner quote, so "氏名 ""様""" reads back as 氏名 "様".
// templateIsRead checks A5 landscape as 21000 by 14800 and font 9 held as 90.
const char *const kTemplate = R"(# a small report
page A5 landscape
unit 0.01mm
font "Noto Sans CJK JP" 9
field TITLE 1000 500 20000 1200 size 14 bold align 2
field NAME 1000 2000 6000 2508
field AMOUNT 6300 2000 9000 2508 align 1
caption 1000 1500 6000 1900 "氏名 ""様""" align 2
rule 850 1950 9150 1950 width 20
)";

// A page of heading fields and two columns, for reports laid out in lines.
const char *const kLineTemplate = R"(page A4 portrait
unit 0.01mm
font "Noto Sans CJK JP" 9
field TITLE 1000 500 20000 1200
field NENDO 1000 1300 10000 1800
field YMD 12000 1300 20000 1800 align 1
field NOTE 1000 28000 20000 28500
field KUBUN 1000 2000 5000 2508
field KINGAKU 5100 2000 9000 2508 align 1
)";

// On a failed open, QVERIFY records the failure and returns from this helper only, not from the
// calling test, which keeps running.
void writeText(const QString &path, const QByteArray &text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The pages of a work file as short lines: "text <top> <text>" for the texts of a page's
// lines and heading fields, "rule <y>" for its rules.
std::vector<QStringList> pageLines(const QString &workFile) {
    std::vector<QStringList> pages;
    TWorkFileReader reader;
    // A file the reader refuses gives an empty list.
    if (!reader.open(workFile)) return pages;
    for (int p = 1; p <= reader.pageCount(); ++p) {
        TReportPage page;
        reader.readPage(p, page);
        QStringList lines;
        // Only texts and rules are listed, and pictures are dropped. A text is keyed by its
        // rectangle's top and a rule by its first point's y.
        for (const TDrawOp &op : page.ops) {
            if (op.kind == TDrawOp::Text)
                lines << QStringLiteral("text %1 %2").arg(op.rect.top()).arg(op.text);
            else if (op.kind == TDrawOp::Line)
                lines << QStringLiteral("rule %1").arg(op.line.y1());
        }
        pages.push_back(lines);
    }
    return pages;
}
// A work file dir/wk.rdf of `pages` pages on the test template, each drawn by `draw`.
void writePages(const QTemporaryDir &dir, int pages,
                const std::function<void(TReportEngine &, int)> &draw) {
    // The template is written under dir before the engine reads it at startDoc.
    writeText(dir.path() + "/t.jfm", kTemplate);
    TReportEngine engine;
    engine.setFormName(dir.path() + "/t.jfm");
    engine.setImageFileName(dir.path() + "/wk.rdf");
    engine.startDoc();
    for (int p = 1; p <= pages; ++p) {
        // finishPage runs only between pages, because endDoc closes the page still open. A
        // finishPage after the last page would only open an empty page, which pagesGoToTheWorkFile
        // shows is not counted.
        if (p > 1) engine.finishPage();
        draw(engine, p);
    }
    engine.endDoc();
}
} // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies rows to the slot of the
// same name without the suffix, which then runs once per row.
class TstReportEngine : public QObject {
    Q_OBJECT
private slots:
    void templateIsRead();
    void templateRefusals_data();
    void templateRefusals();
    void shippedTemplatesHoldTheReportFields_data();
    void shippedTemplatesHoldTheReportFields();
    void pagesGoToTheWorkFile();
    void failuresLeaveNoWorkFile();
    void renderDrawsOnAnyPainter();
    void pdfStopsWhenTold_data();
    void pdfStopsWhenTold();
    void jobDrawsEachPageAsAlone();
    void picturesGoToTheWorkFile();
    void workFileBytesAreQDataStreams();
    void linePagesRepeatHeadingsAndKeepTitles();
    void linePagesRuleEveryRow();
    void characterMapsNameTheIdeographs_data();
    void characterMapsNameTheIdeographs();
};

// Parses kTemplate from memory, with no file, and checks that paper, fonts, fields, captions and
// rules each land in their own part of the template.
void TstReportEngine::templateIsRead() {
    TReportTemplate t;
    QString error;
    QVERIFY2(ParseReportTemplate(QString::fromUtf8(kTemplate), t, error), qPrintable(error));
    // A5 landscape gives width 21000 and height 14800 in the template's 0.01mm units, with width
    // as the longer side and the landscape flag set.
    QCOMPARE(t.width, 21000);
    QCOMPARE(t.height, 14800);
    QVERIFY(t.landscape);
    QCOMPARE(t.font.family, "Noto Sans CJK JP");
    // Font sizes are held in tenths of a point: font 9 is 90, and TITLE's size 14 is 140.
    QCOMPARE(t.font.size, 90);
    QCOMPARE(t.fields.size(), 3);
    const TTemplateField title = t.fields.value("TITLE");
    QCOMPARE(title.rect, QRect(QPoint(1000, 500), QPoint(20000, 1200)));
    QCOMPARE(title.font.size, 140);
    QVERIFY(title.font.bold);
    QCOMPARE(title.align, 2);
    QCOMPARE(t.fields.value("AMOUNT").align, 1);
    // NAME gives no size, so it takes the template's font size of 90.
    QCOMPARE(t.fields.value("NAME").font.size, 90);
    QCOMPARE(t.captions.size(), size_t(1));
    // The doubled quotes inside the caption's quoted text read back as single quotes.
    QCOMPARE(t.captions[0].text, "氏名 \"様\"");
    QCOMPARE(t.rules.size(), size_t(1));
    QCOMPARE(t.rules[0].line, QLine(850, 1950, 9150, 1950));
    QCOMPARE(t.rules[0].width, 20);
}

// Each row pairs a template text with the exact message the parser gives. A fault on a line is
// reported as the line number, 行目 and that line as written, while a missing page directive has no
// line to name.
void TstReportEngine::templateRefusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("no page") << "unit 0.01mm\n" << "page の指定がありません";
    QTest::newRow("unknown paper") << "page A9 portrait\n" << "1 行目: page A9 portrait";
    QTest::newRow("other unit") << "page A4 portrait\nunit mm\n" << "2 行目: unit mm";
    QTest::newRow("short field") << "page A4 portrait\nfield X 1 2 3\n" << "2 行目: field X 1 2 3";
    QTest::newRow("reversed field") << "page A4 portrait\nfield X 5 2 3 4\n"
                                    << "2 行目: field X 5 2 3 4";
    QTest::newRow("twice the same field") << "page A4 portrait\nfield X 1 2 3 4\nfield X 1 2 3 4\n"
                                          << "3 行目: field X 1 2 3 4";
    // Templates and calls here use align 0, 1 and 2; align 3 is refused.
    QTest::newRow("bad alignment") << "page A4 portrait\nfield X 1 2 3 4 align 3\n"
                                   << "2 行目: field X 1 2 3 4 align 3";
    QTest::newRow("open quote") << "page A4 portrait\ncaption 1 2 3 4 \"x\n"
                                << "2 行目: caption 1 2 3 4 \"x";
    QTest::newRow("unknown word") << "page A4 portrait\nbox 1 2 3 4\n" << "2 行目: box 1 2 3 4";
}

void TstReportEngine::templateRefusals() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    TReportTemplate t;
    QString message;
    QVERIFY(!ParseReportTemplate(text, t, message));
    QCOMPARE(message, error);
}

// Each shipped template is listed with the exact field set it must hold. heading is shared by the
// first three rows and raise by the two raise lists. The design table numbers its NENREI, KIN and
// KAKU fields 1 to 5, which gives 15 fields besides its four others.
void TstReportEngine::shippedTemplatesHoldTheReportFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");
    const QStringList heading{"NENDO", "TITLE", "YMD", "BUSYO", "GROUP"};
    const QStringList raise{"SYAINCD", "SIMEI", "NKIHON", "UKIHON", "NSYOTEATE", "USYOTEATE",
                            "NSYOTEI", "SYOTEI", "UPKIN", "UPRITSU"};
    QTest::newRow("wages") << "PrintSyainSalaryList.jfm"
                           << heading + QStringList{"KIJUNBI", "CKIHON1", "CKIHON2", "CKIHON3",
                                                    "SYAINCD", "SIMEI", "NENREI", "KINZOKU",
                                                    "KIHON1", "KIHON2", "KIHON3", "KIHONKEI",
                                                    "SYOTEATE", "SYOTEI", "SYOYO1", "SYOYO2",
                                                    "NENSYU"};
    QTest::newRow("raise") << "PrintSyainUpList.jfm"
                           << heading + raise + QStringList{"HYOUKA", "TOUKYU", "GOUHOU",
                                                            "SYOUGOU"};
    QTest::newRow("matrix raise") << "PrintMatrixUpList.jfm"
                                  << heading + raise + QStringList{"YHYOUKA", "BAND", "ZONE"};
    QStringList design{"NENDO", "CORPNAME", "TITLE", "YMD"};
    for (int d = 1; d <= 5; ++d)
        design << QStringLiteral("NENREI%1").arg(d) << QStringLiteral("KIN%1").arg(d)
               << QStringLiteral("KAKU%1").arg(d);
    QTest::newRow("design wage table") << "PrintSekkeiList.jfm" << design;
    QTest::newRow("raise budget") << "PrintRaiseBudget.jfm"
                                  << QStringList{"TITLE",   "NENDO",  "YMD",     "SUMMARY",
                                                 "BANDNAME", "NINZU", "KIJUN",   "KAGEN",
                                                 "JYOGEN",  "HEIKIN", "COMPA",   "SINTOU",
                                                 "MIMAN",   "CHOUKA", "UPKIN",   "UPRITSU",
                                                 "SYAINCD", "SIMEI",  "LBAND",   "CHINGIN",
                                                 "GENDO",   "SA"};
}

void TstReportEngine::shippedTemplatesHoldTheReportFields() {
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    QTemporaryDir dir;
    // InstallShippedTemplates writes the templates into a Report directory it creates under the
    // temporary one, so each row installs afresh.
    QVERIFY(InstallShippedTemplates(dir.path() + "/Report"));
    TReportTemplate t;
    QString error;
    QVERIFY2(LoadReportTemplate(dir.path() + "/Report/" + name, t, error), qPrintable(error));
    for (const QString &f : fields)
        QVERIFY2(t.fields.contains(f), qPrintable(f));
    // Comparing the count after the contains checks makes the set exact: no field may be missing
    // and none may be extra.
    QCOMPARE(t.fields.size(), fields.size());
    // Every field lies on the paper.
    for (auto it = t.fields.cbegin(); it != t.fields.cend(); ++it)
        QVERIFY2(QRect(0, 0, t.width, t.height).contains(it->rect), qPrintable(it.key()));
    // An installed template that was changed is kept.
    writeText(dir.path() + "/Report/" + name, "page A4 portrait\n");
    QVERIFY(InstallShippedTemplates(dir.path() + "/Report"));
    QVERIFY(LoadReportTemplate(dir.path() + "/Report/" + name, t, error));
    QVERIFY(t.fields.isEmpty());
}

// Drives the engine as a report would and compares the work file's text dump line by line, which
// also fixes the order of operations on a page.
void TstReportEngine::pagesGoToTheWorkFile() {
    QTemporaryDir dir;
    writeText(dir.path() + "/t.jfm", kTemplate);
    TReportEngine engine;
    engine.setFormName(dir.path() + "/t.jfm");
    // The Report directory does not exist yet, so endDoc must create it for the dump below to find
    // the file.
    engine.setImageFileName(dir.path() + "/Report/wkT.rdf");
    engine.setDocName("テスト帳票");
    engine.startDoc();
    QCOMPARE(engine.fieldRect("AMOUNT"), QRect(QPoint(6300, 2000), QPoint(9000, 2508)));
    QVERIFY_THROWS_EXCEPTION(TReportError, engine.fieldRect("NOTHING"));
    // This size applies to the texts drawn after it. The dump lists them under a second font,
    // shown as 8.1, apart from the template's 9.0.
    engine.setFontSize(90);
    engine.setFieldText("TITLE", "一覧");
    // A field keeps only its last text. Field texts are written when the page is finished, after
    // all drawn operations, as the TITLE line at the end of page 1 shows.
    engine.setFieldText("TITLE", "社員一覧"); // the last text set counts
    engine.drawText(1000, 2150, 6000, 2658, 0, "山田 太郎");
    engine.drawText(6300, 2150, 9000, 2658, 1, "1,234");
    engine.drawText(6300, 2658, 9000, 3166, 1, " "); // a blank draws nothing
    engine.setLineWidth(5);
    engine.setLineStyle(1);
    engine.drawLine(850, 2508, 9150, 2508);
    engine.finishPage();
    engine.drawText(1000, 2150, 6000, 2658, 2, "二頁目");
    // This finishPage opens a third page that nothing is drawn on; endDoc drops it, so
    // pagesWritten is 2.
    engine.finishPage(); // the page it opens stays empty and is no page of the document
    // Nothing reaches the work file until endDoc, so a document abandoned before it leaves none.
    QVERIFY(!QFile::exists(dir.path() + "/Report/wkT.rdf"));
    engine.endDoc();
    QCOMPARE(engine.pagesWritten(), 2);

    // Each page starts with the template's rule and caption, then what was drawn, in order, then
    // the field texts. Page 2 has no TITLE because a field text does not carry over to the next
    // page. The blank text drawn at 2658 is absent, and fonts are listed once for the document and
    // referred to by number.
    const QString expected = QString::fromUtf8(R"(title "テスト帳票"
size 21000 x 14800 narrow
font 0 "Noto Sans CJK JP" 9.0
font 1 "Noto Sans CJK JP" 8.1
font 2 "Noto Sans CJK JP" 14.0 bold
pages 2
page 1
  line 850 1950 9150 1950 width 20 style 0
  text 1000 1500 6000 1900 align 2 font 0 "氏名 ""様"""
  text 1000 2150 6000 2658 align 0 font 1 "山田 太郎"
  text 6300 2150 9000 2658 align 1 font 1 "1,234"
  line 850 2508 9150 2508 width 5 style 1
  text 1000 500 20000 1200 align 2 font 2 "社員一覧"
page 2
  line 850 1950 9150 1950 width 20 style 0
  text 1000 1500 6000 1900 align 2 font 0 "氏名 ""様"""
  text 1000 2150 6000 2658 align 2 font 1 "二頁目"
)");
    // DumpWorkFile turns the binary work file into this text, so one compare covers both writing
    // and reading.
    QCOMPARE(DumpWorkFile(dir.path() + "/Report/wkT.rdf"), expected);
}

// Three lines to a page: a table broken over pages repeats its heading above the rows and the
// total that start a page, and a title that would not have its heading and first row below it
// on the page starts the next one.
void TstReportEngine::linePagesRepeatHeadingsAndKeepTitles() {
    // Worked layout: lines start at KUBUN's top, 2000, and are 508 high, from 2000 to 2508. The
    // three lines of a page therefore have tops 2000, 2508 and 3016.
    QTemporaryDir dir;
    writeText(dir.path() + "/t.jfm", kLineTemplate);
    TReportEngine engine;
    engine.startReport(dir.path() + "/t.jfm", dir.path() + "/wkL.rdf", "行の帳票", 90);
    // The heading data fills TITLE, NENDO, YMD and NOTE on every page. NENDO joins its two texts
    // with a full-width colon, YMD puts the page number after the date, and NOTE carries 注記.
    TLinePages pages(engine, {{"KUBUN", "KINGAKU"}},
                     {"一覧", "令和8", "本社", QDate(2026, 12, 13), {"NOTE"}, {"注記"}}, 2, false);
    pages.startPage();
    const QStringList heading = {"区分", "金額"};
    pages.add({{ReportLine::Title, 0, {"■ 表"}},
               {ReportLine::Heading, 0, heading},
               {ReportLine::Row, 0, {"甲", "1"}},
               {ReportLine::Row, 0, {"乙", "2"}},
               {ReportLine::Row, 0, {"丙", "3"}},
               {ReportLine::Total, 0, {"計", "6"}},
               {ReportLine::Title, 0, {"■ 次"}},
               {ReportLine::Heading, 0, heading},
               {ReportLine::Row, 0, {"丁", "4"}}});
    pages.finish();

    // Field texts come after a page's lines, so each expected page ends with these four.
    const auto fields = [](int page) {
        return QStringList{"text 500 一覧", "text 1300 令和8 年度　：　本社",
                           QStringLiteral("text 1300 2026年12月13日　　P. %1").arg(page),
                           "text 28000 注記"};
    };
    // The title, the heading and the first row fill page 1. Page 2 repeats the heading above 乙 and
    // 丙, and page 3 repeats it above the total. ■ 次 would then sit at 3016 with neither its
    // heading nor a row below it, so it starts page 4. Headings and totals are each ruled at their
    // top and bottom.
    const std::vector<QStringList> expected = {
        QStringList{"text 2000 ■ 表", "text 2508 区分", "text 2508 金額", "rule 2508", "rule 3016",
                    "text 3016 甲", "text 3016 1"} +
            fields(1),
        QStringList{"text 2000 区分", "text 2000 金額", "rule 2000", "rule 2508", "text 2508 乙",
                    "text 2508 2", "text 3016 丙", "text 3016 3"} +
            fields(2),
        // The total starts the page under the repeated heading; the next title would be
        // the page's last line and goes to the next page.
        QStringList{"text 2000 区分", "text 2000 金額", "rule 2000", "rule 2508", "text 2508 計",
                    "text 2508 6", "rule 2508", "rule 3016"} +
            fields(3),
        QStringList{"text 2000 ■ 次", "text 2508 区分", "text 2508 金額", "rule 2508", "rule 3016",
                    "text 3016 丁", "text 3016 4"} +
            fields(4)};
    const std::vector<QStringList> got = pageLines(dir.path() + "/wkL.rdf");
    QCOMPARE(got.size(), expected.size());
    for (size_t p = 0; p < got.size(); ++p)
        QCOMPARE(got[p], expected[p]);
}

// With a rule below every row, each row is underlined; otherwise only headings and totals are
// ruled.
void TstReportEngine::linePagesRuleEveryRow() {
    // Each setting runs in a fresh directory, so each writes its own work file.
    for (const bool everyRow : {false, true}) {
        QTemporaryDir dir;
        writeText(dir.path() + "/t.jfm", kLineTemplate);
        TReportEngine engine;
        engine.startReport(dir.path() + "/t.jfm", dir.path() + "/wkR.rdf", "行の帳票", 90);
        TLinePages pages(engine, {{"KUBUN", "KINGAKU"}},
                         {"一覧", "令和8", "本社", QDate(2026, 12, 13), {}, {}}, 40, everyRow);
        pages.startPage();
        pages.add({{ReportLine::Heading, 0, {"区分", "金額"}},
                   {ReportLine::Row, 0, {"甲", "1"}},
                   {ReportLine::Row, 0, {"乙", "2"}},
                   {ReportLine::Text, 0, {"注"}}});
        pages.finish();
        // The filter keeps page 1's rules. Worked: the heading at 2000 gives rules at 2000 and
        // 2508. With everyRow, the rows at 2508 and 3016 add their bottoms, 3016 and 3524, and the
        // Text line 注 at 3524 adds none.
        const QStringList rules = pageLines(dir.path() + "/wkR.rdf").at(0).filter("rule");
        const QStringList expected =
            everyRow ? QStringList{"rule 2000", "rule 2508", "rule 3016", "rule 3524"}
                     : QStringList{"rule 2000", "rule 2508"};
        QCOMPARE(rules, expected);
    }
}

// A work file holds what QDataStream (version 6.0) writes for its values: header, pages of
// every kind of drawing operation (null and empty texts and pictures, texts outside the basic
// plane, negative positions), an empty page, fonts and offsets; and reads back as written.
void TstReportEngine::workFileBytesAreQDataStreams() {
    // Builds the expected bytes by hand with QDataStream and compares them with the writer's
    // output. It then reads page 1 back to check that null and empty values stay apart.
    QTemporaryDir dir;
    const QString path = dir.path() + "/wkB.rdf";
    TDrawOp text;
    text.rect = QRect(QPoint(-5, 20), QPoint(3000, 70000));
    text.align = 2;
    text.font = 1;
    text.text = QStringLiteral("𠮷野 \"O'Brien\"");
    TDrawOp nullText = text;
    nullText.text = QString();
    TDrawOp emptyText = text;
    emptyText.text = QStringLiteral("");
    TDrawOp line;
    line.kind = TDrawOp::Line;
    line.line = QLine(850, -1950, 9150, 1950);
    line.width = 20;
    line.style = 2;
    TDrawOp picture;
    picture.kind = TDrawOp::Picture;
    picture.rect = QRect(QPoint(1, 2), QPoint(3, 4));
    // The explicit length 7 keeps the bytes after the embedded zero, which a plain C string would
    // cut off.
    picture.picture = QByteArray("\x89PNG\xFF\x00z", 7);
    TDrawOp nullPicture = picture;
    nullPicture.picture = QByteArray();
    TDrawOp emptyPicture = picture;
    emptyPicture.picture = QByteArray("");
    const std::vector<TReportPage> pages{
        {{text, nullText, emptyText, line, picture, nullPicture, emptyPicture}}, {}, {{line}}};
    const std::vector<TReportFont> fonts{{"Noto Sans CJK JP", 90, false},
                                         {"Noto Serif", 140, true}};

    TWorkFileWriter writer(path);
    QVERIFY(writer.open(QStringLiteral("題名"), 21000, 29700, false));
    // Fonts are registered in this order, and the trailer's font table lists them as given.
    for (const TReportFont &f : fonts)
        writer.fontIndex(f);
    for (const TReportPage &page : pages)
        QVERIFY(writer.writePage(page));
    QVERIFY(writer.finish());

    QByteArray expected;
    {
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        // The stream version is fixed, so the expected bytes do not depend on the Qt version
        // running the test.
        out.setVersion(QDataStream::Qt_6_0);
        // The header holds the magic number, format version 1, the title, width, height and the
        // landscape flag.
        out << quint32(0x564D5244) << quint16(1) << QStringLiteral("題名") << qint32(21000)
            << qint32(29700) << false;
        std::vector<quint64> offsets;
        for (const TReportPage &page : pages) {
            // Each offset is the page's absolute position in the file, taken just before its
            // operation count.
            offsets.push_back(quint64(buffer.pos()));
            out << quint32(page.ops.size());
            for (const TDrawOp &op : page.ops) {
                out << quint8(op.kind);
                // A line carries its two points, width and style. A text or picture carries a
                // rectangle as left, top, right, bottom, where QRect's right and bottom are the
                // corner given, 3000 and 70000 for the text.
                if (op.kind == TDrawOp::Line)
                    out << qint32(op.line.x1()) << qint32(op.line.y1()) << qint32(op.line.x2())
                        << qint32(op.line.y2()) << op.width << op.style;
                else
                    out << qint32(op.rect.left()) << qint32(op.rect.top())
                        << qint32(op.rect.right()) << qint32(op.rect.bottom());
                if (op.kind == TDrawOp::Text) out << op.align << op.font << op.text;
                if (op.kind == TDrawOp::Picture) out << op.picture;
            }
        }
        // The trailer holds the font table and the page offsets. The last eight bytes of the file
        // hold the position where the trailer starts.
        const quint64 trailer = quint64(buffer.pos());
        out << quint32(fonts.size());
        for (const TReportFont &f : fonts)
            out << f.family << qint32(f.size) << f.bold;
        out << quint32(offsets.size());
        for (quint64 offset : offsets)
            out << offset;
        out << trailer;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing space-separated hex makes any mismatch show as readable bytes.
    QCOMPARE(file.readAll().toHex(' '), expected.toHex(' '));

    // QDataStream writes a null string or byte array differently from an empty one, and the reader
    // must keep that difference, as these checks require.
    TWorkFileReader reader;
    QVERIFY(reader.open(path));
    TReportPage first;
    QVERIFY(reader.readPage(1, first));
    QCOMPARE(first.ops.size(), size_t(7));
    QCOMPARE(first.ops[0].text, text.text);
    QVERIFY(first.ops[1].text.isNull());
    QVERIFY(!first.ops[2].text.isNull() && first.ops[2].text.isEmpty());
    QCOMPARE(first.ops[4].picture, picture.picture);
    QVERIFY(first.ops[5].picture.isNull());
}

void TstReportEngine::picturesGoToTheWorkFile() {
    QTemporaryDir dir;
    writeText(dir.path() + "/t.jfm", kTemplate);
    TReportEngine engine;
    engine.setFormName(dir.path() + "/t.jfm");
    engine.setImageFileName(dir.path() + "/wkP.rdf");
    engine.startDoc();
    // The picture is 40 by 20 pixels, with the left 20 columns red and the rest white.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgb(200, 0, 0)); // left half red
    engine.drawPicture(1000, 2000, 9000, 6000, picture);
    engine.drawText(1000, 6100, 6000, 6608, 0, "後の文字");
    engine.finishPage();
    engine.endDoc();

    TWorkFileReader reader;
    QVERIFY(reader.open(dir.path() + "/wkP.rdf"));
    TReportPage page;
    QVERIFY(reader.readPage(1, page));
    const auto op = std::find_if(page.ops.begin(), page.ops.end(),
                                 [](const TDrawOp &o) { return o.kind == TDrawOp::Picture; });
    QVERIFY(op != page.ops.end());
    QCOMPARE(op->rect, QRect(QPoint(1000, 2000), QPoint(9000, 6000)));
    // The work file holds the picture as PNG. Decoding may give another pixel format, so it is
    // converted before the exact compare.
    QCOMPARE(QImage::fromData(op->picture, "PNG").convertToFormat(QImage::Format_RGB32), picture);
    // The text after the picture is read too.
    QCOMPARE(page.ops.back().text, QStringLiteral("後の文字"));
    QVERIFY(DumpWorkFile(dir.path() + "/wkP.rdf").contains("picture 1000 2000 9000 6000 png "));

    // Drawn into its box: red on the left of the box, white on the right.
    QImage out(210, 148, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    // Worked scale: 210 pixels for 21000 units is 0.01 pixel per unit, so the box 1000..9000 by
    // 2000..6000 lands at x 10..90, y 20..60. x 30 falls in its red left half and x 80 in its
    // white right half.
    RenderReportPage(painter, reader.info(), page, QRectF(out.rect()));
    painter.end();
    QCOMPARE(QColor(out.pixel(30, 40)), QColor(200, 0, 0));
    QCOMPARE(QColor(out.pixel(80, 40)), QColor(Qt::white));
}

void TstReportEngine::failuresLeaveNoWorkFile() {
    QTemporaryDir dir;
    const QString work = dir.path() + "/wk.rdf";
    // A missing template makes startDoc throw before any work file is made.
    TReportEngine missing;
    missing.setFormName(dir.path() + "/none.jfm");
    missing.setImageFileName(work);
    QVERIFY_THROWS_EXCEPTION(TReportError, missing.startDoc());
    QVERIFY(!QFile::exists(work));

    // A document abandoned half way leaves nothing, an earlier work file stays as it was.
    writeText(dir.path() + "/t.jfm", kTemplate);
    writeText(work, "earlier");
    {
        TReportEngine engine;
        engine.setFormName(dir.path() + "/t.jfm");
        engine.setImageFileName(work);
        engine.startDoc();
        engine.drawText(0, 0, 100, 100, 0, "x");
        engine.finishPage();
        QVERIFY_THROWS_EXCEPTION(TReportError, engine.setFieldText("NOTHING", "x"));
    }
    // The file still holds the 7 bytes of "earlier", so the earlier work file was not touched.
    QCOMPARE(QFile(work).size(), 7);
    // Not a work file.
    TWorkFileReader reader;
    // A file that is not a work file and a missing file are both refused. DumpWorkFile reports
    // this as text rather than throwing.
    QVERIFY(!reader.open(work));
    QVERIFY(!reader.open(dir.path() + "/none.rdf"));
    QVERIFY(DumpWorkFile(work).startsWith("no work file"));
}

void TstReportEngine::renderDrawsOnAnyPainter() {
    QTemporaryDir dir;
    writeText(dir.path() + "/t.jfm", kTemplate);
    TReportEngine engine;
    engine.setFormName(dir.path() + "/t.jfm");
    engine.setImageFileName(dir.path() + "/wk.rdf");
    // endDoc without finishPage still writes the open page as page 1.
    engine.startDoc();
    engine.drawText(1000, 2150, 6000, 2658, 0, "山田 太郎");
    engine.drawLine(850, 2508, 9150, 2508);
    engine.endDoc();
    TWorkFileReader reader;
    QVERIFY(reader.open(dir.path() + "/wk.rdf"));
    TReportPage page;
    QVERIFY(reader.readPage(1, page));
    // Asking for page 2 of a one-page file fails, and page 1 can still be read after that failure.
    QVERIFY(!reader.readPage(2, page));
    QVERIFY(reader.readPage(1, page));
    // The page on an image: the rule under the name is black, the paper around it white.
    QImage image(2100, 1480, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Worked scale: 2100 pixels for 21000 units is 0.1 pixel per unit. The rule at 2508 falls near
    // y 250.8, so it is searched over y 248..253 at x 500, which is unit 5000, inside 850..9150. y
    // 1000 is unit 10000, where nothing is drawn.
    RenderReportPage(painter, reader.info(), page, QRectF(0, 0, 2100, 1480));
    painter.end();
    int rule = 255;
    for (int y = 248; y <= 253; ++y)
        rule = std::min(rule, QColor(image.pixel(500, y)).lightness());
    QVERIFY2(rule < 100, "the rule is drawn");
    QCOMPARE(image.pixel(500, 1000), QColor(Qt::white).rgb());
    // The name's box, 1000..6000 by 2150..2658, becomes x 100..600 and y 215..265. The rows stop
    // at 250 to keep the rule out of the count.
    int dark = 0;
    for (int x = 100; x < 600; ++x)
        for (int y = 215; y < 250; ++y)
            dark += QColor(image.pixel(x, y)).lightness() < 128;
    QVERIFY2(dark > 100, "the name is drawn");
}

// Rows cover a finished PDF, stops after pages 1 and 2, a stop after the last page, and an earlier
// file at the PDF's name.
void TstReportEngine::pdfStopsWhenTold_data() {
    QTest::addColumn<int>("stopAt");   // the page after which the progress says stop; 0 never
    QTest::addColumn<bool>("earlier"); // a file of the PDF's name was there before
    QTest::newRow("every page") << 0 << false;
    QTest::newRow("every page, over an earlier file") << 0 << true;
    QTest::newRow("stopped after page 1") << 1 << false;
    QTest::newRow("stopped after page 2, over an earlier file") << 2 << true;
    QTest::newRow("stopped after the last page") << 3 << true;
}

// The progress of a PDF file is told after each page in order; a stop leaves no file at the
// target and an earlier file as it was, and no temporary file beside it.
void TstReportEngine::pdfStopsWhenTold() {
    // The callback gets (done, count) after each page and returns false to stop; stopAt 2 gives
    // (1,3), (2,3) and no third call. A stop even after the last page counts as Stopped.
    QFETCH(int, stopAt);
    QFETCH(bool, earlier);
    QTemporaryDir dir;
    writePages(dir, 3, [](TReportEngine &engine, int p) {
        engine.drawText(1000, 2150, 6000, 2658, 0, QStringLiteral("%1頁目").arg(p));
    });
    const QString pdf = dir.path() + "/out/report.pdf";
    QDir().mkpath(dir.path() + "/out");
    if (earlier) writeText(pdf, "earlier");

    QList<QPoint> told; // (done, count) as told
    QString error;
    const PagesOutcome outcome =
        WriteWorkFilePdf(dir.path() + "/wk.rdf", pdf, error, [&](int done, int count) {
            told << QPoint(done, count);
            return done != stopAt;
        });
    const int pages = stopAt == 0 ? 3 : stopAt;
    QList<QPoint> expected;
    for (int p = 1; p <= pages; ++p)
        expected << QPoint(p, 3);
    QCOMPARE(told, expected);
    QCOMPARE(error, QString());
    QCOMPARE(outcome, stopAt == 0 ? PagesOutcome::Done : PagesOutcome::Stopped);
    QFile file(pdf);
    if (stopAt == 0) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    } else if (earlier) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "earlier");
    } else {
        QVERIFY(!file.exists());
    }
    // Hidden files are listed too, so a leftover temporary file would be counted. One file remains
    // only when the PDF was finished or an earlier file was kept.
    QCOMPARE(QDir(dir.path() + "/out").entryList(QDir::Files | QDir::Hidden).size(),
             stopAt == 0 || earlier ? 1 : 0);
}

// The pages of a job are drawn as RenderReportPage draws each page alone, though a job measures
// a text once for all its pages: the same texts in two fonts, centred and right-aligned.
void TstReportEngine::jobDrawsEachPageAsAlone() {
    // Every page repeats "1,234,567" or "山田 太郎" in the bold centred TITLE, the centred text and
    // the right-aligned text. A job that measures a string once therefore reuses its measure
    // across pages and fonts.
    QTemporaryDir dir;
    writePages(dir, 3, [](TReportEngine &engine, int p) {
        engine.setFieldText("TITLE", p == 2 ? "山田 太郎" : "1,234,567");
        engine.drawText(1000, 2150, 6000, 2658, 2, p == 3 ? "山田 太郎" : "1,234,567");
        engine.drawText(6300, 2150, 9000, 2658, 1, "1,234,567");
    });
    TWorkFileReader reader;
    QVERIFY(reader.open(dir.path() + "/wk.rdf"));
    // The document with its creation time left out.
    const auto written = [&](bool alone) -> QString {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QString error;
        // The job path hands pages 1 to 3 to PaintWorkFile. Any other outcome returns an empty
        // string, which fails the %PDF- check below.
        if (!alone) {
            if (PaintWorkFile(reader, writer, 1, 3, error) != PagesOutcome::Done) return {};
        } else {
            // The alone path takes its page layout from the work file. It scales the page by the
            // smaller of the paper-to-report ratios, so its proportions are kept.
            writer.setPageLayout(ReportPageLayout(reader.info()));
            // The painter ends the PDF when this block closes, before the buffer's bytes are read
            // below.
            QPainter painter(&writer);
            const QRectF paper = writer.pageLayout().fullRectPixels(writer.logicalDpiX());
            const double scale = std::min(paper.width() / reader.info().width,
                                          paper.height() / reader.info().height);
            TReportPage page;
            for (int p = 1; p <= 3 && reader.readPage(p, page); ++p) {
                if (p > 1) writer.newPage();
                RenderReportPage(
                    painter, reader.info(), page,
                    QRectF(0, 0, reader.info().width * scale, reader.info().height * scale));
            }
        }
        // Latin-1 keeps each byte as one character. The creation date differs between the two
        // runs, so it is removed before comparing.
        return QString::fromLatin1(pdf).remove(QRegularExpression("/CreationDate \\([^)]*\\)"));
    };
    const QString job = written(false);
    QVERIFY(job.startsWith("%PDF-"));
    // Both paths read pages from the same open reader, so the job's pages are compared with the
    // same pages drawn one by one.
    QCOMPARE(job, written(true));
}

// Each row pairs a PDF ToUnicode fragment with the text MendCharacterMap must give back. Mapped
// radicals become the ideographs they look like, while codes, counts and the other lines stay as
// written.
void TstReportEngine::characterMapsNameTheIdeographs_data() {
    QTest::addColumn<QByteArray>("cmap");
    QTest::addColumn<QByteArray>("mended");
    QTest::newRow("single characters")
        << QByteArray("2 beginbfchar\n<0003> <2F29>\n<0004> <8A08>\nendbfchar")
        << QByteArray("2 beginbfchar\n<0003> <5C0F>\n<0004> <8A08>\nendbfchar");
    // A listed range keeps its listed form, with each entry mended in place.
    QTest::newRow("range of listed characters")
        << QByteArray("1 beginbfrange\n<0001> <0003> [<2F29> <8A08> <2F2D> ]\nendbfrange")
        << QByteArray("1 beginbfrange\n<0001> <0003> [<5C0F> <8A08> <5C71> ]\nendbfrange");
    // Radicals that follow each other stand for ideographs that do not.
    QTest::newRow("counted range")
        << QByteArray("1 beginbfrange\n<0005> <0006> <2F47>\nendbfrange")
        << QByteArray("1 beginbfrange\n<0005> <0006> [<65E5> <66F0> ]\nendbfrange");
    // Look-alike punctuation is mended the same way inside a bfchar block.
    QTest::newRow("Japanese punctuation")
        << QByteArray("2 beginbfchar\n<0003> <2003>\n<0004> <2027>\nendbfchar")
        << QByteArray("2 beginbfchar\n<0003> <3000>\n<0004> <30FB>\nendbfchar");
    // A range with no look-alike comes back byte for byte the same.
    QTest::newRow("no look-alike")
        << QByteArray("1 beginbfrange\n<0005> <0006> <0041>\nendbfrange")
        << QByteArray("1 beginbfrange\n<0005> <0006> <0041>\nendbfrange");
}

// The characters a PDF's fonts name for their glyphs are the ideographs printed, never the
// radicals that look like them.
void TstReportEngine::characterMapsNameTheIdeographs() {
    // MendCharacterMap works on the fragment's bytes alone, with no PDF or font around them.
    QFETCH(QByteArray, cmap);
    QFETCH(QByteArray, mended);
    QCOMPARE(MendCharacterMap(cmap), mended);
}

// QTEST_MAIN supplies main and the application object. The moc include builds the Q_OBJECT class
// defined in this file.
QTEST_MAIN(TstReportEngine)
#include "tst_report_engine.moc"
