# Shared by the 32-bit ARM toolchain files: Debian's cross compiler for STACKWIT_ARM_TRIPLET, the
# target's SDL family from a private folder (STACKWIT_SYSROOT, gathered by scripts/cross.sh), and
# qemu-user to run what the build and the tests run of the target's own programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER ${STACKWIT_ARM_TRIPLET}-g++)
set(CMAKE_C_COMPILER ${STACKWIT_ARM_TRIPLET}-gcc)

if(NOT STACKWIT_SYSROOT)
  message(FATAL_ERROR "STACKWIT_SYSROOT must name the folder of the target's libraries (bash scripts/cross.sh)")
endif()
# The checks CMake compiles in folders of their own read the same toolchain file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STACKWIT_SYSROOT)

# Headers and libraries of the target come from the private folder only; programs from the PC.
# As the compiler's sysroot it also takes the place of the PC's /usr/include, which the cross
# compiler would otherwise search (and find the PC's SDL headers in).
set(CMAKE_SYSROOT ${STACKWIT_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${STACKWIT_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${STACKWIT_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
  "${STACKWIT_SYSROOT}/usr/lib/${STACKWIT_ARM_TRIPLET}/pkgconfig:${STACKWIT_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# The SDL libraries need further libraries of the target at link time; the device has them in
# its usual places, so they are only found here, not recorded in the program.
# (PulseAudio keeps its common library in a folder of its own, named in libpulse's run path.)
set(STACKWIT_ARM_LIBDIRS ${STACKWIT_SYSROOT}/usr/lib/${STACKWIT_ARM_TRIPLET} ${STACKWIT_SYSROOT}/lib/${STACKWIT_ARM_TRIPLET}
  ${STACKWIT_SYSROOT}/usr/lib/${STACKWIT_ARM_TRIPLET}/pulseaudio)
string(REPLACE ";" ":" STACKWIT_ARM_RPATH_LINK "${STACKWIT_ARM_LIBDIRS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${STACKWIT_ARM_RPATH_LINK}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${STACKWIT_ARM_RPATH_LINK}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${STACKWIT_ARM_RPATH_LINK}")

# binfmt is not something to count on: the target's programs run through the emulator by name.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${STACKWIT_SYSROOT})
