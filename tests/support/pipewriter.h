#pragma once

// A writer at the other end of a pipe, as a decoder would be: it writes its pieces from a
// thread of its own, pausing between them where told, then closes the pipe.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

class PipeWriter
{
public:
    struct Piece {
        QByteArray Bytes;
        // Waited before the bytes are written.
        int PauseMs = 0;
    };

    // Writes into the named pipe at Path, which it opens for writing (waiting for a reader).
    PipeWriter(const QString &Path, QList<Piece> Pieces)
        : Pieces(std::move(Pieces))
        , Thread([this, Name = QFile::encodeName(Path)] { Write(open(Name.constData(), O_WRONLY | O_CLOEXEC)); })
    {
    }

    // Writes into Descriptor, the write end of a pipe.
    PipeWriter(int Descriptor, QList<Piece> Pieces)
        : Pieces(std::move(Pieces))
        , Thread([this, Descriptor] { Write(Descriptor); })
    {
    }

    ~PipeWriter() { Thread.join(); }
    PipeWriter(const PipeWriter &) = delete;
    PipeWriter &operator=(const PipeWriter &) = delete;

    // True while the writer waits before a piece.
    bool Pausing() const { return InPause; }
    bool Done() const { return Finished; }

private:
    void Write(int Descriptor)
    {
        // A reader that closes early must not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        for (const Piece &Next : Pieces) {
            InPause = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(Next.PauseMs));
            InPause = false;
            for (qsizetype Written = 0; Descriptor >= 0 && Written < Next.Bytes.size();) {
                const ssize_t n = write(Descriptor, Next.Bytes.constData() + Written, size_t(Next.Bytes.size() - Written));
                if (n <= 0)
                    break;
                Written += n;
            }
        }
        if (Descriptor >= 0)
            close(Descriptor);
        Finished = true;
    }

    QList<Piece> Pieces;
    std::atomic<bool> InPause{false};
    std::atomic<bool> Finished{false};
    std::thread Thread;
};
