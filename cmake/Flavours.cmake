# The build's flavour: the GL interface the program is written to and the toolkit that gives it
# its window, chosen apart, and the names the rest of the build asks instead of looking at
# compilers and processors itself.
#
# QUOBIX_GL: desktop (OpenGL through the platform's GL library) or es1 (OpenGL ES 1.1, the
#   handheld's interface, libGLESv1_CM).
# QUOBIX_TOOLKIT: freeglut (the one the machine or the sysroot has installed: Debian's, over GLX)
#   or freeglut-source (built from Debian's source package with the project's patches, statically:
#   over WGL for Windows, over EGL for es1).
set(QUOBIX_GL desktop CACHE STRING "The program's GL interface: desktop or es1")
set_property(CACHE QUOBIX_GL PROPERTY STRINGS desktop es1)
set(QUOBIX_TOOLKIT freeglut CACHE STRING "The program's toolkit: freeglut (installed) or freeglut-source")
set_property(CACHE QUOBIX_TOOLKIT PROPERTY STRINGS freeglut freeglut-source)
if(NOT QUOBIX_GL MATCHES "^(desktop|es1)$")
  message(FATAL_ERROR "QUOBIX_GL must be desktop or es1, not ${QUOBIX_GL}")
endif()
if(NOT QUOBIX_TOOLKIT MATCHES "^(freeglut|freeglut-source)$")
  message(FATAL_ERROR "QUOBIX_TOOLKIT must be freeglut or freeglut-source, not ${QUOBIX_TOOLKIT}")
endif()
if(WIN32 AND NOT QUOBIX_TOOLKIT STREQUAL "freeglut-source")
  message(FATAL_ERROR "Windows builds take freeglut built from source (QUOBIX_TOOLKIT=freeglut-source)")
endif()
# Debian's freeglut makes desktop GL contexts only; its ES build is freeglut-source's.
if(QUOBIX_GL STREQUAL "es1" AND NOT QUOBIX_TOOLKIT STREQUAL "freeglut-source")
  message(FATAL_ERROR "An es1 build takes freeglut's ES build, from source (QUOBIX_TOOLKIT=freeglut-source)")
endif()

# The handheld's processor: Debian's armel, whose programs run here on an emulated XScale.
set(QUOBIX_ARMEL OFF)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
  set(QUOBIX_ARMEL ON)
endif()

# The build as its tests name it, and the prefix of its tests' names: arm. on the handheld's
# processor, es. for the program on OpenGL ES.
set(QUOBIX_BUILD_NAME linux)
set(QUOBIX_TEST_PREFIX "")
if(WIN32)
  set(QUOBIX_BUILD_NAME windows)
endif()
if(QUOBIX_ARMEL)
  set(QUOBIX_BUILD_NAME armel)
  set(QUOBIX_TEST_PREFIX arm.)
endif()
if(QUOBIX_GL STREQUAL "es1")
  string(APPEND QUOBIX_BUILD_NAME -es)
  string(APPEND QUOBIX_TEST_PREFIX es.)
endif()

# quobix_slowness(VARIABLE HOW): how many times as long as the machine's own build a build's programs
# take here to start, draw a frame, open their menu or end, when they run HOW: native (the machine's
# processor), emulated (armel, translated by qemu as it runs), wine (the Windows build) or memcheck
# (the machine's own under valgrind). The one figure, for each build, that the bounds of every wait
# of the tests on its programs grow by, and CTest's time limits of its tests.
function(quobix_slowness variable how)
  set(native 1)
  set(emulated 4)
  set(wine 2)
  set(memcheck 6)
  if(NOT how MATCHES "^(native|emulated|wine|memcheck)$")
    message(FATAL_ERROR "quobix_slowness: no slowness for programs run ${how}")
  endif()
  set(${variable} ${${how}} PARENT_SCOPE)
endfunction()
# This build's programs, as its own tests run them.
set(quobix_runs native)
if(WIN32)
  set(quobix_runs wine)
elseif(QUOBIX_ARMEL)
  set(quobix_runs emulated)
endif()
quobix_slowness(QUOBIX_SLOWNESS ${quobix_runs})

# Libraries are built in flavours, each a GL interface with a toolkit: the program's, and where the
# tools and tests draw offscreen (in the desktop builds for Linux), OpenGL ES 1.1 with stand-ins
# for the toolkit's calls.
set(quobix_flavours program)
if(NOT WIN32 AND QUOBIX_GL STREQUAL "desktop")
  list(APPEND quobix_flavours offscreen)
endif()
set(quobix_program_gl ${QUOBIX_GL})
set(quobix_program_toolkit glut)
set(quobix_offscreen_gl es1)
set(quobix_offscreen_toolkit stand_in)

# add_gl_library(NAME SOURCES ... [DEPENDS ...] [TOOLKIT]): a static library built from the same
# sources in each flavour: NAME for the program, NAME_offscreen for drawing without a window.
# DEPENDS names other such libraries, each linked in the same flavour; TOOLKIT, that the library
# calls the toolkit besides GL.
function(add_gl_library name)
  cmake_parse_arguments(ARG "TOOLKIT" "" "SOURCES;DEPENDS" ${ARGN})
  foreach(flavour IN LISTS quobix_flavours)
    set(suffix "")
    if(NOT flavour STREQUAL "program")
      set(suffix "_${flavour}")
    endif()
    set(target ${name}${suffix})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    list(TRANSFORM ARG_DEPENDS APPEND "${suffix}" OUTPUT_VARIABLE deps)
    target_link_libraries(${target} PUBLIC gl_${quobix_${flavour}_gl} ${deps})
    if(ARG_TOOLKIT)
      target_link_libraries(${target} PUBLIC toolkit_${quobix_${flavour}_toolkit})
    endif()
  endforeach()
endfunction()
