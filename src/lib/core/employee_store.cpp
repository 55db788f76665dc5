#include "employee_store.h"

#include "project_query.h"
#include "row_stamp.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

#include <QDate>
#include <QDateTime>
#include <optional>
#include <variant>

namespace {

const QString kTable1 = QStringLiteral("MSYAIN1");
const QString kTable2 = QStringLiteral("MSYAIN2");

QString employeeWhere(EmployeeCode sco) {
    return G().gProjectKey.where() + QStringLiteral(" AND SCO = %1").arg(sco);
}

// A column of an employee and the field of TEmployee that holds it. Where it is written
// (MSYAIN1, MSYAIN2) and whether the register reads it back from the view.
using Field = std::variant<QString TEmployee::*, int TEmployee::*, qint64 TEmployee::*,
                           double TEmployee::*>;
enum Use : unsigned { Row1 = 1, Row2 = 2, Read = 4 };
struct Column {
    const char *name;
    Field field;
    unsigned use;
};
// clang-format off
const Column kColumns[] = {
    {"SCOT", &TEmployee::scot, Row1 | Read},     {"SNA", &TEmployee::sna, Row1 | Read},
    {"SEIHI", &TEmployee::seihi, Row1 | Read},   {"NYUHI", &TEmployee::nyuhi, Row1 | Read},
    {"YAKU", &TEmployee::yaku, Row1 | Read},     {"TCO", &TEmployee::grade, Row1},
    {"NENSU", &TEmployee::experience, Row1 | Read}, {"JISEKI", &TEmployee::wageLink, Row1 | Read},
    {"TRITSU", &TEmployee::tritsu, Row1 | Read}, {"SRITSU", &TEmployee::sritsu, Row1 | Read},
    {"SYOUYO", &TEmployee::bonus1, Row1 | Read}, {"NENSYU", &TEmployee::nensyu, Row1},
    {"MCO", &TEmployee::mark, Row1 | Read},      {"MLINK", &TEmployee::link, Row1 | Read},
    {"BANDID", &TEmployee::band, Row1 | Read},   {"YHYOUKA", &TEmployee::yhyouka, Row1 | Read},
    {"SEIBETSU", &TEmployee::sex, Row2 | Read},  {"TOUKYU", &TEmployee::grade, Row2 | Read},
    {"GOUHOU", &TEmployee::step, Row2 | Read},   {"SM1", &TEmployee::workType, Row2 | Read},
    {"GAKU", &TEmployee::gaku, Row2 | Read},     {"SENKOU", &TEmployee::senkou, Row2 | Read},
    {"KSIKAKU", &TEmployee::ksikaku, Row2 | Read}, {"KEIKEN", &TEmployee::keiken, Row2 | Read},
    {"THI", &TEmployee::thi, Row2 | Read},       {"ZONEX", &TEmployee::zone, Row2 | Read},
    {"TENSU", &TEmployee::points, Row2 | Read},  {"HCO", &TEmployee::hco, Row2 | Read},
    {"UPK", &TEmployee::upk, Row2},              {"UPT", &TEmployee::upt, Row2},
    {"SYOUYO2", &TEmployee::bonus2, Row2 | Read}, {"NNENSYU", &TEmployee::nnensyu, Row2},
    {"SYOTEI", &TEmployee::syotei, Row2},        {"NSYOTEI", &TEmployee::nsyotei, Row2},
    {"SPATH", &TEmployee::spath, Row2 | Read},   {"NKIN", &TEmployee::nkin, Read},
    {"NEWBANDID", &TEmployee::newBand, Read},    {"NEWYHYOUKA", &TEmployee::newYhyouka, Read},
    {"NTOUKYU", &TEmployee::newGrade, Read},     {"NGOUHOU", &TEmployee::newStep, Read},
    {"FSKCHK", &TEmployee::promoted, Read},
};
// clang-format on

// The names of the columns a row sets, in the order it sets them: what a bulk insert's
// statement is prepared from.
class ColumnNames {
public:
    template <typename Name, typename T> ColumnNames &set(const Name &column, const T &) {
        m_columns << QString(column);
        return *this;
    }
    template <typename T, size_t N>
    ColumnNames &setNumbered(const QString &prefix, const std::array<T, N> &, int last) {
        for (int n = 1; n <= last; ++n)
            m_columns << NumberedColumn(prefix, n);
        return *this;
    }
    const QStringList &columns() const { return m_columns; }

private:
    QStringList m_columns;
};

// A row's values bound straight to a statement prepared from its ColumnNames, in the same
// order, with the types SqlRow gives them (a null text as an empty one). Naming ~60 columns,
// or making a list of values, for every row of an import cost more than inserting it.
class PreparedRow {
public:
    explicit PreparedRow(TPrepared &statement) : m_statement(statement) {}
    template <typename Name> PreparedRow &set(const Name &, int value) { return bind(value); }
    template <typename Name> PreparedRow &set(const Name &, qint64 value) { return bind(value); }
    template <typename Name> PreparedRow &set(const Name &, double value) { return bind(value); }
    template <typename Name> PreparedRow &set(const Name &, const QString &text) {
        static const QString empty = QStringLiteral("");
        return bind(text.isNull() ? empty : text);
    }
    template <typename T, size_t N>
    PreparedRow &setNumbered(const QString &, const std::array<T, N> &values, int last) {
        for (int n = 1; n <= last; ++n)
            set(QLatin1String(), values[n]);
        return *this;
    }

private:
    template <typename T> PreparedRow &bind(const T &value) {
        m_statement.bind(m_next++, value);
        return *this;
    }
    TPrepared &m_statement;
    int m_next = 0;
};

// The columns of one employee table the register writes on both inserting and changing an
// employee: those of the table above, the ages and years of service as of the reference
// date, and the unused texts. SM2, the category text an import keeps and the export writes
// back, is written only for a new employee: the register does not show it, so a change made
// there keeps it.
template <typename Row>
Row &addRegisterColumns(Row &row, const TEmployee &e, Use table,
                        const std::optional<QString> &sm2 = std::nullopt) {
    for (const Column &c : kColumns)
        if (c.use & table)
            std::visit([&](auto field) { row.set(QLatin1String(c.name), e.*field); }, c.field);
    if (table == Row1)
        return row.set(QStringLiteral("NENREI"), YearsSince(e.seihi))
            .set(QStringLiteral("KINZOKU"), YearsSince(e.nyuhi))
            .set(QStringLiteral("MNA"), QString());
    if (sm2) row.set(QStringLiteral("SM2"), *sm2);
    return row.setNumbered(QStringLiteral("KKYU"), e.kkyu, 3)
        .setNumbered(QStringLiteral("TEATE"), e.teate, 5)
        .setNumbered(QStringLiteral("NKKYU"), e.nkkyu, 3)
        .setNumbered(QStringLiteral("NTEATE"), e.nteate, 5)
        .setNumbered(QStringLiteral("HNA"), e.hna, 3);
}

// Every column of a new employee's row in `table`: the key, the register's columns and 0 in
// the columns only the raise input, the band screens and the rollover write, so a new
// employee holds no NULL (an employee written by the register and one brought in by an
// import look alike).
template <typename Row>
Row &addNewEmployeeColumns(Row &row, const TEmployee &e, Use table, const QString &newDay,
                           const QString &sm2 = QString()) {
    const ProjectKey &key = G().gProjectKey;
    row.set(QStringLiteral("KCO"), key.kco)
        .set(QStringLiteral("SCO"), e.sco)
        .set(QStringLiteral("NENDO"), key.nendo);
    addRegisterColumns(row, e, table, std::optional<QString>(sm2));
    if (table == Row1) {
        row.set(QStringLiteral("HSCO"), 0);
        for (const char *column : {"SKCO", "SIKAKUGO", "NENKYU", "SYOKUKYU", "KIHONKYU",
                                   "SYOTEIKYU", "MZONE", "NEWBANDID", "NEWYHYOUKA", "NEWMZONE"})
            row.set(QLatin1String(column), 0);
        return row.set(QStringLiteral("NEWDAY1"), newDay);
    }
    for (const char *column :
         {"NSRITSU", "NTOUKYU", "SGOUHOU", "NGOUHOU", "FSKCHK", "HCO1", "HCO2", "HCO3"})
        row.set(QLatin1String(column), 0);
    return row;
}

// Reads a column into its field: texts as they are, integers through FieldVarToInt, amounts
// rounded to whole yen, rates as numbers.
void readColumn(const TQuery &q, const QString &name, QString &to) {
    to = q.AsString(name);
}
void readColumn(const TQuery &q, const QString &name, int &to) {
    to = FieldVarToInt(q.Value(name));
}
void readColumn(const TQuery &q, const QString &name, qint64 &to) {
    to = q.AsAmount(name);
}
void readColumn(const TQuery &q, const QString &name, double &to) {
    to = FieldVarToFloat(q.Value(name));
}

// Runs the statements of one employee save as one transaction; with a stamp, only when the
// employee's rows are still those the form read.
bool runBoth(const QString &sql1, const QString &sql2, TRowStamp *stamp,
             const QString &sql3 = QString()) {
    ScopedTransaction transaction(DM().ACN2);
    TQuery q(DM().ACN2);
    // A failure has shown its message; both tables stay as they were.
    return StampHolds(stamp) && RunSql(q, sql1, 'E') && RunSql(q, sql2, 'E') &&
           (sql3.isEmpty() || RunSql(q, sql3, 'E')) && CommitStamped(transaction, stamp);
}

} // namespace

std::vector<EmployeeListRow> ListEmployees(int grade) {
    std::vector<EmployeeListRow> rows;
    // Only the listed columns are read, each row as it is read: the view's wage-table amounts
    // are not needed here.
    enum Column {
        Sco,
        Scot,
        Sna,
        Seihi,
        Nyuhi,
        Yaku,
        Hco,
        Toukyu,
        Gouhou,
        Zonex,
        Ntoukyu,
        Ngouhou,
        Mco,
        Tritsu
    };
    QString rest;
    if (grade != 0) rest = QStringLiteral(" AND TOUKYU = %1").arg(grade);
    rest += QStringLiteral(" ORDER BY KCO,SCO");
    const QString columns = QStringLiteral(
        "SCO, SCOT, SNA, SEIHI, NYUHI, YAKU, HCO, TOUKYU, GOUHOU, ZONEX, NTOUKYU, NGOUHOU, MCO, "
        "TRITSU");
    const bool read =
        ReadRowsOfProject(columns, QStringLiteral("VSYAIN"), rest, [&rows](const TRow &q) {
            EmployeeListRow r;
            r.sco = q.Value(Sco).toLongLong();
            r.scot = q.AsString(Scot);
            r.sna = q.AsString(Sna);
            r.seihi = q.AsInteger(Seihi);
            r.nyuhi = q.AsInteger(Nyuhi);
            r.yaku = q.AsString(Yaku);
            r.hco = q.AsInteger(Hco);
            r.toukyu = q.AsString(Toukyu);
            r.gouhou = q.AsString(Gouhou);
            r.zonex = q.AsString(Zonex);
            r.ntoukyu = q.AsString(Ntoukyu);
            r.ngouhou = q.AsString(Ngouhou);
            r.mco = q.AsInteger(Mco);
            r.tritsu = q.AsFloat(Tritsu);
            rows.push_back(std::move(r));
        });
    if (!read) rows.clear();
    return rows;
}

bool EmployeeExists(EmployeeCode sco) {
    if (!G().gProjectKey.isSet) return false;
    TQuery q(DM().ACN2);
    RunSql(q, QStringLiteral("SELECT SCO FROM MSYAIN1") + employeeWhere(sco), 'S');
    return !q.Eof();
}

void StampEmployee(EmployeeCode sco, TRowStamp &stamp) {
    if (!G().gProjectKey.isSet) {
        stamp.clear();
        return;
    }
    const QString where = employeeWhere(sco);
    stamp.take(DM().ACN2, {QStringLiteral("SELECT * FROM ") + kTable1 + where,
                           QStringLiteral("SELECT * FROM ") + kTable2 + where});
}

bool ReadEmployee(EmployeeCode sco, TEmployee &e, TRowStamp *stamp) {
    e = TEmployee{};
    if (stamp) StampEmployee(sco, *stamp);
    if (!G().gProjectKey.isSet) return false;
    TQuery q(DM().ACN2);
    RunSql(q, QStringLiteral("SELECT * FROM VSYAIN") + employeeWhere(sco), 'S');
    if (q.Eof()) return false;
    e.sco = sco;
    for (const Column &c : kColumns)
        if (c.use & Read)
            std::visit([&](auto field) { readColumn(q, QLatin1String(c.name), e.*field); },
                       c.field);
    const auto amountOf = [&q](const QString &column) { return q.AsAmount(column); };
    ReadNumbered(e.kkyu, QStringLiteral("KKYU"), 3, amountOf);
    ReadNumbered(e.nkkyu, QStringLiteral("NKKYU"), 3, amountOf);
    ReadNumbered(e.teate, QStringLiteral("TEATE"), 5, amountOf);
    ReadNumbered(e.nteate, QStringLiteral("NTEATE"), 5, amountOf);
    ReadNumbered(e.hna, QStringLiteral("HNA"), 3,
                 [&q](const QString &column) { return q.AsString(column); });
    return true;
}

bool InsertEmployee(const TEmployee &e, TRowStamp *stamp) {
    if (!G().gProjectKey.isSet) return false;
    const QString now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    SqlRow row1;
    SqlRow row2;
    return runBoth(addNewEmployeeColumns(row1, e, Row1, now).insertInto(kTable1),
                   addNewEmployeeColumns(row2, e, Row2, now).insertInto(kTable2), stamp);
}

bool UpdateEmployee(const TEmployee &e, TRowStamp *stamp) {
    if (!G().gProjectKey.isSet) return false;
    SqlRow row1;
    SqlRow row2;
    const QString where = employeeWhere(e.sco);
    return runBoth(addRegisterColumns(row1, e, Row1).update(kTable1, where),
                   addRegisterColumns(row2, e, Row2).update(kTable2, where), stamp);
}

bool DeleteEmployee(EmployeeCode sco, TRowStamp *stamp) {
    if (!G().gProjectKey.isSet) return false;
    const QString where = employeeWhere(sco);
    return runBoth(QStringLiteral("DELETE FROM ") + kTable1 + where,
                   QStringLiteral("DELETE FROM ") + kTable2 + where, stamp);
}

bool SaveRaise(const TRaiseInput &r, TRowStamp *stamp) {
    if (!G().gProjectKey.isSet) return false;
    SqlRow row1;
    row1.set(QStringLiteral("BANDID"), r.band)
        .set(QStringLiteral("YHYOUKA"), r.yhyouka)
        .set(QStringLiteral("NEWBANDID"), r.newBand)
        .set(QStringLiteral("NEWYHYOUKA"), r.newYhyouka);
    if (r.newZone) row1.set(QStringLiteral("NEWMZONE"), *r.newZone);
    SqlRow row2;
    row2.set(QStringLiteral("TOUKYU"), r.grade)
        .set(QStringLiteral("HCO"), r.hco)
        .set(QStringLiteral("UPK"), r.upk)
        .set(QStringLiteral("UPT"), r.upt)
        .setNumbered(QStringLiteral("KKYU"), r.kkyu, 3)
        .setNumbered(QStringLiteral("TEATE"), r.teate, 5)
        .setNumbered(QStringLiteral("NKKYU"), r.nkkyu, 3)
        .setNumbered(QStringLiteral("NTEATE"), r.nteate, 5)
        .set(QStringLiteral("NNENSYU"), r.nnensyu)
        .set(QStringLiteral("NTOUKYU"), r.newGrade)
        .set(QStringLiteral("FSKCHK"), r.promoted)
        .set(QStringLiteral("SYOTEI"), r.syotei)
        .set(QStringLiteral("NSYOTEI"), r.nsyotei);
    const QString where = employeeWhere(r.sco);
    // The annual income after the raise counts the employee's two bonuses as the register's
    // does: twelve months of the pay after the raise alone would leave them out.
    const QString income =
        QStringLiteral("UPDATE %1 SET NNENSYU = %2 + COALESCE(SYOUYO2, 0) + COALESCE((SELECT "
                       "M.SYOUYO FROM %3 M WHERE M.SCO = %4 AND M.NENDO = %5 AND M.KCO = %6), 0)")
            .arg(kTable2, SqlNum(r.nnensyu), kTable1)
            .arg(r.sco)
            .arg(G().gProjectKey.nendo)
            .arg(G().gProjectKey.kco) +
        where;
    return runBoth(row1.update(kTable1, where), row2.update(kTable2, where), stamp, income);
}

namespace {
// The imported row whose insert failed (each statement runs once per row; rows sent together
// name the one that failed), or -1.
int failedRowOf(const TPrepared &insert1, const TPrepared &insert2) {
    const qint64 run = insert1.failedRun() >= 0 ? insert1.failedRun() : insert2.failedRun();
    return static_cast<int>(run);
}
} // namespace

ImportOutcome ImportEmployees(const std::vector<TImportedEmployee> &rows, bool replace) {
    ImportOutcome outcome;
    const ProjectKey &key = G().gProjectKey;
    if (!key.isSet) return outcome;
    ScopedTransaction transaction(DM().ACN2);
    TQuery q(DM().ACN2);
    if (replace && (!RunSql(q, QStringLiteral("DELETE FROM ") + kTable1 + key.where(), 'E') ||
                    !RunSql(q, QStringLiteral("DELETE FROM ") + kTable2 + key.where(), 'E')))
        return outcome;
    if (!RunSql(q, QStringLiteral("SELECT MAX(SCO) AS MAXSCO FROM ") + kTable1 + key.where(), 'S'))
        return outcome;
    int sco = q.AsInteger(QStringLiteral("MAXSCO")) + 1;
    q.Close();

    // What the register gives a new employee: the company's wage-table item and matrix link
    // (none when both name the same item, which the register refuses).
    const TMKIGYOU2 &company = G().gMkigyou2;
    const int link =
        company.Frstkyu != 0 && company.Frstkyum == company.Frstkyu ? 0 : company.Frstkyum;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    // One prepared statement per table, bound for every employee.
    std::optional<TPrepared> insert1;
    std::optional<TPrepared> insert2;
    for (size_t r = 0; r < rows.size(); ++r, ++sco) {
        const TImportedEmployee &i = rows[r];
        TEmployee e;
        e.sco = sco;
        e.scot = i.scot;
        e.sna = i.sna;
        e.yaku = i.yaku;
        e.seihi = i.seihi;
        e.nyuhi = i.nyuhi;
        e.grade = i.grade;
        e.sex = i.sex;
        e.workType = i.workType;
        e.gaku = i.gaku;
        e.senkou = i.senkou;
        e.ksikaku = i.ksikaku;
        e.keiken = i.keiken;
        e.wageLink = company.Frstkyu;
        e.link = link;
        if (!insert1) {
            ColumnNames columns1;
            ColumnNames columns2;
            addNewEmployeeColumns(columns1, e, Row1, today);
            addNewEmployeeColumns(columns2, e, Row2, today, i.category);
            insert1.emplace(DM().ACN2, InsertTemplate(kTable1, columns1.columns()));
            insert2.emplace(DM().ACN2, InsertTemplate(kTable2, columns2.columns()));
            if (!insert1->isValid() || !insert2->isValid()) return outcome;
        }
        PreparedRow row1(*insert1);
        addNewEmployeeColumns(row1, e, Row1, today);
        PreparedRow row2(*insert2);
        addNewEmployeeColumns(row2, e, Row2, today, i.category);
        if (!insert1->run() || !insert2->run()) {
            outcome.failedRow = failedRowOf(*insert1, *insert2);
            return outcome;
        }
    }
    if (insert1 && (!insert1->finish() || !insert2->finish())) {
        outcome.failedRow = failedRowOf(*insert1, *insert2);
        return outcome;
    }
    outcome.ok = transaction.commit();
    return outcome;
}

std::vector<TExportedEmployee> EmployeesForExport() {
    std::vector<TExportedEmployee> rows;
    TQuery q(DM().ACN2);
    SelectOfProject(q,
                    QStringLiteral("SCOT, SNA, YAKU, SEIBETSU, GAKU, SENKOU, KEIKEN, SM2, SEIHI, "
                                   "NYUHI, TOUKYU"),
                    QStringLiteral("VSYAIN"), QStringLiteral(" ORDER BY SCOT"));
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        const auto text = [&q](const char *column) { return q.AsString(QLatin1String(column)); };
        rows.push_back({text("SCOT"), text("SNA"), text("YAKU"), text("SEIBETSU"), text("GAKU"),
                        text("SENKOU"), text("KEIKEN"), text("SM2"),
                        q.AsInteger(QStringLiteral("SEIHI")), q.AsInteger(QStringLiteral("NYUHI")),
                        q.AsInteger(QStringLiteral("TOUKYU"))});
    }
    return rows;
}

std::vector<TMatrixLinkedEmployee> MatrixLinkedEmployees(int matrixId) {
    std::vector<TMatrixLinkedEmployee> rows;
    TQuery q(DM().ACN2);
    SelectOfProject(q, QStringLiteral("NEWYHYOUKA, BANDID, MLINK, KKYU1, KKYU2, KKYU3"),
                    QStringLiteral("VSYAIN"),
                    QStringLiteral(" AND MATRIXID = %1 AND MLINK <> 0 ORDER BY SCO").arg(matrixId));
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TMatrixLinkedEmployee e;
        e.newEvaluation = FieldVarToInt(q.Value(QStringLiteral("NEWYHYOUKA")));
        e.band = FieldVarToInt(q.Value(QStringLiteral("BANDID")));
        e.link = FieldVarToInt(q.Value(QStringLiteral("MLINK")));
        ReadNumbered(e.kkyu, QStringLiteral("KKYU"), 3,
                     [&q](const QString &column) { return q.AsAmount(column); });
        rows.push_back(e);
    }
    return rows;
}
