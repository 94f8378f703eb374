#pragma once

// Whether the RGB picture of a W x H frame is written around the caches; such a picture
// needs FinishStreamedRows once all its rows are converted.
bool StreamsRGBFrame(int W, int H);
void FinishStreamedRows();
