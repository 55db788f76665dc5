#pragma once
// TNX1100, the plot window: draws the chart last handed to it by a preparing screen (the
// analysis dialogs and the raise-curve design), with a panel of commands on its left. One
// window for the whole run; the preparing screens reach it through PlotWindow().
//
// The protocol with a preparing screen:
//   PrepareChart(chart, defaults)  when the screen's menu command prepares it;
//   PlotWindow()->handOver(screen, title, points)  after the screen has built the point set: the
//   window draws from the points handed over and writes them as the point set, with their
//   marks' positions, just after the chart is shown (one write instead of the rows and then
//   every row again; at 100,000 points each took about as long as drawing the chart);
//   the window's "後" shows the screen of the chart again, modally, as it was;
//   ChartScreenClosed(chart)  when the screen is closed with its "閉じる";
//   the window's "操作パネルに戻る" (backToMenu) closes both.

#include "plot_chart.h"
#include "records.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <utility>

class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class TFieldExits;
class TPlotCanvas;
class TNX1101;
class TNX1102;

// Starts work on a chart: it becomes the chart of the prepared screen (gChartCode), none is
// being handed over (gPlotChart 0; an open plot window keeps showing its own chart), the
// chart's six settings rows exist (created from `defaults` the first time) and are returned;
// the screen's changed flag is cleared.
TChartRows PrepareChart(int chart, const TMCHART &defaults);
// A preparing screen is being closed: the plot window closes when it shows that chart; a
// window showing another chart stays as it is, its "後" still reaching that chart's screen.
void ChartScreenClosed(int chart);

// A design point captured with the mouse on chart 1050: the X value and the amount in yen (to
// the nearest thousand) at a pixel of the plot.
struct DesignPointValue {
    int x = 0;
    qint64 yen = 0;
};
DesignPointValue DesignPointAt(const PlotGeometry &geometry, QPoint pixel);

class TNX1100 : public QWidget {
    Q_OBJECT
public:
    explicit TNX1100(QWidget *parent = nullptr);
    ~TNX1100() override;

    // Shows the chart prepared by `screen` (chart gChartCode) with its title in the caption:
    // the window is shown, opened and drawn, and the screen is closed. The points are read
    // from the point set stored in the database.
    void handOver(QDialog *screen, const QString &title);
    // The same with the point set the screen has just built: drawn from these points, and
    // written as the point set (replacing the one stored) once the chart has been shown.
    void handOver(QDialog *screen, const QString &title, std::vector<TDCHART> points);
    // Reads the line settings and the chart and draws it at the window's present size.
    void open();
    // Reads the chart's settings again and draws it with the point set handed over (the
    // "実　行" button).
    void execute();
    // Writes what the database does not yet hold of the chart shown: the point set handed over
    // with its marks' positions, or the marks' positions placed again. Writing 100,000 points
    // takes longer than drawing them, so the window writes them just after the picture has
    // been shown, and before anything reads them. False when the stored point set is not the
    // chart's (its write failed, with its message): its marks then lead to no employee.
    bool recordMarks();
    // Something of the chart shown waits to be written by recordMarks().
    bool writesPending() const { return m_pointSetPending || m_marksPending; }
    // Closes the preparing screen of the chart shown and the window.
    void backToMenu();

    const PlotChart &chart() const { return m_chart; }
    // The chart the window shows (its code, 1010..1050), 0 when it is closed.
    int shownChart() const { return m_handed.chart; }
    // The size the chart is laid out for (the window's size when it was opened).
    QSize chartSize() const { return m_size; }
    // The whole chart as a picture.
    QImage image() const;
    // The analysis result window of the chart shown ("分析評価結果"), made with the window.
    TNX1102 *resultWindow() const { return m_result; }

    // Prints the page of the chart on `printer` (the "印　刷" command after its print dialog):
    // the picture file of the sequence is written and the sequence moves on. False (and a
    // message) when the page could not be printed.
    bool printTo(QPrinter &printer);
    // The design points captured so far (chart 1050).
    const std::vector<DesignPointValue> &capturedPoints() const { return m_captured; }
    // The pop-up pages made since the chart was opened (hidden ones included).
    QList<TNX1101 *> popups() const;
    // Who point `index` of the chart is: employee code and name (shown when the mouse rests
    // on its mark).
    QString pointCaption(int index) const;

signals:
    // Captured points were stored as a design: the design screen shows its designs again.
    void designStored();

public slots:
    void btnExecClick();
    void btnPrintClick();
    void btnCopyClick();
    void btnBackClick();
    void btnImportClick();
    void btn1DltClick();
    // Fills the result window for the chart shown and shows it (the "分析評価結果" command).
    void showAnalysisResult();
    // "画像保存": the chart as a PNG picture or the printed page as a PDF file.
    void saveImageClick();
    void saveImage(bool pdf);
    // The pages of PopupMenu1 for the mark clicked last: 1 プロフィール .. 4 賃金情報.
    void openPopupPage(int page);
    // "マトリクス昇給": the band and role evaluation of the employee of the mark clicked last.
    void mnMatrixClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the window as its close box does.
    void keyPressEvent(QKeyEvent *event) override;
    // A maximised window is laid out for the size the window system gives it, which may come
    // after the chart was opened at the size asked for; a window the user sizes keeps the
    // layout of its chart.
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TPlotCanvas;
    // What a preparing screen hands over with its chart. The window keeps it for as long as it
    // shows the chart: the exchange variables are reset whenever another screen is prepared.
    struct HandedChart {
        int chart = 0;
        int fx = 0, fy = 0; // the X and Y item of chart 1050's designs
        std::array<QString, 6> yItemNames;
        int xMin = 0, xMax = 0, yMin = 0, yMax = 0; // changed by the range boxes
        // The range as computed by the screen from its data: the boxes accept it even where it
        // lies beyond the limits of the item, so that every point stays on the chart.
        int givenXMin = 0, givenXMax = 0, givenYMin = 0, givenYMax = 0;
        int xAverage = 0;
        double yAverage = 0.0;
    };

    void readChart();
    // Keeps the points of the point set's rows for drawing.
    void holdPoints(const std::vector<TDCHART> &rows);
    void showChart(QDialog *screen, const QString &title);
    // Takes the window's present size as the chart's and places the canvas and the panel.
    void layOut();
    void placeMarks();
    void mouseDownAt(Qt::MouseButton button, QPoint pixel);
    void markClicked(int index);
    void captureDesignPoint(QPoint pixel);
    int designNumber(bool tell);
    // The values the range boxes of axis 0..3 (X min, X max, Y min, Y max) accept.
    std::pair<int, int> axisLimits(int axis) const;
    bool axisExit(QLineEdit *edit, int axis);
    bool txtDispNoExit();
    void stepAxis(QLineEdit *edit, int axis, int step);
    void destroyPopups();
    QPoint windowPoint(int left, int top) const;

    TPlotCanvas *m_canvas = nullptr;
    QWidget *m_panel = nullptr;
    QLineEdit *m_txtXMin = nullptr;
    QLineEdit *m_txtXMax = nullptr;
    QLineEdit *m_txtYMin = nullptr;
    QLineEdit *m_txtYMax = nullptr;
    QLineEdit *m_txtDispNo = nullptr;
    QList<QWidget *> m_designControls; // shown for chart 1050 only
    TFieldExits *m_exits = nullptr;
    QMenu *m_popupMenu1 = nullptr; // a mark's menu
    QMenu *m_popupMenu2 = nullptr; // the window's right-button menu
    QString m_clickedLabel;        // the mark clicked last
    QList<QPointer<TNX1101>> m_popups;
    int m_popupCount = 0; // pop-up pages opened since the chart was opened
    int m_dispNo = 0;     // the drawing number last accepted
    std::vector<DesignPointValue> m_captured;
    HandedChart m_handed;
    PlotChart m_chart;
    QSize m_size;
    bool m_drawn = false;                    // the chart handed over was drawn
    std::vector<QString> m_names;            // the names of the chart's points
    // The points handed over or read for the chart shown, drawn again by each execution.
    std::vector<PlotPoint> m_heldPoints;
    bool m_pointsHeld = false;
    // The point set handed over, not yet written; and whether the stored point set is the
    // chart's (false after its write failed).
    std::vector<TDCHART> m_pointSetToWrite;
    bool m_pointSetPending = false;
    bool m_pointSetStored = true;
    // The marks' positions placed and not yet written to the point set.
    std::vector<TDCHART> m_marksToRecord;
    bool m_marksPending = false;
    QHash<int, QPointer<QDialog>> m_screens; // the preparing screen of each chart
    TNX1102 *m_result = nullptr;
};

// The plot window of the run (set by the main window when it creates it).
TNX1100 *PlotWindow();
void SetPlotWindow(TNX1100 *window);
