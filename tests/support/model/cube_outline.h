// Where the cube may lie in a picture of the program's window, as the camera model predicts.
#pragma once

#include "picture.h"

// The cube always covers the projection of its inscribed sphere and never leaves that of its
// circumscribed one, both centred in the window and scaled by its height alone: checks each
// half-extent of what is drawn about the centre against the two.
void expectCubeFitsTheWindow(const RgbPicture &picture);
