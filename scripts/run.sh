#!/bin/sh
# Starts the desktop program where a display exists; without one it runs one batch
# run of scenario 1 into a folder of its own and says where the results went.
bin="$1"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    exec "$bin"
fi
out="$(pwd)/out/batch-run"
mkdir -p "$out"
echo "No display found: running batch mode (scenario 1, 3000 iterations) into $out"
QT_QPA_PLATFORM=offscreen "$bin" --batch --scenario 1 --iterations 3000 --ms-per-iteration 1 \
    --dir "$out" --dump-table "$out/table.csv" --screenshot "$out/window.png" || exit $?
echo "Wrote $out/table.csv, $out/window.png and $out/events.txt"
