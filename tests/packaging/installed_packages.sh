#!/usr/bin/env bash
# Builds the Debian packages of this build tree, checks them with lintian,
# unpacks them into a scratch root and starts what was installed there: the
# server on a free port with the sample settings, then the client on the
# display ($DISPLAY: an Xvfb of its own in the test run) against it, up to
# the welcome screen. Leaves the packages, lintian's report and a screenshot
# of the window in <build>/packages/check/.
set -euo pipefail
build=$(cd "$1" && pwd)
out="$build/packages/check"
work=$(mktemp -d)
server_pid=
client_pid=
cleanup() {
    [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
fail() { echo "FAIL: $*" >&2; exit 1; }
# Polls `$@` every 0.1 s for at most $timeout seconds.
wait_for() {
    local timeout=$1; shift
    local end=$((SECONDS + timeout))
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}

rm -rf "$out" && mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
cp "$work"/cpack/*.deb "$out/"
client_deb=$(ls "$out"/coinche_*.deb)
server_deb=$(ls "$out"/coinche-server_*.deb)
echo "== packages"
ls -l "$out"/*.deb | awk '{print $5, $NF}'

echo "== lintian"
lintian --tag-display-limit 0 "$client_deb" "$server_deb" >"$out/lintian.txt" 2>&1 || true
cat "$out/lintian.txt"
grep -q '^E: ' "$out/lintian.txt" && fail "lintian reports errors"

root="$work/root"
for deb in "$client_deb" "$server_deb"; do dpkg -x "$deb" "$root"; done
app_id=com.tarmivo.Coinche
for file in usr/games/coinche usr/bin/coinche-server \
    usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$app_id.svg usr/share/icons/hicolor/48x48/apps/$app_id.png \
    usr/share/man/man6/coinche.6.gz usr/share/man/fr/man6/coinche.6.gz usr/share/man/man1/coinche-server.1.gz \
    lib/systemd/system/coinche-server.service usr/lib/sysusers.d/coinche-server.conf \
    etc/coinche-server/coinche-server.conf etc/default/coinche-server \
    usr/share/doc/coinche/copyright usr/share/doc/coinche-server/copyright; do
    [ -e "$root/$file" ] || fail "not installed: /$file"
done
[ "$(stat -c %a "$root/etc/coinche-server/coinche-server.conf")" = 640 ] || fail "the settings are readable by all"
# (Outputs are read whole before grep: with pipefail, a grep -q that stops
# early would fail the pipeline by its writer's SIGPIPE.)
server_depends=$(dpkg-deb -f "$server_deb" Depends)
client_depends=$(dpkg-deb -f "$client_deb" Depends)
grep -q libqt6sql6-sqlite <<<"$server_depends" || fail "the server does not depend on its SQL driver"
grep -q libqt6quick6 <<<"$client_depends" || fail "the client's libraries were not found (shlibdeps)"
grep -qi libqt6sql <<<"$client_depends" && fail "the client depends on the SQL module"
grep -qi 'libqt6gui\|libqt6quick' <<<"$server_depends" && fail "the server depends on GUI modules"

echo "== desktop-file-validate, appstreamcli"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

# The unit, as installed, with its program where this root has it. Any
# remark of systemd-analyze (an unknown key, a bad value) fails.
echo "== systemd-analyze verify"
mkdir -p "$work/unit"
sed "s|/usr/bin/coinche-server|$root/usr/bin/coinche-server|" \
    "$root/lib/systemd/system/coinche-server.service" >"$work/unit/coinche-server.service"
verify=$(systemd-analyze verify --man=no "$work/unit/coinche-server.service" 2>&1) || fail "$verify"
[ -z "$verify" ] || fail "systemd-analyze: $verify"
# The hardening keeps the service's exposure low (systemd's 0-10 scale).
exposure=$(systemd-analyze security --offline=yes "$work/unit/coinche-server.service" 2>&1 |
    sed -n 's/.*Overall exposure level for coinche-server.service: \([0-9.]*\).*/\1/p')
echo "exposure: $exposure"
awk -v e="$exposure" 'BEGIN { exit !(e != "" && e < 3.0) }' || fail "the unit's exposure is ${exposure:-unknown}"
# Its system user, as the package's postinst creates it.
mkdir -p "$root/etc" && touch "$root/etc/passwd" "$root/etc/group"
sysusers=$(systemd-sysusers --root="$root" --dry-run coinche-server.conf 2>&1)
grep -q "Creating user 'coinche-server'" <<<"$sysusers" || fail "sysusers.d does not create the service's user: $sysusers"

# The installed sample settings, with the state folder moved here.
echo "== installed server and client"
state="$work/state"
sed "s|/var/lib/coinche-server|$state|" "$root/etc/coinche-server/coinche-server.conf" >"$work/server.conf"
printf '[accounts]\nhashing/memLimitBytes=8388608\nhashing/opsLimit=1\n' >>"$work/server.conf"
"$root/usr/bin/coinche-server" --port 0 --settings "$work/server.conf" 2>"$work/server.log" &
server_pid=$!
listening() { grep -q "à l'écoute sur ws://" "$work/server.log"; }
wait_for 20 listening || { cat "$work/server.log"; fail "the installed server did not start"; }
port=$(sed -n "s|.*à l'écoute sur ws://127.0.0.1:\([0-9]*\).*|\1|p" "$work/server.log")
[ -f "$state/accounts.sqlite" ] || fail "no database in the state folder of the settings"
[ "$(stat -c %a "$state/accounts.sqlite")" = 600 ] || fail "the database is readable by others"

XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" COINCHE_SERVER_URL="ws://127.0.0.1:$port" \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/coinche-test-bus \
    QT_LOGGING_RULES="coinche.screens.info=true" \
    "$root/usr/games/coinche" --no-autologin 2>"$work/client.log" &
client_pid=$!
connected() { [ -n "$(ss -tnH state established "( sport = :$port )")" ]; }
wait_for 30 connected || { cat "$work/client.log"; fail "the installed client did not connect"; }
welcome() { grep -q "welcome screen shown" "$work/client.log"; }
wait_for 30 welcome || { cat "$work/client.log"; fail "the installed client did not reach the welcome screen"; }
kill -0 "$client_pid" || fail "the client stopped"
windows=$(xdotool search --sync --onlyvisible --pid "$client_pid")
window=${windows%%$'\n'*}
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$out/welcome.png"
for fault in "qrc:/" ".qml:" ReferenceError TypeError "is not a type" 'module "' "Cannot assign"; do
    grep -qF "$fault" "$work/client.log" && { cat "$work/client.log"; fail "the client logged: $fault"; }
done
echo "welcome screen reached; screenshot: $out/welcome.png"
