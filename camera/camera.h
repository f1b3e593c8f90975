// The perspective projection, the viewing transform and the reshape callback.
#pragma once

#include "vector_math.h"

// Multiplies the current matrix by a perspective projection; fovy is the full vertical field of
// view in degrees. Degenerate inputs (zNear == zFar, a zero field of view or aspect) leave it as is.
void perspective(float fovy, float aspect, float zNear, float zFar);

// Multiplies the current matrix by the view from the eye towards the centre, up roughly along up.
void lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
            float upY, float upZ);

// Reshape callback: viewport and projection for a width x height client area, then the
// model-view matrix, current and equal to the identity.
void reshape(int width, int height);
