// The guide's page: its text, keys and sections in the user's language.
#include "guide_text.h"

#include "window_keys.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QStringList>

namespace ui {

namespace {

// Returns plain, unescaped text. The name goes through the escaping helpers below together with
// the text around it, so escaping it here as well would show a name holding "&" as "&amp;amp;" in
// the source and wrongly on the page.
QString Key(const QKeySequence& key) {
    return key.toString(QKeySequence::NativeText);
}

// The pieces of the page. Texts are escaped: a translation may hold "<" or "&".
QString Heading(const QString& text) {
    // The text is escaped before it goes into the template, so the tags of the template stay tags
    // while the text cannot add its own: "A & B" becomes "<h2>A &amp; B</h2>".
    return QStringLiteral("<h2>%1</h2>\n").arg(text.toHtmlEscaped());
}

// One level below Heading; the page uses it to split the section on keys by window.
QString SubHeading(const QString& text) {
    return QStringLiteral("<h3>%1</h3>\n").arg(text.toHtmlEscaped());
}

// Callers pass finished plain text, with key names already put in. Markup inside the text would be
// shown as typed, not applied, so emphasis or a link needs a helper of its own.
QString Paragraph(const QString& text) {
    return QStringLiteral("<p>%1</p>\n").arg(text.toHtmlEscaped());
}

// Each item is escaped on its own and gets its own fresh template, so a "%1" left in one item
// cannot take the text of the next. An empty list still yields an opened and closed <ul>.
QString List(const QStringList& items) {
    QString html = QStringLiteral("<ul>\n");
    for (const QString& item : items)
        html += QStringLiteral("<li>%1</li>\n").arg(item.toHtmlEscaped());
    return html + QStringLiteral("</ul>\n");
}

// A command typed in a terminal, shown as typed.
QString Command(const QString& text) {
    // <pre> keeps line breaks, which a paragraph would fold into spaces; a caller can therefore
    // pass several commands separated by "\n" and get one per line.
    return QStringLiteral("<pre>%1</pre>\n").arg(text.toHtmlEscaped());
}

// Rows are pairs of key name and meaning, both plain text, shown in the order given.
QString KeyTable(const QList<QPair<QString, QString>>& rows) {
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">\n");
    // Both cells go in with one two-argument arg() call. Two chained calls would search the
    // already inserted key name for markers again, and a name holding "%2" would swallow the
    // meaning.
    for (const auto& [key, what] : rows)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>\n")
                    .arg(key.toHtmlEscaped(), what.toHtmlEscaped());
    return html + QStringLiteral("</table>\n");
}

} // namespace

// Builds the page anew on each call, from top to bottom, so the texts follow the translators
// installed at that moment. The Russian literals are both the lookup keys of the translations and
// the text shown where none is found: editing one detaches its existing translation until that is
// updated too.
QString GuideHtml() {
    QString html;
    // Written out here because Heading makes <h2>; the page has just this one <h1>.
    html += QStringLiteral("<h1>%1</h1>\n")
                .arg(QCoreApplication::translate("Guide", "Руководство").toHtmlEscaped());
    // The formula is part of the translated text and is not taken from the model. A change of the
    // equation or of a parameter's name has to be made here as well.
    html += Paragraph(QCoreApplication::translate(
        "Guide", "Программа моделирует суточный ход приземной температуры воздуха уравнением "
                 "dT/dt + kNight·(T − TGround) = kDay·sin(Fi(t)), где Fi(t) — высота Солнца над "
                 "горизонтом, и подбирает его параметры по наблюденным средним за месяц. Кнопка "
                 "«Справка» показывает само уравнение и смысл его параметров; здесь описано "
                 "все остальное."));

    html += Heading(QCoreApplication::translate("Guide", "Станции"));
    html += Paragraph(QCoreApplication::translate(
        "Guide", "Встроенная станция — средние за каждый месяц 2007 г. в 0, 6, 12 и "
                 "18 ч. Месяц выбирают в списке справа: его рисунок, подобранные для него "
                 "параметры и кривая Солнца появляются сразу, счет начинается с нуля."));
    // The key is put into the translated text first and Paragraph escapes the result, so the key
    // name is escaped exactly once. A translation has to keep its %1: without it, arg() has
    // nowhere to put the key and the name is missing from the page.
    html += Paragraph(
        QCoreApplication::translate(
            "Guide",
            "Своя станция — файл JSON с названием и координатами места и ссылкой на запись "
            "наблюдений в файле CSV. Ее открывают командой «Открыть станцию…» контекстного меню "
            "списка месяцев, клавишами %1 или при запуске: diurnal-temp СТАНЦИЯ.json. Название "
            "станции становится заголовком списка, месяцы без данных выбрать нельзя, рисунок "
            "месяца программа рисует сама по средним наблюдений. «Встроенная станция 2007 г.» в "
            "том же меню возвращает встроенную станцию, а «Недавние станции» открывают одну из "
            "восьми последних.")
            .arg(Key(OpenStationKey())));

    html += Heading(QCoreApplication::translate("Guide", "Новая станция"));
    // Command names such as «Новая станция» are quoted as literals, while the key comes from
    // NewStationKey(). A new key therefore shows up here by itself, but a renamed command does
    // not.
    html += Paragraph(
        QCoreApplication::translate(
            "Guide",
            "Диалог «Новая станция» (%1 или контекстное меню списка месяцев) делает файл станции "
            "из записи наблюдений: выберите файл записи, проверьте, как прочитаны время и "
            "температура, укажите название и место станции и сохраните. Запись можно и бросить "
            "мышью на окно, и назвать при запуске: diurnal-temp ЗАПИСЬ.csv. Сохраненная станция "
            "сразу открывается.")
            .arg(Key(NewStationKey())));

    html += Heading(QCoreApplication::translate("Guide", "Расчет и подбор"));
    // Describes what btnCalcClick does: the run goes on from the current state, which is why
    // repeated runs approach the periodic course instead of giving the same day again.
    html += Paragraph(QCoreApplication::translate(
        "Guide",
        "«Расчет на 1 сутки» проводит одни модельные сутки явным методом Эйлера от того "
        "места, где кончился прошлый расчет, и рисует их красным; повторные расчеты "
        "приближаются к периодическому суточному ходу. Метки справа показывают число суток, "
        "наибольшее и среднеквадратическое отклонение от наблюдений, размах и дрейф суток."));
    html += Paragraph(QCoreApplication::translate(
        "Guide", "«Автоподбор» подбирает kDay: каждое пробное значение доводится до периодического "
                 "суточного хода, сдвигается на наблюденное среднее и оценивается по "
                 "среднеквадратическому отклонению. Найденные значения попадают в поля, и рисуются "
                 "одни сутки."));
    html += Paragraph(QCoreApplication::translate(
        "Guide", "Контекстное меню кнопки «Автоподбор» предлагает подбор kDay, kNight и TGround "
                 "методом наименьших квадратов: подобранные значения и периодическое начальное T0 "
                 "попадают в поля, и рисуются сутки от начала."));
    // The half second is written into the sentence, not computed from a constant, so a different
    // delay for the progress window needs this text and its translations changed too.
    html += Paragraph(QCoreApplication::translate(
        "Guide",
        "Долгая работа (очень малый шаг, подбор, загрузка станции) через полсекунды "
        "показывает окно хода работы. Кнопка «Отмена» в нем останавливает расчет или подбор "
        "и оставляет все как было до его начала: время, температуру, поля, нарисованные "
        "кривые и результаты."));

    html += Heading(QCoreApplication::translate("Guide", "Обзор станции"));
    html += Paragraph(
        QCoreApplication::translate(
            "Guide",
            "Окно «Обзор станции» (%1 или контекстные меню списка месяцев и графика) показывает "
            "весь год текущей станции: таблицу месяцев с обоими подборами и их предупреждениями, "
            "ход коэффициентов по месяцам, средние сутки выбранного месяца и станции рядом друг "
            "с другом («Добавить станцию…»). Выбор строки таблицы выбирает месяц в главном окне.")
            .arg(Key(OverviewKey())));

    html += Heading(QCoreApplication::translate("Guide", "Сохранение и копирование"));
    // Every item with a key fills its own %1 before the list is made, so the items can be
    // reordered freely. The last item names no key and so has no arg() call.
    html += List({
        QCoreApplication::translate(
            "Guide", "%1 — «Сохранить график…»: график, как он показан, в рисунок PNG.")
            .arg(Key(SaveChartKey())),
        QCoreApplication::translate(
            "Guide",
            "%1 — «Сохранить расчет (CSV)…»: последние рассчитанные сутки таблицей CSV, строка "
            "на каждый шаг.")
            .arg(Key(SaveCsvKey())),
        QCoreApplication::translate(
            "Guide",
            "%1 — «Копировать результаты»: пять результатов и пять полей текстом; в поле ввода "
            "эти клавиши копируют выделенный текст.")
            .arg(Key(CopyResultsKey())),
        QCoreApplication::translate(
            "Guide",
            "Обзор станции сохраняет каждый график рисунком в PNG, SVG или PDF заданного "
            "размера, все графики и таблицу разом («Экспорт всего…»), таблицу — в CSV и «CSV "
            "для Excel» и копирует таблицу в буфер обмена."),
    });
    html += Paragraph(QCoreApplication::translate(
        "Guide", "Файл записывается целиком или не записывается вовсе."));

    html += Heading(QCoreApplication::translate("Guide", "Командная строка"));
    html += Paragraph(QCoreApplication::translate(
        "Guide",
        "diurnal-temp-cli считает ту же модель без окна и печатает строки JSON: run — сутки "
        "расчета, fit — подбор (--method least-squares — методом наименьших квадратов), "
        "station — месяцы своей станции; --station ФАЙЛ берет свою станцию вместо "
        "встроенной. Подробно об этом говорят diurnal-temp-cli --help и "
        "man diurnal-temp-cli."));
    // Not passed to translate(): program names, options and file names must be typed exactly so in
    // every language. The three lines stay separate because Command uses <pre>.
    html += Command(QStringLiteral("diurnal-temp-cli run --month 7 --days 5\n"
                                   "diurnal-temp-cli fit --all\n"
                                   "diurnal-temp-cli fit --station station.json --month 1"));

    html += Heading(QCoreApplication::translate("Guide", "Клавиши"));
    // The numbers tie each key to its place, so a translation may name them in another order: %1
    // is the chart key, %2 the CSV key and %3 the copy key wherever they stand in the sentence.
    html += Paragraph(
        QCoreApplication::translate(
            "Guide",
            "Одни и те же клавиши делают одно и то же во всех окнах: %1 сохраняет показанный "
            "график рисунком PNG, %2 — его числа таблицей CSV, %3 копирует их.")
            .arg(Key(SaveChartKey()), Key(SaveCsvKey()), Key(CopyResultsKey())));
    html += SubHeading(QCoreApplication::translate("Guide", "Главное окно"));
    // Key names come from the functions in window_keys.h, so a changed key changes its row too.
    // The arrows are the exception: their names are a translated phrase, since one row covers two
    // keys.
    html += KeyTable({
        {Key(OpenStationKey()), QCoreApplication::translate("Guide", "открыть станцию")},
        {Key(NewStationKey()),
         QCoreApplication::translate("Guide", "новая станция из записи наблюдений")},
        {Key(OverviewKey()), QCoreApplication::translate("Guide", "обзор станции")},
        {Key(SaveChartKey()), QCoreApplication::translate("Guide", "сохранить график")},
        {Key(SaveCsvKey()), QCoreApplication::translate("Guide", "сохранить расчет (CSV)")},
        {Key(CopyResultsKey()), QCoreApplication::translate("Guide", "копировать результаты")},
        {Key(GuideKey()), QCoreApplication::translate("Guide", "это руководство")},
        {Key(ContextMenuKey()),
         QCoreApplication::translate(
             "Guide",
             "контекстное меню того, в чем клавиатурный фокус; у кнопок без своего меню — меню "
             "графика")},
        {QCoreApplication::translate("Guide", "Вверх, Вниз"),
         QCoreApplication::translate("Guide", "в списке месяцев — выбрать месяц")},
        {Key(QKeySequence(Qt::Key_Tab)),
         QCoreApplication::translate("Guide", "следующий элемент окна")},
    });
    html += SubHeading(QCoreApplication::translate("Guide", "Обзор станции"));
    // The saving and copying keys are the same functions as in the main window's table; only the
    // meanings differ, because here they act on the overview's chart and table.
    html += KeyTable({
        {Key(RecomputeKey()), QCoreApplication::translate("Guide", "пересчитать")},
        {Key(SaveChartKey()),
         QCoreApplication::translate("Guide", "показанный график рисунком (PNG, SVG или PDF)")},
        {Key(SaveCsvKey()), QCoreApplication::translate("Guide", "сохранить таблицу (CSV)")},
        {Key(CopyResultsKey()), QCoreApplication::translate("Guide", "копировать таблицу")},
        {Key(ResetZoomKey()), QCoreApplication::translate("Guide", "сбросить масштаб графика")},
        {Key(ContextMenuKey()),
         QCoreApplication::translate("Guide", "контекстное меню таблицы или графика")},
    });
    html += SubHeading(QCoreApplication::translate("Guide", "Новая станция"));
    // A sequence of the modifier alone is written with its trailing plus on Linux and Windows,
    // "Alt+", so adding the translated word for "letter" gives "Alt+буква". The Tab row joins two
    // separately named sequences, Tab and Shift+Tab, because a single sequence of both would mean
    // pressing them one after the other.
    html += KeyTable({
        {Key(QKeySequence(Qt::ALT)) + QCoreApplication::translate("Guide", "буква"),
         QCoreApplication::translate("Guide",
                                     "поле, в подписи которого эта буква подчеркнута, или кнопка")},
        {Key(QKeySequence(Qt::Key_Tab)) + QStringLiteral(", ") +
             Key(QKeySequence(Qt::SHIFT | Qt::Key_Tab)),
         QCoreApplication::translate(
             "Guide", "следующее, предыдущее поле; из таблицы записи Tab выходит, стрелки "
                      "ходят по ней")},
        {Key(QKeySequence(Qt::Key_Space)),
         QCoreApplication::translate("Guide", "в списке столбцов времени — отметить столбец")},
        {Key(QKeySequence(Qt::Key_Escape)),
         QCoreApplication::translate("Guide", "закрыть диалог, ничего не сохраняя")},
    });
    html += SubHeading(QCoreApplication::translate("Guide", "Руководство"));
    // CloseGuideKey() is also what GuideWindow::keyPressEvent compares with, so this row and the
    // key that really closes the window cannot drift apart.
    html += KeyTable({
        {Key(CloseGuideKey()), QCoreApplication::translate("Guide", "закрыть руководство")},
    });
    return html;
}

} // namespace ui
