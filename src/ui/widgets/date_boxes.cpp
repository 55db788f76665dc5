/*
 * A row widget for one date. It has an era combo box, or a "西暦" label shown in its place, followed
 * by year, month and day edits. setEras chooses which of the era box and the label is visible.
 * showYmd splits a yyyymmdd value with SplitDate into the boxes. readYmd first asks yearRefusal,
 * then joins the boxes back with JoinDate. gReki == 0 is read as the western calendar in both
 * showYmd and yearRefusal.
 */
#include "date_boxes.h"

#include "records.h"
#include "screen_kit.h"
#include "state.h"
#include "utilities.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TDateBoxes::TDateBoxes(QWidget *parent, const char *eraName, const char *yearName,
                       const char *monthName, const char *dayName, int boxWidth)
    : QWidget(parent) {
    m_era = MakeCombo(this, eraName, false);
    m_western = new QLabel(QStringLiteral("西暦"), this);
    m_western->setObjectName(QLatin1String(yearName) + QStringLiteral("Calendar"));
    // The label stays hidden until setEras decides which calendar is shown.
    m_western->hide();
    // Four places: a western year is typed whole; the year check refuses what does not fit.
    m_year = MakeEdit(this, yearName, 4, Align::Right);
    m_month = MakeEdit(this, monthName, 2, Align::Right);
    m_day = MakeEdit(this, dayName, 2, Align::Right);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_era);
    row->addWidget(m_western);
    // Each part box gets the fixed width and is followed by its unit caption.
    for (auto [box, unit] : {std::pair{m_year, "年"}, {m_month, "月"}, {m_day, "日"}}) {
        box->setFixedWidth(boxWidth);
        row->addWidget(box);
        row->addWidget(new QLabel(QString::fromUtf8(unit), this));
    }
    row->addStretch();
}

void TDateBoxes::setEras(const QStringList &names, int current, bool visible) {
    m_era->clear();
    m_era->addItems(names);
    // Exactly one of the era box and the "西暦" label is visible after this.
    m_era->setCurrentIndex(current);
    m_era->setVisible(visible);
    m_western->setVisible(!visible);
}

void TDateBoxes::showYmd(int ymd, int eraIndexWhenMissing) {
    TYMD d;
    d.Ymd = QString::number(ymd);
    SplitDate(d);
    const int era = m_era->findText(d.Era);
    // If the split era is not among the items, the fallback index is used. The default of -1
    // leaves no era selected.
    m_era->setCurrentIndex(era >= 0 ? era : eraIndexWhenMissing);
    const bool western = G().gReki == 0;
    // Example: 19250401 in the western calendar shows "1925". A ymd of 0 or one with fewer than 8
    // digits falls back to the split year.
    m_year->setText(western && ymd >= 10000000 && d.Ymd.size() == 8 ? d.Ymd.left(4) : d.Year);
    m_month->setText(d.Month);
    m_day->setText(d.Day);
}

QString TDateBoxes::yearRefusal() const {
    bool ok = false;
    const int year = m_year->text().trimmed().toInt(&ok);
    // A box with no number is not refused here, so the screen's own number check reports it.
    if (!ok || year < 0) return {};
    if (G().gReki != 0)
        return year <= 99 ? QString() : QStringLiteral("元号の年を２桁以内で入力してください。");
    // For example, 25 and 2024 fit, while 123 is refused.
    if (year <= 99 || (year >= 1000 && year <= 9999)) return {};
    return QStringLiteral("西暦の年を４桁で入力してください。");
}

bool TDateBoxes::readYmd(int &ymd) const {
    // A refused year makes the read fail before any joining is tried.
    if (!yearRefusal().isEmpty()) return false;
    TYMD d;
    d.Era = m_era->currentText();
    d.Year = m_year->text().trimmed();
    d.Month = m_month->text().trimmed();
    d.Day = m_day->text().trimmed();
    if (!JoinDate(d)) return false;
    bool ok = false;
    const int value = d.Ymd.toInt(&ok);
    // ymd is written only when the joined text is an integer.
    if (ok) ymd = value;
    return ok;
}
