/*
 * Lays report lines onto the engine's pages, one line height per line. The constructor caches each
 * column set's field rectangles and alignments. add counts lines and starts a new page once the
 * count passes lastLine, repeating the current heading before rows and totals. startPage finishes
 * the previous page and refills the heading fields. finish closes the last page and the document.
 */
#include "line_pages.h"

#include "report_engine.h"

namespace {

// Vertical step per line; draw shifts every rectangle down by m_line times this.
constexpr int kLineHeight = 508;
// How far the rules reach beyond the first and last column.
constexpr int kRuleMargin = 150;
// Headings are centred in their fields.
constexpr int kCentred = 2;

} // namespace

TLinePages::TLinePages(TReportEngine &engine, const std::vector<QStringList> &columnSets,
                       PageHeading heading, int lastLine, bool ruleEveryRow)
    : m_engine(engine), m_heading(std::move(heading)), m_lastLine(lastLine),
      m_ruleEveryRow(ruleEveryRow) {
    // One rectangle list and one alignment list per column set, indexed by ReportLine::columns.
    for (const QStringList &fields : columnSets) {
        m_rects.emplace_back();
        m_aligns.emplace_back();
        for (const QString &f : fields) {
            m_rects.back().push_back(engine.fieldRect(f));
            m_aligns.back().push_back(engine.reportTemplate().fields.value(f).align);
        }
    }
}

void TLinePages::startPage() {
    // Only a page already started is finished, so the first call opens page 1 without closing
    // anything.
    if (m_page > 0) m_engine.finishPage();
    ++m_page;
    m_line = 0;
    m_engine.setFieldText(QStringLiteral("TITLE"), m_heading.title);
    m_engine.setFieldText(QStringLiteral("NENDO"),
                          m_heading.yearText + QStringLiteral(" 年度　：　") + m_heading.company);
    m_engine.setFieldText(QStringLiteral("YMD"),
                          m_heading.today.toString(QStringLiteral("yyyy年MM月dd日")) +
                              QStringLiteral("　　P. ") + QString::number(m_page));
    for (qsizetype i = 0; i < m_heading.extraFields.size(); ++i)
        m_engine.setFieldText(m_heading.extraFields[i], m_heading.extraTexts.value(i));
}

void TLinePages::add(const std::vector<ReportLine> &lines) {
    const ReportLine *heading = nullptr;
    for (const ReportLine &line : lines) {
        // A Title ends the group, so its old heading is not repeated on later pages.
        if (line.kind == ReportLine::Title) heading = nullptr;
        if (line.kind == ReportLine::Heading) heading = &line;
        const int room = line.kind == ReportLine::Title ? 2 : 0;
        if (m_line + room > m_lastLine) {
            startPage();
            if (heading && (line.kind == ReportLine::Row || line.kind == ReportLine::Total))
                draw(*heading);
        }
        draw(line);
    }
}

void TLinePages::finish() {
    m_engine.finishPage();
    m_engine.endDoc();
}

void TLinePages::draw(const ReportLine &line) {
    const std::vector<QRect> &rects = m_rects[line.columns];
    const int dy = m_line * kLineHeight;
    const QRect first = rects.front().translated(0, dy);
    const int left = first.left() - kRuleMargin;
    const int right = rects.back().right() + kRuleMargin;
    // Title and Text lines span one field from the first column to the rule's right end, aligned
    // with 0.
    if (line.kind == ReportLine::Title || line.kind == ReportLine::Text) {
        m_engine.drawText(first.left(), first.top(), right, first.bottom(), 0, line.texts.value(0));
    } else {
        for (size_t c = 0; c < rects.size(); ++c) {
            const QRect r = rects[c].translated(0, dy);
            const int align =
                line.kind == ReportLine::Heading ? kCentred : m_aligns[line.columns][c];
            m_engine.drawText(r.left(), r.top(), r.right(), r.bottom(), align,
                              line.texts.value(static_cast<qsizetype>(c)));
        }
        m_engine.setLineStyle(0);
        m_engine.setLineWidth(0);
        // Plain rows are ruled below only when ruleEveryRow is set. Headings and totals also get a
        // rule above.
        const bool ruled = line.kind != ReportLine::Row || m_ruleEveryRow;
        if (line.kind == ReportLine::Heading || line.kind == ReportLine::Total)
            m_engine.drawLine(left, first.top(), right, first.top());
        if (ruled) m_engine.drawLine(left, first.bottom(), right, first.bottom());
    }
    ++m_line;
}
