#!/usr/bin/env bash
# Several game server instances as one service, on one machine, on loopback:
# a private PostgreSQL (accounts, friends, statistics), a private Redis (what
# the instances share for a short while), HAProxy in front (WebSocket on a
# plain port and behind TLS, health checks, PROXY protocol v2 towards the
# instances) and N coinche-server instances, each with its own port and data
# folder. Everything lives under one folder, private to its user; the TLS
# certificate and every password are made at start-up, never shipped.
#
#   cluster.sh start DIR           start everything, write DIR/cluster.env
#   cluster.sh stop DIR            stop everything that DIR holds, in order
#   cluster.sh kill DIR N          kill instance N at once (SIGKILL)
#   cluster.sh restart DIR N       start instance N again after a kill
#   cluster.sh run COMMAND...      start in a temporary folder, run COMMAND
#                                  with the cluster's variables, then stop
#
# COINCHE_SERVER names the server binary (default: build/server/gameserver/
# coinche-server, or under $COINCHE_BUILD_DIR), COINCHE_CLUSTER_INSTANCES
# their number (3), COINCHE_CLUSTER_SERVER_ARGS extra options for each.
set -eEuo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/postgres-lib.sh"

# HAProxy reaches the instances from this address, and the instances trust
# the PROXY header from it alone: a client on 127.0.0.1 talking straight to
# an instance is taken at its own address.
proxy_source=127.0.0.2

server_binary() {
    local build=${COINCHE_BUILD_DIR:-$root/build}
    echo "${COINCHE_SERVER:-$build/server/gameserver/coinche-server}"
}

require() {
    local missing=()
    for tool in redis-server redis-cli haproxy openssl; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ -x "$(server_binary)" ] || missing+=("$(server_binary)")
    if [ ${#missing[@]} -gt 0 ]; then
        echo "cluster: missing ${missing[*]} (tools/setup/install-deps.sh installs the packages)" >&2
        return 1
    fi
    pg_find_bindir
}

# Waits until a TCP port on loopback takes connections (or gives up).
wait_port() {
    local port=$1 what=$2
    for _ in $(seq 1 200); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
        sleep 0.05
    done
    echo "cluster: $what does not listen on port $port" >&2
    return 1
}

# Waits until HAProxy's health checks see every instance up.
wait_backends_up() {
    local dir=$1 expected=$2
    /usr/bin/python3 - "$dir/haproxy/admin.sock" "$expected" <<'PY'
import socket, sys, time
path, expected = sys.argv[1], int(sys.argv[2])
deadline = time.time() + 20
while time.time() < deadline:
    try:
        s = socket.socket(socket.AF_UNIX)
        s.connect(path)
        s.sendall(b"show stat\n")
        data = b""
        while chunk := s.recv(65536):
            data += chunk
        s.close()
        up = [l for l in data.decode().splitlines() if l.startswith("instances,i") and ",UP," in l]
        if len(up) >= expected:
            sys.exit(0)
    except OSError:
        pass
    time.sleep(0.1)
sys.exit("cluster: HAProxy does not see every instance up")
PY
}

write_pid() { echo "$2" > "$1"; }

stop_pid() {
    local file=$1 signal=${2:-TERM}
    [ -f "$file" ] || return 0
    local pid
    pid=$(cat "$file")
    if kill -0 "$pid" 2>/dev/null; then
        kill "-$signal" "$pid" 2>/dev/null || true
        for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$file"
}

start_postgres() {
    local dir=$1
    mkdir -p "$dir/postgres"
    pg_prepare_folder "$dir/postgres"
    pg_init "$dir/postgres" "$PG_PASSWORD"
    pg_start "$dir/postgres" "$PG_PORT"
    pg_createdb "$dir/postgres" "$PG_PORT" "$PG_PASSWORD" coinche
}

start_redis() {
    local dir=$1
    mkdir -p "$dir/redis"
    # The password sits in the configuration file (private), not on a
    # command line that every user's ps shows.
    (umask 077 && cat > "$dir/redis/redis.conf" <<CONF
bind 127.0.0.1
port $REDIS_PORT
protected-mode yes
requirepass $REDIS_PASSWORD
dir $dir/redis
save ""
appendonly no
daemonize no
logfile $dir/redis/redis.log
CONF
    )
    redis-server "$dir/redis/redis.conf" &
    write_pid "$dir/redis/pid" $!
    disown $!
    for _ in $(seq 1 200); do
        if REDISCLI_AUTH="$REDIS_PASSWORD" redis-cli -p "$REDIS_PORT" ping 2>/dev/null | grep -q PONG; then return 0; fi
        sleep 0.05
    done
    echo "cluster: Redis did not start (see $dir/redis/redis.log)" >&2
    return 1
}

start_haproxy() {
    local dir=$1 count=$2
    mkdir -p "$dir/haproxy"
    chmod 700 "$dir/haproxy"
    # A certificate of this run's own for 127.0.0.1 and localhost; clients
    # trust it through the file cluster.env names.
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 \
        -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
        -keyout "$dir/haproxy/key.pem" -out "$dir/haproxy/cert.pem" 2>/dev/null
    (umask 077 && cat "$dir/haproxy/cert.pem" "$dir/haproxy/key.pem" > "$dir/haproxy/site.pem")
    rm -f "$dir/haproxy/key.pem"
    {
        cat <<CFG
global
    # One thread unless asked: on a shared machine its threads would
    # otherwise compete with the instances (and with each other, pinned).
    nbthread ${COINCHE_HAPROXY_THREADS:-1}
    stats socket $dir/haproxy/admin.sock mode 600 level admin
    log stderr format raw local0 warning

defaults
    mode http
    log global
    timeout connect 2s
    timeout client 60s
    timeout server 60s
    # An upgraded WebSocket is a tunnel: the server's pings keep it alive.
    timeout tunnel 1h
    timeout http-request 10s

frontend players
    bind 127.0.0.1:$HAPROXY_WS_PORT
    bind 127.0.0.1:$HAPROXY_WSS_PORT ssl crt $dir/haproxy/site.pem
    default_backend instances

backend instances
    balance roundrobin
    # An instance is up when it completes a WebSocket upgrade.
    option httpchk
    http-check send meth GET uri / ver HTTP/1.1 hdr Host localhost hdr Upgrade websocket hdr Connection Upgrade hdr Sec-WebSocket-Key dGhlIHNhbXBsZSBub25jZQ== hdr Sec-WebSocket-Version 13
    http-check expect status 101
    default-server check inter 500ms fall 2 rise 1 send-proxy-v2 check-send-proxy source $proxy_source
CFG
        for n in $(seq 1 "$count"); do
            echo "    server i$n 127.0.0.1:$(instance_port "$dir" "$n")"
        done
    } > "$dir/haproxy/haproxy.cfg"
    haproxy -f "$dir/haproxy/haproxy.cfg" -db 2>>"$dir/haproxy/haproxy.log" &
    write_pid "$dir/haproxy/pid" $!
    disown $!
    wait_port "$HAPROXY_WS_PORT" HAProxy
}

instance_port() { cat "$1/instance$2/port"; }

start_instance() {
    local dir=$1 n=$2
    local folder="$dir/instance$n"
    # shellcheck disable=SC2086
    XDG_DATA_HOME="$folder/data" XDG_CONFIG_HOME="$folder/config" \
        "$(server_binary)" --host 127.0.0.1 --port "$(instance_port "$dir" "$n")" \
        --settings "$folder/server.ini" --trusted-proxy "$proxy_source" ${COINCHE_CLUSTER_SERVER_ARGS:-} \
        >>"$folder/server.log" 2>&1 &
    write_pid "$folder/pid" $!
    disown $!
    wait_port "$(instance_port "$dir" "$n")" "instance $n"
}

prepare_instance() {
    local dir=$1 n=$2
    local folder="$dir/instance$n"
    mkdir -p "$folder/data" "$folder/config"
    free_port > "$folder/port"
    (umask 077 && cat > "$folder/server.ini" <<INI
[accounts]
database/driver=postgresql
database/host=127.0.0.1
database/port=$PG_PORT
database/name=coinche
database/user=coinche
database/password=$PG_PASSWORD
mail/outbox=$dir/outbox

[cluster]
instance=i$n
redis/host=127.0.0.1
redis/port=$REDIS_PORT
redis/password=$REDIS_PASSWORD
INI
    )
}

do_start() {
    local dir=$1
    local count=${COINCHE_CLUSTER_INSTANCES:-3}
    require
    if [ -e "$dir" ] && [ -n "$(ls -A "$dir" 2>/dev/null)" ]; then
        echo "cluster: $dir is not empty" >&2
        return 1
    fi
    mkdir -p "$dir"
    chmod 711 "$dir"
    dir=$(cd "$dir" && pwd)
    PG_PORT=$(free_port) PG_PASSWORD=$(random_secret)
    REDIS_PORT=$(free_port) REDIS_PASSWORD=$(random_secret)
    HAPROXY_WS_PORT=$(free_port) HAPROXY_WSS_PORT=$(free_port)
    echo "$count" > "$dir/instances"
    trap 'do_stop "$dir"' ERR
    start_postgres "$dir"
    start_redis "$dir"
    for n in $(seq 1 "$count"); do prepare_instance "$dir" "$n"; done
    # One after the other: the first one brings the database's schema up to
    # date before the others read it.
    for n in $(seq 1 "$count"); do start_instance "$dir" "$n"; done
    start_haproxy "$dir" "$count"
    wait_backends_up "$dir" "$count"
    trap - ERR
    {
        echo "COINCHE_CLUSTER_DIR=$dir"
        echo "COINCHE_CLUSTER_URL=ws://127.0.0.1:$HAPROXY_WS_PORT"
        echo "COINCHE_CLUSTER_TLS_URL=wss://127.0.0.1:$HAPROXY_WSS_PORT"
        echo "COINCHE_CLUSTER_CA=$dir/haproxy/cert.pem"
        echo "COINCHE_CLUSTER_CONTROL=$here/cluster.sh"
        echo "COINCHE_CLUSTER_INSTANCES=$count"
        for n in $(seq 1 "$count"); do echo "COINCHE_CLUSTER_PORT_$n=$(instance_port "$dir" "$n")"; done
    } > "$dir/cluster.env"
    echo "cluster up: ws://127.0.0.1:$HAPROXY_WS_PORT and wss://127.0.0.1:$HAPROXY_WSS_PORT" \
         "($count instances; CA $dir/haproxy/cert.pem)"
}

do_stop() {
    local dir=$1
    [ -f "$dir/instances" ] || return 0
    local count
    count=$(cat "$dir/instances")
    stop_pid "$dir/haproxy/pid"
    # SIGTERM: each instance tells its players and writes what it holds;
    # they stop side by side.
    for n in $(seq 1 "$count"); do
        [ -f "$dir/instance$n/pid" ] && kill -TERM "$(cat "$dir/instance$n/pid")" 2>/dev/null || true
    done
    for n in $(seq 1 "$count"); do stop_pid "$dir/instance$n/pid"; done
    stop_pid "$dir/redis/pid"
    if [ -d "$dir/postgres/data" ]; then
        pg_find_bindir && pg_prepare_folder "$dir/postgres" && pg_stop "$dir/postgres" fast
    fi
}

case "${1:-}" in
    start) do_start "${2:?folder}" ;;
    stop) do_stop "${2:?folder}" ;;
    kill) stop_pid "${2:?folder}/instance${3:?instance}/pid" KILL ;;
    restart) start_instance "${2:?folder}" "${3:?instance}" ;;
    run)
        shift
        # What is missing skips the command (CTest's skip code).
        require || exit 77
        work=$(mktemp -d "${TMPDIR:-/tmp}/coinche-cluster.XXXXXX")
        chmod 711 "$work"  # PostgreSQL runs as its own user below it
        cleanup() { do_stop "$work/c"; rm -rf "$work"; }
        trap cleanup EXIT
        do_start "$work/c" >/dev/null
        set -a
        source "$work/c/cluster.env"
        set +a
        "$@"
        ;;
    *)
        sed -n '2,20p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
