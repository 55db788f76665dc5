/*
 * Turns a view grid into one workbook sheet and writes it to the CSV folder. Each cell takes the
 * grid's text, or a label's text when the cell text is empty. The title, the year and company line
 * and the caller's captions head the sheet, and the grid's fixed rows and columns become the
 * sheet's head rows and frozen columns.
 */
#include "grid_workbook.h"

#include "csv_file.h"

#include "csv_text.h"
#include "message_seam.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"
#include "view_grid.h"

#include <QLabel>

XlsxSheet ViewGridSheet(const TViewGrid &grid, const QString &title, const QStringList &captions) {
    const ProjectState &g = G();
    XlsxSheet sheet;
    sheet.name = title;
    sheet.captions =
        QStringList{title, NendoText(g.gReki, g.gNendo) + QStringLiteral(" 年度　：　") + g.gKna} +
        captions;
    for (int r = 0; r < grid.rowCount(); ++r) {
        XlsxRow row;
        for (int c = 0; c < grid.columnCount(); ++c) {
            QString text = grid.cellText(r, c);
            if (text.isEmpty())
                if (const auto *label = qobject_cast<const QLabel *>(grid.cellWidget(r, c)))
                    text = label->text();
            row.push_back(XlsxCellFromShown(text));
        }
        sheet.rows.push_back(std::move(row));
    }
    sheet.headRows = grid.fixedRows();
    sheet.frozenColumns = grid.fixedColumns();
    return sheet;
}

QString GridWorkbookPath(const QString &title) {
    return G().gAppPath + QStringLiteral("CSV/") + title + QStringLiteral(".xlsx");
}

void WriteGridWorkbook(const TViewGrid &grid, const QString &title, const QStringList &captions) {
    if (!AskCsvFolderOutput(title)) return;
    XlsxNotice notice;
    {
        TBusyCursor busy;
        notice = WriteXlsxFile(GridWorkbookPath(title), {ViewGridSheet(grid, title, captions)},
                               CsvFolderDone(title));
    }
    ShowMessage(notice.text, QString(), notice.icon);
}
