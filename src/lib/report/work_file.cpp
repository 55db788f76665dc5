/*
 * Writes and reads work files. The header (magic, version, title, size, narrow flag) goes through
 * QDataStream at open(). Pages follow as byte blocks built by PageBytes. At finish() a trailer is
 * appended: the font list, each page's offset, and last the trailer's own offset in the final 8
 * bytes. The writer's calls run open(), then writePage() per page, then finish(). Text operations
 * carry font indexes handed out by fontIndex() while pages are written, and the fonts themselves
 * are stored only in the trailer. The reader reads the header, takes the trailer's offset from the
 * last 8 bytes, loads fonts and page offsets, and readPage() decodes one page at its offset.
 * DumpWorkFile prints the whole file as text.
 */
#include "work_file.h"

#include <QDataStream>
#include <QtEndian>

namespace {
constexpr quint32 kMagic = 0x564D5244; // "VMRD"
constexpr quint16 kVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_0;

// The same bytes as QDataStream writes (version 6.0, big-endian), put straight into a page's
// buffer: a report of thousands of pages wrote millions of values one at a time through the
// file's buffer, a third of the time it took to lay the report out.
class PageBytes {
public:
    explicit PageBytes(QByteArray &bytes) : m_bytes(bytes) {}
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u16(quint16 v) {
        const quint16 be = qToBigEndian(v);
        m_bytes.append(reinterpret_cast<const char *>(&be), 2);
    }
    void u32(quint32 v) {
        const quint32 be = qToBigEndian(v);
        m_bytes.append(reinterpret_cast<const char *>(&be), 4);
    }
    void i32(qint32 v) { u32(static_cast<quint32>(v)); }
    // A null text or byte array is written as the length 0xFFFFFFFF, as QDataStream does.
    void text(const QString &t) {
        if (t.isNull()) {
            u32(0xFFFFFFFFu);
            return;
        }
        // A text's length is its byte count as UTF-16, followed by each code unit big-endian.
        // Example: "AB" becomes 00 00 00 04 00 41 00 42.
        u32(static_cast<quint32>(t.size() * 2));
        for (const QChar c : t)
            u16(c.unicode());
    }
    void bytes(const QByteArray &b) {
        if (b.isNull()) {
            u32(0xFFFFFFFFu);
            return;
        }
        u32(static_cast<quint32>(b.size()));
        m_bytes.append(b);
    }

private:
    QByteArray &m_bytes;
};

// A drawing operation as readOp reads it: its kind, its box or line, then what it draws.
void encodeOp(PageBytes &out, const TDrawOp &op) {
    // Lines store kind, four coordinates, width and style. Texts and pictures store kind and
    // rectangle, then either the PNG bytes or align, font and text. readOp reads these in the same
    // order, so the two must change together, value size for value size.
    out.u8(quint8(op.kind));
    if (op.kind != TDrawOp::Text && op.kind != TDrawOp::Picture) {
        out.i32(op.line.x1());
        out.i32(op.line.y1());
        out.i32(op.line.x2());
        out.i32(op.line.y2());
        out.i32(op.width);
        out.u8(op.style);
        return;
    }
    out.i32(op.rect.left());
    out.i32(op.rect.top());
    out.i32(op.rect.right());
    out.i32(op.rect.bottom());
    if (op.kind == TDrawOp::Picture) {
        out.bytes(op.picture);
        return;
    }
    out.u8(op.align);
    out.u16(op.font);
    out.text(op.text);
}

bool readOp(QDataStream &in, TDrawOp &op) {
    quint8 kind = 0;
    qint32 a = 0, b = 0, c = 0, d = 0;
    in >> kind >> a >> b >> c >> d;
    if (kind == TDrawOp::Text) {
        op.kind = TDrawOp::Text;
        op.rect = QRect(QPoint(a, b), QPoint(c, d));
        in >> op.align >> op.font >> op.text;
    } else if (kind == TDrawOp::Line) {
        op.kind = TDrawOp::Line;
        op.line = QLine(a, b, c, d);
        in >> op.width >> op.style;
    } else if (kind == TDrawOp::Picture) {
        op.kind = TDrawOp::Picture;
        op.rect = QRect(QPoint(a, b), QPoint(c, d));
        in >> op.picture;
    } else {
        return false;
    }
    // A page cut short leaves the stream's status not Ok, which fails the operation.
    return in.status() == QDataStream::Ok;
}

QString quoted(const QString &text) {
    // Quotes are doubled inside a quoted text, the same rule templates use.
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}
} // namespace

TWorkFileWriter::TWorkFileWriter(const QString &path) : m_file(path) {}
TWorkFileWriter::~TWorkFileWriter() = default;

bool TWorkFileWriter::open(const QString &title, int width, int height, bool narrow) {
    if (!m_file.open(QIODevice::WriteOnly)) return false;
    m_out = std::make_unique<QDataStream>(&m_file);
    m_out->setVersion(kStreamVersion);
    *m_out << kMagic << kVersion << title << qint32(width) << qint32(height) << narrow;
    return m_out->status() == QDataStream::Ok;
}

quint16 TWorkFileWriter::fontIndex(const TReportFont &font) {
    // Fonts equal in family, size and weight share one index. A new font is appended, so an index
    // stays valid as long as the list is only appended to, which finish() relies on when it writes
    // the list in order.
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == font) return static_cast<quint16>(i);
    m_fonts.push_back(font);
    return static_cast<quint16>(m_fonts.size() - 1);
}

bool TWorkFileWriter::writePage(const TReportPage &page) {
    if (!m_out) return false;
    // The page's offset is taken before its bytes are written, so it points at the page's count.
    m_offsets.push_back(static_cast<quint64>(m_file.pos()));
    // resize(0) empties the page buffer while keeping its capacity for the next page.
    m_page.resize(0);
    PageBytes out(m_page);
    out.u32(quint32(page.ops.size()));
    for (const TDrawOp &op : page.ops)
        encodeOp(out, op);
    return m_file.write(m_page) == m_page.size();
}

bool TWorkFileWriter::finish() {
    if (!m_out) return false;
    // The trailer starts right after the last page; its offset is written last, so a reader finds
    // it in the final 8 bytes.
    const quint64 trailer = static_cast<quint64>(m_file.pos());
    *m_out << quint32(m_fonts.size());
    for (const TReportFont &f : m_fonts)
        *m_out << f.family << qint32(f.size) << f.bold;
    *m_out << quint32(m_offsets.size());
    for (quint64 offset : m_offsets)
        *m_out << offset;
    *m_out << trailer;
    const bool ok = m_out->status() == QDataStream::Ok;
    // After the reset a second finish() or writePage() returns false. commit() is what makes the
    // file appear at its path.
    m_out.reset();
    return ok && m_file.commit();
}

QString TWorkFileWriter::errorString() const {
    return m_file.errorString();
}

void TWorkFileReader::close() {
    m_file.close();
    // Clearing the info and offsets means a failed open() leaves no pages from a previous file.
    m_info = TWorkFileInfo();
    m_offsets.clear();
}

bool TWorkFileReader::open(const QString &path) {
    close();
    m_file.setFileName(path);
    // Files shorter than 16 bytes are refused at once.
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() < 16) return false;
    QDataStream in(&m_file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    qint32 width = 0, height = 0;
    in >> magic >> version >> m_info.title >> width >> height >> m_info.narrow;
    if (magic != kMagic || version != kVersion || in.status() != QDataStream::Ok) return false;
    m_info.width = width;
    m_info.height = height;

    quint64 trailer = 0;
    // The trailer's offset must point inside the file; it is seeked to before fonts and offsets
    // are read.
    if (!m_file.seek(m_file.size() - 8)) return false;
    in >> trailer;
    if (trailer >= static_cast<quint64>(m_file.size()) || !m_file.seek(qint64(trailer)))
        return false;
    quint32 fonts = 0;
    in >> fonts;
    // The font loop stops at the first stream error, and the status check after it fails the open.
    for (quint32 i = 0; i < fonts && in.status() == QDataStream::Ok; ++i) {
        TReportFont f;
        qint32 size = 0;
        in >> f.family >> size >> f.bold;
        f.size = size;
        m_info.fonts.push_back(f);
    }
    quint32 pages = 0;
    in >> pages;
    // The page count is bounded by the trailer's offset before the offset table is sized from it.
    if (in.status() != QDataStream::Ok || pages > trailer) return false;
    m_offsets.resize(pages);
    for (quint64 &offset : m_offsets)
        in >> offset;
    if (in.status() != QDataStream::Ok) return false;
    m_info.pageCount = static_cast<int>(pages);
    return true;
}

bool TWorkFileReader::readPage(int page, TReportPage &out) {
    // `out` is cleared first, so a failed read leaves an empty page.
    out.ops.clear();
    // Pages are 1-based.
    if (page < 1 || page > m_info.pageCount || !m_file.isOpen()) return false;
    if (!m_file.seek(qint64(m_offsets[page - 1]))) return false;
    // A new stream is made at the page's offset for each read.
    QDataStream in(&m_file);
    in.setVersion(kStreamVersion);
    quint32 count = 0;
    in >> count;
    // Every operation takes more than one byte: a larger count is no work file's.
    if (in.status() != QDataStream::Ok || count > quint64(m_file.size())) return false;
    out.ops.resize(count);
    for (TDrawOp &op : out.ops) {
        if (!readOp(in, op)) return false;
        // A text's font index is checked against the font list here, before any renderer uses it.
        if (op.kind == TDrawOp::Text && op.font >= m_info.fonts.size()) return false;
    }
    return true;
}

QString DumpWorkFile(const QString &path) {
    TWorkFileReader reader;
    // A file that cannot be opened gives a single line naming it, not an error.
    if (!reader.open(path)) return QStringLiteral("no work file: ") + path + u'\n';
    const TWorkFileInfo &info = reader.info();
    QString out;
    out += QStringLiteral("title %1\n").arg(quoted(info.title));
    out += QStringLiteral("size %1 x %2%3\n")
               .arg(info.width)
               .arg(info.height)
               .arg(info.narrow ? QStringLiteral(" narrow") : QString());
    // Sizes are printed in points with one decimal: size 80 prints as 8.0.
    for (size_t i = 0; i < info.fonts.size(); ++i)
        out += QStringLiteral("font %1 %2 %3%4\n")
                   .arg(i)
                   .arg(quoted(info.fonts[i].family))
                   .arg(info.fonts[i].size / 10.0, 0, 'f', 1)
                   .arg(info.fonts[i].bold ? QStringLiteral(" bold") : QString());
    out += QStringLiteral("pages %1\n").arg(reader.pageCount());
    TReportPage page;
    for (int p = 1; p <= reader.pageCount(); ++p) {
        out += QStringLiteral("page %1\n").arg(p);
        // An unreadable page is marked, and the dump goes on with the next page.
        if (!reader.readPage(p, page)) {
            out += QStringLiteral("  unreadable\n");
            continue;
        }
        for (const TDrawOp &op : page.ops) {
            if (op.kind == TDrawOp::Text) {
                out += QStringLiteral("  text %1 %2 %3 %4 align %5 font %6 %7\n")
                           .arg(op.rect.left())
                           .arg(op.rect.top())
                           .arg(op.rect.right())
                           .arg(op.rect.bottom())
                           .arg(op.align)
                           .arg(op.font)
                           .arg(quoted(op.text));
            } else if (op.kind == TDrawOp::Picture) {
                out += QStringLiteral("  picture %1 %2 %3 %4 png %5 bytes\n")
                           .arg(op.rect.left())
                           .arg(op.rect.top())
                           .arg(op.rect.right())
                           .arg(op.rect.bottom())
                           .arg(op.picture.size());
            } else {
                out += QStringLiteral("  line %1 %2 %3 %4 width %5 style %6\n")
                           .arg(op.line.x1())
                           .arg(op.line.y1())
                           .arg(op.line.x2())
                           .arg(op.line.y2())
                           .arg(op.width)
                           .arg(op.style);
            }
        }
    }
    return out;
}
