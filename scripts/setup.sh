#!/usr/bin/env bash
# Installs the Debian packages that are missing, and does nothing when all are there.
#   setup.sh run    what building and running the programs needs (scripts/packages/run/)
#   setup.sh test   that and what the tests, benchmarks and fuzz replays need (packages/test/)
# One package a line, '#' starts a comment.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
lists="$here/packages/run/*.txt"
if [ "${1:-test}" != run ]; then lists="$lists $here/packages/test/*.txt"; fi
# shellcheck disable=SC2086
want=$(cat $lists | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
# What the installed packages provide (npm comes inside some builds of nodejs): such a
# name counts as installed, so that no other build is pulled in over it.
provided=$(dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null | grep '^install ok installed' | cut -f2 |
  tr ',' '\n' | sed 's/([^)]*)//; s/^ *//; s/ *$//' | sort -u)
missing=""
for p in $want; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' &&
     ! printf '%s\n' "$provided" | grep -qx "$p"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "setup: installing$missing"
sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Postfix is there for the mail tests, which run an instance of their own: the system's
# mail service stays unconfigured, so that installing it starts no server.
# shellcheck disable=SC2086
if printf '%s\n' $missing | grep -qx postfix; then
  echo "postfix postfix/main_mailer_type select No configuration" | $sudo debconf-set-selections
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends $missing
