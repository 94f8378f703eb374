/*
 * Carries file names that may not be valid UTF-8 through QString. PathFromBytes decodes the valid
 * sequences and turns each other byte into one code unit from U+DC80 to U+DCFF; PathToBytes turns
 * units in that range back into bytes. Both use FirstKeptByte as the offset, so they must change
 * together.
 */
#include "input/filepath.h"

namespace {

constexpr char16_t FirstKeptByte = 0xDC80;
constexpr char16_t LastKeptByte = 0xDCFF;

bool IsKeptByte(QChar C)
{
    return C.unicode() >= FirstKeptByte && C.unicode() <= LastKeptByte;
}

// Length of the valid UTF-8 sequence at p (at most End - p bytes), 0 when there is none:
// no overlong forms, no surrogates, nothing past U+10FFFF.
int ValidSequenceLength(const unsigned char *p, const unsigned char *End, char32_t &Code)
{
    const unsigned char Lead = p[0];
    int Length;
    char32_t Min;
    if (Lead < 0x80) {
        Code = Lead;
        return 1;
    } else if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        Code = Lead & 0x1F;
        Min = 0x80;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Code = Lead & 0x0F;
        Min = 0x800;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Code = Lead & 0x07;
        Min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the following bytes are read. A name ending in E2 82 gives 0 here, and the
    // caller keeps the two bytes one by one as U+DCE2 and U+DC82.
    if (End - p < Length)
        return 0;
    for (int i = 1; i < Length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        Code = (Code << 6) | (p[i] & 0x3F);
    }
    // Min catches overlong forms the lead byte lets through: E0 80 80 decodes to 0, below 0x800.
    if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return 0;
    return Length;
}

} // namespace

QString PathFromBytes(const QByteArray &Name)
{
    QString Path;
    Path.reserve(Name.size());
    const auto *p = reinterpret_cast<const unsigned char *>(Name.constData());
    const unsigned char *End = p + Name.size();
    while (p < End) {
        char32_t Code = 0;
        const int Length = ValidSequenceLength(p, End, Code);
        if (Length == 0) {
            // Bytes below 0x80 always decode, so the subtraction cannot go negative; 0xFF becomes
            // U+DCFF.
            Path += QChar(char16_t(FirstKeptByte + (*p - 0x80)));
            ++p;
            continue;
        }
        const char32_t One[1] = {Code};
        Path += QString::fromUcs4(One, 1);
        p += Length;
    }
    return Path;
}

QByteArray PathToBytes(const QString &Path)
{
    QByteArray Name;
    Name.reserve(Path.size());
    qsizetype Start = 0;
    // Runs of ordinary characters go through UTF-8 whole; kept bytes go back as they were.
    for (qsizetype i = 0; i <= Path.size(); ++i) {
        if (i < Path.size() && !IsKeptByte(Path[i]))
            continue;
        // The extra pass at i == Path.size() writes out the last run and has no kept byte to add.
        Name += QStringView(Path).mid(Start, i - Start).toUtf8();
        if (i < Path.size())
            Name += char(0x80 + (Path[i].unicode() - FirstKeptByte));
        Start = i + 1;
    }
    return Name;
}

QString ReadablePath(const QString &Path)
{
    QString Readable = Path;
    for (QChar &C : Readable)
        if (IsKeptByte(C))
            C = QChar::ReplacementCharacter;
    // Which byte each mark stood for is lost, so this text cannot be turned back into the name.
    return Readable;
}
