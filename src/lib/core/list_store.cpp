/*
 * Reads and rewrites the project's whole-list tables and the raise rates of one matrix. LoadList
 * and LoadMatrixRates read the open project's rows into texts or rate records. SaveList and
 * SaveMatrixRates both go through replaceRows, which deletes the selected rows and inserts the new
 * ones, with KCO and NENDO put in front, in one transaction. A caller that wants conflict
 * detection first stamps the same rows (StampList, StampMatrixRates) and passes that stamp to the
 * save, which checks it inside the transaction before deleting anything.
 */
#include "list_store.h"

#include "project_query.h"
#include "row_stamp.h"
#include "sql_builder.h"
#include "state.h"
#include "tdm.h"
#include "utilities.h"

namespace {
// Adds the matrix id to the project's key condition, so each matrix statement stays inside the
// open project. The id is an int, so no text reaches the statement.
QString matrixWhere(int matrixId) {
    return G().gProjectKey.where() + QStringLiteral(" AND MATRIXID = %1").arg(matrixId);
}

// Deletes the rows `where` selects and inserts `rows` (the key columns first) in one
// transaction.
bool replaceRows(const QString &table, const QString &where, const QStringList &columns,
                 const std::vector<QVariantList> &rows, TRowStamp *stamp) {
    const ProjectKey &key = G().gProjectKey;
    // Without an open project nothing is deleted or inserted, and the save reports failure.
    if (!key.isSet) return false;
    ScopedTransaction transaction(DM().ACN2);
    // The stamp is checked after the transaction opens, so the check and the delete and insert
    // work on the same rows. Each early return skips CommitStamped.
    if (!StampHolds(stamp)) return false;
    TQuery q(DM().ACN2);
    if (!RunSql(q, QStringLiteral("DELETE FROM ") + table + where, 'E')) return false;
    // The statement is prepared once and run once per row. Each row gets the project key put in
    // front, so the caller's values must follow `columns` in the same order.
    TPrepared insert(DM().ACN2, InsertTemplate(table, QStringList{QStringLiteral("KCO"),
                                                                  QStringLiteral("NENDO")} +
                                                          columns));
    // The first failed insert stops the loop and returns before the commit.
    for (const QVariantList &row : rows)
        if (!insert.run(QVariantList{key.kco, key.nendo} + row)) return false;
    return CommitStamped(transaction, stamp);
}
} // namespace

// Each list is built once and returned by reference. The third field marks which columns LoadList
// reads as integers, so it must have one flag for each column.
const ListTable &MatrixIdList() {
    static const ListTable list{QStringLiteral("MATRIXID"),
                                {QStringLiteral("MATRIXID"), QStringLiteral("NAME"),
                                 QStringLiteral("TEIGI"), QStringLiteral("ZONESU")},
                                {true, false, false, true},
                                QStringLiteral("MATRIXID")};
    return list;
}

const ListTable &RoleEvaluationList() {
    static const ListTable list{QStringLiteral("YHYOUKA"),
                                {QStringLiteral("HCO"), QStringLiteral("HKIGOU")},
                                {true, false},
                                QStringLiteral("KCO,NENDO,HCO")};
    return list;
}

const ListTable &EvaluationList() {
    static const ListTable list{
        QStringLiteral("MHYOUKA"),
        {QStringLiteral("HCO"), QStringLiteral("HKIGOU"), QStringLiteral("SGOUSU")},
        {true, false, true},
        QStringLiteral("KCO,NENDO,HCO")};
    return list;
}

// Columns are read by name in list order. An integer column becomes its decimal text (a ZONESU of
// 3 reads "3"); the others come as their stored text. Rows come in list.order.
std::vector<QStringList> LoadList(const ListTable &list) {
    std::vector<QStringList> rows;
    TQuery q(DM().ACN2);
    SelectOfProject(q, list.columns.join(QLatin1Char(',')), list.table,
                    QStringLiteral(" ORDER BY ") + list.order);
    for (; !q.Eof(); q.Next()) {
        QStringList row;
        for (qsizetype c = 0; c < list.columns.size(); ++c)
            row << (list.integer[c] ? QString::number(q.AsInteger(list.columns[c]))
                                    : q.AsString(list.columns[c]));
        rows.push_back(row);
    }
    return rows;
}

bool SaveList(const ListTable &list, const std::vector<QVariantList> &rows, TRowStamp *stamp) {
    return replaceRows(list.table, G().gProjectKey.where(), list.columns, rows, stamp);
}

void StampList(const ListTable &list, TRowStamp &stamp) {
    // rowid is added to the order so that rows sharing the list's order key still come in one
    // fixed sequence each time a stamp is taken.
    stamp.take(DM().ACN2, {QStringLiteral("SELECT * FROM ") + list.table + G().gProjectKey.where() +
                           QStringLiteral(" ORDER BY ") + list.order + QStringLiteral(", rowid")});
}

QStringList MatrixItems() {
    return ProjectCodeNameItems(QStringLiteral("MATRIXID"), QStringLiteral("NAME"),
                                QStringLiteral("MATRIXID"));
}

bool ReadMatrixZones(int matrixId, int &zones) {
    // zones is reset first, so a caller sees 0 whenever false comes back.
    zones = 0;
    if (!G().gProjectKey.isSet) return false;
    TQuery q(DM().ACN2);
    // Only the first matching row is read; its ZONESU is the count.
    RunSql(q, QStringLiteral("SELECT * FROM MATRIXID") + matrixWhere(matrixId), 'S');
    if (q.Eof()) return false;
    zones = FieldVarToInt(q.Value(QStringLiteral("ZONESU")));
    return true;
}

std::vector<TMatrixRates> LoadMatrixRates(int matrixId) {
    std::vector<TMatrixRates> rows;
    if (!G().gProjectKey.isSet) return rows;
    TQuery q(DM().ACN2);
    // rowid order gives the rows back in the order SaveMatrixRates inserted them.
    RunSql(q,
           QStringLiteral("SELECT * FROM MATRIXCELL") + matrixWhere(matrixId) +
               QStringLiteral(" ORDER BY rowid"),
           'S');
    for (; !q.Eof(); q.Next()) {
        TMatrixRates r;
        r.evaluation = FieldVarToInt(q.Value(QStringLiteral("YHYOUKA")));
        // Fills up[1..5] from the five UP columns; up[0] stays 0.
        ReadNumbered(r.up, QStringLiteral("UP"), 5,
                     [&q](const QString &column) { return FieldVarToFloat(q.Value(column)); });
        rows.push_back(r);
    }
    return rows;
}

void StampMatrixRates(int matrixId, TRowStamp &stamp) {
    // Both the matrix row and its cells are stamped, so a save is refused when either the matrix
    // or any of its rates changed since.
    stamp.take(DM().ACN2, {QStringLiteral("SELECT * FROM MATRIXID") + matrixWhere(matrixId),
                           QStringLiteral("SELECT * FROM MATRIXCELL") + matrixWhere(matrixId) +
                               QStringLiteral(" ORDER BY rowid")});
}

bool SaveMatrixRates(int matrixId, const std::vector<TMatrixRates> &rows, TRowStamp *stamp) {
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const TMatrixRates &r : rows) {
        // Each row is the matrix id, the evaluation, then the five zone rates in zone order, which
        // matches `columns` below: 7 values after the key.
        QVariantList row{matrixId, r.evaluation};
        for (int z = 1; z <= 5; ++z)
            row << r.up[z];
        values.push_back(row);
    }
    QStringList columns{QStringLiteral("MATRIXID"), QStringLiteral("YHYOUKA")};
    for (int z = 1; z <= 5; ++z)
        columns << NumberedColumn(QStringLiteral("UP"), z);
    return replaceRows(QStringLiteral("MATRIXCELL"), matrixWhere(matrixId), columns, values, stamp);
}
