// Tests of the JPEG loader of the chart's background pictures, on files the tests write and on
// hostile ones.
#include "float_error.h"
#include "hostile_jpeg.h"
#include "jpeg_loader.h"
#include "jpeg_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <jerror.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Four quadrants of distinct colours: a stretched picture shows each in its own corner.
const QColor kQuadrant[4] = {QColor(200, 40, 40), QColor(40, 170, 70), QColor(40, 50, 210),
                             QColor(235, 225, 120)};

QColor Quadrants(int x, int y, int width, int height) {
    return kQuadrant[(x < width / 2 ? 0 : 1) + (y < height / 2 ? 0 : 2)];
}

// Small noise keeps the coded data from shrinking to nothing, so that cutting the file at a
// fraction of its length cuts the picture at about that fraction of its rows.
QColor Noisy(int x, int y) {
    const int n =
        static_cast<int>(
            (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 27) -
        16;
    return QColor(190 + n, 70 + n, 50 + n);
}

std::string Std(const QString& path) {
    return path.toStdString();
}

QString ErrorText(const std::string& path, int width = 513, int height = 511) {
    try {
        ui::LoadJpegPicture(path, width, height);
    } catch (const model::UserError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

bool Near(QRgb pixel, const QColor& expected, int tolerance) {
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QColor MeanOfRows(const QImage& image, int firstRow, int rows) {
    long long r = 0, g = 0, b = 0, n = 0;
    for (int y = firstRow; y < firstRow + rows; ++y)
        for (int x = 0; x < image.width(); ++x, ++n) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
    return QColor(int(r / n), int(g / n), int(b / n));
}

// Rewrites the size in the frame header (SOF0 … SOF2) of a JPEG file, leaving the coded data
// as it is: a file that claims a size it does not have.
bool ClaimSize(const QString& path, int width, int height) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray data = file.readAll();
    for (qsizetype i = 2; i + 9 < data.size();) {
        if (uchar(data[i]) != 0xFF) return false;
        const uchar marker = uchar(data[i + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            data[i + 5] = char(height >> 8), data[i + 6] = char(height & 0xFF);
            data[i + 7] = char(width >> 8), data[i + 8] = char(width & 0xFF);
            file.seek(0);
            return file.write(data) == data.size();
        }
        i += 2 + (uchar(data[i + 2]) << 8 | uchar(data[i + 3]));
    }
    return false;
}

bool WriteBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// What a progress callback throws to stop a load.
struct Stop {};

int OpenDescriptors() {
    return int(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot).size());
}

} // namespace

class TestJpegLoader : public QObject {
    Q_OBJECT
private slots:
    void init();
    void loadsAndStretches_data();
    void loadsAndStretches();
    void pathWithBlanksAndCyrillic();
    void cannotOpen_data();
    void cannotOpen();
    void notAJpeg_data();
    void notAJpeg();
    void truncatedFileShowsWhatWasDecoded();
    void absurdSizeRefused_data();
    void absurdSizeRefused();
    void scanLimit_data();
    void scanLimit();
    void scaleChoice_data();
    void scaleChoice();
    void decodesAtReducedScale_data();
    void decodesAtReducedScale();
    void failuresCloseTheFile();
    void namedPipeRefused();
    void fileSizeBound_data();
    void fileSizeBound();
    void scanHeadersCounted_data();
    void scanHeadersCounted();
    void workBudget_data();
    void workBudget();
    void progressReported();
    void progressMayStop();
    void pathEscapedInMessages();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString Path(const QString& name) const { return dir_->filePath(name); }
};

void TestJpegLoader::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestJpegLoader::loadsAndStretches_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("grey");
    // Smaller than the chart in both directions, larger in one, larger in both.
    QTest::newRow("colour, stretched up") << int(JpegKind::Colour) << 120 << 90 << false;
    QTest::newRow("colour, wide") << int(JpegKind::Colour) << 900 << 200 << false;
    QTest::newRow("colour, reduced") << int(JpegKind::Colour) << 1400 << 1300 << false;
    QTest::newRow("grey") << int(JpegKind::Grey) << 200 << 300 << true;
    QTest::newRow("progressive") << int(JpegKind::Progressive) << 640 << 480 << false;
    QTest::newRow("cmyk") << int(JpegKind::Cmyk) << 160 << 160 << false;
}

void TestJpegLoader::loadsAndStretches() {
    QFETCH(int, kind);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, grey);
    const QString path = Path("picture.jpg");
    QVERIFY(WriteTestJpeg(path, width, height, JpegKind(kind),
                          [&](int x, int y) { return Quadrants(x, y, width, height); }));

    const QImage image = ui::LoadJpegPicture(Std(path));
    QCOMPARE(image.size(), QSize(513, 511));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // Each quadrant of the file fills the same quadrant of the chart, whatever its proportions.
    const QPoint centres[4] = {{128, 128}, {384, 128}, {128, 384}, {384, 384}};
    for (int q = 0; q < 4; ++q) {
        const QColor c = kQuadrant[q];
        const QColor expected = grey ? QColor(qGray(c.rgb()), qGray(c.rgb()), qGray(c.rgb())) : c;
        const QRgb got = image.pixel(centres[q]);
        QVERIFY2(Near(got, expected, 12),
                 qPrintable(QStringLiteral("quadrant %1: %2").arg(q).arg(QColor(got).name())));
    }
}

void TestJpegLoader::pathWithBlanksAndCyrillic() {
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("папка с пробелами")));
    const QString path = Path(QStringLiteral("папка с пробелами/Aver_Okt.jpg"));
    QVERIFY(WriteTestJpeg(path, 64, 64, JpegKind::Colour, [](int, int) { return kQuadrant[2]; }));
    const QImage image = ui::LoadJpegPicture(Std(path));
    QVERIFY(Near(image.pixel(256, 256), kQuadrant[2], 8));
}

void TestJpegLoader::cannotOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << "Aver_Mar.jpg" << ENOENT;
    QTest::newRow("missing directory") << "нет такой/Aver_Mar.jpg" << ENOENT;
    QTest::newRow("a directory") << "Aver_Dir.jpg" << EISDIR;
    QTest::newRow("no permission") << "Aver_Locked.jpg" << EACCES;
}

void TestJpegLoader::cannotOpen() {
    QFETCH(QString, name);
    QFETCH(int, error);
    const QString path = Path(name);
    if (error == EISDIR) QVERIFY(QDir().mkpath(path));
    if (error == EACCES) {
        if (geteuid() == 0) QSKIP("permissions do not stop root");
        QVERIFY(WriteTestJpeg(path, 8, 8, JpegKind::Colour, [](int, int) { return Qt::gray; }));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }
    const QString expected = QStringLiteral("Cannot open file \"%1\". %2")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(error)));
    QCOMPARE(ErrorText(Std(path)), expected);
}

void TestJpegLoader::notAJpeg_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("text") << QByteArray("TGround kNight kDay\n") << "JPEG error #53";
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "JPEG error #53";
    // libjpeg's own verdict on a file with nothing in it.
    QTest::newRow("empty") << QByteArray() << "JPEG error #42";
    // Past the start marker the file's end is only a warning, and then there is no frame.
    QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2) << "JPEG error #51";
}

void TestJpegLoader::notAJpeg() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = Path("Aver_Jan.jpg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(ErrorText(Std(path)), message);
}

void TestJpegLoader::truncatedFileShowsWhatWasDecoded() {
    const QString path = Path("Aver_Feb.jpg");
    QVERIFY(WriteTestJpeg(path, 513, 511, JpegKind::Colour, Noisy));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() / 2));
    file.close();

    const QImage image = ui::LoadJpegPicture(Std(path));
    QCOMPARE(image.size(), QSize(513, 511));
    // The top holds the picture; the rows the file no longer has come out in libjpeg's grey.
    QVERIFY(Near(MeanOfRows(image, 0, 40).rgb(), QColor(190, 70, 50), 12));
    QVERIFY(Near(MeanOfRows(image, 470, 40).rgb(), QColor(128, 128, 128), 8));
}

void TestJpegLoader::absurdSizeRefused_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("claimed");
    // At one eighth still 8188 pixels a side: refused from the header alone.
    QTest::newRow("65500 square") << int(JpegKind::Colour) << 65500;
    // At one eighth only 3750 a side, but progressive decoding keeps every coefficient of
    // 30000 × 30000 pixels: refused when libjpeg asks for that memory.
    QTest::newRow("progressive 30000 square") << int(JpegKind::Progressive) << 30000;
    // Beyond libjpeg's own limit: the same text, not libjpeg's error number.
    QTest::newRow("65501 square") << int(JpegKind::Colour) << 65501;
    QTest::newRow("65535 square, progressive") << int(JpegKind::Progressive) << 65535;
}

void TestJpegLoader::absurdSizeRefused() {
    QFETCH(int, kind);
    QFETCH(int, claimed);
    const QString path = Path("Aver_Huge.jpg");
    QVERIFY(WriteTestJpeg(path, 64, 64, JpegKind(kind), Noisy));
    QVERIFY(ClaimSize(path, claimed, claimed));
    const QString expected =
        QStringLiteral("Рисунок \"%1\" слишком велик для подложки графика: %2 × %2 точек.")
            .arg(path)
            .arg(claimed);
    QCOMPARE(ErrorText(Std(path)), expected);
}

void TestJpegLoader::scanLimit_data() {
    QTest::addColumn<int>("refinements");
    QTest::addColumn<bool>("refused");
    QTest::newRow("442 scans") << 6 << false;
    QTest::newRow("505 scans") << 7 << true;
}

void TestJpegLoader::scanLimit() {
    QFETCH(int, refinements);
    QFETCH(bool, refused);
    const QString path = Path("Aver_Scans.jpg");
    QVERIFY(WriteTestJpeg(
        path, 64, 64, JpegKind::GreyManyScans, [](int, int) { return QColor(90, 90, 90); },
        refinements));
    if (refused) {
        QCOMPARE(ErrorText(Std(path)),
                 QStringLiteral("Рисунок \"%1\" не прочитан: в нём больше 500 проходов "
                                "прогрессивного JPEG.")
                     .arg(path));
    } else {
        QVERIFY(Near(ui::LoadJpegPicture(Std(path)).pixel(256, 256), QColor(90, 90, 90), 6));
    }
}

void TestJpegLoader::scaleChoice_data() {
    QTest::addColumn<int>("imageWidth");
    QTest::addColumn<int>("imageHeight");
    QTest::addColumn<int>("scaleNum");
    QTest::newRow("chart size") << 513 << 511 << 8;
    QTest::newRow("smaller than the chart") << 100 << 80 << 8;
    QTest::newRow("one side too short for any reduction") << 8000 << 300 << 8;
    QTest::newRow("eight times the chart") << 4104 << 4088 << 1;
    QTest::newRow("one pixel short of one eighth") << 4096 << 4088 << 2;
    QTest::newRow("40 megapixels") << 7744 << 5163 << 1;
    QTest::newRow("twice the chart") << 1026 << 1022 << 4;
    QTest::newRow("half rounds up") << 1025 << 1021 << 4;
    QTest::newRow("just below twice") << 1024 << 1022 << 5;
    QTest::newRow("largest JPEG") << 65500 << 65500 << 1;
}

void TestJpegLoader::scaleChoice() {
    QFETCH(int, imageWidth);
    QFETCH(int, imageHeight);
    QFETCH(int, scaleNum);
    QCOMPARE(ui::PickScaleNum(imageWidth, imageHeight, 513, 511), scaleNum);
}

void TestJpegLoader::decodesAtReducedScale_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("one eighth") << 4200 << 4100 << QSize(525, 513);
    QTest::newRow("two eighths") << 2100 << 2050 << QSize(525, 513);
    QTest::newRow("five eighths") << 1024 << 1022 << QSize(640, 639);
    QTest::newRow("full size") << 600 << 400 << QSize(600, 400);
}

void TestJpegLoader::decodesAtReducedScale() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, decoded);
    const QString path = Path("Aver_Big.jpg");
    QVERIFY(WriteTestJpeg(path, width, height, JpegKind::Colour,
                          [&](int x, int y) { return Quadrants(x, y, width, height); }));
    QCOMPARE(ui::DecodeJpegForSize(Std(path), 513, 511).size(), decoded);
    const QImage image = ui::LoadJpegPicture(Std(path));
    QCOMPARE(image.size(), QSize(513, 511));
    QVERIFY(Near(image.pixel(384, 384), kQuadrant[3], 12));
}

// The error path leaves libjpeg by a long jump; the file it was reading must still be closed.
void TestJpegLoader::failuresCloseTheFile() {
    const QString text = Path("notes.jpg");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString huge = Path("huge.jpg");
    QVERIFY(WriteTestJpeg(huge, 16, 16, JpegKind::Colour, Noisy));
    QVERIFY(ClaimSize(huge, 65500, 65500));

    const int before = OpenDescriptors();
    for (int i = 0; i < 50; ++i) {
        QVERIFY(!ErrorText(Std(text)).isEmpty());
        QVERIFY(!ErrorText(Std(huge)).isEmpty());
        QVERIFY(!ErrorText(Std(dir_->path())).isEmpty());
    }
    QCOMPARE(OpenDescriptors(), before);
}

// A named pipe called like a picture: refused at once, not waited on until a writer comes (the
// test would hang here if it were).
void TestJpegLoader::namedPipeRefused() {
    const QString path = Path("Aver_Feb.jpg");
    QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    const int before = OpenDescriptors();
    QCOMPARE(ErrorText(Std(path)),
             QStringLiteral("Рисунок \"%1\" не прочитан: это не обычный файл.").arg(path));
    QCOMPARE(OpenDescriptors(), before);
}

void TestJpegLoader::fileSizeBound_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("64 MB") << qint64(64) * 1024 * 1024 << false;
    QTest::newRow("64 MB and a byte") << qint64(64) * 1024 * 1024 + 1 << true;
    QTest::newRow("50 GB") << qint64(50) * 1024 * 1024 * 1024 << true;
}

// A start marker, then a sparse hole: refused from its size before a byte is decoded.
void TestJpegLoader::fileSizeBound() {
    QFETCH(qint64, size);
    QFETCH(bool, refused);
    const QString path = Path("Aver_Mar.jpg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("\xFF\xD8", 2), qint64(2));
    if (!file.resize(size)) QSKIP("the file system takes no sparse file that large");
    file.close();
    const QString sizeText =
        QStringLiteral("Рисунок \"%1\" не прочитан: файл больше 64 МБ.").arg(path);
    if (refused)
        QCOMPARE(ErrorText(Std(path)), sizeText);
    else
        QVERIFY(ErrorText(Std(path)).startsWith("JPEG error #"));
}

void TestJpegLoader::scanHeadersCounted_data() {
    QTest::addColumn<int>("scans");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("message");
    const QString tooMany = QStringLiteral(
        "Рисунок \"%1\" не прочитан: в нём больше 500 проходов прогрессивного JPEG.");
    const QByteArray end("\xFF\xD9", 2);
    // A second frame header after the last scan is an error libjpeg meets only by reading on.
    const QByteArray secondFrame("\xFF\xC0\x00\x0B\x08\x00\x40\x00\x40\x01\x01\x11\x00", 13);
    const QString sofError = QStringLiteral("JPEG error #%1").arg(int(JERR_SOF_DUPLICATE));
    QTest::newRow("500 scans") << 500 << end << QString();
    QTest::newRow("500 scans, then damage") << 500 << secondFrame << sofError;
    // Refused at scan header 501: the damage after it is never reached.
    QTest::newRow("501 scans, then damage") << 501 << secondFrame << tooMany;
    QTest::newRow("100000 scans") << 100000 << end << tooMany;
}

// Scan headers with no data behind them, as an attacker writes them.
void TestJpegLoader::scanHeadersCounted() {
    QFETCH(int, scans);
    QFETCH(QByteArray, tail);
    QFETCH(QString, message);
    const QString path = Path("Aver_Apr.jpg");
    hostile::JpegLayout layout;
    layout.scans = scans;
    layout.tail = tail.toStdString();
    QVERIFY(WriteBytes(path, hostile::MakeJpeg(layout)));
    if (message.isEmpty()) {
        // No data: every coefficient is 0, the grey of the middle of the scale.
        QVERIFY(Near(ui::LoadJpegPicture(Std(path)).pixel(256, 256), QColor(128, 128, 128), 1));
    } else {
        QCOMPARE(ErrorText(Std(path)), message.contains("%1") ? message.arg(path) : message);
    }
}

void TestJpegLoader::workBudget_data() {
    using hostile::Coding;
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("coding");
    QTest::addColumn<int>("scans");
    QTest::addColumn<int>("restartInterval");
    QTest::addColumn<bool>("refused");
    // A few kilobytes each; decoded, they would take from half a minute to a minute.
    QTest::newRow("restart flood, 500 scans")
        << 11584 << 1 << int(Coding::Progressive) << 500 << 1 << true;
    QTest::newRow("restart flood, arithmetic")
        << 11584 << 1 << int(Coding::ArithmeticProgressive) << 500 << 1 << true;
    QTest::newRow("500 empty scans") << 11584 << 1 << int(Coding::Progressive) << 500 << 0 << true;
    QTest::newRow("colour, restart flood")
        << 4096 << 3 << int(Coding::Progressive) << 500 << 1 << true;
    // Under the budget: as large and as restarted as a picture may be, in one scan.
    QTest::newRow("one scan of 24000 square, restart flood")
        << 24000 << 1 << int(Coding::Sequential) << 1 << 1 << false;
    QTest::newRow("progressive 2000 square, 60 scans")
        << 2000 << 3 << int(Coding::Progressive) << 60 << 0 << false;
}

void TestJpegLoader::workBudget() {
    QFETCH(int, width);
    QFETCH(int, components);
    QFETCH(int, coding);
    QFETCH(int, scans);
    QFETCH(int, restartInterval);
    QFETCH(bool, refused);
    const QString path = Path("Aver_May.jpg");
    QVERIFY(WriteBytes(path, hostile::MakeJpeg({width, width, components, hostile::Coding(coding),
                                                scans, restartInterval})));
    const QString error = ErrorText(Std(path));
    if (refused) {
        const QString prefix =
            QStringLiteral("Рисунок \"%1\" не прочитан: его разбор занял бы слишком много времени")
                .arg(path);
        QVERIFY2(error.startsWith(prefix), qPrintable(error));
    } else {
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
}

void TestJpegLoader::progressReported() {
    const QString path = Path("Aver_Jun.jpg");
    QVERIFY(WriteTestJpeg(path, 640, 480, JpegKind::Progressive, Noisy));
    std::vector<double> fractions;
    ui::LoadJpegPicture(Std(path), 513, 511, [&](double f) { fractions.push_back(f); });
    QVERIFY(fractions.size() > 10);
    QVERIFY(fractions.front() >= 0);
    QCOMPARE(fractions.back(), 1.0);
    QVERIFY(std::is_sorted(fractions.begin(), fractions.end()));
}

// A callback that throws stops the load with its own exception, half way, and leaves nothing
// open behind it; the next load of the same file works.
void TestJpegLoader::progressMayStop() {
    const QString path = Path("Aver_Jul.jpg");
    QVERIFY(WriteTestJpeg(path, 640, 480, JpegKind::Progressive, Noisy));
    const int before = OpenDescriptors();
    double last = -1;
    bool stopped = false;
    try {
        ui::LoadJpegPicture(Std(path), 513, 511, [&](double f) {
            last = f;
            if (f >= 0.3) throw Stop{};
        });
    } catch (const Stop&) {
        stopped = true;
    }
    QVERIFY(stopped);
    QVERIFY(last >= 0.3 && last < 1);
    QCOMPARE(OpenDescriptors(), before);
    QCOMPARE(ui::LoadJpegPicture(Std(path)).size(), QSize(513, 511));
}

// Control characters in a path are shown, not sent to whatever shows the message.
void TestJpegLoader::pathEscapedInMessages() {
    const QString path = Path(QStringLiteral("Aver\x1b[31m_Сен.jpg"));
    QCOMPARE(ErrorText(Std(path)), QStringLiteral("Cannot open file \"%1\". %2")
                                       .arg(Path(QStringLiteral("Aver\\x1b[31m_Сен.jpg")),
                                            QString::fromLocal8Bit(std::strerror(ENOENT))));
}

QTEST_GUILESS_MAIN(TestJpegLoader)
#include "test_jpeg_loader.moc"
