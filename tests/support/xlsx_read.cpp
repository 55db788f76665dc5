/*
 * Reads one sheet of an .xlsx file back for tests. unzip extracts each XML member. Shared strings
 * and cell styles become lists indexed as the sheet refers to them. Cells are filled into rows by
 * row number and column, with the frozen pane, column widths and sheet names alongside.
 */
#include "xlsx_read.h"

#include <QLocale>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

// "B12" as column 1, row 12.
void splitReference(const QString &ref, int &row, int &column) {
    // Letters count in base 26 with A as 1, then drop by one. "B12" gives 2, so column 1, row 12;
    // "AA3" gives 27, so column 26, row 3. Rows stay counted from 1.
    column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].unicode() - u'A' + 1);
    --column;
    row = ref.mid(i).toInt();
}

QStringList sharedStrings(const QByteArray &xml) {
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        // Every t inside one si is joined, so a string of several runs reads whole. The list
        // position is the index a cell refers to.
        if (r.isStartElement() && r.name() == u"si") {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inItem) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            strings << current;
            inItem = false;
        }
    }
    return strings;
}

struct Style {
    QString format;
    bool bold = false;
};

QList<Style> cellStyles(const QByteArray &xml) {
    // Built-in format ids that styles.xml need not list; numFmt elements read below add to these
    // or replace them.
    QMap<int, QString> formats{{0, QStringLiteral("General")},
                               {1, QStringLiteral("0")},
                               {3, QStringLiteral("#,##0")},
                               {2, QStringLiteral("0.00")},
                               {14, QStringLiteral("m/d/yyyy")}};
    QList<bool> fontBold;
    QList<Style> styles;
    QXmlStreamReader r(xml);
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) {
            // Leaving fonts or cellXfs clears the section, so font and xf elements elsewhere are
            // not counted.
            if (r.isEndElement() && (r.name() == u"fonts" || r.name() == u"cellXfs"))
                section.clear();
            continue;
        }
        const auto a = r.attributes();
        if (r.name() == u"numFmt")
            formats.insert(a.value(QLatin1String("numFmtId")).toInt(),
                           a.value(QLatin1String("formatCode")).toString());
        else if (r.name() == u"fonts" || r.name() == u"cellXfs")
            section = r.name().toString();
        else if (r.name() == u"font" && section == u"fonts")
            fontBold << false;
        else if (r.name() == u"b" && section == u"fonts" && !fontBold.isEmpty())
            fontBold.last() = true;
        else if (r.name() == u"xf" && section == u"cellXfs")
            styles << Style{formats.value(a.value(QLatin1String("numFmtId")).toInt()),
                            fontBold.value(a.value(QLatin1String("fontId")).toInt())};
    }
    return styles;
}

} // namespace

QByteArray XlsxReadBack::part(const QString &path, const QString &member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    // Any failure gives empty bytes, including a missing member or unzip not finishing within 30
    // seconds.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return QByteArray();
    return unzip.readAllStandardOutput();
}

bool XlsxReadBack::load(const QString &path, int sheet) {
    rows.clear();
    sheetNames.clear();
    const QByteArray sheetXml = part(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
    const QByteArray stylesXml = part(path, QStringLiteral("xl/styles.xml"));
    const QByteArray bookXml = part(path, QStringLiteral("xl/workbook.xml"));
    if (sheetXml.isEmpty() || stylesXml.isEmpty() || bookXml.isEmpty()) return false;
    // The shared strings member is not required. When it is missing, no strings are read and every
    // s index resolves to empty.
    const QStringList strings = sharedStrings(part(path, QStringLiteral("xl/sharedStrings.xml")));
    const QList<Style> styles = cellStyles(stylesXml);

    QXmlStreamReader book(bookXml);
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            sheetNames << book.attributes().value(QLatin1String("name")).toString();

    QXmlStreamReader r(sheetXml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        const auto a = r.attributes();
        if (r.name() == u"pane") {
            paneState = a.value(QLatin1String("state")).toString();
            frozenRows = a.value(QLatin1String("ySplit")).toInt();
            frozenColumns = a.value(QLatin1String("xSplit")).toInt();
        } else if (r.name() == u"col") {
            // min and max count columns from 1; widths are keyed from 0, like cell columns.
            for (int c = a.value(QLatin1String("min")).toInt();
                 c <= a.value(QLatin1String("max")).toInt(); ++c)
                widths.insert(c - 1, a.value(QLatin1String("width")).toDouble());
        } else if (r.name() == u"c") {
            int row = 0, column = 0;
            splitReference(a.value(QLatin1String("r")).toString(), row, column);
            XlsxReadCell c;
            c.type = a.value(QLatin1String("t")).toString();
            const Style style = styles.value(a.value(QLatin1String("s")).toInt());
            c.format = style.format;
            c.bold = style.bold;
            // Reads to the cell's end, taking the text of its v element; a cell with no v keeps an
            // empty value.
            while (!(r.isEndElement() && r.name() == u"c") && !r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v") c.value = r.readElementText();
            }
            if (c.type == u"s")
                c.value = strings.value(c.value.toInt());
            else if (c.type.isEmpty()) // the shortest text that reads back as the same double
                c.value = QString::number(c.value.toDouble(), 'f', QLocale::FloatingPointShortest);
            rows[row].insert(column, c);
        }
    }
    return true;
}

QStringList XlsxReadBack::rowValues(int row) const {
    QStringList values;
    // A missing row gives no values. Gaps before the last filled column read as empty strings, so
    // column c is at position c.
    const QMap<int, XlsxReadCell> cells = rows.value(row);
    const int last = cells.isEmpty() ? -1 : cells.lastKey();
    for (int c = 0; c <= last; ++c)
        values << cells.value(c).value;
    return values;
}

int XlsxReadBack::textRowsFrom(int fromRow) const {
    int n = 0;
    for (auto it = rows.lowerBound(fromRow); it != rows.cend(); ++it)
        if (it->value(0).type == u"s") ++n;
    return n;
}
