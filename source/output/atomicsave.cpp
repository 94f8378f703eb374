#include "output/atomicsave.h"

#include <QFileInfo>
#include <QSaveFile>

AtomicSaveResult SaveAtomically(const QString &Path, const QByteArray &Bytes)
{
    const QFileInfo Target(Path);
    if (Target.exists() && !Target.isFile())
        return AtomicSaveResult::OpenFailed;

    // The temporary file beside the target replaces it only on commit; dropping the
    // QSaveFile without a commit removes the temporary file.
    QSaveFile File(Path);
    File.setDirectWriteFallback(true);
    if (!File.open(QIODevice::WriteOnly))
        return AtomicSaveResult::OpenFailed;
    if (File.write(Bytes) != Bytes.size() || !File.commit())
        return AtomicSaveResult::WriteFailed;
    return AtomicSaveResult::Saved;
}
