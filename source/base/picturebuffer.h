#pragma once

#include <cstddef>
#include <cstdlib>

// A block of bytes that grows to the largest picture asked of it and never shrinks, so
// going back to a smaller picture allocates nothing. Growing keeps the content, and a
// growth that cannot be had leaves the block as it was.
class PictureBuffer
{
public:
    PictureBuffer() = default;
    ~PictureBuffer() { std::free(Bytes); }
    PictureBuffer(const PictureBuffer &) = delete;
    PictureBuffer &operator=(const PictureBuffer &) = delete;

    // True when the block holds at least Size bytes, growing it if need be.
    bool Reserve(size_t Size)
    {
        if (Size <= Capacity)
            return true;
        void *Grown = std::realloc(Bytes, Size);
        if (!Grown)
            return false;
        Bytes = static_cast<unsigned char *>(Grown);
        Capacity = Size;
        return true;
    }

    unsigned char *Data() const { return Bytes; }
    size_t Size() const { return Capacity; }

private:
    unsigned char *Bytes = nullptr;
    size_t Capacity = 0;
};
