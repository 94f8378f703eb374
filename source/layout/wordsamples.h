#pragma once

#include "layout/yuvlayout.h"

#include <cstdint>
#include <optional>

// The forms of 16-bit words of samples that the conversion narrows to 8 bits as it reads
// them: little-endian with the value in the low 10, 12, 14 or 16 bits, or big-endian 10-bit.
// Each narrows as Narrowing says for its depth, so a word past the depth reads as 255.
enum class WordForm { LE10, LE12, LE14, LE16, BE10 };
constexpr int WordFormCount = 5;

constexpr int WordBits(WordForm F)
{
    return F == WordForm::LE12 ? 12 : F == WordForm::LE14 ? 14 : F == WordForm::LE16 ? 16 : 10;
}

constexpr bool WordSwapped(WordForm F)
{
    return F == WordForm::BE10;
}

// min(255, (w + Half) >> Shift) of the word's value, as every form's vector code computes it.
inline uint8_t NarrowWord(WordForm F, uint16_t Stored)
{
    const unsigned Value = WordSwapped(F) ? unsigned(Stored >> 8 | (Stored & 0xff) << 8) : Stored;
    return Narrowing(WordBits(F))(Value);
}

// The form in which a layout's words are read, if they are words. P010's words, their 10-bit
// value in the high bits, narrow exactly as 16-bit ones do: with w = 64a + b (b < 64),
// ((w >> 6) + 2) >> 2 = floor((a + 2) / 4) = floor((w + 128) / 256), and both clamp at 255.
inline std::optional<WordForm> WordFormOf(const LayoutInfo &Info)
{
    if (Info.Bits == 8 || !Info.SamplesStandAlone() || Info.IsRGB())
        return std::nullopt;
    if (Info.BigEndian)
        return Info.Bits == 10 ? std::optional<WordForm>(WordForm::BE10) : std::nullopt;
    if (Info.HighBits)
        return WordForm::LE16;
    switch (Info.Bits) {
    case 10:
        return WordForm::LE10;
    case 12:
        return WordForm::LE12;
    case 14:
        return WordForm::LE14;
    case 16:
        return WordForm::LE16;
    default:
        return std::nullopt;
    }
}
