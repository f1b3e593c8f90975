# Run by cpack once it has made the Windows ZIP (CPACK_POST_BUILD_SCRIPTS, set in
# WindowsPackage.cmake): strip-nondeterminism gives its entries the program's time stamp, in UTC,
# whatever the builder's time zone.
set(time ${CPACK_QUOBIX_SOURCE_DATE_EPOCH})
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND ${CPACK_QUOBIX_STRIP_NONDETERMINISM} --type zip --timestamp ${time} ${package}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
