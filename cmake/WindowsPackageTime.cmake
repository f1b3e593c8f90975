# Read by cpack before it makes the Windows ZIP (CPACK_PROJECT_CONFIG_FILE, set in
# WindowsPackage.cmake): its install step strips the program, and strip writes the PE header's time
# stamp anew, SOURCE_DATE_EPOCH when that is set, else the time of the packing.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_QUOBIX_SOURCE_DATE_EPOCH})
