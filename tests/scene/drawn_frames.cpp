// The model's check of drawn frames, and the files that hand them from one build to another.
#include "drawn_frames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "camera_reference.h"
#include "cube_frames.h"
#include "cube_reference.h"

namespace {

// The list of frames, written after their pictures: once it is there, they all are.
std::string listPath(const std::string &folder) { return folder + "/frames.txt"; }

// The index is the frame's place in the list, not its n; readFrames finds the same name again by
// counting the lines it has read.
std::string picturePath(const std::string &folder, std::size_t index)
{
    return folder + "/frame-" + std::to_string(index) + ".png";
}

// ASSERT_TRUE returns at the first picture that cannot be written, which leaves the list
// unwritten.
void writeFrames(const std::vector<DrawnFrame> &frames, const std::string &folder)
{
    std::ostringstream list;
    // Applies to n as well as to the bits: n = 100 is written as 64, so readFrames must read in
    // hex too.
    list << std::hex;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(writePng(frames[i].picture, picturePath(folder, i).c_str())) << picturePath(folder, i);
        list << frames[i].n;
        for (float element : frames[i].modelView)
            list << ' ' << camera_reference::bitsOf(element);
        list << '\n';
    }
    std::ofstream file(listPath(folder));
    file << list.str();
    // Closing flushes what is still buffered, so that a write failing only then shows in the check
    // below.
    file.close();
    ASSERT_TRUE(file) << "cannot write " << listPath(folder);
}

} // namespace

void expectTheModelsFrames(const std::vector<DrawnFrame> &frames)
{
    for (const DrawnFrame &frame : frames) {
        const Angles angles = anglesOfFrame(frame.n);
        SCOPED_TRACE(::testing::Message()
                     << "n = " << frame.n << " (" << angles.xrot << ", " << angles.yrot << ")");
        const Matrix expected = referenceModelView(angles);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(frame.modelView[i], expected[i], 1e-5) << "index " << i;
        const FrameComparison comparison = compareWithReference(frame.picture, angles);
        EXPECT_EQ(comparison.mismatches, 0) << comparison;
    }
}

void checkWithTheModel(const std::vector<DrawnFrame> &frames)
{
    // With a folder named, passing here says only that the files were written; the comparison is
    // left to whoever reads them.
    if (const char *folder = std::getenv(kFramesFolderVariable))
        writeFrames(frames, folder);
    else
        expectTheModelsFrames(frames);
}

// The checks are EXPECTs because gtest's ASSERTs need a function returning void.
std::vector<DrawnFrame> readFrames(const std::string &folder)
{
    std::vector<DrawnFrame> frames;
    std::ifstream list(listPath(folder));
    EXPECT_TRUE(list) << "no frames were handed over: " << listPath(folder) << " is missing";
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        words >> std::hex;
        DrawnFrame frame;
        words >> frame.n;
        for (float &element : frame.modelView) {
            // Once words has failed, >> leaves bits as it is, so the elements missing from a short
            // line become zero bits.
            camera_reference::Bits bits = 0;
            words >> bits;
            element = camera_reference::fromBits(bits);
        }
        std::string rest;
        // The line must hold n and the whole matrix and nothing after: words is tested first,
        // since reading rest is meant to fail.
        EXPECT_TRUE(words && !(words >> rest)) << "in " << listPath(folder) << ": " << line;
        const std::string picture = picturePath(folder, frames.size());
        EXPECT_TRUE(readPng(picture.c_str(), &frame.picture)) << "cannot read " << picture;
        // Added even when a check above failed, which keeps the next line's index in step with its
        // picture.
        frames.push_back(frame);
    }
    return frames;
}
