#!/usr/bin/env bash
# Measures orbwright-server against nginx serving the same app-data reply (about 1 KB) as a static
# file, on loopback, with wrk at 1, 64 and 1,000 connections, and prints one table. With
# --replicas N it also starts N servers behind nginx as a load balancer and prints their
# requests/s beside one server's. Installs wrk, nginx and curl when missing (through sudo when not
# root); everything it starts lives in a temporary folder and is stopped on exit.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
connection_counts=(1 64 1000)
seconds=5
replicas=0
threads=0
build_dir=""
server_bin=""

usage() {
  cat <<EOF
usage: tools/bench-server.sh [--seconds N] [--replicas N] [--threads N] [--build-dir DIR]
                             [--server FILE]

  --seconds N     length of each wrk run (default $seconds)
  --replicas N    also start N (at least 2) servers behind nginx as a load balancer and compare
                  their requests/s with one server's
  --threads N     wrk threads (default: half the cores, at most one a connection)
  --build-dir DIR build orbwright-server in DIR (Release) instead of the release preset's folder
  --server FILE   measure this orbwright-server executable; nothing is built
EOF
}

die() {
  echo "bench-server: $*" >&2
  exit 1
}

note() {
  echo "bench-server: $*" >&2
}

whole_number() {
  [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -ge "$2" ]
}

while [ $# -gt 0 ]; do
  case $1 in
    --seconds | --replicas | --threads | --build-dir | --server)
      [ $# -ge 2 ] || die "$1 needs a value (see --help)"
      case $1 in
        --seconds) seconds=$2 ;;
        --replicas) replicas=$2 ;;
        --threads) threads=$2 ;;
        --build-dir) build_dir=$2 ;;
        --server) server_bin=$2 ;;
      esac
      shift 2
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    *) die "unknown argument $1 (see --help)" ;;
  esac
done
whole_number "$seconds" 1 || die "--seconds takes a whole number of at least 1"
if [ "$replicas" != 0 ]; then
  whole_number "$replicas" 2 || die "--replicas takes a whole number of at least 2"
fi
if [ "$threads" != 0 ]; then
  whole_number "$threads" 1 || die "--threads takes a whole number of at least 1"
fi

install_missing() {
  local missing=() as_root=()
  command -v wrk >/dev/null || missing+=(wrk)
  command -v curl >/dev/null || missing+=(curl)
  # nginx lives in /usr/sbin, which a user's PATH may lack.
  command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || missing+=(nginx)
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  note "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    # A fresh image may have no package lists yet.
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# Runs a build step quietly; shows its output when it fails.
quietly() {
  local out
  if ! out=$("$@" 2>&1); then
    echo "$out" >&2
    return 1
  fi
}

build_server() {
  if [ -n "$server_bin" ]; then
    [ -x "$server_bin" ] || die "--server $server_bin is not an executable"
    return 0
  fi
  note "building orbwright-server (Release)"
  if [ -z "$build_dir" ]; then
    (cd "$repo" && quietly cmake --preset release &&
      quietly cmake --build --preset release --target orbwright-server) ||
      die "the release build failed"
    server_bin=$repo/build/release/server/orbwright-server
  else
    quietly cmake -S "$repo" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=OFF \
      -DORB_BENCH=OFF || die "configuring $build_dir failed"
    quietly cmake --build "$build_dir" --target orbwright-server ||
      die "building in $build_dir failed"
    server_bin=$build_dir/server/orbwright-server
  fi
  [ -x "$server_bin" ] || die "no server at $server_bin after the build"
}

install_missing
build_server
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
cores=$(nproc)
if [ "$threads" = 0 ]; then
  threads=$((cores / 2 > 0 ? cores / 2 : 1))
fi

# wrk, nginx and every server inherit this; 1,000 connections need about as many descriptors on
# each side.
if [ "$(ulimit -n)" != unlimited ] && [ "$(ulimit -n)" -lt 4096 ]; then
  ulimit -n 4096 2>/dev/null || die "cannot raise the open-file limit to 4096 (ulimit -n)"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-server.XXXXXX")
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

app_path="/get_app_cliente?id=41&version=1&user=admin"
mkdir -p "$work/data/apps" "$work/data/pages" "$work/static" "$work/nginx/temp"
cp "$repo/assets/server/apps/41.json" "$work/data/apps/41.json"

# Starts one orbwright-server on a free port; sets started_port. Every wrk connection, and every
# connection nginx makes as the balancer, comes from 127.0.0.1, so the cap per client address is
# raised to the cap in all, as the README says for a server behind a load balancer.
start_server() {
  local name=$1 line="" tries=0 pid
  "$server_bin" --data "$work/data" --port 0 --log "$work/$name.log" --max-connections 1100 \
    --max-per-address 1100 2>"$work/$name.err" &
  pid=$!
  pids+=("$pid")
  while ! line=$(grep -o 'at http://127\.0\.0\.1:[0-9]*/' "$work/$name.err"); do
    kill -0 "$pid" 2>/dev/null || die "$name did not start: $(cat "$work/$name.err")"
    tries=$((tries + 1))
    [ $tries -lt 100 ] || die "$name printed no address within 10 s"
    sleep 0.1
  done
  started_port=${line##*:}
  started_port=${started_port%/}
}

# A loopback port no socket uses, below the range the system hands out to outgoing connections
# (one of those would make the bind fail).
free_port() {
  local low port
  read -r low _ </proc/sys/net/ipv4/ip_local_port_range
  [ "$low" -gt 11000 ] || low=61000
  for _ in $(seq 50); do
    port=$((10000 + RANDOM % (low - 10000)))
    if [ -z "$(ss -Htan "( sport = :$port )")" ]; then
      echo "$port"
      return 0
    fi
  done
  die "found no free loopback port"
}

server_ports=()
start_server server-1
server_ports+=("$started_port")
for ((i = 2; i <= replicas; i++)); do
  start_server "server-$i"
  server_ports+=("$started_port")
done

body_file=$work/static/app.json
curl -fsS -o "$body_file" "http://127.0.0.1:${server_ports[0]}$app_path" ||
  die "the server did not answer $app_path"
body_bytes=$(wc -c <"$body_file")
if [ "$body_bytes" -lt 512 ] || [ "$body_bytes" -gt 2048 ]; then
  die "the app reply is $body_bytes bytes, not about 1 KB: check assets/server/apps/41.json"
fi

upstream_block() {
  local name=$1
  shift
  echo "  upstream $name {"
  local port
  for port in "$@"; do
    echo "    server 127.0.0.1:$port max_fails=3 fail_timeout=10s;"
  done
  echo "    keepalive 64;"
  # Shorter than the servers' own idle limit, so nginx never reuses a connection they closed.
  echo "    keepalive_timeout 4s;"
  echo "  }"
}

balancer_block() {
  local port=$1 upstream=$2
  cat <<EOF
  server {
    listen 127.0.0.1:$port;
    access_log off;
    location / {
      proxy_pass http://$upstream;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header Host \$http_host;
      proxy_next_upstream error timeout;
    }
  }
EOF
}

# The logs go to the private prefix like the server's own, so both pay for a log line a request;
# the balancer logs nothing, the servers behind it do.
write_nginx_config() {
  cat <<EOF
daemon off;
worker_processes auto;
worker_rlimit_nofile 8192;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 4096; }
http {
  client_body_temp_path $work/nginx/temp/body;
  proxy_temp_path $work/nginx/temp/proxy;
  fastcgi_temp_path $work/nginx/temp/fastcgi;
  uwsgi_temp_path $work/nginx/temp/uwsgi;
  scgi_temp_path $work/nginx/temp/scgi;
  access_log $work/nginx/access.log;
  server {
    listen 127.0.0.1:$static_port;
    root $work/static;
    location = /app.json { default_type application/json; }
  }
EOF
  if [ "$replicas" != 0 ]; then
    upstream_block orbwright_one "${server_ports[0]}"
    upstream_block orbwright "${server_ports[@]}"
    balancer_block "$one_port" orbwright_one
    balancer_block "$all_port" orbwright
  fi
  echo "}"
}

# Starts nginx on fresh free ports; false when a port was taken in the meantime.
start_nginx() {
  # Called as a condition, where set -e does not hold.
  static_port=$(free_port) || exit 1
  one_port="" all_port=""
  if [ "$replicas" != 0 ]; then
    one_port=$(free_port) || exit 1
    all_port=$(free_port) || exit 1
  fi
  write_nginx_config >"$work/nginx/nginx.conf"
  "$nginx_bin" -p "$work/nginx/" -e "$work/nginx/error.log" -c "$work/nginx/nginx.conf" \
    2>"$work/nginx/stderr.log" &
  nginx_pid=$!
  pids+=("$nginx_pid")
  local tries=0
  until curl -fsS -o /dev/null "http://127.0.0.1:$static_port/app.json" 2>/dev/null; do
    if ! kill -0 "$nginx_pid" 2>/dev/null; then
      wait "$nginx_pid" || true
      unset 'pids[-1]'
      grep -q 'Address already in use' "$work/nginx/stderr.log" && return 1
      die "nginx did not start: $(cat "$work/nginx/stderr.log")"
    fi
    tries=$((tries + 1))
    if [ $tries -ge 100 ]; then
      die "nginx did not answer within 10 s: $(cat "$work/nginx/stderr.log")"
    fi
    sleep 0.1
  done
}

# nginx's workers drop root for an unprivileged user, who must still read the static file.
if [ "$(id -u)" -eq 0 ]; then
  chmod -R a+rX "$work"
fi
attempt=1
until start_nginx; do
  attempt=$((attempt + 1))
  [ $attempt -le 5 ] || die "nginx found no free ports in 5 attempts"
done
for port in $one_port $all_port; do
  curl -fsS -o /dev/null "http://127.0.0.1:$port$app_path" ||
    die "the load balancer on port $port did not answer $app_path"
done

# wrk's summary, on one line: answered requests/s (2xx and 3xx only, since a balancer's quick
# 502s would count too), p99 in ms, socket errors, 4xx/5xx answers, time-outs.
cat >"$work/summary.lua" <<'EOF'
done = function(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("summary %.0f %.2f %d %d %d\n",
    (summary.requests - e.status) / (summary.duration / 1e6), latency:percentile(99) / 1000,
    e.connect + e.read + e.write, e.status, e.timeout))
end
EOF

# Runs wrk; sets rps, p99 and errors ("socket/4xx-5xx/time-outs").
measure() {
  local url=$1 connections=$2 name=$3 t=$threads line
  [ "$t" -le "$connections" ] || t=$connections
  local out=$work/wrk-$name-$connections.txt
  wrk -t "$t" -c "$connections" -d "${seconds}s" --timeout 2s --latency -s "$work/summary.lua" \
    "$url" >"$out" 2>&1 || die "wrk failed on $url: $(cat "$out")"
  line=$(grep '^summary ' "$out") || die "wrk printed no summary for $url: $(cat "$out")"
  read -r _ rps p99 socket status timeout <<<"$line"
  errors="$socket/$status/$timeout"
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'
}

server_url="http://127.0.0.1:${server_ports[0]}$app_path"
static_url="http://127.0.0.1:$static_port/app.json"
note "measuring $seconds s a run, wrk with up to $threads threads ($cores cores)"

table=$work/table.txt
{
  echo "orbwright-server vs nginx (static file), same $body_bytes-byte body, $seconds s a run"
  printf '%-12s %14s %14s %7s %12s %12s %16s %16s\n' connections "server req/s" "nginx req/s" \
    ratio "server p99" "nginx p99" "server err" "nginx err"
} >"$table"
for c in "${connection_counts[@]}"; do
  measure "$server_url" "$c" server
  server_rps=$rps server_p99=$p99 server_errors=$errors
  measure "$static_url" "$c" nginx
  printf '%-12s %14s %14s %7s %9s ms %9s ms %16s %16s\n' "$c" "$server_rps" "$rps" \
    "$(ratio "$server_rps" "$rps")" "$server_p99" "$p99" "$server_errors" "$errors" >>"$table"
done

if [ "$replicas" != 0 ]; then
  {
    echo
    echo "one server vs $replicas behind nginx as a load balancer (keep-alive to the upstreams)"
    printf '%-12s %14s %14s %14s %10s %14s %14s %14s\n' connections "1 direct" "1 via nginx" \
      "$replicas via nginx" "/ 1 direct" "/ 1 via nginx" "$replicas via p99" "$replicas via err"
  } >>"$table"
  for c in "${connection_counts[@]}"; do
    measure "$server_url" "$c" direct
    direct_rps=$rps
    measure "http://127.0.0.1:$one_port$app_path" "$c" one
    one_rps=$rps
    measure "http://127.0.0.1:$all_port$app_path" "$c" all
    printf '%-12s %14s %14s %14s %10s %14s %11s ms %14s\n' "$c" "$direct_rps" "$one_rps" "$rps" \
      "$(ratio "$rps" "$direct_rps")" "$(ratio "$rps" "$one_rps")" "$p99" "$errors" >>"$table"
  done
fi

echo
cat "$table"
echo
echo "req/s: 2xx answers a second; err: socket errors/4xx-5xx answers/time-outs (2 s), as wrk"
echo "counts them"
