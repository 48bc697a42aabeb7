#pragma once
// Runs the command line and collects its exit status, its JSON lines and its messages.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QtDebug>

struct CliOutcome {
    int status = -1;
    QList<QJsonObject> lines;
    QString errors;         // standard error as it stands
    QStringList errorLines; // the same, one message a line
};

inline CliOutcome RunCli(const QStringList& args) {
    QProcess process;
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
