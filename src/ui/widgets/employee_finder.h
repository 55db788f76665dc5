#pragma once
// Finding an employee by typing into an employee code box: while the user types, the listed
// employees whose code, employee number or name holds the typed text are offered in a list
// below the box; choosing one (a click, or Down/Up and Enter) puts its "code : name" into the
// box. The list is part of the window and never takes the focus, so the box keeps it and is
// left as any field is.

#include <QObject>

class QComboBox;
class QListView;
class QModelIndex;
class QSortFilterProxyModel;
class EmployeeGridModel;

class TEmployeeFinder : public QObject {
    Q_OBJECT
public:
    // Offers the employees `list` shows, in its order: the code, the employee number (column 2)
    // and the name (column 3) of each row. The list of offers is named "lstFind".
    TEmployeeFinder(QComboBox *box, EmployeeGridModel *list);

    QListView *offers() const { return m_offers; }

signals:
    // The user chose an employee offered; the box holds its "code : name".
    void chosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typed(const QString &text);
    void choose(const QModelIndex &index);
    void moveBy(int rows);
    void place();

    QComboBox *m_box;
    QSortFilterProxyModel *m_matches;
    QListView *m_offers;
};
