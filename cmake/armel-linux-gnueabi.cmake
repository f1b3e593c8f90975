# Cross-compiling for Debian's armel port, the handheld's processor and float regime: 32-bit ARMv5TE
# with software floating point, with Debian's cross compiler, against a sysroot of armel packages
# (QUOBIX_ARMEL_SYSROOT, made by scripts/armel-sysroot.sh); its programs run on an emulated XScale
# PXA270, which has no floating-point unit.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_C_FLAGS_INIT "-march=armv5te -mfloat-abi=soft")
set(CMAKE_CXX_FLAGS_INIT "-march=armv5te -mfloat-abi=soft")

# The toolchain file is read again for each of CMake's own test builds, which see only these.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUOBIX_ARMEL_SYSROOT)
if(NOT IS_DIRECTORY "${QUOBIX_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi")
  message(FATAL_ERROR "QUOBIX_ARMEL_SYSROOT must name an armel sysroot (scripts/armel-sysroot.sh makes one)")
endif()
set(CMAKE_SYSROOT ${QUOBIX_ARMEL_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${QUOBIX_ARMEL_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${QUOBIX_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${QUOBIX_ARMEL_SYSROOT}/usr/share/pkgconfig")

# Without a binfmt handler the machine cannot run an ARM program by itself: every one goes through
# the emulator.
include(${CMAKE_CURRENT_LIST_DIR}/ArmelEmulator.cmake)
armel_emulator(CMAKE_CROSSCOMPILING_EMULATOR ${QUOBIX_ARMEL_SYSROOT})
