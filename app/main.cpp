#include "commandline.h"
#include "comparereport.h"
#include "input/filepath.h"
#include "frameexport.h"
#include "framechecksums.h"
#include "input/liveinput.h"
#include "mainwindow.h"
#include "optiontable.h"
#include "yuvreader.h"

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

// Qt ends the program when its platform cannot reach a display; a user deserves a line
// that says why, and that a script's work needs none.
bool DisplayAvailable(const QList<QByteArray> &QtArguments)
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || QtArguments.contains("-platform");
}

void Say(std::FILE *Stream, const QString &Line)
{
    std::fprintf(Stream, "%s: %s\n", ProgramName, Line.toLocal8Bit().constData());
}

// Frames from standard input or a named pipe are shown as they arrive, not picked out by
// number.
std::optional<QString> RefusedForLiveInput(const CommandLine &Line)
{
    if (!Line.File || !IsLiveInput(PathFromBytes(*Line.File)))
        return std::nullopt;
    if (Line.Export)
        return QStringLiteral("--export needs a file: the frames of standard input or a named pipe can only be shown");
    if (Line.FirstFrame)
        return QStringLiteral("--frame needs a file: the frames of standard input or a named pipe are shown as they arrive");
    if (Line.Reference)
        return QStringLiteral("--compare needs a file: the frames of standard input or a named pipe are shown as they arrive");
    if (Line.Md5 || Line.ChecksumList)
        return QStringLiteral("--md5 and --check-md5 need a file: the frames of standard input or a named pipe are shown as they arrive");
    return std::nullopt;
}

// Says a command's faults and its summary, which goes beside its output where that is on
// standard output; returns its exit status.
int Finish(const CommandOutcome &Outcome, bool OutputOnStandardOutput)
{
    for (const QString &Message : Outcome.Messages)
        Say(stderr, Message);
    std::fputs(Outcome.Summary.toLocal8Bit().constData(), OutputOnStandardOutput ? stderr : stdout);
    return Outcome.Status;
}

int Export(const CommandLine &Line)
{
    if (!Line.File) {
        Say(stderr, QStringLiteral("--export needs a FILE to read the frames from"));
        return 2;
    }
    return Finish(ExportFrames(PathFromBytes(*Line.File), Line), false);
}

int Report(const CommandLine &Line)
{
    if (!Line.File || !Line.Reference) {
        Say(stderr, QStringLiteral("--report needs a FILE and its reference (--compare REF)"));
        return 2;
    }
    return Finish(CompareAndReport(PathFromBytes(*Line.File), Line), *Line.Report == QLatin1String("-"));
}

int Checksums(const CommandLine &Line)
{
    if (!Line.File) {
        Say(stderr, QStringLiteral("--md5 and --check-md5 need a FILE to read the frames from"));
        return 2;
    }
    return Finish(HashFrames(PathFromBytes(*Line.File), Line), Line.Md5 && *Line.Md5 == QLatin1String("-"));
}

int SayOffset(const CommandLine &Line)
{
    if (!Line.File || !Line.Reference) {
        Say(stderr, QStringLiteral("--find-offset needs a FILE and its reference (--compare REF)"));
        return 2;
    }
    return Finish(FindOffsetOf(PathFromBytes(*Line.File), Line), false);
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

    if (!DisplayAvailable(Line.QtArguments)) {
        Say(stderr, QStringLiteral("there is no display to show the window on (DISPLAY is not set); --export, --help "
                                   "and --version need none."));
        return 1;
    }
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
    if (Line.Buffer)
        Window.Reader->SetHeldBytes(*Line.Buffer);
    if (Line.File) {
        // The bytes of the name reach the file system unchanged, whatever their encoding.
        const QString Path = PathFromBytes(*Line.File);
        const auto ShowAsAsked = [&Window, &Line] {
            if (Line.FirstFrame) {
                if (*Line.FirstFrame > Window.horizontalSlider->maximum())
                    Say(stderr, QStringLiteral("--frame %1: the file has no such frame; showing its last").arg(*Line.FirstFrame));
                Window.horizontalSlider->setValue(*Line.FirstFrame);
            }
            if (Line.ActualSize)
                Window.ActualSizeCheckBox->setChecked(true);
            if (Line.Play)
                Window.PlayButton->click();
        };
        // A live input has its parameters once its first bytes are in.
        const bool Live = IsLiveInput(Path);
        if (Live)
            QObject::connect(Window.Reader, &TYUVReader::NewPictureParams, &Window, ShowAsAsked, Qt::SingleShotConnection);
        Window.OpenFile(Path, Line.Given, Line.ClassicColours);
        if (!Live) {
            if (Line.Reference) {
                Window.OpenReference(PathFromBytes(*Line.Reference));
                Window.SetReferenceOffset(Line.ReferenceOffset);
            }
            ShowAsAsked();
        }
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
    if (const std::optional<QString> Refusal = RefusedForLiveInput(Line)) {
        Say(stderr, *Refusal);
        return 2;
    }
    if (Line.Export)
        return Export(Line);
    if (Line.Md5 || Line.ChecksumList)
        return Checksums(Line);
    if (Line.FindOffset)
        return SayOffset(Line);
    if (Line.Report)
        return Report(Line);
    if (Line.Reference && !Line.File) {
        Say(stderr, QStringLiteral("--compare needs a FILE to compare with its reference"));
        return 2;
    }
    return ShowWindow(argv[0], Line);
}
