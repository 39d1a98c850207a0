# 32-bit ARM with soft floating point (ARMv5TE and later): Debian's armel.
set(STACKWIT_ARM_TRIPLET arm-linux-gnueabi)
include(${CMAKE_CURRENT_LIST_DIR}/ArmToolchain.cmake)
