// The layout is fixed in pixels and was drawn for the Russian texts; every language's texts must
// still fit, measured with the window's own font on the real widgets.

#include "auto_size_label.h"
#include "chart_image.h"
#include "paint_box.h"
#include "translations.h"
#include "window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextCursor>

#include <optional>

class TestWindowTextFit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void labelsSizeThemselvesAndStayClear_data() { languages(); }
    void labelsSizeThemselvesAndStayClear();
    void buttonsHoldTheirCaptions_data() { languages(); }
    void buttonsHoldTheirCaptions();
    void groupTitlesFit_data() { languages(); }
    void groupTitlesFit();
    void listItemsFit_data() { languages(); }
    void listItemsFit();
    void helpFitsUnscrolled_data() { languages(); }
    void helpFitsUnscrolled();

private:
    void languages();
    std::optional<WindowFixture> fixture;
};

void TestWindowTextFit::languages() {
    QTest::addColumn<QString>("language");
    QTest::newRow("Russian") << "ru";
    QTest::newRow("English") << "en";
}

// The window in the row's language after start-up and two days run, so that the result labels
// carry numbers, shown as the user sees it.
void TestWindowTextFit::init() {
    const QString language = QTest::currentDataTag() == QString("English") ? "en" : "ru";
    QCOMPARE(ui::InstallTranslations(*qApp, {language}), language == "en" ? language : QString());
    fixture.emplace();
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY(fixture->errors.isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

void TestWindowTextFit::cleanup() {
    fixture.reset();
    ui::InstallTranslations(*qApp, {"ru"});
}

// Each label is as large as its text and lies inside its parent, over no other control.
void TestWindowTextFit::labelsSizeThemselvesAndStayClear() {
    TForm1& form = *fixture->form;
    const QList<QWidget*> beneath{form.Image1, form.PaintBox1, form.Memo1};
    for (auto* label : form.findChildren<ui::AutoSizeLabel*>()) {
        const QString what = label->objectName() + ": " + label->text();
        QVERIFY2(label->size() == label->sizeHint(), qPrintable(what));
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(what));
        for (QObject* child : label->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(child);
            if (!other || other == label || beneath.contains(other) || other->isHidden()) continue;
            QVERIFY2(!label->geometry().intersects(other->geometry()),
                     qPrintable(what + " over " + other->objectName()));
        }
    }
}

// The style's own measure of a caption with its margins.
void TestWindowTextFit::buttonsHoldTheirCaptions() {
    for (auto* button : fixture->form->findChildren<QPushButton*>())
        QVERIFY2(button->sizeHint().width() <= button->width(),
                 qPrintable(button->objectName() + ": " + button->text()));
}

// The title where the style puts it, as wide as its text, ends inside the box.
void TestWindowTextFit::groupTitlesFit() {
    for (auto* box : fixture->form->findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        const QString what = box->objectName() + ": " + box->title();
        QVERIFY2(title.width() >= box->fontMetrics().horizontalAdvance(box->title()),
                 qPrintable(what));
        QVERIFY2(box->rect().contains(title), qPrintable(what));
    }
}

// The heading and the twelve dates, each within the list without a horizontal scroll.
void TestWindowTextFit::listItemsFit() {
    QListWidget* list = fixture->form->ListBox1;
    QCOMPARE(list->count(), 13);
    QVERIFY2(list->sizeHintForColumn(0) <= list->viewport()->width(),
             qPrintable(QString::number(list->sizeHintForColumn(0))));
}

// The help has no scroll bar: its last line, wrapped as the memo wraps it, must be in view.
void TestWindowTextFit::helpFitsUnscrolled() {
    QPlainTextEdit* memo = fixture->form->Memo1;
    QTest::mouseClick(fixture->form->Button1, Qt::LeftButton);
    QVERIFY(memo->isVisible());
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    QVERIFY2(memo->cursorRect(end).bottom() < memo->viewport()->height(),
             qPrintable(QString::number(memo->cursorRect(end).bottom())));
}

QTEST_MAIN(TestWindowTextFit)
#include "test_window_text_fit.moc"
