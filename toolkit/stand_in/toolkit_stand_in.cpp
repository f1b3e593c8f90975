// Stand-ins for glutSwapBuffers and glutPostRedisplay where no toolkit window exists.
#include "toolkit_api.h"
#include "toolkit_stand_in.h"

int swapBuffersCalls = 0;
int postRedisplayCalls = 0;

extern "C" void glutSwapBuffers(void) { ++swapBuffersCalls; }
extern "C" void glutPostRedisplay(void) { ++postRedisplayCalls; }
