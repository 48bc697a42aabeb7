// The main window with the built-in station, pixel for pixel as stored in tests/data/window/:
// at start-up, after a day, after "Автоподбор", after a month's choice and with the help text
// shown. Any change to the window's look shows here first.
//
// To store new images after a deliberate change of the look, run the test with
// DIURNAL_WRITE_REFERENCE set to the folder to write them to, look at them, and copy them in.

#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

namespace {

const QString kReferenceDir = QStringLiteral(DIURNAL_TEST_DATA "/window");

using Steps = std::function<void(TForm1&)>;

bool Tick(TForm1& form) {
    return QTest::qWaitFor([&] { return !form.Timer1->Enabled(); });
}

// The first pixel where two images differ and how many do, or an empty text when none does.
QString Difference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1×%2, expected %3×%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    int count = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ == 0) first = {x, y};
    if (count == 0) return {};
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4, expected %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(actual.pixelColor(first).name(), expected.pixelColor(first).name());
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestWindowReference : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.emplace(); }
    void cleanup() { fixture.reset(); }

    void window_data();
    void window();

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowReference::window_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Steps>("steps");
    QTest::newRow("start-up") << "startup" << Steps([](TForm1&) {});
    QTest::newRow("one day") << "one_day" << Steps([](TForm1& form) {
        QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    });
    QTest::newRow("three days") << "three_days" << Steps([](TForm1& form) {
        for (int day = 0; day < 3; ++day)
            QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    });
    QTest::newRow("automatic fit")
        << "auto_fit"
        << Steps([](TForm1& form) { QTest::mouseClick(form.btnAutoPodbor, Qt::LeftButton); });
    QTest::newRow("month change") << "july" << Steps([](TForm1& form) {
        QTest::mouseClick(form.btnCalc, Qt::LeftButton);
        ClickItem(form, 7);
        QVERIFY(Tick(form));
    });
    QTest::newRow("help shown") << "help" << Steps([](TForm1& form) {
        QTest::mouseClick(form.btnCalc, Qt::LeftButton);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    });
}

// The window on screen and active, as the user sees it, but with no control holding the focus:
// where the focus rests is a behaviour of its own, not part of the look compared here.
void TestWindowReference::window() {
    QFETCH(QString, name);
    QFETCH(Steps, steps);
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    steps(form);
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    const QImage actual = form.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QString file = name + ".png";
    if (const QByteArray out = qgetenv("DIURNAL_WRITE_REFERENCE"); !out.isEmpty()) {
        QVERIFY(QDir().mkpath(QString::fromLocal8Bit(out)));
        QVERIFY(actual.save(QDir(QString::fromLocal8Bit(out)).filePath(file)));
        QSKIP("reference image written");
    }
    const QImage expected =
        QImage(QDir(kReferenceDir).filePath(file)).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable("no reference image " + file));
    const QString difference = Difference(actual, expected);
    if (!difference.isEmpty()) {
        // Kept beside the test for a look at what changed.
        actual.save(QDir::current().filePath("actual_" + file));
        QFAIL(qPrintable(file + ": " + difference));
    }
}

QTEST_MAIN(TestWindowReference)
#include "test_window_reference.moc"
