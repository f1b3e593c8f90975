// The checks of the program's window that the behaviour tests and each build's own cases share.
#pragma once

// Before Xlib's headers, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "menu_model.h"
#include "program_driver.h"

using menu_model::kQuitLabel;

// Long enough for a menu that would close by itself, or a program that would end, to do so.
constexpr double kSettleSeconds = 0.3;

// Up, pressed with the keyboard taken as the build's user takes it, ends the program with status 0
// while still held down, auto-repeat off: the program acts on the press, not on the release.
void expectEndsWithZeroAfterUp(ProgramDriver &driver, double seconds = kEndSeconds);
// Several frames as they come: each the model's cube at some step, in the cube's colours alone,
// within the window's bounds for it, and not all the same step; and it goes on turning.
void expectTheTurningCube(ProgramDriver &driver);
// Waits until the window is width x height and shows the model's cube drawn for that size.
bool waitForFrameAtSize(Window window, int width, int height, double seconds = kFrameSeconds);
// The menu opened where the gesture at (x, y) in the window was.
void expectMenuAt(ProgramDriver &driver, Window menu, int x, int y);
