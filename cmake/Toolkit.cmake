# The program's toolkit as the target quobix::freeglut: the machine's (or the sysroot's) own
# freeglut, or freeglut built from Debian's source package with the project's patches
# (scripts/freeglut.sh), over EGL and OpenGL ES for es1. The source build happens here, while
# configuring, and again only when its inputs change, so that building never fetches anything.
if(QUOBIX_TOOLKIT STREQUAL "freeglut")
  find_package(GLUT REQUIRED)
  add_library(quobix::freeglut INTERFACE IMPORTED)
  target_link_libraries(quobix::freeglut INTERFACE GLUT::GLUT)
  return()
endif()

set(QUOBIX_FREEGLUT_PREFIX "" CACHE PATH
    "A ready freeglut (its install prefix) to build against instead of building one from source")
set(QUOBIX_FREEGLUT_CACHE ${PROJECT_BINARY_DIR}/freeglut-source CACHE PATH
    "Where freeglut's pristine source is kept, once for every build that shares the folder")
set(freeglut_prefix ${QUOBIX_FREEGLUT_PREFIX})
if(NOT freeglut_prefix)
  set(freeglut_prefix ${PROJECT_BINARY_DIR}/freeglut)
  set(freeglut_arguments -DCMAKE_BUILD_TYPE=Release)
  if(CMAKE_TOOLCHAIN_FILE)
    list(APPEND freeglut_arguments -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
  endif()
  if(QUOBIX_ARMEL)
    list(APPEND freeglut_arguments -DQUOBIX_ARMEL_SYSROOT=${QUOBIX_ARMEL_SYSROOT})
  endif()
  if(QUOBIX_GL STREQUAL "es1")
    list(APPEND freeglut_arguments -DFREEGLUT_GLES=ON)
  endif()
  message(STATUS "Checking freeglut, built from Debian's source, in ${freeglut_prefix}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QUOBIX_FREEGLUT_CACHE=${QUOBIX_FREEGLUT_CACHE}
                          bash ${PROJECT_SOURCE_DIR}/scripts/freeglut.sh ${freeglut_prefix} ${freeglut_arguments}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "freeglut could not be built from source (scripts/freeglut.sh said why above)")
  endif()
endif()
find_package(FreeGLUT CONFIG REQUIRED PATHS ${freeglut_prefix} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
add_library(quobix::freeglut INTERFACE IMPORTED)
target_link_libraries(quobix::freeglut INTERFACE FreeGLUT::freeglut_static)
# Where freeglut's licence is, for the packages that carry it.
set(QUOBIX_FREEGLUT_INSTALL ${freeglut_prefix})
if(QUOBIX_GL STREQUAL "es1")
  # freeglut's ES build names GLESv2 before GLESv1_CM. GLESv2 also has the calls that ES 2.0 kept
  # from ES 1.1 (glClear, glGetString, ...), so the linker would take those from it and the
  # program would need it. With GLESv1_CM first, only freeglut's shapes, which make ES 2.0 calls
  # and which the program never calls, would need GLESv2; --as-needed leaves it out otherwise.
  get_target_property(freeglut_libraries FreeGLUT::freeglut_static INTERFACE_LINK_LIBRARIES)
  list(REMOVE_ITEM freeglut_libraries GLESv1_CM)
  list(PREPEND freeglut_libraries GLESv1_CM)
  set_property(TARGET FreeGLUT::freeglut_static PROPERTY INTERFACE_LINK_LIBRARIES ${freeglut_libraries})
  target_link_options(quobix::freeglut INTERFACE -Wl,--as-needed)
endif()
