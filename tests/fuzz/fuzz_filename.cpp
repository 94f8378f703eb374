// Parameters from file names on any name: the bytes as UTF-8 (what a Linux file name
// usually is) and as UTF-16 code units (any QString, lone surrogates included). Whatever a
// name states is a picture the player allows; the folders above it state nothing.

#include "fuzz_input.h"

#include "stated/filenameparams.h"
#include "base/picturelimits.h"
#include "layout/yuvlayout.h"

#include <QString>

#include <cstdint>
#include <cstring>

namespace {

bool SameParams(const StatedParams &A, const StatedParams &B)
{
    return A.Width == B.Width && A.Height == B.Height && A.FPS == B.FPS && A.Format == B.Format &&
           A.Matrix == B.Matrix && A.Range == B.Range;
}

void CheckName(const QString &Name)
{
    const StatedParams Stated = ParamsFromFileName(Name);
    if (Stated.Width)
        FUZZ_CHECK(*Stated.Width >= 1 && *Stated.Width <= MaxPictureSide);
    if (Stated.Height)
        FUZZ_CHECK(*Stated.Height >= 1 && *Stated.Height <= MaxPictureSide);
    if (Stated.FPS)
        FUZZ_CHECK(*Stated.FPS >= 1 && *Stated.FPS <= 1000);
    if (Stated.Format)
        FUZZ_CHECK(*Stated.Format >= 0 && *Stated.Format < YUVFormatCount);
    // Only the last component counts, so a folder that states parameters changes nothing.
    if (!Name.contains(QLatin1Char('/')))
        FUZZ_CHECK(SameParams(ParamsFromFileName("/clips/foreman_1920x1080_50fps_nv12_bt709_tv/" + Name), Stated));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    CheckName(QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    QString Units(qsizetype(Size / 2), Qt::Uninitialized);
    memcpy(Units.data(), Data, 2 * (Size / 2));
    CheckName(Units);
    return 0;
}
