# Run after a test program is built (GTestSuites.cmake): writes OUTPUT, the CTest file with a test
# for each GoogleTest suite of EXECUTABLE, which EMULATOR runs, as PREFIX<Suite>, the cases of
# LEAVE_OUT left out, with PROPERTIES.
execute_process(COMMAND ${EMULATOR} ${EXECUTABLE} --gtest_list_tests WORKING_DIRECTORY ${WORKING_DIRECTORY}
                TIMEOUT 120 OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} did not list its tests (${status}):\n${listing}")
endif()

# A word of a CMake command, quoted so that nothing in it is read as CMake's syntax.
function(bracketed variable word)
  set(equals "=")
  while(word MATCHES "]${equals}]")
    string(APPEND equals "=")
  endwhile()
  set(${variable} "[${equals}[${word}]${equals}]" PARENT_SCOPE)
endfunction()

set(leave_out "")
if(LEAVE_OUT)
  list(JOIN LEAVE_OUT ":" leave_out)
  set(leave_out "-${leave_out}")
endif()
set(properties "")
foreach(word IN LISTS PROPERTIES)
  bracketed(word "${word}")
  string(APPEND properties " ${word}")
endforeach()
set(command "")
foreach(word IN LISTS EMULATOR ITEMS ${EXECUTABLE})
  bracketed(word "${word}")
  string(APPEND command " ${word}")
endforeach()

# Suites stand at the start of a line, "Suite." or "Suite.  # TypeParam = ..."; their cases follow,
# indented. The first line is gtest_main's greeting.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite ${CMAKE_MATCH_1})
    bracketed(name "${PREFIX}${suite}")
    bracketed(filter "--gtest_filter=${suite}.*${leave_out}")
    bracketed(folder "${WORKING_DIRECTORY}")
    string(APPEND script "add_test(${name}${command} ${filter} --gtest_also_run_disabled_tests)\n"
           "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${folder}"
           " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]${properties})\n")
  endif()
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${EXECUTABLE} listed no suites:\n${listing}")
endif()
file(WRITE ${OUTPUT} "${script}")
