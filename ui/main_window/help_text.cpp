// The help text shown over the chart.
#include "help_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace ui {

QString HelpText() {
    // Blanks at the start of a line line up the fractions of the equations; the blanks at the
    // ends of lines 20, 22 and 26 are part of the text as it has always been shown. Each line is
    // translated on its own, so that a translation keeps the 31 lines and the equations' layout.
    static const char* const lines[]{
        QT_TRANSLATE_NOOP("HelpText", "Моделируем изменение температуры T(t) в приземном слое."),
        QT_TRANSLATE_NOOP("HelpText", "Уравнение теплового баланса"),
        QT_TRANSLATE_NOOP("HelpText", "               dT"),
        QT_TRANSLATE_NOOP("HelpText",
                          "  c*Ro*----- = -h*(T - TGround) + (1-Alfa)*S*Sin( Fi(t) ), где"),
        QT_TRANSLATE_NOOP("HelpText", "               dt"),
        QT_TRANSLATE_NOOP("HelpText", "  c - теплоемкость воздуха, Дж/кг/К"),
        QT_TRANSLATE_NOOP("HelpText", "  Ro - «поверхностная» плотность воздуха, кг/м3*м"),
        QT_TRANSLATE_NOOP("HelpText", "  h - коэффициент теплопередачи, Вт/м2/К"),
        QT_TRANSLATE_NOOP("HelpText", "  TGround - температура почвы «без Солнца», гр.С"),
        QT_TRANSLATE_NOOP("HelpText", "  Alfa - альбедо"),
        QT_TRANSLATE_NOOP("HelpText", "  S - солнечная постоянная, Вт/м2"),
        QT_TRANSLATE_NOOP(
            "HelpText",
            "  Fi(t) - высота Солнца над горизонтом. Солнце под горизонтом -> Fi(t) = 0."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "Математически решаем"),
        QT_TRANSLATE_NOOP("HelpText", "   dT"),
        QT_TRANSLATE_NOOP("HelpText",
                          "  ----- + kNight*(T - TGround) = kDay*Sin( Fi(t) ),  T = T0 при t=0"),
        QT_TRANSLATE_NOOP("HelpText", "   dt"),
        "",
        QT_TRANSLATE_NOOP("HelpText", "   При kNight > 0 всегда имеется периодическое решение."),
        QT_TRANSLATE_NOOP("HelpText",
                          "   Гипербола (зеленого цвета) снизу картинки - это синус от высоты "),
        QT_TRANSLATE_NOOP("HelpText",
                          "Солнца над горизонтом (правая часть математического уравнения)."),
        QT_TRANSLATE_NOOP(
            "HelpText",
            "   Графики от 15 января, 15 февраля и т.д. (фиолетового цвета) - это сутки, "),
        QT_TRANSLATE_NOOP(
            "HelpText",
            "усредненные за месяц (соответственно - январь, февраль и т.д. 2007 года)."),
        QT_TRANSLATE_NOOP("HelpText",
                          "   Кривая красного цвета - это решение дифференциального уравнения при"),
        QT_TRANSLATE_NOOP("HelpText", "конкретных значениях подгоночных параметров."),
        QT_TRANSLATE_NOOP(
            "HelpText", "   Надо подобрать подгоночные параметры так, чтобы красная кривая была "),
        QT_TRANSLATE_NOOP("HelpText", "как можно ближе к фиолетовой."),
        "",
        QT_TRANSLATE_NOOP("HelpText", "Еще есть подсказки по списку, кнопкам и окнам ввода."),
        "",
        QT_TRANSLATE_NOOP("HelpText",
                          "Чтобы закрыть этот текст, нажмите еще раз кнопку «Справка»."),
    };
    QStringList shown;
    for (const char* line : lines)
        shown << QCoreApplication::translate("HelpText", line);
    return shown.join(u'\n');
}

} // namespace ui
