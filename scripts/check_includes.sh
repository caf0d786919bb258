#!/usr/bin/env bash
# Checks that the folders keep to the architecture:
# - only the Linux pieces include GTK, WebKit, EGL or POSIX-only headers: the
#   desktop window (src/desktop/gtk/), the updater's Linux steps
#   (src/update/linux/) and tessmoor-serve's transport (src/server/, a
#   service for POSIX systems); everything else builds for any system;
# - a folder of src/ includes only from the folders below it.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder of src/ may include, besides itself.
below='
common:
engine: common
platform: fake web
meta: common platform
view: common meta platform
app: common meta platform web fake
metrics:
service: common metrics
serving: common
bridge: common
update: bridge common
desktop: bridge common serving update
server: common metrics service serving
'

mapfile -t files < <(git ls-files src tools | grep -E '\.(cpp|hpp|in)$')
awk -v below="$below" '
  BEGIN {
    platformOnly = "^((gtk|gdk|glib|gio|webkit2|JavaScriptCore|jsc|EGL|GLES2)/|(unistd|fcntl|poll|spawn|signal|pthread|dirent|pwd|dlfcn|netdb|glib)\\.h|sys/|netinet/|arpa/)"
    allowedPlatform = "^src/(desktop/gtk|update/linux|server)/"
    split(below, lines, "\n")
    for (i in lines) if (split(lines[i], parts, ":") == 2) { mayInclude[parts[1]] = " " parts[2] " "; known[parts[1]] = 1 }
  }
  /^#include </ {
    header = $0; sub(/^#include </, "", header); sub(/>.*/, "", header)
    if (header ~ platformOnly && FILENAME !~ allowedPlatform) {
      print "check_includes: " FILENAME " includes <" header ">, which only the Linux pieces may" > "/dev/stderr"; failures++
    }
  }
  /^#include "[a-z_]+\// && FILENAME ~ /^src\// {
    split(FILENAME, path, "/"); folder = path[2]
    target = $0; sub(/^#include "/, "", target); sub(/\/.*/, "", target)
    if ((folder in known) && target != folder && index(mayInclude[folder], " " target " ") == 0) {
      print "check_includes: " FILENAME " includes from " target "/, which " folder "/ may not" > "/dev/stderr"; failures++
    }
  }
  END { exit failures > 0 }
' "${files[@]}"
echo "check_includes: every include keeps to its folder's place"
