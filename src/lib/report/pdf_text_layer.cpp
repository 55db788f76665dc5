#include "pdf_text_layer.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <cctype>
#include <map>

namespace {

// The character printed where the map names a look-alike of lower code, or 0: the radicals
// stand for the ideographs they decompose to; a few punctuation marks of the Japanese fonts
// share their glyphs with older characters of Western typography.
uint printedCharacterOf(uint c) {
    switch (c) {
    case 0x2003:
        return 0x3000; // em space: ideographic space
    case 0x2027:
        return 0x30FB; // hyphenation point: katakana middle dot
    case 0x2329:
        return 0x3008; // angle brackets: CJK angle brackets
    case 0x232A:
        return 0x3009;
    default:
        break;
    }
    if (c < 0x2E80 || c > 0x2FDF) return 0;
    // The radicals supplement without a decomposition: their equivalent unified ideographs.
    static const std::map<uint, uint> supplement{
        {0x2E82, 0x4E5B}, {0x2E83, 0x4E5A}, {0x2E85, 0x4EBB}, {0x2E89, 0x5202}, {0x2E8E, 0x5140},
        {0x2E8F, 0x5C23}, {0x2E90, 0x5C22}, {0x2E92, 0x5DF3}, {0x2E93, 0x5E7A}, {0x2E94, 0x5F51},
        {0x2E96, 0x5FC4}, {0x2E98, 0x624C}, {0x2E99, 0x6535}, {0x2E9B, 0x65E1}, {0x2E9E, 0x6B7A},
        {0x2E9F, 0x6BCD}, {0x2EA0, 0x6C11}, {0x2EA1, 0x6C35}, {0x2EA3, 0x706C}, {0x2EA6, 0x4E2C},
        {0x2EA8, 0x72AD}, {0x2EAB, 0x7F52}, {0x2EAD, 0x793B}, {0x2EAF, 0x7CF9}, {0x2EB0, 0x7E9F},
        {0x2EB1, 0x7F53}, {0x2EB9, 0x8002}, {0x2EBA, 0x8080}, {0x2EBE, 0x8279}, {0x2EC2, 0x8864},
        {0x2EC3, 0x8980}, {0x2EC4, 0x897F}, {0x2EC5, 0x89C1}, {0x2EC8, 0x8BA0}, {0x2EC9, 0x8D1D},
        {0x2ECB, 0x8F66}, {0x2ECD, 0x8FB6}, {0x2ED0, 0x9485}, {0x2ED1, 0x9577}, {0x2ED2, 0x9578},
        {0x2ED3, 0x957F}, {0x2ED6, 0x961D}, {0x2ED8, 0x9752}, {0x2ED9, 0x97E6}, {0x2EDA, 0x9875},
        {0x2EDB, 0x98CE}, {0x2EDC, 0x98DE}, {0x2EDF, 0x98E0}, {0x2EE0, 0x9963}, {0x2EE2, 0x9A6C},
        {0x2EE5, 0x9C7C}, {0x2EE6, 0x9E1F}, {0x2EE7, 0x5364}, {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4},
        {0x2EEA, 0x9EFE}, {0x2EEB, 0x6589}, {0x2EEC, 0x9F50}, {0x2EED, 0x6B6F}, {0x2EEE, 0x9F7F},
        {0x2EEF, 0x7ADC}, {0x2EF0, 0x9F99}, {0x2EF2, 0x4E80}, {0x2EF3, 0x9F9F},
    };
    if (const auto it = supplement.find(c); it != supplement.end()) return it->second;
    const QString n = QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_KC);
    if (n.size() != 1 || n[0].unicode() == c) return 0;
    return n[0].unicode();
}

QByteArray hex4(uint c) {
    return QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
}

// A destination of the map: one UTF-16 unit in four hex digits is mended, anything else kept.
QByteArray mended(const QByteArray &hex) {
    if (hex.size() != 4) return hex;
    bool ok = false;
    const uint c = hex.toUInt(&ok, 16);
    const uint ideograph = ok ? printedCharacterOf(c) : 0;
    return ideograph ? hex4(ideograph) : hex;
}

// The hex strings <...> of one line of a character map.
QList<QByteArray> hexStrings(const QByteArray &line) {
    QList<QByteArray> found;
    qsizetype at = 0;
    while ((at = line.indexOf('<', at)) >= 0) {
        const qsizetype end = line.indexOf('>', at);
        if (end < 0) break;
        found << line.mid(at + 1, end - at - 1);
        at = end + 1;
    }
    return found;
}

QByteArray angled(const QByteArray &hex) {
    return '<' + hex + '>';
}

// One line of a bfrange section: "<lo> <hi> <first>" or "<lo> <hi> [<d1> <d2> ...]".
QByteArray mendedRange(const QByteArray &line) {
    const QList<QByteArray> hex = hexStrings(line);
    if (hex.size() < 3) return line;
    QList<QByteArray> targets;
    if (line.contains('[')) {
        targets = hex.mid(2);
    } else {
        // A range counting up from one character: written out one by one when one of them is a
        // look-alike, since the characters printed do not follow each other as those do.
        bool ok1 = false, ok2 = false, ok3 = false;
        const uint lo = hex[0].toUInt(&ok1, 16);
        const uint hi = hex[1].toUInt(&ok2, 16);
        const uint first = hex[2].toUInt(&ok3, 16);
        if (!ok1 || !ok2 || !ok3 || hex[2].size() != 4 || hi < lo) return line;
        bool lookAlike = false;
        for (uint c = first; c <= first + (hi - lo); ++c)
            lookAlike = lookAlike || printedCharacterOf(c) != 0;
        if (!lookAlike) return line;
        for (uint c = first; c <= first + (hi - lo); ++c)
            targets << hex4(c);
    }
    QByteArray out = angled(hex[0]) + ' ' + angled(hex[1]) + " [";
    for (const QByteArray &t : targets)
        out += angled(mended(t)) + ' ';
    return out + ']';
}

// Where the cross-reference table of `pdf` lies and where each object's entry is in it.
struct CrossReference {
    qsizetype at = -1;                // the "xref" keyword
    qsizetype startAt = -1;           // the number after the last "startxref"
    std::map<int, qsizetype> entries; // object number -> its 20-byte entry
};

CrossReference readCrossReference(const QByteArray &pdf) {
    CrossReference x;
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) return x;
    qsizetype p = start + 9;
    while (p < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[p])))
        ++p;
    qsizetype e = p;
    while (e < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf[e])))
        ++e;
    bool ok = false;
    const qsizetype at = pdf.mid(p, e - p).toLongLong(&ok);
    if (!ok || at <= 0 || at >= pdf.size() || !pdf.mid(at).startsWith("xref")) return x;
    x.startAt = p;
    qsizetype pos = at + 4;
    // Subsections: "first count" followed by count entries of 20 bytes.
    for (;;) {
        while (pos < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[pos])))
            ++pos;
        const qsizetype eol = pdf.indexOf('\n', pos);
        if (eol < 0) return {};
        const QList<QByteArray> head = pdf.mid(pos, eol - pos).trimmed().split(' ');
        if (head.size() != 2) break; // "trailer"
        bool ok1 = false, ok2 = false;
        const int first = head[0].toInt(&ok1);
        const int count = head[1].toInt(&ok2);
        if (!ok1 || !ok2) return {};
        pos = eol + 1;
        for (int i = 0; i < count; ++i, pos += 20)
            x.entries[first + i] = pos;
        if (pos > pdf.size()) return {};
    }
    x.at = at;
    return x;
}

// Mends the character map in object `object`; false when it was left as it was.
bool mendObject(QByteArray &pdf, int object) {
    const CrossReference x = readCrossReference(pdf);
    const auto entry = x.entries.find(object);
    if (x.at < 0 || entry == x.entries.end()) return false;
    const qsizetype at = pdf.mid(entry->second, 10).toLongLong();
    if (at <= 0 || at >= x.at || !pdf.mid(at).startsWith(QByteArray::number(object) + " 0 obj"))
        return false;
    const qsizetype streamAt = pdf.indexOf("stream", at);
    if (streamAt < 0 || streamAt > x.at) return false;
    const QByteArray dict = pdf.mid(at, streamAt - at);
    if (dict.contains("/Filter")) return false;
    const qsizetype lengthKey = dict.indexOf("/Length");
    if (lengthKey < 0) return false;
    qsizetype numberAt = lengthKey + 7;
    while (numberAt < dict.size() && dict[numberAt] == ' ')
        ++numberAt;
    qsizetype numberEnd = numberAt;
    while (numberEnd < dict.size() && std::isdigit(static_cast<unsigned char>(dict[numberEnd])))
        ++numberEnd;
    if (dict.mid(numberEnd).trimmed().startsWith("0 R")) return false; // an indirect length
    bool ok = false;
    const qsizetype length = dict.mid(numberAt, numberEnd - numberAt).toLongLong(&ok);
    if (!ok) return false;
    qsizetype dataAt = streamAt + 6;
    if (pdf.mid(dataAt, 2) == "\r\n")
        dataAt += 2;
    else if (pdf[dataAt] == '\n')
        dataAt += 1;
    if (dataAt + length > x.at) return false;
    const QByteArray data = pdf.mid(dataAt, length);
    const QByteArray mendedData = MendCharacterMap(data);
    if (mendedData == data) return false;

    const QByteArray lengthText = QByteArray::number(mendedData.size());
    const qsizetype delta =
        (lengthText.size() - (numberEnd - numberAt)) + (mendedData.size() - data.size());
    pdf = pdf.left(at + numberAt) + lengthText + pdf.mid(at + numberEnd, dataAt - at - numberEnd) +
          mendedData + pdf.mid(dataAt + length);
    // Every object behind the map moved by delta, as did the table itself.
    for (const auto &[number, position] : x.entries) {
        const qsizetype p = position + delta;
        const qsizetype offset = pdf.mid(p, 10).toLongLong();
        if (offset > at)
            pdf.replace(p, 10, QByteArray::number(offset + delta).rightJustified(10, '0'));
    }
    const qsizetype startAt = x.startAt + delta;
    qsizetype end = startAt;
    while (end < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf[end])))
        ++end;
    pdf.replace(startAt, end - startAt, QByteArray::number(x.at + delta));
    return true;
}

} // namespace

QByteArray MendCharacterMap(const QByteArray &cmap) {
    QList<QByteArray> lines = cmap.split('\n');
    enum { None, Chars, Ranges } section = None;
    for (QByteArray &line : lines) {
        const QByteArray t = line.trimmed();
        if (t.endsWith("beginbfchar")) {
            section = Chars;
        } else if (t.endsWith("beginbfrange")) {
            section = Ranges;
        } else if (t.startsWith("end")) {
            section = None;
        } else if (section == Chars) {
            const QList<QByteArray> hex = hexStrings(line);
            if (hex.size() == 2 && mended(hex[1]) != hex[1])
                line = angled(hex[0]) + ' ' + angled(mended(hex[1]));
        } else if (section == Ranges) {
            line = mendedRange(line);
        }
    }
    return lines.join('\n');
}

QByteArray MendPdfTextLayer(const QByteArray &pdf) {
    QSet<int> maps;
    for (qsizetype at = 0; (at = pdf.indexOf("/ToUnicode", at)) >= 0;) {
        at += 10;
        qsizetype e = at;
        while (e < pdf.size() && pdf[e] == ' ')
            ++e;
        const qsizetype numberAt = e;
        while (e < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf[e])))
            ++e;
        bool ok = false;
        const int object = pdf.mid(numberAt, e - numberAt).toInt(&ok);
        if (ok) maps.insert(object);
    }
    QByteArray out = pdf;
    for (int object : maps)
        mendObject(out, object);
    return out;
}

bool MendPdfFileTextLayer(const QString &path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray pdf = in.readAll();
    in.close();
    const QByteArray out = MendPdfTextLayer(pdf);
    if (out == pdf) return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) return false;
    return file.commit();
}
