#pragma once

#include <QByteArray>
#include <QString>

enum class AtomicSaveResult { Saved, OpenFailed, WriteFailed };

// Writes Bytes to Path atomically: the name gets the whole file or, on any failure, keeps
// what it had. A path that exists but is not a regular file is refused (OpenFailed): the
// new file would take the place of the device or pipe of that name. In a folder where no
// file may be created an existing target is written in place, which is then the only way
// to save.
AtomicSaveResult SaveAtomically(const QString &Path, const QByteArray &Bytes);
