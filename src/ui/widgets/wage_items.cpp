/*
 * Reads amount boxes as numbers and as whole yen, checks them when the user leaves them, and fills
 * the wage-item captions of a work type. BoxNumber strips commas, so a box already shown as
 * "#,##0" reads back as its number; BoxAmount rounds that number; AmountExit checks the text
 * through AmountMessage and then rewrites the box from BoxAmount. TWageCaptions makes its labels
 * once, and apply refills their text.
 */
#include "wage_items.h"

#include "form_helpers.h"
#include "loaders.h"
#include "utilities.h"

#include <QLabel>
#include <QLineEdit>

double BoxNumber(const QLineEdit *edit) {
    QString s = edit->text().trimmed();
    s.remove(QLatin1Char(','));
    return s.toDouble();
}

qint64 BoxAmount(const QLineEdit *edit) {
    return ToInt(ToInt64(RoundHalfUp(1, BoxNumber(edit))));
}

QString AmountMessage(const QLineEdit *edit, EmptyAmount empty) {
    const QString text = edit->text().trimmed();
    // An empty box passes only when emptiness is allowed; with Refused the empty text goes on to
    // CheckNumText.
    if (text.isEmpty() && empty == EmptyAmount::Allowed) return {};
    return CheckNumText(text, kAmountDigits);
}

bool AmountExit(QLineEdit *edit, EmptyAmount empty) {
    const QString message = AmountMessage(edit, empty);
    if (!message.isEmpty()) return RefuseField(edit, message);
    // Only a non-empty valid box is reformatted, so an allowed empty box stays empty rather than
    // showing 0.
    if (!edit->text().trimmed().isEmpty()) edit->setText(FormatAmount(BoxAmount(edit)));
    return true;
}

TWageCaptions::TWageCaptions(QWidget *parent) {
    const auto label = [parent](const QString &name) {
        auto *l = new QLabel(parent);
        l->setObjectName(name);
        return l;
    };
    // Index 0 of each array stays null, because items are numbered from 1.
    for (int i = 1; i <= 3; ++i)
        m_kihon[i] = label(QStringLiteral("labKihon%1").arg(i));
    for (int i = 1; i <= 5; ++i)
        m_teate[i] = label(QStringLiteral("labTeate%1").arg(i));
}

void TWageCaptions::apply(int workType) {
    SalaryCaptions captions;
    SetSalaryLabels(workType, captions);
    for (int i = 1; i <= 3; ++i)
        m_kihon[i]->setText(captions.Kihon[i]);
    for (int i = 1; i <= 5; ++i)
        m_teate[i]->setText(captions.Teate[i]);
}
