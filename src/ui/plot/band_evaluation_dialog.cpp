/*
 * Shows one employee's band and role evaluation in two lists, with the zone number that the matrix
 * raise places the employee's linked pay in, and stores a changed choice when the form is clicked
 * or dismissed. prepare fills the lists and loads the band table under a silenced change tracker,
 * then reads the employee. showZone recomputes the zone from the two chosen codes and the kept pay
 * each time a list's index changes outside that silence. FormClick saves only when the tracker saw
 * a change and the employee was found; a failed save keeps the dialog open. Escape and a press on
 * the form both go through FormClick.
 */
#include "band_evaluation_dialog.h"

#include "band_loaders.h"
#include "chart_store.h"
#include "combo_utils.h"
#include "form_helpers.h"
#include "matrix_raise.h"
#include "screen_kit.h"
#include "state.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

Tfrm1105::Tfrm1105(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm1105"));
    setWindowTitle(QStringLiteral("５．マトリクス昇給"));
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    m_txtSyainID = MakeEdit(panel, "txtSyainID", 10, Align::Right);
    // The hidden field holds the employee code as text; only prepare writes it.
    m_txtSyainID->hide();
    m_txtSyainNo = MakeEdit(panel, "txtSyainNo", 0, Align::Left);
    m_txtName = MakeEdit(panel, "txtName", 0, Align::Left);
    m_txtZoneNo = MakeEdit(panel, "txtZoneNo", 0, Align::Right);
    // These three only show what was read; the user changes nothing but the two lists.
    for (QLineEdit *e : {m_txtSyainNo, m_txtName, m_txtZoneNo}) {
        e->setReadOnly(true);
        ShowLocked(e, true);
    }
    m_cmbBand = MakeCombo(panel, "cmbBand", false);
    m_cmbYHyouka = MakeCombo(panel, "cmbYHyouka", false);
    m_cmbBand->setMinimumWidth(200);
    int row = 0;
    // Each call puts a caption in column 0 and its field in column 1 of the next row, so the order
    // of the calls below is the order on screen.
    const auto line = [&](const char *caption, QWidget *field) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), panel), row, 0);
        grid->addWidget(field, row++, 1);
    };
    line("社員番号", m_txtSyainNo);
    line("氏　　名", m_txtName);
    line("所属BAND", m_cmbBand);
    line("役割評価", m_cmbYHyouka);
    line("Zone番号", m_txtZoneNo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    m_changes = new TChangeTracker(this, TChangeTracker::Scope::Private);
    m_changes->watch(m_cmbBand, ChangeSource::Any);
    m_changes->watch(m_cmbYHyouka, ChangeSource::Any);
    connect(m_cmbBand, &QComboBox::currentIndexChanged, this, &Tfrm1105::cmbChange);
    connect(m_cmbYHyouka, &QComboBox::currentIndexChanged, this, &Tfrm1105::cmbChange);
    InstallEnterMovesFocus(this);
    // The layout is activated before sizeHint is read, so the fixed size covers every row.
    layout->activate();
    setFixedSize(sizeHint());
}

void Tfrm1105::prepare(EmployeeCode sco) {
    // While `quiet` lives, cmbChange returns early, so filling and selecting the lists below does
    // not recompute the zone half-way.
    const auto quiet = m_changes->silence();
    m_sco = sco;
    m_txtSyainID->setText(QString::number(sco));
    SetComboItems(m_cmbBand, BandItems());
    SetComboItems(m_cmbYHyouka, RoleEvaluationItems());
    LoadBandTbl();
    m_txtSyainNo->clear();
    m_txtName->clear();
    m_txtZoneNo->clear();
    // Everything is reset before the read, so an employee who is not found leaves empty fields, no
    // selection and a pay of 0.
    m_cmbBand->setCurrentIndex(-1);
    m_cmbYHyouka->setCurrentIndex(-1);
    m_wage = 0;
    m_changes->clear();
    const std::optional<TPlotEmployee> e = ReadPlotEmployee(sco);
    // m_found gates saving in FormClick: choices made for an employee who was not read are never
    // stored.
    m_found = e.has_value();
    if (!e) return;
    m_txtSyainNo->setText(e->scot);
    m_txtName->setText(e->sna);
    m_cmbBand->setCurrentIndex(SelectComboCode(m_cmbBand, QString::number(e->band)));
    m_cmbYHyouka->setCurrentIndex(SelectComboCode(m_cmbYHyouka, QString::number(e->yhyouka)));
    m_wage = e->linkedPay();
    // Called directly because the selections above were made while cmbChange was silenced.
    showZone();
}

void Tfrm1105::showZone() {
    const ProjectState &g = G();
    // Both lists give their selected item's code, and the pay is cut to int; only the zone of the
    // result is shown.
    const MatrixRaise r = CalcMatrixRaise(g.gBandTbl, g.gMatTbl, ComboCode(m_cmbBand),
                                          ComboCode(m_cmbYHyouka), int(m_wage));
    m_txtZoneNo->setText(QString::number(r.zone));
}

void Tfrm1105::cmbChange() {
    if (m_changes->silenced()) return;
    showZone();
}

void Tfrm1105::FormClick() {
    // Nothing is saved unless a list changed since the last clear and the employee was read;
    // otherwise the form just closes.
    if (m_changes->changed() && m_found) {
        // The codes come from the lists of the project; nothing chosen stores no band.
        const int band = ComboCode(m_cmbBand);
        const int evaluation = ComboCode(m_cmbYHyouka);
        // On failure the form stays open and the tracker stays changed, so the next click tries
        // the save again.
        if (!SaveEmployeeBand(m_sco, band, evaluation)) return; // the failure has been shown
    }
    m_changes->clear();
    // The form always closes as accepted, even when it is left through reject.
    QDialog::accept();
}

void Tfrm1105::reject() {
    FormClick();
}

void Tfrm1105::mousePressEvent(QMouseEvent *event) {
    // The press is accepted so it goes no further than this form.
    event->accept();
    FormClick();
}
