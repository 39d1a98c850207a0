# 32-bit ARM with hardware floating point (ARMv7 with VFP): Debian's armhf.
set(STACKWIT_ARM_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/ArmToolchain.cmake)
