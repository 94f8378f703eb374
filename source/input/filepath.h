#pragma once

#include <QByteArray>
#include <QString>

// File names on Linux are bytes, mostly but not always UTF-8. A path is held as a QString
// in which every byte that is not part of valid UTF-8 stands as the lone low surrogate
// U+DC80 + (byte - 0x80), which valid UTF-8 never decodes to, so the bytes come back
// unchanged however the name was encoded.
QString PathFromBytes(const QByteArray &Name);
QByteArray PathToBytes(const QString &Path);

// The path for people to read: each byte kept that way shows as U+FFFD.
QString ReadablePath(const QString &Path);
