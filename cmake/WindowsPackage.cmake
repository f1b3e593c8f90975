# The Windows package, quobix-VERSION-win64.zip, made with every build in which the program or a
# file of the package changed (cpack -G ZIP makes it too): one folder holding quobix.exe, LICENSE, a
# README.txt for Windows users and, in licences/, the notices of the libraries linked into the
# program, run from wherever it is unpacked. The linker's map (quobix.map, docs/windows.md) shows
# what those are: freeglut and mingw-w64's runtime; GCC's own runtime, under the GCC Runtime
# Library Exception, asks for no notice.
set(windows_data ${PROJECT_SOURCE_DIR}/data/windows)
# Notepad before Windows 10 shows only CRLF line ends as such.
configure_file(${windows_data}/README.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

# Each notice as its library ships it: freeglut's licence from its source, which build-windows.sh
# installs with the library, and the runtime's copyright file from its Debian package.
find_file(QUOBIX_FREEGLUT_NOTICE COPYING PATHS ${QUOBIX_FREEGLUT_INSTALL} PATH_SUFFIXES share/doc/freeglut
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(runtime_package mingw-w64-x86-64-dev)
find_file(QUOBIX_RUNTIME_NOTICE copyright PATHS /usr/share/doc/${runtime_package}
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${QUOBIX_FREEGLUT_NOTICE} DESTINATION licences RENAME freeglut.txt)
install(FILES ${QUOBIX_RUNTIME_NOTICE} DESTINATION licences RENAME mingw-w64-runtime.txt)

# The same bytes from every build: strip-nondeterminism, Debian's tool for it, gives every entry
# the program's time stamp as its time, written in UTC (a ZIP keeps the local time of its
# builder's zone), sorts the entries and evens out their permissions.
find_program(STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
set(CPACK_QUOBIX_SOURCE_DATE_EPOCH ${QUOBIX_SOURCE_DATE_EPOCH})
set(CPACK_QUOBIX_STRIP_NONDETERMINISM ${STRIP_NONDETERMINISM})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/NormalizeZip.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/WindowsPackageTime.cmake)

set(CPACK_PACKAGE_NAME quobix)
set(CPACK_PACKAGE_VENDOR "Quobix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The build makes the ZIP through cpack, whose install step would otherwise build everything first,
# the ZIP among it, and so run cpack again without end; the ZIP's command names what it needs.
# strip, which cpack runs on quobix.exe, writes the PE header's time stamp anew: SOURCE_DATE_EPOCH
# when set, else the time of packing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(zip ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64.zip)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
  DEPENDS quobix ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE ${QUOBIX_FREEGLUT_NOTICE}
          ${QUOBIX_RUNTIME_NOTICE} ${PROJECT_SOURCE_DIR}/cmake/NormalizeZip.cmake
          ${PROJECT_SOURCE_DIR}/cmake/WindowsPackageTime.cmake
          # What goes where: the install rules and CPack's settings.
          ${PROJECT_BINARY_DIR}/cmake_install.cmake ${PROJECT_BINARY_DIR}/app/cmake_install.cmake
          ${PROJECT_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Packing ${zip}"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${zip})
