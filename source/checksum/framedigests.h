#pragma once

#include "base/result.h"
#include "checksum/framedigest.h"
#include "input/frameinput.h"

#include <functional>

// Takes the digest of each frame, in frame order, on the caller's thread.
using DigestTaker = std::function<void(int Frame, const FrameDigest &Digest)>;

// Hashes frames 0 to Count - 1 of Input, each FrameBytes bytes, on up to Threads threads
// (fewer where memory for their frames cannot be had), reading them side by side with
// Input.Read, which must allow that (a file's does). Fails, at the first frame that could
// not be read whole and after the digests of those before it, or for want of memory.
Result<void> DigestFrames(FrameInput &Input, int FrameBytes, int Count, int Threads, const DigestTaker &Take);
