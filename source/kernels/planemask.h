#pragma once

// Which planes take part in the conversion; a switched-off plane reads as a constant
// (Y = 100, U = V = 128).
struct PlaneMask {
    bool Y = true;
    bool U = true;
    bool V = true;
};
