# gtest_discover_suites: a GoogleTest program's suites as CTest tests, one a suite, for a build whose
# tests run on an emulator, where starting a program (and in it Mesa, which compiles its shaders
# anew in each process) costs far more than the cases themselves.
#
# gtest_discover_suites(TARGET PREFIX prefix [LEAVE_OUT Suite.Case...] [PROPERTIES name value...]):
# once TARGET is built, lists its suites through the emulator and adds a test PREFIX<Suite> for
# each, which runs every case of the suite in one process. LEAVE_OUT names cases another test
# runs, which the suites leave out; PROPERTIES go to every test.
set(gtest_suites_script ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake)

function(gtest_discover_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "LEAVE_OUT;PROPERTIES")
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD BYPRODUCTS ${tests_file}
                     COMMAND ${CMAKE_COMMAND} -D "EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                             -D "EXECUTABLE=$<TARGET_FILE:${target}>" -D "PREFIX=${arg_PREFIX}"
                             -D "LEAVE_OUT=${arg_LEAVE_OUT}" -D "PROPERTIES=${arg_PROPERTIES}"
                             -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -D "OUTPUT=${tests_file}"
                             -P ${gtest_suites_script}
                     VERBATIM)
  # Until the program is built, a test that says so fails in its place.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(WRITE ${include_file}
       "if(EXISTS \"${tests_file}\")\n  include(\"${tests_file}\")\nelse()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
