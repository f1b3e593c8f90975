// Pictures drawn at a multiple of their size made smooth at their own: each pixel the exact
// average of the block of samples it covers, in whole numbers, so the same bytes on every machine.
#pragma once

#include "picture.h"

// One pixel for each factor x factor block of samples (the sizes a multiple of factor). RGB
// averages each channel; RGBA averages the alpha and weighs each colour by it, so that an edge
// half over nothing is the face's own colour, half transparent, and not darkened by the clear.
RgbPicture averageBlocks(const RgbPicture &samples, int factor);
RgbaPicture averageBlocks(const RgbaPicture &samples, int factor);
