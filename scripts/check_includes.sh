#!/usr/bin/env bash
# Checks that the folders keep to the architecture:
# - only the Linux pieces include GTK, WebKit or POSIX-only headers: the
#   desktop window (src/desktop/gtk/), the updater's Linux steps
#   (src/update/linux/) and tessmoor-serve's transport (src/server/, a
#   service for POSIX systems); everything else builds for any system;
# - a folder of src/ includes only from the folders below it.
set -euo pipefail
cd "$(dirname "$0")/.."

platform_only='(gtk|gdk|glib|gio|webkit2|JavaScriptCore|jsc)/|(unistd|fcntl|poll|spawn|signal|pthread|dirent|pwd|dlfcn|netdb|glib)\.h|sys/|netinet/|arpa/'
allowed_platform='^src/(desktop/gtk|update/linux|server)/'

# What each folder of src/ may include, besides itself.
declare -A below=(
  [common]=''
  [engine]='common'
  [platform]='fake web'
  [meta]='common platform'
  [view]='common meta platform'
  [app]='common meta platform web fake'
  [service]='common'
  [serving]='common'
  [bridge]='common'
  [update]='bridge common'
  [desktop]='bridge common serving update'
  [server]='common service serving'
)

failures=0
while IFS= read -r line; do
  file=${line%%:*}
  header=$(sed -E 's/.*#include [<"]([^>"]+)[>"].*/\1/' <<<"$line")
  if [[ $header =~ ^($platform_only) && ! $file =~ $allowed_platform ]]; then
    echo "check_includes: $file includes <$header>, which only the Linux pieces may" >&2
    failures=$((failures + 1))
  fi
done < <(grep -rnE '^#include <' src tools --include='*.cpp' --include='*.hpp')

while IFS= read -r line; do
  file=${line%%:*}
  folder=$(cut -d/ -f2 <<<"$file")
  [[ -v below[$folder] ]] || continue
  target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
  [[ $target == "$folder" || " ${below[$folder]} " == *" $target "* ]] && continue
  echo "check_includes: $file includes from $target/, which $folder/ may not" >&2
  failures=$((failures + 1))
done < <(grep -rnE '^#include "[a-z_]+/' src --include='*.cpp' --include='*.hpp' --include='*.in')

((failures == 0)) || exit 1
echo "check_includes: every include keeps to its folder's place"
