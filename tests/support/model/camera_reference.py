#!/usr/bin/env python3
# The camera's reference: the exact results of its steps for every case the tests hold it to,
# worked out apart from any C++ compiler and its flags, written as a C++ header of bit patterns:
#   python3 camera_reference.py OUTPUT.h
#
# Each single-precision +, -, * or / is done in double and rounded once to single through struct,
# which gives exactly the single-precision result; sin, cos and sqrt are the C library's, in double.
# Before writing anything the script holds its own steps to the results known by hand and to the
# classic matrices of gluPerspective and gluLookAt, and stops at the first that differs. The
# program's own camera it reads from camera_model.h beside it.
import math
import os
import random
import re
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


# --- The steps ------------------------------------------------------------------------------------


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


def rows_matrix(side, true_up, back):
    """The identity with rows 0, 1 and 2 replaced."""
    m = list(IDENTITY)
    for column in range(3):
        m[4 * column] = side[column]
        m[4 * column + 1] = true_up[column]
        m[4 * column + 2] = back[column]
    return m


def look_at_rotation(eye, centre, up):
    """The viewing matrix before GL's translation by -eye."""
    forward = normalize(tuple(sub(c, e) for c, e in zip(centre, eye)))
    side = normalize(cross(forward, up))
    true_up = cross(side, forward)
    return rows_matrix(side, true_up, tuple(-f for f in forward))


def camera_model():
    """The constants of camera_model.h, each written there as `constexpr double kName = value;`."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "camera_model.h")) as header:
        constants = re.findall(r"constexpr double (k\w+) = ([^;]+);", header.read())
    return {name: float(value) for name, value in constants}


CAMERA = camera_model()
FIELD_OF_VIEW = CAMERA["kFieldOfViewDegrees"]
NEAR_PLANE = CAMERA["kNearPlane"]
FAR_PLANE = CAMERA["kFarPlane"]
EYE_DISTANCE = CAMERA["kEyeDistance"]


def reshape(width, height):
    """The projection matrix reshape leaves: its perspective on the identity, or the identity where
    the perspective is refused. A height of 0 counts as 1, the program's choice, which keeps the
    aspect finite."""
    aspect = div(float(width), float(height if height != 0 else 1))
    m = perspective(FIELD_OF_VIEW, aspect, NEAR_PLANE, FAR_PLANE)
    return list(IDENTITY) if m is None else m


# --- What is known apart from the steps -----------------------------------------------------------
# Each is a check of a step's result, given the result and the step's arguments.


def gives(*expected):
    """Known by hand: the result bit for bit, the sign of a zero included."""
    due = [bits(f32(x)) for x in expected]
    return lambda result, *_: result is not None and [bits(x) for x in result] == due


def refused(result, *_):
    return result is None


def projection(cotangent, index_10, index_14):
    """A square projection with the given elements."""
    m = list(IDENTITY)
    m[0] = m[5] = cotangent
    m[10], m[11], m[14], m[15] = index_10, -1.0, index_14, 0.0
    return m


def zero_rows(count):
    """Rows 0 up to count of the rotation are zero, by value, and every element is finite."""
    zero = [4 * column + row for row in range(count) for column in range(3)]
    return lambda m, *_: all(m[i] == 0 for i in zero) and all(map(math.isfinite, m))


def same_as(width, height):
    return lambda m, *_: m == reshape(width, height)


def classic_perspective(m, fovy, aspect, z_near, z_far):
    """gluPerspective's matrix, worked out in double, to within 1e-6 of each element."""
    focal = 1.0 / math.tan(fovy / 2.0 * math.pi / 180.0)
    depth = z_far - z_near
    classic = {0: focal / aspect, 5: focal, 10: -(z_far + z_near) / depth, 14: -2.0 * z_near * z_far / depth}
    return all(abs(m[i] - value) <= 1e-6 * abs(value) for i, value in classic.items())


def classic_look_at(m, eye, centre, up):
    """gluLookAt's rotation, worked out in double, to within 2e-6."""

    def unit(v):
        length = math.sqrt(sum(c * c for c in v))
        return tuple(c / length for c in v)

    def crossed(a, b):
        return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])

    forward = unit(tuple(c - e for c, e in zip(centre, eye)))
    side = unit(crossed(forward, up))
    classic = rows_matrix(side, crossed(side, forward), tuple(-f for f in forward))
    return all(abs(a - b) <= 2e-6 for a, b in zip(m, classic))


# --- The cases ------------------------------------------------------------------------------------
# Each case is its inputs and, where something is known of its result apart from the steps, a
# check of that. The tests check each case on its own, named by its inputs, so no two may share
# them. The sweeps are drawn at random and checked in one loop each.

TINY = from_bits(1)  # the smallest subnormal, 2^-149
SQUARE_UNDERFLOWS = 2.0**-75  # its square is 2^-150, half the smallest subnormal: it rounds to 0
NAN = math.nan

NORMALIZE_CASES = [
    # A zero length is left alone, and only that; -0 keeps its sign.
    ((0.0, 0.0, 0.0), gives(0.0, 0.0, 0.0)),
    ((0.0, -0.0, 0.0), gives(0.0, -0.0, 0.0)),
    ((-0.0, -0.0, -0.0), gives(-0.0, -0.0, -0.0)),
    # The results by hand, x times 1/r: (2, 3, 6) and (5, 12, 0) are where dividing by r instead
    # gives other bits.
    ((3.0, 0.0, 4.0), gives(0.6, 0.0, 0.8)),
    ((0.0, -2.0, 0.0), gives(0.0, -1.0, 0.0)),
    ((0.0, 0.0, 3.0), gives(0.0, 0.0, 1.0)),
    ((1.0, 1.0, 1.0), gives(*[float.fromhex("0x1.279a74p-1")] * 3)),
    ((-1.0, 2.0, -2.0), gives(*map(float.fromhex, ["-0x1.555556p-2", "0x1.555556p-1", "-0x1.555556p-1"]))),
    ((2.0, 3.0, 6.0), gives(*map(float.fromhex, ["0x1.24924ap-2", "0x1.b6db70p-2", "0x1.b6db70p-1"]))),
    ((5.0, 12.0, 0.0), gives(*map(float.fromhex, ["0x1.89d89ep-2", "0x1.d89d8cp-1"]), 0.0)),
    # Squared lengths that underflow to zero: the vector counts as zero and stays.
    ((1e-30, 0.0, 0.0), gives(1e-30, 0.0, 0.0)),
    ((SQUARE_UNDERFLOWS, -SQUARE_UNDERFLOWS, SQUARE_UNDERFLOWS), None),
    # Just past the guard: tiny, subnormal, overflowing and NaN lengths are all scaled, step by
    # step, whatever that gives.
    ((next_up(SQUARE_UNDERFLOWS), 0.0, 0.0), None),  # its square rounds up to the smallest subnormal
    ((-1e-20, 3e-20, 0.0), None),  # subnormal squares
    # One square of three survives.
    ((SQUARE_UNDERFLOWS, -SQUARE_UNDERFLOWS, next_up(SQUARE_UNDERFLOWS)), None),
    ((1e-10, 2e-10, -3e-10), None),
    ((0.0, 9.9e-7, 0.0), None),
    ((0.0, -0.0, 2.0**-60), None),  # exact squares
    ((3e19, -4e19, 1.0), None),  # the squared length overflows
    ((NAN, 1.0, 2.0), None),
]

CROSS_CASES = [
    # The right-hand rule, and parallel vectors.
    ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), gives(0.0, 0.0, 1.0)),
    ((0.0, 1.0, 0.0), (0.0, 0.0, 1.0), gives(1.0, 0.0, 0.0)),
    ((0.0, 0.0, 1.0), (1.0, 0.0, 0.0), gives(0.0, 1.0, 0.0)),
    ((0.0, 1.0, 0.0), (1.0, 0.0, 0.0), gives(0.0, 0.0, -1.0)),
    ((1.0, 2.0, 3.0), (4.0, 5.0, 6.0), gives(-3.0, 6.0, -3.0)),
    ((2.0, 4.0, 6.0), (1.0, 2.0, 3.0), gives(0.0, 0.0, 0.0)),
    # y is (-1)(0) - (0)(0), which is -0.
    ((0.0, 0.0, -1.0), (0.0, 1.0, 0.0), gives(1.0, -0.0, 0.0)),
]

PERSPECTIVE_CASES = [
    # cot(22.5 degrees) is 2.41421356; the single-precision steps give the float just below it.
    (45.0, 1.0, 1.0, 100.0, gives(*projection(*map(float.fromhex, ["0x1.3504f2p+1", "-0x1.052bf6p+0",
                                                                   "-0x1.0295fap+1"])))),
    # Where a step done another way shows in the bits: the half angle kept in double (45 degrees),
    # the cotangent as 1/tan (90, 30) or divided in single precision (30), index 10 divided by
    # deltaZ (2..7, 0.25..3), index 14 as -2 n f / deltaZ (1.5..20). Each is also the classic
    # projection to within the single-precision steps.
    (90.0, 1.0, 2.0, 7.0, classic_perspective),
    (45.0, 2.0, 1.5, 20.0, classic_perspective),
    (30.0, 0.75, 0.25, 3.0, classic_perspective),
    (90.0, 2.0, 0.5, 10.0, classic_perspective),
    # The guards refuse a zero depth range, sine or aspect, -0 included, and nothing just past them.
    (45.0, 1.0, 5.0, 5.0, refused),
    (45.0, 1.0, -3.0, -3.0, None),
    (45.0, 1.0, -0.0, 0.0, None),
    (45.0, 1.0, 0.0, -0.0, None),
    (45.0, 1.0, 1.0, next_up(1.0), None),  # a depth range of one unit in the last place
    (45.0, 1.0, 0.5, next_up(0.5), None),
    (45.0, 1.0, next_up(0.5), 0.5, None),
    (45.0, 1.0, 100.0, 1.0, None),  # reversed
    (45.0, 1.0, 2.0**-126, 2.0**-125, None),  # the smallest normal depth range
    (0.0, 1.0, 1.0, 100.0, refused),
    (-0.0, 1.0, 1.0, 100.0, None),
    (TINY, 1.0, 1.0, 100.0, None),  # its half angle rounds to zero
    (1e-36, 1.0, 1.0, 100.0, None),  # a subnormal sine
    (1e-30, 1.0, 1.0, 100.0, None),
    (-45.0, 1.0, 1.0, 100.0, None),
    (180.0, 1.0, 1.0, 100.0, None),
    (360.0, 1.0, 1.0, 100.0, None),  # the sine negative and small
    (-360.0, 1.0, 1.0, 100.0, None),
    (720.0, 1.0, 1.0, 100.0, None),
    (45.0, 0.0, 1.0, 100.0, refused),
    (45.0, -0.0, 1.0, 100.0, refused),
    (45.0, -1.5, 1.0, 100.0, None),
    (180.0, TINY, 1.0, 100.0, None),
    (180.0, -TINY, 1.0, 100.0, None),
    (45.0, FLOAT_MAX, 1.0, 100.0, None),
]

# Fields of view at which the C library's single-precision sine gives other bits than its double
# sine rounded to single, each with the aspect of a common screen.
UNROUND_FIELDS = [5.45, 31.41, 56.84, 82.05, 121.19, 219.86, 339.0]
SCREEN_ASPECTS = [16.0 / 9.0, 9.0 / 16.0, 4.0 / 3.0, 0.75, 1366.0 / 768.0]
PERSPECTIVE_CASES += [
    (fovy, SCREEN_ASPECTS[i % len(SCREEN_ASPECTS)], 0.1, 1000.0, None)
    for i, fovy in enumerate(UNROUND_FIELDS)
]

# The view the scene sets: the eye on the positive Z axis. f = (0, 0, -1); s = f x up = (1, -0, 0),
# its y being (-1)(0) - (0)(0); u = s x f = (0, 1, 0). Rows s, u and -f put -0 at indices 2, 4 and 6.
SCENE_VIEW_ROTATION = [1.0, 0.0, -0.0, 0.0, -0.0, 1.0, -0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0]
LOOK_AT_CASES = [
    ((0.0, 0.0, EYE_DISTANCE), (0.0, 0.0, 0.0), (0.0, 1.0, 0.0), gives(*SCENE_VIEW_ROTATION)),
    ((1.0, 2.0, 3.0), (0.0, 0.0, 0.0), (0.0, 1.0, 0.0), classic_look_at),
    ((-4.0, 0.5, 2.0), (1.0, -1.0, 0.25), (0.0, 1.0, 0.0), classic_look_at),
    ((0.0, 5.0, 0.001), (0.0, 0.0, 0.0), (0.0, 0.0, -1.0), classic_look_at),
    # An up vector that is not unit length and not square to the line of sight.
    ((2.0, 2.0, 2.0), (0.0, 0.0, 0.0), (0.3, 4.0, 0.2), classic_look_at),
    ((0.0, 0.0, 0.0), (2.0, 3.0, 6.0), (1.0, -2.0, 0.5), classic_look_at),
    # The eye on the centre: no line of sight, so side, up and back are all zero. Up along the
    # line of sight: no side, hence no up either; the back row survives.
    ((1.0, 1.0, 1.0), (1.0, 1.0, 1.0), (0.0, 1.0, 0.0), zero_rows(3)),
    ((0.0, 3.0, 0.0), (0.0, 0.0, 0.0), (0.0, 1.0, 0.0), zero_rows(2)),
]

RESHAPE_CASES = [
    (300, 300, None),  # a square window, and the toolkit's first one, as the program's trace sees it
    (400, 250, None),
    (160, 100, None),  # the size the trace gives the window: small, for the emulated builds' sake
    (640, 480, None),
    (200, 800, None),
    (1, 1, None),
    # No height is given the aspect of one pixel's height; no width, an aspect of 0, which leaves
    # the projection the identity.
    (500, 0, same_as(500, 1)),
    (300, 0, same_as(300, 1)),  # as the scene's test has it
    (0, 0, gives(*IDENTITY)),
    (0, 240, gives(*IDENTITY)),
    # Aspects that are not round.
    (1366, 768, None),
    (333, 1000, None),
    (1, 4096, None),
    (4096, 1, None),
    (1023, 767, None),
    (7, 3, None),
    (240, 320, None),
]

SWEEP_SIZE = 200
VIEW_COUNT = 60
PROJECTION_COUNT = 60


def random_component(rng):
    """A float of any sign with a full mantissa, within a few powers of two of 1."""
    return f32(rng.uniform(-1.0, 1.0) * 2.0 ** rng.randint(-8, 8))


def random_vector(rng):
    return tuple(random_component(rng) for _ in range(3))


def random_projection(rng):
    z_near = math.exp(rng.uniform(-5.0, 2.0))
    return (
        rng.uniform(0.5, 179.5),
        math.exp(rng.uniform(-2.0, 2.0)),
        z_near,
        z_near * math.exp(rng.uniform(0.1, 8.0)),
    )


# --- The header -----------------------------------------------------------------------------------


def hex_list(values):
    return "{" + ", ".join(f"0x{bits(v):08x}u" for v in values) + "}"


HEADER = """\
// Generated by camera_reference.py: the camera's expected results, worked out in Python apart from
// the compiler, as the bit patterns of single-precision floats.
#pragma once

#include <cstdint>

namespace camera_reference {

using Bits = std::uint32_t;

struct NormalizeRow {
    Bits in[3], out[3];
};

struct CrossRow {
    Bits a[3], b[3], out[3];
};

// refused: the current matrix is left as it is, and m is empty.
struct PerspectiveRow {
    Bits fovy, aspect, zNear, zFar;
    bool refused;
    Bits m[16];
};

// The viewing matrix's rotation; the translation column is left to GL.
struct LookAtRow {
    Bits eye[3], centre[3], up[3];
    Bits rotation[16];
};

// The projection matrix after reshape(width, height).
struct ReshapeRow {
    int width, height;
    Bits projection[16];
};

// The *Cases tables are checked a row at a time, the *Sweep tables drawn at random in one loop each.
"""


def table(kind, name, rows):
    body = "".join(f"    {{{row}}},\n" for row in rows)
    return f"\ninline constexpr {kind} {name}[] = {{\n{body}}};\n"


def single(values):
    return tuple(f32(x) for x in values)


def as_given(argument):
    """A case's argument as the C++ is given it: in single precision, a window size whole."""
    if isinstance(argument, tuple):
        return single(argument)
    return argument if isinstance(argument, int) else f32(argument)


def argument_bits(argument):
    return [bits(x) for x in argument] if isinstance(argument, tuple) else bits(argument)


def checked(step, cases):
    """The cases' arguments in single precision, each list of them once, after holding the step's
    results to what is known of them."""
    listed, keys = [], set()
    for *arguments, known in cases:
        arguments = [as_given(a) for a in arguments]
        key = repr([argument_bits(a) for a in arguments])
        if key in keys:
            sys.exit(f"camera_reference.py: {step.__name__}{tuple(arguments)} is listed twice")
        keys.add(key)
        listed.append(arguments)
        result = step(*arguments)
        if known is not None and not known(result, *arguments):
            call = f"{step.__name__}{tuple(arguments)}"
            sys.exit(f"camera_reference.py: {call} gives {result}, not what is known of it")
    return listed


def normalize_row(v):
    return f"{hex_list(v)}, {hex_list(normalize(v))}"


def cross_row(a, b):
    return f"{hex_list(a)}, {hex_list(b)}, {hex_list(cross(a, b))}"


def perspective_row(fovy, aspect, z_near, z_far):
    m = perspective(fovy, aspect, z_near, z_far)
    inputs = hex_list([fovy, aspect, z_near, z_far])[1:-1]
    return f"{inputs}, true, {{}}" if m is None else f"{inputs}, false, {hex_list(m)}"


def look_at_row(eye, centre, up):
    rotation = look_at_rotation(eye, centre, up)
    return f"{hex_list(eye)}, {hex_list(centre)}, {hex_list(up)}, {hex_list(rotation)}"


def reshape_row(width, height):
    return f"{width}, {height}, {hex_list(reshape(width, height))}"


def main(output):
    # Drawn in this order, each sweep keeps its rows.
    rng = random.Random(20261223)
    normalize_sweep = [(random_vector(rng),) for _ in range(SWEEP_SIZE)]
    cross_sweep = [(random_vector(rng), random_vector(rng)) for _ in range(SWEEP_SIZE)]
    look_at_sweep = [(random_vector(rng), random_vector(rng), random_vector(rng)) for _ in range(VIEW_COUNT)]
    perspective_sweep = [single(random_projection(rng)) for _ in range(PROJECTION_COUNT)]

    tables = [
        ("NormalizeRow", "kNormalizeCases", normalize_row, checked(normalize, NORMALIZE_CASES)),
        ("NormalizeRow", "kNormalizeSweep", normalize_row, normalize_sweep),
        ("CrossRow", "kCrossCases", cross_row, checked(cross, CROSS_CASES)),
        ("CrossRow", "kCrossSweep", cross_row, cross_sweep),
        ("PerspectiveRow", "kPerspectiveCases", perspective_row, checked(perspective, PERSPECTIVE_CASES)),
        ("PerspectiveRow", "kPerspectiveSweep", perspective_row, perspective_sweep),
        ("LookAtRow", "kLookAtCases", look_at_row, checked(look_at_rotation, LOOK_AT_CASES)),
        ("LookAtRow", "kLookAtSweep", look_at_row, look_at_sweep),
        ("ReshapeRow", "kReshapeCases", reshape_row, checked(reshape, RESHAPE_CASES)),
    ]
    text = HEADER + f"\ninline constexpr Bits kIdentity[16] = {hex_list(IDENTITY)};\n"
    for kind, name, row, rows in tables:
        text += table(kind, name, [row(*arguments) for arguments in rows])
    text += "\n} // namespace camera_reference\n"
    with open(output, "w", encoding="ascii") as file:
        file.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: camera_reference.py OUTPUT.h")
    main(sys.argv[1])
