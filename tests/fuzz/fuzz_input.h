#pragma once

// The fuzzer's bytes taken from the front as the choices of one run, the rest left as data.
// Past the end every choice reads as 0, so any input, even an empty one, is a whole run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *Data, size_t Size) : Data(Data), Size(Size) {}

    uint8_t TakeByte() { return Pos < Size ? Data[Pos++] : 0; }

    // Four bytes, little-endian, as a signed int: any value, 0 and negatives included.
    int32_t TakeInt()
    {
        uint32_t Value = 0;
        for (int Shift = 0; Shift < 32; Shift += 8)
            Value |= uint32_t(TakeByte()) << Shift;
        return static_cast<int32_t>(Value);
    }

    // 0..Count-1; Count is at least 1.
    int TakeBelow(int Count) { return int(TakeByte() % unsigned(Count)); }

    const uint8_t *Rest() const { return Data + Pos; }
    size_t RestSize() const { return Size - Pos; }

private:
    const uint8_t *Data;
    size_t Size;
    size_t Pos = 0;
};

// Stops the run with a message libFuzzer shows beside the input that broke an invariant.
#define FUZZ_CHECK(Condition)                                                              \
    do {                                                                                   \
        if (!(Condition)) {                                                                \
            fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #Condition); \
            abort();                                                                       \
        }                                                                                  \
    } while (0)
