#!/bin/sh
# Draws sumo-gui under Corvane's control to a PNG, with no display needed:
#
#   tools/sumo-gui-screenshot.sh BUILD_DIR [OUTPUT.png] [SECONDS]
#
# A fresh store gets a realistic plan (yellow 4 s and red clearance 2 s for every phase of the
# weekday program, no flashing red for the left turns), corvane-traffic runs it on a Monday
# afternoon in sumo-gui on a virtual X screen (Xvfb), and sumo-gui draws its own view SECONDS
# (default 55) into the run: a moment when one approach queues at its red while another goes.
# Installs Xvfb when it is missing (Debian: as root). Default output: docs/traffic-sumo-gui.png.
set -eu

build=${1:?usage: tools/sumo-gui-screenshot.sh BUILD_DIR [OUTPUT.png] [SECONDS]}
output=${2:-$(dirname "$0")/../docs/traffic-sumo-gui.png}
moment=${3:-55}
bin=$build/bin

if ! command -v Xvfb >/dev/null; then
    apt-get install -y --no-install-recommends xvfb
fi

work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

store=$work/settings.db
"$bin/corvane-settings" --store "$store" init
for phase in 1 2 3 4 5 6 7 8; do
    "$bin/corvane-settings" --store "$store" set "\\SOFTWARE\\Vek\\Corvane\\Prog3\\Phase$phase" 4 4
    "$bin/corvane-settings" --store "$store" set "\\SOFTWARE\\Vek\\Corvane\\Prog3\\Phase$phase" 5 2
done
for odd in 1 3 5 7; do
    for lamp in Green Yellow; do
        "$bin/corvane-settings" --store "$store" set '\SOFTWARE\Vek\Corvane' "Flash${odd}RedOn$((odd + 1))$lamp" 0
    done
done

# sumo-gui keeps its window's size in its FOX registry under HOME: a HOME of our own gives it a
# known size and leaves the user's own settings alone.
mkdir -p "$work/home/.foxrc/sumo-gui"
printf '[SETTINGS]\nx=0\ny=0\nwidth=1280\nheight=960\n' >"$work/home/.foxrc/sumo-gui/SUMO GUI"

# The view centred on the junction (the network's origin lies 250 m west and south of it), as
# fast as the run goes, and sumo-gui's own picture of it at the moment asked for.
snapshot=$work/snapshot.png
cat >"$work/view.xml" <<EOF
<viewsettings>
    <scheme name="real world"/>
    <viewport zoom="400" x="250" y="250"/>
    <delay value="0"/>
    <snapshot file="$snapshot" time="$moment"/>
</viewsettings>
EOF

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
while [ ! -s "$work/display" ]; do
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done

HOME=$work/home DISPLAY=:$(cat "$work/display") "$bin/corvane-traffic" --store "$store" \
    --start "2026-12-07 15:00:00" --for "$((moment + 5))" --gui-settings "$work/view.xml" >"$work/run.txt"

if [ ! -s "$snapshot" ]; then
    echo "sumo-gui drew no picture" >&2
    exit 1
fi
cp "$snapshot" "$output"
echo "$output"
