// The scene drawn in the current GL context as the program draws it in a window of that size:
// for quobix-render, the scene tests and the benchmark alike.
#pragma once

// Starts the scene as the program does in a width x height window: both angles 0, init, reshape.
void setUpScene(int width, int height);

// Frame n of the scene: set up afresh, n idle steps, then display.
void drawSceneFrame(int width, int height, long frame);
