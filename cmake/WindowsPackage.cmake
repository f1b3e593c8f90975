# The Windows package, built with `cpack -G ZIP`: one folder holding quobix.exe, README.md and
# LICENSE, run from wherever it is unpacked.
set(CMAKE_INSTALL_BINDIR .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_PACKAGE_NAME quobix)
set(CPACK_PACKAGE_VENDOR "Quobix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
