// Where something is drawn in a picture: the box around every pixel that is not black.
#include <algorithm>

#include "picture.h"

DrawnBounds drawnBounds(const RgbPicture &picture)
{
    DrawnBounds bounds;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) != kBlack) {
                ++bounds.count;
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x);
                bounds.bottom = std::min(bounds.bottom, y);
                bounds.top = std::max(bounds.top, y);
            }
    return bounds;
}
