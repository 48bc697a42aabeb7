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
        <translation>Automatic fit impossible: the time step dt = %1 min is not shorter than a day, so the model does not see the sun&apos;s course over the day.</translation>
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
    <message>
        <source>ч</source>
        <translation>h</translation>
    </message>
    <message>
        <source>%1, средние за 2007 г.</source>
        <translation>%1, 2007 averages</translation>
    </message>
    <message>
        <source>фиолетовая кривая: интерполяция по наблюдениям в 0, 6, 12 и 18 ч</source>
        <translation>violet curve: interpolation of the observations at 0, 6, 12 and 18 h</translation>
    </message>
    <message>
        <source>фиолетовая кривая: интерполяция по средним наблюдений за интервалы в %1 мин</source>
        <translation>violet curve: interpolation of the observation means over %1 min bins</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Месяц %1: %2</source>
        <translation>Month %1: %2</translation>
    </message>
    <message>
        <source>Список станций &quot;%1&quot;: не открывается: %2</source>
        <translation>Station list &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>Список станций &quot;%1&quot;, строка %2: строка длиннее %3 байт; это не список файлов станций, по одному в строке</source>
        <translation>Station list &quot;%1&quot;, line %2: the line is longer than %3 bytes; this is not a list of station files, one a line</translation>
    </message>
    <message>
        <source>Список станций &quot;%1&quot;: не прочитан: %2</source>
        <translation>Station list &quot;%1&quot; could not be read: %2</translation>
    </message>
    <message>
        <source>%1, месяц %2: %3</source>
        <translation>%1, month %2: %3</translation>
    </message>
    <message>
        <source>Месяц %1: в наблюдениях станции &quot;%2&quot; за этот месяц меньше трёх интервалов с данными; его нельзя выбрать.</source>
        <translation>Month %1: the observations of station &quot;%2&quot; have fewer than three bins with data for this month; it cannot be selected.</translation>
    </message>
    <message>
        <source>Шаг по времени dt = %1 мин не короче суток: за сутки модель не сделает ни шага внутри дня, и итогов дня у неё нет.</source>
        <translation>The time step dt = %1 min is not shorter than a day: the model would take no step within the day, and the day has no results.</translation>
    </message>
    <message>
        <source>дней без восхода и заката солнца (полярная ночь или полярный день): %1, первый %2; эмпирические кривые для них не годятся, и их часы оставлены пустыми (--method model строит и их)</source>
        <translation>days without sunrise and sunset (polar night or midnight sun): %1, the first %2; the empirical shapes do not hold there, and their hours are left empty (--method model rebuilds them too)</translation>
    </message>
</context>
<context>
    <name>DailyCourse</name>
    <message>
        <source>Минимумов (%1) и максимумов (%2) суток должно быть поровну.</source>
        <translation>The daily minima (%1) and maxima (%2) must be equal in number.</translation>
    </message>
    <message>
        <source>%1: минимум суток (%2) выше максимума (%3) или не число.</source>
        <translation>%1: the day&apos;s minimum (%2) is above its maximum (%3) or not a number.</translation>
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
        <translation>the model&apos;s response to the sun is almost the same at every observation hour, and the errors of the observations decide what kDay and TGround are</translation>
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
    <name>ExtendedModel</name>
    <message>
        <source>Подбор расширенной модели невозможен: %1</source>
        <translation>The extended model cannot be fitted: %1</translation>
    </message>
    <message>
        <source>шаг по времени должен быть больше нуля и не длиннее суток, а здесь dt = %1 сут.</source>
        <translation>the time step must be above zero and at most a day, and here dt = %1 days.</translation>
    </message>
    <message>
        <source>сроков наблюдений %1, а наблюдённых значений %2, или не задана высота солнца.</source>
        <translation>there are %1 observation hours and %2 observed values, or no sun height is given.</translation>
    </message>
    <message>
        <source>у модели %1 параметра, а сроков наблюдений в месяце %2; нужно не меньше %3.</source>
        <translation>the model has %1 parameters and the month %2 observation hours; at least %3 are needed.</translation>
    </message>
    <message>
        <source>солнце весь день под горизонтом, и температура от kDay не зависит.</source>
        <translation>the sun is below the horizon all day, and the temperature does not depend on kDay.</translation>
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
    <name>Guide</name>
    <message>
        <source>Руководство</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Программа моделирует суточный ход приземной температуры воздуха уравнением dT/dt + kNight·(T − TGround) = kDay·sin(Fi(t)), где Fi(t) — высота Солнца над горизонтом, и подбирает его параметры по наблюденным средним за месяц. Кнопка «Справка» показывает само уравнение и смысл его параметров; здесь описано все остальное.</source>
        <translation>The program models the daily course of the near-surface air temperature with the equation dT/dt + kNight·(T − TGround) = kDay·sin(Fi(t)), where Fi(t) is the sun&apos;s height above the horizon, and fits its parameters to observed month averages. The “Help” button shows the equation itself and the meaning of its parameters; everything else is described here.</translation>
    </message>
    <message>
        <source>Станции</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Встроенная станция — средние за каждый месяц 2007 г. в 0, 6, 12 и 18 ч. Месяц выбирают в списке справа: его рисунок, подобранные для него параметры и кривая Солнца появляются сразу, счет начинается с нуля.</source>
        <translation>The built-in station holds the averages of every month of 2007 at 0, 6, 12 and 18 h. A month is chosen in the list on the right: its picture, the parameters fitted for it and the sun curve appear at once, and the run starts from zero.</translation>
    </message>
    <message>
        <source>Своя станция — файл JSON с названием и координатами места и ссылкой на запись наблюдений в файле CSV. Ее открывают командой «Открыть станцию…» контекстного меню списка месяцев, клавишами %1 или при запуске: diurnal-temp СТАНЦИЯ.json. Название станции становится заголовком списка, месяцы без данных выбрать нельзя, рисунок месяца программа рисует сама по средним наблюдений. «Встроенная станция 2007 г.» в том же меню возвращает встроенную станцию, а «Недавние станции» открывают одну из восьми последних.</source>
        <translation>A station of your own is a JSON file with the name and the coordinates of the place and a reference to a record of observations in a CSV file. It is opened with “Open station…” in the context menu of the month list, with %1, or at start: diurnal-temp STATION.json. The station&apos;s name becomes the heading of the list, months without data cannot be chosen, and the program draws each month&apos;s picture itself from the observation means. “Built-in 2007 station” in the same menu goes back to the built-in station, and “Recent stations” opens one of the last eight.</translation>
    </message>
    <message>
        <source>Новая станция</source>
        <translation>New station</translation>
    </message>
    <message>
        <source>Диалог «Новая станция» (%1 или контекстное меню списка месяцев) делает файл станции из записи наблюдений: выберите файл записи, проверьте, как прочитаны время и температура, укажите название и место станции и сохраните. Запись можно и бросить мышью на окно, и назвать при запуске: diurnal-temp ЗАПИСЬ.csv. Сохраненная станция сразу открывается.</source>
        <translation>The “New station” dialog (%1 or the context menu of the month list) makes a station file from a record of observations: choose the record file, check how the time and the temperature were read, give the station&apos;s name and place, and save. A record can also be dropped on the window with the mouse or named at start: diurnal-temp RECORD.csv. The saved station opens at once.</translation>
    </message>
    <message>
        <source>Расчет и подбор</source>
        <translation>Runs and fits</translation>
    </message>
    <message>
        <source>«Расчет на 1 сутки» проводит одни модельные сутки явным методом Эйлера от того места, где кончился прошлый расчет, и рисует их красным; повторные расчеты приближаются к периодическому суточному ходу. Метки справа показывают число суток, наибольшее и среднеквадратическое отклонение от наблюдений, размах и дрейф суток.</source>
        <translation>“Run 1 day” integrates one model day with the explicit Euler method from where the last run ended and draws it in red; repeated runs approach the periodic daily course. The labels on the right show the number of days, the largest and the root-mean-square deviation from the observations, and the day&apos;s range and drift.</translation>
    </message>
    <message>
        <source>«Автоподбор» подбирает kDay: каждое пробное значение доводится до периодического суточного хода, сдвигается на наблюденное среднее и оценивается по среднеквадратическому отклонению. Найденные значения попадают в поля, и рисуются одни сутки.</source>
        <translation>“Auto fit” fits kDay: every trial value is driven to the periodic daily course, shifted onto the observed mean and judged by its root-mean-square deviation. The values found go into the fields, and one day is drawn.</translation>
    </message>
    <message>
        <source>Контекстное меню кнопки «Автоподбор» предлагает подбор kDay, kNight и TGround методом наименьших квадратов: подобранные значения и периодическое начальное T0 попадают в поля, и рисуются сутки от начала.</source>
        <translation>The context menu of the “Auto fit” button offers the least-squares fit of kDay, kNight and TGround: the fitted values and the periodic start T0 go into the fields, and a day is drawn from its start.</translation>
    </message>
    <message>
        <source>Долгая работа (очень малый шаг, подбор, загрузка станции) через полсекунды показывает окно хода работы. Кнопка «Отмена» в нем останавливает расчет или подбор и оставляет все как было до его начала: время, температуру, поля, нарисованные кривые и результаты.</source>
        <translation>Long work (a very small step, a fit, a station being loaded) shows a progress window after half a second. Its “Cancel” button stops a run or a fit and leaves everything as it was before it began: the time, the temperature, the fields, the curves drawn and the results.</translation>
    </message>
    <message>
        <source>Обзор станции</source>
        <translation>Station overview</translation>
    </message>
    <message>
        <source>Окно «Обзор станции» (%1 или контекстные меню списка месяцев и графика) показывает весь год текущей станции: таблицу месяцев с обоими подборами и их предупреждениями, ход коэффициентов по месяцам, средние сутки выбранного месяца и станции рядом друг с другом («Добавить станцию…»). Выбор строки таблицы выбирает месяц в главном окне.</source>
        <translation>The “Station overview” window (%1 or the context menus of the month list and the chart) shows the whole year of the current station: a table of the months with both fits and their warnings, the course of the coefficients through the months, the mean day of the selected month, and stations side by side (“Add station…”). Selecting a row of the table selects that month in the main window.</translation>
    </message>
    <message>
        <source>Сохранение и копирование</source>
        <translation>Saving and copying</translation>
    </message>
    <message>
        <source>%1 — «Сохранить график…»: график, как он показан, в рисунок PNG.</source>
        <translation>%1 — “Save chart…”: the chart as shown, to a PNG picture.</translation>
    </message>
    <message>
        <source>%1 — «Сохранить расчет (CSV)…»: последние рассчитанные сутки таблицей CSV, строка на каждый шаг.</source>
        <translation>%1 — “Save run (CSV)…”: the last day run, as a CSV table with a row for each step.</translation>
    </message>
    <message>
        <source>%1 — «Копировать результаты»: пять результатов и пять полей текстом; в поле ввода эти клавиши копируют выделенный текст.</source>
        <translation>%1 — “Copy results”: the five results and the five fields as text; in a field these keys copy the selected text.</translation>
    </message>
    <message>
        <source>Файл записывается целиком или не записывается вовсе.</source>
        <translation>A file is written whole or not at all.</translation>
    </message>
    <message>
        <source>Командная строка</source>
        <translation>Command line</translation>
    </message>
    <message>
        <source>diurnal-temp-cli считает ту же модель без окна и печатает строки JSON: run — сутки расчета, fit — подбор (--method least-squares — методом наименьших квадратов), station — месяцы своей станции; --station ФАЙЛ берет свою станцию вместо встроенной. Подробно об этом говорят diurnal-temp-cli --help и man diurnal-temp-cli.</source>
        <translation>diurnal-temp-cli runs the same model without the window and prints JSON lines: run for model days, fit for a fit (--method least-squares for the least-squares fit), station for the months of your own station; --station FILE takes your own station instead of the built-in one. diurnal-temp-cli --help and man diurnal-temp-cli tell the details.</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>открыть станцию</source>
        <translation>open a station</translation>
    </message>
    <message>
        <source>новая станция из записи наблюдений</source>
        <translation>new station from a record of observations</translation>
    </message>
    <message>
        <source>обзор станции</source>
        <translation>station overview</translation>
    </message>
    <message>
        <source>сохранить график</source>
        <translation>save the chart</translation>
    </message>
    <message>
        <source>сохранить расчет (CSV)</source>
        <translation>save the run (CSV)</translation>
    </message>
    <message>
        <source>копировать результаты</source>
        <translation>copy the results</translation>
    </message>
    <message>
        <source>это руководство</source>
        <translation>this guide</translation>
    </message>
    <message>
        <source>контекстное меню того, в чем клавиатурный фокус; у кнопок без своего меню — меню графика</source>
        <translation>the context menu of what has the keyboard focus; on buttons without a menu of their own, the chart&apos;s menu</translation>
    </message>
    <message>
        <source>Вверх, Вниз</source>
        <translation>Up, Down</translation>
    </message>
    <message>
        <source>в списке месяцев — выбрать месяц</source>
        <translation>in the month list, choose a month</translation>
    </message>
    <message>
        <source>следующий элемент окна</source>
        <translation>the next control of the window</translation>
    </message>
    <message>
        <source>Одни и те же клавиши делают одно и то же во всех окнах: %1 сохраняет показанный график рисунком PNG, %2 — его числа таблицей CSV, %3 копирует их.</source>
        <translation>The same keys do the same in every window: %1 saves the chart shown as a PNG picture, %2 its numbers as a CSV table, %3 copies them.</translation>
    </message>
    <message>
        <source>Главное окно</source>
        <translation>Main window</translation>
    </message>
    <message>
        <source>пересчитать</source>
        <translation>compute again</translation>
    </message>
    <message>
        <source>сохранить таблицу (CSV)</source>
        <translation>save the table (CSV)</translation>
    </message>
    <message>
        <source>копировать таблицу</source>
        <translation>copy the table</translation>
    </message>
    <message>
        <source>сбросить масштаб графика</source>
        <translation>reset the chart&apos;s zoom</translation>
    </message>
    <message>
        <source>контекстное меню таблицы или графика</source>
        <translation>the context menu of the table or the chart</translation>
    </message>
    <message>
        <source>буква</source>
        <translation>letter</translation>
    </message>
    <message>
        <source>поле, в подписи которого эта буква подчеркнута, или кнопка</source>
        <translation>the field whose label has this letter underlined, or the button</translation>
    </message>
    <message>
        <source>следующее, предыдущее поле; из таблицы записи Tab выходит, стрелки ходят по ней</source>
        <translation>the next, the previous field; Tab leaves the record&apos;s table, the arrows move within it</translation>
    </message>
    <message>
        <source>в списке столбцов времени — отметить столбец</source>
        <translation>in the list of time columns: tick the column</translation>
    </message>
    <message>
        <source>закрыть диалог, ничего не сохраняя</source>
        <translation>close the dialog, saving nothing</translation>
    </message>
    <message>
        <source>закрыть руководство</source>
        <translation>close the guide</translation>
    </message>
    <message>
        <source>Обзор станции сохраняет каждый график рисунком в PNG, SVG или PDF заданного размера, все графики и таблицу разом («Экспорт всего…»), таблицу — в CSV и «CSV для Excel» и копирует таблицу в буфер обмена.</source>
        <translation>The station overview saves each chart as a figure in PNG, SVG or PDF of a chosen size, all charts and the table at once («Export all…»), the table as CSV and «CSV for Excel», and copies the table to the clipboard.</translation>
    </message>
    <message>
        <source>показанный график рисунком (PNG, SVG или PDF)</source>
        <translation>the chart shown as a figure (PNG, SVG or PDF)</translation>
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
        <translation>Least-squares fit impossible: the time step dt = %1 min is not shorter than a day, so the model does not see the sun&apos;s course over the day.</translation>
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
    <message>
        <source>%1: прервано пользователем. Все осталось как до начала: время, температура, параметры, кривые и результаты.</source>
        <translation>%1: stopped by the user. Everything is as it was before it began: time, temperature, parameters, curves and results.</translation>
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
    <name>OutputFile</name>
    <message>
        <source>Файл &quot;%1&quot; не записывается: %2</source>
        <translation>File &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>нет прав на запись в папку &quot;%1&quot;</source>
        <translation>no permission to write in the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>папка &quot;%1&quot; только для чтения</source>
        <translation>the folder &quot;%1&quot; is read-only</translation>
    </message>
    <message>
        <source>папки &quot;%1&quot; нет</source>
        <translation>there is no folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>сюда нужно имя файла, а не &quot;-&quot;</source>
        <translation>a file name is needed here, not &quot;-&quot;</translation>
    </message>
    <message>
        <source>символические ссылки замкнуты в кольцо</source>
        <translation>its symbolic links form a loop</translation>
    </message>
    <message>
        <source>это стандартный вывод, а не файл</source>
        <translation>it is standard output, not a file</translation>
    </message>
    <message>
        <source>это файл, который читает эта же команда (&quot;%1&quot;); результату нужен свой файл</source>
        <translation>it is a file this same command reads (&quot;%1&quot;); the result needs a file of its own</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write it</translation>
    </message>
</context>
<context>
    <name>Overview</name>
    <message>
        <source>Шаг по времени &quot;%1&quot; не число: обзор не рассчитан.</source>
        <translation>The time step &quot;%1&quot; is not a number: the overview was not computed.</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>kDay, °C/сут</source>
        <translation>kDay, °C/day</translation>
    </message>
    <message>
        <source>kNight, 1/сут</source>
        <translation>kNight, 1/day</translation>
    </message>
    <message>
        <source>TGround, °C</source>
        <translation>TGround, °C</translation>
    </message>
    <message>
        <source>Rms, °C</source>
        <translation>Rms, °C</translation>
    </message>
    <message>
        <source>Автоподбор</source>
        <translation>Auto fit</translation>
    </message>
    <message>
        <source>МНК</source>
        <translation>Least squares</translation>
    </message>
    <message>
        <source>МНК, kNight свободен</source>
        <translation>Least squares, free kNight</translation>
    </message>
    <message>
        <source>Время от начала суток, ч</source>
        <translation>Time from the start of the day, h</translation>
    </message>
    <message>
        <source>Наблюдения</source>
        <translation>Observations</translation>
    </message>
    <message>
        <source>Температура, °C</source>
        <translation>Temperature, °C</translation>
    </message>
    <message>
        <source>sin(Fi)</source>
        <translation>sin(Fi)</translation>
    </message>
    <message>
        <source>Интервалов</source>
        <translation>Bins</translation>
    </message>
    <message>
        <source>Среднее, °C</source>
        <translation>Mean, °C</translation>
    </message>
    <message>
        <source>Размах, °C</source>
        <translation>Range, °C</translation>
    </message>
    <message>
        <source>Авто: kDay, °C/сут</source>
        <translation>Auto: kDay, °C/day</translation>
    </message>
    <message>
        <source>Авто: Rms, °C</source>
        <translation>Auto: Rms, °C</translation>
    </message>
    <message>
        <source>Авто: MaxDev, °C</source>
        <translation>Auto: MaxDev, °C</translation>
    </message>
    <message>
        <source>МНК: kDay, °C/сут</source>
        <translation>LSq: kDay, °C/day</translation>
    </message>
    <message>
        <source>МНК: TGround, °C</source>
        <translation>LSq: TGround, °C</translation>
    </message>
    <message>
        <source>МНК: Rms, °C</source>
        <translation>LSq: Rms, °C</translation>
    </message>
    <message>
        <source>МНК, kNight свободен: kDay, °C/сут</source>
        <translation>LSq, free kNight: kDay, °C/day</translation>
    </message>
    <message>
        <source>МНК, kNight свободен: kNight, 1/сут</source>
        <translation>LSq, free kNight: kNight, 1/day</translation>
    </message>
    <message>
        <source>МНК, kNight свободен: TGround, °C</source>
        <translation>LSq, free kNight: TGround, °C</translation>
    </message>
    <message>
        <source>МНК, kNight свободен: T0, °C</source>
        <translation>LSq, free kNight: T0, °C</translation>
    </message>
    <message>
        <source>МНК, kNight свободен: Rms, °C</source>
        <translation>LSq, free kNight: Rms, °C</translation>
    </message>
    <message>
        <source>kNight на краю</source>
        <translation>kNight at edge</translation>
    </message>
    <message>
        <source>Предупреждения</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>Солнце не восходит</source>
        <translation>the sun does not rise</translation>
    </message>
    <message>
        <source>Авто</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>МНК, kNight свободен: наименьшее отклонение на краю области устойчивости, kNight не минимум</source>
        <translation>Least squares, free kNight: the smallest deviation lies at an edge of the stable range, kNight is not a minimum</translation>
    </message>
    <message>
        <source>Не удалось записать рисунок PNG.</source>
        <translation>The PNG picture could not be written.</translation>
    </message>
    <message>
        <source>Размер рисунка: от %1 до %2 см в ширину и в высоту, разрешение от %3 до %4 точек на дюйм.</source>
        <translation>Figure size: %1 to %2 cm wide and high, a resolution of %3 to %4 dots per inch.</translation>
    </message>
    <message>
        <source>Рисунок PNG %1 × %2 см при %3 точках на дюйм слишком велик: не больше %4 млн точек.</source>
        <translation>A PNG of %1 × %2 cm at %3 dots per inch is too large: at most %4 million pixels.</translation>
    </message>
    <message>
        <source> см</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Экспорт всего</source>
        <translation>Export all</translation>
    </message>
    <message>
        <source>Размер рисунка</source>
        <translation>Figure size</translation>
    </message>
    <message>
        <source>&amp;Формат рисунков:</source>
        <translation>&amp;Format of the figures:</translation>
    </message>
    <message>
        <source>&amp;Ширина:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>&amp;Высота:</source>
        <translation>&amp;Height:</translation>
    </message>
    <message>
        <source> точек на дюйм</source>
        <translation> dots per inch</translation>
    </message>
    <message>
        <source>&amp;Разрешение PNG:</source>
        <translation>PNG &amp;resolution:</translation>
    </message>
    <message>
        <source>%1 × %2 точек</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>Векторный рисунок: разрешение не нужно</source>
        <translation>A vector figure: no resolution needed</translation>
    </message>
    <message>
        <source>%1 — нет ответа</source>
        <comment>a series of flagged months</comment>
        <translation>%1 — no answer</translation>
    </message>
    <message>
        <source>шаг %1 мин</source>
        <translation>step %1 min</translation>
    </message>
    <message>
        <source>ru</source>
        <comment>The language of this translation as a locale name (en, de …): the month names and the numbers of the charts and figures follow it.</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>°C/сут</source>
        <translation>°C/day</translation>
    </message>
    <message>
        <source>1/сут</source>
        <translation>1/day</translation>
    </message>
    <message>
        <source>Ход по месяцам: %1; %2</source>
        <translation>Course through the year: %1; %2</translation>
    </message>
    <message>
        <source>kNight месяца (Автоподбор и МНК)</source>
        <translation>kNight of the month (auto fit and least squares)</translation>
    </message>
    <message>
        <source>Средние сутки: %1; %2</source>
        <translation>Mean day: %1; %2</translation>
    </message>
    <message>
        <source>Станции рядом: %1, %2; %3</source>
        <translation>Stations side by side: %1, %2; %3</translation>
    </message>
    <message>
        <source>!</source>
        <translation>!</translation>
    </message>
    <message>
        <source>kNight месяца, 1/сут</source>
        <translation>kNight of the month, 1/day</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Партон — Логан</source>
        <translation>Parton–Logan</translation>
    </message>
    <message>
        <source>Линвилл</source>
        <translation>Linvill</translation>
    </message>
    <message>
        <source>WAVE</source>
        <translation>WAVE</translation>
    </message>
    <message>
        <source>Чезараччо</source>
        <translation>Cesaraccio</translation>
    </message>
    <message>
        <source>Проверка: RMSE по месяцам; проверочные годы %1</source>
        <translation>Validation: RMSE by month; test years %1</translation>
    </message>
    <message>
        <source>RMSE, °C</source>
        <translation>RMSE, °C</translation>
    </message>
    <message>
        <source>Расширенная модель: Rms, °C</source>
        <translation>Extended model: Rms, °C</translation>
    </message>
    <message>
        <source>Расширенная модель: MaxDev, °C</source>
        <translation>Extended model: MaxDev, °C</translation>
    </message>
    <message>
        <source>Партон — Логан: Rms, °C</source>
        <translation>Parton–Logan: Rms, °C</translation>
    </message>
    <message>
        <source>Партон — Логан: MaxDev, °C</source>
        <translation>Parton–Logan: MaxDev, °C</translation>
    </message>
    <message>
        <source>Линвилл: Rms, °C</source>
        <translation>Linvill: Rms, °C</translation>
    </message>
    <message>
        <source>Линвилл: MaxDev, °C</source>
        <translation>Linvill: MaxDev, °C</translation>
    </message>
    <message>
        <source>WAVE: Rms, °C</source>
        <translation>WAVE: Rms, °C</translation>
    </message>
    <message>
        <source>WAVE: MaxDev, °C</source>
        <translation>WAVE: MaxDev, °C</translation>
    </message>
    <message>
        <source>Чезараччо: Rms, °C</source>
        <translation>Cesaraccio: Rms, °C</translation>
    </message>
    <message>
        <source>Чезараччо: MaxDev, °C</source>
        <translation>Cesaraccio: MaxDev, °C</translation>
    </message>
    <message>
        <source>Одна гармоника: Rms, °C</source>
        <translation>One harmonic: Rms, °C</translation>
    </message>
    <message>
        <source>Одна гармоника: MaxDev, °C</source>
        <translation>One harmonic: MaxDev, °C</translation>
    </message>
    <message>
        <source>Две гармоники: Rms, °C</source>
        <translation>Two harmonics: Rms, °C</translation>
    </message>
    <message>
        <source>Две гармоники: MaxDev, °C</source>
        <translation>Two harmonics: MaxDev, °C</translation>
    </message>
    <message>
        <source>Расширенная модель</source>
        <translation>Extended model</translation>
    </message>
    <message>
        <source>Одна гармоника</source>
        <translation>One harmonic</translation>
    </message>
    <message>
        <source>Две гармоники</source>
        <translation>Two harmonics</translation>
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
    <name>RecentStations</name>
    <message>
        <source>Нет недавних станций</source>
        <translation>No recent stations</translation>
    </message>
</context>
<context>
    <name>RecordFileChoice</name>
    <message>
        <source>Запись наблюдений</source>
        <translation>Record of observations</translation>
    </message>
    <message>
        <source>Записи наблюдений (*.csv *.psv *.txt);;Все файлы (*)</source>
        <translation>Records of observations (*.csv *.psv *.txt);;All files (*)</translation>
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
    <name>ShapeFit</name>
    <message>
        <source>Подбор %1 невозможен: у формы %2 параметров, а сроков наблюдений %3; нужно больше, чем параметров.</source>
        <translation>%1 cannot be fitted: the shape has %2 parameters and there are %3 observation hours; more hours than parameters are needed.</translation>
    </message>
    <message>
        <source>Подбор %1 невозможен: сроки наблюдений не определяют параметры формы однозначно.</source>
        <translation>%1 cannot be fitted: the observation hours do not determine the shape&apos;s parameters uniquely.</translation>
    </message>
    <message>
        <source>Подбор %1 невозможен: сроков наблюдений %2, а наблюдённых значений %3.</source>
        <translation>%1 cannot be fitted: there are %2 observation hours and %3 observed values.</translation>
    </message>
    <message>
        <source>Подбор %1 невозможен: солнце в этом месяце не восходит и не заходит в пределах суток или день короче 4 ч, а форма строится от восхода и заката.</source>
        <translation>%1 cannot be fitted: this month the sun does not rise and set within the day, or the day is shorter than 4 h, and the shape is built from sunrise and sunset.</translation>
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
        <source>Файл станции &quot;%1&quot;: в &quot;%2&quot; знак NUL (\u0000), которого не бывает в путях и названиях</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; holds a NUL character (\u0000), which no path or name has</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;%2&quot; должен быть строкой или непустым списком строк, а это %3</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; must be a string or a non-empty list of strings, but it is a %3</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;%2&quot; должен быть true или false, а это %3</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; must be true or false, but it is a %3</translation>
    </message>
    <message>
        <source>это не обычный файл (канал, устройство или сокет)</source>
        <translation>it is not a regular file (a pipe, a device or a socket)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: часового пояса &quot;%2&quot; (&quot;time_zone&quot;) нет в базе часовых поясов</source>
        <translation>Observations file &quot;%1&quot;: the time zone &quot;%2&quot; (&quot;time_zone&quot;) is not in the time zone database</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: средняя температура месяца %2 в интервале с %3 = %4 °C вне пределов от -90 до 60 °C; проверьте единицу (&quot;temperature_unit&quot;) и множитель (&quot;temperature_scale&quot;)</source>
        <translation>Observations file &quot;%1&quot;: the mean temperature of month %2 in the bin from %3 = %4 °C is outside -90 to 60 °C; check the unit (&quot;temperature_unit&quot;) and the scale (&quot;temperature_scale&quot;)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: в строке один столбец %3, а в нём знаки %4: похоже, поля разделены ими, а не %5; задайте разделитель ключом &quot;delimiter&quot;</source>
        <translation>Observations file &quot;%1&quot;, line %2: the row has one column %3, and it holds the character %4: the fields seem to be separated by it, not by %5; set the separator with the key &quot;delimiter&quot;</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: без заголовка столбцы называются номерами от 1 до %3, а столбца %4 нет</source>
        <translation>Observations file &quot;%1&quot;, line %2: without a header the columns are named by numbers from 1 to %3, and there is no column %4</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: в строке %3 полей, а в заголовке %4 столбцов; лишнее поле бывает от десятичной запятой (&quot;decimal&quot;) или чужого разделителя (&quot;delimiter&quot;)</source>
        <translation>Observations file &quot;%1&quot;, line %2: the row has %3 fields, but the header has %4 columns; an extra field comes from a decimal comma (&quot;decimal&quot;) or another separator (&quot;delimiter&quot;)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: время %3 не читается по формату %4 (&quot;time_format&quot;)</source>
        <translation>Observations file &quot;%1&quot;, line %2: the time %3 cannot be read with the format %4 (&quot;time_format&quot;)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: температура %3 — это %4 °C, а воздух бывает от -100 до +70 °C; если это знак пропуска, впишите его в &quot;missing&quot;, если другая единица — задайте &quot;temperature_unit&quot; и &quot;temperature_scale&quot;</source>
        <translation>Observations file &quot;%1&quot;, line %2: the temperature %3 is %4 °C, but air is between -100 and +70 °C; if it marks a missing value, add it to &quot;missing&quot;; if it is another unit, set &quot;temperature_unit&quot; and &quot;temperature_scale&quot;</translation>
    </message>
    <message>
        <source>Месяцы %1: самое тёплое время суток дальше 6 ч от 15:00 по местному солнечному времени; вероятно, часы записи не те: время UTC объявлено местным (&quot;time_zone&quot;), или неверен знак &quot;utc_offset&quot; или долготы</source>
        <translation>Months %1: the warmest time of day is more than 6 h from 15:00 local solar time; the record&apos;s clock is likely not the one declared: UTC declared as local time (&quot;time_zone&quot;), or a wrong sign of &quot;utc_offset&quot; or of the longitude</translation>
    </message>
    <message>
        <source>нет ключа &quot;%1&quot; (он нужен, когда источник записи не задан ключом &quot;format&quot; и не узнан по её началу)</source>
        <translation>the key &quot;%1&quot; is missing (it is needed when the record&apos;s source is neither given by the key &quot;format&quot; nor recognised from its head)</translation>
    </message>
    <message>
        <source>десятичный знак (&quot;decimal&quot;) и разделитель полей (&quot;delimiter&quot;) — один знак &quot;%1&quot;</source>
        <translation>the decimal mark (&quot;decimal&quot;) and the field separator (&quot;delimiter&quot;) are the same character &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;%2&quot; = &quot;%3&quot; не годится; можно: %4</source>
        <translation>Station file &quot;%1&quot;: &quot;%2&quot; = &quot;%3&quot; is not allowed; allowed are: %4</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: кодировки &quot;%2&quot; (&quot;encoding&quot;) нет; например: &quot;UTF-8&quot;, &quot;windows-1251&quot;, &quot;UTF-16&quot;</source>
        <translation>Station file &quot;%1&quot;: there is no encoding &quot;%2&quot; (&quot;encoding&quot;); for example: &quot;UTF-8&quot;, &quot;windows-1251&quot;, &quot;UTF-16&quot;</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;time_format&quot; = &quot;%2&quot; без полей вида %Y, %m, %d, %H, %M</source>
        <translation>Station file &quot;%1&quot;: &quot;time_format&quot; = &quot;%2&quot; has no fields such as %Y, %m, %d, %H, %M</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: часового пояса &quot;%2&quot; (&quot;time_zone&quot;) нет в базе часовых поясов системы; нужно &quot;UTC&quot;, &quot;+07:00&quot; или имя вида &quot;Europe/Moscow&quot;</source>
        <translation>Station file &quot;%1&quot;: the time zone &quot;%2&quot; (&quot;time_zone&quot;) is not in the system&apos;s time zone database; &quot;UTC&quot;, &quot;+07:00&quot; or a name such as &quot;Europe/Moscow&quot; is needed</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: ни в одной строке нет температуры в столбце &quot;%3&quot;; в этой строке там &quot;%4&quot; (проверьте &quot;temperature_column&quot;, &quot;decimal&quot;, &quot;missing&quot; и &quot;delimiter&quot;)</source>
        <translation>Observations file &quot;%1&quot;, line %2: no row has a temperature in the column &quot;%3&quot;; this row holds &quot;%4&quot; there (check &quot;temperature_column&quot;, &quot;decimal&quot;, &quot;missing&quot; and &quot;delimiter&quot;)</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: ключ &quot;%2&quot; задан дважды</source>
        <translation>Station file &quot;%1&quot;: the key &quot;%2&quot; is given twice</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: неизвестный ключ &quot;%2&quot;; ключи файла станции: %3</source>
        <translation>Station file &quot;%1&quot;: unknown key &quot;%2&quot;; the keys of a station file are: %3</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: часового пояса &quot;%2&quot; (&quot;time_zone&quot;) нет в базе часовых поясов системы</source>
        <translation>Station file &quot;%1&quot;: the time zone &quot;%2&quot; (&quot;time_zone&quot;) is not in the system&apos;s time zone database</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;kNight&quot; должен быть больше 0 (в поле он виден с тремя знаками: не меньше 0.0005)</source>
        <translation>Station file &quot;%1&quot;: &quot;kNight&quot; must be greater than 0 (the field shows it with three decimals: at least 0.0005)</translation>
    </message>
    <message>
        <source>Месяц %1: подобранный kDay = %2 не больше 0; вероятно, часы записи не те: время UTC объявлено местным (&quot;time_zone&quot;), или неверен знак &quot;utc_offset&quot; или долготы</source>
        <translation>Month %1: the fitted kDay = %2 is not greater than 0; the record&apos;s clock is likely not the one declared: UTC declared as local time (&quot;time_zone&quot;), or a wrong sign of &quot;utc_offset&quot; or of the longitude</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;time_format&quot; = &quot;%2&quot;: поле &quot;%3&quot; не поддерживается; можно %Y, %y, %m, %d, %e, %j, %b, %B, %H, %I, %p, %M, %S, %T, %R, %F, %D</source>
        <translation>Station file &quot;%1&quot;: &quot;time_format&quot; = &quot;%2&quot;: the field &quot;%3&quot; is not supported; use %Y, %y, %m, %d, %e, %j, %b, %B, %H, %I, %p, %M, %S, %T, %R, %F, %D</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;daily&quot; должен быть строкой (файл суточных наблюдений) или объектом, а это %2</source>
        <translation>Station file &quot;%1&quot;: &quot;daily&quot; must be a string (the daily record&apos;s file) or an object, but it is %2</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: в &quot;daily&quot; неизвестный ключ &quot;%2&quot;; ключи суточной записи: %3, %4</source>
        <translation>Station file &quot;%1&quot;: unknown key &quot;%2&quot; in &quot;daily&quot;; the keys of a daily record are: %3, %4</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: в &quot;daily&quot; нет ключа &quot;file&quot; (файл суточных наблюдений)</source>
        <translation>Station file &quot;%1&quot;: &quot;daily&quot; has no key &quot;file&quot; (the daily record&apos;s file)</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: &quot;date_format&quot; = &quot;%2&quot; не годится; нужны поля вида %Y, %m, %d, %j, %b</source>
        <translation>Station file &quot;%1&quot;: &quot;date_format&quot; = &quot;%2&quot; is not allowed; it needs fields such as %Y, %m, %d, %j, %b</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;: в нём нет ни одной строки с датой и температурой</source>
        <translation>Daily record &quot;%1&quot;: it has no row with a date and a temperature</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;: даты от %2 до %3 — больше двух тысяч лет; вероятно, год записан с ошибкой</source>
        <translation>Daily record &quot;%1&quot;: the dates from %2 to %3 span over two thousand years; a year is most likely mistyped</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: нет столбца %3; в строке столбцы: %4 (столбцы задаются ключами &quot;date_column&quot;, &quot;tmin_column&quot; и &quot;tmax_column&quot;)</source>
        <translation>Daily record &quot;%1&quot;, line %2: there is no column %3; the row&apos;s columns are: %4 (the columns are set with the keys &quot;date_column&quot;, &quot;tmin_column&quot; and &quot;tmax_column&quot;)</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: столбец %3 назван в заголовке дважды</source>
        <translation>Daily record &quot;%1&quot;, line %2: the header names the column %3 twice</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: в строке %3 полей, а нужно не меньше %4</source>
        <translation>Daily record &quot;%1&quot;, line %2: the row has %3 fields, but at least %4 are needed</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: это не строка GHCN-Daily (ID,DATE,ELEMENT,DATA_VALUE,M_FLAG,Q_FLAG,S_FLAG,OBS_TIME: код станции из 11 знаков, дата ГГГГММДД, элемент из 4 букв)</source>
        <translation>Daily record &quot;%1&quot;, line %2: this is not a GHCN-Daily row (ID,DATE,ELEMENT,DATA_VALUE,M_FLAG,Q_FLAG,S_FLAG,OBS_TIME: a station code of 11 characters, a date YYYYMMDD, an element of 4 letters)</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: станция %3, а выше в файле — %4; в файле должна быть одна станция</source>
        <translation>Daily record &quot;%1&quot;, line %2: the station %3, but the lines above are of %4; the file must hold one station</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: дата %3 не читается по формату %4 (&quot;date_format&quot;)</source>
        <translation>Daily record &quot;%1&quot;, line %2: the date %3 does not read with the format %4 (&quot;date_format&quot;)</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: температура %3 вне диапазона чисел с плавающей точкой (double)</source>
        <translation>Daily record &quot;%1&quot;, line %2: the temperature %3 is beyond the range of floating-point numbers (double)</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: температура %3 — это %4 °C, а воздух бывает от -100 до +70 °C; если это знак пропуска, впишите его в &quot;missing&quot;, если другая единица — задайте &quot;temperature_unit&quot; и &quot;temperature_scale&quot;</source>
        <translation>Daily record &quot;%1&quot;, line %2: the temperature %3 is %4 °C, but air is between -100 and +70 °C; if it marks a missing value, add it to &quot;missing&quot;; if it is another unit, set &quot;temperature_unit&quot; and &quot;temperature_scale&quot;</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;: ни в одном дне нет сразу Tmin и Tmax (строк: %2, пропусков: %3, значений с флагом качества: %4, дней с Tmin выше Tmax: %5)</source>
        <translation>Daily record &quot;%1&quot;: no day has both its Tmin and its Tmax (rows: %2, missing values: %3, values with a quality flag: %4, days whose Tmin is above their Tmax: %5)</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;: дней с Tmin и Tmax: %2; оставлены без внимания значения с флагом качества: %3, пропуски: %4, повторы: %5, дни с Tmin выше Tmax: %6</source>
        <translation>Daily record &quot;%1&quot;: days with Tmin and Tmax: %2; left out were values with a quality flag: %3, missing values: %4, repeated values: %5, days whose Tmin is above their Tmax: %6</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: в нём нет ни одного значения температуры</source>
        <translation>Observations file &quot;%1&quot;: it holds no temperature value</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: за проверочные годы %2 в нём нет ни одного значения</source>
        <translation>Observations file &quot;%1&quot;: it holds no value in the test years %2</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: кроме проверочных лет %2 в нём нет ни одного месяца с данными, а подбирать коэффициенты нужно по другим годам</source>
        <translation>Observations file &quot;%1&quot;: apart from the test years %2 it has no month with data, and the coefficients must be fitted on other years</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: за проверочные годы %2 нет ни одного дня, значения которого покрывают сутки без промежутков длиннее %3 ч</source>
        <translation>Observations file &quot;%1&quot;: in the test years %2 no day has values that cover it without a gap longer than %3 h</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: в нём станции %2; запись читается по одной станции: выберите её ключом &quot;station_id&quot;</source>
        <translation>Observations file &quot;%1&quot; holds the stations %2; a record is read one station at a time: choose it with the key &quot;station_id&quot;</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: станции %2 (&quot;station_id&quot;) в нём нет; в нём станции: %3</source>
        <translation>Observations file &quot;%1&quot; has no station %2 (&quot;station_id&quot;); its stations are: %3</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: столбец %3 называет единицу %4, а &quot;temperature_unit&quot; = &quot;%5&quot;; уберите &quot;temperature_unit&quot; или выберите другой столбец (&quot;temperature_column&quot;)</source>
        <translation>Observations file &quot;%1&quot;, line %2: the column %3 states the unit %4, but &quot;temperature_unit&quot; = &quot;%5&quot;; remove &quot;temperature_unit&quot; or choose another column (&quot;temperature_column&quot;)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: температура %3 с десятыми, а в начале записи температуры целые, как в градусах Фаренгейта; задайте единицу ключом &quot;temperature_unit&quot; (&quot;C&quot; или &quot;F&quot;)</source>
        <translation>Observations file &quot;%1&quot;, line %2: the temperature %3 has tenths, while those at the record&apos;s start are whole numbers, as in degrees Fahrenheit; set the unit with the key &quot;temperature_unit&quot; (&quot;C&quot; or &quot;F&quot;)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: время %3 не существует в часовом поясе %4: часы в этот день переводились вперёд; такие времена пропускаются с ключом &quot;nonexistent_times&quot;: &quot;skip&quot;</source>
        <translation>Observations file &quot;%1&quot;, line %2: the time %3 does not exist in the time zone %4: the clocks were put forward that day; such times are skipped with the key &quot;nonexistent_times&quot;: &quot;skip&quot;</translation>
    </message>
    <message>
        <source>Файл станции &quot;%1&quot;: время записи %2 идёт по её собственным часам (%3), и &quot;time_zone&quot; = &quot;%4&quot; их не меняет; поясное время станции задаётся ключом &quot;utc_offset&quot; (часы) или &quot;time_zone&quot; с именем пояса вида &quot;Europe/Berlin&quot;</source>
        <translation>Station file &quot;%1&quot;: the times of a %2 record are on its own clock (%3), which &quot;time_zone&quot; = &quot;%4&quot; does not change; the station&apos;s standard time is set with the key &quot;utc_offset&quot; (hours) or with &quot;time_zone&quot; naming a zone such as &quot;Europe/Berlin&quot;</translation>
    </message>
    <message>
        <source>в начале записи utc_offset_seconds = %1: это не смещение часов от UTC (от -50400 до 50400 с)</source>
        <translation>the record&apos;s head gives utc_offset_seconds = %1, which is no offset from UTC (-50400 to 50400 s)</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: в строке %3 полей, а в %4 — %5; лишнее поле бывает от десятичной запятой (&quot;decimal&quot;) или чужого разделителя (&quot;delimiter&quot;)</source>
        <translation>Daily record &quot;%1&quot;, line %2: the row has %3 fields, but the %4 has %5; an extra field comes from a decimal comma (&quot;decimal&quot;) or another separator (&quot;delimiter&quot;)</translation>
    </message>
    <message>
        <source>заголовке</source>
        <translation>header</translation>
    </message>
    <message>
        <source>первой строке</source>
        <translation>first row</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: дата %3: такого дня в календаре нет</source>
        <translation>Daily record &quot;%1&quot;, line %2: the date %3 is not a real date: the calendar has no such day</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;, строка %2: дата %3 — год %4, а годы считаются с 1-го</source>
        <translation>Daily record &quot;%1&quot;, line %2: the date %3 is in the year %4, but years count from 1</translation>
    </message>
    <message>
        <source>Файл суточных наблюдений &quot;%1&quot;</source>
        <translation>Daily record &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;</source>
        <translation>Observations file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1, строка %2: поле длиннее %3 байт; это не запись наблюдений или в ней не закрыта кавычка</source>
        <translation>%1, line %2: a field is longer than %3 bytes; this is not a record of observations, or a quote in it is not closed</translation>
    </message>
    <message>
        <source>%1, строка %2: после закрывающей кавычки поля идёт не разделитель &quot;%3&quot;; кавычка внутри поля в кавычках пишется дважды (&quot;&quot;)</source>
        <translation>%1, line %2: the closing quote of a field is not followed by the separator &quot;%3&quot;; a quote inside a quoted field is written twice (&quot;&quot;)</translation>
    </message>
    <message>
        <source>%1, строка %2: строка длиннее %3 байт; это не запись наблюдений</source>
        <translation>%1, line %2: the line is longer than %3 bytes; this is not a record of observations</translation>
    </message>
    <message>
        <source>%1, строка %2: не закрыта кавычка: она открыта здесь и до конца файла не закрывается</source>
        <translation>%1, line %2: a quote is not closed: it opens here and is not closed before the end of the file</translation>
    </message>
    <message>
        <source>%1, строка %2: текст не в кодировке UTF-8 (байт %3 строки); задайте кодировку файла ключом &quot;encoding&quot;, например &quot;windows-1251&quot;</source>
        <translation>%1, line %2: the text is not UTF-8 (byte %3 of the line); set the file&apos;s encoding with the key &quot;encoding&quot;, for example &quot;windows-1251&quot;</translation>
    </message>
    <message>
        <source>%1, строка %2: кавычка, открытая здесь, закрывается лишь через строки: поле в кавычках захватило строки записи</source>
        <translation>%1, line %2: the quote opened here closes only lines later: the quoted field has swallowed rows of the record</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: не открывается: %2</source>
        <translation>%1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>%1: кодировки &quot;%2&quot; (&quot;encoding&quot;) нет</source>
        <translation>%1: there is no encoding &quot;%2&quot; (&quot;encoding&quot;)</translation>
    </message>
    <message>
        <source>%1: не прочитан: %2</source>
        <translation>%1 could not be read: %2</translation>
    </message>
    <message>
        <source>%1: сжатый файл (gzip) испорчен или оборван: %2</source>
        <translation>%1: the compressed (gzip) file is damaged or cut short: %2</translation>
    </message>
    <message>
        <source>%1: файл пуст, а нужна строка заголовка и строки наблюдений</source>
        <translation>%1 is empty; a header row and rows of observations are needed</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;: в нём один год (%2), а один год проверить нельзя: коэффициенты подбираются по другим годам (--test-years)</source>
        <translation>Observations file &quot;%1&quot;: it holds one year (%2), and one year cannot be validated: the coefficients are fitted on other years (--test-years)</translation>
    </message>
    <message>
        <source>Файл наблюдений &quot;%1&quot;, строка %2: время %3 из нескольких столбцов, соединённых пробелом, не читается как 2010-01-31 13:00: укажите его формат (&quot;time_format&quot;, --time-format), например &quot;%Y %m %d %H&quot;</source>
        <translation>Observations file &quot;%1&quot;, line %2: the time %3, of several columns joined with a blank, does not read as 2010-01-31 13:00: give its format (&quot;time_format&quot;, --time-format), e.g. &quot;%Y %m %d %H&quot;</translation>
    </message>
    <message>
        <source>Коэффициенты дня модели по месяцам: %1</source>
        <translation>The model&apos;s day coefficients by month: %1</translation>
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
    <name>StationLoad</name>
    <message>
        <source>У станции &quot;%1&quot; только суточная запись, без почасовой: окну нечего показать, ему нужны средние сутки месяцев из почасовой записи. Часы по суточной записи восстанавливает командная строка (diurnal-temp-cli hourly).</source>
        <translation>The station &quot;%1&quot; has a daily record only, no hourly one: the window has nothing to show, it needs the months’ mean days from an hourly record. The command line rebuilds hours from a daily record (diurnal-temp-cli hourly).</translation>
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
    <message>
        <source>Обзор станции</source>
        <translation>Station overview</translation>
    </message>
    <message>
        <source>Новая станция…</source>
        <translation>New station…</translation>
    </message>
    <message>
        <source>Недавние станции</source>
        <translation>Recent stations</translation>
    </message>
    <message>
        <source>Станция &quot;%1&quot; открыта, но стоит проверить:</source>
        <translation>Station &quot;%1&quot; is open, but check:</translation>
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
<context>
    <name>ui::GuideWindow</name>
    <message>
        <source>Руководство</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Страницы руководства</source>
        <translation>Pages of the guide</translation>
    </message>
    <message>
        <source>Страница руководства пользователя (по-английски): %1</source>
        <translation>A page of the user&apos;s guide (in English): %1</translation>
    </message>
    <message>
        <source>Текст руководства</source>
        <translation>Text of the guide</translation>
    </message>
</context>
<context>
    <name>ui::StationDialog</name>
    <message>
        <source>Новая станция</source>
        <translation>New station</translation>
    </message>
    <message>
        <source>Запись наблюдений: %1</source>
        <translation>Record of observations: %1</translation>
    </message>
    <message>
        <source>Первые строки записи</source>
        <translation>First rows of the record</translation>
    </message>
    <message>
        <source>csv (простой CSV)</source>
        <translation>csv (plain CSV)</translation>
    </message>
    <message>
        <source>, (запятая)</source>
        <translation>, (comma)</translation>
    </message>
    <message>
        <source>; (точка с запятой)</source>
        <translation>; (semicolon)</translation>
    </message>
    <message>
        <source>табуляция</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>| (черта)</source>
        <translation>| (bar)</translation>
    </message>
    <message>
        <source>пробелы</source>
        <translation>blanks</translation>
    </message>
    <message>
        <source>. (точка)</source>
        <translation>. (point)</translation>
    </message>
    <message>
        <source>Отметьте столбцы даты и времени; отмеченные соединяются через пробел слева направо</source>
        <translation>Tick the columns of date and time; the ticked ones are joined with a blank from left to right</translation>
    </message>
    <message>
        <source>Как записано время: %d день, %m месяц, %Y год, %H час, %M минута</source>
        <translation>How the time is written: %d day, %m month, %Y year, %H hour, %M minute</translation>
    </message>
    <message>
        <source>поясное время станции</source>
        <translation>the station&apos;s standard time</translation>
    </message>
    <message>
        <source>Часы записи: UTC, смещение вида +07:00 или пояс вида Europe/Moscow с переходами на летнее время</source>
        <translation>The record&apos;s clock: UTC, an offset such as +07:00, or a zone such as Europe/Moscow with its daylight saving time</translation>
    </message>
    <message>
        <source>Градусы северной широты, от −90 до 90</source>
        <translation>Degrees of northern latitude, −90 to 90</translation>
    </message>
    <message>
        <source>Градусы восточной долготы, от −180 до 180</source>
        <translation>Degrees of eastern longitude, −180 to 180</translation>
    </message>
    <message>
        <source>Поясное (зимнее) время станции, часы от UTC: по нему строятся интервалы суток, солнце и график</source>
        <translation>The station&apos;s standard (winter) time, hours from UTC: the clock of the day&apos;s bins, the sun and the chart</translation>
    </message>
    <message>
        <source>Сохранить станцию</source>
        <translation>Save station</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Источник не распознан: файл читается как простой CSV</source>
        <translation>No source recognised: the file is read as a plain CSV</translation>
    </message>
    <message>
        <source>Распознан источник: %1</source>
        <translation>Source recognised: %1</translation>
    </message>
    <message>
        <source>(время)</source>
        <translation>(time)</translation>
    </message>
    <message>
        <source>(температура)</source>
        <translation>(temperature)</translation>
    </message>
    <message>
        <source>Назовите станцию: название пусто</source>
        <translation>Name the station: the name is empty</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; не число; нужно число с точкой, например 55.75</source>
        <translation>%1: &quot;%2&quot; is not a number; a number with a decimal point is needed, such as 55.75</translation>
    </message>
    <message>
        <source>%1: %2 вне пределов от %3 до %4</source>
        <translation>%1: %2 is outside the range %3 to %4</translation>
    </message>
    <message>
        <source>Широта</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Долгота</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Укажите поясное время станции в часах от UTC: часы записи не называют пояс, по которому его можно узнать</source>
        <translation>Give the station&apos;s standard time in hours from UTC: the record&apos;s clock names no zone to take it from</translation>
    </message>
    <message>
        <source>Поясное время</source>
        <translation>Standard time</translation>
    </message>
    <message>
        <source>Идёт подсчёт строк…</source>
        <translation>Counting the rows…</translation>
    </message>
    <message>
        <source>Строк прочитано: %L1, пропущено: %L2, повторов: %L3</source>
        <translation>Rows read: %L1, skipped: %L2, repeated: %L3</translation>
    </message>
    <message>
        <source>Первая ошибка: %1</source>
        <translation>First problem: %1</translation>
    </message>
    <message>
        <source>Ошибок нет</source>
        <translation>No problems</translation>
    </message>
    <message>
        <source>Файлы станций (*.json)</source>
        <translation>Station files (*.json)</translation>
    </message>
    <message>
        <source>Не удалось создать временную папку: %1</source>
        <translation>Could not create a temporary folder: %1</translation>
    </message>
    <message>
        <source>Загрузка станции</source>
        <translation>Loading the station</translation>
    </message>
    <message>
        <source>В&amp;ыбрать…</source>
        <translation>C&amp;hoose…</translation>
    </message>
    <message>
        <source>&amp;Сохранить станцию</source>
        <translation>&amp;Save station</translation>
    </message>
    <message>
        <source>&amp;Источник</source>
        <translation>S&amp;ource</translation>
    </message>
    <message>
        <source>&amp;Разделитель</source>
        <translation>Se&amp;parator</translation>
    </message>
    <message>
        <source>&amp;Кодировка</source>
        <translation>&amp;Encoding</translation>
    </message>
    <message>
        <source>&amp;Десятичный знак</source>
        <translation>&amp;Decimal mark</translation>
    </message>
    <message>
        <source>Столбцы &amp;времени</source>
        <translation>&amp;Time columns</translation>
    </message>
    <message>
        <source>&amp;Формат времени</source>
        <translation>Time &amp;format</translation>
    </message>
    <message>
        <source>&amp;Часы записи</source>
        <translation>Record&apos;s &amp;clock</translation>
    </message>
    <message>
        <source>Столбец &amp;температуры</source>
        <translation>Te&amp;mperature column</translation>
    </message>
    <message>
        <source>&amp;Единица</source>
        <translation>&amp;Unit</translation>
    </message>
    <message>
        <source>&amp;Название</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>&amp;Широта, °</source>
        <translation>&amp;Latitude, °</translation>
    </message>
    <message>
        <source>Дол&amp;гота, °</source>
        <translation>Lon&amp;gitude, °</translation>
    </message>
    <message>
        <source>&amp;Поясное время, ч от UTC</source>
        <translation>Standa&amp;rd time, h from UTC</translation>
    </message>
    <message>
        <source>Фай&amp;л станции</source>
        <translation>Station f&amp;ile</translation>
    </message>
    <message>
        <source>Показано то, что нашлось в первых %L1 МБ записи</source>
        <translation>Shown is what the record&apos;s first %L1 MB hold</translation>
    </message>
    <message>
        <source>%1: поле пусто; нужно число с точкой, например 55.75</source>
        <translation>%1: the field is empty; a number with a decimal point is needed, such as 55.75</translation>
    </message>
    <message>
        <source>Идёт проверка часов и знаков координат…</source>
        <translation>Checking the clock and the signs of the place…</translation>
    </message>
    <message>
        <source>Часы записи и знаки координат проверяются, когда заданы широта, долгота и поясное время</source>
        <translation>The record&apos;s clock and the signs of the place are checked once the latitude, longitude and standard time are given</translation>
    </message>
    <message>
        <source>Предупреждений нет: часы записи и знаки координат правдоподобны</source>
        <translation>No warnings: the record&apos;s clock and the signs of the place are plausible</translation>
    </message>
    <message>
        <source>Стоит проверить до сохранения:</source>
        <translation>Worth checking before saving:</translation>
    </message>
    <message>
        <source>Стан&amp;ция в файле</source>
        <translation>St&amp;ation in the file</translation>
    </message>
    <message>
        <source>; отмечено архивом как ошибочные (не взяты): %L1, как сомнительные: %L2</source>
        <translation>; flagged by the archive as erroneous (left out): %L1, as suspect: %L2</translation>
    </message>
    <message>
        <source>Часы записи: %1 (источник распознан по началу файла)</source>
        <translation>Record&apos;s clock: %1 (source recognised from the file&apos;s head)</translation>
    </message>
    <message>
        <source>Часы записи: %1</source>
        <translation>Record&apos;s clock: %1</translation>
    </message>
</context>
<context>
    <name>ui::overview::OverviewWindow</name>
    <message>
        <source>Обзор станции</source>
        <translation>Station overview</translation>
    </message>
    <message>
        <source>Встроенная станция 2007 г.</source>
        <translation>Built-in 2007 station</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Год по месяцам</source>
        <translation>The year by month</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <source>обзор</source>
        <translation>overview</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Рисунки SVG (*.svg)</source>
        <translation>SVG pictures (*.svg)</translation>
    </message>
    <message>
        <source>Рисунки PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Загрузка станции</source>
        <translation>Loading the station</translation>
    </message>
    <message>
        <source>шаг %1 мин</source>
        <translation>step %1 min</translation>
    </message>
    <message>
        <source>&amp;Пересчитать</source>
        <translation>&amp;Recompute</translation>
    </message>
    <message>
        <source>Сохранить &amp;рисунок…</source>
        <translation>Save &amp;figure…</translation>
    </message>
    <message>
        <source>&amp;Экспорт всего…</source>
        <translation>&amp;Export all…</translation>
    </message>
    <message>
        <source>&amp;Таблица в CSV…</source>
        <translation>&amp;Table to CSV…</translation>
    </message>
    <message>
        <source>Т&amp;аблица для Excel…</source>
        <translation>Table for E&amp;xcel…</translation>
    </message>
    <message>
        <source>&amp;Копировать таблицу</source>
        <translation>&amp;Copy table</translation>
    </message>
    <message>
        <source>С&amp;бросить масштаб</source>
        <translation>Reset &amp;zoom</translation>
    </message>
    <message>
        <source>&amp;Шаг, мин:</source>
        <translation>Ste&amp;p, min:</translation>
    </message>
    <message>
        <source>&amp;Месяцы:</source>
        <translation>&amp;Months:</translation>
    </message>
    <message>
        <source>Месяцы</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>&amp;Величина:</source>
        <translation>&amp;Quantity:</translation>
    </message>
    <message>
        <source>&amp;Ход по месяцам</source>
        <translation>Course through the &amp;year</translation>
    </message>
    <message>
        <source>&amp;Средние сутки месяца</source>
        <translation>Mean &amp;day of the month</translation>
    </message>
    <message>
        <source>&amp;Добавить станцию…</source>
        <translation>&amp;Add station…</translation>
    </message>
    <message>
        <source>&amp;Убрать станцию</source>
        <translation>Remo&amp;ve station</translation>
    </message>
    <message>
        <source>В&amp;еличина:</source>
        <translation>Q&amp;uantity:</translation>
    </message>
    <message>
        <source>Мет&amp;од:</source>
        <translation>Met&amp;hod:</translation>
    </message>
    <message>
        <source>Станц&amp;ии:</source>
        <translation>Statio&amp;ns:</translation>
    </message>
    <message>
        <source>Ста&amp;нции рядом</source>
        <translation>Stations &amp;side by side</translation>
    </message>
    <message>
        <source>широта %1°; долгота %2°; UTC%3%4</source>
        <translation>latitude %1°; longitude %2°; UTC%3%4</translation>
    </message>
    <message>
        <source>главное окно показывает другую станцию</source>
        <translation>the main window shows another station</translation>
    </message>
    <message>
        <source>шаг изменён на «%1»</source>
        <translation>the step is now “%1”</translation>
    </message>
    <message>
        <source>Таблица устарела: %1. Пересчитать: F5.</source>
        <translation>The table is out of date: %1. Recompute: F5.</translation>
    </message>
    <message>
        <source>&amp;Месяцы: %1; %2</source>
        <translation>&amp;Months: %1; %2</translation>
    </message>
    <message>
        <source>kNight месяца у Автоподбора и МНК: %1</source>
        <translation>kNight of the month for the auto fit and least squares: %1</translation>
    </message>
    <message>
        <source>нет ответа: %1</source>
        <translation>no answer: %1</translation>
    </message>
    <message>
        <source>Солнце не восходит: подбора нет</source>
        <translation>The sun does not rise: no fit</translation>
    </message>
    <message>
        <source>Нет данных: подбора нет</source>
        <translation>No data: no fit</translation>
    </message>
    <message>
        <source>Автоподбор и МНК — при kNight месяца; пустые значки — подбор без ответа</source>
        <translation>Auto fit and least squares at the month’s kNight; hollow markers: a fit that is no answer</translation>
    </message>
    <message>
        <source>ход по месяцам</source>
        <translation>course through the year</translation>
    </message>
    <message>
        <source>средние сутки</source>
        <translation>mean day</translation>
    </message>
    <message>
        <source>станции рядом</source>
        <translation>stations side by side</translation>
    </message>
    <message>
        <source>таблица месяцев</source>
        <translation>table of months</translation>
    </message>
    <message>
        <source>Сохранить таблицу для Excel</source>
        <translation>Save the table for Excel</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save figure</translation>
    </message>
    <message>
        <source>Экспорт всего: папка</source>
        <translation>Export all: folder</translation>
    </message>
    <message>
        <source>Не удалось создать папку &quot;%1&quot;.</source>
        <translation>The folder &quot;%1&quot; could not be created.</translation>
    </message>
    <message>
        <source>Экспорт всего</source>
        <translation>Export all</translation>
    </message>
    <message>
        <source>Записано файлов: %1, в папку «%2»</source>
        <translation>Files written: %1, into the folder “%2”</translation>
    </message>
    <message>
        <source>Проверочные годы «%1» — не год и не два года через дефис (2019 или 2018-2020).</source>
        <translation>Test years “%1” are neither a year nor two years with a hyphen (2019 or 2018-2020).</translation>
    </message>
    <message>
        <source>Проверочные годы «%1»: первый год позже последнего.</source>
        <translation>Test years “%1”: the first year is after the last.</translation>
    </message>
    <message>
        <source>Сравнить с &amp;формами…</source>
        <translation>Compare &amp;with…</translation>
    </message>
    <message>
        <source>Добавить в таблицу Rms и MaxDev расширенной модели и эмпирических форм, подобранных к средним суткам каждого месяца</source>
        <translation>Add to the table the Rms and MaxDev of the extended model and of the empirical shapes fitted to each month’s mean day</translation>
    </message>
    <message>
        <source>Ни с чем</source>
        <translation>Nothing</translation>
    </message>
    <message>
        <source>Со всеми</source>
        <translation>All of them</translation>
    </message>
    <message>
        <source>последний год записи</source>
        <translation>the record’s last year</translation>
    </message>
    <message>
        <source>&amp;Запустить проверку</source>
        <translation>R&amp;un validation</translation>
    </message>
    <message>
        <source>&amp;Остановить</source>
        <translation>St&amp;op</translation>
    </message>
    <message>
        <source>Таблицу пров&amp;ерки в CSV…</source>
        <translation>Validation to CS&amp;V…</translation>
    </message>
    <message>
        <source>Проверка по месяцам и методам</source>
        <translation>Validation by month and method</translation>
    </message>
    <message>
        <source>Проверочные го&amp;ды:</source>
        <translation>Years &amp;held out:</translation>
    </message>
    <message>
        <source>Проверка по &amp;годам</source>
        <translation>Va&amp;lidation</translation>
    </message>
    <message>
        <source>Проверка идёт: %1 %</source>
        <translation>Validating: %1 %</translation>
    </message>
    <message>
        <source>Проверка: RMSE по месяцам; проверочные годы %1; подбор по годам %2</source>
        <translation>Validation: RMSE by month; test years %1; fitted on the years %2</translation>
    </message>
    <message>
        <source>Дней проверено: %1; пропущено: %2</source>
        <translation>Days tested: %1; left out: %2</translation>
    </message>
    <message>
        <source>проверка</source>
        <translation>validation</translation>
    </message>
    <message>
        <source>Проверки ещё нет: сначала «Запустить проверку».</source>
        <translation>There is no validation yet: first “Run validation”.</translation>
    </message>
    <message>
        <source>Сравнение с формами</source>
        <translation>Comparing with the shapes</translation>
    </message>
    <message>
        <source>Встроенная станция — это средние сутки месяцев без почасовой записи по годам: проверять не на чем. Откройте станцию с почасовой записью не короче двух лет.</source>
        <translation>The built-in station is the months’ mean days without an hourly record by year: there is nothing to validate on. Open a station with an hourly record of at least two years.</translation>
    </message>
    <message>
        <source>У станции «%1» нет почасовой записи: проверять не на чем. Нужна почасовая запись не короче двух лет.</source>
        <translation>The station “%1” has no hourly record: there is nothing to validate on. An hourly record of at least two years is needed.</translation>
    </message>
    <message>
        <source>Проверка остановлена.</source>
        <translation>Validation stopped.</translation>
    </message>
    <message>
        <source>Проверка не выполнена: %1</source>
        <translation>Validation not done: %1</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Дней</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>RMSE, °C</source>
        <translation>RMSE, °C</translation>
    </message>
    <message>
        <source>Смещение, °C</source>
        <translation>Bias, °C</translation>
    </message>
    <message>
        <source>Медиана RMSE дня, °C</source>
        <translation>Median day RMSE, °C</translation>
    </message>
    <message>
        <source>Ошибка времени макс., ч</source>
        <translation>Time of max. error, h</translation>
    </message>
    <message>
        <source>|Ошибка| времени макс., ч</source>
        <translation>|Time of max. error|, h</translation>
    </message>
    <message>
        <source>Все месяцы</source>
        <translation>All months</translation>
    </message>
    <message>
        <source>%1: проверочные годы %2, подбор по годам %3; дней проверено %4, пропущено %5 (значения не покрывают сутки)</source>
        <translation>%1: test years %2, fitted on the years %3; days tested %4, left out %5 (values do not cover the day)</translation>
    </message>
    <message>
        <source>Каждый день проверочных лет восстанавливается по своим минимуму и максимуму каждым методом, коэффициенты модели подбираются по остальным годам: «Запустить проверку».</source>
        <translation>Each day of the test years is rebuilt from its own minimum and maximum by every method, the model’s coefficients fitted on the other years: “Run validation”.</translation>
    </message>
    <message>
        <source>Сохранить таблицу проверки</source>
        <translation>Save the validation table</translation>
    </message>
</context>
</TS>
