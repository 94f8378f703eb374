#include "checksum/checksumlist.h"

#include "input/filepath.h"
#include "input/regularfile.h"

#include <QFile>

#include <climits>
#include <cstdio>
#include <new>

namespace {

// Longer than any line of a list: a framemd5 line of the largest frame number and size is
// under 100 bytes.
constexpr qint64 MaxLineBytes = 1024;

// Bytes of a line quoted in a message.
constexpr qsizetype MaxQuotedBytes = 40;

// The start of a line, as a message shows it: anything outside printable ASCII becomes '?'.
QString Shown(QByteArrayView Line)
{
    QByteArray Text;
    for (const char c : Line.first(std::min(Line.size(), MaxQuotedBytes)))
        Text += (c >= ' ' && c < 127) ? c : '?';
    return QStringLiteral("\"%1%2\"").arg(QString::fromLatin1(Text), Line.size() > MaxQuotedBytes ? QStringLiteral("...") : QString());
}

std::optional<int> WholeNumber(QByteArrayView Text)
{
    bool Ok = false;
    const int Value = Text.trimmed().toInt(&Ok);
    return Ok && Value >= 0 ? std::optional<int>(Value) : std::nullopt;
}

} // namespace

Result<void> ChecksumList::Add(QByteArrayView Line)
{
    if (Lines == INT_MAX)
        return Failure(QStringLiteral("the list goes on past line %1").arg(Lines));
    ++Lines;
    const QByteArrayView Text = Line.trimmed();
    // Before anything is passed over: a file read in lines of at most this length would
    // otherwise take the rest of a long line for the next.
    if (Line.size() > MaxLineBytes)
        return Failure(QStringLiteral("line %1 is too long to be a checksum: it starts %2").arg(Lines).arg(Shown(Text)));
    if (Text.isEmpty() || Text.startsWith('#'))
        return Done();
    ListedChecksum Entry;
    Entry.Line = Lines;
    std::optional<FrameDigest> Digest;
    if (Text.contains(',')) {
        // stream, dts, pts, duration, size, hash
        QList<QByteArrayView> Columns;
        for (qsizetype From = 0;;) {
            const qsizetype Comma = Text.indexOf(',', From);
            Columns << Text.sliced(From, (Comma < 0 ? Text.size() : Comma) - From).trimmed();
            if (Comma < 0)
                break;
            From = Comma + 1;
        }
        const std::optional<int> Stream = Columns.size() == 6 ? WholeNumber(Columns[0]) : std::nullopt;
        if (Stream && *Stream != 0)
            return Done();
        Entry.Bytes = Stream ? WholeNumber(Columns[4]) : std::nullopt;
        if (Entry.Bytes && WholeNumber(Columns[1]) && WholeNumber(Columns[2]) && WholeNumber(Columns[3]))
            Digest = DigestFromHex(Columns[5]);
    } else {
        Digest = DigestFromHex(Text);
    }
    if (!Digest)
        return Failure(QStringLiteral("line %1 is not a checksum: %2 is neither a framemd5 line nor an MD5 of 32 hex "
                                      "digits")
                           .arg(Lines)
                           .arg(Shown(Text)));
    Entry.Digest = *Digest;
    try {
        Listed.push_back(Entry);
    } catch (const std::bad_alloc &) {
        return Failure(QStringLiteral("there is not enough memory for the checksums past line %1").arg(Lines));
    }
    return Done();
}

Result<ChecksumList> ParseChecksumList(QByteArrayView Text)
{
    ChecksumList List;
    for (qsizetype From = 0; From < Text.size();) {
        qsizetype End = Text.indexOf('\n', From);
        End = End < 0 ? Text.size() : End + 1;
        if (const Result<void> Added = List.Add(Text.sliced(From, End - From)); !Added)
            return Failure(Added.Why());
        From = End;
    }
    return List;
}

Result<ChecksumList> ReadChecksumList(const QString &Path)
{
    // Asked first whether it is a regular file: opening a named pipe would wait for a writer.
    FILE *Opened = OpenRegularFile(PathToBytes(Path));
    QFile File;
    if (!Opened || !File.open(Opened, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (Opened)
            fclose(Opened);
        return Failure(QStringLiteral("%1 cannot be read").arg(ReadablePath(Path)));
    }
    ChecksumList List;
    while (!File.atEnd()) {
        const QByteArray Line = File.readLine(MaxLineBytes + 2);
        if (Line.isEmpty() && File.error() != QFileDevice::NoError)
            return Failure(QStringLiteral("%1 cannot be read").arg(ReadablePath(Path)));
        if (const Result<void> Added = List.Add(Line); !Added)
            return Failure(ReadablePath(Path) + QStringLiteral(", ") + Added.Why());
    }
    return List;
}
