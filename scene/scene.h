// The cube scene: geometry, rotation angles, one-time render state, frame drawing and animation.
#pragma once

constexpr int kCubeVertexCount = 24;

// Six faces of four vertices each, every face a triangle strip wound counter-clockwise seen from
// outside: faces 0 and 1 on Z, 2 and 3 on X, 4 and 5 on Y.
extern const float CubeVertices[kCubeVertexCount][3];

// Rotation about X and Y in degrees; always in [0, 360).
extern float xrot;
extern float yrot;

// Render state for the whole run; needs the window's GL context current.
void init();

// Display callback: draws one frame and presents it.
void display();

// Idle callback: advances the rotation by one step and asks for a redraw.
void idle();
