// Frames a scene test drew, with the matrix each was drawn with, and the model's check of them: made
// where the test runs, or, for a build on an emulator, handed over to the machine's build, which
// makes it at its own speed.
#pragma once

#include <string>
#include <vector>

#include "matrix.h"
#include "picture.h"

struct DrawnFrame {
    long n = 0;         // the idle calls before it
    Matrix modelView{}; // GL's, read back once it was drawn
    RgbPicture picture;
};

// The idle calls before each frame that AfterNIdleCallsTheFrameIsTheCubeTurnedBy2nAnd3n draws.
inline const std::vector<long> kIdleCallsBeforeEachFrame = {1,   7,   15,  30,  45,  61,
                                                            100, 119, 180, 240, 359, 1000};

// Where this names a folder, checkWithTheModel hands the frames over to it instead.
constexpr char kFramesFolderVariable[] = "QUOBIX_FRAMES_FOR_THE_MODEL";

// Each frame's model-view matrix within 1e-5 of the model's, and its picture the model's, pixel for
// pixel away from the edges.
void expectTheModelsFrames(const std::vector<DrawnFrame> &frames);

// expectTheModelsFrames here, or, where kFramesFolderVariable names a folder, the frames written
// there for readFrames: each as a PNG file, their numbers and matrices (to the bit) in a list.
void checkWithTheModel(const std::vector<DrawnFrame> &frames);

// The frames handed over to folder, in their order; fails the test and gives what it read when a
// file is missing or cannot be read.
std::vector<DrawnFrame> readFrames(const std::string &folder);
