// The checks of the program's window and of its menu's pictures that the behaviour tests and each
// build's own cases share.
#pragma once

// Before Xlib's headers, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include <string>

#include "menu_model.h"
#include "program_driver.h"

using menu_model::kQuitLabel;

// Frames that the program draws after a gesture before the test looks at what it did: by the
// second it has handled the gesture, and a menu that would close by itself, or a program that
// would end, has done so.
constexpr int kSettleFrames = 2;

// Up, pressed with the keyboard taken as the build's user takes it, ends the program with status 0
// while still held down, auto-repeat off: the program acts on the press, not on the release.
void expectEndsWithZeroAfterUp(ProgramDriver &driver);
// Several frames, one after another: each the model's cube at some step, in the cube's colours
// alone, within the window's bounds for it, and not all the same step; and it goes on turning.
void expectTheTurningCube(ProgramDriver &driver);
// Waits until the window is width x height and shows the model's cube drawn for that size, as
// long as a frame of the pace may take.
::testing::AssertionResult waitForFrameAtSize(Window window, int width, int height, const Pace &pace);
// Waits until the program has drawn count new frames, each as long as one of its build may take:
// it still draws, and it has handled every gesture made before the wait, as the toolkit handles
// every pending event before it draws. The failure says how many came and how long it waited, or
// that the program ended.
::testing::AssertionResult drawsNewFrames(ProgramDriver &driver, int count = 1);
// The menu opened where the gesture at (x, y) in the window was.
void expectMenuAt(ProgramDriver &driver, Window menu, int x, int y);

bool samePicture(const RgbPicture &a, const RgbPicture &b);
// Two colours or more, each on a hundredth of the picture at least, as the entry's text and the
// menu's border are: a menu that the toolkit has not drawn yet shows the one colour beneath it,
// and one whose drawing was lost shows black, but for a stray pixel.
bool looksDrawn(const RgbPicture &picture);
// The picture in characters by brightness, rows from the top, for a failure to show.
std::string sketch(const RgbPicture &picture);
