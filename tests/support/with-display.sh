#!/bin/sh
# Runs a command on an X display of its own: a private Xvfb, started for the
# command and stopped after it. Window tests then run side by side, each with
# its own focus and its own screen, and none waits for another's display.
# The screen is 1280x800x24 unless TEST_DISPLAY_SCREEN says otherwise.
set -eu
scratch=$(mktemp -d)
xvfb=
child=
cleanup() {
    # A test stopped from outside (a time-out) takes its command with it.
    if [ -n "$child" ]; then
        kill "$child" 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# Xvfb picks a free display number itself and writes it to the pipe once it
# accepts clients (-displayfd), so there is neither a guessed number nor a
# wait for a lock file.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "${TEST_DISPLAY_SCREEN:-1280x800x24}" -nolisten tcp \
    3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
display=
read -r display <"$scratch/display" || true
if [ -z "$display" ]; then
    echo "with-display: Xvfb did not start" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi

export DISPLAY=":$display"
unset WAYLAND_DISPLAY
"$@" &
child=$!
status=0
wait "$child" || status=$?
child=
exit $status
