/*
 * Builds one table of plain kernels, copies it into a slot for each CPU level, and on x86-64 lets
 * ClimbLevels replace entries. Lookups return references into that single array, which is built on
 * first use and not changed here afterwards.
 */
#include "kernels/kerneltable.h"

#include "kernels/kerneltarget.h"

#include "kernels/differenceframe_plain.h"
#include "kernels/framecompare_plain.h"
#include "kernels/frameunpack_plain.h"
#include "kernels/rgbrows_plain.h"
#include "kernels/v210row_plain.h"
#if KERNEL_X86_64
#include "kernels/x86/x86kernels.h"
#endif

#include <cstring>

namespace {

void V210RowPlain(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV)
{
    V210Samples(pRow, 0, W, Narrowing(10), pY, pU, pV);
}

void PackedRGBRowPlain(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut)
{
    PackedRGBPixelsFrom(pRow, 0, W, Order, Keep, pOut);
}

void PlanarRGBRowPlain(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut)
{
    PlanarRGBPixelsFrom(Rows, TenBit, 0, W, Keep, pOut);
}

// Plain C++ has no stores that bypass the caches.
void StreamLinesPlain(uint8_t *pTo, const uint8_t *pFrom, size_t Lines)
{
    // Lines counts 64-byte units, so 3 copies 192 bytes; memcpy requires that the two ranges do
    // not overlap.
    std::memcpy(pTo, pFrom, Lines * 64);
}

} // namespace

const KernelTable &PlainKernels()
{
    // Filled by position, so the order must follow KernelTable's members; the two nulls are the
    // streamed RGB forms.
    static const KernelTable Plain = {
        "portable",
        CpuLevel::Portable,
        yuvkernels::PortableKernel,
        yuvkernels::StandardRowPortable,
        {NarrowWordsPlain, SplitPairsPlain, SplitWordPairsPlain, RepeatSamplesPlain, GatherPackedGroupsPlain},
        V210RowPlain,
        {PackedRGBRowPlain, PlanarRGBRowPlain, nullptr, nullptr},
        {CompareRunPlain<uint8_t>, CompareRunPlain<uint16_t>, BlockRowSumsPlain<uint8_t>, BlockRowSumsPlain<uint16_t>,
         WindowRowSSIMPlain},
        DifferenceBytesPlain,
        StreamLinesPlain,
    };
    return Plain;
}

namespace {

struct LevelTables {
    KernelTable Of[CpuLevelCount];
    LevelTables()
    {
        // Every slot gets the plain table first, so without x86-64 each level still has working
        // entries.
        for (KernelTable &Level : Of)
            Level = PlainKernels();
#if KERNEL_X86_64
        x86kernels::ClimbLevels(Of);
#endif
    }
};

const LevelTables &Levels()
{
    // A function-local static is initialised once even when threads race to the first call.
    static const LevelTables Tables;
    return Tables;
}

} // namespace

const KernelTable &KernelsOf(CpuLevel Level)
{
    return Levels().Of[int(Level)];
}

const KernelTable &Kernels()
{
    // The level is asked for on each call, so a reference kept by a caller does not follow a later
    // change.
    return KernelsOf(CpuLevelInUse());
}
