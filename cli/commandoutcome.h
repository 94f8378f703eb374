#pragma once

#include <QString>
#include <QStringList>

// What a command run with no window did: the exit status, the summary for standard output
// (empty where the command has none), and a line per fault.
struct CommandOutcome {
    int Status = 0;
    QString Summary;
    QStringList Messages;
};

// The outcome of a command that stopped on one fault.
inline CommandOutcome FailedCommand(int Status, const QString &Message)
{
    return {Status, QString(), {Message}};
}
