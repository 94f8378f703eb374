// The command line's parser on any arguments: the bytes split at each zero byte into
// words. A refusal is one line; whatever is accepted is a picture, layout, rate and
// frames the player takes, and every exported file name can be made.

#include "fuzz_input.h"

#include "commandline.h"
#include "base/picturelimits.h"
#include "layout/yuvlayout.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QList<QByteArray> Arguments = QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)).split('\0');
    const auto Parsed = ParseCommandLine(Arguments);
    if (const auto *Error = std::get_if<CommandLineError>(&Parsed)) {
        FUZZ_CHECK(!Error->Message.isEmpty() && !Error->Message.contains(QLatin1Char('\n')));
        return 0;
    }
    const CommandLine &Line = std::get<CommandLine>(Parsed);
    const StatedParams &Given = Line.Given;
    FUZZ_CHECK(Given.Width.has_value() == Given.Height.has_value());
    if (Given.Width)
        FUZZ_CHECK(PictureSizeAllowed(*Given.Width, *Given.Height));
    if (Given.Format)
        FUZZ_CHECK(*Given.Format >= 0 && *Given.Format < YUVFormatCount);
    if (Given.FPS)
        FUZZ_CHECK(*Given.FPS >= 1 && *Given.FPS <= 1000);
    // The exact rate, for a checksum file's time base: given with the rounded one, in
    // lowest terms of at most 1001000, and rounding to it.
    FUZZ_CHECK(Line.Rate.has_value() == Given.FPS.has_value());
    if (Line.Rate) {
        const Fraction Rate = *Line.Rate;
        FUZZ_CHECK(Rate.Num >= 1 && Rate.Den >= 1 && Rate.Num <= 1001000 && Rate.Den <= 1001000);
        FUZZ_CHECK(Rate.Reduced().Num == Rate.Num);
        FUZZ_CHECK(std::abs(double(Rate.Num) / double(Rate.Den) - *Given.FPS) <= 0.5 + 1e-6);
    }
    if (Line.FirstFrame)
        FUZZ_CHECK(*Line.FirstFrame >= 0);
    if (Line.Export) {
        FUZZ_CHECK(!Line.Export->Frames.isEmpty());
        for (const FrameSpan &Span : Line.Export->Frames) {
            FUZZ_CHECK(Span.First >= 0 && Span.First <= Span.Last);
            FUZZ_CHECK(!ExportFileName(Line.Export->Output, Span.Last).isEmpty());
        }
    }
    return 0;
}
