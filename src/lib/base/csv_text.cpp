/*
 * Encodes text to code page 932 and decodes it back through iconv, and shapes CSV fields. A small
 * iconv wrapper converts in one pass into a growing buffer, putting a replacement in place of each
 * unconvertible sequence. Encoding first maps a few JIS code points to their code page 932 forms.
 * The decoder and the probe each keep one descriptor and buffer behind a pointer so that many
 * pieces reuse them. The field functions put an apostrophe before formula-like texts in a way
 * CsvPlainText can undo, and quote the fields that need it.
 */
#include "csv_text.h"

#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// One iconv conversion descriptor, reused for many conversions.
class Iconv {
public:
    // iconv_open returns (iconv_t)-1 on failure; valid() tests for that, and the destructor closes
    // only a valid descriptor.
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid()) iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts in; an unconvertible input sequence is replaced by `replacement` and skipped
    // (skip() tells how many input bytes it spans). Returns false when any was replaced.
    template <typename Skip>
    bool convert(const char *in, size_t inLeft, QByteArray &out, const QByteArray &replacement,
                 Skip skip) {
        bool clean = true;
        // The first guess is three output bytes per input byte plus slack; the loop below doubles
        // it whenever it runs short.
        out.resize(static_cast<qsizetype>(inLeft * 3 + 16));
        char *outPtr = out.data();
        size_t outLeft = out.size();
        char *inPtr = const_cast<char *>(in);
        // Resets the shift state, so a descriptor reused across calls starts fresh.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            // A call that does not fail has consumed all input, so the loop ends.
            if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
            const int error = errno;
            const qsizetype used = outPtr - out.data();
            // The buffer also grows when the replacement would not fit. The write position is kept
            // as an offset because resize may move the data.
            if (error == E2BIG || outLeft < static_cast<size_t>(replacement.size())) {
                out.resize(out.size() * 2 + 16);
                outPtr = out.data() + used;
                outLeft = out.size() - used;
                if (error == E2BIG) continue;
            }
            // EILSEQ or EINVAL (incomplete sequence at the end): replace and go on.
            clean = false;
            memcpy(outPtr, replacement.constData(), replacement.size());
            outPtr += replacement.size();
            outLeft -= static_cast<size_t>(replacement.size());
            // Skips the refused sequence, held to the input left; for example, a refused UTF-8
            // lead byte 0xE2 skips 3 bytes, while decoding skips one byte at a time.
            const size_t n = std::min(inLeft, skip(static_cast<unsigned char>(*inPtr)));
            inPtr += n;
            inLeft -= n;
        }
        // Shrinks the buffer to the bytes actually written.
        out.resize(outPtr - out.data());
        return clean;
    }

private:
    iconv_t m_cd;
};

// A continuation byte counts as 1, so a skip always moves forward even in the middle of a
// sequence.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

size_t oneByte(unsigned char) {
    return 1;
}

// Code page 932 writes a few characters with other code points than JIS does.
QString toCp932Forms(const QString &text) {
    static const std::pair<char16_t, char16_t> forms[] = {
        {u'\u301C', u'\uFF5E'}, // wave dash
        {u'\u2016', u'\u2225'}, // double vertical line
        {u'\u2212', u'\uFF0D'}, // minus sign
        {u'\u00A2', u'\uFFE0'}, // cent
        {u'\u00A3', u'\uFFE1'}, // pound
        {u'\u00AC', u'\uFFE2'}, // not sign
        {u'\u2014', u'\u2015'}, // em dash
    };
    // Each pair replaces every occurrence of its JIS form; other characters stay as they are.
    QString out = text;
    for (const auto &[from, to] : forms)
        out.replace(QChar(from), QChar(to));
    return out;
}

constexpr size_t kMaxListedLosses = 20;

} // namespace

QByteArray EncodeCp932(const QString &text, bool *exact) {
    // The forms are mapped before conversion to UTF-8, so iconv sees the code page 932 code
    // points.
    const QByteArray utf8 = toCp932Forms(text).toUtf8();
    Iconv cd("CP932", "UTF-8");
    QByteArray out;
    bool clean = false;
    // Without a converter every UTF-8 byte becomes "?", and exact stays false.
    if (cd.valid())
        clean = cd.convert(utf8.constData(), utf8.size(), out, QByteArrayLiteral("?"), utf8Length);
    else
        out = QByteArray(utf8.size(), '?');
    if (exact) *exact = clean;
    return out;
}

bool DecodeCp932(const QByteArray &bytes, QString &text) {
    Cp932Decoder decoder;
    return decoder.decode(bytes.constData(), bytes.size(), text);
}

// Decoded straight into QString's own form (UTF-16 in the machine's byte order): going through
// UTF-8 converted every character twice.
struct Cp932Decoder::Impl {
    // The byte order matches the machine, so the buffer can be read directly as QChar units.
    Iconv cd{QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", "CP932"};
    QByteArray buffer;
};

Cp932Decoder::Cp932Decoder() : m(std::make_unique<Impl>()) {}
Cp932Decoder::~Cp932Decoder() = default;

bool Cp932Decoder::decode(const char *data, qsizetype size, QString &text) {
    static const char16_t replacementChar = u'\uFFFD';
    // U+FFFD in machine byte order, two bytes, so it fits the UTF-16 output.
    static const QByteArray replacement(reinterpret_cast<const char *>(&replacementChar), 2);
    const bool ok = m->cd.valid() &&
                    m->cd.convert(data, static_cast<size_t>(size), m->buffer, replacement, oneByte);
    // The byte count is halved into UTF-16 units; with no converter the text is empty and the
    // result is false.
    text = m->cd.valid() ? QString(reinterpret_cast<const QChar *>(m->buffer.constData()),
                                   m->buffer.size() / 2)
                         : QString();
    return ok;
}

struct Cp932Probe::Impl {
    Iconv cd{"CP932", "UTF-8"};
    QByteArray out;
};

Cp932Probe::Cp932Probe() : m(std::make_unique<Impl>()) {}
Cp932Probe::~Cp932Probe() = default;

bool Cp932Probe::holds(const QString &text) {
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // A pure ASCII text is held without any conversion.
    if (ascii) return true;
    const QByteArray utf8 = toCp932Forms(text).toUtf8();
    // The converted bytes are discarded; only whether a replacement happened matters.
    return m->cd.valid() &&
           m->cd.convert(utf8.constData(), utf8.size(), m->out, QByteArrayLiteral("?"), utf8Length);
}

namespace {

// "-" digits, an optional fraction and an optional "%": how the files write a negative
// amount, rate or percentage, which a spreadsheet program reads as the number it is.
bool isPlainNegativeNumber(QStringView text) {
    // Scanning starts after the "-", which is checked below; digits() advances i over a run of
    // digits and tells whether the run was non-empty.
    qsizetype i = 1;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i > from;
    };
    // For example, "-1.25%" passes, while "-.5", "-1." and "-1e3" fail and so count as formulas.
    if (text.isEmpty() || text[0] != u'-' || !digits()) return false;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < text.size() && text[i] == u'%') ++i;
    return i == text.size();
}

bool startsFormula(QStringView text) {
    if (text.isEmpty()) return false;
    const QChar c = text[0];
    // "-1200" stays as it is, while "-A1" is treated as a formula.
    if (c == u'-') return !isPlainNegativeNumber(text);
    return c == u'=' || c == u'+' || c == u'@';
}

// The text after its leading apostrophes.
QStringView afterApostrophes(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    return QStringView(text).mid(i);
}

QString quoted(const QString &text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

QString CsvSafeText(const QString &text) {
    // The test looks past the apostrophes, so "'=A1" becomes "''=A1", and CsvPlainText takes
    // exactly one off again.
    return startsFormula(afterApostrophes(text)) ? QLatin1Char('\'') + text : text;
}

QString CsvPlainText(const QString &cell) {
    // Only a cell whose text after its apostrophes is formula-like gave one up; "'abc" stays as it
    // is, matching CsvSafeText, which left it unchanged.
    return cell.startsWith(u'\'') && startsFormula(afterApostrophes(cell)) ? cell.mid(1) : cell;
}

QString CsvQuote(const QString &text) {
    return quoted(CsvSafeText(text));
}

QString CsvField(const QString &text) {
    const QString safe = CsvSafeText(text);
    // A text needing none of these stays bare, so numbers are written as they are.
    for (QChar c : safe)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') return quoted(safe);
    return safe;
}

QString CsvLossMessage(const QString &done, const std::vector<CsvLoss> &losses) {
    QString text = done + QStringLiteral("\r\n") + kMsgCsvLosses;
    // At most 20 records are named; for example, 25 losses name 20 and count the other 5.
    const size_t listed = std::min(losses.size(), kMaxListedLosses);
    for (size_t i = 0; i < listed; ++i)
        text += QStringLiteral("\r\n") + kMsgCsvLossLine.arg(losses[i].number, losses[i].name,
                                                             losses[i].headings.join(u'、'));
    if (losses.size() > listed)
        text += QStringLiteral("\r\n") + kMsgCsvMoreLosses.arg(losses.size() - listed);
    return text;
}
