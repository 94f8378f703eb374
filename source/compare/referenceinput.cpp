/*
 * Holds the reference file and a buffer for one of its frames. Open comes first, then FitTo, which
 * settles the layout and cuts the file into frames of that size; until then there are no frames to
 * read. Read replaces the buffer's content each time.
 */
#include "compare/referenceinput.h"

#include "input/filepath.h"
#include "input/regularfile.h"
#include "compare/framecompare.h"
#include "base/picturelimits.h"
#include "base/picturememory.h"
#include "stated/statedbyfile.h"

Result<void> ReferenceInput::Open(const QString &Path)
{
    FILE *File = OpenRegularFile(PathToBytes(Path));
    if (!File)
        return Failure(QStringLiteral("The reference %1 cannot be read.").arg(ReadablePath(Path)));
    Result<std::unique_ptr<FileInput>> Opened = FileInput::Open(File);
    if (!Opened)
        return Failure(Opened.Why());
    // Nothing is assigned before both steps that can fail are past, so a failed Open leaves the
    // earlier reference usable.
    Input = std::move(Opened).Value();
    OpenPath = Path;
    Fitted = FrameLayout();
    return Done();
}

void ReferenceInput::Close()
{
    Input.reset();
    OpenPath.clear();
    Fitted = FrameLayout();
}

Result<void> ReferenceInput::FitTo(const FrameLayout &File)
{
    StatedParams Known;
    Known.Width = File.Width;
    Known.Height = File.Height;
    Known.Format = File.Format;
    // What the reference states wins over File's values, which only fill the gaps.
    Known = Overridden(Known, StatedByFile(Input->Header(), OpenPath));
    if (!PictureSizeAllowed(*Known.Width, *Known.Height))
        return Failure(QStringLiteral("The two pictures differ in size."));
    const FrameLayout Wanted = MakeFrameLayout(*Known.Width, *Known.Height, *Known.Format,
                                               ChromaRoundingOf(Input->Header()));
    if (Result<void> Comparable = CheckComparable(File, Wanted); !Comparable)
        return Comparable;
    if (!Buffer.Reserve(size_t(Wanted.FrameBytes)))
        return Failure(NotEnoughMemoryMessage(Wanted.Width, Wanted.Height));
    if (Result<void> Cut = Input->CutFrames(Wanted.FrameBytes); !Cut)
        return Cut;
    // Set last, so that any failure above keeps the former layout.
    Fitted = Wanted;
    return Done();
}

int ReferenceInput::FrameCount() const
{
    return Input && Fitted.FrameBytes > 0 ? Input->Held().Count : 0;
}

bool ReferenceInput::Read(int64_t Frame)
{
    // Has also bounds Frame below an int count, so the narrowing loses nothing; a frame outside it
    // counts as 0 bytes read.
    const size_t Got = Has(Frame) ? Input->Read(int(Frame), Buffer.Data(), size_t(Fitted.FrameBytes)) : 0;
    FillMissingBytes(Fitted, Buffer.Data(), Got);
    return Got == size_t(Fitted.FrameBytes);
}
