# Shared by the test wrapper (tests/server/accounts/with-postgres.sh) and the
# cluster tool: a private PostgreSQL server in a folder of its own, on
# 127.0.0.1 with password authentication. PostgreSQL refuses to run as root,
# so as root the server runs as the "postgres" user. Source it, then:
#   pg_find_bindir || exit 1
#   pg_prepare_folder DIR        (sets pg_as_server)
#   pg_init DIR PASSWORD         (initdb, user "coinche")
#   pg_start DIR PORT            (waits until it takes connections)
#   pg_stop DIR [fast|immediate]
#   pg_createdb DIR PORT PASSWORD NAME

pg_find_bindir() {
    pg_bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [ -z "$pg_bindir" ]; then
        echo "PostgreSQL is not installed (package postgresql)" >&2
        return 1
    fi
}

pg_prepare_folder() {
    pg_as_server=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$1"
        pg_as_server=(runuser -u postgres --)
    fi
}

pg_init() {
    local dir=$1 password=$2
    printf '%s\n' "$password" > "$dir/pwfile"
    chmod 600 "$dir/pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir/pwfile"
    "${pg_as_server[@]}" "$pg_bindir/initdb" -D "$dir/data" -U coinche --pwfile="$dir/pwfile" \
        --auth=scram-sha-256 --no-sync -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; return 1; }
    rm -f "$dir/pwfile"
}

pg_start_command() {
    local dir=$1 port=$2
    printf '%q ' "${pg_as_server[@]}" "$pg_bindir/pg_ctl" -D "$dir/data" -w -t 60 -l "$dir/server.log" \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off" start
}

pg_start() {
    eval "$(pg_start_command "$1" "$2")" >/dev/null || { cat "$1/server.log" >&2; return 1; }
}

pg_stop() {
    "${pg_as_server[@]}" "$pg_bindir/pg_ctl" -D "$1/data" -m "${2:-fast}" -w stop >/dev/null 2>&1 || true
}

pg_createdb() {
    local dir=$1 port=$2 password=$3 name=$4
    PGPASSWORD="$password" "$pg_bindir/createdb" -h 127.0.0.1 -p "$port" -U coinche "$name"
}

# A free port below the kernel's range for outgoing connections: a port
# from that range, free when asked, may be taken by a client's connection
# before the server binds it (many run side by side in the tests).
free_port() {
    /usr/bin/python3 - <<'PY'
import random, socket
low = int(open("/proc/sys/net/ipv4/ip_local_port_range").read().split()[0])
ceiling = low if low > 12000 else 65536
floor = 10000 if low > 12000 else max(low, 61000)
for _ in range(200):
    port = random.randrange(floor, ceiling)
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
    except OSError:
        continue
    finally:
        s.close()
    print(port)
    break
else:
    raise SystemExit("no free port")
PY
}

random_secret() {
    head -c 24 /dev/urandom | base64 | tr -d '/+='
}
