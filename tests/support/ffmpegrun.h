#pragma once

// FFmpeg as the tests' outside judge, run quietly in a folder of the test's.

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs Program (FFmpeg) in Folder with Arguments, overwriting its outputs; empty when it
// succeeded, else its error output or why it did not finish.
inline QString RunFFmpeg(const QString &Program, const QString &Folder, const QStringList &Arguments)
{
    QProcess Process;
    Process.setWorkingDirectory(Folder);
    Process.start(Program, QStringList{"-y", "-loglevel", "error", "-nostdin"} + Arguments);
    if (!Process.waitForFinished(60000))
        return "FFmpeg did not finish";
    if (Process.exitStatus() != QProcess::NormalExit || Process.exitCode() != 0)
        return QString::fromLocal8Bit(Process.readAllStandardError());
    return QString();
}
