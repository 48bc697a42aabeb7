// The real program on a real X server: started by xvfb-run in the directory of the pictures, it
// must open its window at the screen's top left corner with January's picture and draw the sun
// curve over it; given a station file, with that station's January. The screen is read from the
// framebuffer file that Xvfb keeps up to date.

#include <QColor>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <signal.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace {

// The screen as 32-bit RGB pixels, read from an XWD dump of a TrueColor screen.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<quint32> pixels;
    QRgb At(int x, int y) const { return 0xff000000 | pixels[std::size_t(y) * width + x]; }
};

std::optional<Screen> ReadXwd(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = file.readAll();
    const auto field = [&](int index) {
        return qFromBigEndian<quint32>(data.constData() + 4 * index);
    };
    constexpr int kHeaderFields = 25;
    if (data.size() < 4 * kHeaderFields) return std::nullopt;
    const quint32 headerSize = field(0), version = field(1), depth = field(3);
    const quint32 width = field(4), height = field(5), byteOrder = field(7);
    const quint32 bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    // Red, green and blue in the masks 0xff0000, 0xff00, 0xff: the screen of the -screen
    // argument below.
    if (version != 7 || depth != 24 || bitsPerPixel != 32 || field(14) != 0xff0000 ||
        field(15) != 0xff00 || field(16) != 0xff)
        return std::nullopt;
    const qsizetype offset = qsizetype(headerSize) + qsizetype(colours) * 12;
    if (data.size() < offset + qsizetype(bytesPerLine) * height) return std::nullopt;
    Screen screen{int(width), int(height), {}};
    screen.pixels.resize(std::size_t(width) * height);
    for (quint32 y = 0; y < height; ++y)
        for (quint32 x = 0; x < width; ++x) {
            const char* p = data.constData() + offset + qsizetype(y) * bytesPerLine + 4 * x;
            screen.pixels[std::size_t(y) * width + x] =
                byteOrder == 0 ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
        }
    return screen;
}

// What the chart area shows: the sun curve's pixels and its highest row, and whether the
// picture's violet is there.
struct ChartSeen {
    int green = 0;
    int topGreenRow = -1;
    int violet = 0;
};

bool Violet(QRgb p) {
    return qBlue(p) >= 140 && qBlue(p) - qGreen(p) >= 80 && qRed(p) - qGreen(p) >= 40;
}

ChartSeen LookAtChart(const Screen& screen) {
    ChartSeen seen;
    for (int y = 0; y < 511 && y < screen.height; ++y)
        for (int x = 0; x < 513 && x < screen.width; ++x) {
            const QRgb p = screen.At(x, y);
            if (p == qRgb(0, 128, 0)) {
                ++seen.green;
                if (seen.topGreenRow < 0) seen.topGreenRow = y;
            }
            if (Violet(p)) ++seen.violet;
        }
    return seen;
}

} // namespace

class TestWindowE2e : public QObject {
    Q_OBJECT
private slots:
    void opensWithJanuaryAndTheSun_data();
    void opensWithJanuaryAndTheSun();
};

// The program as it is started: with no argument, the built-in station; with a station file,
// that station's January, drawn by the program on the station's scale of −20 … 40 °C.
void TestWindowE2e::opensWithJanuaryAndTheSun_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("topGreenRow");  // the highest row of January's sun; −1: not checked
    QTest::addColumn<QPoint>("violetBin"); // a bin's point in the station's picture, or none
    QTest::newRow("built-in station") << QStringList() << 458 << QPoint();
    // The station's January at 0 h: −7.55 °C on −20 … 40 °C lies on row 389.
    QTest::newRow("station as argument")
        << QStringList(QStringLiteral(DIURNAL_TEST_DATA) + "/station/months_station.json") << -1
        << QPoint(48, 389);
}

void TestWindowE2e::opensWithJanuaryAndTheSun() {
    QFETCH(QStringList, arguments);
    QFETCH(int, topGreenRow);
    QFETCH(QPoint, violetBin);
    QTemporaryDir frameBuffer;
    QVERIFY(frameBuffer.isValid());
    QVERIFY2(!frameBuffer.path().contains(' '), "xvfb-run splits the server's arguments");
    // The station opened is remembered among the recent ones in settings of the run's own,
    // never the user's.
    QTemporaryDir settings;
    QVERIFY(settings.isValid());

    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_CONFIG_HOME", settings.path());
    // Under AddressSanitizer: libxkbcommon-x11, which only the X11 platform loads, hands strndup
    // a string without a terminating zero, which strict string checks report although strndup
    // stops at its limit. That library is not ours to mend.
    if (environment.contains("ASAN_OPTIONS"))
        environment.insert("ASAN_OPTIONS",
                           environment.value("ASAN_OPTIONS") + ":strict_string_checks=0");
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The shell prints its process id and becomes the program, so that the program can be
    // ended on its own; xvfb-run then stops the server it started.
    server.start("xvfb-run",
                 QStringList{"-a", "-s", "-screen 0 1024x768x24 -fbdir " + frameBuffer.path(), "sh",
                             "-c", "echo $$; cd \"$1\" && shift && exec \"$@\"", "sh",
                             DIURNAL_PICTURES_DIR, DIURNAL_APP} +
                     arguments);
    QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
    QVERIFY(server.waitForReadyRead(30000));
    bool numeric = false;
    const pid_t program = server.readLine().trimmed().toInt(&numeric);
    QVERIFY(numeric && program > 0);
    const auto stop = qScopeGuard([&] {
        ::kill(program, SIGTERM);
        if (!server.waitForFinished(20000)) {
            server.kill();
            server.waitForFinished();
        }
    });

    const QString screenFile = frameBuffer.path() + "/Xvfb_screen0";
    ChartSeen seen;
    std::vector<quint32> previous;
    // Shown once the window has been mapped, painted and the timer's tick has drawn the curve.
    // Xvfb writes the file while the program draws, so a single read can catch half a frame:
    // the screen is judged only once two reads in a row agree and both the picture and the
    // curve are there.
    bool binViolet = false;
    const bool drawn = QTest::qWaitFor(
        [&] {
            std::optional<Screen> screen = ReadXwd(screenFile);
            if (!screen) return false;
            seen = LookAtChart(*screen);
            if (!violetBin.isNull()) binViolet = Violet(screen->At(violetBin.x(), violetBin.y()));
            const bool steady = screen->pixels == previous;
            previous = std::move(screen->pixels);
            return steady && seen.green > 300 && seen.violet > 500;
        },
        30000);
    QVERIFY2(drawn,
             qPrintable(QString("%1 green and %2 violet pixels").arg(seen.green).arg(seen.violet)));
    QVERIFY2(server.state() == QProcess::Running, "the program ended by itself");
    // January's sun, at its place in the chart: the window's client area is at 0, 0.
    if (topGreenRow >= 0)
        QVERIFY2(std::abs(seen.topGreenRow - topGreenRow) <= 1,
                 qPrintable(QString::number(seen.topGreenRow)));
    if (!violetBin.isNull()) QVERIFY(binViolet);
}

QTEST_GUILESS_MAIN(TestWindowE2e)
#include "test_window_e2e.moc"
