// Counts of the two toolkit calls the scene makes, which offscreen tests stand in for.
#pragma once

extern int swapBuffersCalls;
extern int postRedisplayCalls;
