#pragma once
// Lays out a report made of lines - section titles, text lines, heading rows, rows and totals -
// on the pages of a template. A column set is a list of the template's fields: their rectangles
// place the texts of a line on the first line of a page, and each further line sits one line
// height lower. Every page gets the heading fields (title, year and company, date and page
// number, and any further fields given); a row that starts a page repeats its table's heading.

#include <QDate>
#include <QRect>
#include <QStringList>
#include <vector>

class TReportEngine;

struct ReportLine {
    enum Kind { Title, Text, Heading, Row, Total };
    Kind kind = Row;
    int columns = 0; // the column set that places the texts
    QStringList texts;
};

// What the fields at the top of every page say.
struct PageHeading {
    QString title;             // TITLE
    QString yearText, company; // NENDO: "<year> 年度　：　<company>"
    QDate today;               // YMD: the date and "P. <page>"
    QStringList extraFields;   // further fields given the same text on every page,
    QStringList extraTexts;    // field by field
};

class TLinePages {
public:
    // lastLine: the lines on a page are 0 .. lastLine. ruleEveryRow: a rule below every row,
    // not only above and below headings and totals.
    TLinePages(TReportEngine &engine, const std::vector<QStringList> &columnSets,
               PageHeading heading, int lastLine, bool ruleEveryRow);

    // Starts the first page; the lines go below anything drawn on it, or, after
    // startTablesOnNextPage(), on the next page.
    void startPage();
    void startTablesOnNextPage() { m_line = m_lastLine + 1; }
    // The rectangle of a column set's field on the first line of a page.
    QRect fieldRect(int columns, int field) const { return m_rects[columns][field]; }
    // Adds the lines, starting a page where the next would not fit: a title keeps its heading
    // and first row with it.
    void add(const std::vector<ReportLine> &lines);
    // Ends the last page and the document.
    void finish();

private:
    void draw(const ReportLine &line);

    TReportEngine &m_engine;
    PageHeading m_heading;
    int m_lastLine;
    bool m_ruleEveryRow;
    std::vector<std::vector<QRect>> m_rects;
    std::vector<std::vector<int>> m_aligns;
    int m_page = 0;
    int m_line = 0;
};
