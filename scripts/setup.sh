# Sourced by ./play and ./test: installs the Debian packages that are missing, then builds.
# Usage: omnibus_setup <package-set...>   (sets: build, test)

omnibus_packages_build=(build-essential cmake pkg-config libcli11-dev nlohmann-json3-dev
                        libgtest-dev libbenchmark-dev librecast-dev)
omnibus_packages_test=(mono-mcs mono-runtime clang-14 libclang-rt-14-dev)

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

omnibus_build() {
  local root build_type=Release
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=$build_type \
        -DOMNIBUS_WERROR="${OMNIBUS_WERROR:-OFF}" >/dev/null || return 1
  cmake --build "$root/build" -j"$(nproc)"
}
