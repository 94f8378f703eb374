/*
 * Computes the MD5 of a frame and converts digests to and from hex text.
 */
#include "checksum/framedigest.h"

#include <algorithm>

FrameDigest FrameHasher::Digest(const unsigned char *pFrame, size_t Bytes)
{
    // Drops what the previous frame fed in, which would otherwise count towards this digest.
    Hash.reset();
    // addData takes a qsizetype's worth at a time; a frame is well below that.
    Hash.addData(QByteArrayView(pFrame, qsizetype(Bytes)));
    // A view into the hasher's own storage, so the bytes are copied out before the next reset.
    const QByteArrayView Result = Hash.resultView();
    FrameDigest Digest;
    std::copy_n(Result.data(), Digest.size(), Digest.begin());
    return Digest;
}

QByteArray HexOf(const FrameDigest &Digest)
{
    return QByteArray(reinterpret_cast<const char *>(Digest.data()), qsizetype(Digest.size())).toHex();
}

std::optional<FrameDigest> DigestFromHex(QByteArrayView Text)
{
    const auto Nibble = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        // Setting this bit turns 'A' (0x41) into 'a' (0x61), so one range test serves both cases.
        c = char(c | 0x20);
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    FrameDigest Digest;
    if (Text.size() != qsizetype(2 * Digest.size()))
        return std::nullopt;
    for (size_t i = 0; i < Digest.size(); ++i) {
        const int High = Nibble(Text[2 * i]), Low = Nibble(Text[2 * i + 1]);
        if (High < 0 || Low < 0)
            return std::nullopt;
        Digest[i] = static_cast<unsigned char>(High << 4 | Low);
    }
    return Digest;
}
