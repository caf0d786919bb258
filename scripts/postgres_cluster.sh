#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster for tests and figures, in a folder of its
# own and reached only through a socket in that folder (no port to share
# with anyone). PostgreSQL refuses to run as root: as root, the folder is
# handed to the "postgres" user and every server program runs as that user.
#
#   postgres_cluster.sh start DIR [-c NAME=VALUE ...]  make (when missing) and start the cluster in DIR
#   postgres_cluster.sh standby PRIMARY DIR            copy the running cluster PRIMARY into DIR and start
#                                                      it as its synchronous hot standby
#   postgres_cluster.sh promote DIR                    make the standby in DIR the primary
#   postgres_cluster.sh stop DIR [fast|immediate]      stop the cluster (fast by default)
#   postgres_cluster.sh url DIR                        the libpq connection string of the cluster
#
# "start" and "standby" print the connection string on their last line.
set -euo pipefail

BIN=${POSTGRES_BIN:-/usr/lib/postgresql/15/bin}
PORT=5432 # the socket's name; each cluster has a folder of its own
USER_NAME=tess
STANDBY_NAME=standby

# Runs a server program as the cluster's owner.
as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

own_folder() {
  mkdir -p "$1"
  if [ "$(id -u)" = 0 ]; then chown postgres: "$1"; fi
  chmod 700 "$1"
}

url() { echo "host=$(realpath "$1") port=$PORT user=$USER_NAME dbname=postgres"; }

start_server() {
  local dir=$1
  shift
  as_owner "$BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $PORT -k $(realpath "$dir") -c listen_addresses='' $*" start >/dev/null
}

start() {
  local dir=$1
  shift
  own_folder "$dir"
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_owner "$BIN/initdb" -D "$dir/data" -A trust -U "$USER_NAME" --no-sync >/dev/null
    cat >>"$dir/data/postgresql.conf" <<EOF
wal_level = replica
max_wal_senders = 4
hot_standby = on
EOF
  fi
  # A cluster left running (by a run that was cut short) is taken as it is.
  as_owner "$BIN/pg_ctl" -D "$dir/data" status >/dev/null || start_server "$dir" "$@"
  url "$dir"
}

# A base backup of the primary that follows it by streaming replication, and
# the primary told to acknowledge a commit only once the standby applied it.
standby() {
  local primary=$1 dir=$2
  own_folder "$dir"
  as_owner "$BIN/pg_basebackup" -D "$dir/data" -R -X stream \
    -d "$(url "$primary") application_name=$STANDBY_NAME" >/dev/null
  start_server "$dir"
  as_owner "$BIN/psql" -q -X -v ON_ERROR_STOP=1 -d "$(url "$primary")" >/dev/null <<EOF
ALTER SYSTEM SET synchronous_standby_names = '$STANDBY_NAME';
ALTER SYSTEM SET synchronous_commit = 'remote_apply';
SELECT pg_reload_conf();
EOF
  # Ready once the primary counts it as its synchronous standby.
  until [ "$(as_owner "$BIN/psql" -X -tA -d "$(url "$primary")" \
    -c "SELECT count(*) FROM pg_stat_replication WHERE sync_state = 'sync'")" = 1 ]; do sleep 0.1; done
  url "$dir"
}

promote() { as_owner "$BIN/pg_ctl" -D "$1/data" -w -t 60 promote >/dev/null; }

stop() { as_owner "$BIN/pg_ctl" -D "$1/data" -m "${2:-fast}" -w -t 60 stop >/dev/null; }

command=${1:-}
shift || true
case "$command" in
start) start "$@" ;;
standby) standby "$@" ;;
promote) promote "$@" ;;
stop) stop "$@" ;;
url) url "$@" ;;
*)
  sed -n '2,14p' "$0" >&2
  exit 2
  ;;
esac
