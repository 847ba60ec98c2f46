#!/usr/bin/env bash
# Runs a command against a throw-away PostgreSQL server: initdb into a
# temporary folder, a server on 127.0.0.1 on a free port with password
# authentication, one empty database; stopped and removed afterwards,
# whatever the command's outcome.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/cluster/postgres-lib.sh"
pg_find_bindir

work=$(mktemp -d "${TMPDIR:-/tmp}/coinche-pg.XXXXXX")
pg_prepare_folder "$work"

stop_server() {
    pg_stop "$work" immediate
    rm -rf "$work"
}
trap stop_server EXIT

port=$(free_port)
password=$(random_secret)
pg_init "$work" "$password"
pg_start "$work" "$port"
pg_createdb "$work" "$port" "$password" coinche_test

# A test that stops and starts the server under a running game server
# (outages) calls this script with "stop" or "start".
cat > "$work/control.sh" <<CONTROL
#!/usr/bin/env bash
case "\$1" in
    stop) $(printf '%q ' "${pg_as_server[@]}") "$pg_bindir/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null ;;
    start) $(pg_start_command "$work" "$port") >/dev/null ;;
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
