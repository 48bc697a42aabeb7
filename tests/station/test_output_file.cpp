// The rule of every file the program writes, as the window and the Python module meet it
// (the command line's targets are tested in tests/cli/test_cli_writes.cpp): what a replaced file
// keeps, standard output where a file is wanted, and a write that fails part way.

#include "output_file.h"
#include "station_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString Refusal(const std::function<void()>& work) {
    try {
        work();
    } catch (const station::StationError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class TestOutputFile : public QObject {
    Q_OBJECT
private slots:
    void replacedFileKeepsItsPermissions();
    void standardOutputOnlyWhereAllowed();
    void unfinishedFileLeavesNothing();
};

// A file replaced keeps its permissions; a new one gets those a shell's `>` would give it.
void TestOutputFile::replacedFileKeepsItsPermissions() {
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.csv");
    QFile old(kept);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old\n");
    old.close();
    QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0640) == 0);
    station::WriteOutputFile(Bytes(kept), "new\n");
    QCOMPARE(Read(kept), QByteArray("new\n"));
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(kept).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));

    const mode_t mask = ::umask(022);
    const QString made = dir.filePath("made.csv");
    station::WriteOutputFile(Bytes(made), "new\n");
    ::umask(mask);
    QVERIFY(::stat(QFile::encodeName(made).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0644));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// "-" and the file standard output already is are standard output: refused where a file is
// wanted, taken where a table may go there.
void TestOutputFile::standardOutputOnlyWhereAllowed() {
    QTemporaryDir dir;
    const QString shell = dir.filePath("shell.txt");
    const int saved = ::dup(STDOUT_FILENO);
    const int redirected = ::open(QFile::encodeName(shell).constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(saved >= 0 && redirected >= 0);
    ::dup2(redirected, STDOUT_FILENO);
    ::close(redirected);
    const QString dash = Refusal([] { station::CheckOutputPath("-", {}); });
    const QString same = Refusal([&] { station::CheckOutputPath(Bytes(shell), {}); });
    const station::OutputPlace place = station::CheckOutputPath(Bytes(shell), {}, true);
    {
        station::OutputFile file(place);
        file.Write("to standard output\n");
        file.Commit();
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    QVERIFY2(dash.contains("\"-\""), qPrintable(dash));
    QVERIFY2(same.contains("это стандартный вывод"), qPrintable(same));
    QVERIFY(place.standardOutput);
    QCOMPARE(Read(shell), QByteArray("to standard output\n"));
}

// A file given up before Commit (an error, a cancel) leaves its target and folder as they were.
void TestOutputFile::unfinishedFileLeavesNothing() {
    QTemporaryDir dir;
    const QString target = dir.filePath("table.csv");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old\n");
    old.close();
    {
        station::OutputFile file(station::CheckOutputPath(Bytes(target), {}));
        file.Write("half a table");
        QVERIFY(QFile::exists(QString::fromStdString(file.TemporaryPath())));
    }
    QCOMPARE(Read(target), QByteArray("old\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.csv"});
}

QTEST_GUILESS_MAIN(TestOutputFile)
#include "test_output_file.moc"
