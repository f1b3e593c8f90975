# quobix.exe's Windows resources (data/windows/quobix.rc.in): its icon, made by icotool from every
# PNG in data/icons/, its version details, taken from debian/changelog's newest entry and from
# LICENSE's copyright line, and its application manifest.
set(windows_data ${PROJECT_SOURCE_DIR}/data/windows)
set(changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
set(licence ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog} ${licence})

# The icon: each PNG stored as a bitmap, which every reader of icons takes, but the largest, which
# stays PNG as Windows stores its own 256-pixel icons. Every bitmap is 32-bit, its alpha kept, as
# Windows draws them at any size since XP: with fewer bits icotool would store a palette and a
# one-bit mask, and the icons' smooth edges would come out stepped.
find_program(ICOTOOL icotool REQUIRED)
set(largest_bitmap_icon 128)
file(GLOB icon_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/icons/quobix-*.png)
list(SORT icon_pictures COMPARE NATURAL)
set(icon_arguments)
foreach(picture IN LISTS icon_pictures)
  string(REGEX MATCH "([0-9]+)\\.png$" size ${picture})
  if(CMAKE_MATCH_1 GREATER largest_bitmap_icon)
    list(APPEND icon_arguments --raw=${picture})
  else()
    list(APPEND icon_arguments ${picture})
  endif()
endforeach()
set(QUOBIX_ICON_FILE ${CMAKE_CURRENT_BINARY_DIR}/quobix.ico)
add_custom_command(OUTPUT ${QUOBIX_ICON_FILE}
  COMMAND ${ICOTOOL} --create --bit-depth=32 --output=${QUOBIX_ICON_FILE} ${icon_arguments}
  DEPENDS ${icon_pictures}
  COMMENT "Making quobix.ico from data/icons"
  VERBATIM)

# The version as the changelog's first line gives it, and as Windows' four numbers: the upstream
# version's leading numbers, without Debian's epoch or revision, padded with zeros.
file(STRINGS ${changelog} newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^) ]+)\\) ")
  message(FATAL_ERROR "debian/changelog's first line names no version: ${newest_entry}")
endif()
set(QUOBIX_VERSION_TEXT ${CMAKE_MATCH_1})
string(REGEX REPLACE "^[0-9]+:|-[^-]*$" "" upstream_version ${QUOBIX_VERSION_TEXT})
string(REGEX MATCH "^[0-9]+(\\.[0-9]+)*" version_numbers ${upstream_version})
string(REPLACE "." ";" version_numbers "${version_numbers}.0.0.0")
list(SUBLIST version_numbers 0 4 version_numbers)
list(JOIN version_numbers "," QUOBIX_VERSION_NUMBERS)

file(STRINGS ${licence} copyright REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT copyright)
  message(FATAL_ERROR "LICENSE has no copyright line")
endif()
# Resource strings double their quotation marks.
string(REPLACE "\"" "\"\"" QUOBIX_COPYRIGHT "${copyright}")
string(REPLACE "\"" "\"\"" QUOBIX_DESCRIPTION "${PROJECT_DESCRIPTION}")

set(QUOBIX_MANIFEST_FILE ${windows_data}/quobix.manifest)
set(resources ${CMAKE_CURRENT_BINARY_DIR}/quobix.rc)
configure_file(${windows_data}/quobix.rc.in ${resources} @ONLY)
# windres reads the files the script names without telling CMake.
set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${QUOBIX_ICON_FILE};${QUOBIX_MANIFEST_FILE}")
target_sources(quobix PRIVATE ${resources})
