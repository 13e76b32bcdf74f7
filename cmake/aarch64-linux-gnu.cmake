# Cross build for 64-bit ARM Linux with Debian's cross compiler, the tests
# run under qemu-user:
#   cmake -S . -B build-aarch64 \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#     -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-aarch64 -j4 && ctest --test-dir build-aarch64 -j4
# Needs the Debian packages g++-aarch64-linux-gnu, qemu-user and googletest
# (GoogleTest is built from its sources, /usr/src/googletest), and Highway
# for the target from Debian's multiarch arm64 packages:
#   dpkg --add-architecture arm64 && apt-get update
#   apt-get install libhwy-dev:arm64
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(AIRY_AARCH64_SYSROOT /usr/aarch64-linux-gnu CACHE PATH
  "The target's libraries, for the compiler and for qemu")
set(CMAKE_FIND_ROOT_PATH ${AIRY_AARCH64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's multiarch arm64 packages live outside the cross sysroot.
set(AIRY_AARCH64_MULTIARCH /usr/lib/aarch64-linux-gnu CACHE PATH
  "Debian's multiarch directory of arm64 libraries (Highway)")
if(EXISTS ${AIRY_AARCH64_MULTIARCH}/cmake/hwy)
  set(hwy_DIR ${AIRY_AARCH64_MULTIARCH}/cmake/hwy CACHE PATH "")
endif()
# The libraries those need (libstdc++, libc) are the sysroot's.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-Wl,-rpath-link,${AIRY_AARCH64_SYSROOT}/lib")
set(CMAKE_SHARED_LINKER_FLAGS_INIT
  "-Wl,-rpath-link,${AIRY_AARCH64_SYSROOT}/lib")

# ctest (and the test discovery at build time) runs the target's programs
# through qemu, with the target's dynamic loader and libraries: Debian's
# multiarch arm64 C library where it is installed (it comes with Highway's
# packages, and Highway's library is there), else the cross sysroot's. The
# cross sysroot's C library (2.36-8cross1) hangs under qemu-user 7.2 when a
# program starts a thread; the multiarch one does not.
if(EXISTS /lib/ld-linux-aarch64.so.1)
  set(AIRY_QEMU_PREFIX / CACHE PATH "Root of the target's libraries for qemu")
else()
  set(AIRY_QEMU_PREFIX ${AIRY_AARCH64_SYSROOT} CACHE PATH
    "Root of the target's libraries for qemu")
endif()
find_program(AIRY_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${AIRY_QEMU_AARCH64} -L ${AIRY_QEMU_PREFIX})
