// Finding a picture's frame: a coarse look at every frame, then the full comparison for the
// closest few.
#include "cube_frames.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// About this many samples a side in the coarse look.
constexpr int kSamplesPerSide = 40;
// The closest frames of the coarse look that get the full comparison: several, since some poses
// have a twin besides the one 180 frames on, and seen nearly face on a few frames differ only in
// slivers finer than the coarse look.
constexpr int kFullComparisons = 8;

struct Samples {
    int step = 1;
    std::vector<Rgb> colours; // frame by frame, each the model's colours at the samples
};

// The model's colours at the coarse look's samples of every frame, for one picture size: a wait
// looks at one picture after another of the same size, and the model's are worked out once.
const Samples &samplesAtSize(int width, int height)
{
    static std::map<std::pair<int, int>, Samples> bySize;
    Samples &samples = bySize[{width, height}];
    if (!samples.colours.empty())
        return samples;
    samples.step = std::max(1, std::min(width, height) / kSamplesPerSide);
    for (int frame = 0; frame < kDistinctFrames; ++frame) {
        const CubePose pose = cubePoseOf(anglesOfFrame(frame));
        for (int y = samples.step / 2; y < height; y += samples.step)
            for (int x = samples.step / 2; x < width; x += samples.step)
                samples.colours.push_back(referenceColourAt(pose, width, height, x + 0.5, y + 0.5));
    }
    return samples;
}

// The frames whose coarse look is closest to the picture, the closest first; none for an empty
// picture.
std::vector<int> closestFrames(const RgbPicture &picture)
{
    if (picture.width <= 0 || picture.height <= 0)
        return {};
    const Samples &samples = samplesAtSize(picture.width, picture.height);
    const std::size_t perFrame = samples.colours.size() / kDistinctFrames;
    std::vector<std::pair<int, int>> closest; // mismatching samples, frame
    for (int frame = 0; frame < kDistinctFrames; ++frame) {
        const Rgb *model = &samples.colours[frame * perFrame];
        int mismatches = 0;
        for (int y = samples.step / 2; y < picture.height; y += samples.step)
            for (int x = samples.step / 2; x < picture.width; x += samples.step)
                mismatches += *model++ != picture.at(x, y);
        closest.emplace_back(mismatches, frame);
    }
    std::sort(closest.begin(), closest.end());
    std::vector<int> frames;
    for (int i = 0; i < kFullComparisons; ++i)
        frames.push_back(closest[i].second);
    return frames;
}

// The first of the frames whose model picture the picture is, stopping at each frame's first
// mismatch; -1 for none.
int firstShown(const RgbPicture &picture, const std::vector<int> &frames)
{
    for (int frame : frames)
        if (compareWithReference(picture, anglesOfFrame(frame), 1).mismatches == 0)
            return frame;
    return -1;
}

} // namespace

Angles anglesOfFrame(long frame)
{
    // The angles of every frame are whole degrees, so the idle step's single precision holds them
    // exactly.
    return {static_cast<double>(2 * frame % 360), static_cast<double>(3 * frame % 360)};
}

int frameShown(const RgbPicture &picture) { return firstShown(picture, closestFrames(picture)); }

FrameMatch matchingFrame(const RgbPicture &picture)
{
    const std::vector<int> frames = closestFrames(picture);
    FrameMatch best;
    best.frame = firstShown(picture, frames);
    if (best.frame >= 0)
        return best;
    // None is the picture: which comes closest, for the failure's message.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameComparison comparison = compareWithReference(picture, anglesOfFrame(frames[i]));
        if (i == 0 || comparison.mismatches < best.closest.mismatches)
            best.closest = comparison;
    }
    return best;
}
