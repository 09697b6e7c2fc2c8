#!/usr/bin/env bash
# Draws docs/pelmo.png for the README: the window with the piece box shown, a few moves
# into a game with a piece in the hand, taken from the real program under a private Xvfb. There is no window manager,
# so the picture holds the menu bar and the client area but no title bar.
#
# Usage: scripts/screenshot.sh [path/to/pelmo]   (default build/pelmo)
set -euo pipefail
cd "$(dirname "$0")/.."

binary=$(realpath "${1:-build/pelmo}")
[ -x "$binary" ] || { echo "no executable at $binary: run make build first" >&2; exit 1; }
mkdir -p docs

PELMO_BINARY="$binary" PYTHONDONTWRITEBYTECODE=1 python3 - docs/pelmo.png <<'EOF'
import sys

sys.path.insert(0, "tests/e2e")
from fixtures import settings_file
from harness import Session

session = Session()
try:
    pelmo = session.launch(settings_file(box=True))
    for act in ("left e2", "left e4", "left d7", "left d5", "left e4", "left d5", "left g8"):
        pelmo.do(act)
    pelmo.save_screenshot(sys.argv[1])
finally:
    session.close()
EOF
echo "wrote docs/pelmo.png"
