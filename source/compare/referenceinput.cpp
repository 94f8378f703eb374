#include "compare/referenceinput.h"

#include "input/filepath.h"
#include "compare/framecompare.h"
#include "base/picturelimits.h"
#include "base/picturememory.h"
#include "stated/statedbyfile.h"

QString ReferenceInput::Open(const QString &Path)
{
    QString Failure;
    std::unique_ptr<FileInput> Opened = FileInput::Open(PathToBytes(Path), Failure);
    if (!Opened)
        return Failure.isEmpty() ? QStringLiteral("The reference %1 cannot be read.").arg(ReadablePath(Path)) : Failure;
    Input = std::move(Opened);
    OpenPath = Path;
    Fitted = FrameLayout();
    return QString();
}

void ReferenceInput::Close()
{
    Input.reset();
    OpenPath.clear();
    Fitted = FrameLayout();
}

QString ReferenceInput::FitTo(const FrameLayout &File)
{
    StatedParams Known;
    Known.Width = File.Width;
    Known.Height = File.Height;
    Known.Format = File.Format;
    Known = Overridden(Known, StatedByFile(Input->Header(), OpenPath));
    if (!PictureSizeAllowed(*Known.Width, *Known.Height))
        return QStringLiteral("The two pictures differ in size.");
    const FrameLayout Wanted = MakeFrameLayout(*Known.Width, *Known.Height, *Known.Format,
                                               ChromaRoundingOf(Input->Header()));
    if (const char *Why = WhyNotComparable(File, Wanted); *Why)
        return QString::fromLatin1(Why);
    if (!Buffer.Reserve(size_t(Wanted.FrameBytes)))
        return NotEnoughMemoryMessage(Wanted.Width, Wanted.Height);
    if (const QString Refusal = Input->CutFrames(Wanted.FrameBytes); !Refusal.isEmpty())
        return Refusal;
    Fitted = Wanted;
    return QString();
}

int ReferenceInput::FrameCount() const
{
    return Input && Fitted.FrameBytes > 0 ? Input->Held().Count : 0;
}

bool ReferenceInput::Read(int Frame)
{
    const size_t Got = Frame < FrameCount() ? Input->Read(Frame, Buffer.Data(), size_t(Fitted.FrameBytes)) : 0;
    FillMissingBytes(Fitted, Buffer.Data(), Got);
    return Got == size_t(Fitted.FrameBytes);
}
