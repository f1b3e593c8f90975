# add_gl_library(NAME SOURCES ... [DEPENDS ...]): a static library built from the same sources
# against desktop GL (target NAME) and against OpenGL ES 1.1 (NAME_es1).
# DEPENDS names other such libraries; each flavour links the same flavour of them.
# Windows builds only the program, so only its flavour.
if(WIN32)
  set(gl_flavours desktop)
else()
  set(gl_flavours desktop es1)
endif()

function(add_gl_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  foreach(flavour IN LISTS gl_flavours)
    if(flavour STREQUAL "desktop")
      set(suffix "")
    else()
      set(suffix "_${flavour}")
    endif()
    set(target ${name}${suffix})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    list(TRANSFORM ARG_DEPENDS APPEND "${suffix}" OUTPUT_VARIABLE deps)
    target_link_libraries(${target} PUBLIC gl_${flavour} ${deps})
  endforeach()
endfunction()
