// Every entry of the kernel table at every CPU level this machine has, against the plain
// table's entry: runs of 1 to 129 samples and a few large ones, random and extreme samples,
// outputs guarded so that a write past the end shows, inputs sized exactly so that the
// sanitizer build catches a read past them. A new form is proven by putting it in the table.
#include <QtTest>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "colour/colourchoice.h"
#include "kernels/kerneltable.h"
#include "kernels/yuvconvert_stream.h"

namespace {

// Every output is filled with this before a step runs. In the guard it is the value Guarded()
// looks for; inside the output it makes bytes that neither table writes compare equal.
constexpr uint8_t Sentinel = 0xA5;
constexpr int GuardBytes = 64;

// The run lengths every family is tried at.
std::vector<int> Counts()
{
    // 129 is 2 * 64 + 1, so the small runs leave every remainder for vectors of 16, 32 and 64
    // bytes, with and without whole vectors before it. Of the large runs, 2048 and 4096 are
    // multiples of 64, while 1000 = 15 * 64 + 40 ends in a partial vector.
    std::vector<int> N;
    for (int i = 1; i <= 129; ++i)
        N.push_back(i);
    for (int Large : {1000, 2048, 4096})
        N.push_back(Large);
    return N;
}

// Bytes of a run: random, or the extremes and the values where kernels take other turns
// (0, 255, the rounding exception's chroma 30 and 238, the luma where it shows).
std::vector<uint8_t> Samples(size_t N, bool Extreme, std::mt19937 &Rng)
{
    // 0 and 255 are listed twice, so each is drawn about 2 times in 11 and the other values 1 time
    // in 11. Long stretches thus mix both extremes closely.
    static const uint8_t Edges[] = {0, 255, 0, 255, 30, 238, 95, 173, 128, 1, 254};
    std::vector<uint8_t> Bytes(N);
    for (uint8_t &B : Bytes)
        B = Extreme ? Edges[Rng() % std::size(Edges)] : uint8_t(Rng());
    return Bytes;
}

// Output bytes from the start of a cache line, with a guard after them.
struct Output {
    // Bytes has to be declared before First: members are initialised in declaration order, and
    // First is worked out from the address of the buffer. With an address of 16 past a cache line,
    // First is 48; with an aligned one, the outer % 64 turns 64 into 0. The 64 spare bytes leave
    // room for any First up to 63 with the whole guard still inside the vector. Moving an Output
    // keeps its buffer and so the alignment; a copy would get a new buffer that First need not
    // fit.
    std::vector<uint8_t> Bytes;
    size_t First, N;
    explicit Output(size_t Size)
        : Bytes(64 + Size + GuardBytes, Sentinel),
          First((64 - reinterpret_cast<uintptr_t>(Bytes.data()) % 64) % 64), N(Size)
    {
    }
    uint8_t *Data() { return Bytes.data() + First; }
    // The guard starts right at the end of the N bytes asked for, not at the next cache line, so a
    // full vector stored for a partial tail is noticed. An output of size 0 is guard from its
    // first byte.
    bool Guarded() const
    {
        for (size_t i = First + N; i < First + N + GuardBytes; ++i)
            if (Bytes[i] != Sentinel)
                return false;
        return true;
    }
    // Copies just the N bytes asked for, so two outputs compare by content although their First
    // may differ.
    std::vector<uint8_t> Written() const { return {Bytes.begin() + long(First), Bytes.begin() + long(First + N)}; }
};

// The streamed form of a row step where T has one; the plain table's in-place form stands
// for them all.
template <typename Step>
Step StreamedOr(const KernelTable &T, Step Streamed, Step InPlace)
{
    // The plain table is recognised by its address, so its own streamed entry is not looked at
    // here. For any other table the streamed entry is returned even when it is null, and the step
    // then reports the level as lacking it.
    return &T == &PlainKernels() ? InPlace : Streamed;
}

// Runs Step with each level's table and the plain one, writing into outputs of the given
// sizes, and checks that every level writes the plain bytes and nothing past them. Step
// returns whether the entry exists at that level; a level without it is skipped.
QString EveryLevel(const std::vector<size_t> &Sizes,
                   const std::function<bool(const KernelTable &, std::vector<Output> &)> &Step)
{
    // The plain outputs are made once and held against every level, so Step must give the same
    // result for the same table: its inputs are drawn before the call, and a step that drew from
    // the generator itself would compare runs over different samples.
    std::vector<Output> Expected;
    for (size_t Size : Sizes)
        Expected.emplace_back(Size);
    // A missing entry is a skip for other levels but a failure here, as there would be nothing to
    // compare with and the check would pass without testing anything.
    if (!Step(PlainKernels(), Expected))
        return "the plain table lacks the entry";
    for (int Level = 0; Level <= int(DetectedCpuLevel()); ++Level) {
        const KernelTable &T = KernelsOf(CpuLevel(Level));
        // New outputs for each level, so that bytes written by the level before cannot hide a
        // sample this one leaves unwritten.
        std::vector<Output> Got;
        for (size_t Size : Sizes)
            Got.emplace_back(Size);
        if (!Step(T, Got))
            continue;
        // This loop cannot tell whether the step ran a streamed form, so it fences after every
        // step that ran, before the outputs are read.
        yuvkernels::StreamFence();
        for (size_t k = 0; k < Sizes.size(); ++k) {
            // The guard is looked at before the content, so an overrun is reported as such even
            // when the bytes differ too. The number given is the place of the output in Sizes, and
            // the first failure ends the whole check.
            if (!Got[k].Guarded())
                return QString("%1 writes past output %2").arg(T.Name).arg(k);
            if (Got[k].Written() != Expected[k].Written())
                return QString("%1 differs in output %2").arg(T.Name).arg(k);
        }
    }
    // An empty string means that all levels agree; CHECK_LEVELS tests for just that.
    return {};
}

// A macro because QFAIL returns from the function it stands in, which must be the test itself. The
// preprocessor splits arguments at commas that braces do not protect: {Count} can be passed as it
// is, but a list of several sizes needs parentheses around it, and a lambda may hold commas only
// inside parentheses. What is evaluated only on failure, so passing runs do not pay for the
// message.
#define CHECK_LEVELS(What, Sizes, Step)                                                                         \
    do {                                                                                                       \
        const QString Failure = EveryLevel(Sizes, Step);                                                       \
        if (!Failure.isEmpty())                                                                                \
            QFAIL(qPrintable(QString("%1: %2").arg(What, Failure)));                                           \
    } while (0)

} // namespace

// QtTest runs the private slots in the order they are declared. Most hand a lambda that calls one
// table entry to EveryLevel; classicBlocks compares by itself, because its run lengths depend on
// the table under test.
class TestKernelTable : public QObject
{
    Q_OBJECT

private slots:
    void levelsAreNamedAndOrdered();
    void unpackSteps();
    void v210Rows();
    void rgbRows();
    void comparison();
    void differenceBytes();
    void streamedLines();
    void standardRows();
    void classicBlocks();

private:
    // One generator with a fixed seed serves all slots, so a full run repeats the same inputs.
    // Each slot goes on where the one before stopped: run alone, or after a slot that failed
    // early, it sees other samples.
    std::mt19937 Rng{20270105};
};

void TestKernelTable::levelsAreNamedAndOrdered()
{
    QCOMPARE(KernelsOf(CpuLevel::Portable).Name, PlainKernels().Name);
    for (int Level = 0; Level <= int(DetectedCpuLevel()); ++Level) {
        // A table has to carry the level it is asked for by, which ties the loop index used
        // throughout these tests to the right table.
        QCOMPARE(int(KernelsOf(CpuLevel(Level)).Level), Level);
        QVERIFY(UseCpuLevel(CpuLevel(Level)));
        // Compares addresses, not content: Kernels() must hand out the very table that KernelsOf()
        // gives for the chosen level.
        QCOMPARE(&Kernels(), &KernelsOf(CpuLevel(Level)));
    }
    // The loop already ends on this level, so this also asks that choosing the level in use
    // succeeds again, and leaves the process on the highest level the machine has.
    QVERIFY(UseCpuLevel(DetectedCpuLevel()));
}

void TestKernelTable::unpackSteps()
{
    for (const bool Extreme : {false, true}) {
        for (const int N : Counts()) {
            const size_t Count = size_t(N);
            // Sizes are in bytes and N counts what the entry counts: 2 bytes for a word or a pair
            // of bytes, 4 for a pair of words or a packed group. Any larger buffer would hide a
            // read past the end from the sanitizer.
            const std::vector<uint8_t> Words = Samples(2 * Count, Extreme, Rng);
            const std::vector<uint8_t> Pairs = Samples(2 * Count, Extreme, Rng);
            const std::vector<uint8_t> WordPairs = Samples(4 * Count, Extreme, Rng);
            // Rounded up, as an odd run still needs its last sample: 5 outputs are made from 3
            // inputs.
            const std::vector<uint8_t> Half = Samples((Count + 1) / 2, Extreme, Rng);
            const std::vector<uint8_t> Groups = Samples(4 * Count, Extreme, Rng);
            // All forms read the same raw bytes, so bits a form has no use for are set as well,
            // and each level must treat them as the plain table does.
            for (int Form = 0; Form < WordFormCount; ++Form)
                CHECK_LEVELS(QString("narrowing form %1 of %2").arg(Form).arg(N), {Count},
                             [&](const KernelTable &T, std::vector<Output> &Out) {
                                 T.Unpack.NarrowWords(Words.data(), N, WordForm(Form), Out[0].Data());
                                 return true;
                             });
            CHECK_LEVELS(QString("pairs of %1").arg(N), (std::vector<size_t>{Count, Count}),
                         [&](const KernelTable &T, std::vector<Output> &Out) {
                             T.Unpack.SplitPairs(Pairs.data(), N, Out[0].Data(), Out[1].Data());
                             return true;
                         });
            CHECK_LEVELS(QString("pairs of words of %1").arg(N), (std::vector<size_t>{2 * Count, 2 * Count}),
                         [&](const KernelTable &T, std::vector<Output> &Out) {
                             T.Unpack.SplitWordPairs(WordPairs.data(), N, Out[0].Data(), Out[1].Data());
                             return true;
                         });
            CHECK_LEVELS(QString("repeat of %1").arg(N), {Count}, [&](const KernelTable &T, std::vector<Output> &Out) {
                T.Unpack.RepeatSamples(Half.data(), N, Out[0].Data());
                return true;
            });
            // Here N counts groups, not luma samples: 3 groups are 12 bytes in, and 6 luma, 3 U
            // and 3 V samples out.
            for (const bool YFirst : {true, false})
                CHECK_LEVELS(QString("%1 groups, Y first %2").arg(N).arg(YFirst),
                             (std::vector<size_t>{2 * Count, Count, Count}),
                             [&](const KernelTable &T, std::vector<Output> &Out) {
                                 T.Unpack.GatherPackedGroups(Groups.data(), N, YFirst, Out[0].Data(), Out[1].Data(),
                                                             Out[2].Data());
                                 return true;
                             });
        }
    }
}

void TestKernelTable::v210Rows()
{
    for (const bool Extreme : {false, true}) {
        for (const int W : Counts()) {
            // A row holds whole blocks of 48 pixels in 128 bytes.
            const std::vector<uint8_t> Row = Samples(size_t((W + 47) / 48) * 128, Extreme, Rng);
            // Rounded up for odd widths: a row of 49 pixels takes two blocks, 256 bytes, and gives
            // 25 samples of each chroma plane.
            const size_t Chroma = size_t(W + 1) / 2;
            // Without chroma both pointers are null and their outputs have size 0, so the entry
            // has to accept null for the pair and still write the same luma.
            for (const bool WithChroma : {true, false})
                CHECK_LEVELS(QString("v210 row of %1, chroma %2").arg(W).arg(WithChroma),
                             (std::vector<size_t>{size_t(W), WithChroma ? Chroma : 0, WithChroma ? Chroma : 0}),
                             [&](const KernelTable &T, std::vector<Output> &Out) {
                                 T.V210Row(Row.data(), W, Out[0].Data(), WithChroma ? Out[1].Data() : nullptr,
                                           WithChroma ? Out[2].Data() : nullptr);
                                 return true;
                             });
        }
    }
}

void TestKernelTable::rgbRows()
{
    // The last number is the size of a pixel in bytes, the first three are offsets within it. In
    // {1, 2, 3, 4} byte 0 of each pixel is passed over, in {0, 1, 2, 4} byte 3.
    const ChannelOrder Orders[] = {{0, 1, 2, 3}, {2, 1, 0, 3}, {0, 1, 2, 4}, {1, 2, 3, 4}, {3, 2, 1, 4}};
    for (const bool Extreme : {false, true}) {
        for (const int W : Counts()) {
            const size_t Triples = 3 * size_t(W);
            // Each mask keeps a channel whole (0xff) or clears it (0). One set is drawn per width
            // and shared by all orders and both layouts, so the combinations are spread over the
            // widths. The braces fix the order of the three draws.
            const ChannelKeep Keep = {uint8_t(Rng() % 2 ? 0xff : 0), uint8_t(Rng() % 2 ? 0xff : 0),
                                      uint8_t(Rng() % 4 ? 0xff : 0)};
            for (const ChannelOrder &Order : Orders) {
                const std::vector<uint8_t> Row = Samples(size_t(Order.PixelBytes) * W, Extreme, Rng);
                for (const bool Streamed : {false, true})
                    CHECK_LEVELS(QString("packed row of %1 bytes, %2 pixels, streamed %3")
                                     .arg(Order.PixelBytes)
                                     .arg(W)
                                     .arg(Streamed),
                                 {Triples}, [&](const KernelTable &T, std::vector<Output> &Out) {
                                     const auto Row3 = Streamed ? StreamedOr(T, T.RGB.StreamedPacked, T.RGB.Packed) : T.RGB.Packed;
                                     // A level without this form returns false and is skipped; the
                                     // same answer from the plain table would fail the test.
                                     if (!Row3)
                                         return false;
                                     Row3(Row.data(), W, Order, Keep, Out[0].Data());
                                     return true;
                                 });
            }
            for (const bool TenBit : {false, true}) {
                // Ten-bit samples take two bytes each, and all 16 bits are random, so values above
                // 1023 occur and must come out as the plain table has them.
                const size_t Bytes = size_t(W) * (TenBit ? 2 : 1);
                const std::vector<uint8_t> R = Samples(Bytes, Extreme, Rng), G = Samples(Bytes, Extreme, Rng),
                                           B = Samples(Bytes, Extreme, Rng);
                for (const bool Streamed : {false, true})
                    CHECK_LEVELS(QString("planar row, ten bits %1, %2 pixels, streamed %3")
                                     .arg(TenBit)
                                     .arg(W)
                                     .arg(Streamed),
                                 {Triples}, [&](const KernelTable &T, std::vector<Output> &Out) {
                                     const auto Row3 = Streamed ? StreamedOr(T, T.RGB.StreamedPlanar, T.RGB.Planar) : T.RGB.Planar;
                                     if (!Row3)
                                         return false;
                                     Row3({R.data(), G.data(), B.data()}, TenBit, W, Keep, Out[0].Data());
                                     return true;
                                 });
            }
        }
    }
}

namespace {

// A run's totals as bytes, to compare as any output.
void PutTotals(const comparekernels::RunTotals &Totals, Output &Out)
{
    // The fields are copied one by one, not the struct as a whole, so padding never enters the
    // comparison. 8 + 8 + 4 makes the 20 bytes the callers ask for.
    std::memcpy(Out.Data(), &Totals.SquaredError, 8);
    std::memcpy(Out.Data() + 8, &Totals.Differing, 8);
    std::memcpy(Out.Data() + 16, &Totals.Max, 4);
}

// Words of Count from bytes, below Limit.
std::vector<uint16_t> WordsBelow(const std::vector<uint8_t> &Bytes, unsigned Limit)
{
    // The low byte comes first: 0x34, 0x12 gives 0x1234, and below 4096 that becomes 0x234. A
    // limit of 65536 changes nothing. The extreme pair 255, 255 stays extreme, as 65535 % 4096 is
    // 4095.
    std::vector<uint16_t> Words(Bytes.size() / 2);
    for (size_t i = 0; i < Words.size(); ++i)
        Words[i] = uint16_t((Bytes[2 * i] | Bytes[2 * i + 1] << 8) % Limit);
    return Words;
}

} // namespace

void TestKernelTable::comparison()
{
    for (const bool Extreme : {false, true}) {
        for (const int N : Counts()) {
            const std::vector<uint8_t> A = Samples(size_t(N), Extreme, Rng), B = Samples(size_t(N), Extreme, Rng);
            // {20} is a list with one size of 20 bytes, not twenty sizes: braces choose the list
            // constructor of the vector.
            CHECK_LEVELS(QString("byte run of %1").arg(N), {20}, [&](const KernelTable &T, std::vector<Output> &Out) {
                PutTotals(T.Compare.Bytes(A.data(), B.data(), N), Out[0]);
                return true;
            });
            const std::vector<uint16_t> WA = WordsBelow(Samples(2 * size_t(N), Extreme, Rng), 65536);
            const std::vector<uint16_t> WB = WordsBelow(Samples(2 * size_t(N), Extreme, Rng), 65536);
            CHECK_LEVELS(QString("word run of %1").arg(N), {20}, [&](const KernelTable &T, std::vector<Output> &Out) {
                PutTotals(T.Compare.Words(WA.data(), WB.data(), N), Out[0]);
                return true;
            });
        }
        // Rows of 4 x 4 blocks, Stride apart, and the windows over two such rows of sums.
        for (int Blocks = 1; Blocks <= 40; ++Blocks) {
            // The stride is in samples, also for words, and leaves a gap of 0 to 4 samples after
            // the blocks, so that a kernel taking rows for contiguous shows.
            const int Stride = 4 * Blocks + int(Rng() % 5);
            // Three full strides, then a last row that stops at its last block: 2 blocks with a
            // stride of 11 take 33 + 8 = 41 samples. Reading a gap after the fourth row would
            // leave the buffer.
            const size_t Samples4 = size_t(3 * Stride + 4 * Blocks);
            const std::vector<uint8_t> A = Samples(Samples4, Extreme, Rng), B = Samples(Samples4, Extreme, Rng);
            const size_t SumBytes = 4 * size_t(Blocks);
            // Output 0 is a single byte for the return value, so that the answer is compared like
            // any other output. The other four hold one 32-bit sum per block.
            const std::vector<size_t> Sizes = {1, SumBytes, SumBytes, SumBytes, SumBytes};
            // The cast to int32_t relies on Data() starting at a cache line, which is aligned for
            // any element type.
            const auto Sums = [](std::vector<Output> &Out, int32_t *(&S)[4]) {
                for (int k = 0; k < 4; ++k)
                    S[k] = reinterpret_cast<int32_t *>(Out[k + 1].Data());
            };
            CHECK_LEVELS(QString("byte block sums of %1").arg(Blocks), Sizes,
                         [&](const KernelTable &T, std::vector<Output> &Out) {
                             int32_t *S[4];
                             Sums(Out, S);
                             Out[0].Data()[0] = T.Compare.BlockRowSumsBytes(A.data(), B.data(), Stride, Blocks, S);
                             return true;
                         });
            // Samples up to 12 bits, and past them, where the sums are refused.
            for (const unsigned Limit : {4096u, 65536u}) {
                const std::vector<uint16_t> WA = WordsBelow(Samples(2 * Samples4, Extreme, Rng), Limit);
                const std::vector<uint16_t> WB = WordsBelow(Samples(2 * Samples4, Extreme, Rng), Limit);
                CHECK_LEVELS(QString("word block sums of %1 below %2").arg(Blocks).arg(Limit), Sizes,
                             [&](const KernelTable &T, std::vector<Output> &Out) {
                                 int32_t *S[4];
                                 Sums(Out, S);
                                 // A kernel that refuses may have left partial sums behind, and
                                 // how far it got can differ between levels. Filling the sums with
                                 // the sentinel leaves only the refusal itself to be compared. The
                                 // fill stops at SumBytes, so the guard still shows an overrun.
                                 const bool Taken =
                                     T.Compare.BlockRowSumsWords(WA.data(), WB.data(), Stride, Blocks, S);
                                 Out[0].Data()[0] = Taken;
                                 if (!Taken)
                                     for (int k = 1; k <= 4; ++k)
                                         std::fill(Out[k].Data(), Out[k].Data() + SumBytes, Sentinel);
                                 return true;
                             });
            }
        }
        for (const int Windows : Counts()) {
            // Sums as 12-bit samples' blocks give them: up to 16 samples, squares and products each.
            std::vector<int32_t> Above[4], Below[4];
            // The third bound is the largest: 2 * 16 * 4095 * 4095 = 536608800. A window joins two
            // neighbouring sums from each of two rows, and four times that bound is 2146435200,
            // still just below the 32-bit limit of 2147483647. Wider samples would not fit.
            const int32_t Largest[4] = {16 * 4095, 16 * 4095, 2 * 16 * 4095 * 4095, 16 * 4095 * 4095};
            for (int k = 0; k < 4; ++k)
                for (std::vector<int32_t> *Row : {&Above[k], &Below[k]}) {
                    // Neighbouring windows share a column of blocks, so 3 windows read 4 sums from
                    // each row.
                    Row->resize(size_t(Windows) + 1);
                    for (int32_t &Sum : *Row)
                        Sum = Extreme ? (Rng() % 2 ? Largest[k] : 0) : int32_t(Rng() % uint32_t(Largest[k] + 1));
                }
            const int32_t *const A[4] = {Above[0].data(), Above[1].data(), Above[2].data(), Above[3].data()};
            const int32_t *const B[4] = {Below[0].data(), Below[1].data(), Below[2].data(), Below[3].data()};
            // The doubles are compared byte for byte, with no tolerance. A level must therefore
            // round as the plain table does at every step; another order of additions or a fused
            // multiply-add can already change the last bit.
            CHECK_LEVELS(QString("SSIM of %1 windows").arg(Windows), {8 * size_t(Windows)},
                         [&](const KernelTable &T, std::vector<Output> &Out) {
                             T.Compare.WindowRowSSIM(A, B, Windows, 6.5025, 58.5225,
                                                     reinterpret_cast<double *>(Out[0].Data()));
                             return true;
                         });
        }
    }
}

void TestKernelTable::differenceBytes()
{
    for (const bool Extreme : {false, true})
        for (const int N : Counts()) {
            const std::vector<uint8_t> A = Samples(size_t(N), Extreme, Rng), B = Samples(size_t(N), Extreme, Rng);
            // A byte difference is at most 255. Times 128 it is 32640, which fits a signed 16-bit
            // lane; times 255 or 256 it is 65025 or 65280, which fits only an unsigned one.
            for (const int Gain : {1, 2, 3, 7, 64, 127, 128, 255, 256})
                CHECK_LEVELS(QString("difference of %1 at gain %2").arg(N).arg(Gain), {size_t(N)},
                             [&](const KernelTable &T, std::vector<Output> &Out) {
                                 T.DifferenceBytes(A.data(), B.data(), Out[0].Data(), N, Gain);
                                 return true;
                             });
        }
}

void TestKernelTable::streamedLines()
{
    for (const size_t Lines : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(64)}) {
        // The source is an ordinary vector with no promise of cache line alignment, whereas the
        // output starts on a cache line. The count passed is in lines of 64 bytes, not in bytes.
        const std::vector<uint8_t> From = Samples(64 * Lines, false, Rng);
        CHECK_LEVELS(QString("%1 lines").arg(Lines), {64 * Lines}, [&](const KernelTable &T, std::vector<Output> &Out) {
            T.StreamLines(Out[0].Data(), From.data(), Lines);
            return true;
        });
    }
}

void TestKernelTable::standardRows()
{
    for (const int Bits : {8, 10, 12, 16}) {
        // Built once per depth and shared by all tables, so a difference can only come from the
        // row kernels. Depth, matrix and range change together: limited range is tried at 8 bits,
        // full range at the others.
        const StandardColours C = MakeStandardColours(Bits == 8 ? BT709Limited : BT2020Full, Bits);
        const bool Words = Bits > 8;
        const int SampleBytes = Words ? 2 : 1;
        for (const bool Extreme : {false, true})
            for (const int N : Counts())
                for (const int Shift : {0, 1})
                    for (const int Rows : {1, 2}) {
                        // Rounds up when chroma is halved: 5 luma samples go with (5 + 1) >> 1 = 3
                        // chroma samples, and with shift 0 the count stays 5.
                        const int Chroma = (N + Shift) >> Shift;
                        // Words over their whole range: those past the depth read as its largest value.
                        const std::vector<uint8_t> Y0 = Samples(size_t(SampleBytes * N), Extreme, Rng);
                        const std::vector<uint8_t> Y1 = Samples(size_t(SampleBytes * N), Extreme, Rng);
                        const std::vector<uint8_t> U = Samples(size_t(SampleBytes * Chroma), Extreme, Rng);
                        const std::vector<uint8_t> V = Samples(size_t(SampleBytes * Chroma), Extreme, Rng);
                        // Round brackets on purpose: this is Rows outputs of 3 * N bytes each.
                        // Braces would make a list of the two numbers instead.
                        const std::vector<size_t> Sizes(size_t(Rows), 3 * size_t(N));
                        CHECK_LEVELS(QString("%1-bit standard rows of %2, shift %3, %4 rows")
                                         .arg(Bits)
                                         .arg(N)
                                         .arg(Shift)
                                         .arg(Rows),
                                     Sizes, [&](const KernelTable &T, std::vector<Output> &Out) {
                                         StandardRows In;
                                         In.Y[0] = Y0.data();
                                         In.Y[1] = Y1.data();
                                         In.U = U.data();
                                         In.V = V.data();
                                         // Only the outputs that exist are set. With one row, Y[1]
                                         // still points to samples, but there is no second output
                                         // to go with it.
                                         for (int r = 0; r < Rows; ++r)
                                             In.Out[r] = Out[size_t(r)].Data();
                                         In.Rows = Rows;
                                         In.N = N;
                                         In.Shift = Shift;
                                         In.Words = Words;
                                         T.StandardRow(C, In);
                                         return true;
                                     });
                    }
    }
}

namespace {

// The samples a classic form reads, and how the plain table makes 8-bit planes of them.
enum class BlockInput { Bytes, Words, Packed };

// Words matters only for word input and YFirst only for packed input; the other cases carry fixed
// values there. Packed cases always have a shift of 1.
struct BlockCase {
    BlockInput Input;
    WordForm Words;
    bool YFirst;
    int Shift;
    bool Streamed;
};

// Returns null when the table has no such form, and the caller then skips the case.
yuvkernels::BlockConverter FormOf(const yuvkernels::Kernel &K, const BlockCase &Case)
{
    using yuvkernels::BlockForms;
    const auto Pick = [&](const BlockForms &F) {
        return Case.Shift ? (Case.Streamed ? F.StreamedHalfChroma : F.HalfChroma)
                          : (Case.Streamed ? F.StreamedFullChroma : F.FullChroma);
    };
    switch (Case.Input) {
    case BlockInput::Bytes:
        // The byte forms are members of the kernel itself, so they are gathered into a BlockForms
        // for Pick to choose from. The braces fill it by position, so this order has to follow
        // that of its fields.
        return Pick({K.FullChroma, K.HalfChroma, K.StreamedFullChroma, K.StreamedHalfChroma});
    case BlockInput::Words:
        return Pick(K.Words[int(Case.Words)]);
    case BlockInput::Packed:
        return Case.YFirst ? (Case.Streamed ? K.StreamedPackedYUYV : K.PackedYUYV)
                           : (Case.Streamed ? K.StreamedPackedUYVY : K.PackedUYVY);
    }
    return nullptr;
}

} // namespace

// A form that reads words or packed groups must equal two plain steps in a row: unpacking to 8-bit
// planes, then converting those planes. Each case therefore keeps its samples twice, as the form
// reads them and as plain planes.
void TestKernelTable::classicBlocks()
{
    std::vector<BlockCase> Cases;
    for (const int Shift : {0, 1})
        for (const bool Streamed : {false, true}) {
            Cases.push_back({BlockInput::Bytes, WordForm::LE10, true, Shift, Streamed});
            for (int Form = 0; Form < WordFormCount; ++Form)
                Cases.push_back({BlockInput::Words, WordForm(Form), true, Shift, Streamed});
        }
    for (const bool YFirst : {true, false})
        for (const bool Streamed : {false, true})
            Cases.push_back({BlockInput::Packed, WordForm::LE10, YFirst, 1, Streamed});
    const yuvkernels::Kernel &Plain = PlainKernels().Classic;
    for (int Level = 0; Level <= int(DetectedCpuLevel()); ++Level) {
        const KernelTable &T = KernelsOf(CpuLevel(Level));
        for (const BlockCase &Case : Cases) {
            const yuvkernels::BlockConverter Convert = FormOf(T.Classic, Case);
            if (!Convert)
                continue;
            // Packed rows and full chroma hold one row per row of chroma.
            const int MaxRows = Case.Input == BlockInput::Packed || Case.Shift == 0 ? 1 : 2;
            for (const bool Extreme : {false, true})
                for (int Blocks = 1; Blocks <= 5; ++Blocks)
                    for (int Rows = 1; Rows <= MaxRows; ++Rows) {
                        // N is a whole number of blocks of the table under test, so the same case
                        // covers different widths at different levels. With blocks of 16 pixels, 3
                        // blocks are 48 luma and, at shift 1, 24 chroma samples.
                        const int N = Blocks * T.Classic.BlockPixels, Chroma = (N + Case.Shift) >> Case.Shift;
                        const int SampleBytes = Case.Input == BlockInput::Words ? 2 : 1;
                        // Packed rows: Y, U and V all point to the same groups.
                        const size_t LumaBytes = Case.Input == BlockInput::Packed ? 2 * size_t(N)
                                                                                   : size_t(SampleBytes * N);
                        // Packed input has no chroma planes: the 2 * N bytes of its row already
                        // hold N luma and N / 2 samples each of U and V.
                        const size_t ChromaBytes = Case.Input == BlockInput::Packed ? 0 : size_t(SampleBytes * Chroma);
                        std::vector<uint8_t> In[4];
                        for (std::vector<uint8_t> *Plane : {&In[0], &In[1]})
                            *Plane = Samples(LumaBytes, Extreme, Rng);
                        for (std::vector<uint8_t> *Plane : {&In[2], &In[3]})
                            *Plane = Samples(ChromaBytes, Extreme, Rng);
                        // The plain planes of 8-bit samples the form's samples stand for.
                        std::vector<uint8_t> Y[2], U(static_cast<size_t>(Chroma)), V(static_cast<size_t>(Chroma));
                        // Both luma rows are prepared even when one is converted, so the second
                        // pointer always leads to real samples. For packed input Y[0] is filled
                        // further down and Y[1] stays zero, which is never read as there is just
                        // one row.
                        for (int r = 0; r < 2; ++r) {
                            Y[r].resize(size_t(N));
                            if (Case.Input == BlockInput::Bytes)
                                Y[r] = In[r];
                            else if (Case.Input == BlockInput::Words)
                                PlainKernels().Unpack.NarrowWords(In[r].data(), N, Case.Words, Y[r].data());
                        }
                        if (Case.Input == BlockInput::Bytes) {
                            U = In[2];
                            V = In[3];
                        } else if (Case.Input == BlockInput::Words) {
                            PlainKernels().Unpack.NarrowWords(In[2].data(), Chroma, Case.Words, U.data());
                            PlainKernels().Unpack.NarrowWords(In[3].data(), Chroma, Case.Words, V.data());
                        } else {
                            // The count is in groups, and Chroma is exactly that: each group gives
                            // one U, one V and two luma samples, which fills the N samples of
                            // Y[0].
                            PlainKernels().Unpack.GatherPackedGroups(In[0].data(), Chroma, Case.YFirst, Y[0].data(),
                                                                     U.data(), V.data());
                        }
                        std::vector<Output> Expected, Got;
                        for (int r = 0; r < Rows; ++r) {
                            Expected.emplace_back(3 * size_t(N));
                            Got.emplace_back(3 * size_t(N));
                        }
                        const uint8_t *PlainY[2] = {Y[0].data(), Y[1].data()};
                        // With one row there is no second Output to point to, hence the null. The
                        // plain converter is given N / BlockPixels of its own blocks, so N must
                        // divide evenly by that size, or the last expected pixels would keep the
                        // sentinel.
                        uint8_t *PlainOut[2] = {Expected[0].Data(), Rows > 1 ? Expected[1].Data() : nullptr};
                        (Case.Shift ? Plain.HalfChroma : Plain.FullChroma)(PlainY, Rows, U.data(), V.data(),
                                                                           N / Plain.BlockPixels, PlainOut);
                        const uint8_t *FormY[2] = {In[0].data(), In[1].data()};
                        const bool Packed = Case.Input == BlockInput::Packed;
                        uint8_t *FormOut[2] = {Got[0].Data(), Rows > 1 ? Got[1].Data() : nullptr};
                        Convert(FormY, Rows, Packed ? In[0].data() : In[2].data(), Packed ? In[0].data() : In[3].data(),
                                Blocks, FormOut);
                        yuvkernels::StreamFence();
                        for (int r = 0; r < Rows; ++r) {
                            // The input number packs two values: 10 times the kind of input plus
                            // the word form, so 12 is word input in form 2.
                            const QString Where = QString("%1, input %2, shift %3, streamed %4, %5 blocks, row %6")
                                                      .arg(T.Name)
                                                      .arg(int(Case.Input) * 10 + int(Case.Words))
                                                      .arg(Case.Shift)
                                                      .arg(Case.Streamed)
                                                      .arg(Blocks)
                                                      .arg(r);
                            QVERIFY2(Got[size_t(r)].Guarded(), qPrintable(Where + " writes past its row"));
                            QVERIFY2(Got[size_t(r)].Written() == Expected[size_t(r)].Written(), qPrintable(Where));
                        }
                    }
        }
    }
}

// No application object is created, so nothing here may depend on an event loop or on
// QCoreApplication.
QTEST_APPLESS_MAIN(TestKernelTable)

#include "tst_kerneltable.moc"
