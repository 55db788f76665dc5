/*
 * Builds and shows the band detail table from gBandTbl2. prepare() sizes the grid to the number of
 * bands and to the largest zone count any band has, then writes the caption rows and columns and
 * fills one column per band. It ends by fitting the window to the grid within the screen.
 * prepare() must run before the dialog is shown, because the grid is empty until it does. The copy
 * button places a picture of the whole dialog on the clipboard, and the workbook button writes the
 * grid exactly as it stands.
 */
#include "band_list.h"

#include "csv_text.h"
#include "form_helpers.h"
#include "grid_workbook.h"
#include "records.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"
#include "view_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Two caption columns (zone, lower/upper) and three caption rows (heading, band name, base
// wage); then one column per band and two rows per zone.
constexpr int kFixedColumns = 2;
// Heading, band name and base wage rows come before the first zone's rows.
constexpr int kFixedRows = 3;
constexpr int kCaptionWidth = 70;
constexpr int kBandWidth = 100;
// ZoneSu is clamped to 0..5, so a zone number is always a valid index into kZoneNames. Entry 0 of
// kZoneNames is empty, so that zone z reads kZoneNames[z] directly.
constexpr int kMaxZones = 5;

const QString kZoneNames[kMaxZones + 1] = {
    QString(),
    QStringLiteral("ゾーンⅠ"),
    QStringLiteral("ゾーンⅡ"),
    QStringLiteral("ゾーンⅢ"),
    QStringLiteral("ゾーンⅣ"),
    QStringLiteral("ゾーンⅤ"),
};

} // namespace

QString BandListAmount(Yen amount) {
    // A zero amount gives an empty cell, so a missing base wage or a zone lower limit of 0 shows
    // nothing.
    return amount == 0 ? QString() : FormatAmount(amount);
}

TfrmBandList::TfrmBandList(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBandList"));
    setWindowTitle(QStringLiteral("バンド明細"));

    m_grid = new TViewGrid(this);
    m_btnCopy = MakeButton(this, "btnCopy", QStringLiteral("コピー"));
    m_btnExcel = MakeButton(this, "btnExcel", kExcelButton);
    m_btnClose = MakeButton(this, "btnClose", QStringLiteral("閉じる"));
    connect(m_btnCopy, &QPushButton::clicked, this, &TfrmBandList::btnCopyClick);
    connect(m_btnExcel, &QPushButton::clicked, this, &TfrmBandList::btnExcelClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmBandList::btnCloseClick);

    auto *buttons = ButtonRow({m_btnCopy, m_btnExcel, m_btnClose});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    InstallEnterMovesFocus(this);
}

// Example: two bands with ZoneSu 3 and 7 give zones = max(3, clamp(7) = 5) = 5. The grid then has
// 2 * 5 + 3 = 13 rows and 2 + 2 = 4 columns.
void TfrmBandList::prepare() {
    const std::vector<TBANDM2> &bands = G().gBandTbl2.Bands;
    const int bandCount = static_cast<int>(bands.size());
    int zones = 0;
    for (const TBANDM2 &band : bands)
        zones = std::max(zones, std::clamp(band.ZoneSu, 0, kMaxZones));

    std::vector<int> widths(kFixedColumns, kCaptionWidth);
    // The two caption columns get kCaptionWidth, and every band column gets kBandWidth.
    widths.resize(kFixedColumns + bandCount, kBandWidth);
    m_grid->build(2 * zones + kFixedRows, widths, kFixedRows, kFixedColumns);

    // The top-left 2×2 block is one blank cell. The band-name heading spans row 0 across all band
    // columns.
    m_grid->merge(0, 0, 2, kFixedColumns);
    m_grid->setCell(0, kFixedColumns, QStringLiteral("バンド名称"));
    m_grid->merge(0, kFixedColumns, 1, bandCount);
    m_grid->setCell(2, 0, QStringLiteral("ゾーン番号"));
    m_grid->setCell(2, 1, QStringLiteral("基準額"));
    for (int z = 1; z <= zones; ++z) {
        // Each zone takes two rows: zone 1 uses rows 3 and 4, and zone 2 uses rows 5 and 6.
        const int row = kFixedRows + 2 * (z - 1);
        m_grid->setCell(row, 0, kZoneNames[z]);
        m_grid->merge(row, 0, 2, 1);
        m_grid->setCell(row, 1, QStringLiteral("下限"));
        m_grid->setCell(row + 1, 1, QStringLiteral("上限"));
    }

    for (int i = 0; i < bandCount; ++i) {
        const TBANDM2 &band = bands[i];
        const int column = kFixedColumns + i;
        m_grid->setCell(1, column, band.BandName);
        m_grid->setCell(2, column, BandListAmount(band.Kijun), TViewGrid::Kind::Figure);
        // A zone the band does not have (upper limit 0) stays empty.
        for (int z = 1; z <= zones; ++z) {
            if (band.ZoneJyogen[z] == 0) continue;
            const int row = kFixedRows + 2 * (z - 1);
            // Even where the upper limit is set, a lower limit of 0 still shows empty through
            // BandListAmount.
            m_grid->setCell(row, column, BandListAmount(band.ZoneKagen[z]));
            m_grid->setCell(row + 1, column, BandListAmount(band.ZoneJyogen[z]));
        }
    }

    // The window fits the grid; many bands scroll sideways within the screen, with room for
    // the scroll bar.
    layout()->activate();
    // The layout is activated first so that contentSize reflects the built grid.
    const QSize grid = m_grid->contentSize();
    // The height adds the button row. The fixed 24 and 40 leave room for the margins.
    QSize preferred(grid.width() + 24, grid.height() + m_btnClose->sizeHint().height() + 40);
    QSize room = kScreenBudget;
    // The room is the smaller of kScreenBudget and the primary screen's available area. It is
    // kScreenBudget alone when there is no screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        room = room.boundedTo(screen->availableGeometry().size());
    // A grid wider than the room gets a horizontal scroll bar, so the height grows by that bar's
    // extent to keep every row visible.
    if (preferred.width() > room.width())
        preferred.rheight() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The window is never narrower than 360.
    SizeToFit(this, preferred.expandedTo(QSize(360, 0)));
    m_btnClose->setFocus();
}

void TfrmBandList::btnCopyClick() {
    // grab() captures the whole dialog, buttons included, not just the grid.
    QApplication::clipboard()->setImage(grab().toImage());
}

// The table as shown, named after the window's caption.
void TfrmBandList::btnExcelClick() {
    WriteGridWorkbook(*m_grid, windowTitle(), {});
}

void TfrmBandList::btnCloseClick() {
    reject();
}
