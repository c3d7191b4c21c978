# Sourced by ./play and ./test: installs the Debian packages that are missing, then builds.
# Usage: omnibus_setup <package-set...>   (sets: build, test)

omnibus_packages_build=(build-essential cmake pkg-config libcli11-dev nlohmann-json3-dev
                        libgtest-dev libbenchmark-dev librecast-dev
                        libsdl2-dev libsdl2-mixer-dev libasound2-dev libimgui-dev libstb-dev libfreetype-dev
                        libgl-dev libgl1-mesa-dri fonts-quicksand fonts-wqy-microhei)
omnibus_packages_test=(mono-mcs mono-runtime clang-14 libclang-rt-14-dev xvfb xauth)

omnibus_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Usage: omnibus_build [target...]   (every target when none is named)
omnibus_build() {
  local root build_type=Release targets=()
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=$build_type \
        -DOMNIBUS_WERROR="${OMNIBUS_WERROR:-OFF}" >/dev/null || return 1
  cmake --build "$root/build" -j"$(nproc)" "${targets[@]}"
}

# Tests that run again under AddressSanitizer and UndefinedBehaviorSanitizer (a gtest filter).
omnibus_asan_filter='ObjectStream*:TextLayout*:SaveWriter*:DateTimeRaw*:SaveFile*:SaveDictionary*:Legacy*:Persist*:StartScene*:Tween*:UiSystem*:ClickEvent*:InputRouterTest*:RichText*:AudioSource*:RewardedVideoAd*:OnCanvas*:Buses.*:Passengers.*:Pedestrians.*:RoutePath.*:WorldRenderer.*:ScrollRect*:WorldAnchor*:UiRenderer*'

# Builds the tests and the game with the sanitizers in build-asan/ (or $OMNIBUS_ASAN_BUILD), runs the
# filtered tests, then plays a short game in a window (omnibus_window_asan).
# Warnings are not errors here: the instrumentation makes GCC report uninitialised values inside the
# standard library that are not there (the main build keeps every warning an error).
omnibus_test_asan() {
  local root dir flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  dir="$root/${OMNIBUS_ASAN_BUILD:-build-asan}"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMNIBUS_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
        -DOMNIBUS_WERROR=OFF >/dev/null || return 1
  cmake --build "$dir" -j"$(nproc)" --target omnibus_tests omnibus || return 1
  "$dir/tests/omnibus_tests" --gtest_filter="$omnibus_asan_filter" || return 1
  omnibus_window_asan "$dir/omnibus"
}

# Plays a new game for about 20 s in a real window on a virtual display with the sanitizer build $1
# of omnibus (SDL's silent audio, a throw-away data folder), then quits; fails on any sanitizer
# report. The software GL driver is loaded from the start so that what it keeps until exit is still
# its own when the leak check runs (SDL unloads it first otherwise, and its memory looks lost);
# D-Bus's one allocation that outlives it is known and let through.
omnibus_window_asan() {
  local game=$1 scratch status driver preload=()
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/omnibus-asan-window-XXXXXX") || return 1
  printf 'wait 20\nquit\n' >"$scratch/script.txt"
  printf 'leak:libdbus-1.so\n' >"$scratch/leaks.supp"
  for driver in /usr/lib/*/dri/swrast_dri.so; do
    if [ -e "$driver" ]; then preload=(LD_PRELOAD="$driver"); fi
  done
  timeout 120 xvfb-run -a -s "-screen 0 720x1280x24 -nolisten tcp" \
      env "${preload[@]}" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=verify_asan_link_order=0 \
          LSAN_OPTIONS="suppressions=$scratch/leaks.supp" \
      "$game" --data-dir "$scratch/data" --autotest "$scratch/script.txt" >"$scratch/out" 2>"$scratch/log" \
    && status=0 || status=$?
  if [ "$status" -ne 0 ] || grep -qE 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$scratch/log"; then
    echo "omnibus_window_asan: the window session failed (status $status):"
    grep -vE '^\[(info|debug)\]' "$scratch/log" | tail -n 60
    rm -rf "$scratch"
    return 1
  fi
  echo "omnibus_window_asan: 20 s in a window, no sanitizer report"
  rm -rf "$scratch"
}

# Fuzzes the save readers for $1 seconds (default 60) in build-fuzz/ (or $OMNIBUS_FUZZ_BUILD),
# starting from files our own writers produce; fails when the fuzzer finds a crash, a leak or
# undefined behaviour.
omnibus_fuzz_save_readers() {
  local root dir seconds=${1:-60}
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  dir="$root/${OMNIBUS_FUZZ_BUILD:-build-fuzz}"
  cmake -S "$root" -B "$dir" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DOMNIBUS_FUZZ=ON -DOMNIBUS_TESTS=OFF -DOMNIBUS_BENCH=OFF >/dev/null || return 1
  cmake --build "$dir" -j"$(nproc)" --target save_reader_fuzz save_reader_seeds || return 1
  mkdir -p "$dir/corpus" "$dir/findings"
  "$dir/fuzz/save_reader_seeds" "$dir/corpus" || return 1
  "$dir/fuzz/save_reader_fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/findings/" \
      "$dir/corpus"
}
