// Pins the bytes of the conversion, the comparison and the difference picture: for every
// layout under every colour choice, random frames at awkward sizes and with every plane mask
// go through every CPU level this machine has, and the digest of what comes out must be the
// one recorded in conversion_digests.h. The other tests prove the bytes right against their
// references; this one holds them, all of them at once, through any rework of the paths
// that lead there. OSTREL_PRINT_DIGESTS=1 prints the table as the code now makes it.

#include <QtTest>

#include <cstdio>
#include <random>
#include <vector>

#include "colour/colourchoice.h"
#include "kernels/cpulevel.h"
#include "compare/differenceframe.h"
#include "compare/framecompare.h"
#include "convert/frameconvert.h"
#include "base/picturelimits.h"
#include "layout/yuvlayout.h"

#include "conversion_digests.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Each byte is mixed into the value left by the ones before it, so the digest depends on the order
// of the bytes as well as on the bytes. Reordering any loop that feeds it changes the result.
struct Digest {
    uint64_t Value = 1469598103934665603ull; // FNV-1a, 64 bits
    // No length is mixed in: adding 3 bytes and then the next 5 gives the same value as adding all
    // 8 at once.
    void Add(const unsigned char *p, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            Value = (Value ^ p[i]) * 1099511628211ull;
    }
    // Takes the number apart by shifts, lowest byte first, so the digest does not depend on the
    // machine's byte order: 0x0102 goes in as 02, 01 and six zeros.
    void Add(uint64_t v)
    {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i));
        Add(b, 8);
    }
};

// The C++ standard fixes the sequence of mt19937, and the low byte of each draw is used directly,
// so a seed gives the same frame with every standard library. The library distributions carry no
// such promise, and using one here could change every recorded digest.
Bytes RandomFrame(size_t Count, unsigned Seed)
{
    std::mt19937 Rng(Seed);
    Bytes B(Count);
    for (auto &Byte : B)
        Byte = static_cast<unsigned char>(Rng());
    return B;
}

struct Size {
    int W, H;
    bool AllMasks;
};

// Tails of every vector step, single pixels and rows, odd chroma.
const std::vector<Size> SmallSizes = {{1, 1, true},    {2, 2, true},   {3, 5, true},   {67, 35, true},
                                      {129, 3, true},  {130, 2, true}, {255, 7, true}, {1921, 3, false}};
// A picture large enough to be written around the caches; too slow for the sanitizer build.
const std::vector<Size> StreamedSize = {{2897, 1931, false}};

// Both roundings go into one digest, in this order, for the first layouts. The others take one
// pass, rounded up.
std::vector<ChromaRounding> RoundingsOf(int Format)
{
    if (IsFirstLayout(Format))
        return {ChromaRounding::Down, ChromaRounding::Up};
    return {ChromaRounding::Up};
}

// Bit 0 switches the first plane, bit 1 the second and bit 2 the third: 5 turns on the first and
// third, 7 all of them.
PlaneMask MaskOf(int Bits)
{
    return PlaneMask{(Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0};
}

// Runs at whatever CPU level is in force, so the caller must choose the level first. Sizes,
// roundings and masks all run into a single value: a mismatch tells that something changed, not
// which picture.
uint64_t ConversionDigest(int Format, int Colours, const std::vector<Size> &Sizes)
{
    Digest D;
    for (const Size &S : Sizes) {
        for (ChromaRounding Rounding : RoundingsOf(Format)) {
            const FrameLayout L = MakeFrameLayout(S.W, S.H, Format, Rounding);
            // The seed leaves out the colour choice and the rounding, so every colour choice
            // converts the same bytes. It includes the layout's number: layout 2 at 67x35 has seed
            // 1954 + 2077 + 35 = 4066, and renumbering the layouts would change the digests.
            const Bytes F = RandomFrame(size_t(L.FrameBytes), unsigned(Format * 977 + S.W * 31 + S.H));
            Bytes Out(3 * size_t(S.W) * size_t(S.H));
            // Without AllMasks the loop starts at 7 and runs once, with every plane on.
            for (int Bits = S.AllMasks ? 0 : 7; Bits < 8; ++Bits) {
                ConvertFrameToRGB(L, F.data(), MaskOf(Bits), Colours, Out.data());
                D.Add(Out.data(), Out.size());
            }
        }
    }
    return D.Value;
}

// The comparison of random frames and of frames that differ in a few samples, and the
// difference picture of each pair at two gains.
uint64_t ComparisonDigest(int Format)
{
    Digest D;
    for (const Size &S : SmallSizes) {
        const FrameLayout L = MakeFrameLayout(S.W, S.H, Format, ChromaRounding::Up);
        const Bytes A = RandomFrame(size_t(L.FrameBytes), unsigned(Format * 131 + S.W));
        Bytes Near = A;
        // The value XORed in runs from 1 to 5 and is never zero, so every byte touched really
        // changes: byte 0 by 1, byte 97 by 3, byte 194 by 5. A frame of 97 bytes or fewer differs
        // in its first byte alone.
        for (size_t i = 0; i < Near.size(); i += 97)
            Near[i] = static_cast<unsigned char>(Near[i] ^ (1 + i % 5));
        const Bytes Far = RandomFrame(size_t(L.FrameBytes), unsigned(Format * 131 + S.W + 1));
        // The cast gives both pointers one type, without which the list's element type could not
        // be deduced.
        for (const Bytes *B : {static_cast<const Bytes *>(&Near), &Far}) {
            const FrameComparison C = CompareFrames(L, A.data(), L, B->data(), true);
            D.Add(uint64_t(C.Planes));
            for (int p = 0; p < C.Planes; ++p) {
                D.Add(C.Plane[p].SquaredError);
                D.Add(uint64_t(C.Plane[p].Count));
                D.Add(uint64_t(C.Plane[p].MaxDifference));
                D.Add(uint64_t(C.Plane[p].MaxAt));
                D.Add(uint64_t(C.Plane[p].Differing));
            }
            // The bits themselves are digested, not a rounded value, so a difference in the last
            // bit of the floating-point result between two CPU levels fails the test.
            uint64_t SSIMBits = 0;
            static_assert(sizeof(SSIMBits) == sizeof(C.LumaSSIM));
            std::memcpy(&SSIMBits, &C.LumaSSIM, sizeof SSIMBits);
            D.Add(SSIMBits);
            // For these layouts the digest holds the comparison's numbers alone; no difference
            // picture is made.
            if (Layouts[Format].Samples == Arrangement::PackedV210 || Layouts[Format].IsRGB())
                continue;
            Bytes Difference(size_t(L.FrameBytes));
            for (int Gain : {1, 8}) {
                MakeDifferenceFrame(L, A.data(), L, B->data(), Gain, Difference.data());
                D.Add(Difference.data(), Difference.size());
            }
        }
    }
    return D.Value;
}

// Counts up from 0 to the detected level, which relies on the levels being numbered without gaps,
// each above the ones it builds on.
std::vector<CpuLevel> LevelsHere()
{
    std::vector<CpuLevel> Levels;
    for (int Level = 0; Level <= int(DetectedCpuLevel()); ++Level)
        Levels.push_back(CpuLevel(Level));
    return Levels;
}

// Indexed by the level's number, so the order must follow CpuLevel, and a new level needs a name
// here before Mismatch can report it.
const char *const LevelNames[] = {"portable", "sse4.1", "avx2", "avx512"};

} // namespace

class TestConversionDigest : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs this after every data row, failed ones included. A failure returns from the middle
    // of the loop over levels, and this keeps the level it stopped at from reaching the next test.
    void cleanup() { UseCpuLevel(DetectedCpuLevel()); }
    void everyLayoutAndColourAtEveryLevel_data();
    void everyLayoutAndColourAtEveryLevel();
    void streamedPictureAtEveryLevel_data();
    void streamedPictureAtEveryLevel();
    void comparisonAtEveryLevel_data();
    void comparisonAtEveryLevel();
    void printTable();
};

void TestConversionDigest::everyLayoutAndColourAtEveryLevel_data()
{
    QTest::addColumn<int>("Format");
    for (int Format = 0; Format < YUVFormatCount; ++Format)
        QTest::newRow(Layouts[Format].FFmpegName) << Format;
}

namespace {

// A negative Colours stands for a digest that has no colour choice, as the comparison's, and
// prints as "-".
QString Mismatch(CpuLevel Level, int Colours, uint64_t Got, uint64_t Recorded)
{
    return QString("%1 under colours %2: digest %3, recorded %4")
        .arg(LevelNames[int(Level)])
        .arg(Colours < 0 ? "-" : ColourChoiceWords[Colours])
        .arg(Got, 16, 16, QChar('0'))
        .arg(Recorded, 16, 16, QChar('0'));
}

} // namespace

void TestConversionDigest::everyLayoutAndColourAtEveryLevel()
{
    QFETCH(int, Format);
    for (CpuLevel Level : LevelsHere()) {
        // Must come before the digest is taken. Every level is held to the same recorded value, so
        // the levels must also agree with each other byte for byte.
        QVERIFY(UseCpuLevel(Level));
        for (int Colours = 0; Colours < ColourChoiceCount; ++Colours) {
            const uint64_t Got = ConversionDigest(Format, Colours, SmallSizes);
            if (Got != RecordedConversionDigests[Format][Colours])
                QFAIL(qPrintable(Mismatch(Level, Colours, Got, RecordedConversionDigests[Format][Colours])));
        }
    }
}

void TestConversionDigest::streamedPictureAtEveryLevel_data()
{
    everyLayoutAndColourAtEveryLevel_data();
}

// The classic formula and one standard choice: the streamed paths are the same for all.
void TestConversionDigest::streamedPictureAtEveryLevel()
{
#ifdef OSTREL_SANITIZED_BUILD
    QSKIP("the optimised build converts the streamed picture");
#endif
    QFETCH(int, Format);
    for (CpuLevel Level : LevelsHere()) {
        QVERIFY(UseCpuLevel(Level));
        for (int Colours : {int(ClassicColours), int(BT709Limited)}) {
            const uint64_t Got = ConversionDigest(Format, Colours, StreamedSize);
            // Column 0 is the classic formula and column 1 the standard choice, the order in which
            // printTable writes them.
            const uint64_t Recorded = RecordedStreamedDigests[Format][Colours == ClassicColours ? 0 : 1];
            if (Got != Recorded)
                QFAIL(qPrintable(Mismatch(Level, Colours, Got, Recorded)));
        }
    }
}

void TestConversionDigest::comparisonAtEveryLevel_data()
{
    everyLayoutAndColourAtEveryLevel_data();
}

void TestConversionDigest::comparisonAtEveryLevel()
{
    QFETCH(int, Format);
    for (CpuLevel Level : LevelsHere()) {
        QVERIFY(UseCpuLevel(Level));
        const uint64_t Got = ComparisonDigest(Format);
        if (Got != RecordedComparisonDigests[Format])
            QFAIL(qPrintable(Mismatch(Level, -1, Got, RecordedComparisonDigests[Format])));
    }
}

void TestConversionDigest::printTable()
{
    // An unset variable or one that is not a number reads as 0, so an ordinary run skips the
    // printing.
    if (qEnvironmentVariableIntValue("OSTREL_PRINT_DIGESTS") != 1)
        QSKIP("OSTREL_PRINT_DIGESTS=1 prints the table");
    // What follows is C++ source for the three tables, made at the detected level, as cleanup
    // leaves it. The casts to unsigned long long match %llx where uint64_t is another type.
    std::printf("const uint64_t RecordedConversionDigests[YUVFormatCount][ColourChoiceCount] = {\n");
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        std::printf("    {");
        for (int Colours = 0; Colours < ColourChoiceCount; ++Colours)
            std::printf("0x%016llxull%s", (unsigned long long)ConversionDigest(Format, Colours, SmallSizes),
                        Colours + 1 < ColourChoiceCount ? ", " : "");
        std::printf("}, // %s\n", Layouts[Format].FFmpegName);
    }
    std::printf("};\n\nconst uint64_t RecordedStreamedDigests[YUVFormatCount][2] = {\n");
    for (int Format = 0; Format < YUVFormatCount; ++Format)
        std::printf("    {0x%016llxull, 0x%016llxull}, // %s\n",
                    (unsigned long long)ConversionDigest(Format, ClassicColours, StreamedSize),
                    (unsigned long long)ConversionDigest(Format, BT709Limited, StreamedSize),
                    Layouts[Format].FFmpegName);
    std::printf("};\n\nconst uint64_t RecordedComparisonDigests[YUVFormatCount] = {\n");
    for (int Format = 0; Format < YUVFormatCount; ++Format)
        std::printf("    0x%016llxull, // %s\n", (unsigned long long)ComparisonDigest(Format),
                    Layouts[Format].FFmpegName);
    std::printf("};\n");
}

// Runs the tests without creating an application object. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(TestConversionDigest)
#include "tst_conversiondigest.moc"
