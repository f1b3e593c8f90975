# The Debian package, built with `cpack -G DEB`; its run-time dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME quobix)
set(CPACK_PACKAGE_VENDOR "Quobix")
set(CPACK_PACKAGE_CONTACT "Quobix developers <developers@quobix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Quobix shows one window with a cube whose faces are red, green
and blue, turning without pause about two axes under a 45-degree perspective.
The left button opens a menu with Quit; the Up key also ends it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
