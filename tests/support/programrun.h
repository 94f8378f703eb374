#pragma once

// A program run as a script runs it, with no display, in a folder of the test's.

#include <QProcess>
#include <QString>
#include <QStringList>

struct ProgramRun {
    int Status; // -1 when it crashed or did not finish
    QByteArray Out;
    QString Err;
};

inline ProgramRun RunProgram(const QString &Program, const QString &Folder, const QStringList &Arguments)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove("DISPLAY");
    Environment.remove("QT_QPA_PLATFORM");
    QProcess Process;
    Process.setProcessEnvironment(Environment);
    Process.setWorkingDirectory(Folder);
    Process.start(Program, Arguments);
    if (!Process.waitForFinished(120000))
        return {-1, QByteArray(), "did not finish"};
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1, Process.readAllStandardOutput(),
            QString::fromLocal8Bit(Process.readAllStandardError())};
}
