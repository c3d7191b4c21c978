#!/usr/bin/env bash
# Takes the README's three pictures with the real window on a virtual display: a new game, a
# busy station (a save with the station upgraded) and the Chinese edition. Needs a built
# build/omnibus and xvfb-run. Usage: scripts/screenshots.sh [OUT_DIR]   (default docs/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-$root/docs}" 2>/dev/null && pwd || { mkdir -p "${1:-$root/docs}" && cd "${1:-$root/docs}" && pwd; })
game="$root/build/omnibus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

shoot() {  # shoot DATA_DIR SCRIPT [game options...]
  local data=$1 script=$2
  shift 2
  xvfb-run -a -s "-screen 0 720x1280x24 -nolisten tcp" "$game" --data-dir "$data" "$@" --autotest "$script"
}

printf 'wait 16\nscreenshot %s\nquit\n' "$out/new-game.png" > "$work/new.txt"
shoot "$work/new" "$work/new.txt"

mkdir -p "$work/busy/userData"
save="$work/busy/userData/default_1.5.dat"
"$game" save new "$save" >/dev/null
"$game" save set "$save" CurrentBalance=48500 CityStationType01=4 CityStationAttractionLevel01=60 \
  CityStationCapacityLevel01=30 CityBusCapacityLevel01=12 CityBusSpeedLevel01=12 CityBusTicketLevel01=25 IsTutorialCompleted=1 >/dev/null
printf 'wait 40\nscreenshot %s\nquit\n' "$out/busy-station.png" > "$work/busy.txt"
shoot "$work/busy" "$work/busy.txt"

printf 'wait 20\nclick SettingsButton\nwait 0.6\nscreenshot %s\nquit\n' "$out/chinese-edition.png" > "$work/zh.txt"
shoot "$work/zh" "$work/zh.txt" --edition orvale
echo "screenshots: $out/new-game.png $out/busy-station.png $out/chinese-edition.png"
