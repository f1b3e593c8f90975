# One running copy of quobix.exe on Wine, with copies started together by copy_launcher.exe.
# Included by the Wine program tests' CMakeLists.txt: it shares their quobix.exe, their
# foreground watch and their session (wine_program.setup).

set(copy_launcher ${CMAKE_CURRENT_BINARY_DIR}/copy_launcher.exe)
add_custom_command(OUTPUT ${copy_launcher}
  COMMAND ${MINGW_CXX} -std=c++17 -Wall -Wextra -O2 -static -municode
          -I${PROJECT_SOURCE_DIR}/entry/windows
          -o ${copy_launcher} ${CMAKE_CURRENT_SOURCE_DIR}/copy_launcher.cpp -lntdll
  DEPENDS copy_launcher.cpp ${PROJECT_SOURCE_DIR}/entry/windows/entry_choices.h
  VERBATIM)
add_custom_target(copy_launcher ALL DEPENDS ${copy_launcher})

add_executable(single_copy_tests single_copy_test.cpp)
target_compile_definitions(single_copy_tests PRIVATE
  QUOBIX_EXE="${quobix_exe}" COPY_LAUNCHER_EXE="${copy_launcher}" FOREGROUND_WATCH_EXE="${foreground_watch}"
  WINE_PROGRAM="${WINE}" WINE_STATE="${wine_state}")
target_link_libraries(single_copy_tests PRIVATE x_session GTest::gtest_main)
add_dependencies(single_copy_tests windows_program foreground_watch copy_launcher)
# Ten rounds of five copies each take their time on a busy two-core machine.
gtest_discover_tests(single_copy_tests TEST_PREFIX wine_program.
  PROPERTIES FIXTURES_REQUIRED windows_wine RESOURCE_LOCK windows_wine LABELS wine TIMEOUT 900)
