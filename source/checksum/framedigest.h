#pragma once

#include <QByteArray>
#include <QCryptographicHash>

#include <array>
#include <cstddef>
#include <optional>

// The MD5 of one frame's bytes, as they stand in the file.
using FrameDigest = std::array<unsigned char, 16>;

// Hashes frames one after another with no allocation per frame. One per thread.
class FrameHasher
{
public:
    FrameDigest Digest(const unsigned char *pFrame, size_t Bytes);

private:
    QCryptographicHash Hash{QCryptographicHash::Md5};
};

// The 32 lower-case hex digits md5sum and framemd5 write.
QByteArray HexOf(const FrameDigest &Digest);

// A digest from exactly 32 hex digits, either case; none for anything else.
std::optional<FrameDigest> DigestFromHex(QByteArrayView Text);
