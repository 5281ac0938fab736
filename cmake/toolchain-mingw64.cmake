# Cross-building Karvelo for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads variant).
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
# Tests then run under Wine: CTest starts every test program through tools/wine/wine-run.sh, in a
# Wine prefix of the build folder that the script makes on first use.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The C and C++ runtimes go into each executable, which then imports only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

get_filename_component(_karvelo_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${_karvelo_source_dir}/tools/wine/wine-run.sh;--prefix;${CMAKE_BINARY_DIR}/wine-prefix")

# GoogleTest for the target: Debian ships its sources (libgtest-dev); find_package(GTest) builds
# them into the build folder through this package configuration.
set(GTest_DIR "${_karvelo_source_dir}/platform/win32/cmake" CACHE PATH
    "GoogleTest built from source for the target")
