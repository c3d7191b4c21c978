#!/usr/bin/env bash
# Takes the README's pictures with the real window on a virtual display: a new game, a busy
# station (a save with the station upgraded) with its settings and statistics, the Chinese
# edition and its credits, the rewards (the boost tiles with the plane, a running profit boost,
# the reward panel after a watched video, time travel, the free rewards and the air drop) and
# the daily calendar. Needs a built build/omnibus and xvfb-run.
# Usage: scripts/screenshots.sh [OUT_DIR]   (default docs/)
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
# A game past its introduction opens the daily calendar at start while a reward waits: the
# shots about something else close it first (its badge stays on the Daily button).
close_daily='wait 7\nclick DailyRewardPanelClose\n'
printf "${close_daily}wait 33\nscreenshot %s\nclick SettingsButton\nwait 1\nscreenshot %s\nclick StatisticsButton\nwait 1\nscreenshot %s\nquit\n" \
  "$out/busy-station.png" "$out/settings.png" "$out/statistics.png" > "$work/busy.txt"
shoot "$work/busy" "$work/busy.txt"

printf 'wait 20\nclick SettingsButton\nwait 0.6\nscreenshot %s\nclick CreditsButton\nwait 1\nscreenshot %s\nquit\n' \
  "$out/chinese-edition.png" "$out/credits-chinese.png" > "$work/zh.txt"
shoot "$work/zh" "$work/zh.txt" --edition orvale

# The rewards, on a save past the tutorial so no speech bubble stands in the way. The tiles and
# the plane come by their own timers; the waits catch the double-profit tile and the first plane.
# Each game is saved just before it starts, so no welcome-back panel comes before the calendar.
past_intro() {  # past_intro DATA_DIR
  mkdir -p "$1/userData"
  "$game" save new "$1/userData/default_1.5.dat" >/dev/null
  "$game" save set "$1/userData/default_1.5.dat" IsTutorialCompleted=1 >/dev/null
}
past_intro "$work/tiles"
printf '%s\n' 'wait 7' 'click DailyRewardPanelClose' 'wait 45' "screenshot $out/rewards-boost-tiles.png" 'click ProfitBoostButton' 'wait 1' 'ad watch' \
  'click AddProfitBoostButton' 'wait 8' "screenshot $out/rewards-profit-boost.png" 'quit' > "$work/tiles.txt"
shoot "$work/tiles" "$work/tiles.txt"

# Back after an hour away: the tripled welcome-back reward watched, then the reward panels.
printf '%s\n' 'wait 7' 'click DailyRewardPanelClose' 'focus false' 'clock +3600' 'focus true' 'wait 1' 'ad watch' 'click IdleX3Reward' 'wait 6.5' \
  "screenshot $out/rewards-ad-reward.png" 'click AdRewardCollectButton' 'wait 2' 'click TimeTravelButton' 'wait 1' \
  "screenshot $out/rewards-time-travel.png" 'click TimeTravelPanelClose' 'wait 0.5' 'click FreeRewardButton' 'wait 1' \
  "screenshot $out/rewards-free-reward.png" 'click FreeRewardPanelClose' 'wait 36' 'click PlaneButton' 'wait 1' \
  "screenshot $out/rewards-airdrop.png" 'quit' > "$work/panels.txt"
past_intro "$work/panels"
shoot "$work/panels" "$work/panels.txt"

# A player back on the third day, days 1 and 2 claimed: the calendar opens by itself at start.
claimed=$(date -d '-30 hours' +%Y-%m-%dT%H:%M:%S.0000000%:z)
printf '%s\n' 'pref LastReward:int=2' "pref LastRewardTime:string=$claimed" 'wait 8' \
  "screenshot $out/daily-calendar.png" 'quit' > "$work/daily.txt"
past_intro "$work/daily"
shoot "$work/daily" "$work/daily.txt"
echo "screenshots: $out/new-game.png $out/busy-station.png $out/settings.png $out/statistics.png" \
  "$out/chinese-edition.png $out/credits-chinese.png $out/rewards-*.png $out/daily-calendar.png"
