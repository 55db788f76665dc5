#include "pay_gap_report.h"

#include "csv_text.h"
#include "report_engine.h"
#include "state.h"
#include "utilities.h"

#include <QDir>

namespace {

// Lines on a page: 0 .. kLastLine below the first line's rectangles.
constexpr int kLastLine = 43;
constexpr int kLineHeight = 508;
constexpr int kRuleMargin = 150;
// Characters of the explanation on one printed line.
constexpr int kExplanationWidth = 46;

const QStringList kFields = {"KUBUN", "DANSEI", "JOSEI", "DHEIKIN", "JHEIKIN", "SAI"};

struct Line {
    enum Kind { Title, Heading, Row, Text };
    Kind kind = Row;
    QStringList texts;
};

QString averageText(const TPayGapSide &side) {
    return side.empty() ? QStringLiteral("-") : FormatGrouped(double(side.average()), 0);
}

// The explanation cut into printed lines: its own line breaks, and long lines wrapped.
QStringList explanationLines(const QString &explanation) {
    QStringList out;
    for (const QString &paragraph : explanation.split(QLatin1Char('\n'))) {
        QString rest = paragraph;
        rest.remove(QLatin1Char('\r'));
        do {
            out << rest.left(kExplanationWidth);
            rest = rest.mid(kExplanationWidth);
        } while (!rest.isEmpty());
    }
    while (!out.isEmpty() && out.back().trimmed().isEmpty())
        out.removeLast();
    return out;
}

class PayGapLayout {
public:
    PayGapLayout(TReportEngine &engine, const QString &yearText, const QString &company,
                 const QDate &today)
        : m_engine(engine), m_yearText(yearText), m_company(company), m_today(today) {
        for (const QString &f : kFields) {
            m_rects.push_back(engine.fieldRect(f));
            m_aligns.push_back(engine.reportTemplate().fields.value(f).align);
        }
    }

    void run(const std::vector<Line> &lines) {
        startPage();
        const Line *heading = nullptr;
        for (const Line &line : lines) {
            if (line.kind == Line::Title) heading = nullptr;
            if (line.kind == Line::Heading) heading = &line;
            const int room = line.kind == Line::Title ? 2 : 0;
            if (m_line + room > kLastLine) {
                startPage();
                if (heading && line.kind == Line::Row) draw(*heading);
            }
            draw(line);
        }
        m_engine.finishPage();
        m_engine.endDoc();
    }

private:
    void startPage() {
        if (m_page > 0) m_engine.finishPage();
        ++m_page;
        m_line = 0;
        m_engine.setFieldText(QStringLiteral("TITLE"), kPayGapTitle);
        m_engine.setFieldText(QStringLiteral("NENDO"),
                              m_yearText + QStringLiteral(" 年度　：　") + m_company);
        m_engine.setFieldText(QStringLiteral("YMD"),
                              m_today.toString(QStringLiteral("yyyy年MM月dd日")) +
                                  QStringLiteral("　　P. ") + QString::number(m_page));
    }

    void draw(const Line &line) {
        const int dy = m_line * kLineHeight;
        const QRect first = m_rects.front().translated(0, dy);
        const int left = first.left() - kRuleMargin;
        const int right = m_rects.back().right() + kRuleMargin;
        if (line.kind == Line::Title || line.kind == Line::Text) {
            m_engine.drawText(first.left(), first.top(), right, first.bottom(), 0,
                              line.texts.value(0));
        } else {
            for (size_t c = 0; c < m_rects.size(); ++c) {
                const QRect r = m_rects[c].translated(0, dy);
                const int align = line.kind == Line::Heading ? 2 : m_aligns[c];
                m_engine.drawText(r.left(), r.top(), r.right(), r.bottom(), align,
                                  line.texts.value(static_cast<qsizetype>(c)));
            }
            m_engine.setLineStyle(0);
            m_engine.setLineWidth(0);
            if (line.kind == Line::Heading)
                m_engine.drawLine(left, first.top(), right, first.top());
            m_engine.drawLine(left, first.bottom(), right, first.bottom());
        }
        ++m_line;
    }

    TReportEngine &m_engine;
    QString m_yearText, m_company;
    QDate m_today;
    std::vector<QRect> m_rects;
    std::vector<int> m_aligns;
    int m_page = 0;
    int m_line = 0;
};

void addTable(std::vector<Line> &lines, const QString &title, const std::vector<TPayGapRow> &rows,
              bool converted) {
    lines.push_back({Line::Title, {}});
    lines.push_back({Line::Title, {title}});
    lines.push_back({Line::Heading, PayGapHeadings()});
    for (const TPayGapRow &row : rows)
        lines.push_back({Line::Row, PayGapRowTexts(row, converted)});
}

} // namespace

QStringList PayGapHeadings() {
    return {QStringLiteral("区分"),         QStringLiteral("男性人数"),
            QStringLiteral("女性人数"),     QStringLiteral("男性平均年収"),
            QStringLiteral("女性平均年収"), QStringLiteral("男女の賃金の差異(%)")};
}

QStringList PayGapRowTexts(const TPayGapRow &row, bool converted) {
    return {row.label,
            HeadcountText(row.men, converted),
            HeadcountText(row.women, converted),
            averageText(row.men),
            averageText(row.women),
            RatioText(row.ratioTenths())};
}

QString PayGapTemplatePath(const QString &reportDir) {
    return QDir(reportDir).filePath(QStringLiteral("PrintPayGap.jfm"));
}

QString PayGapWorkFilePath(const QString &reportDir) {
    return QDir(reportDir).filePath(QStringLiteral("wkPrintPayGap.rdf"));
}

QString LayOutPayGapReport(TReportEngine &engine, const QString &reportDir,
                           const TPayGapResult &result, const QString &explanation,
                           const QString &yearText, const QString &company, const QDate &today) {
    engine.startReport(PayGapTemplatePath(reportDir), PayGapWorkFilePath(reportDir), kPayGapTitle,
                       100);
    const QString workFile = engine.imageFileName();
    std::vector<Line> lines;
    lines.push_back({Line::Heading, PayGapHeadings()});
    for (const TPayGapRow &row : result.groups)
        lines.push_back({Line::Row, PayGapRowTexts(row, result.converted)});
    lines.push_back({Line::Text, {PayGapNote(result.converted)}});
    const QStringList text = explanationLines(explanation);
    if (!text.isEmpty()) {
        lines.push_back({Line::Title, {}});
        lines.push_back({Line::Title, {QStringLiteral("■ 説明欄")}});
        for (const QString &t : text)
            lines.push_back({Line::Text, {t}});
    }
    addTable(lines, QStringLiteral("■ 資格等級別"), result.byGrade, result.converted);
    addTable(lines, QStringLiteral("■ 年齢階層別"), {result.byAge.begin(), result.byAge.end()},
             result.converted);
    PayGapLayout(engine, yearText, company, today).run(lines);
    return workFile;
}

QString PayGapCsvPath() {
    return G().gAppPath + QStringLiteral("CSV/") + kPayGapTitle + QStringLiteral(".CSV");
}

QString PayGapCsvText(const TPayGapResult &result, const QString &explanation,
                      const QString &yearText, const QString &company) {
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    const auto line = [&](const QStringList &values) {
        for (qsizetype c = 0; c < values.size(); ++c) {
            if (c > 0) text += QLatin1Char(',');
            text += CsvField(values[c]);
        }
        text += crlf;
    };
    // Amounts as plain integers, as the other CSV files write them.
    const auto plain = [&](const TPayGapRow &row) {
        QStringList values = PayGapRowTexts(row, result.converted);
        values[3].remove(QLatin1Char(','));
        values[4].remove(QLatin1Char(','));
        return values;
    };
    line({kPayGapTitle, yearText + QStringLiteral(" 年度"), company});
    line(PayGapHeadings());
    for (const TPayGapRow &row : result.groups)
        line(plain(row));
    line({PayGapNote(result.converted)});
    line({QStringLiteral("説明欄"), QString(explanation).remove(QLatin1Char('\r'))});
    for (const bool byGrade : {true, false}) {
        text += crlf;
        line(QStringList{byGrade ? QStringLiteral("資格等級別") : QStringLiteral("年齢階層別")} +
             PayGapHeadings().mid(1));
        const std::vector<TPayGapRow> rows =
            byGrade ? result.byGrade
                    : std::vector<TPayGapRow>(result.byAge.begin(), result.byAge.end());
        for (const TPayGapRow &row : rows)
            line(plain(row));
    }
    return text;
}
