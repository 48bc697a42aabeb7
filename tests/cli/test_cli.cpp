// End-to-end runs of the command line: its output lines, messages and exit statuses.

#include "cli_runner.h"

#include <cmath>

#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// A run long enough never to end by itself while a test waits for it.
const QStringList kEndlessRun{"run", "--days", "100000000"};

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void januaryFirstDay();
    void daysCarryOn();
    void numbersRoundTrip();
    void misuse_data();
    void misuse();
    void negativeValues_data();
    void negativeValues();
    void echoedTextIsEscaped_data();
    void echoedTextIsEscaped();
    void overflowAfterCompletedDays();
    void timeThatWouldOverflow();
    void failedWrite_data();
    void failedWrite();
    void closedPipeEndsQuietly();
    void interrupted();
    void progressOnTerminal();
    void refusedStep();
    void help();
    void commandHelp_data();
    void commandHelp();
    void helpInTheUserLanguage_data();
    void helpInTheUserLanguage();
    void everyCommandsHelpInRussian_data();
    void everyCommandsHelpInRussian();
};

void TestCli::januaryFirstDay() {
    const CliOutcome outcome = RunCli({"run", "--month", "1"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), 1);
    const QJsonObject day = outcome.lines[0];
    const QStringList keys{"day",  "steps", "t",   "Tbeg",   "Tend",
                           "Tmax", "Tmin",  "Rms", "MaxDev", "Ti"};
    QCOMPARE(QStringList(day.keys()).size(), keys.size());
    for (const QString& key : keys)
        QVERIFY2(day.contains(key), qPrintable(key));
    QCOMPARE(day["day"].toInt(), 1);
    QCOMPARE(day["steps"].toInt(), 145);
    QCOMPARE(day["Tbeg"].toDouble(), -0.054);
    QVERIFY(qAbs(day["Tmax"].toDouble() - 0.8406) < 5e-5);
    QVERIFY(qAbs(day["Tmin"].toDouble() + 0.4005) < 5e-5);
    QVERIFY(qAbs(day["Rms"].toDouble() - 0.2093) < 5e-5);
    QVERIFY(qAbs(day["MaxDev"].toDouble() - 0.3246) < 5e-5);
    QCOMPARE(day["Ti"].toArray().size(), 4);
}

void TestCli::daysCarryOn() {
    const CliOutcome outcome = RunCli({"run", "--days=3", "--step", "10"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), 3);
    const int steps[3] = {145, 145, 144};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(outcome.lines[i]["day"].toInt(), i + 1);
        QCOMPARE(outcome.lines[i]["steps"].toInt(), steps[i]);
    }
    QCOMPARE(outcome.lines[1]["Tbeg"].toDouble(), outcome.lines[0]["Tend"].toDouble());
}

// Options override the month's fitted values; a value may begin with "-".
void TestCli::numbersRoundTrip() {
    const CliOutcome outcome = RunCli(
        {"run", "--month", "6", "--tground", "-5", "--t0=-7.25", "--kday", "0", "--knight", "0"});
    QCOMPARE(outcome.status, 0);
    const QJsonObject day = outcome.lines.value(0);
    QCOMPARE(day["Tbeg"].toDouble(), -7.25);
    QCOMPARE(day["Tend"].toDouble(), -7.25);
    QCOMPARE(day["steps"].toInt(), 145);
}

void TestCli::misuse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad number") << QStringList{"run", "--step", "1,5"} << "--step: '1,5'";
    QTest::newRow("bad number with =") << QStringList{"run", "--kday=abc"} << "--kday: 'abc'";
    QTest::newRow("month 0") << QStringList{"run", "--month", "0"} << "--month";
    QTest::newRow("month 13") << QStringList{"run", "--month", "13"} << "--month";
    QTest::newRow("month fraction") << QStringList{"run", "--month", "1.5"} << "--month";
    QTest::newRow("no days") << QStringList{"run", "--days", "0"} << "--days";
    QTest::newRow("missing value") << QStringList{"run", "--t0"} << "--t0";
    QTest::newRow("missing value with =") << QStringList{"run", "--t0="} << "--t0 needs a value";
    QTest::newRow("option for a value") << QStringList{"run", "--t0", "--month", "2"}
                                        << "option --t0 needs a value before '--month'";
    QTest::newRow("repeated option") << QStringList{"run", "--month", "1", "--month", "2"}
                                     << "option --month is given more than once";
    QTest::newRow("repeated, once with =")
        << QStringList{"run", "--t0=1", "--t0", "1"} << "option --t0 is given more than once";
    QTest::newRow("days overflow")
        << QStringList{"run", "--days", "1e999"} << "number out of range for --days: '1e999'";
    QTest::newRow("step overflow") << QStringList{"run", "--step", "1e999"} << "--step: '1e999'";
    QTest::newRow("t0 overflow") << QStringList{"run", "--t0=-1e999"} << "--t0: '-1e999'";
    QTest::newRow("kday overflow") << QStringList{"run", "--kday", "1e999"} << "--kday: '1e999'";
    QTest::newRow("stray word") << QStringList{"run", "--days", "2", "3"} << "argument '3'";
    QTest::newRow("option before the command")
        << QStringList{"--month", "1", "run"} << "unknown argument '--month'";
    QTest::newRow("unknown option") << QStringList{"run", "--speed", "3"} << "--speed";
    QTest::newRow("unknown command") << QStringList{"walk"} << "walk";
    QTest::newRow("no command") << QStringList{} << "command";
}

void TestCli::misuse() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const CliOutcome outcome = RunCli(args);
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.errors.contains(message), qPrintable(outcome.errors));
    QVERIFY(outcome.lines.isEmpty());
}

// A value that begins with "-" is a value, with a space or "=", whatever its form.
void TestCli::negativeValues_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("T0");
    QTest::newRow("space") << QStringList{"--t0", "-5"} << -5.0;
    QTest::newRow("equals, exponent") << QStringList{"--t0=-1e3"} << -1000.0;
    QTest::newRow("space, exponent") << QStringList{"--t0", "-1E3"} << -1000.0;
    QTest::newRow("no leading digit") << QStringList{"--t0", "-.5"} << -0.5;
}

void TestCli::negativeValues() {
    QFETCH(QStringList, args);
    QFETCH(double, T0);
    const CliOutcome outcome = RunCli(QStringList{"run"} + args);
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.value(0)["Tbeg"].toDouble(), T0);
}

// What the user typed comes back in the message with control characters escaped, printable
// UTF-8 as it is.
void TestCli::echoedTextIsEscaped_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("terminal escape") << QByteArray("\x1b[31mred") << "'\\x1b[31mred'";
    QTest::newRow("newline and tab") << QByteArray("1\n2\t3") << "'1\\x0a2\\x093'";
    QTest::newRow("DEL") << QByteArray("9\x7f") << "'9\\x7f'";
    QTest::newRow("C1 control") << QByteArray("\xc2\x9b"
                                              "2J")
                                << "'\\xc2\\x9b2J'";
    QTest::newRow("not UTF-8") << QByteArray("a\xff\xc3") << "'a\\xff\\xc3'";
    QTest::newRow("backslash") << QByteArray("\\x1b") << "'\\\\x1b'";
    QTest::newRow("Cyrillic") << QByteArray("пять") << QString::fromUtf8("'пять'");
}

void TestCli::echoedTextIsEscaped() {
    QFETCH(QByteArray, typed);
    QFETCH(QString, shown);
    // Through the shell, so that bytes that are not UTF-8 reach the program as they are.
    qputenv("DIURNAL_TYPED", typed);
    for (const QString& script :
         {QString("\"$0\" run --kday \"$DIURNAL_TYPED\""), QString("\"$0\" run \"$DIURNAL_TYPED\""),
          QString("\"$0\" \"$DIURNAL_TYPED\"")}) {
        QProcess process;
        process.start("/bin/sh", {"-c", script, DIURNAL_CLI});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        const QByteArray errors = process.readAllStandardError();
        QVERIFY2(QString::fromUtf8(errors).contains(shown), errors.constData());
        for (char c : errors)
            QVERIFY2(c == '\n' || static_cast<unsigned char>(c) >= 0x20, errors.constData());
        QVERIFY(!errors.contains("\x7f") && !errors.contains("\xc2\x9b"));
    }
    qunsetenv("DIURNAL_TYPED");
}

// T grows twelvefold a step and overflows on the second day: the first day is printed.
void TestCli::overflowAfterCompletedDays() {
    const CliOutcome outcome = RunCli({"run", "--days", "5", "--kday", "0", "--knight", "1872"});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.lines.size(), 1);
    QCOMPARE(outcome.errors.trimmed(), QString("Floating point overflow"));
}

// A full disk: the cause on standard error and status 1, whether the first block of lines, the
// last lines at the end or the help text cannot be written.
void TestCli::failedWrite_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("one day") << QStringList{"run"};
    QTest::newRow("many days") << QStringList{"run", "--days", "10000"};
    QTest::newRow("fit all") << QStringList{"fit", "--all"};
    QTest::newRow("help") << QStringList{"--help"};
}

void TestCli::failedWrite() {
    QFETCH(QStringList, args);
    QProcess process;
    process.setStandardOutputFile("/dev/full");
    process.start(DIURNAL_CLI, args);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(errors.contains(QString::fromUtf8(std::strerror(ENOSPC))), qPrintable(errors));
    QVERIFY2(errors.startsWith("diurnal-temp-cli: "), qPrintable(errors));
}

// The reader goes away (as "| head -1" does): the program ends at its next write, without a word.
void TestCli::closedPipeEndsQuietly() {
    int pipeEnds[2];
    QVERIFY(pipe2(pipeEnds, O_CLOEXEC) == 0); // the child keeps only its standard output
    QProcess process;
    StartCli(process, kEndlessRun, [&pipeEnds] { dup2(pipeEnds[1], STDOUT_FILENO); });
    QVERIFY(process.waitForStarted(60000));
    close(pipeEnds[1]);
    char first[64];
    QVERIFY(read(pipeEnds[0], first, sizeof first) > 0);
    close(pipeEnds[0]);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit); // SIGPIPE, as "| head" expects
    QCOMPARE(process.readAllStandardError(), QByteArray());
}

// Ctrl+C: status 130, the days completed all there, no half line.
void TestCli::interrupted() {
    QProcess process;
    StartCli(process, kEndlessRun);
    QVERIFY(process.waitForReadyRead(60000));
    QVERIFY(kill(static_cast<pid_t>(process.processId()), SIGINT) == 0);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 130);
    const QByteArray output = process.readAllStandardOutput();
    QVERIFY(WholeJsonLines(output));
    QCOMPARE(process.readAllStandardError(), QByteArray());
}

// With standard error on a terminal, long work draws "run: <percent>%" there, in place, and
// clears it at the end; a one-day run is over long before a line is due.
void TestCli::progressOnTerminal() {
    PseudoTerminal terminal;
    QVERIFY(terminal.IsOpen());

    QProcess brief;
    StartCli(brief, {"run"}, terminal.AsStandardError());
    QVERIFY(brief.waitForFinished(60000));
    QCOMPARE(brief.exitCode(), 0);
    QCOMPARE(terminal.Read(0), QByteArray());

    QProcess endless;
    endless.setStandardOutputFile(QProcess::nullDevice());
    StartCli(endless, kEndlessRun, terminal.AsStandardError());
    QVERIFY(endless.waitForStarted(60000));
    terminal.CloseTerminalSide();
    QByteArray shown = terminal.ReadUntil('%');
    QVERIFY2(shown.startsWith("\rrun: ") && shown.contains('%'), shown.constData());
    QVERIFY(kill(static_cast<pid_t>(endless.processId()), SIGINT) == 0);
    QVERIFY(endless.waitForFinished(60000));
    QCOMPARE(endless.exitCode(), 130);
    shown += terminal.Read(1000);
    QVERIFY2(shown.endsWith("\r\x1b[K"), shown.constData());
    QVERIFY(!shown.contains('\n'));
}

void TestCli::refusedStep() {
    const CliOutcome outcome = RunCli({"run", "--step", "-10"});
    QCOMPARE(outcome.status, 1);
    QVERIFY(outcome.lines.isEmpty());
    QVERIFY2(outcome.errors.contains("dt = -10"), qPrintable(outcome.errors));
}

void TestCli::help() {
    QProcess process;
    process.start(DIURNAL_CLI, {"--help"});
    process.waitForFinished(60000);
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* option :
         {"--month", "--days", "--step", "--tground", "--t0", "--knight", "--kday"})
        QVERIFY2(text.contains(option), option);
}

// "<command> --help" anywhere among the options: that command's usage and every option it takes,
// none of another command's.
void TestCli::commandHelp_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    QTest::newRow("run") << QStringList{"run", "--month", "2", "--help"}
                         << QStringList{"diurnal-temp-cli run [--month M] [--days N]", "--days N",
                                        "--step MIN", "--kday X", "--help"}
                         << QStringList{"\n  --all ", "diurnal-temp-cli fit"};
    QTest::newRow("fit") << QStringList{"fit", "-h"}
                         << QStringList{"diurnal-temp-cli fit [--month M | --all] [--step MIN]",
                                        "\n  --all ", "--t0 X", "--knight X"}
                         << QStringList{"--days", "diurnal-temp-cli run"};
    // Each command's help ends with what applies to it; station lists every format it reads.
    QTest::newRow("station") << QStringList{"station", "--help"}
                             << QStringList{"--daily FILE", "iem, inmet (default: recognised",
                                            "\nEvery option takes"}
                             << QStringList{"Model time starts at 0"};
    QTest::newRow("validate") << QStringList{"validate", "--help"}
                              << QStringList{"hourly record (required)\n"}
                              << QStringList{"Model time starts at 0", "--days"};
    QTest::newRow("network") << QStringList{"network", "--help"}
                             << QStringList{"network: least-squares (default)",
                                            "\nModel time starts at 0"}
                             << QStringList{"fit: auto"};
    // The program's help: a shared option under each command's own description and default.
    QTest::newRow("program")
        << QStringList{"--help"}
        << QStringList{"\n  --output FILE\n                network: write the table to FILE.csv",
                       "\n                hourly: write the table to FILE (default: standard "
                       "output)\n",
                       "\n                fit: auto, the window's automatic fit of kDay (default)",
                       "\n                network: least-squares (default)",
                       "\n  --method model|parton-logan|linvill|wave|cesaraccio\n                "
                       "hourly: "
                       "how the hours are rebuilt (default model)\n",
                       "run, fit: a user's station file (JSON); without it the built-in 2007 "
                       "station\n",
                       "hourly: the station file (JSON) (required)\n",
                       "\nModel time starts at 0"}
        << QStringList{};
}

void TestCli::commandHelp() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    QProcess process;
    process.start(DIURNAL_CLI, args);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& part : shown)
        QVERIFY2(text.contains(part), qPrintable(part));
    for (const QString& part : notShown)
        QVERIFY2(!text.contains(part), qPrintable(part));
}

void TestCli::helpInTheUserLanguage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("language");
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"fit", "--help"}}) {
        const QString command = args.join(' ');
        QTest::newRow(qPrintable(command + ", en_US"))
            << args << QStringList{"LANG=en_US.UTF-8"} << "en";
        QTest::newRow(qPrintable(command + ", LANGUAGE before LANG"))
            << args << QStringList{"LANG=ru_RU.UTF-8", "LANGUAGE=en"} << "en";
        QTest::newRow(qPrintable(command + ", ru_RU"))
            << args << QStringList{"LANG=ru_RU.UTF-8"} << "ru";
        QTest::newRow(qPrintable(command + ", LC_MESSAGES before LANG"))
            << args << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"} << "ru";
        QTest::newRow(qPrintable(command + ", C.UTF-8"))
            << args << QStringList{"LANG=C.UTF-8"} << "";
    }
}

namespace {

// A line with three English words in a row: prose left untranslated. The usage lines, option
// names, key names and values have none.
const QRegularExpression kEnglishProse("(^|[^-\\w])[a-z]{2,} [a-z]{2,} [a-z]{2,}($|[^-\\w])");

// The lines of `text` that read as English prose.
QStringList EnglishLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split('\n'))
        if (kEnglishProse.match(line).hasMatch()) lines << line;
    return lines;
}

// The usage lines: everything before the first empty line but the heading.
QString UsageLines(const QString& help) {
    return help.section("\n\n", 0, 0).section('\n', 1);
}

} // namespace

// The help is written in English and stays so under a C or English locale, where only the
// window's button that it names follows the window's language. Under a Russian locale the whole
// help is Russian: every description, heading and the footer, with the same usage lines, option
// names, key names and numbers.
void TestCli::helpInTheUserLanguage() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    const auto help = [&args](const QStringList& variables) {
        QProcess process;
        process.setProcessEnvironment(CliEnvironment(variables));
        process.start(DIURNAL_CLI, args);
        process.waitForFinished(60000);
        return std::make_pair(process.exitCode(),
                              QString::fromUtf8(process.readAllStandardOutput()));
    };
    const auto [writtenStatus, written] = help({"LANG=C"});
    QCOMPARE(writtenStatus, 0);
    QVERIFY(written.contains("Fits kDay automatically, as the button \"Автоподбор\" does, and "
                             "runs the day that the\n"));
    for (const char* option :
         {"\n  --month M     month 1..12 whose sun height and observed averages are used "
          "(default 1)\n",
          "\n  --step MIN    integration step in minutes (default 10)\n",
          "\n  --model heat-balance|extended\n                fit: heat-balance, the model "
          "(default), or extended, fitted by least squares\n"})
        QVERIFY2(written.contains(option), option);
    // The check for English below finds the written help's descriptions.
    QVERIFY(EnglishLines(written).size() > 10);

    const auto [status, text] = help(environment);
    QCOMPARE(status, 0);
    if (language.isEmpty()) {
        QCOMPARE(text, written);
    } else if (language == "en") {
        static const QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
        QVERIFY2(!text.contains(cyrillic), qPrintable(text));
        QVERIFY(text.contains("as the button \"Auto fit\" does"));
        QCOMPARE(QString(text).replace("\"Auto fit\"", "\"Автоподбор\""), written);
    } else {
        QVERIFY2(text.startsWith("Использование:\n"), qPrintable(text));
        QCOMPARE(UsageLines(text), UsageLines(written));
        for (const char* part :
             {"Подбирает kDay автоматически, как кнопка \"Автоподбор\", и рассчитывает сутки",
              "\n  --month M     месяц 1..12, по которому берутся высота солнца и средние "
              "наблюдений (по умолчанию 1)\n",
              "\n  --step MIN    шаг интегрирования в минутах (по умолчанию 10)\n",
              "\n  --kday X      kDay, °C/сут (по умолчанию подобранное значение месяца)\n",
              "\n  --model heat-balance|extended\n                fit: heat-balance — модель (по "
              "умолчанию) или extended — расширенная модель, подбираемая методом наименьших "
              "квадратов\n",
              "\n  --help        эта справка\n",
              "\nПараметры (числа — как в полях окна: десятичная точка \".\", показатель степени "
              "необязателен):\n",
              "\nВремя модели начинается с 0, как после выбора месяца в окне."})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        QVERIFY2(EnglishLines(text).isEmpty(), qPrintable(EnglishLines(text).join('\n')));
    }
}

// Every command's help under a Russian locale: no description left in English.
void TestCli::everyCommandsHelpInRussian_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"run", "fit", "station", "network", "hourly", "validate"})
        QTest::newRow(command) << command;
}

void TestCli::everyCommandsHelpInRussian() {
    QFETCH(QString, command);
    QProcess process;
    process.setProcessEnvironment(CliEnvironment({"LANG=ru_RU.UTF-8"}));
    process.start(DIURNAL_CLI, {command, "--help"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(text.startsWith("Использование:\n  diurnal-temp-cli " + command), qPrintable(text));
    QVERIFY2(EnglishLines(text).isEmpty(), qPrintable(EnglishLines(text).join('\n')));
}

// A step so long that model time would run out of doubles is a step of a day or more: refused
// before any day, with the step as typed, never a day printed with "t":inf or the extremes'
// starting values as its results.
void TestCli::timeThatWouldOverflow() {
    const CliOutcome outcome = RunCli({"run", "--step", "1.7976931348623157e308", "--kday", "0",
                                       "--knight", "0", "--days", "1445"});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.lines.size(), 0);
    QVERIFY(outcome.errorLines.last().contains("dt = 1.7976931348623157e308"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
