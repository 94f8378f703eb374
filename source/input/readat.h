#pragma once

#include <cstddef>
#include <cstdint>

// Reads up to Size bytes of a file at Offset, without moving its position; fewer only at
// the end of the file or on an error.
size_t ReadAt(int Descriptor, void *Buffer, size_t Size, int64_t Offset);
