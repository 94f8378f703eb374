// The checksum list reader on any text: the input is the list's bytes. What it accepts it
// found on the lines it names, and writing it again as framemd5 lines reads back the same.

#include "fuzz_input.h"

#include "checksum/checksumlist.h"
#include "checksum/framemd5text.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray Text = QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const QList<QByteArray> Lines = Text.split('\n');
    const Result<ChecksumList> List = ParseChecksumList(Text);
    if (!List) {
        // One line, naming a line of the text.
        static const QRegularExpression Named(QStringLiteral("^line ([0-9]+) is (not a checksum|too long)"));
        const QRegularExpressionMatch Match = Named.match(List.Why());
        FUZZ_CHECK(Match.hasMatch() && !List.Why().contains(QLatin1Char('\n')));
        FUZZ_CHECK(Match.captured(1).toInt() >= 1 && Match.captured(1).toInt() <= Lines.size());
        return 0;
    }
    QByteArray Again = FrameMD5Header({1, 25}, 1, 1, {0, 1});
    int Previous = 0;
    for (const ListedChecksum &Listed : List->Frames()) {
        FUZZ_CHECK(Listed.Line > Previous && Listed.Line <= Lines.size());
        Previous = Listed.Line;
        FUZZ_CHECK(Lines[Listed.Line - 1].toLower().contains(HexOf(Listed.Digest)));
        FUZZ_CHECK(!Listed.Bytes || *Listed.Bytes >= 0);
        Again += FrameMD5Line(0, Listed.Bytes.value_or(0), Listed.Digest);
    }
    const Result<ChecksumList> Reread = ParseChecksumList(Again);
    FUZZ_CHECK(Reread && Reread->Frames().size() == List->Frames().size());
    for (size_t i = 0; i < List->Frames().size(); ++i)
        FUZZ_CHECK(Reread->Frames()[i].Digest == List->Frames()[i].Digest);
    return 0;
}
