# Run by cpack on the files staged for the Debian package, before it is made: the tools that work
# out the dependencies must be there, and the program is stripped as dh_strip strips it.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
cmake_policy(SET CMP0109 NEW) # a program is found only where it may be run
foreach(tool dpkg-shlibdeps file)
  find_program(tool_path ${tool} NO_CACHE)
  if(NOT tool_path)
    message(FATAL_ERROR "The Debian package's dependencies need ${tool}: install dpkg-dev and file")
  endif()
  unset(tool_path)
endforeach()
execute_process(COMMAND "${CPACK_QUOBIX_STRIP}" --remove-section=.comment --remove-section=.note
                        "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/quobix"
                COMMAND_ERROR_IS_FATAL ANY)
