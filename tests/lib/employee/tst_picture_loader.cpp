/*
 * Builds small pictures in memory, writes them to temporary files and checks that LoadPicture
 * gives back a 64 × 48 image whose red and white halves survive, with the file's content rather
 * than its suffix deciding the format. Damaged JPEG bytes go both straight to DecodeJpeg and
 * through a file to LoadPicture, and each path must give a null image. A missing path, an empty
 * path, an empty file and a folder must give a null image too. Each test slot makes its own
 * QTemporaryDir, which removes its files when the slot returns.
 */
#include "picture_loader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The left 32 columns are red (200, 30, 30) and the right 32 white. With Format_Grayscale8 the
// painter stores the red as a gray level, which is why the gray case only checks that red and
// green agree.
QImage sample(QImage::Format format = QImage::Format_RGB32) {
    QImage image(64, 48, format);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 32, 48, QColor(200, 30, 30));
    return image;
}

// A quality of -1 leaves the writer's default; the JPEG callers pass 90 or 95.
QByteArray encoded(const QImage &image, const char *format, int quality = -1) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return data;
}

// A valid JPEG damaged in one way.
QByteArray damaged(const QString &how) {
    QByteArray jpeg = encoded(sample(), "JPG", 90);
    if (how == QLatin1String("truncated")) return jpeg.left(jpeg.size() / 2);
    if (how == QLatin1String("header only")) return jpeg.left(20);
    // The loop writes 0xFF 0xC4 every 7 bytes from the middle on. Stopping before size − 2 keeps i
    // + 1 inside the array and leaves the last byte untouched.
    if (how == QLatin1String("scrambled")) {
        // Overwrite the entropy-coded data after the headers with marker-like garbage.
        for (qsizetype i = jpeg.size() / 2; i < jpeg.size() - 2; i += 7)
            jpeg[i] = char(0xFF), jpeg[i + 1] = char(0xC4);
        return jpeg;
    }
    if (how == QLatin1String("zero size")) {
        // The SOF0 frame header with a width of 0.
        const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
        // After the 2-byte marker, 2-byte length, 1-byte precision and 2-byte height, the width
        // occupies the bytes at sof + 7 and sof + 8.
        jpeg[sof + 7] = 0;
        jpeg[sof + 8] = 0;
        return jpeg;
    }
    if (how == QLatin1String("magic only")) return QByteArray("\xFF\xD8\xFF", 3);
    return jpeg;
}

} // namespace

class Tst_picture_loader : public QObject {
    Q_OBJECT
private slots:
    void readsPictures_data();
    void readsPictures();
    void brokenJpegGivesNoPicture_data();
    void brokenJpegGivesNoPicture();
    void missingOrEmptyFileGivesNoPicture();
};

void Tst_picture_loader::readsPictures_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("gray");
    QTest::newRow("jpeg colour") << encoded(sample(), "JPG", 95) << "jpg" << false;
    QTest::newRow("jpeg gray") << encoded(sample(QImage::Format_Grayscale8), "JPG", 95) << "jpg"
                               << true;
    QTest::newRow("bitmap") << encoded(sample(), "BMP") << "bmp" << false;
    // The content decides, not the name.
    QTest::newRow("jpeg named bmp") << encoded(sample(), "JPG", 95) << "bmp" << false;
}

void Tst_picture_loader::readsPictures() {
    QFETCH(QByteArray, data);
    QFETCH(QString, suffix);
    QFETCH(bool, gray);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.") + suffix);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();

    const QImage image = LoadPicture(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(64, 48));
    // Both samples sit at mid-height, 24 columns from the colour border at x 32, where JPEG
    // smoothing would mix the two colours.
    const QColor left = image.pixelColor(8, 24);
    const QColor right = image.pixelColor(56, 24);
    QVERIFY2(right.red() > 240 && right.green() > 240 && right.blue() > 240, "white half");
    if (gray) {
        QVERIFY(qAbs(left.red() - left.green()) < 4);
    } else {
        QVERIFY2(left.red() > 170 && left.green() < 70 && left.blue() < 70, "red half");
    }
}

void Tst_picture_loader::brokenJpegGivesNoPicture_data() {
    QTest::addColumn<QByteArray>("data");
    for (const char *how : {"truncated", "header only", "scrambled", "zero size", "magic only"})
        QTest::newRow(how) << damaged(QString::fromLatin1(how));
    // A real start-of-image and APP0 marker are followed by 4000 bytes of a fixed pattern: i = 0
    // gives 17, i = 1 gives 148, and i = 2 gives 279 & 0xFF = 23.
    QByteArray noise("\xFF\xD8\xFF\xE0", 4);
    for (int i = 0; i < 4000; ++i)
        noise.append(char((i * 131 + 17) & 0xFF));
    QTest::newRow("noise after the magic") << noise;
}

void Tst_picture_loader::brokenJpegGivesNoPicture() {
    QFETCH(QByteArray, data);
    // Each row is checked both in memory and from a file named .jpg, so a fault in either path
    // shows.
    QVERIFY(DecodeJpeg(data).isNull());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    QVERIFY(LoadPicture(path).isNull());
}

void Tst_picture_loader::missingOrEmptyFileGivesNoPicture() {
    QTemporaryDir dir;
    QVERIFY(LoadPicture(dir.filePath(QStringLiteral("none.jpg"))).isNull());
    QVERIFY(LoadPicture(QString()).isNull());
    QFile f(dir.filePath(QStringLiteral("empty.bmp")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(LoadPicture(f.fileName()).isNull());
    QVERIFY(LoadPicture(dir.path()).isNull()); // a folder
}

QTEST_MAIN(Tst_picture_loader)
#include "tst_picture_loader.moc"
