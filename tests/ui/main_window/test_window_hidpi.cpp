// The window on a 2× screen (run with QT_SCALE_FACTOR=2): the same layout twice as large, and the
// chart's picture and curves drawn at the screen's density rather than enlarged from 1×.

#include "chart_export.h"
#include "chart_image.h"
#include "paint_box.h"
#include "save_file_dialog.h"
#include "window_fixture.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Aligned 2 × 2 blocks of device pixels that are partly `colour` and partly not. An image
// enlarged from 1× has none: each of its pixels became such a block.
int MixedBlocks(const QImage& image, const QColor& colour) {
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const int inColour =
                (image.pixelColor(x, y) == colour) + (image.pixelColor(x + 1, y) == colour) +
                (image.pixelColor(x, y + 1) == colour) + (image.pixelColor(x + 1, y + 1) == colour);
            mixed += inColour > 0 && inColour < 4;
        }
    return mixed;
}

} // namespace

class TestWindowHidpi : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture.emplace();
        QVERIFY(StartUp(*fixture->form));
    }
    void cleanup() { fixture.reset(); }

    void sameLayoutTwiceAsLarge();
    void pictureAtScreenDensity();
    void curvesSharpAtScreenDensity();
    void savedChartAtScreenDensity();

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowHidpi::sameLayoutTwiceAsLarge() {
    TForm1& form = *fixture->form;
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    QCOMPARE(form.size(), QSize(692, 599));
    QCOMPARE(form.btnCalc->geometry(), QRect(528, 328, 153, 25));
    QCOMPARE(form.grab().toImage().size(), QSize(1384, 1198));
}

// Decoded at 1026 × 1022, shown pixel for pixel.
void TestWindowHidpi::pictureAtScreenDensity() {
    TForm1& form = *fixture->form;
    QCOMPARE(form.Image1->devicePixelRatioF(), 2.0);
    QCOMPARE(form.Image1->PictureSize(), QSize(1026, 1022));
    QCOMPARE(form.Image1->Picture().size(), QSize(1026, 1022));
    const QImage chart = Chart(form);
    QCOMPARE(chart.size(), QSize(1026, 1022));
    QCOMPARE(chart.devicePixelRatio(), 2.0);
}

// The red day and the green sun curve are drawn in the screen's pixels: their edges step by one
// device pixel, and no pixel is a blend.
void TestWindowHidpi::curvesSharpAtScreenDensity() {
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const QImage& curves = form.PaintBox1->Curves();
    QCOMPARE(curves.devicePixelRatio(), 2.0);
    QCOMPARE(curves.size(), QSize(1026, 1022));
    const QImage chart = Chart(form);
    QVERIFY(Count(chart, kRed) > 0);
    QVERIFY2(MixedBlocks(chart, kRed) > 100, qPrintable(QString::number(MixedBlocks(chart, kRed))));
    QVERIFY(MixedBlocks(chart, kGreen) > 100);
    int blends = 0;
    for (int y = 0; y < curves.height(); ++y)
        for (int x = 0; x < curves.width(); ++x) {
            const QColor c = curves.pixelColor(x, y);
            blends += c.alpha() != 0 && c != kRed && c != kGreen;
        }
    QCOMPARE(blends, 0);
}

// The saved chart has the screen's pixels and says so in its density.
void TestWindowHidpi::savedChartAtScreenDensity() {
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QTemporaryDir folder;
    const QString path = folder.filePath("chart.png");
    const ui::SaveFileDialogHook previous = ui::SetSaveFileDialogHook(
        [&](const QString&, const QString&, const QString&) { return path; });
    form.Export->SaveChartAction()->trigger();
    ui::SetSaveFileDialogHook(previous);
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    const QImage saved(path, "PNG");
    QCOMPARE(saved.size(), QSize(1026, 1022));
    QCOMPARE(saved.dotsPerMeterX(), 7559); // 192 dots per inch
    QVERIFY(saved.convertToFormat(QImage::Format_RGB32) ==
            Chart(form).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestWindowHidpi)
#include "test_window_hidpi.moc"
