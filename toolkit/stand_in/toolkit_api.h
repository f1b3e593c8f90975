// The toolkit as the scene sees it where no window exists: the two presentation calls it makes,
// which the stand-in counts.
#pragma once

extern "C" {
void glutSwapBuffers(void);
void glutPostRedisplay(void);
}
