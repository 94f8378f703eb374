#pragma once

struct StatedParams;

// The colour choice a file's statements make of Stored: a stated matrix or range replaces
// that part of it and the other part stays. With nothing stated Stored stays as it is, the
// classic formula included; with a part stated the classic formula counts as BT.601 full.
int ColoursWithStated(int Stored, const StatedParams &Stated);
