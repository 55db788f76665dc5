#pragma once
// What a form read of the rows it saves, so that its save can tell whether another user
// changed them in the meantime (several programs may work on one company on the server, or
// on one set of files).
//
// A stamp is a fingerprint of the rows some SELECTs return: taken when the form loads, read
// again by the save inside its transaction before it writes anything. When the rows differ,
// the save writes nothing and says so; the form then offers to load the rows again. After the
// save wrote, the stamp reads the rows once more inside the same transaction, so the form's
// next save compares against what this save stored, in the form the database returns it.
//
// No row at all is a state like any other: a form showing a new key stamps "no row", and a
// row another user inserted under that key meanwhile is a change.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConnection;

class TRowStamp {
public:
    // Reads the rows of `queries` on `connection` and keeps their fingerprint. Each query
    // must return its rows in a fixed order.
    void take(TConnection &connection, const QStringList &queries);
    // Forgets the rows: a save checks nothing.
    void clear();
    bool isTaken() const { return m_connection != nullptr; }
    // Number of rows the queries returned when the stamp was taken.
    int rowsRead() const { return m_rows; }

    // Inside the save's transaction, before it writes: true when the rows are still those
    // stamped (or nothing was stamped). False when they changed (conflicted() is true then) or
    // could not be read (the failure has been shown).
    bool check();
    // The last check found the rows changed by someone else.
    bool conflicted() const { return m_conflicted; }

    // Commits `transaction` (ScopedTransaction, BothDatabasesTransaction) after the save wrote;
    // once committed, the rows as stored become the stamped ones.
    template <typename Transaction> bool commit(Transaction &transaction) {
        if (!isTaken()) return transaction.commit();
        int rows = 0;
        QByteArray written;
        if (!read(written, rows)) return false; // the transaction rolls back
        if (!transaction.commit()) return false;
        m_fingerprint = written;
        m_rows = rows;
        return true;
    }

private:
    bool read(QByteArray &fingerprint, int &rows) const;

    TConnection *m_connection = nullptr;
    QStringList m_queries;
    QByteArray m_fingerprint;
    int m_rows = 0;
    bool m_conflicted = false;
};

// A stored value as the fingerprint holds it: NULL as the empty text, a number as its
// shortest decimal text whatever type the engine returns it in (an integer 5 and a real 5.0
// are one value, a real 217.2 reads "217.2"), other values as their text.
QString StampText(const QVariant &value);

// Checks `stamp` inside a save's transaction: a save given no stamp checks nothing.
inline bool StampHolds(TRowStamp *stamp) {
    return !stamp || stamp->check();
}
// Commits a save's transaction, renewing `stamp` when there is one.
template <typename Transaction> bool CommitStamped(Transaction &transaction, TRowStamp *stamp) {
    return stamp ? stamp->commit(transaction) : transaction.commit();
}
