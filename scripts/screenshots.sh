#!/usr/bin/env bash
# Takes the README's pictures with the real window on a virtual display: a new game, a busy
# station (a save with the station upgraded), the Chinese edition, and the rewards (the boost
# tiles with the plane, a running profit boost, the reward panel after a watched video, time
# travel, the free rewards and the air drop). Needs a built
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

# The rewards, on a save past the tutorial so no speech bubble stands in the way. The tiles and
# the plane come by their own timers; the waits catch the double-profit tile and the first plane.
mkdir -p "$work/tiles/userData" "$work/panels/userData"
"$game" save new "$work/tiles/userData/default_1.5.dat" >/dev/null
"$game" save set "$work/tiles/userData/default_1.5.dat" IsTutorialCompleted=1 >/dev/null
cp "$work/tiles/userData/default_1.5.dat" "$work/panels/userData/default_1.5.dat"
printf '%s\n' 'wait 52' "screenshot $out/rewards-boost-tiles.png" 'click ProfitBoostButton' 'wait 1' 'ad watch' \
  'click AddProfitBoostButton' 'wait 8' "screenshot $out/rewards-profit-boost.png" 'quit' > "$work/tiles.txt"
shoot "$work/tiles" "$work/tiles.txt"

# Back after an hour away: the tripled welcome-back reward watched, then the reward panels.
printf '%s\n' 'wait 7' 'focus false' 'clock +3600' 'focus true' 'wait 1' 'ad watch' 'click IdleX3Reward' 'wait 6.5' \
  "screenshot $out/rewards-ad-reward.png" 'click AdRewardCollectButton' 'wait 2' 'click TimeTravelButton' 'wait 1' \
  "screenshot $out/rewards-time-travel.png" 'click TimeTravelPanelClose' 'wait 0.5' 'click FreeRewardButton' 'wait 1' \
  "screenshot $out/rewards-free-reward.png" 'click FreeRewardPanelClose' 'wait 36' 'click PlaneButton' 'wait 1' \
  "screenshot $out/rewards-airdrop.png" 'quit' > "$work/panels.txt"
shoot "$work/panels" "$work/panels.txt"
echo "screenshots: $out/new-game.png $out/busy-station.png $out/chinese-edition.png $out/rewards-*.png"
