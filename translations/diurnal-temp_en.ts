<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AutoFit</name>
    <message>
        <source>Автоподбор остановлен: при kDay = %1 за %2 суток периодическое решение не установилось (изменение T за последние сутки %3 гр.С).</source>
        <translation>Auto fit stopped: with kDay = %1 no periodic solution was reached within %2 days (T still changed by %3 °C over the last day).</translation>
    </message>
    <message>
        <source>Автоподбор остановлен: за %1 проходов вокруг kDay = %2 лучшее значение так и не оказалось внутри диапазона поиска (последний шаг поиска %3).</source>
        <translation>Auto fit stopped: after %1 passes around kDay = %2 the best value still lay at the edge of the search range (last search step %3).</translation>
    </message>
    <message>
        <source>Автоподбор невозможен: шаг по времени dt = %1 мин, а шаг должен быть числом больше нуля.</source>
        <translation>Auto fit not possible: the time step is dt = %1 min, but the step must be a number greater than zero.</translation>
    </message>
    <message>
        <source>Автоподбор невозможен: шаг по времени dt = %1 мин слишком мал: при t = %2 сут время от шага не меняется.</source>
        <translation>Auto fit not possible: the time step dt = %1 min is too small: at t = %2 days the step does not advance the time.</translation>
    </message>
    <message>
        <source>Автоподбор невозможен: периодическое решение достигается только при 0 &lt; kNight·dt &lt; 2 (dt в сутках), а здесь kNight = %1, dt = %2 мин, kNight·dt = %3.</source>
        <translation>Auto fit not possible: a periodic solution is reached only for 0 &lt; kNight·dt &lt; 2 (dt in days), but here kNight = %1, dt = %2 min, kNight·dt = %3.</translation>
    </message>
    <message>
        <source>Автоподбор невозможен: шаг по времени dt = %1 мин не короче суток, и за сутки модель не видит хода солнца.</source>
        <translation>Automatic fit impossible: the time step dt = %1 min is not shorter than a day, so the model does not see the sun's course over the day.</translation>
    </message>
    <message>
        <source>Автоподбор невозможен: %1.</source>
        <translation>Automatic fit impossible: %1.</translation>
    </message>
    <message>
        <source>Автоподбор не дал ответа: %1 (kDay = %2, TGround = %3). Параметры не изменены.</source>
        <translation>The automatic fit gave no answer: %1 (kDay = %2, TGround = %3). Parameters not changed.</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Январь</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Февраль</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Март</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Апрель</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Май</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Июнь</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Июль</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Август</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Сентябрь</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Октябрь</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Ноябрь</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Декабрь</source>
        <translation>December</translation>
    </message>
</context>
<context>
    <name>DayRun</name>
    <message>
        <source>Шаг по времени dt = %1 мин слишком мал: при t = %2 сут время от шага не меняется.</source>
        <translation>The time step dt = %1 min is too small: at t = %2 days the step does not advance the time.</translation>
    </message>
    <message>
        <source>Шаг по времени dt = %1 мин недопустим: шаг должен быть числом больше нуля.</source>
        <translation>The time step dt = %1 min is not allowed: the step must be a number greater than zero.</translation>
    </message>
    <message>
        <source>Шаг по времени dt = %1 мин слишком мал: в сутках было бы больше 10^10 шагов, а это минуты счёта на каждые сутки модели.</source>
        <translation>The time step dt = %1 min is too small: a day would have more than 10^10 steps, minutes of computing for every model day.</translation>
    </message>
</context>
<context>
    <name>Determinability</name>
    <message>
        <source>солнце весь день под горизонтом, температура от kDay не зависит</source>
        <translation>the sun is below the horizon all day, the temperature does not depend on kDay</translation>
    </message>
    <message>
        <source>отклик модели на солнце почти одинаков во все сроки наблюдений, и погрешности наблюдений решают, каковы kDay и TGround</source>
        <translation>the model's response to the sun is almost the same at every observation hour, and the errors of the observations decide what kDay and TGround are</translation>
    </message>
    <message>
        <source>kDay не больше нуля: солнце охлаждало бы воздух</source>
        <translation>kDay is not above zero: the sun would cool the air</translation>
    </message>
    <message>
        <source>TGround далеко за пределами наблюдённых температур</source>
        <translation>TGround lies far outside the observed temperatures</translation>
    </message>
    <message>
        <source>ответ определён</source>
        <translation>the answer is determined</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>FloatError</name>
    <message>
        <source>Floating point overflow</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Floating point division by zero</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>Моделируем изменение температуры T(t) в приземном слое.</source>
        <translation>We model the change of the temperature T(t) in the surface layer.</translation>
    </message>
    <message>
        <source>Уравнение теплового баланса</source>
        <translation>The heat balance equation</translation>
    </message>
    <message>
        <source>               dT</source>
        <translation>               dT</translation>
    </message>
    <message>
        <source>  c*Ro*----- = -h*(T - TGround) + (1-Alfa)*S*Sin( Fi(t) ), где</source>
        <translation>  c*Ro*----- = -h*(T - TGround) + (1-Alfa)*S*Sin( Fi(t) ), where</translation>
    </message>
    <message>
        <source>               dt</source>
        <translation>               dt</translation>
    </message>
    <message>
        <source>  c - теплоемкость воздуха, Дж/кг/К</source>
        <translation>  c - specific heat of air, J/kg/K</translation>
    </message>
    <message>
        <source>  Ro - «поверхностная» плотность воздуха, кг/м3*м</source>
        <translation>  Ro - “column” density of air, kg/m3*m</translation>
    </message>
    <message>
        <source>  h - коэффициент теплопередачи, Вт/м2/К</source>
        <translation>  h - heat transfer coefficient, W/m2/K</translation>
    </message>
    <message>
        <source>  TGround - температура почвы «без Солнца», гр.С</source>
        <translation>  TGround - ground temperature “without the sun”, °C</translation>
    </message>
    <message>
        <source>  Alfa - альбедо</source>
        <translation>  Alfa - albedo</translation>
    </message>
    <message>
        <source>  S - солнечная постоянная, Вт/м2</source>
        <translation>  S - solar constant, W/m2</translation>
    </message>
    <message>
        <source>  Fi(t) - высота Солнца над горизонтом. Солнце под горизонтом -&gt; Fi(t) = 0.</source>
        <translation>  Fi(t) - solar elevation angle. Sun below the horizon -&gt; Fi(t) = 0.</translation>
    </message>
    <message>
        <source>Математически решаем</source>
        <translation>Mathematically, we solve</translation>
    </message>
    <message>
        <source>   dT</source>
        <translation>   dT</translation>
    </message>
    <message>
        <source>  ----- + kNight*(T - TGround) = kDay*Sin( Fi(t) ),  T = T0 при t=0</source>
        <translation>  ----- + kNight*(T - TGround) = kDay*Sin( Fi(t) ),  T = T0 at t=0</translation>
    </message>
    <message>
        <source>   dt</source>
        <translation>   dt</translation>
    </message>
    <message>
        <source>   При kNight &gt; 0 всегда имеется периодическое решение.</source>
        <translation>   For kNight &gt; 0 a periodic solution always exists.</translation>
    </message>
    <message>
        <source>   Гипербола (зеленого цвета) снизу картинки - это синус от высоты </source>
        <translation>   The green hyperbola at the bottom of the chart is the sine of the </translation>
    </message>
    <message>
        <source>Солнца над горизонтом (правая часть математического уравнения).</source>
        <translation>solar elevation angle (the right-hand side of the equation).</translation>
    </message>
    <message>
        <source>   Графики от 15 января, 15 февраля и т.д. (фиолетового цвета) - это сутки, </source>
        <translation>   The violet curves for 15 January, 15 February etc. are the days </translation>
    </message>
    <message>
        <source>усредненные за месяц (соответственно - январь, февраль и т.д. 2007 года).</source>
        <translation>averaged over the month (January, February etc. of 2007).</translation>
    </message>
    <message>
        <source>   Кривая красного цвета - это решение дифференциального уравнения при</source>
        <translation>   The red curve is the solution of the differential equation for</translation>
    </message>
    <message>
        <source>конкретных значениях подгоночных параметров.</source>
        <translation>the values of the fit parameters as they are set.</translation>
    </message>
    <message>
        <source>   Надо подобрать подгоночные параметры так, чтобы красная кривая была </source>
        <translation>   Adjust the fit parameters so that the red curve comes </translation>
    </message>
    <message>
        <source>как можно ближе к фиолетовой.</source>
        <translation>as close as possible to the violet one.</translation>
    </message>
    <message>
        <source>Еще есть подсказки по списку, кнопкам и окнам ввода.</source>
        <translation>The list, the buttons and the input fields have tooltips too.</translation>
    </message>
    <message>
        <source>Чтобы закрыть этот текст, нажмите еще раз кнопку «Справка».</source>
        <translation>To close this text, press the “Help” button again.</translation>
    </message>
</context>
<context>
    <name>JpegLoader</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Рисунок &quot;%1&quot; слишком велик для подложки графика: %2 × %3 точек.</source>
        <translation>The picture &quot;%1&quot; is too large for the chart background: %2 × %3 pixels.</translation>
    </message>
    <message>
        <source>Рисунок &quot;%1&quot; не прочитан: в нём больше %2 проходов прогрессивного JPEG.</source>
        <translation>The picture &quot;%1&quot; was not read: it has more than %2 progressive JPEG scans.</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG error #%1</translation>
    </message>
    <message>
        <source>Рисунок &quot;%1&quot; не прочитан: его разбор занял бы слишком много времени (%2 × %3 точек, %4 проходов).</source>
        <translation>The picture &quot;%1&quot; was not read: decoding it would take too long (%2 × %3 pixels, %4 scans).</translation>
    </message>
    <message>
        <source>Рисунок &quot;%1&quot; не прочитан: это не обычный файл.</source>
        <translation>The picture &quot;%1&quot; was not read: it is not a regular file.</translation>
    </message>
    <message>
        <source>Рисунок &quot;%1&quot; не прочитан: файл больше %2 МБ.</source>
        <translation>The picture &quot;%1&quot; was not read: the file is larger than %2 MB.</translation>
    </message>
</context>
<context>
    <name>LeastSquares</name>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: шаг по времени dt = %1 мин, а шаг должен быть числом больше нуля.</source>
        <translation>Least-squares fit not possible: the time step is dt = %1 min, but the step must be a number greater than zero.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: шаг по времени dt = %1 мин длиннее двух суток, в сутках не помещается ни одного шага.</source>
        <translation>Least-squares fit not possible: the time step dt = %1 min is longer than two days, so not one step fits into a day.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: шаг по времени dt = %1 мин слишком мал: в сутках было бы %2 шагов, а подбор делает не больше %3 (шаг не меньше 0.001 мин).</source>
        <translation>Least-squares fit not possible: the time step dt = %1 min is too small: a day would have %2 steps, and the fit takes at most %3 (a step of at least 0.001 min).</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: периодическое решение существует только при 0 &lt; kNight·dt &lt; 2 (dt в сутках), а здесь kNight = %1, dt = %2 мин, kNight·dt = %3.</source>
        <translation>Least-squares fit not possible: a periodic solution exists only for 0 &lt; kNight·dt &lt; 2 (dt in days), but here kNight = %1, dt = %2 min, kNight·dt = %3.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: срок наблюдения %1 ч лежит ровно посередине между двумя шагами (dt = %2 мин) и не попадает ни в один; выберите другой шаг.</source>
        <translation>Least-squares fit not possible: the observation hour %1 h lies exactly halfway between two steps (dt = %2 min) and falls on neither; choose another step.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: отклик модели на kDay одинаков во все сроки наблюдений, поэтому kDay и TGround не определяются однозначно.</source>
        <translation>Least-squares fit not possible: the model&apos;s response to kDay is the same at every observation hour, so kDay and TGround are not uniquely determined.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: солнце весь день под горизонтом, температура от kDay не зависит, и kDay и TGround не определяются однозначно.</source>
        <translation>Least-squares fit not possible: the sun stays below the horizon all day, the temperature does not depend on kDay, and kDay and TGround are not uniquely determined.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: для трёх неизвестных (kDay, TGround, kNight) нужно не меньше трёх сроков наблюдений на разных шагах, а здесь их %1.</source>
        <translation>Least-squares fit not possible: three unknowns (kDay, TGround, kNight) need at least three observation hours on different steps, and there are %1.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов не дал ответа: наименьшее отклонение лежит на краю области устойчивости (kNight = %1, kNight·dt = %2), а не внутри неё. Параметры не изменены.</source>
        <translation>The least-squares fit found no answer: the smallest deviation lies at the edge of the stable range (kNight = %1, kNight·dt = %2), not inside it. The parameters are unchanged.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: шаг по времени dt = %1 мин не короче суток, и за сутки модель не видит хода солнца.</source>
        <translation>Least-squares fit impossible: the time step dt = %1 min is not shorter than a day, so the model does not see the sun's course over the day.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов невозможен: сроков наблюдений %1, а наблюдённых значений %2, или не задана высота солнца.</source>
        <translation>Least-squares fit impossible: there are %1 observation hours but %2 observed values, or no sun height is given.</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов не дал ответа: %1 (kDay = %2, TGround = %3, kNight = %4). Параметры не изменены.</source>
        <translation>The least-squares fit gave no answer: %1 (kDay = %2, TGround = %3, kNight = %4). Parameters not changed.</translation>
    </message>
</context>
<context>
    <name>LongWork</name>
    <message>
        <source>%1: прервано пользователем.</source>
        <translation>%1: stopped by the user.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MonthItems</name>
    <message>
        <source>Усредн. за 2007 г.</source>
        <translation>2007 averages</translation>
    </message>
</context>
<context>
    <name>ParamEdits</name>
    <message>
        <source>Текст не принят: в поле %1 помещается не больше %2 знаков, а в нём было бы %3. Поле оставлено как было.</source>
        <translation>Text not accepted: the field %1 holds at most %2 characters, and it would have %3. The field is left as it was.</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;. %2</source>
        <translation>Could not save the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Это не обычный файл.</source>
        <translation>It is not a regular file.</translation>
    </message>
</context>
<context>
    <name>Station</name>
    <message>
        <source>такого файла нет</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>нет прав на чтение</source>
        <translation>no permission to read it</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: в заголовке нет столбца %3; в нём столбцы: %4</source>
        <translation>Observations file &quot;%1&quot;, line %2: the header has no column %3; its columns are: %4</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: столбец %3 назван в заголовке дважды</source>
        <translation>Observations file &quot;%1&quot;, line %2: the column %3 is named twice in the header</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: в строке %3 полей, а столбец %4 в заголовке — %5-й</source>
        <translation>Observations file &quot;%1&quot;, line %2: the row has %3 fields, but the column %4 is number %5 in the header</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: время %3 не читается: нужна дата и время вида 2010-01-31T13:00, 2010-01-31 13:00 или 2010-01-31T13:00:00</source>
        <translation>Observations file &quot;%1&quot;, line %2: the time %3 cannot be read: a date and time such as 2010-01-31T13:00, 2010-01-31 13:00 or 2010-01-31T13:00:00 is needed</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: время %3: такого дня в календаре нет</source>
        <translation>Observations file &quot;%1&quot;, line %2: the time %3: there is no such day in the calendar</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: время %3: такого времени суток нет (часы 00…23, минуты и секунды 00…59)</source>
        <translation>Observations file &quot;%1&quot;, line %2: the time %3: there is no such time of day (hours 00…23, minutes and seconds 00…59)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: температура %3 вне диапазона чисел с плавающей точкой (double)</source>
        <translation>Observations file &quot;%1&quot;, line %2: the temperature %3 is outside the floating-point range (double)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: %2</source>
        <translation>Observations file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: не открывается: %2</source>
        <translation>Observations file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: поле длиннее %3 байт; это не запись наблюдений или в ней не закрыта кавычка</source>
        <translation>Observations file &quot;%1&quot;, line %2: a field is longer than %3 bytes; this is not a record of observations, or a quote in it is not closed</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: не прочитан: %2</source>
        <translation>Observations file &quot;%1&quot; could not be read: %2</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: файл пуст, а нужна строка заголовка и строки наблюдений</source>
        <translation>Observations file &quot;%1&quot; is empty; a header row and rows of observations are needed</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: в файле нет ни одной строки, даже заголовка</source>
        <translation>Observations file &quot;%1&quot; has no row at all, not even a header</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: после заголовка нет ни одной строки наблюдений</source>
        <translation>Observations file &quot;%1&quot; has no row of observations after the header</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: сумма температур месяца %2 в интервале с %3 вне диапазона чисел с плавающей точкой (double)</source>
        <translation>Observations file &quot;%1&quot;: the sum of the temperatures of month %2 in the bin from %3 is outside the floating-point range (double)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: ни в одном месяце нет трёх интервалов по %2 мин, в каждом из которых не меньше %3 значений (строк наблюдений: %4, из них без температуры: %5)</source>
        <translation>Observations file &quot;%1&quot;: no month has three %2-minute bins with at least %3 values each (rows of observations: %4, of them without a temperature: %5)</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: %2</source>
        <translation>Station file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: не открывается: %2</source>
        <translation>Station file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: больше %2 КБ; файл станции — небольшой файл JSON</source>
        <translation>Station file &quot;%1&quot; is larger than %2 KB; a station file is a small JSON file</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: не прочитан: %2</source>
        <translation>Station file &quot;%1&quot; could not be read: %2</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: файл пуст, а нужен объект JSON с описанием станции</source>
        <translation>Station file &quot;%1&quot; is empty; a JSON object describing the station is needed</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;, строка %2: текст не в кодировке UTF-8 (байт %3)</source>
        <translation>Station file &quot;%1&quot;, line %2: the text is not UTF-8 (byte %3)</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;, строка %2: это не JSON: разбор остановился на %3-м знаке строки</source>
        <translation>Station file &quot;%1&quot;, line %2: this is not JSON: parsing stopped at character %3 of the line</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: это не JSON: в нём число вне диапазона чисел с плавающей точкой</source>
        <translation>Station file &quot;%1&quot;: this is not JSON: it holds a number outside the floating-point range</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: нет ключа &quot;%2&quot;</source>
        <translation>Station file &quot;%1&quot;: the key &quot;%2&quot; is missing</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;%2&quot; должен быть числом, а это %3</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; must be a number, but it is a %3</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;%2&quot; = %3 вне пределов от %4 до %5</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; = %3 is outside the range %4 to %5</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;%2&quot; = %3 должен быть целым</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; = %3 must be a whole number</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;%2&quot; должен быть строкой, а это %3</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; must be a string, but it is a %3</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;%2&quot; пуст</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; is empty</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: нужен объект JSON { … }, а это %2</source>
        <translation>Station file &quot;%1&quot;: a JSON object { … } is needed, but this is a %2</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;time_column&quot; и &quot;temperature_column&quot; называют один столбец &quot;%2&quot;</source>
        <translation>Station file &quot;%1&quot;: &quot;time_column&quot; and &quot;temperature_column&quot; name the same column &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;kNight&quot; должен быть больше 0</source>
        <translation>Station file &quot;%1&quot;: &quot;kNight&quot; must be greater than 0</translation>
    </message>
</context>
<context>
    <name>StationFileChoice</name>
    <message>
        <source>Открыть станцию</source>
        <translation>Open station</translation>
    </message>
    <message>
        <source>Файлы станций (*.json)</source>
        <translation>Station files (*.json)</translation>
    </message>
</context>
<context>
    <name>Sun</name>
    <message>
        <source>Непредусмотренный случай.</source>
        <translation>Unforeseen case.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Нуль-мерная динамическая модель суточных изменений приземной температуры</source>
        <translation>Zero-dimensional dynamic model of the diurnal course of near-surface air temperature</translation>
    </message>
    <message>
        <source>Выбери день</source>
        <translation>Choose a day</translation>
    </message>
    <message>
        <source>Пройдено %1 суток</source>
        <translation>Days run: %1</translation>
    </message>
    <message>
        <source>Max dTi = </source>
        <translation>Max dTi = </translation>
    </message>
    <message>
        <source>Tmax -Tmin =</source>
        <translation>Tmax - Tmin =</translation>
    </message>
    <message>
        <source>Tend - Tbeg = </source>
        <translation>Tend - Tbeg = </translation>
    </message>
    <message>
        <source>Глобал. характеристики</source>
        <translation>Day statistics</translation>
    </message>
    <message>
        <source>Средн. dTi = </source>
        <translation>RMS dTi = </translation>
    </message>
    <message>
        <source>Обновить подложку</source>
        <translation>Refresh background</translation>
    </message>
    <message>
        <source>Обновит подложку и все параметры. Счет начнется с нуля.</source>
        <translation>Reloads the background and all parameters. The run starts again from zero.</translation>
    </message>
    <message>
        <source>Расчет на 1 сутки</source>
        <translation>Run 1 day</translation>
    </message>
    <message>
        <source>Обновит параметры, кроме Т. Счет будет продолжен.</source>
        <translation>Takes the parameters except T. The run goes on from where it stopped.</translation>
    </message>
    <message>
        <source>Обновит подложку, выведет уже подобранные параметры. Счет начнется с нуля.</source>
        <translation>Reloads the background and shows the parameters already fitted. The run starts again from zero.</translation>
    </message>
    <message>
        <source>Подгоночные параметры</source>
        <translation>Fit parameters</translation>
    </message>
    <message>
        <source>гр.C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>1/сут</source>
        <translation>1/day</translation>
    </message>
    <message>
        <source>гр.C/сут</source>
        <translation>°C/day</translation>
    </message>
    <message>
        <source>Добейся предела по Т_, а затем сделай сдвиг на Т-Т_.</source>
        <translation>Run until T settles at its limit T_, then shift by T-T_.</translation>
    </message>
    <message>
        <source>Пока kNight &gt; 0, существует периодическое решение.</source>
        <translation>While kNight &gt; 0, a periodic solution exists.</translation>
    </message>
    <message>
        <source>коэффициент при синусе</source>
        <translation>coefficient of the sine term</translation>
    </message>
    <message>
        <source>Начальное условие для расчета ОДУ</source>
        <translation>Initial condition of the ODE</translation>
    </message>
    <message>
        <source>Вычислительный параметр</source>
        <translation>Numerical parameter</translation>
    </message>
    <message>
        <source>мин</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Шаг по времени при счете ОДУ</source>
        <translation>Time step of the ODE integration</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Выводит/ убирает Справку</source>
        <translation>Shows/hides the help</translation>
    </message>
    <message>
        <source>Автоподбор</source>
        <translation>Auto fit</translation>
    </message>
    <message>
        <source>Шаг по времени dt = %1 мин слишком мал: кривую Солнца не нарисовать, при x = %2 сут время от шага не меняется.</source>
        <translation>The time step dt = %1 min is too small to draw the sun curve: at x = %2 days the step does not advance the time.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>Max_dT = %1 гр.С</source>
        <translation>Max_dT = %1 °C</translation>
    </message>
    <message>
        <source>Средн. dTi = %1 гр.С</source>
        <translation>RMS dTi = %1 °C</translation>
    </message>
    <message>
        <source>Tmax - Tmin = %1 гр.С</source>
        <translation>Tmax - Tmin = %1 °C</translation>
    </message>
    <message>
        <source>Tend - Tbeg = %1 гр.С</source>
        <translation>Tend - Tbeg = %1 °C</translation>
    </message>
    <message>
        <source>Max_dT = </source>
        <translation>Max_dT = </translation>
    </message>
    <message>
        <source>Подбор kDay, kNight, TGround (наименьшие квадраты)</source>
        <translation>Fit kDay, kNight, TGround (least squares)</translation>
    </message>
    <message>
        <source>Открыть станцию…</source>
        <translation>Open station…</translation>
    </message>
    <message>
        <source>Встроенная станция 2007 г.</source>
        <translation>Built-in 2007 station</translation>
    </message>
    <message>
        <source>Программа открывает один файл станции, а аргументов %1</source>
        <translation>The program opens one station file, but was given %1 arguments</translation>
    </message>
    <message>
        <source>Загрузка рисунка</source>
        <translation>Loading the picture</translation>
    </message>
    <message>
        <source>Кривая Солнца</source>
        <translation>Sun curve</translation>
    </message>
    <message>
        <source>Подбор методом наименьших квадратов</source>
        <translation>Least-squares fit</translation>
    </message>
    <message>
        <source>Загрузка станции</source>
        <translation>Loading the station</translation>
    </message>
</context>
<context>
    <name>ui::ChartExport</name>
    <message>
        <source>Сохранить график…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Сохранить расчет (CSV)…</source>
        <translation>Save run (CSV)…</translation>
    </message>
    <message>
        <source>Копировать результаты</source>
        <translation>Copy results</translation>
    </message>
    <message>
        <source>график</source>
        <translation>chart</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>Рисунки PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Не удалось записать рисунок PNG.</source>
        <translation>Could not write the PNG image.</translation>
    </message>
    <message>
        <source>Сохранить расчет</source>
        <translation>Save run</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Сохранение расчета</source>
        <translation>Saving the run</translation>
    </message>
</context>
</TS>
