/*
 * Reads the open project's settings, marks, wage table, grade count and code lists into records or
 * the shared project state, mostly through ACN2; the model list comes through ACN1. ProjectKeySql
 * turns the settings record's key texts into the condition for the settings read. The list loaders
 * clear their global list, refill it and update the matching count. Wage amounts can be read one
 * at a time from the database (WageByStep) or loaded as a whole table and searched in memory
 * (WageOfStep).
 */
#include "loaders.h"

#include "message_seam.h"
#include "project_query.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"
#include "work_type_store.h"

#include <QGuiApplication>
#include <algorithm>
#include <limits>

QString ProjectKeySql(const TMKIGYOU2 &rec) {
    // Both texts are trimmed and must parse as integers. Kco " 12 " and Nendo "5" give " NENDO = 5
    // AND KCO = 12"; Nendo "5a" gives an empty string.
    bool ok1 = false, ok2 = false;
    const qint64 kco = rec.Kco.trimmed().toLongLong(&ok1);
    const qint64 nendo = rec.Nendo.trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2) return {};
    return QStringLiteral(" NENDO = %1 AND KCO = %2").arg(nendo).arg(kco);
}

bool LoadCompanySettings(TMKIGYOU2 &rec) {
    // Only the key and Kkna[4] are carried over from the caller's record; everything else starts
    // fresh. A missing row therefore leaves defaults instead of the previous project's values.
    TMKIGYOU2 fresh;
    fresh.Kco = rec.Kco;
    fresh.Nendo = rec.Nendo;
    fresh.Kkna[4] = rec.Kkna[4];
    rec = fresh;

    const QString key = ProjectKeySql(rec);
    // No query runs when the key texts are not integers.
    if (key.isEmpty()) return false;
    TQuery q(DM().ACN2);
    RunSql(q, QStringLiteral("SELECT * FROM MKIGYOU2 WHERE") + key, 'S');
    const bool found = !q.Eof();
    if (found) {
        rec.Kna = q.AsString(QStringLiteral("KNA"));
        rec.Taikei = q.AsString(QStringLiteral("TAIKEI"));
        const auto text = [&q](const QString &column) { return q.AsString(column); };
        ReadNumbered(rec.Kkna, QStringLiteral("KKNA"), 3, text);
        ReadNumbered(rec.Tna, QStringLiteral("TNA"), 5, text);
        ReadNumbered(rec.Tk, QStringLiteral("TK"), 9, text, 2);
        rec.Cyousahi = q.AsInteger(QStringLiteral("CYOUSAHI"));
        rec.Mcco = q.AsInteger(QStringLiteral("MCCO"));
        rec.Mdco = q.AsInteger(QStringLiteral("MDCO"));
        rec.Frstkyu = q.AsInteger(QStringLiteral("FRSTKYU"));
        rec.Skco = q.AsInteger(QStringLiteral("SKCO"));
        rec.Syoukyuhi = q.AsInteger(QStringLiteral("SYOUKYUHI"));
        rec.Frstkyum = q.AsInteger(QStringLiteral("FRSTKYUM"));
        rec.Bearitsu = q.AsFloat(QStringLiteral("BEARITSU"));
    }
    q.Close();
    return found;
}

bool LoadMarks(std::array<TMMARK, 7> &marks) {
    // All seven entries are reset first, so marks the project lacks come back empty. Index 0 is
    // never filled.
    marks.fill(TMMARK{});
    TQuery q(DM().ACN2);
    if (!SelectOfProject(q, QStringLiteral("*"), QStringLiteral("MMARK"),
                         QStringLiteral(" ORDER BY MKCO")))
        return false;
    bool any = false;
    for (; !q.Eof(); q.Next()) {
        const int no = q.AsInteger(QStringLiteral("MKCO"));
        // A stored code outside 1..6 is skipped and does not count as read.
        if (no < 1 || no > 6) continue;
        TMMARK &m = marks[no];
        m.Mkco = no;
        m.Mark = q.AsString(QStringLiteral("MARK"));
        m.Hanrei = q.AsString(QStringLiteral("HANREI"));
        m.Mkcolor = q.AsString(QStringLiteral("MKCOLOR"));
        m.Mksize = q.AsInteger(QStringLiteral("MKSIZE"));
        m.Kcolor = q.AsString(QStringLiteral("KCOLOR"));
        m.Ksyurui = q.AsInteger(QStringLiteral("KSYURUI"));
        m.Khaba = q.AsInteger(QStringLiteral("KHABA"));
        any = true;
    }
    q.Close();
    return any;
}

// The step picks the row and the grade picks the column. Grade "3" at step "12" reads KIN3 of the
// row with GOUHOU 12. A grade that is no number or lies outside 1..9 gives 0.
int WageByStep(const QString &grade, const QString &step) {
    bool ok = false;
    const qint64 stepNo = step.trimmed().toLongLong(&ok);
    if (!ok) return 0; // a step that is no number has no row
    TQuery q(DM().ACN2);
    if (!SelectOfProject(q, QStringLiteral("*"), QStringLiteral("DCHINGIN2"),
                         QStringLiteral(" AND GOUHOU = %1").arg(stepNo)))
        return 0;
    int amount = 0;
    const int g = grade.trimmed().toInt(&ok);
    // Only the first matching row is read.
    if (!q.Eof() && ok && g >= 1 && g <= 9) {
        const double value = q.AsFloat(QStringLiteral("KIN%1").arg(g));
        // An amount outside int range shows the overflow error and returns 0. The override cursor
        // is restored first, but only when a GUI application is running.
        if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
            if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
                QGuiApplication::restoreOverrideCursor();
            ShowMessage(kMsgWageOverflow, QString(), MsgIcon::Error);
        } else {
            amount = static_cast<int>(value);
        }
    }
    q.Close();
    return amount;
}

std::vector<TWageStep> LoadWageTable() {
    std::vector<TWageStep> table;
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("*"), QStringLiteral("DCHINGIN2"),
                    QStringLiteral(" ORDER BY GOUHOU"));
    // RecordCount only reserves space; rows are read until Eof.
    table.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TWageStep step;
        step.step = q.AsInteger(QStringLiteral("GOUHOU"));
        ReadNumbered(step.kin, QStringLiteral("KIN"), 9,
                     [&q](const QString &column) { return q.AsFloat(column); });
        table.push_back(step);
    }
    return table;
}

double WageOfStep(const std::vector<TWageStep> &table, int grade, int step) {
    if (grade < 1 || grade > 9) return 0.0;
    // The table is in step order; the first row of a step counts.
    const auto it = std::lower_bound(table.begin(), table.end(), step,
                                     [](const TWageStep &s, int n) { return s.step < n; });
    return it != table.end() && it->step == step ? it->kin[grade] : 0.0;
}

int LoadGradeCount() {
    TQuery q(DM().ACN2);
    // 9 is also returned when the query fails.
    if (!SelectOfProject(q, QStringLiteral("TKSU"), QStringLiteral("MCHINGIN"),
                         QStringLiteral(" AND CGCO = 1")) ||
        q.Eof())
        return 9;
    return q.AsInteger(QStringLiteral("TKSU"));
}

std::vector<TCodeName> LoadHyoukaList() {
    ProjectState &g = G();
    std::vector<TCodeName> all;
    g.gHyoukaList.clear();
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("*"), QStringLiteral("MHYOUKA"),
                    QStringLiteral(" ORDER BY rowid"));
    for (; !q.Eof(); q.Next()) {
        all.push_back(
            {FieldVarToStr(q.Value(QStringLiteral("HCO"))), q.AsString(QStringLiteral("HKIGOU"))});
        // The returned vector holds every row, while gHyoukaList stops at 100 entries and
        // gHyoukaCount counts only those.
        if (g.gHyoukaList.size() < 100) g.gHyoukaList.push_back(all.back());
    }
    g.gHyoukaCount = static_cast<int>(g.gHyoukaList.size());
    return all;
}

void LoadModelList() {
    ProjectState &g = G();
    g.gModelList.clear();
    TQuery q(DM().ACN1);
    // MDEL is read through ACN1 with no project condition.
    RunSql(q, QStringLiteral("SELECT * FROM MDEL ORDER BY MDCO"), 'S');
    for (; !q.Eof(); q.Next())
        g.gModelList.push_back(
            {q.AsString(QStringLiteral("MDCO")), q.AsString(QStringLiteral("MDNA"))});
    g.gModelCount = static_cast<int>(g.gModelList.size());
}

void LoadLivingList() {
    ProjectState &g = G();
    g.gLivingList.clear();
    TQuery q(DM().ACN2);
    RunSql(q, QStringLiteral("SELECT * FROM MSEIKEI ORDER BY SKCO,SNIN,SNENREI"), 'S');
    // The rows are sorted by SKCO, so equal codes are adjacent and only the first row of each code
    // is kept, with its DEDOKORO. Codes 1, 1, 2 give the entries 1 and 2. `first` lets the first
    // row through even when its code is 0.
    bool first = true;
    int previous = 0;
    for (; !q.Eof(); q.Next()) {
        const int code = q.AsInteger(QStringLiteral("SKCO"));
        if (!first && code == previous) continue;
        first = false;
        previous = code;
        g.gLivingList.push_back({QString::number(code), q.AsString(QStringLiteral("DEDOKORO"))});
    }
    g.gLivingCount = static_cast<int>(g.gLivingList.size());
}

void LoadSalaryNames() {
    for (int id = 1; id <= 4; ++id) {
        TSALARYTBL &e = G().gSalaryTbl[id];
        // ReadWorkType fills e in place, so the previous CodeName is copied first and put back
        // when the read fails.
        const QString codeName = e.CodeName;
        if (ReadWorkType(id, e))
            e.CodeName = CodeNameText(QString::number(id), e.SalaryName);
        else
            e.CodeName = codeName;
    }
}

bool SetSalaryLabels(int workType, SalaryCaptions &captions) {
    // Always returns true. Outside 1..4 only the two default first captions are set.
    captions = SalaryCaptions{};
    captions.Kihon[1] = QStringLiteral("基本給");
    captions.Teate[1] = QStringLiteral("手当");
    if (workType < 1 || workType > 4) return true;
    TSALARYTBL &e = G().gSalaryTbl[workType];
    // Blank first captions are filled in the shared gSalaryTbl itself, not only in `captions`; the
    // other items are copied as stored.
    if (e.Kihon[1].isEmpty()) e.Kihon[1] = QStringLiteral("基本給");
    if (e.Teate[1].isEmpty()) e.Teate[1] = QStringLiteral("手当");
    captions.Kihon = e.Kihon;
    captions.Teate = e.Teate;
    return true;
}
