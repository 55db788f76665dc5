/*
 * Unit tests for the shared helper routines. They cover reading numbers from text and database
 * field values, rounding and truncating money amounts, building and splitting code-and-name texts,
 * and converting between eight-digit stored dates and the era or western parts shown in date
 * boxes. Many helpers read or write the global state returned by G(), so each test sets the fields
 * it relies on. The date tests call setShippedEras first so that JoinDate runs against a known era
 * table.
 */
#include "state.h"
#include "test_program.h"
#include "utilities.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Money results must be exact, not merely close.
#define QCOMPARE_EXACT(actual, expected)                                                           \
    QVERIFY2(                                                                                      \
        (actual) == (expected),                                                                    \
        qPrintable(QStringLiteral("%1 != %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)))

namespace {
// Today as the eight-digit text a stored date uses, such as "20190501". Rows of joinDate_data with
// an empty expected Ymd compare against it, because JoinDate stores today when the parts make no
// valid date.
QString todayYmd() {
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// Slot 0 is empty and slots 1 to 3 pair an era with the first western year of that era. JoinDate
// reads these, so 平成 31 gives 2019 (1989 + 31 - 1), and an era missing here, such as 大正, fails to
// join.
void setShippedEras() {
    G().gEraNames = {QString(), QStringLiteral("昭和"), QStringLiteral("平成"),
                     QStringLiteral("令和")};
    G().gEraStartYears = {0, 1926, 1989, 2019};
}
} // namespace

// Each private slot is one Qt Test case. A slot ending in _data fills a table, and the slot of the
// same name runs once per row of it, fetching the columns with QFETCH.
class Tst_utilities : public QObject {
    Q_OBJECT
private slots:
    // ResetState runs before and after every test. Values one test writes into G(), such as the
    // calendar flag, era tables, code lists or the cached today, then cannot change the next
    // test's result.
    void init() { ResetState(); }
    void cleanup() { ResetState(); }

    void commaStrToInt_data();
    void commaStrToInt();
    void fieldValues_data();
    void fieldValues();
    void numberTextsReadAsQtReadsThem();
    void textBeforeSpace_data();
    void textBeforeSpace();
    void checkNumText_data();
    void checkNumText();
    void powerOf_data();
    void powerOf();
    void roundHalfUp_data();
    void roundHalfUp();
    void truncTo_data();
    void truncTo();
    void heldConversions_data();
    void heldConversions();
    void roundToUnit_data();
    void roundToUnit();

    void codeAndNameParts_data();
    void codeAndNameParts();
    void splitField_data();
    void splitField();
    void mibunNameToCode_data();
    void mibunNameToCode();
    void lineTypeText_data();
    void lineTypeText();
    void gradeAndMarkTexts();
    void codeListTexts();

    void eraOf_data();
    void eraOf();
    void splitDate_data();
    void splitDate();
    void splitDateImpossibleDateKeepsToday();
    void joinDate_data();
    void joinDate();
    void joinDateWithoutMonthAndDayChangesNothingElse();
    void shippedErasAgreeWithEraTable();
    void joinDateRoundTripsSplitDate_data();
    void joinDateRoundTripsSplitDate();
    void yearsSince_data();
    void yearsSince();
    void yearsSinceTodayUpdatesToday();
    void nendoText_data();
    void nendoText();
};

// CommaStrToInt drops thousands separators, but any other non-digit, a decimal point or a value
// past INT_MAX gives 0. A result of 0 therefore cannot be told apart from a failed read.
void Tst_utilities::commaStrToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("separators") << "1,234,567" << 1234567;
    QTest::newRow("trailing letter") << "12a" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("negative") << "-1,234" << -1234;
    QTest::newRow("decimal") << "1.5" << 0;
    // 2,147,483,648 is INT_MAX + 1, one past the "largest" row below.
    QTest::newRow("beyond 32 bits") << "2,147,483,648" << 0;
    QTest::newRow("largest") << "2,147,483,647" << 2147483647;
}

void Tst_utilities::commaStrToInt() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(CommaStrToInt(text), expected);
}

// FieldVarToStr turns null and empty text into "0", while FieldVarToStrEmpty keeps them empty.
// FieldVarToInt reads only whole values, so the real 2.5 gives 0 while 3.0 gives 3. Text that is
// no number, such as a name, gives 0 from both numeric readers.
void Tst_utilities::fieldValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("str");
    QTest::addColumn<QString>("strEmpty");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asFloat");
    QTest::newRow("null") << QVariant() << "0"
                          << "" << 0 << 0.0;
    QTest::newRow("empty text") << QVariant(QString()) << "0"
                                << "" << 0 << 0.0;
    QTest::newRow("integer") << QVariant(42) << "42"
                             << "42" << 42 << 42.0;
    QTest::newRow("integer text") << QVariant(QStringLiteral("-7")) << "-7"
                                  << "-7" << -7 << -7.0;
    QTest::newRow("real") << QVariant(2.5) << "2.5"
                          << "2.5" << 0 << 2.5;
    QTest::newRow("whole real") << QVariant(3.0) << "3"
                                << "3" << 3 << 3.0;
    QTest::newRow("name") << QVariant(QStringLiteral("パート")) << "パート"
                          << "パート" << 0 << 0.0;
}

// Texts of numbers as the server gives them, and others: read as QString::toDouble and
// QString::toLongLong read them, bit for bit (the sign of a zero included); FieldVarToFloat
// reads 0 where toDouble gives no finite number.
void Tst_utilities::numberTextsReadAsQtReadsThem() {
    // Plain texts such as the server sends (two decimals, a negative zero) are mixed with edge
    // texts. These include leading zeros, 9007199254740993 (2^53 + 1, beyond double precision),
    // the qint64 limits and one past them, missing digits around the point, exponents, spaces,
    // signs, repeated signs and points, overflow, nan and full-width digits.
    const char *const texts[] = {"0",
                                 "2018",
                                 "-42",
                                 "007",
                                 "306000.00",
                                 "-12.5",
                                 "-0.00",
                                 "-0",
                                 "0.1",
                                 "0.30000000000000004",
                                 "2.675",
                                 "123456789012345678901234567890.5",
                                 "9007199254740993",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "-9223372036854775809",
                                 "0.000000000000000000000000000000001",
                                 ".5",
                                 "5.",
                                 "1e5",
                                 " 7",
                                 "+3",
                                 "1.2.3",
                                 "-",
                                 ".",
                                 "--1",
                                 "1-",
                                 "1e400",
                                 "nan",
                                 "１２"};
    const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const char *t : texts) {
        const QString text = QString::fromUtf8(t);
        bool ok = false;
        const double qt = text.toDouble(&ok);
        const double expected = ok && std::isfinite(qt) ? qt : 0.0;
        const double read = FieldVarToFloat(QVariant(text));
        QVERIFY2(sameBits(read, expected),
                 qPrintable(text + QStringLiteral(": ") + QString::number(read, 'g', 17)));
        double plain = 0.0;
        // The quick readers may decline any text. Whenever they accept one, Qt must accept it too
        // and give exactly the same value.
        if (ReadPlainDecimal(text, plain)) QVERIFY2(ok && sameBits(plain, qt), t);
        bool wholeOk = false;
        // The whole-number reader is held to toLongLong the same way: if it accepts a text, the
        // two results must be equal.
        const qlonglong whole = text.toLongLong(&wholeOk);
        qint64 plainWhole = 0;
        if (ReadPlainWhole(text, plainWhole)) QVERIFY2(wholeOk && plainWhole == whole, t);
    }
    // Each kind of plain text is read the quick way.
    double d = 0.0;
    qint64 n = 0;
    QVERIFY(ReadPlainDecimal(u"-306000.25", d) && d == -306000.25);
    QVERIFY(ReadPlainWhole(u"-2018", n) && n == -2018);
    // The whole-number reader refuses a decimal point even with a zero fraction. It also refuses a
    // value one past the qint64 maximum, leaving such texts to the slower path.
    QVERIFY(!ReadPlainWhole(u"2018.0", n));
    QVERIFY(!ReadPlainWhole(u"9223372036854775808", n));
}

void Tst_utilities::fieldValues() {
    QFETCH(QVariant, value);
    QFETCH(QString, str);
    QFETCH(QString, strEmpty);
    QFETCH(int, asInt);
    QFETCH(double, asFloat);
    QCOMPARE(FieldVarToStr(value), str);
    QCOMPARE(FieldVarToStrEmpty(value), strEmpty);
    QCOMPARE(FieldVarToInt(value), asInt);
    QCOMPARE(FieldVarToFloat(value), asFloat);
}

// TextBeforeSpace cuts at the first ASCII space only. A leading space gives an empty result, and
// the full-width space U+3000 stays part of the text.
void Tst_utilities::textBeforeSpace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("code and name") << "3 : パート"
                                   << "3";
    QTest::newRow("no space") << "パート"
                              << "パート";
    QTest::newRow("leading space") << " 3"
                                   << "";
    QTest::newRow("full-width space is no space") << "3　A"
                                                  << "3　A";
}

void Tst_utilities::textBeforeSpace() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextBeforeSpace(text), expected);
}

// CheckNumText returns an empty string when the text is a number that fits the limit, and
// otherwise one of two messages. The limit counts characters after commas are dropped and fraction
// zeros trimmed, the decimal point included, with one extra allowed for a minus sign. So "-99"
// fits 2, "1.5" does not, and "1.50" fits 3 because it counts as "1.5".
void Tst_utilities::checkNumText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("negative uses one more") << "-99" << 2 << "";
    QTest::newRow("negative too long") << "-100" << 2 << kMsgOutOfRange;
    QTest::newRow("too many digits") << "100" << 2 << kMsgOutOfRange;
    QTest::newRow("decimal point counts") << "1.5" << 2 << kMsgOutOfRange;
    QTest::newRow("at the limit") << "99" << 2 << "";
    QTest::newRow("letters") << "abc" << 5 << kMsgNotNumber;
    QTest::newRow("empty") << "" << 5 << kMsgNotNumber;
    QTest::newRow("separators removed") << "1,234" << 4 << "";
    QTest::newRow("shortest text counted") << "1.50" << 3 << "";
    QTest::newRow("zero") << "0" << 1 << "";
}

void Tst_utilities::checkNumText() {
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(CheckNumText(text, limit), expected);
}

// PowerOf takes the exponent first and the base second. Where the result would be NaN or overflow,
// as for the square root of -4 or 10 to the 2000th, it returns 0.
void Tst_utilities::powerOf_data() {
    QTest::addColumn<double>("exponent");
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("expected");
    QTest::newRow("square") << 2.0 << 3.0 << 9.0;
    QTest::newRow("root") << 0.5 << 4.0 << 2.0;
    QTest::newRow("negative exponent") << -1.0 << 4.0 << 0.25;
    QTest::newRow("zero base") << 3.0 << 0.0 << 0.0;
    QTest::newRow("negative base fails") << 0.5 << -4.0 << 0.0;
    QTest::newRow("overflow fails") << 2000.0 << 10.0 << 0.0;
}

void Tst_utilities::powerOf() {
    QFETCH(double, exponent);
    QFETCH(double, base);
    QFETCH(double, expected);
    QCOMPARE(PowerOf(exponent, base), expected);
}

// n is the number of digits kept, offset by one: n 1 rounds to a whole number, 2 to one decimal, 3
// to two decimals, and 0 to tens (125 becomes 130). Halves go away from zero in both directions.
void Tst_utilities::roundHalfUp_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("half up") << 1 << 2.5 << 3.0;
    QTest::newRow("half away from zero") << 1 << -2.5 << -3.0;
    QTest::newRow("one decimal") << 2 << 1.25 << 1.3;
    QTest::newRow("one decimal negative") << 2 << -1.25 << -1.3;
    QTest::newRow("below half") << 1 << 0.49 << 0.0;
    QTest::newRow("zero") << 3 << 0.0 << 0.0;
    // Decimal halves stored just below the half in binary.
    QTest::newRow("1.005 to 2 decimals") << 3 << 1.005 << 1.01;
    QTest::newRow("2.675 to 2 decimals") << 3 << 2.675 << 2.68;
    // The decision must follow the written decimal. 1.0049 is below a half and stays 1.0, and
    // 308764.85 / 10 is 30876.485, below 30876.5, so it stays 30876.
    QTest::newRow("1.0049 stays below") << 3 << 1.0049 << 1.0;
    QTest::newRow("30876.485 stays below") << 1 << 308764.85 / 10 << 30876.0;
    QTest::newRow("n 0 rounds to tens") << 0 << 125.0 << 130.0;
    // 1e19 is past the qint64 range, and there the value comes back unchanged.
    QTest::newRow("beyond 64 bits gives integer part") << 2 << 1e19 << 1e19;
    // Large whole amounts stay as they are; a real half still rounds away from zero.
    QTest::newRow("3.6e13 whole") << 1 << 3.6e13 << 3.6e13;
    QTest::newRow("-3.6e13 whole") << 1 << -3.6e13 << -3.6e13;
    QTest::newRow("3.6e13 and a half") << 1 << 3.6e13 + 0.5 << 3.6e13 + 1;
    QTest::newRow("1e15 whole") << 1 << 1e15 << 1e15;
    // From 2^52 on a double holds no fraction, so the value must come back exactly as given.
    QTest::newRow("2^52 whole") << 1 << 4503599627370496.0 << 4503599627370496.0;
    // .125 is exact in binary, so a nine-digit amount still rounds its third decimal up, to
    // 123456789.13.
    QTest::newRow("1e8 yen to 2 decimals") << 3 << 123456789.125 << 123456789.13;
}

void Tst_utilities::roundHalfUp() {
    QFETCH(int, n);
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE_EXACT(RoundHalfUp(n, x), expected);
}

// TruncTo uses the same n as RoundHalfUp and cuts toward zero. 1.15 is stored just below 1.15 in
// binary, yet at two decimals it must still come back as 1.15.
void Tst_utilities::truncTo_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("toward zero negative") << 1 << -2.7 << -2.0;
    QTest::newRow("toward zero") << 1 << 2.7 << 2.0;
    QTest::newRow("one decimal") << 2 << 0.99 << 0.9;
    QTest::newRow("1.15 kept") << 3 << 1.15 << 1.15;
    QTest::newRow("-1.15 kept") << 3 << -1.15 << -1.15;
    QTest::newRow("below one") << 1 << 0.3 << 0.0;
    QTest::newRow("7.2e13 whole") << 1 << 7.2e13 << 7.2e13;
    QTest::newRow("-7.2e13 whole") << 1 << -7.2e13 << -7.2e13;
    // Near 7.2e13 a double steps by 2^-6 = 0.015625, so this is the largest double below 7.2e13.
    // It must truncate to 7.2e13 - 1 and not be pushed up to 7.2e13.
    QTest::newRow("7.2e13 less the smallest step") << 1 << 7.2e13 - 0.015625 << 7.2e13 - 1;
    QTest::newRow("1e15 whole") << 1 << 1e15 << 1e15;
}

// ToInt64 truncates toward zero and saturates at the qint64 limits, with 2^63 and infinity going
// to the maximum and NaN to 0. ToInt then clamps that 64-bit value into int, so 3e9 becomes
// INT_MAX.
void Tst_utilities::heldConversions_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("int64");
    QTest::addColumn<int>("int32");
    QTest::newRow("toward zero") << 2.9 << qint64(2) << 2;
    QTest::newRow("negative toward zero") << -2.9 << qint64(-2) << -2;
    QTest::newRow("beyond int") << 3e9 << qint64(3000000000) << INT_MAX;
    QTest::newRow("below int") << -3e9 << qint64(-3000000000) << INT_MIN;
    QTest::newRow("1e300") << 1e300 << std::numeric_limits<qint64>::max() << INT_MAX;
    QTest::newRow("-1e300") << -1e300 << std::numeric_limits<qint64>::min() << INT_MIN;
    QTest::newRow("2^63") << 9223372036854775808.0 << std::numeric_limits<qint64>::max() << INT_MAX;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                              << std::numeric_limits<qint64>::max() << INT_MAX;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << 0;
}

void Tst_utilities::heldConversions() {
    QFETCH(double, x);
    QFETCH(qint64, int64);
    QFETCH(int, int32);
    QCOMPARE(ToInt64(x), int64);
    QCOMPARE(ToInt(ToInt64(x)), int32);
}

void Tst_utilities::truncTo() {
    QFETCH(int, n);
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE_EXACT(TruncTo(n, x), expected);
}

// mode picks the unit: 0 tens, 1 hundreds, 2 or another value such as 7 thousands. Halves round
// away from zero, as -12345 to -12350 shows.
void Tst_utilities::roundToUnit_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("expected");
    QTest::newRow("hundreds down") << 1 << 12345.0 << 12300;
    QTest::newRow("hundreds half") << 1 << 12350.0 << 12400;
    QTest::newRow("tens half") << 0 << 12345.0 << 12350;
    QTest::newRow("tens below half") << 0 << 308764.85 << 308760;
    QTest::newRow("tens negative") << 0 << -12345.0 << -12350;
    QTest::newRow("thousands half") << 2 << 12500.0 << 13000;
    QTest::newRow("any other mode is thousands") << 7 << 12499.0 << 12000;
    // 302711 * 1.02 is 308765.22, so rounding at tens gives 308770. The 308764.85 row above gives
    // 308760.
    QTest::newRow("computed amount") << 0 << 302711 * 1.02 << 308770;
}

void Tst_utilities::roundToUnit() {
    QFETCH(int, mode);
    QFETCH(double, amount);
    QFETCH(int, expected);
    QCOMPARE(RoundToUnit(mode, amount), expected);
}

// CodePart and NamePart split at the first separator, which the rows show as a space, a colon and
// a space. Without it both return the whole text, and a colon with no spaces is no separator.
void Tst_utilities::codeAndNameParts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("item") << "3 : パート"
                          << "3"
                          << "パート";
    QTest::newRow("no separator") << "パート"
                                  << "パート"
                                  << "パート";
    QTest::newRow("first separator") << "1 : a : b"
                                     << "1"
                                     << "a : b";
    QTest::newRow("colon without spaces") << "1:a"
                                          << "1:a"
                                          << "1:a";
    QTest::newRow("empty name") << "12 : "
                                << "12"
                                << "";
}

void Tst_utilities::codeAndNameParts() {
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(CodePart(text), code);
    QCOMPARE(NamePart(text), name);
    // Wherever a separator is present, CodeNameText must rebuild the exact text from the two
    // parts, an empty name included, as in "12 : ".
    if (text.contains(kCodeNameSeparator)) QCOMPARE(CodeNameText(code, name), text);
}

// SplitField numbers fields from 1 and splits at every separator. So field 2 of "3 : パート" is ":",
// and two spaces in a row make an empty field. An n below 1 or past the last field gives an empty
// string.
void Tst_utilities::splitField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("code") << "3 : パート" << 1 << "3";
    QTest::newRow("name") << "3 : パート" << 3 << "パート";
    QTest::newRow("first word of name") << "4 : その他 社員" << 3 << "その他";
    QTest::newRow("two spaces in a row") << "a  b" << 2 << "";
    QTest::newRow("after two spaces") << "a  b" << 3 << "b";
    QTest::newRow("fewer fields") << "a b" << 3 << "";
    QTest::newRow("n below 1") << "a b" << 0 << "";
    QTest::newRow("empty text") << "" << 1 << "";
    QTest::newRow("trailing separator") << "a " << 2 << "";
}

void Tst_utilities::splitField() {
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(SplitField(text, QLatin1Char(' '), n), expected);
}

// MibunNameToCode knows four names, mapped to "1" to "4". Any other text, including the half-width
// spelling of パート and the empty string, gives "0".
void Tst_utilities::mibunNameToCode_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("役員") << "役員"
                          << "1";
    QTest::newRow("正社員") << "正社員"
                            << "2";
    QTest::newRow("パート") << "パート"
                            << "3";
    QTest::newRow("その他") << "その他"
                            << "4";
    QTest::newRow("half-width kana") << "ﾊﾟｰﾄ"
                                     << "0";
    QTest::newRow("empty") << ""
                           << "0";
}

void Tst_utilities::mibunNameToCode() {
    QFETCH(QString, name);
    QFETCH(QString, code);
    QCOMPARE(MibunNameToCode(name), code);
}

// LineTypeText writes the text only for 0 to 3 and leaves it as it was for any other value. The
// test detects this by starting from "before".
void Tst_utilities::lineTypeText_data() {
    QTest::addColumn<int>("lineType");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << "0 : なし";
    QTest::newRow("1") << 1 << "1 : 実線";
    QTest::newRow("2") << 2 << "2 : 点線";
    QTest::newRow("3") << 3 << "3 : 一点鎖線";
    QTest::newRow("4 leaves text") << 4 << "before";
    QTest::newRow("-1 leaves text") << -1 << "before";
}

void Tst_utilities::lineTypeText() {
    QFETCH(int, lineType);
    QFETCH(QString, expected);
    QString text = QStringLiteral("before");
    LineTypeText(lineType, text);
    QCOMPARE(text, expected);
}

// SikakuText covers grades 1 to 9 read from gMkigyou2.Tk. An unset name gives "2 : ", and 0 or 10
// gives an empty string. MarkText covers 1 to 6 and puts two spaces between the mark and its
// legend.
void Tst_utilities::gradeAndMarkTexts() {
    G().gMkigyou2.Tk[1] = QStringLiteral("一般職");
    G().gMkigyou2.Tk[9] = QStringLiteral("部長");
    QCOMPARE(SikakuText(1), QStringLiteral("1 : 一般職"));
    QCOMPARE(SikakuText(9), QStringLiteral("9 : 部長"));
    QCOMPARE(SikakuText(2), QStringLiteral("2 : "));
    QCOMPARE(SikakuText(0), QString());
    QCOMPARE(SikakuText(10), QString());

    G().gMarks[1].Mark = QStringLiteral("●");
    G().gMarks[1].Hanrei = QStringLiteral("役員");
    G().gMarks[6].Mark = QStringLiteral("▲");
    G().gMarks[6].Hanrei = QStringLiteral("その他");
    QCOMPARE(MarkText(1), QStringLiteral("1 : ●  役員"));
    QCOMPARE(MarkText(6), QStringLiteral("6 : ▲  その他"));
    QCOMPARE(MarkText(0), QString());
    QCOMPARE(MarkText(7), QString());
}

// HyoukaText compares stored codes as integers, so "01" matches 1 and "x" matches nothing. It
// takes the first of duplicate codes and gives an empty string when no code matches.
void Tst_utilities::codeListTexts() {
    G().gHyoukaList = {{QStringLiteral("01"), QStringLiteral("S")},
                       {QStringLiteral("x"), QStringLiteral("?")},
                       {QStringLiteral("2"), QStringLiteral("A")},
                       {QStringLiteral("2"), QStringLiteral("B")}};
    QCOMPARE(HyoukaText(1), QStringLiteral("1 : S")); // codes compare as integers
    QCOMPARE(HyoukaText(2), QStringLiteral("2 : A")); // first match
    QCOMPARE(HyoukaText(3), QString());
    QCOMPARE(HyoukaText(0), QString()); // "x" is no code 0

    // Unlike HyoukaText, LivingCodeText and ModelCodeText still give a text for a code they do not
    // hold: the code followed by 未登録.
    G().gLivingList = {{QStringLiteral("1"), QStringLiteral("単身")}};
    QCOMPARE(LivingCodeText(1), QStringLiteral("1 : 単身"));
    QCOMPARE(LivingCodeText(5), QStringLiteral("5 : 未登録"));

    G().gModelList = {{QStringLiteral("3"), QStringLiteral("賃金構造基本統計調査")}};
    QCOMPARE(ModelCodeText(3), QStringLiteral("3 : 賃金構造基本統計調査"));
    QCOMPARE(ModelCodeText(1), QStringLiteral("1 : 未登録"));
}

// EraOf returns the era holding the date, or null before the first era and for an invalid date.
// Each boundary is checked on both sides, for example 1989-01-07 is the last 昭和 day and 1989-01-08
// the first 平成 day.
void Tst_utilities::eraOf_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("era");
    QTest::newRow("before the first era") << QDate(1867, 12, 31) << "";
    QTest::newRow("明治 first day") << QDate(1868, 1, 1) << "明治";
    QTest::newRow("明治 last day") << QDate(1912, 7, 29) << "明治";
    QTest::newRow("大正 first day") << QDate(1912, 7, 30) << "大正";
    QTest::newRow("大正 last day") << QDate(1926, 12, 24) << "大正";
    QTest::newRow("昭和 first day") << QDate(1926, 12, 25) << "昭和";
    QTest::newRow("昭和 last day") << QDate(1989, 1, 7) << "昭和";
    QTest::newRow("平成 first day") << QDate(1989, 1, 8) << "平成";
    QTest::newRow("平成 last day") << QDate(2019, 4, 30) << "平成";
    QTest::newRow("令和 first day") << QDate(2019, 5, 1) << "令和";
    QTest::newRow("invalid date") << QDate() << "";
}

void Tst_utilities::eraOf() {
    QFETCH(QDate, date);
    QFETCH(QString, era);
    const TEra *found = EraOf(date);
    QCOMPARE(found ? found->Name : QString(), era);
}

// With gReki 0, SplitDate gives a two-digit western year and no era; with 1 it gives the era and
// the era year. "0" or a text shorter than eight characters means no date: zeros in every part,
// success, and Date set to today. An impossible or non-digit date fails, yet the parts are still
// copied from the text.
void Tst_utilities::splitDate_data() {
    QTest::addColumn<int>("reki");
    QTest::addColumn<QString>("ymd");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("era");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDate>("date"); // null: today

    QTest::newRow("western") << 0 << "20190501" << true << ""
                             << "19"
                             << "05"
                             << "01" << QDate(2019, 5, 1);
    QTest::newRow("western no date") << 0 << "0" << true << ""
                                     << "0"
                                     << "0"
                                     << "0" << QDate();
    QTest::newRow("western short text") << 0 << "2019051" << true << ""
                                        << "0"
                                        << "0"
                                        << "0" << QDate();
    QTest::newRow("western impossible day") << 0 << "20190230" << false << ""
                                            << "19"
                                            << "02"
                                            << "30" << QDate();
    QTest::newRow("western not digits") << 0 << "2019ab01" << false << ""
                                        << "19"
                                        << "ab"
                                        << "01" << QDate();
    QTest::newRow("昭和 last day") << 1 << "19890107" << true << "昭和"
                                   << "64"
                                   << "01"
                                   << "07" << QDate(1989, 1, 7);
    QTest::newRow("平成 first day") << 1 << "19890108" << true << "平成"
                                    << "01"
                                    << "01"
                                    << "08" << QDate(1989, 1, 8);
    QTest::newRow("平成 last day") << 1 << "20190430" << true << "平成"
                                   << "31"
                                   << "04"
                                   << "30" << QDate(2019, 4, 30);
    QTest::newRow("令和 first day") << 1 << "20190501" << true << "令和"
                                    << "01"
                                    << "05"
                                    << "01" << QDate(2019, 5, 1);
    QTest::newRow("大正 first day") << 1 << "19120730" << true << "大正"
                                    << "01"
                                    << "07"
                                    << "30" << QDate(1912, 7, 30);
    QTest::newRow("明治 first day") << 1 << "18680101" << true << "明治"
                                    << "01"
                                    << "01"
                                    << "01" << QDate(1868, 1, 1);
    // Before 明治 the era stays empty and the year falls back to the last two western digits.
    QTest::newRow("before 明治") << 1 << "18671231" << true << ""
                                 << "67"
                                 << "12"
                                 << "31" << QDate(1867, 12, 31);
    QTest::newRow("era no date") << 1 << "0" << true << ""
                                 << "0"
                                 << "0"
                                 << "0" << QDate();
}

void Tst_utilities::splitDate() {
    QFETCH(int, reki);
    QFETCH(QString, ymd);
    QFETCH(bool, ok);
    QFETCH(QString, era);
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QDate, date);
    G().gReki = reki;
    TYMD d;
    d.Ymd = ymd;
    // Era starts as "stale" so the check proves SplitDate clears it when there is no era.
    d.Era = QStringLiteral("stale");
    QCOMPARE(SplitDate(d), ok);
    QCOMPARE(d.Era, era);
    QCOMPARE(d.Year, year);
    QCOMPARE(d.Month, month);
    QCOMPARE(d.Day, day);
    QCOMPARE(d.Date, date.isNull() ? QDate::currentDate() : date);
    // SplitDate must leave the stored text untouched.
    QCOMPARE(d.Ymd, ymd);
}

// In era mode a failed split sets Date to today, so the era comes from today, while month and day
// are still copied from the stored text.
void Tst_utilities::splitDateImpossibleDateKeepsToday() {
    // The era parts then describe today, the month and day boxes the stored text.
    G().gReki = 1;
    TYMD d;
    d.Ymd = QStringLiteral("20190230");
    QVERIFY(!SplitDate(d));
    QCOMPARE(d.Date, QDate::currentDate());
    QCOMPARE(d.Era, EraOf(QDate::currentDate())->Name);
    QCOMPARE(d.Month, QStringLiteral("02"));
    QCOMPARE(d.Day, QStringLiteral("30"));
}

// JoinDate turns the parts into Ymd and Date, and rewrites Year as the four-digit western year
// when it can. In western mode 30 is the last two-digit year read as 20xx and 31 the first read as
// 19xx.
void Tst_utilities::joinDate_data() {
    QTest::addColumn<int>("reki");
    QTest::addColumn<QString>("era");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("ymd");     // empty: today
    QTest::addColumn<QString>("yearOut"); // the Year field afterwards

    QTest::newRow("western 30 is 2030") << 0 << ""
                                        << "30"
                                        << "1"
                                        << "1" << true << "20300101"
                                        << "2030";
    QTest::newRow("western 31 is 1931") << 0 << ""
                                        << "31"
                                        << "12"
                                        << "31" << true << "19311231"
                                        << "1931";
    QTest::newRow("western 00 leap day") << 0 << ""
                                         << "00"
                                         << "02"
                                         << "29" << true << "20000229"
                                         << "2000";
    QTest::newRow("western not a leap year") << 0 << ""
                                             << "01"
                                             << "2"
                                             << "29" << false << ""
                                             << "2001";
    QTest::newRow("western month 2 day 30") << 0 << ""
                                            << "19"
                                            << "2"
                                            << "30" << false << ""
                                            << "2019";
    QTest::newRow("平成 31") << 1 << "平成"
                             << "31"
                             << "4"
                             << "30" << true << "20190430"
                             << "2019";
    QTest::newRow("令和 1") << 1 << "令和"
                            << "01"
                            << "05"
                            << "01" << true << "20190501"
                            << "2019";
    QTest::newRow("昭和 64") << 1 << "昭和"
                             << "64"
                             << "1"
                             << "7" << true << "19890107"
                             << "1989";
    // 大正 is not in the shipped eras, so the join fails. Year stays as typed and the stored text
    // carries it zero-padded as "00150101".
    QTest::newRow("era not offered") << 1 << "大正"
                                     << "15"
                                     << "1"
                                     << "1" << false << "00150101"
                                     << "15";
    QTest::newRow("era empty") << 1 << ""
                               << "1"
                               << "1"
                               << "1" << false << "00010101"
                               << "1";
    QTest::newRow("era impossible day") << 1 << "令和"
                                        << "2"
                                        << "2"
                                        << "30" << false << ""
                                        << "2020";
    // A month and day of zero mean no date: success, Ymd "0", and Year left as typed.
    QTest::newRow("month and day zero") << 1 << "令和"
                                        << "2"
                                        << "0"
                                        << "0" << true << "0"
                                        << "2";
    // A day without a month fails, and today is stored.
    QTest::newRow("day only") << 0 << ""
                              << "19"
                              << ""
                              << "5" << false << ""
                              << "2019";
}

void Tst_utilities::joinDate() {
    QFETCH(int, reki);
    QFETCH(QString, era);
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(bool, ok);
    QFETCH(QString, ymd);
    QFETCH(QString, yearOut);
    setShippedEras();
    G().gReki = reki;
    TYMD d;
    d.Era = era;
    d.Year = year;
    d.Month = month;
    d.Day = day;
    QCOMPARE(JoinDate(d), ok);
    QCOMPARE(d.Ymd, ymd.isEmpty() ? todayYmd() : ymd);
    QCOMPARE(d.Year, yearOut);
    // Whenever Ymd holds a date, on failure too, Date must describe the same day.
    if (d.Ymd != QLatin1String("0")) QCOMPARE(d.Date.toString(QStringLiteral("yyyyMMdd")), d.Ymd);
}

// In both calendars an empty month and day count as no date. JoinDate then succeeds with Ymd "0"
// and leaves Year, Month and Date as they were, so even the year "xx" passes unchecked.
void Tst_utilities::joinDateWithoutMonthAndDayChangesNothingElse() {
    setShippedEras();
    for (int reki : {0, 1}) {
        G().gReki = reki;
        TYMD d;
        d.Era = QStringLiteral("平成");
        d.Year = QStringLiteral("xx");
        d.Date = QDate(2000, 1, 1);
        QVERIFY(JoinDate(d));
        QCOMPARE(d.Ymd, QStringLiteral("0"));
        QCOMPARE(d.Year, QStringLiteral("xx"));
        QCOMPARE(d.Month, QString());
        QCOMPARE(d.Date, QDate(2000, 1, 1));
    }
}

void Tst_utilities::shippedErasAgreeWithEraTable() {
    // The eras the boxes offer come from the shipped calendar settings; each must begin in
    // the year the era table gives, or JoinDate would not undo SplitDate.
    TestProgram p;
    // Without a CO = 0 row in MSEIGYO there is nothing to compare, so the test is skipped rather
    // than failed.
    if (SqlValue(DM().ACN1, QStringLiteral("SELECT count(*) FROM MSEIGYO WHERE CO = 0")) ==
        QLatin1String("0"))
        QSKIP("the control database holds no calendar settings yet");
    const std::array<QString, 4> expected{QString(), QStringLiteral("昭和"), QStringLiteral("平成"),
                                          QStringLiteral("令和")};
    QCOMPARE(G().gEraNames, expected);
    // Slots 1 to 3 hold era names. Each must be found in EraTable by name and begin in the start
    // year stored for it in gEraStartYears.
    for (int i = 1; i <= 3; ++i) {
        const auto &table = EraTable();
        const auto era = std::find_if(table.begin(), table.end(),
                                      [&](const TEra &e) { return e.Name == G().gEraNames[i]; });
        QVERIFY(era != table.end());
        QCOMPARE(G().gEraStartYears[i], era->FirstDay.year());
    }
}

// The era dates sit on both sides of the 昭和/平成 and 平成/令和 boundaries and include a leap day and a
// late date. The western dates stay inside 1931 to 2030, the only years a two-digit western year
// joins back into.
void Tst_utilities::joinDateRoundTripsSplitDate_data() {
    QTest::addColumn<int>("reki");
    QTest::addColumn<QString>("ymd");
    const char *eraDates[] = {"19261225", "19890107", "19890108", "20190430",
                              "20190501", "20240229", "20991231"};
    for (const char *ymd : eraDates)
        QTest::addRow("era %s", ymd) << 1 << QString::fromLatin1(ymd);
    const char *westernDates[] = {"19310101", "19991231", "20000101", "20301231"};
    for (const char *ymd : westernDates)
        QTest::addRow("western %s", ymd) << 0 << QString::fromLatin1(ymd);
}

// SplitDate fills the parts, then Ymd is cleared so that the result comes from JoinDate alone and
// must equal the original text.
void Tst_utilities::joinDateRoundTripsSplitDate() {
    QFETCH(int, reki);
    QFETCH(QString, ymd);
    setShippedEras();
    G().gReki = reki;
    TYMD d;
    d.Ymd = ymd;
    QVERIFY(SplitDate(d));
    d.Ymd.clear();
    QVERIFY(JoinDate(d));
    QCOMPARE(d.Ymd, ymd);
}

// YearsSince counts completed years from a yyyymmdd birth date to the base date, and 0 as the
// birth date gives 0. A 29 February birthday is not reached on 28 February of a common year: 2021
// - 1980 = 41, less one gives 40.
void Tst_utilities::yearsSince_data() {
    QTest::addColumn<int>("kdate");
    QTest::addColumn<int>("ymd");
    QTest::addColumn<int>("expected");
    QTest::newRow("day before anniversary") << 20200414 << 19800415 << 39;
    QTest::newRow("anniversary") << 20200415 << 19800415 << 40;
    QTest::newRow("month before") << 20200331 << 19800415 << 39;
    QTest::newRow("month after") << 20200501 << 19800415 << 40;
    QTest::newRow("leap day birth, 28 Feb") << 20210228 << 19800229 << 40;
    QTest::newRow("no date") << 20200415 << 0 << 0;
    QTest::newRow("same day") << 20200415 << 20200415 << 0;
}

void Tst_utilities::yearsSince() {
    QFETCH(int, kdate);
    QFETCH(int, ymd);
    QFETCH(int, expected);
    // gFnk 0 takes the base date from gKdate.
    G().gFnk = 0;
    G().gKdate = kdate;
    QCOMPARE(YearsSince(ymd), expected);
    QCOMPARE(G().gToday, QDate()); // the base date never reads today
}

// gFnk 1 measures to today and ignores gKdate. The call also stores today and its year, month and
// day in G().
void Tst_utilities::yearsSinceTodayUpdatesToday() {
    G().gFnk = 1;
    G().gKdate = 19000101; // ignored
    const QDate birth = QDate::currentDate().addYears(-30);
    const auto ymdOf = [](const QDate &date) {
        return date.year() * 10000 + date.month() * 100 + date.day();
    };
    QCOMPARE(YearsSince(ymdOf(birth)), 30);
    // A birth one day later than thirty years ago has not yet reached 30.
    QCOMPARE(YearsSince(ymdOf(birth.addDays(1))), 29);
    const QDate today = QDate::currentDate();
    QCOMPARE(G().gToday, today);
    QCOMPARE(int(G().gTodayYear), today.year());
    QCOMPARE(int(G().gTodayMonth), today.month());
    QCOMPARE(int(G().gTodayDay), today.day());
}

// NendoText names the year by the era in force on 1 January, so 2019 is 平成 31 and 1989 is 昭和 64.
// Era years get two digits after the era name and a space. A year before the eras, or 0, comes
// back as the plain number.
void Tst_utilities::nendoText_data() {
    QTest::addColumn<int>("reki");
    QTest::addColumn<int>("nendo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("western") << 0 << 2018 << "2018";
    QTest::newRow("平成 30") << 1 << 2018 << "平成 30";
    QTest::newRow("1 January 2019 is 平成") << 1 << 2019 << "平成 31";
    QTest::newRow("令和 02") << 1 << 2020 << "令和 02";
    QTest::newRow("1 January 1989 is 昭和") << 1 << 1989 << "昭和 64";
    QTest::newRow("before the eras") << 1 << 1800 << "1800";
    QTest::newRow("no four-digit year") << 1 << 0 << "0";
}

void Tst_utilities::nendoText() {
    QFETCH(int, reki);
    QFETCH(int, nendo);
    QFETCH(QString, expected);
    // gReki is set to 0 while the rows pass 1, so the era rows can only pass if the argument
    // decides.
    G().gReki = 0; // the flag alone chooses the calendar
    QCOMPARE(NendoText(reki, nendo), expected);
}

QTEST_MAIN(Tst_utilities)
#include "tst_utilities.moc"
