// The committed pictures, the README's screenshot and the installed icons, are what quobix-render
// draws now with the arguments that data/CMakeLists.txt lists for them; the icons keep the scene's
// transparent background, with smooth edges and faces of unmixed colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "committed_pictures.h"
#include "cube_model.h"
#include "picture.h"
#include "render_run.h"
#include "source_tree.h"

namespace {

const char kScreenshot[] = "docs/screenshot.png";
const char kIconFolder[] = "data/icons/";

bool isIcon(const CommittedPicture &picture) { return picture.path.rfind(kIconFolder, 0) == 0; }

std::vector<CommittedPicture> icons()
{
    std::vector<CommittedPicture> found;
    std::copy_if(kCommittedPictures.begin(), kCommittedPictures.end(), std::back_inserter(found), isIcon);
    return found;
}

std::string sourcePath(const std::string &path) { return std::string(kSourceDir) + "/" + path; }

// Renders the picture anew and compares it, pixel for pixel (alpha too, for RGBA), with the file.
template <typename Pixel>
void expectRenderedAnew(const CommittedPicture &picture)
{
    SCOPED_TRACE(picture.path);
    ScratchFolder scratch;
    const std::string fresh = scratch.file("fresh.png");
    std::vector<std::string> arguments = picture.arguments;
    std::replace(arguments.begin(), arguments.end(), std::string("OUTPUT"), fresh);
    const RenderRun run = runQuobixRender(arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    Picture<Pixel> committed, drawn;
    ASSERT_TRUE(readPng(sourcePath(picture.path).c_str(), &committed))
        << "missing, or not of the expected kind";
    ASSERT_TRUE(readPng(fresh.c_str(), &drawn));
    ASSERT_EQ(committed.width, drawn.width);
    ASSERT_EQ(committed.height, drawn.height);
    EXPECT_TRUE(committed.pixels == drawn.pixels) << "rendered anew, the picture differs";
}

// The screenshot in RGB, the icons in RGBA with their transparency.
TEST(CommittedPictures, TheCommittedPicturesAreWhatTheSceneDrawsNow)
{
    bool screenshot = false;
    for (const CommittedPicture &picture : kCommittedPictures) {
        screenshot = screenshot || picture.path == kScreenshot;
        if (isIcon(picture))
            expectRenderedAnew<Rgba>(picture);
        else
            expectRenderedAnew<Rgb>(picture);
    }
    EXPECT_TRUE(screenshot) << kScreenshot << " is not among the committed pictures";
}

TEST(CommittedPictures, EveryIconInTheSourceTreeIsChecked)
{
    std::set<std::string> committed, checked;
    for (const auto &entry : std::filesystem::directory_iterator(sourcePath(kIconFolder)))
        committed.insert(kIconFolder + entry.path().filename().string());
    for (const CommittedPicture &icon : icons())
        checked.insert(icon.path);
    EXPECT_EQ(committed, checked);
}

bool isFaceColour(const Rgba &pixel) { return cube_model::isFaceColour({pixel.r, pixel.g, pixel.b}); }

// Opaque, and so are its eight neighbours: away from the cube's outline.
bool isInside(const RgbaPicture &picture, int x, int y)
{
    for (int neighbourY = y - 1; neighbourY <= y + 1; ++neighbourY)
        for (int neighbourX = x - 1; neighbourX <= x + 1; ++neighbourX)
            if (neighbourX < 0 || neighbourY < 0 || neighbourX >= picture.width ||
                neighbourY >= picture.height || picture.at(neighbourX, neighbourY).a != 255)
                return false;
    return true;
}

// How many face colours there are, unmixed, within reach of x, y (across and up or down).
int faceColoursNear(const RgbaPicture &picture, int x, int y, int reach)
{
    std::set<std::tuple<int, int, int>> colours;
    for (int nearY = std::max(y - reach, 0); nearY <= std::min(y + reach, picture.height - 1); ++nearY)
        for (int nearX = std::max(x - reach, 0); nearX <= std::min(x + reach, picture.width - 1); ++nearX) {
            const Rgba pixel = picture.at(nearX, nearY);
            if (pixel.a != 0 && isFaceColour(pixel))
                colours.insert({pixel.r, pixel.g, pixel.b});
        }
    return static_cast<int>(colours.size());
}

// A transparent background, and a cube that fills most of the picture, all of it within: at the
// picture's edges it covers pixels in part at most. Its outline is smooth: partly transparent pixels all
// along it (a convex shape's outline is at least twice its extent), and few steps from opaque straight to
// clear.
TEST(CommittedPictures, TheIconsAreACubeWithASmoothOutlineOnNothing)
{
    for (const CommittedPicture &icon : icons()) {
        SCOPED_TRACE(icon.path);
        RgbaPicture picture;
        ASSERT_TRUE(readPng(sourcePath(icon.path).c_str(), &picture));
        int left = picture.width, right = -1, bottom = picture.height, top = -1;
        int partlyTransparent = 0, hardSteps = 0, opaqueAtTheEdges = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Rgba pixel = picture.at(x, y);
                if (x + 1 < picture.width)
                    hardSteps += std::abs(pixel.a - picture.at(x + 1, y).a) == 255;
                if (y + 1 < picture.height)
                    hardSteps += std::abs(pixel.a - picture.at(x, y + 1).a) == 255;
                if (pixel.a == 0) {
                    ASSERT_EQ(pixel, (Rgba{0, 0, 0, 0})) << "at " << x << ", " << y;
                    continue;
                }
                partlyTransparent += pixel.a != 255;
                opaqueAtTheEdges +=
                    pixel.a == 255 && (x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1);
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        ASSERT_GE(right, 0) << "nothing is drawn";
        EXPECT_EQ(opaqueAtTheEdges, 0);
        const int extent = std::max(right - left, top - bottom) + 1;
        EXPECT_GE(extent, picture.height * 85 / 100);
        EXPECT_GE(partlyTransparent, 2 * extent) << "a hard outline";
        EXPECT_LE(hardSteps * 10, partlyTransparent) << hardSteps << " steps from opaque to clear";
    }
}

// The three faces in view keep their own colours unmixed inside: a pixel of mixed colour away from
// the outline lies where two faces meet.
TEST(CommittedPictures, TheIconsFacesKeepTheirColoursInside)
{
    for (const CommittedPicture &icon : icons()) {
        SCOPED_TRACE(icon.path);
        RgbaPicture picture;
        ASSERT_TRUE(readPng(sourcePath(icon.path).c_str(), &picture));
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (isInside(picture, x, y) && !isFaceColour(picture.at(x, y))) {
                    ASSERT_GE(faceColoursNear(picture, x, y, 2), 2) << "a mixed colour at " << x << ", " << y;
                }
        EXPECT_EQ(faceColoursNear(picture, 0, 0, std::max(picture.width, picture.height)), 3);
    }
}

} // namespace
