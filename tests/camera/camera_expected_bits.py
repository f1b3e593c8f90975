#!/usr/bin/env python3
# Works out, apart from any C++ compiler, the exact results of the camera's steps for its edge
# cases and for sweeps of fields of view, aspects and random vectors, and writes them as a C++
# header of bit patterns: python3 camera_expected_bits.py OUTPUT.h
#
# Each single-precision +, -, * or / is done in double and rounded once to single through struct,
# which gives exactly the single-precision result; sin, cos and sqrt are the C library's, in double.
import math
import random
import struct
import sys

FLOAT_MAX = struct.unpack("<f", bytes.fromhex("ffff7f7f"))[0]


def f32(x):
    """x rounded to single precision, overflowing to infinity as a C cast does."""
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def from_bits(b):
    return struct.unpack("<f", struct.pack("<I", b))[0]


def next_up(x):
    """The next single-precision float above the positive float x."""
    return from_bits(bits(x) + 1)


# Python's float times an infinity or a NaN follows IEEE, but dividing by zero raises; the steps
# divide only where a guard has ruled zero out.
def mul(a, b):
    return f32(a * b)


def add(a, b):
    return f32(a + b)


def sub(a, b):
    return f32(a - b)


def div(a, b):
    return f32(a / b)


def normalize(v):
    x, y, z = v
    r = add(add(mul(x, x), mul(y, y)), mul(z, z))
    r = f32(math.sqrt(r))
    if r == 0:
        return v
    s = div(1.0, r)
    return (mul(x, s), mul(y, s), mul(z, s))


def cross(a, b):
    return (
        sub(mul(a[1], b[2]), mul(a[2], b[1])),
        sub(mul(a[2], b[0]), mul(a[0], b[2])),
        sub(mul(a[0], b[1]), mul(a[1], b[0])),
    )


HALF_DEGREE = f32(math.pi / 360.0)
IDENTITY = [1.0 if i in (0, 5, 10, 15) else 0.0 for i in range(16)]


def perspective(fovy, aspect, z_near, z_far):
    """The matrix multiplied onto the current one, or None where the inputs are refused."""
    delta_z = sub(z_far, z_near)
    radians = mul(fovy, HALF_DEGREE)
    sine = f32(math.sin(radians))
    if delta_z == 0 or sine == 0 or aspect == 0:
        return None
    cotangent = f32(math.cos(radians) / sine)
    m = list(IDENTITY)
    m[0] = div(cotangent, aspect)
    m[5] = cotangent
    inv = div(1.0, delta_z)
    m[10] = -mul(add(z_near, z_far), inv)
    m[11] = -1.0
    m[14] = mul(mul(mul(inv, z_near), z_far), -2.0)
    m[15] = 0.0
    return m


def look_at_rotation(eye, centre, up):
    forward = normalize(tuple(sub(c, e) for c, e in zip(centre, eye)))
    side = normalize(cross(forward, up))
    true_up = cross(side, forward)
    m = list(IDENTITY)
    for column in range(3):
        m[4 * column] = side[column]
        m[4 * column + 1] = true_up[column]
        m[4 * column + 2] = -forward[column]
    return m


# --- The cases -----------------------------------------------------------------------------------

TINY = from_bits(1)  # the smallest subnormal, 2^-149
SQUARE_UNDERFLOWS = 2.0**-75  # its square is 2^-150, half the smallest subnormal: it rounds to 0
NAN = math.nan

# normalize at its guard: a zero length is left alone, and only that.
NORMALIZE_EDGES = [
    ("zero", (0.0, 0.0, 0.0)),
    ("negative zeros keep their signs", (-0.0, -0.0, -0.0)),
    ("squares round to zero", (SQUARE_UNDERFLOWS, -SQUARE_UNDERFLOWS, SQUARE_UNDERFLOWS)),
    ("square rounds up to the smallest subnormal", (next_up(SQUARE_UNDERFLOWS), 0.0, 0.0)),
    ("subnormal squares", (-1e-20, 3e-20, 0.0)),
    ("one square of three survives", (SQUARE_UNDERFLOWS, -SQUARE_UNDERFLOWS, next_up(SQUARE_UNDERFLOWS))),
    ("length 1e-10", (1e-10, 2e-10, -3e-10)),
    ("length just under 1e-6", (0.0, 9.9e-7, 0.0)),
    ("exact squares", (0.0, -0.0, 2.0**-60)),
    ("squared length overflows", (3e19, -4e19, 1.0)),
    ("not a number", (NAN, 1.0, 2.0)),
]

# perspective at its guards: each refuses exactly when its value is zero.
PERSPECTIVE_EDGES = [
    ("near equals far", 45.0, 1.0, 5.0, 5.0),
    ("negative near equals far", 45.0, 1.0, -3.0, -3.0),
    ("near -0, far +0", 45.0, 1.0, -0.0, 0.0),
    ("near +0, far -0", 45.0, 1.0, 0.0, -0.0),
    ("depth range of one unit in the last place at 1", 45.0, 1.0, 1.0, next_up(1.0)),
    ("depth range of one unit in the last place at 0.5", 45.0, 1.0, 0.5, next_up(0.5)),
    ("reversed depth range of one unit in the last place", 45.0, 1.0, next_up(0.5), 0.5),
    ("reversed depth range", 45.0, 1.0, 100.0, 1.0),
    ("smallest normal depth range", 45.0, 1.0, 2.0**-126, 2.0**-125),
    ("zero field of view", 0.0, 1.0, 1.0, 100.0),
    ("negative zero field of view", -0.0, 1.0, 1.0, 100.0),
    ("field of view whose half angle rounds to zero", TINY, 1.0, 1.0, 100.0),
    ("field of view with a subnormal sine", 1e-36, 1.0, 1.0, 100.0),
    ("field of view 1e-30", 1e-30, 1.0, 1.0, 100.0),
    ("negative field of view", -45.0, 1.0, 1.0, 100.0),
    ("field of view 180", 180.0, 1.0, 1.0, 100.0),
    ("field of view 360, sine negative and small", 360.0, 1.0, 1.0, 100.0),
    ("field of view -360", -360.0, 1.0, 1.0, 100.0),
    ("field of view 720", 720.0, 1.0, 1.0, 100.0),
    ("zero aspect", 45.0, 0.0, 1.0, 100.0),
    ("negative zero aspect", 45.0, -0.0, 1.0, 100.0),
    ("negative aspect", 45.0, -1.5, 1.0, 100.0),
    ("smallest subnormal aspect", 180.0, TINY, 1.0, 100.0),
    ("negative smallest subnormal aspect", 180.0, -TINY, 1.0, 100.0),
    ("largest aspect", 45.0, FLOAT_MAX, 1.0, 100.0),
]

# Fields of view at which the C library's single-precision sine gives other bits than its double
# sine rounded to single, and aspects of common screens.
UNROUND_FIELDS = [5.45, 31.41, 56.84, 82.05, 121.19, 219.86, 339.0]
SCREEN_ASPECTS = [16.0 / 9.0, 9.0 / 16.0, 4.0 / 3.0, 0.75, 1366.0 / 768.0]

# Window sizes whose aspect is not round.
RESHAPE_SIZES = [(1366, 768), (333, 1000), (1, 4096), (4096, 1), (1023, 767), (7, 3), (240, 320)]

SWEEP_SIZE = 200
VIEW_COUNT = 60
PROJECTION_COUNT = 60


def random_component(rng):
    """A float of any sign with a full mantissa, within a few powers of two of 1."""
    return f32(rng.uniform(-1.0, 1.0) * 2.0 ** rng.randint(-8, 8))


def random_vector(rng):
    return tuple(random_component(rng) for _ in range(3))


def sweep_projections(rng):
    rows = []
    for i, fovy in enumerate(UNROUND_FIELDS):
        rows.append((f"field of view {fovy}", fovy, SCREEN_ASPECTS[i % len(SCREEN_ASPECTS)], 0.1, 1000.0))
    for i in range(PROJECTION_COUNT):
        z_near = math.exp(rng.uniform(-5.0, 2.0))
        rows.append(
            (
                f"random projection {i}",
                rng.uniform(0.5, 179.5),
                math.exp(rng.uniform(-2.0, 2.0)),
                z_near,
                z_near * math.exp(rng.uniform(0.1, 8.0)),
            )
        )
    return [(name,) + tuple(f32(x) for x in values) for name, *values in rows]


# --- The header ----------------------------------------------------------------------------------


def hex_list(values):
    return "{" + ", ".join(f"0x{bits(v):08x}u" for v in values) + "}"


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


HEADER = """\
// Generated by camera_expected_bits.py: the camera's results worked out in Python, as the bit
// patterns of single-precision floats.
#pragma once

#include <cstdint>

namespace expected_bits {

using Bits = std::uint32_t;

struct NormalizeRow {
    const char *name;
    Bits in[3], out[3];
};

struct CrossRow {
    Bits a[3], b[3], out[3];
};

// refused: the current matrix is left as it is, and m is empty.
struct PerspectiveRow {
    const char *name;
    Bits fovy, aspect, zNear, zFar;
    bool refused;
    Bits m[16];
};

// The viewing matrix's rotation; the translation column is left to GL.
struct LookAtRow {
    Bits eye[3], centre[3], up[3];
    Bits rotation[16];
};

struct ReshapeRow {
    int width, height;
    Bits projection[16];
};
"""


def table(kind, name, rows):
    return f"\ninline constexpr {kind} {name}[] = {{\n" + "".join(f"    {{{row}}},\n" for row in rows) + "};\n"


def perspective_row(name, fovy, aspect, z_near, z_far):
    m = perspective(fovy, aspect, z_near, z_far)
    refused = m is None
    return (
        f"{c_string(name)}, {hex_list([fovy, aspect, z_near, z_far])[1:-1]}, "
        f"{'true' if refused else 'false'}, {'{}' if refused else hex_list(m)}"
    )


def main(output):
    rng = random.Random(20261223)
    normalize_rows = [(name, tuple(f32(c) for c in v)) for name, v in NORMALIZE_EDGES]
    normalize_rows += [(f"random {i}", random_vector(rng)) for i in range(SWEEP_SIZE)]
    cross_rows = [(random_vector(rng), random_vector(rng)) for _ in range(SWEEP_SIZE)]
    views = [(random_vector(rng), random_vector(rng), random_vector(rng)) for _ in range(VIEW_COUNT)]
    edges = [(name,) + tuple(f32(x) for x in values) for name, *values in PERSPECTIVE_EDGES]

    text = HEADER
    text += table(
        "NormalizeRow",
        "kNormalize",
        [f"{c_string(name)}, {hex_list(v)}, {hex_list(normalize(v))}" for name, v in normalize_rows],
    )
    text += table("CrossRow", "kCross", [f"{hex_list(a)}, {hex_list(b)}, {hex_list(cross(a, b))}" for a, b in cross_rows])
    text += table("PerspectiveRow", "kPerspectiveEdges", [perspective_row(*row) for row in edges])
    text += table("PerspectiveRow", "kPerspectiveSweep", [perspective_row(*row) for row in sweep_projections(rng)])
    text += table(
        "LookAtRow",
        "kLookAt",
        [f"{hex_list(e)}, {hex_list(c)}, {hex_list(u)}, {hex_list(look_at_rotation(e, c, u))}" for e, c, u in views],
    )
    text += table(
        "ReshapeRow",
        "kReshape",
        [f"{w}, {h}, {hex_list(perspective(45.0, div(float(w), float(h)), 1.0, 100.0))}" for w, h in RESHAPE_SIZES],
    )
    text += "\n} // namespace expected_bits\n"
    with open(output, "w", encoding="ascii") as file:
        file.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: camera_expected_bits.py OUTPUT.h")
    main(sys.argv[1])
