#pragma once

// Where a picture is drawn in the view: the GL raster position of its bottom-left
// corner (origin at the view's bottom-left, y growing upwards) and the pixel zoom.
// All sizes are in framebuffer pixels.
struct ViewPlacement {
    int X = 0;
    int Y = 0;
    float Zoom = 1.0f;
};

// The whole picture scaled by one factor, as large as fits undistorted, centred.
ViewPlacement FitPlacement(int ViewW, int ViewH, int W, int H);

// One screen pixel per picture pixel: centred when the picture is smaller than the view
// both ways (an odd pixel left over goes right and top), otherwise at the bottom-left corner.
ViewPlacement ActualSizePlacement(int ViewW, int ViewH, int W, int H);

// The first picture pixel shown along an axis at actual size, Shown pixels of Length
// (Shown <= Length): the pan offset held to where all of them lie inside the picture, so
// that no state the offset was left in, such as a device pixel ratio changed under it
// without a resize, can reach past the frame.
int BoundedPan(int Offset, int Shown, int Length);

// Centred at zoom 1 whatever its size; a position outside the view makes GL draw nothing.
ViewPlacement CentredPlacement(int ViewW, int ViewH, int W, int H);
