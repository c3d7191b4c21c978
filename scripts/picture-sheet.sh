#!/usr/bin/env bash
# Draws every picture the widgets can show on one sheet, with the real renderer on a virtual
# display. Needs a built build/tools/picturesheet/omnibus_picturesheet and xvfb-run.
# Usage: scripts/picture-sheet.sh [OUT.png]   (default build/pictures.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/pictures.png}
xvfb-run -a -s "-screen 0 1920x1920x24 -nolisten tcp" "$root/build/tools/picturesheet/omnibus_picturesheet" "$out"
