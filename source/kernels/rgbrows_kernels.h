#pragma once

// What the RGB row steps (KernelTable::RGB) take.
#include "layout/yuvlayout.h"

#include <cstdint>

// 0xff for a channel shown, 0 for one switched off.
struct ChannelKeep {
    uint8_t R, G, B;
};

// One row of a planar RGB layout, its channels' samples already in R, G, B order.
struct RGBPlaneRows {
    const uint8_t *R, *G, *B;
};
