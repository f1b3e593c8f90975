// The committed pictures, the README's screenshot and the installed icons, are what quobix-render
// draws now with the commands that made them; the icons keep the scene's transparent background.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "picture.h"
#include "render_run.h"

namespace {

struct CommittedPicture {
    std::string path; // in the source tree
    std::vector<std::string> options;
    int size, frame;
};

const std::vector<std::string> kIconOptions = {"--alpha", "--fill", "90"};
const CommittedPicture kScreenshot = {"docs/screenshot.png", {}, 400, 20};
const std::vector<CommittedPicture> kIcons = {{"data/icons/quobix-16.png", kIconOptions, 16, 16},
                                              {"data/icons/quobix-32.png", kIconOptions, 32, 16},
                                              {"data/icons/quobix-48.png", kIconOptions, 48, 16},
                                              {"data/icons/quobix-64.png", kIconOptions, 64, 16},
                                              {"data/icons/quobix-128.png", kIconOptions, 128, 16},
                                              {"data/icons/quobix-256.png", kIconOptions, 256, 16}};

std::string sourcePath(const std::string &path) { return std::string(QUOBIX_SOURCE_DIR) + "/" + path; }

// Renders the picture anew and compares it, pixel for pixel (alpha too, for RGBA), with the file.
template <typename Pixel>
void expectRenderedAnew(const CommittedPicture &picture)
{
    SCOPED_TRACE(picture.path);
    ScratchFolder scratch;
    const std::string fresh = scratch.file("fresh.png");
    std::vector<std::string> arguments = picture.options;
    arguments.insert(arguments.end(), {fresh, std::to_string(picture.size), std::to_string(picture.size),
                                       std::to_string(picture.frame)});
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

TEST(CommittedPictures, TheCommittedPicturesAreWhatTheSceneDrawsNow)
{
    expectRenderedAnew<Rgb>(kScreenshot);
    for (const CommittedPicture &icon : kIcons)
        expectRenderedAnew<Rgba>(icon);
}

TEST(CommittedPictures, EveryIconInTheSourceTreeIsChecked)
{
    std::set<std::string> committed, checked;
    for (const auto &entry : std::filesystem::directory_iterator(sourcePath("data/icons")))
        committed.insert("data/icons/" + entry.path().filename().string());
    for (const CommittedPicture &icon : kIcons)
        checked.insert(icon.path);
    EXPECT_EQ(committed, checked);
}

// A transparent background, and a cube that fills most of the picture without touching its edges.
TEST(CommittedPictures, TheIconsAreTheCubeOnNothing)
{
    for (const CommittedPicture &icon : kIcons) {
        SCOPED_TRACE(icon.path);
        RgbaPicture picture;
        ASSERT_TRUE(readPng(sourcePath(icon.path).c_str(), &picture));
        int left = picture.width, right = -1, bottom = picture.height, top = -1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Rgba pixel = picture.at(x, y);
                ASSERT_TRUE(pixel.a == 0 || pixel.a == 255) << "at " << x << ", " << y;
                if (pixel.a == 0) {
                    ASSERT_EQ(pixel, (Rgba{0, 0, 0, 0})) << "at " << x << ", " << y;
                    continue;
                }
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        ASSERT_GE(right, 0) << "nothing is drawn";
        EXPECT_GT(left, 0);
        EXPECT_GT(bottom, 0);
        EXPECT_LT(right, picture.width - 1);
        EXPECT_LT(top, picture.height - 1);
        EXPECT_GE(std::max(right - left, top - bottom) + 1, picture.height * 85 / 100);
    }
}

} // namespace
