// Every file the command line writes (hourly's and network's --output, station's
// --write-station) under one rule: an input of the run, a device, a named pipe, a symbolic link
// loop or a file in a folder the user may not write is refused; a link is written through; a
// user's file named like a temporary one is never touched; every input stays byte for byte.

#include "cli_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A station at 50° N with two months of an hourly record (hourly.csv), a daily record
// (daily.csv), a list of it (list.txt) and a copy of the record (copy.csv).
void WriteFixture(const QString& dir) {
    QByteArray hourly = "time,temperature\n";
    for (int month = 1; month <= 2; ++month)
        for (int day = 1; day <= 28; ++day)
            for (int hour = 0; hour < 24; ++hour)
                hourly += QString("2019-%1-%2T%3:00,%4\n")
                              .arg(month, 2, 10, QChar('0'))
                              .arg(day, 2, 10, QChar('0'))
                              .arg(hour, 2, 10, QChar('0'))
                              .arg(-5 + 4 * std::sin((hour - 9) * 0.2618) + day * 0.1, 0, 'f', 2)
                              .toUtf8();
    Write(dir + "/hourly.csv", hourly);
    Write(dir + "/copy.csv", hourly);
    Write(dir + "/daily.csv", "date,tmin,tmax\n2019-01-10,-7.5,-1.25\n2019-01-11,-9,-3\n");
    Write(dir + "/station.json",
          R"({"name": "Синтетическая", "latitude": 50, "longitude": 10, "utc_offset": 1,
              "observations": "hourly.csv", "time_column": "time",
              "temperature_column": "temperature", "daily": "daily.csv"})"
          "\n");
    Write(dir + "/list.txt", "station.json\n");
}

// Every file in `dir` (not following links) with its bytes, or its kind for what is no file.
std::map<QString, QByteArray> Snapshot(const QString& dir) {
    std::map<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::AllEntries | QDir::System |
                                                         QDir::Hidden | QDir::NoDotAndDotDot)) {
        struct stat status {};
        ::lstat(QFile::encodeName(info.filePath()).constData(), &status);
        if (S_ISLNK(status.st_mode))
            files[info.fileName()] = "link to " + info.symLinkTarget().toUtf8();
        else if (S_ISREG(status.st_mode))
            files[info.fileName()] = Read(info.filePath());
        else if (S_ISDIR(status.st_mode))
            files[info.fileName()] = "folder";
        else
            files[info.fileName()] = "mode " + QByteArray::number(status.st_mode & S_IFMT, 8);
    }
    return files;
}

struct Run {
    int status = -1;
    QByteArray out;
    QString errors;
};

// Runs the command line in `dir`; as the user `uid` when it is not -1 (the test runs as root).
Run RunIn(const QString& dir, const QStringList& args, int uid) {
    QProcess process;
    process.setProcessEnvironment(CliEnvironment());
    process.setWorkingDirectory(dir);
    StartCli(process, args, [uid] {
        if (uid >= 0 &&
            (::setgid(static_cast<gid_t>(uid)) != 0 || ::setuid(static_cast<uid_t>(uid)) != 0))
            ::_exit(99);
    });
    process.waitForFinished(120000);
    Run run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList Command(const QString& command, const QString& target) {
    if (command == "hourly")
        return {"hourly",       "--station", "station.json", "--method",
                "parton-logan", "--output",  target};
    if (command == "network")
        return {"network", "--jobs", "1", "--list", "list.txt", "--output", target};
    return {"station",     "--record",        "hourly.csv", "--latitude",
            "50",          "--longitude",     "10",         "--utc-offset",
            "1",           "--time-column",   "time",       "--temperature-column",
            "temperature", "--write-station", target};
}

} // namespace

class TestCliWrites : public QObject {
    Q_OBJECT
private slots:
    void targets_data();
    void targets();
};

void TestCliWrites::targets_data() {
    QTest::addColumn<QString>("command");
    // What stands at the target: "" nothing, "input:NAME" the input itself, "hard:NAME" a hard
    // link to it, "link:NAME" a symbolic link to it, "file", "device", "fifo", "loop", "part"
    // (a user's file named as a fixed temporary name would be), "readonly" (a file in a folder
    // the user may not write), "stdout".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal"); // the message's words, empty where it is written
    const QString input = "читает эта же команда";
    const QString device = "это не обычный файл";
    for (const char* name : {"station.json", "daily.csv", "hourly.csv"}) {
        QTest::newRow(qPrintable(QString("hourly onto its %1").arg(name)))
            << "hourly" << QString("input:") + name << input;
        QTest::newRow(qPrintable(QString("hourly onto a link to its %1").arg(name)))
            << "hourly" << QString("link:") + name << input;
    }
    QTest::newRow("hourly onto a hard link to its daily record") << "hourly"
                                                                 << "hard:daily.csv" << input;
    QTest::newRow("network onto its station's record") << "network"
                                                       << "input:hourly.csv" << input;
    QTest::newRow("network onto its station's daily record") << "network"
                                                             << "input:daily.csv" << input;
    QTest::newRow("network onto a link to its list") << "network"
                                                     << "link:list.txt" << input;
    // --write-station names the record by its own words.
    const QString record = "names the record itself";
    QTest::newRow("station onto its record") << "station"
                                             << "input:hourly.csv" << record;
    QTest::newRow("station onto a link to its record") << "station"
                                                       << "link:hourly.csv" << record;
    QTest::newRow("station onto a hard link to its record") << "station"
                                                            << "hard:hourly.csv" << record;
    for (const char* command : {"hourly", "network", "station"}) {
        const QString c = command;
        QTest::newRow(qPrintable(c + ", a new file")) << c << ""
                                                      << "";
        QTest::newRow(qPrintable(c + ", a file there")) << c << "file"
                                                        << "";
        QTest::newRow(qPrintable(c + ", a character device")) << c << "device" << device;
        QTest::newRow(qPrintable(c + ", a named pipe")) << c << "fifo" << device;
        QTest::newRow(qPrintable(c + ", a symbolic link")) << c << "link:target"
                                                           << "";
        QTest::newRow(qPrintable(c + ", a dangling symbolic link")) << c << "dangling"
                                                                    << "";
        QTest::newRow(qPrintable(c + ", a symbolic link loop")) << c << "loop"
                                                                << "кольцо";
        QTest::newRow(qPrintable(c + ", a user's .part file")) << c << "part"
                                                               << "";
        QTest::newRow(qPrintable(c + ", a read-only folder")) << c << "readonly"
                                                              << "нет прав на запись в папку";
        QTest::newRow(qPrintable(c + ", a folder")) << c << "folder"
                                                    << "это папка";
    }
    QTest::newRow("hourly to -") << "hourly"
                                 << "-"
                                 << "";
    QTest::newRow("network to -") << "network"
                                  << "-"
                                  << "";
    QTest::newRow("station to -") << "station"
                                  << "-"
                                  << "имя файла";
}

void TestCliWrites::targets() {
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    QTemporaryDir temporary;
    const QString dir = temporary.path();
    // Open to the user the read-only case runs as.
    QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup));
    WriteFixture(dir);
    const QString extension = command == "station" ? ".json" : ".csv";
    QString target = "out" + extension;
    const QByteArray old = "a user's own file\n";
    int uid = -1;
    const QByteArray path = QFile::encodeName(dir + "/" + target);
    if (kind.startsWith("input:")) {
        target = kind.mid(6);
    } else if (kind.startsWith("hard:")) {
        QVERIFY(::link(QFile::encodeName(dir + "/" + kind.mid(5)).constData(), path.constData()) ==
                0);
    } else if (kind == "link:target") {
        Write(dir + "/real" + extension, old);
        QVERIFY(QFile::link("real" + extension, dir + "/" + target));
    } else if (kind.startsWith("link:")) {
        QVERIFY(QFile::link(kind.mid(5), dir + "/" + target));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link("made" + extension, dir + "/" + target));
    } else if (kind == "file") {
        Write(dir + "/" + target, old);
    } else if (kind == "device") {
        if (::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("no character device can be made here (not root)");
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(path.constData(), 0666) == 0);
    } else if (kind == "loop") {
        QVERIFY(QFile::link("loop2", dir + "/" + target));
        QVERIFY(QFile::link(target, dir + "/loop2"));
    } else if (kind == "part") {
        Write(dir + "/" + target + ".part", old);
        QVERIFY(QFile::link(target + ".part", dir + "/" + target + ".tmp"));
    } else if (kind == "readonly") {
        QVERIFY(QDir(dir).mkdir("ro"));
        target = "ro/" + target;
        Write(dir + "/" + target, old);
        QVERIFY(QFile::setPermissions(dir + "/" + target,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther));
        QVERIFY(QFile::setPermissions(dir + "/ro", QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                       QFileDevice::ReadOther |
                                                       QFileDevice::ExeOther));
        // Root writes in any folder: the run is a user's.
        if (::geteuid() == 0) uid = 65534;
    } else if (kind == "folder") {
        QVERIFY(QDir(dir).mkdir(target));
    } else if (kind == "-") {
        target = "-";
    }
    const std::map<QString, QByteArray> before = Snapshot(dir);

    const Run run = RunIn(dir, Command(command, target), uid);
    QVERIFY2(run.status != 99, "the user of the read-only case could not be taken");
    std::map<QString, QByteArray> after = Snapshot(dir);
    if (!refusal.isEmpty()) {
        QVERIFY2(run.status != 0, qPrintable(run.errors));
        QVERIFY2(run.errors.contains(refusal), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(target), qPrintable(run.errors));
        if (kind == "readonly") QCOMPARE(Read(dir + "/" + target), old);
        QCOMPARE(after, before); // nothing changed, nothing left behind
        return;
    }
    QVERIFY2(run.status == 0, qPrintable(run.errors));
    // The table or station file, where the rule puts it.
    const QString written = kind == "link:target" ? "real" + extension
                            : kind == "dangling"  ? "made" + extension
                                                  : target;
    const QByteArray text = target == "-" ? run.out : Read(dir + "/" + written);
    const QByteArray head = command == "hourly"    ? "date,hour,T\n"
                            : command == "network" ? "station,name,"
                                                   : "{";
    QVERIFY2(text.startsWith(head), text.left(200).constData());
    // Everything else as it was: the inputs, a link, a user's .part file.
    after.erase(written);
    std::map<QString, QByteArray> expected = before;
    expected.erase(written);
    QCOMPARE(after, expected);
    if (kind.startsWith("link") || kind == "dangling")
        QVERIFY(QFileInfo(dir + "/" + target).isSymLink());
}

QTEST_GUILESS_MAIN(TestCliWrites)
#include "test_cli_writes.moc"
