// Finding a picture's frame: a coarse look at every frame, then the full comparison for the
// closest few.
#include "cube_frames.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// About this many samples a side in the coarse look.
constexpr int kSamplesPerSide = 40;
// The closest frames of the coarse look that get the full comparison: several, since some poses
// have a twin besides the one 180 frames on, and seen nearly face on a few frames differ only in
// slivers finer than the coarse look.
constexpr int kFullComparisons = 8;

int mismatchingSamples(const RgbPicture &picture, int frame)
{
    const int step = std::max(1, std::min(picture.width, picture.height) / kSamplesPerSide);
    const CubePose pose = cubePoseOf(anglesOfFrame(frame));
    int mismatches = 0;
    for (int y = step / 2; y < picture.height; y += step)
        for (int x = step / 2; x < picture.width; x += step)
            if (referenceColourAt(pose, picture.width, picture.height, x + 0.5, y + 0.5) !=
                picture.at(x, y))
                ++mismatches;
    return mismatches;
}

} // namespace

Angles anglesOfFrame(long frame)
{
    // The angles of every frame are whole degrees, so the idle step's single precision holds them
    // exactly.
    return {static_cast<double>(2 * frame % 360), static_cast<double>(3 * frame % 360)};
}

FrameMatch matchingFrame(const RgbPicture &picture)
{
    std::vector<std::pair<int, int>> closest; // mismatching samples, frame
    for (int frame = 0; frame < kDistinctFrames; ++frame)
        closest.emplace_back(mismatchingSamples(picture, frame), frame);
    std::sort(closest.begin(), closest.end());
    FrameMatch best;
    for (int i = 0; i < kFullComparisons; ++i) {
        const int frame = closest[i].second;
        const FrameComparison comparison = compareWithReference(picture, anglesOfFrame(frame));
        if (comparison.mismatches == 0)
            return {frame, comparison};
        if (i == 0 || comparison.mismatches < best.closest.mismatches)
            best.closest = comparison;
    }
    return best;
}
