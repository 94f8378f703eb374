#include "commandline.h"
#include "comparereport.h"
#include "filepath.h"
#include "frameexport.h"
#include "mainwindow.h"
#include "optiontable.h"

#include <QApplication>
#include <QCheckBox>
#include <QOpenGLContext>
#include <QPushButton>
#include <QSlider>

#include <cstdio>

namespace {

// The view draws with OpenGL. Where it cannot be shown the window could show nothing, and
// Qt would crash flushing it: on a display or platform where no context can be had, and on
// Qt's platforms that draw windows into memory, which refuse an OpenGL widget even where
// they can make a context (offscreen does, with a display at hand).
bool OpenGLAvailable()
{
    const QStringList MemoryPlatforms = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                         QStringLiteral("linuxfb"), QStringLiteral("vnc")};
    if (MemoryPlatforms.contains(QGuiApplication::platformName()))
        return false;
    QOpenGLContext Context;
    return Context.create();
}

void Say(std::FILE *Stream, const QString &Line)
{
    std::fprintf(Stream, "%s: %s\n", ProgramName, Line.toLocal8Bit().constData());
}

int Export(const CommandLine &Line)
{
    if (!Line.File) {
        Say(stderr, QStringLiteral("--export needs a FILE to read the frames from"));
        return 2;
    }
    const ExportOutcome Outcome = ExportFrames(PathFromBytes(*Line.File), Line);
    for (const QString &Message : Outcome.Messages)
        Say(stderr, Message);
    return Outcome.Status;
}

int Report(const CommandLine &Line)
{
    if (!Line.File || !Line.Reference) {
        Say(stderr, QStringLiteral("--report needs a FILE and its reference (--compare REF)"));
        return 2;
    }
    const ReportOutcome Outcome = CompareAndReport(PathFromBytes(*Line.File), Line);
    for (const QString &Message : Outcome.Messages)
        Say(stderr, Message);
    // With the report itself on standard output, the summary goes beside it.
    std::fputs(Outcome.Summary.toLocal8Bit().constData(), *Line.Report == QLatin1String("-") ? stderr : stdout);
    return Outcome.Status;
}

int ShowWindow(char *ProgramPath, const CommandLine &Line)
{
    // Qt sees the program's name and its own options only.
    QList<QByteArray> QtArguments = {QByteArray(ProgramPath)};
    QtArguments += Line.QtArguments;
    std::vector<char *> QtArgv;
    for (QByteArray &Argument : QtArguments)
        QtArgv.push_back(Argument.data());
    QtArgv.push_back(nullptr);
    int QtArgc = int(QtArgv.size()) - 1;

    QApplication Application(QtArgc, QtArgv.data());
    QGuiApplication::setDesktopFileName(QStringLiteral(OSTREL_APP_ID));
    if (!OpenGLAvailable()) {
        Say(stderr, QStringLiteral("no OpenGL context can be had on this display (Qt platform \"%1\"), and the "
                                   "picture is drawn with OpenGL.")
                        .arg(QGuiApplication::platformName()));
        return 1;
    }
    TMainWindow Window(nullptr);
    Window.show();
    if (Line.File) {
        // The bytes of the name reach the file system unchanged, whatever their encoding.
        Window.OpenFile(PathFromBytes(*Line.File), Line.Given, Line.ClassicColours);
        if (Line.FirstFrame) {
            if (*Line.FirstFrame > Window.horizontalSlider->maximum())
                Say(stderr, QStringLiteral("--frame %1: the file has no such frame; showing its last").arg(*Line.FirstFrame));
            Window.horizontalSlider->setValue(*Line.FirstFrame);
        }
        if (Line.ActualSize)
            Window.ActualSizeCheckBox->setChecked(true);
        if (Line.Play)
            Window.PlayButton->click();
    }
    return Application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QList<QByteArray> Arguments;
    for (int i = 1; i < argc; ++i)
        Arguments << QByteArray(argv[i]);
    const auto Parsed = ParseCommandLine(Arguments);
    if (const auto *Error = std::get_if<CommandLineError>(&Parsed)) {
        Say(stderr, Error->Message);
        return 2;
    }
    const CommandLine &Line = std::get<CommandLine>(Parsed);
    if (Line.Help) {
        std::fputs(HelpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (Line.Version) {
        std::printf("%s %s\n", ProgramName, ProgramVersion().toLocal8Bit().constData());
        return 0;
    }
    if (Line.Export)
        return Export(Line);
    if (Line.Report)
        return Report(Line);
    if (Line.Reference) {
        Say(stderr, QStringLiteral("--compare shows no window yet: add --report OUT"));
        return 2;
    }
    return ShowWindow(argv[0], Line);
}
