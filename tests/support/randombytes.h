#pragma once

// Bytes of random values for a test's files, the same for the same seed.

#include <QByteArray>
#include <QRandomGenerator>

inline QByteArray RandomBytes(qsizetype Size, quint32 Seed)
{
    QByteArray Bytes(Size, Qt::Uninitialized);
    QRandomGenerator Random(Seed);
    for (char &Byte : Bytes)
        Byte = char(Random.bounded(256));
    return Bytes;
}
