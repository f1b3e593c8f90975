# The Debian package, built with `cpack -G DEB`: run-time dependencies from dpkg-shlibdeps, the
# binary stripped as Debian strips it, and no package at all when its dependencies are unknown.
# The scripts cpack runs before and after making a package act on Debian packages alone.
set(CPACK_PACKAGE_NAME quobix)
set(CPACK_PACKAGE_VENDOR "Quobix")
set(CPACK_PACKAGE_CONTACT "Quobix developers <developers@quobix.example>")
# Debian's synopsis is a noun phrase without an article.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flat-coloured cube turning under a 45-degree perspective")
set(CPACK_PACKAGE_DESCRIPTION "Quobix shows one window with a cube whose faces are red, green
and blue, turning without pause about two axes under a 45-degree perspective.
The left button opens a menu with Quit; the Up key also ends it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianCheck.cmake)
set(CPACK_QUOBIX_STRIP "${CMAKE_STRIP}")
include(CPack)

# Debian's hardening: with bindnow as well as relro the whole global offset table is read-only.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_options(quobix PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()
