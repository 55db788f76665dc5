// The raise input's list of employees and the steps through it: choosing a row, the first,
// previous, next and last buttons and the grade filter, each asking first when the employee
// shown has changes not saved yet.

#include "raise_input.h"

#include "employee_grid.h"
#include "employee_store.h"
#include "form_helpers.h"
#include "raise_page.h"
#include "screen_kit.h"
#include "tdm.h"
#include "utilities.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Where the user goes when another employee is chosen in the list or the code box.
const QString kLeavingForChosen = QStringLiteral("選択した社員　へ。");
constexpr int kNameColumn = 3;

// The cells of one employee's list row.
QStringList listCells(int n, const EmployeeListRow &e) {
    const bool numbered = !e.scot.isEmpty();
    return {QString::number(n),
            QString::number(e.sco),
            e.scot,
            e.sna,
            QString::number(numbered ? YearsSince(e.seihi) : 0),
            QString::number(numbered && e.nyuhi != 0 ? YearsSince(e.nyuhi) : 0),
            ShortestNumText(e.tritsu),
            e.toukyu,
            e.ntoukyu,
            e.gouhou,
            e.ngouhou,
            e.mco != 0 ? NamePart(MarkText(e.mco)) : QString()};
}

} // namespace

int TNX3010::listedCount() const {
    return m_grid->rowCount();
}

void TNX3010::fillList(const std::vector<EmployeeListRow> &employees) {
    std::vector<EmployeeGridModel::Row> rows;
    rows.reserve(employees.size());
    int n = 0;
    for (const EmployeeListRow &e : employees)
        rows.push_back({e.sco, listCells(++n, e)});
    m_firstCode = rows.empty() ? 0 : rows.front().sco;
    m_lastCode = rows.empty() ? 0 : rows.back().sco;
    m_txtLastNo->setText(rows.empty() ? QString() : QString::number(rows.size()));
    if (rows.empty()) m_txtCureentNo->clear();
    m_row = 0;
    m_grid->setRows(std::move(rows));
}

void TNX3010::loadList() {
    const int failures = DM().ACN2.failures();
    fillList(ListEmployees(m_gradeFilter));
    // A list that could not be read (a locked file, a lost server) says so when it is read;
    // an employee missing from it is then not reported as missing from the database.
    m_listUnread = DM().ACN2.failures() != failures;
}

void TNX3010::chooseRow(int row) {
    // The list keeps showing the employee whose change the user went back to.
    if (stayBeforeChoosing(row)) {
        m_grid->setCurrentRowQuietly(m_row);
        return;
    }
    StringGrid1Click(row);
}

void TNX3010::StringGrid1Click(int row) {
    if (row < 1 || row > m_grid->rowCount()) return;
    m_row = row;
    m_sco = m_grid->codeAt(row);
    m_grid->setCurrentRowQuietly(row);
    m_grid->setHighlight(true);
    m_txtCureentNo->setText(QString::number(row));
    m_cmbWorkerCode->setEditText(QString::number(m_sco));
    m_txtWorkerName->setText(m_grid->cellAt(row, kNameColumn));
    loadEmployee();
    m_changes->clear();
}

// Asks before another employee than the one shown is chosen; true to stay.
bool TNX3010::stayBeforeChoosing(int row) {
    return m_grid->codeAt(row) != m_sco && confirmStay(kLeavingForChosen);
}

// --- Navigation and the grade filter ----------------------------------------------------------

// Asks before unsaved changes are dropped; true to stay (on the first page, in the new band).
bool TNX3010::confirmStay(const QString &leaving) {
    if (!m_changes->changed() || !AskStayOnChangedData(leaving)) return false;
    m_tabs->setCurrentIndex(MatrixPage);
    m_cmbNewBAND->setFocus();
    return true;
}

void TNX3010::focusPage() {
    if (m_tabs->currentIndex() == MatrixPage)
        m_cmbNewBAND->setFocus();
    else
        m_page->raise(1)->setFocus();
}

void TNX3010::goToRow(int row, bool focus) {
    if (row < 1 || row > m_grid->rowCount()) return;
    StringGrid1Click(row);
    if (focus) focusPage();
    m_changes->clear();
}

void TNX3010::btnFirstClick() {
    if (confirmStay(QStringLiteral("最初のデータ　へ。"))) return;
    goToRow(m_grid->rows()->rowOfCode(m_firstCode), true);
}

void TNX3010::btnBackClick() {
    if (confirmStay(QStringLiteral("前のデータ　へ。"))) return;
    if (m_sco == 0 || m_row == 0) {
        goToRow(m_grid->rows()->rowOfCode(m_firstCode), true);
        return;
    }
    if (m_sco == m_firstCode) return;
    goToRow(m_row - 1, true);
}

void TNX3010::btnNextClick() {
    if (confirmStay(QStringLiteral("次のデータ　へ。"))) return;
    if (m_sco == 0 || m_row == 0) {
        goToRow(m_grid->rows()->rowOfCode(m_lastCode), true);
        return;
    }
    if (m_sco == m_lastCode) return;
    goToRow(m_row + 1, true);
}

void TNX3010::btnLastClick() {
    if (confirmStay(QStringLiteral("最後のデータ　へ。"))) return;
    goToRow(m_grid->rows()->rowOfCode(m_lastCode), false);
}

void TNX3010::optTokyuClick(int grade) {
    if (confirmStay(QStringLiteral("元のデータ　へ。"))) {
        m_grades->setGrade(m_gradeFilter);
        return;
    }
    clearFields();
    m_txtCureentNo->clear();
    m_cmbWorkerCode->setFocus();
    m_gradeFilter = grade;
    m_grades->setGrade(grade);
    loadList();
    StringGrid1Click(1);
    m_changes->clear();
}
