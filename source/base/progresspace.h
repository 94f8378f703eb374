#pragma once

#include <QElapsedTimer>

// When a long run over a file tells its progress: a few times a second, often enough to
// see it move, seldom enough to cost nothing.
class ProgressPace
{
public:
    ProgressPace() { Since.start(); }

    // Whether progress is due now; when it is, the next is due an interval later.
    bool Due()
    {
        if (Since.elapsed() < Interval)
            return false;
        Since.restart();
        return true;
    }

private:
    static constexpr int Interval = 100; // milliseconds
    QElapsedTimer Since;
};
