#pragma once
// The gender pay gap disclosure as a printed page (through the report engine), as a CSV file
// and as an Excel workbook: title, company, fiscal year, the table of the three groups with its
// note, the explanation, and the breakdowns by grade and age band.

#include "pay_gap.h"
#include "xlsx_file.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TReportEngine;

// The headings of every table of the disclosure.
QStringList PayGapHeadings();
// A table row as shown and printed: label, men, women, their averages, the ratio.
QStringList PayGapRowTexts(const TPayGapRow &row, bool converted);

// The template and work file under the program's Report folder.
QString PayGapTemplatePath(const QString &reportDir);
QString PayGapWorkFilePath(const QString &reportDir);
// Lays the disclosure out on the engine's pages and ends the document; returns the work file's
// path. Throws TReportError when the engine fails.
QString LayOutPayGapReport(TReportEngine &engine, const QString &reportDir,
                           const TPayGapResult &result, const QString &explanation,
                           const QString &yearText, const QString &company, const QDate &today);

// The CSV file: gAppPath + "CSV/男女の賃金の差異.CSV".
QString PayGapCsvPath();
// The file's content before encoding, CR LF ends: the heading line and the three groups, the
// note, the explanation, then each breakdown under its own heading line.
QString PayGapCsvText(const TPayGapResult &result, const QString &explanation,
                      const QString &yearText, const QString &company);
// The workbook beside the CSV file.
QString PayGapXlsxPath();
// The CSV file's lines as a sheet, from the same texts (labels as texts, headcounts, average
// wages and ratios as the numbers shown): the title, year and company above the heading, the
// explanation with its line breaks in one cell, the breakdown headings bold.
XlsxSheet PayGapSheet(const TPayGapResult &result, const QString &explanation,
                      const QString &yearText, const QString &company);
