/*
 * Fills, selects and reads combo boxes whose items are "code : name" texts, splitting each item
 * with CodePart, NamePart and ParseItemCode. Also reformats integer edit boxes with thousands
 * separators.
 */
#include "combo_utils.h"

#include "message_seam.h"
#include "tdm.h"
#include "utilities.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr qsizetype kMaxNameLength = 500;
} // namespace

bool FillComboFromSql(const QString &sql, QComboBox *combo) {
    combo->clear();
    TQuery &query = DM().Query21;
    RunSql(query, sql, 'S');
    QStringList items;
    for (; !query.Eof(); query.Next())
        items << FieldVarToStr(query.Value(QStringLiteral("COMBNAME")));
    combo->addItems(items);
    return true;
}

int SelectComboCode(QComboBox *combo, const QString &code) {
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        // The comparison is between texts, so leading zeros matter.
        if (CodePart(item) == code) {
            if (combo->isEditable()) combo->setEditText(item);
            return i;
        }
    }
    return -1;
}

int ComboCode(const QComboBox *combo) {
    if (combo->currentIndex() < 0) return 0;
    const QString item = combo->itemText(combo->currentIndex());
    int code = 0;
    // An item without the separator gives 0 even if its text would parse as a number.
    return item.contains(kCodeNameSeparator) && ParseItemCode(item, code) ? code : 0;
}

QString ComboName(const QComboBox *combo) {
    if (combo->currentIndex() < 0) return {};
    return NamePart(combo->itemText(combo->currentIndex())).left(kMaxNameLength);
}

bool FormatIntEdit(QLineEdit *edit) {
    if (edit->text().isEmpty()) return false;
    QString digits = edit->text();
    // Commas are removed so that a box already showing "1,234" can be reformatted. For example,
    // "1234" becomes FormatAmount(1234).
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok) {
        // The text is left as typed.
        ShowMessage(kMsgInvalidNumber);
        return false;
    }
    edit->setText(FormatAmount(value));
    return true;
}
