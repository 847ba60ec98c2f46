#!/usr/bin/env bash
# Runs a command against a throw-away PostgreSQL server: initdb into a
# temporary folder, a server on 127.0.0.1 on a free port with password
# authentication, one empty database; stopped and removed afterwards,
# whatever the command's outcome. PostgreSQL refuses to run as root, so as
# root the server runs as the "postgres" user.
set -euo pipefail

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ]; then
    echo "PostgreSQL is not installed (package postgresql)" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/coinche-pg.XXXXXX")
as_server=()
if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$work"
    as_server=(runuser -u postgres --)
fi

stop_server() {
    "${as_server[@]}" "$bindir/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap stop_server EXIT

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
printf '%s\n' "$password" > "$work/pwfile"
chmod 600 "$work/pwfile"
[ "$(id -u)" -eq 0 ] && chown postgres "$work/pwfile"

"${as_server[@]}" "$bindir/initdb" -D "$work/data" -U coinche --pwfile="$work/pwfile" \
    --auth=scram-sha-256 --no-sync -E UTF8 --locale=C >"$work/initdb.log" 2>&1 ||
    { cat "$work/initdb.log" >&2; exit 1; }
"${as_server[@]}" "$bindir/pg_ctl" -D "$work/data" -w -t 60 -l "$work/server.log" \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $work -c fsync=off -c synchronous_commit=off" \
    start >/dev/null || { cat "$work/server.log" >&2; exit 1; }
PGPASSWORD="$password" "$bindir/createdb" -h 127.0.0.1 -p "$port" -U coinche coinche_test

# A test that stops and starts the server under a running game server
# (outages) calls this script with "stop" or "start".
cat > "$work/control.sh" <<CONTROL
#!/usr/bin/env bash
case "\$1" in
    stop) ${as_server[*]} "$bindir/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null ;;
    start) ${as_server[*]} "$bindir/pg_ctl" -D "$work/data" -w -t 60 -l "$work/server.log" \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $work -c fsync=off -c synchronous_commit=off" start >/dev/null ;;
    *) exit 2 ;;
esac
CONTROL
chmod 700 "$work/control.sh"

export COINCHE_TEST_PG_CONTROL="$work/control.sh"
export COINCHE_ACCOUNTS_TEST_DB=postgresql
export COINCHE_TEST_PG_HOST=127.0.0.1
export COINCHE_TEST_PG_PORT="$port"
export COINCHE_TEST_PG_DB=coinche_test
export COINCHE_TEST_PG_USER=coinche
export COINCHE_TEST_PG_PASSWORD="$password"
"$@"
