# Run by cpack once the Debian package is made: one without dependencies would install and then
# fail to start, so it is removed and the build fails.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND dpkg-deb --field "${package}" Depends OUTPUT_VARIABLE depends
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(depends STREQUAL "")
    file(REMOVE "${package}")
    message(FATAL_ERROR "${package} names no dependencies; removed")
  endif()
endforeach()
