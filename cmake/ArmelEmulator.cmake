# armel_emulator(VARIABLE SYSROOT): the command that runs an armel program here, in VARIABLE: qemu
# emulating an XScale PXA270, which has no floating-point unit, with SYSROOT's loader and libraries.
# The armel toolchain file runs its tests with it, and the machine's own tests run armel programs.
function(armel_emulator variable sysroot)
  find_program(QUOBIX_QEMU_ARM qemu-arm REQUIRED)
  set(${variable} ${QUOBIX_QEMU_ARM} -cpu pxa270 -L ${sysroot} PARENT_SCOPE)
endfunction()
