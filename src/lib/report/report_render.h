#pragma once
// Drawing the pages of a work file: one function draws a page onto any QPainter (the preview,
// the printer, a PDF file), and one sends every page of a work file to a paged device.

#include "work_file.h"

#include <QRectF>
#include <functional>

class QPagedPaintDevice;
class QPainter;

// Draws a page into `target` (painter coordinates); the page is scaled to fill it. The
// painter's state is kept.
void RenderReportPage(QPainter &painter, const TWorkFileInfo &info, const TReportPage &page,
                      const QRectF &target);

// The paper of a work file: its size and orientation, no margins.
class QPageLayout;
QPageLayout ReportPageLayout(const TWorkFileInfo &info);

// Told after each page of a job of pages is drawn: the pages done so far (1, 2, ...) and the
// pages of the job. Returning false stops the job there; the pages after it are not drawn.
using PageProgress = std::function<bool(int done, int count)>;

// How a job of pages ended: every page drawn, stopped by its PageProgress (not an error), or
// failed with an error.
enum class PagesOutcome { Done, Stopped, Failed };

// Draws pages first..last (1-based) of an open work file onto a printer or PDF writer, one
// device page each; the device's page layout is set to the report's paper first. Failed with
// `error` when a page cannot be read or the device cannot be painted on. Stopped by `progress`,
// the device is ended with the pages drawn so far (a printer's job is aborted by the caller in
// `progress`, where the printer allows that).
PagesOutcome PaintWorkFile(TWorkFileReader &reader, QPagedPaintDevice &device, int first, int last,
                           QString &error, const PageProgress &progress = {});

// Writes every page of a work file to a PDF file. The file is written beside the target under
// a temporary name and replaces it only when every page was written: a failure or a stop
// leaves no file at the target and an earlier file of that name as it was.
PagesOutcome WriteWorkFilePdf(const QString &workFile, const QString &pdfPath, QString &error,
                              const PageProgress &progress = {});
