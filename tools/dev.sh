#!/usr/bin/env bash
# One entry point for people and CI: installs what a fresh Debian 12 machine lacks,
# builds, and runs the game, the tests, the sanitizer build, the fuzzers or the benchmarks, or
# makes the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake ninja-build pkg-config
  libyaml-cpp-dev nlohmann-json3-dev libtsl-ordered-map-dev libutfcpp-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libespeak-ng-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libpng-dev
  libfluidsynth-dev timgm6mb-soundfont abcmidi libssl-dev openssl ngircd
  fonts-dejavu-core fonts-noto-color-emoji fonts-comic-neue fonts-opendyslexic xvfb xauth)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
FORMAT_PACKAGES=(clang-format)
# Making and checking the Debian package: icon sizes, lintian, the metadata and menu-entry checks.
PACKAGE_PACKAGES=(librsvg2-bin dpkg-dev lintian appstream desktop-file-utils)

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

jobs=${QUIBB_JOBS:-$(nproc 2>/dev/null || echo 2)}  # QUIBB_JOBS caps it on a shared machine

# Where ccache is installed, each build folder reuses what another one compiled with the same
# flags: the no-SDL build then compiles little beyond its own tests.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi

build() { # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

cmd=${1:-test}
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_packages "${PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec ./build/quibb "$@" ;;
  test)
    install_packages "${PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j "$jobs"
    ./build/quibb-story content ;;
  nosdl) # the game and the tools with no SDL in reach: headless and terminal play, no window
    install_packages "${PACKAGES[@]}"
    build build-nosdl -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIBB_SDL=OFF -DQUIBB_BENCH=OFF
    ctest --test-dir build-nosdl --output-on-failure -j "$jobs"
    ./build-nosdl/quibb-story content
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    printf '1\n1\nq\n' | ./build-nosdl/quibb --terminal --data-dir "$data" | grep "Time Until Interview" >/dev/null ||
      { echo "terminal play did not reach the first story page" >&2; exit 1; } ;;
  format) # checks every C++ file against .clang-format; `format fix` rewrites them instead
    install_packages "${FORMAT_PACKAGES[@]}"
    if [ "${1:-}" = fix ]; then
      git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
    else
      git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
    fi ;;
  test-asan)
    install_packages "${PACKAGES[@]}"
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUIBB_SANITIZE=ON -DQUIBB_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp" \
      ctest --test-dir build-asan --output-on-failure -j "$jobs" ;;
  fuzz) # fuzz TARGET [seconds]
    install_packages "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    target=${1:?name a fuzz target, for example save_record}
    seconds=${2:-60}
    CXX=clang++ build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIBB_FUZZ=ON
    mkdir -p "fuzz-corpus/$target"
    ./build-fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=5 "fuzz-corpus/$target" fuzz/seeds/"$target" ;;
  bench)
    install_packages "${PACKAGES[@]}"
    build build-release -DCMAKE_BUILD_TYPE=Release -DQUIBB_TESTS=OFF
    for b in build-release/bench_*; do "$b" "$@"; done ;;
  package) # the .deb in build-package/, with the screenshots for publishing beside it
    install_packages "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    # Debian's layout for games, and the hardening flags Debian builds its own packages with.
    eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
    build build-package -DCMAKE_BUILD_TYPE=Release -DQUIBB_TESTS=OFF -DQUIBB_BENCH=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DQUIBB_INSTALL_BINDIR=games -DQUIBB_INSTALL_CONTENTDIR=share/games/quibb \
      -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"
    cmake --build build-package --target screenshots >/dev/null
    rm -f build-package/quibb_*.deb
    (cd build-package && cpack -G DEB >/dev/null)
    ls build-package/quibb_*.deb ;;
  *)
    echo "usage: tools/dev.sh run|test|format [fix]|nosdl|test-asan|fuzz TARGET [seconds]|bench|package" >&2; exit 2 ;;
esac
