// The cube's outline in a window picture, checked against the camera model.
#include "cube_outline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera_model.h"
#include "cube_model.h"

void expectCubeFitsTheWindow(const RgbPicture &picture)
{
    // A pixel and a half for the rasterized edge.
    constexpr double kEdgePixels = 1.5;
    const double smallest = camera_model::sphereOutlineRadiusPixels(cube_model::kHalfEdge, picture.height);
    const double largest =
        camera_model::sphereOutlineRadiusPixels(cube_model::kHalfEdge * std::sqrt(3.0), picture.height);
    const DrawnBounds box = drawnBounds(picture);
    ASSERT_GE(box.right, 0) << "nothing drawn";
    const double cx = picture.width / 2.0, cy = picture.height / 2.0;
    for (double half : {cx - box.left, box.right + 1 - cx, cy - box.bottom, box.top + 1 - cy}) {
        EXPECT_GE(half, smallest - kEdgePixels);
        EXPECT_LE(half, largest + kEdgePixels);
    }
}
