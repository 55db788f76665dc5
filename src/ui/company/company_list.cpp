/*
 * Lets the user pick a fiscal year and a company from a grid, then acts by the mode that prepare
 * stores in gEditMode. In register, modify or delete mode it opens the TNX0020 company screen; in
 * select mode it opens the project and stores the year and company in the UI settings for the next
 * prepare. The chosen company is held in m_selKco and its 1-based grid row in m_gridRow. Clicks,
 * keyboard moves, heading sorts and year changes update them, while m_syncingGrid stops the grid's
 * own selection signals from changing them during refills. The company screen's listChanged signal
 * makes the grid refill.
 */
#include "company_list.h"

#include "company_data.h"
#include "company_store.h"
#include "form_helpers.h"
#include "list_sort.h"
#include "message_seam.h"
#include "project.h"
#include "screen_kit.h"
#include "state.h"
#include "ui_settings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Grid columns: row number, company code, name and data path.
enum Column { ColNo = 0, ColCode = 1, ColName = 2, ColPath = 3 };

const QString kMsgNoCompany = QStringLiteral("企業コードが選択されていません。");
const QString kMsgNoSettings = QStringLiteral("企業マスターが存在しません。");
const QString kInfoText = QStringLiteral("2017～2018年度「株式会社ロメルタ」はサンプル企業です");
// The year list starts here unless the chosen year is earlier.
constexpr int kFirstListYear = 2004;

// The project opened last, kept between runs.
const QString kSettingsGroup = QStringLiteral("companyList");
const QString kKeyYear = QStringLiteral("year");
const QString kKeyCompany = QStringLiteral("company");

struct LastProject {
    int year = 0;
    int kco = 0;
};

// Missing values read as 0, so a year of 0 means nothing has been stored yet.
LastProject readLastProject() {
    const auto settings = UiSettings();
    settings->beginGroup(kSettingsGroup);
    return {settings->value(kKeyYear).toInt(), settings->value(kKeyCompany).toInt()};
}

void writeLastProject(int year, int kco) {
    const auto settings = UiSettings();
    settings->beginGroup(kSettingsGroup);
    settings->setValue(kKeyYear, year);
    settings->setValue(kKeyCompany, kco);
}

// Items are selectable but not editable, so the grid is read-only.
QTableWidgetItem *gridItem(const QString &text, Qt::Alignment align) {
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString cellText(const QTableWidget *grid, int row, int column) {
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Empty or non-numeric text, such as the blank row of an empty year, gives 0, which every caller
// treats as no company.
int intOrZero(const QString &text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

TNX0010::TNX0010(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TNX0010"));
    setWindowTitle(QStringLiteral("企業　選択"));
    setModal(true);

    // The year combo is editable and accepts up to four typed characters.
    m_cmbNendo = MakeCombo(this, "cmbNendo", true);
    LimitTypedLength(m_cmbNendo->lineEdit(), 4);
    m_cmbNendo->setMinimumWidth(90);

    m_grid = MakeRecordList(this, "StringGrid1",
                            {QString(), QStringLiteral("企業ｺｰﾄﾞ"), QStringLiteral("企　業　名"),
                             QStringLiteral("パス名")},
                            {40, 80, 250}, Qt::AlignCenter);

    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("Lbl_Info"));

    m_btnAdd = MakeButton(this, "btnAdd", QStringLiteral("登　録"));
    m_btnMnt = MakeButton(this, "btnMnt", QStringLiteral("修　正"));
    m_btnDlt = MakeButton(this, "btnDlt", QStringLiteral("削　除"));
    m_btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("年　　度"), this));
    yearRow->addWidget(m_cmbNendo);
    yearRow->addStretch();
    auto *buttons = ButtonRow({m_btnAdd, m_btnMnt, m_btnDlt, m_btnClose}, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(yearRow);
    layout->addWidget(new QLabel(QStringLiteral("企　　業"), this));
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_lblInfo);
    layout->addLayout(buttons);

    connect(m_btnAdd, &QPushButton::clicked, this, &TNX0010::btnAddClick);
    connect(m_btnMnt, &QPushButton::clicked, this, &TNX0010::btnMntClick);
    connect(m_btnDlt, &QPushButton::clicked, this, &TNX0010::btnDltClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TNX0010::btnCloseClick);
    // Sorting by a heading keeps the chosen company chosen.
    SortByHeading(m_grid, ColNo);
    // Rows move under a sort, so the code chosen before the click is looked up again and its row
    // chosen anew. The selection is cleared under the sync guard, so clearing it chooses nothing.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        const int kco = m_selKco;
        const bool syncing = m_syncingGrid;
        m_syncingGrid = true;
        m_grid->clearSelection();
        m_syncingGrid = syncing;
        chooseCompany(kco);
    });
    connect(m_grid, &QTableWidget::cellClicked, this, &TNX0010::StringGrid1Click);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TNX0010::StringGrid1DblClick);
    // Enter in the grid opens the company instead of moving on.
    m_grid->installEventFilter(this);
    // Keyboard moves choose the company of the new current row; programmatic moves made under
    // m_syncingGrid do not.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (!m_syncingGrid) StringGrid1Click(row, column);
    });
    // Only the user's own changes count: a picked item chooses the year, typed text does not.
    connect(m_cmbNendo, &QComboBox::activated, this, [this] {
        m_yearTyped = false;
        cmbNendoChange();
    });
    connect(m_cmbNendo->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_yearTyped = true;
        cmbNendoChange();
    });

    // One company screen is created and reused for every open.
    m_companyData = new TNX0020(this);
    connect(m_companyData, &TNX0020::listChanged, this, &TNX0010::refill);
    InstallEnterMovesFocus(this);
}

void TNX0010::prepare(ListMode mode, int year) {
    ProjectState &g = G();
    g.gEditMode = static_cast<int>(mode);
    // Register forgets any open company by zeroing gCorpOpen.
    if (mode == ListMode::Register) g.gCorpOpen = 0;

    // The caption of the list and of the mode's button.
    const struct {
        ListMode mode;
        const char *title;
        QPushButton *button;
        const char *caption;
    } modes[] = {{ListMode::Register, "企業　登録", m_btnAdd, "登録"},
                 {ListMode::Modify, "企業　変更", m_btnMnt, "修正"},
                 {ListMode::Delete, "企業　削除", m_btnDlt, "削除"},
                 {ListMode::Select, "企業　選択", m_btnAdd, "選択"}};
    // Only the entry for the current mode applies; Register and Select both caption m_btnAdd.
    for (const auto &m : modes) {
        if (m.mode != mode) continue;
        setWindowTitle(QString::fromUtf8(m.title));
        m.button->setText(QString::fromUtf8(m.caption));
    }
    m_btnAdd->setEnabled(mode == ListMode::Register || mode == ListMode::Select);
    m_btnMnt->setEnabled(mode == ListMode::Modify);
    m_btnDlt->setEnabled(mode == ListMode::Delete);

    // A stored year takes precedence over the year passed in.
    const LastProject last = readLastProject();
    const int chosen = last.year > 0 ? last.year : year;
    g.gNendo = chosen;
    {
        // Signals are blocked so that refilling the combo does not run cmbNendoChange.
        const QSignalBlocker quiet(m_cmbNendo);
        m_cmbNendo->clear();
        // The range runs from the earlier of kFirstListYear and the chosen year to the later of
        // year + 1 and the chosen year, so the chosen year is always listed.
        for (int y = std::min(kFirstListYear, chosen); y <= std::max(year + 1, chosen); ++y)
            m_cmbNendo->addItem(QString::number(y));
        const QString current = QString::number(chosen);
        m_cmbNendo->setCurrentIndex(m_cmbNendo->findText(current));
        m_cmbNendo->setEditText(current);
    }
    refill();
    // The remembered company is chosen only outside register mode, and only if this year's grid
    // lists it.
    if (last.year > 0 && mode != ListMode::Register) chooseCompany(last.kco);
}

void TNX0010::refill() {
    setFixedSize(560, 420);
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("企業ｺｰﾄﾞ"),
                                       QStringLiteral("企　業　名"), QStringLiteral("パス名")});
    m_grid->setColumnWidth(ColNo, 40);
    m_grid->setColumnWidth(ColCode, 80);
    m_grid->setColumnWidth(ColName, 250);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // A refill forgets typed year text and puts the chosen row back to the first.
    m_yearTyped = false;
    m_gridRow = 1;
    fillGrid();
    m_lblInfo->setText(kInfoText);
}

void TNX0010::fillGrid() {
    const ProjectState &g = G();
    const std::vector<CompanyIndexRow> companies = CompaniesOfYear(g.gNendo);
    // The guard keeps setCurrentCell and row changes during the fill from choosing a company.
    m_syncingGrid = true;
    m_grid->clearContents();
    m_grid->horizontalHeader()->setSortIndicatorShown(false); // listed in code order again
    // An empty year still shows one blank row, and clicks on it are ignored.
    m_grid->setRowCount(std::max(static_cast<int>(companies.size()), 1));
    int row = 0;
    for (const CompanyIndexRow &c : companies) {
        auto *no = gridItem(QString::number(row + 1), Qt::AlignHCenter);
        no->setFlags(Qt::ItemIsEnabled);
        no->setBackground(palette().button());
        m_grid->setItem(row, ColNo, no);
        m_grid->setItem(row, ColCode, gridItem(QString::number(c.kco), Qt::AlignRight));
        m_grid->setItem(row, ColName, gridItem(c.kna, Qt::AlignLeft));
        // The path column always shows the data directory.
        m_grid->setItem(row, ColPath, gridItem(g.gDataPath, Qt::AlignLeft));
        ++row;
    }
    selectGridRow(1);
    m_syncingGrid = false;
    // m_maxKco is the base for a new company's code.
    m_maxKco = HighestCompanyCode();

    // Until the user clicks another row, the first company is the chosen one.
    if (g.gEditMode != static_cast<int>(ListMode::Register)) {
        m_gridRow = 1;
        m_selKco = intOrZero(cellText(m_grid, 0, ColCode));
    }
}

void TNX0010::selectGridRow(int gridRow) {
    // Rows are 1-based and out-of-range rows are ignored. The earlier guard value is restored, so
    // a nested call keeps an outer guard on.
    if (gridRow < 1 || gridRow > m_grid->rowCount()) return;
    const bool syncing = m_syncingGrid;
    m_syncingGrid = true;
    m_grid->setCurrentCell(gridRow - 1, ColCode);
    m_grid->selectRow(gridRow - 1);
    m_syncingGrid = syncing;
}

// Chooses the row of company kco when the grid lists it; the chosen row stays otherwise.
void TNX0010::chooseCompany(int kco) {
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // Code 0 matches no row.
        if (kco == 0 || intOrZero(cellText(m_grid, row, ColCode)) != kco) continue;
        selectGridRow(row + 1);
        m_gridRow = row + 1;
        m_selKco = kco;
        return;
    }
}

void TNX0010::StringGrid1Click(int row, int column) {
    // The number column does not count as a data cell.
    const bool dataCell =
        row >= 0 && row < m_grid->rowCount() && column >= ColCode && column <= ColPath;
    const QString code = dataCell ? cellText(m_grid, row, ColCode) : QString();
    const QString name = dataCell ? cellText(m_grid, row, ColName) : QString();
    const QString path = dataCell ? cellText(m_grid, row, ColPath) : QString();
    // A click on the number column or on a blank row keeps the previous choice and moves the
    // cursor back to it.
    if (!dataCell || (code.isEmpty() && name.isEmpty() && path.isEmpty())) {
        // The cursor stays on the row that is chosen.
        if (row >= 0) selectGridRow(m_gridRow);
        return;
    }
    m_gridRow = row + 1;
    m_selKco = intOrZero(code);
}

void TNX0010::StringGrid1DblClick(int row, int column) {
    StringGrid1Click(row, column);
    // Only a row that holds a company opens it.
    if (row < 0 || m_gridRow != row + 1 || intOrZero(cellText(m_grid, row, ColCode)) == 0) return;
    // A new company is registered with its button only.
    const auto mode = static_cast<ListMode>(G().gEditMode);
    if (mode == ListMode::Select)
        btnAddClick();
    else if (mode == ListMode::Modify)
        btnMntClick();
    else if (mode == ListMode::Delete)
        btnDltClick();
}

bool TNX0010::eventFilter(QObject *watched, QEvent *event) {
    // Enter acts as a double-click on the current row; returning true keeps the key from going
    // further.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StringGrid1DblClick(m_grid->currentRow(), ColCode);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNX0010::cmbNendoChange() {
    ProjectState &g = G();
    // gNendo is zeroed first, so while the year text is typed or matches no item, the add, modify
    // and delete buttons do nothing.
    g.gNendo = 0;
    const int index = m_cmbNendo->currentIndex();
    if (m_yearTyped || index < 0 || m_cmbNendo->itemText(index) != m_cmbNendo->currentText())
        return;
    bool ok = false;
    const int year = m_cmbNendo->itemText(index).trimmed().toInt(&ok);
    if (!ok) return;
    g.gNendo = year;
    fillGrid();
}

void TNX0010::btnAddClick() {
    ProjectState &g = G();
    // Modify and delete modes use their own buttons, and a year must be chosen.
    if (g.gEditMode == 2 || g.gEditMode == 3 || g.gNendo == 0) return;
    if (g.gEditMode == static_cast<int>(ListMode::Register)) {
        // A new company gets the highest code of all years + 1.
        g.gKco = m_maxKco + 1;
        openCompanyData(1);
        return;
    }
    selectCompany();
}

void TNX0010::selectCompany() {
    if (m_selKco == 0) {
        ShowMessage(kMsgNoCompany);
        return;
    }
    // When the project does not open, the message is shown and the dialog stays open.
    if (!OpenProject(m_selKco, G().gNendo)) {
        ShowMessage(kMsgNoSettings);
        return;
    }
    // The year and company are stored only after a successful open, and the dialog accepts before
    // projectOpened is emitted.
    writeLastProject(G().gNendo, m_selKco);
    QDialog::accept();
    emit projectOpened();
}

void TNX0010::btnMntClick() {
    ProjectState &g = G();
    // A chosen company and a chosen year are both needed.
    if (g.gEditMode != 2 || g.gNendo == 0 || m_selKco == 0) return;
    g.gKco = m_selKco;
    openCompanyData(2);
}

void TNX0010::btnDltClick() {
    // Without a chosen company there is nothing to delete.
    if (G().gEditMode != 3 || G().gNendo == 0 || m_selKco == 0) return;
    openCompanyData(3);
}

void TNX0010::openCompanyData(int mode) {
    // Register passes the new code from gKco; modify and delete pass the chosen company.
    const int code = mode == 1 ? G().gKco : m_selKco;
    m_companyData->prepare(mode, code, G().gNendo);
}

void TNX0010::btnCloseClick() {
    ProjectState &g = G();
    // With no company code, the mode and the open flag are reset.
    if (g.gKco == 0) {
        g.gEditMode = 0;
        g.gKco = 0;
        g.gCorpOpen = 0;
    } else if (g.gCorpOpen == 1) {
        // The open project stays open: the year and code describe it again, not the year
        // browsed or the company changed in the list.
        const ProjectKey &key = g.gProjectKey;
        if (key.isSet) {
            g.gKco = key.kco;
            g.gNendo = key.nendo;
        }
    }
    QDialog::reject();
}

void TNX0010::reject() {
    // Escape and the window's close button run the same steps as the close button.
    btnCloseClick();
}
