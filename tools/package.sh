#!/usr/bin/env bash
# Builds the three release files into dist/, each from a build folder of its own (build-dist,
# build-dist-win), with the version of the top-level project():
#   karvelo_<version>_amd64.deb          Debian package (CPack, from the install rules)
#   karvelo-<version>-win64-setup.exe    Windows installer (NSIS)
#   karvelo-<version>-win64.zip          the Windows programs, to run without installing
# Installs the Debian packages it needs that are missing. tools/test-packages.sh tries them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
jobs=$(nproc)

bash tools/deps.sh dpkg-dev file nsis g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

rm -rf dist
mkdir dist

# Nothing of this machine's folders goes into a program: source paths are written relative to
# the source folder (Debian's flags do so too), and tools/test-packages.sh looks for them.
prefix_map="-ffile-prefix-map=$here=."

echo "== Debian package"
# Debian's own compiler and linker flags, with every hardening feature.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-dist -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_TESTS=OFF \
      -DKARVELO_BENCH=OFF -DKARVELO_DIST_DIR="$here/dist" \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build-dist -j "$jobs"
cmake --build build-dist --target package

echo "== Windows installer and zip"
cmake -S . -B build-dist-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_TESTS=OFF \
      -DKARVELO_BENCH=OFF -DKARVELO_DIST_DIR="$here/dist" \
      -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw64.cmake" \
      -DCMAKE_CXX_FLAGS="$prefix_map"
cmake --build build-dist-win -j "$jobs"
cmake --build build-dist-win --target package
cmake --build build-dist-win --target karvelo_installer

echo "== dist/"
ls -l dist
