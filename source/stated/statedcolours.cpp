/*
 * Rebuilds the choice from its matrix and range; the early return spares the classic formula that
 * round trip.
 */
#include "stated/statedcolours.h"

#include "stated/filenameparams.h"

int ColoursWithStated(int Stored, const StatedParams &Stated)
{
    if (!Stated.Matrix && !Stated.Range)
        return Stored;
    return ColoursOf(Stated.Matrix.value_or(MatrixOf(Stored)), Stated.Range.value_or(RangeOf(Stored)));
}
