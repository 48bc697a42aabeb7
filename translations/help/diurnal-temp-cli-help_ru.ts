<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>CliHelp</name>
    <message>
        <source>Integrates the model day by day with the explicit Euler method and prints one JSON
object per day (JSON Lines): day, steps, t, Tbeg, Tend, Tmax, Tmin, Rms, MaxDev, Ti.</source>
        <translation>Интегрирует модель сутки за сутками явным методом Эйлера и печатает по объекту JSON
на сутки (JSON Lines): day, steps, t, Tbeg, Tend, Tmax, Tmin, Rms, MaxDev, Ti.</translation>
    </message>
    <message>
        <source>Fits kDay automatically, as the button &quot;Автоподбор&quot; does, and runs the day that the
window draws after it. Prints one JSON object per month: month, kDay, TGround, T0 (the
start temperature shown after the fit), t, days (all days simulated, the last one
included), and the last day&apos;s Tbeg, Tend, Tmax, Tmin, Rms, MaxDev; with --station
also kNight and samples ([hour, model T, observed mean] for every bin).
--method least-squares fits kDay and TGround (and with --free-knight kNight) in the
least-squares sense over the exact periodic day of round(1/dt) steps, and prints
month, kDay, TGround, kNight, T0 (the periodic start temperature), Rms, MaxDev,
samples and method.
--model extended fits the extended model (kDay, TGround, kNight and kMix, the
deepening of the sun-mixed layer) by least squares and prints month, kDay, TGround,
kNight, kMix, T0, Rms, MaxDev, samples, method and model. --method parton-logan,
linvill, wave or cesaraccio fits that empirical shape&apos;s Tmin, Tmax and TminNext (the
minimum the night falls toward), --method harmonic one harmonic of the day (Tmean,
A1, peak1) and harmonic2 two (and A2, peak2), and prints month, the parameters,
sunrise and sunset (the daily shapes), Rms, MaxDev, samples and method.</source>
        <translation>Подбирает kDay автоматически, как кнопка &quot;Автоподбор&quot;, и рассчитывает сутки, которые
окно рисует после подбора. Печатает по объекту JSON на месяц: month, kDay, TGround, T0
(начальная температура, показанная после подбора), t, days (все рассчитанные сутки,
последние включительно) и Tbeg, Tend, Tmax, Tmin, Rms, MaxDev последних суток;
с --station также kNight и samples ([час, T модели, среднее наблюдений] для каждого
интервала).
--method least-squares подбирает kDay и TGround (с --free-knight и kNight) методом
наименьших квадратов по точному периодическому суточному ходу из round(1/dt) шагов
и печатает month, kDay, TGround, kNight, T0 (периодическая начальная температура),
Rms, MaxDev, samples и method.
--model extended подбирает расширенную модель (kDay, TGround, kNight и kMix — углубление
слоя, перемешиваемого солнцем) методом наименьших квадратов и печатает month,
kDay, TGround, kNight, kMix, T0, Rms, MaxDev, samples, method и model. --method
parton-logan, linvill, wave или cesaraccio подбирает Tmin, Tmax и TminNext этой
эмпирической формы (минимум, к которому идёт ночь), --method harmonic — одну гармонику
суток (Tmean, A1, peak1), harmonic2 — две (и A2, peak2); печатаются month, параметры,
sunrise и sunset (у суточных форм), Rms, MaxDev, samples и method.</translation>
    </message>
    <message>
        <source>Reads a user&apos;s station file and its record, or a record with --record and the
station file&apos;s keys as options, and prints each month&apos;s observed day: month, bins
(the start hours of the clock-time bins), observed (their means), counts, sun_height
(the sun&apos;s height in degrees at each bin start), and on the first line skipped (rows
without a temperature), duplicates (rows of a time read before), warnings (a clock or
a sign that looks mistaken) and source (when the record&apos;s source was recognised); a
month without data is {&quot;month&quot;:m,&quot;no_data&quot;:true}. --write-station OUT.json writes
the station file of --record and prints what station --station OUT.json prints.</source>
        <translation>Читает файл своей станции и её запись наблюдений или запись, заданную --record, с ключами
файла станции в виде параметров, и печатает наблюдённые сутки каждого месяца: month, bins
(часы начала интервалов суток), observed (средние за них), counts, sun_height (высота
солнца в градусах в начале каждого интервала), а в первой строке — skipped (строки без
температуры), duplicates (строки с уже прочитанным временем), warnings (часы или знак,
похожие на ошибку) и source (если источник записи распознан); месяц без данных —
{&quot;month&quot;:m,&quot;no_data&quot;:true}. --write-station OUT.json записывает файл станции для
--record и печатает то же, что station --station OUT.json.</translation>
    </message>
    <message>
        <source>Fits every month of every station given (or named in the --list file, one a line),
--jobs stations at a time, and writes one table, a row per station and month, in the
order given: station, name, latitude, longitude, month, bins, observed_mean,
observed_range, method, kDay, TGround, kNight, T0, Rms, MaxDev, kNight_at_edge,
warnings (no_data: a month without data; ill_conditioned;&lt;why&gt;: numbers the
observations cannot determine), error. Each month is fitted as fit
--station fits it, with --method least-squares unless --method auto. A station or month that fails gets rows that say why, the others
are still written, and the exit status is 1. CSV (UTF-8, &quot;.&quot;, a header row) on
standard output, or --output FILE.csv or FILE.jsonl, written whole or not at all.</source>
        <translation>Подбирает параметры каждого месяца каждой заданной станции (или станций из файла --list,
по одной в строке), по --jobs станций одновременно, и пишет одну таблицу, строку на
станцию и месяц, в заданном порядке: station, name, latitude, longitude, month, bins,
observed_mean, observed_range, method, kDay, TGround, kNight, T0, Rms, MaxDev,
kNight_at_edge, warnings (no_data: месяц без данных; ill_conditioned;&lt;why&gt;: величины,
которые наблюдения не определяют), error. Каждый месяц подбирается так же, как его
подбирает fit --station, с --method least-squares, если не задан --method auto.
У станции или месяца, где подбор не удался, в строках сказано почему, остальные строки
всё равно пишутся, а код выхода — 1. CSV (UTF-8, &quot;.&quot;, строка заголовка) на стандартный
вывод или в --output FILE.csv или FILE.jsonl; файл пишется целиком или не пишется вовсе.</translation>
    </message>
    <message>
        <source>Rebuilds the hours of every day of a daily record that has both its Tmin and Tmax
(--daily FILE, else the station&apos;s &quot;daily&quot; record) and writes the CSV date,hour,T:
a row per day and hour 0..23 of the station&apos;s standard time, T in °C at the full
hour. --method model (the default) runs the model&apos;s day with the station&apos;s month
coefficients fitted from its hourly record (defaults by latitude and season without
one), scaled to each day&apos;s Tmin and Tmax; parton-logan, linvill, wave and cesaraccio
are the empirical shapes with their published constants. To standard output, or
--output FILE, written whole or not at all. Values left out of the daily record
(quality flags, missing) are counted on standard error.</source>
        <translation>Восстанавливает ход по часам для каждых суток суточной записи, где есть и Tmin, и Tmax
(--daily FILE, иначе запись &quot;daily&quot; станции), и пишет CSV date,hour,T: строку на
сутки и час 0..23 поясного времени станции, T в °C в начале часа. --method model
(по умолчанию) рассчитывает сутки модели с коэффициентами месяца, подобранными по
часовой записи станции (без неё — значения по умолчанию по широте и сезону),
приведёнными к Tmin и Tmax каждых суток; parton-logan, linvill, wave и cesaraccio —
эмпирические формы с опубликованными постоянными. На стандартный вывод или в --output
FILE; файл пишется целиком или не пишется вовсе. Отброшенные значения суточной записи
(флаги качества, пропуски) подсчитываются в стандартном потоке ошибок.</translation>
    </message>
    <message>
        <source>Measures how well each method rebuilds the station&apos;s own hours: fits the model&apos;s
coefficients on the hourly record without the test years (--test-years A-B, default
the last year), rebuilds every test day that its values cover (no gap over 3 h) from
its lowest and highest value, and compares with every value of the day. Prints one
JSON object per month and method: month, method, days, values, rmse, bias (°C,
rebuilt minus observed), median_day_rmse, max_time_error and max_time_abs_error
(hours, time of the rebuilt minus the observed maximum); then a summary line:
summary, test_years, fit_years, test_days, days_left_out, methods (the same figures
over all months).</source>
        <translation>Оценивает, насколько хорошо каждый метод восстанавливает часовые значения самой станции:
подбирает коэффициенты модели по часовой записи без проверочных лет (--test-years A-B,
по умолчанию последний год), восстанавливает каждые проверочные сутки, покрытые
значениями (без пропусков дольше 3 ч), по их наименьшему и наибольшему значению
и сравнивает со всеми значениями суток. Печатает по объекту JSON на месяц и метод:
month, method, days, values, rmse, bias (°C, восстановленное минус наблюдённое),
median_day_rmse, max_time_error и max_time_abs_error (часы, время восстановленного
минус время наблюдённого максимума); затем итоговую строку: summary, test_years,
fit_years, test_days, days_left_out, methods (те же показатели по всем месяцам).</translation>
    </message>
    <message>
        <source>number of days to run, at least 1 (default 1)</source>
        <translation>число рассчитываемых суток, не меньше 1 (по умолчанию 1)</translation>
    </message>
    <message>
        <source>fit: every month, January to December, each from its own fitted values</source>
        <translation>fit: все месяцы, с января по декабрь, каждый от своих подобранных значений</translation>
    </message>
    <message>
        <source>fit: auto, the window&apos;s automatic fit of kDay (default), least-squares, or an empirical shape</source>
        <translation>fit: auto — автоподбор kDay, как в окне (по умолчанию), least-squares или эмпирическая форма</translation>
    </message>
    <message>
        <source>least-squares: fit kNight too (else the month&apos;s kNight)</source>
        <translation>least-squares: подбирать и kNight (иначе kNight месяца)</translation>
    </message>
    <message>
        <source>fit: heat-balance, the model (default), or extended, fitted by least squares</source>
        <translation>fit: heat-balance — модель (по умолчанию) или extended — расширенная модель, подбираемая методом наименьших квадратов</translation>
    </message>
    <message>
        <source>Options (numbers as in the window&apos;s fields: &quot;.&quot; as decimal point, optional exponent):</source>
        <translation>Параметры (числа — как в полях окна: десятичная точка &quot;.&quot;, показатель степени необязателен):</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Использование:</translation>
    </message>
    <message>
        <source>hourly: the station file (JSON)</source>
        <translation>hourly: файл станции (JSON)</translation>
    </message>
    <message>
        <source>hourly: the daily record (default: the station&apos;s &quot;daily&quot;)</source>
        <translation>hourly: суточная запись (по умолчанию запись &quot;daily&quot; станции)</translation>
    </message>
    <message>
        <source>hourly: how the hours are rebuilt (default model)</source>
        <translation>hourly: как восстанавливается ход по часам (по умолчанию model)</translation>
    </message>
    <message>
        <source>hourly: a row a day with sums of its hours, e.g. hours-below:7.2,degree-hours-above:10</source>
        <translation>hourly: строка на сутки с суммами по их часам, например hours-below:7.2,degree-hours-above:10</translation>
    </message>
    <message>
        <source>hourly: write the table to FILE (default: standard output)</source>
        <translation>hourly: записать таблицу в FILE (по умолчанию на стандартный вывод)</translation>
    </message>
    <message>
        <source>this text</source>
        <translation>эта справка</translation>
    </message>
    <message>
        <source>month 1..12 whose sun height and observed averages are used (default 1)</source>
        <translation>месяц 1..12, по которому берутся высота солнца и средние наблюдений (по умолчанию 1)</translation>
    </message>
    <message>
        <source>integration step in minutes (default 10)</source>
        <translation>шаг интегрирования в минутах (по умолчанию 10)</translation>
    </message>
    <message>
        <source>TGround, °C (default: the month&apos;s fitted value)</source>
        <translation>TGround, °C (по умолчанию подобранное значение месяца)</translation>
    </message>
    <message>
        <source>starting temperature T, °C (default: the month&apos;s fitted value)</source>
        <translation>начальная температура T, °C (по умолчанию подобранное значение месяца)</translation>
    </message>
    <message>
        <source>kNight, 1/day (default: the month&apos;s fitted value)</source>
        <translation>kNight, 1/сут (по умолчанию подобранное значение месяца)</translation>
    </message>
    <message>
        <source>kDay, °C/day (default: the month&apos;s fitted value)</source>
        <translation>kDay, °C/сут (по умолчанию подобранное значение месяца)</translation>
    </message>
    <message>
        <source>the station files (JSON)</source>
        <translation>файлы станций (JSON)</translation>
    </message>
    <message>
        <source>network: a file naming the station files, one a line</source>
        <translation>network: файл со списком файлов станций, по одному в строке</translation>
    </message>
    <message>
        <source>network: stations fitted at a time (default: the cores)</source>
        <translation>network: сколько станций подбирать одновременно (по умолчанию по числу ядер)</translation>
    </message>
    <message>
        <source>network: least-squares (default), auto, the window&apos;s automatic fit of kDay, or an empirical shape</source>
        <translation>network: least-squares (по умолчанию), auto — автоподбор kDay, как в окне, или эмпирическая форма</translation>
    </message>
    <message>
        <source>network: heat-balance, the model (default), or extended, fitted by least squares</source>
        <translation>network: heat-balance — модель (по умолчанию) или extended — расширенная модель, подбираемая методом наименьших квадратов</translation>
    </message>
    <message>
        <source>least-squares: fit kNight too (else the station&apos;s kNight)</source>
        <translation>least-squares: подбирать и kNight (иначе kNight станции)</translation>
    </message>
    <message>
        <source>network: write the table to FILE.csv or FILE.jsonl (default: CSV to standard output)</source>
        <translation>network: записать таблицу в FILE.csv или FILE.jsonl (по умолчанию CSV на стандартный вывод)</translation>
    </message>
    <message>
        <source>the station&apos;s name (default: the source&apos;s, or the file&apos;s name)</source>
        <translation>название станции (по умолчанию из источника или по имени файла)</translation>
    </message>
    <message>
        <source>the temperature&apos;s column</source>
        <translation>столбец температуры</translation>
    </message>
    <message>
        <source>&quot;,&quot;, &quot;;&quot;, &quot;\t&quot; (tab), &quot;|&quot;, or &quot; &quot; for runs of blanks</source>
        <translation>&quot;,&quot;, &quot;;&quot;, &quot;\t&quot; (табуляция), &quot;|&quot; или &quot; &quot; (любое число пробелов подряд)</translation>
    </message>
    <message>
        <source>a line that starts with it is skipped</source>
        <translation>строка, которая начинается с этого текста, пропускается</translation>
    </message>
    <message>
        <source>the record&apos;s encoding, e.g. windows-1251 (default UTF-8)</source>
        <translation>кодировка записи, например windows-1251 (по умолчанию UTF-8)</translation>
    </message>
    <message>
        <source>the decimal mark, &quot;.&quot; or &quot;,&quot;</source>
        <translation>десятичный знак, &quot;.&quot; или &quot;,&quot;</translation>
    </message>
    <message>
        <source>strftime-style, e.g. &quot;%d.%m.%Y %H:%M&quot; (default ISO 8601)</source>
        <translation>в духе strftime, например &quot;%d.%m.%Y %H:%M&quot; (по умолчанию ISO 8601)</translation>
    </message>
    <message>
        <source>the clock of times without an offset: UTC, +07:00 or an IANA name such as Europe/Moscow</source>
        <translation>часовой пояс для времён без смещения: UTC, +07:00 или имя пояса IANA, например Europe/Moscow</translation>
    </message>
    <message>
        <source>C, F or K</source>
        <translation>C, F или K</translation>
    </message>
    <message>
        <source>start (a value in the bin that starts at or before it) or nearest (in the bin whose start is nearest)</source>
        <translation>start (значение относится к интервалу, который начался в его время или раньше) или nearest (к интервалу с ближайшим началом)</translation>
    </message>
    <message>
        <source>the station read from a record of several (its station, STATION or location_id column)</source>
        <translation>станция, читаемая из записи нескольких станций (её столбец station, STATION или location_id)</translation>
    </message>
    <message>
        <source>values the archive flags suspect: keep (default) or drop; erroneous ones are always left out</source>
        <translation>значения, помеченные архивом как сомнительные: keep (оставить, по умолчанию) или drop (отбросить); ошибочные отбрасываются всегда</translation>
    </message>
    <message>
        <source>local times that a spring change of --time-zone skips: error (default) or skip</source>
        <translation>местные времена, выпадающие при весеннем переводе часов в --time-zone: error (по умолчанию) или skip</translation>
    </message>
    <message>
        <source>degrees north (default: the source&apos;s, where it has one)</source>
        <translation>градусы северной широты (по умолчанию из источника, если она там есть)</translation>
    </message>
    <message>
        <source>degrees east (default: the source&apos;s)</source>
        <translation>градусы восточной долготы (по умолчанию из источника)</translation>
    </message>
    <message>
        <source>hours: the station&apos;s standard time is UTC + H (default with an IANA --time-zone: its standard offset)</source>
        <translation>часы: поясное время станции — UTC + H (по умолчанию при имени пояса IANA в --time-zone — его стандартное смещение)</translation>
    </message>
    <message>
        <source>lines skipped at the start</source>
        <translation>сколько строк пропустить в начале</translation>
    </message>
    <message>
        <source>the record&apos;s numbers times X (e.g. 0.1)</source>
        <translation>числа записи умножаются на X (например, 0.1)</translation>
    </message>
    <message>
        <source>width of the clock-time bins (default 60)</source>
        <translation>ширина интервалов суток в минутах (по умолчанию 60)</translation>
    </message>
    <message>
        <source>fewest values a bin needs (default 3)</source>
        <translation>наименьшее число значений в интервале (по умолчанию 3)</translation>
    </message>
    <message>
        <source>kNight of every month, 1/day (default 3)</source>
        <translation>kNight каждого месяца, 1/сут (по умолчанию 3)</translation>
    </message>
    <message>
        <source>the station file (JSON)</source>
        <translation>файл станции (JSON)</translation>
    </message>
    <message>
        <source>a record (CSV or a source&apos;s file) to make a station of, in place of --station; the options below are the station file&apos;s keys</source>
        <translation>запись наблюдений (CSV или файл источника), из которой сделать станцию, вместо --station; параметры ниже — ключи файла станции</translation>
    </message>
    <message>
        <source>the time&apos;s column, or columns joined with a blank in this order, comma-separated (year,month,day,hour); numbers from 1 without a header</source>
        <translation>столбец времени или несколько столбцов через запятую (year,month,day,hour), соединяемых в этом порядке через пробел; без заголовка — номера столбцов с 1</translation>
    </message>
    <message>
        <source>comma-separated texts that mean no value (-9999,M)</source>
        <translation>тексты через запятую, означающие отсутствие значения (-9999,M)</translation>
    </message>
    <message>
        <source>the record has no header row: columns are numbered from 1</source>
        <translation>в записи нет строки заголовка: столбцы нумеруются с 1</translation>
    </message>
    <message>
        <source>write the station file (the record&apos;s path relative to it), then print what station --station OUT.json prints</source>
        <translation>записать файл станции (путь к записи — относительно него), затем напечатать то же, что station --station OUT.json</translation>
    </message>
    <message>
        <source>a user&apos;s station file (JSON); without it the built-in 2007 station</source>
        <translation>файл своей станции (JSON); без него — встроенная станция 2007 г.</translation>
    </message>
    <message>
        <source>validate: the station file (JSON) with its hourly record</source>
        <translation>validate: файл станции (JSON) с её часовой записью</translation>
    </message>
    <message>
        <source>validate: the years rebuilt and compared (default: the record&apos;s last year); the fit is made on the others</source>
        <translation>validate: восстанавливаемые и сравниваемые годы (по умолчанию последний год записи); подбор делается по остальным</translation>
    </message>
    <message>
        <source> (required)</source>
        <translation> (обязателен)</translation>
    </message>
    <message>
        <source>Model time starts at 0, as after a month selection in the window. fit writes the start
values into the window&apos;s fields, so they take effect with three decimals, as they would
there.
</source>
        <translation>Время модели начинается с 0, как после выбора месяца в окне. fit записывает начальные
значения в поля окна, поэтому они действуют с тремя десятичными знаками, как и там.
</translation>
    </message>
    <message>
        <source>Every option takes &quot;--name X&quot; or &quot;--name=X&quot; and is given at most once; X may begin
with &quot;-&quot; but is never another option. Exit status: 0 done, 1 the model stopped with an error
(the days or months completed are printed first; with fit --all the other months still run)
or standard output could not be written, 2 a misuse of the command line (a number beyond the
range of a double included), 130 stopped by Ctrl+C (the lines completed are printed). While
the work lasts over a second, its progress is shown on standard error if that is a terminal.
</source>
        <translation>Каждый параметр пишется &quot;--name X&quot; или &quot;--name=X&quot; и задаётся не больше одного раза;
X может начинаться с &quot;-&quot;, но не может быть другим параметром. Код выхода: 0 — готово,
1 — модель остановилась с ошибкой (завершённые сутки или месяцы уже напечатаны; с fit
--all остальные месяцы всё равно считаются) или стандартный вывод не удалось записать,
2 — неверный вызов (в том числе число вне диапазона double), 130 — остановлено по Ctrl+C
(завершённые строки напечатаны). Пока работа длится дольше секунды, её ход показывается
в стандартном потоке ошибок, если это терминал.
</translation>
    </message>
    <message>
        <source>csv, or the record&apos;s source: %1 (default: recognised from the record&apos;s head)</source>
        <translation>csv или источник записи: %1 (по умолчанию распознаётся по началу записи)</translation>
    </message>
    <message>
        <source>the station&apos;s daily record of Tmin and Tmax (its &quot;daily&quot; key), read by hourly</source>
        <translation>суточная запись станции с Tmin и Tmax (её ключ &quot;daily&quot;), которую читает hourly</translation>
    </message>
</context>
</TS>
