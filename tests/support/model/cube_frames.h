// Which frame of the turning cube a picture of the window shows, by the independent model of the
// picture (cube_reference.h).
#pragma once

#include "cube_reference.h"
#include "picture.h"

// Frame n is drawn at xrot = 2n and yrot = 3n degrees, each taken modulo 360. Frames n and n + 180
// show the same picture: the later pose is the earlier one turned 180 degrees about Y, which maps
// the cube onto itself with every face's colour in place. So frames 0 to 179 show every picture.
constexpr int kDistinctFrames = 180;
Angles anglesOfFrame(long frame);

struct FrameMatch {
    int frame = -1;          // the frame whose picture it is; -1 for none
    FrameComparison closest; // otherwise, with the closest frame
};

// The frame whose model picture it is, pixel for pixel away from the model's edges; -1 for none.
int frameShown(const RgbPicture &picture);
// The same, and where it is none, how close the closest frame comes.
FrameMatch matchingFrame(const RgbPicture &picture);
