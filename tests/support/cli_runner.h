#pragma once
// Runs the command line and collects its exit status, its JSON lines and its messages.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QtDebug>

#include <QDeadlineTimer>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

struct CliOutcome {
    int status = -1;
    QList<QJsonObject> lines;
    QString errors;         // standard error as it stands
    QStringList errorLines; // the same, one message a line
};

// Starts the command line with Ctrl+C and a closed pipe acting on it as they do on a program
// started from a shell's prompt, whatever this test inherited.
inline void StartCli(QProcess& process, const QStringList& args,
                     const std::function<void()>& inChild = nullptr) {
    process.setChildProcessModifier([inChild] {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        if (inChild) inChild();
    });
    process.start(DIURNAL_CLI, args);
}

// The command line's messages follow the user's language; a run speaks as written (Russian)
// unless `environment` ("NAME=value" each) sets a language.
inline QProcessEnvironment CliEnvironment(const QStringList& environment = {}) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        variables.remove(name);
    variables.insert("LANG", "C");
    for (const QString& each : environment)
        variables.insert(each.section('=', 0, 0), each.section('=', 1));
    return variables;
}

inline CliOutcome RunCli(const QStringList& args, const QStringList& environment = {}) {
    QProcess process;
    process.setProcessEnvironment(CliEnvironment(environment));
    process.start(DIURNAL_CLI, args);
    process.waitForFinished(120000);
    CliOutcome outcome;
    outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.errors = QString::fromUtf8(process.readAllStandardError());
    outcome.errorLines = outcome.errors.split('\n', Qt::SkipEmptyParts);
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            qWarning() << "not a JSON object:" << line;
        outcome.lines.append(document.object());
    }
    return outcome;
}

// A pseudo-terminal for a program's standard error: what the program draws there is read here.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~PseudoTerminal() {
        CloseTerminalSide();
        if (master_ >= 0) close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsOpen() const { return terminal_ >= 0; }
    // For StartCli: the terminal as the child's standard error.
    std::function<void()> AsStandardError() const {
        const int terminal = terminal_;
        return [terminal] { dup2(terminal, STDERR_FILENO); };
    }
    // Once the child has it: from then on a read ends when the child has ended.
    void CloseTerminalSide() {
        if (terminal_ >= 0) close(terminal_);
        terminal_ = -1;
    }
    // What has come, waiting up to `waitMs` for the first bytes. Empty once nothing more comes.
    QByteArray Read(int waitMs) {
        QByteArray data;
        pollfd poller{master_, POLLIN, 0};
        while (poll(&poller, 1, data.isEmpty() ? waitMs : 0) > 0) {
            char buffer[4096];
            const ssize_t count = read(master_, buffer, sizeof buffer);
            if (count <= 0) break; // EIO: the last process with the terminal open has ended
            data.append(buffer, count);
        }
        return data;
    }
    // What has come up to and with the first `mark`, waiting as long as it takes a slow machine.
    QByteArray ReadUntil(char mark) {
        QByteArray data;
        const QDeadlineTimer patience(120000);
        while (!data.contains(mark) && !patience.hasExpired())
            data += Read(1000);
        return data;
    }

private:
    int master_ = -1;
    int terminal_ = -1;
};

// Every line of `output` a whole JSON object ending in a newline.
inline bool WholeJsonLines(const QByteArray& output) {
    if (output.isEmpty() || !output.endsWith('\n')) return false;
    for (const QByteArray& line : output.chopped(1).split('\n')) {
        QJsonParseError error;
        if (!QJsonDocument::fromJson(line, &error).isObject()) return false;
    }
    return true;
}
