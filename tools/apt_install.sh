# shellcheck shell=bash
# Sourced by tools/install_deps.sh and tools/install_peers.sh with their
# arguments. They take none: -h or --help prints the leading comment of the
# script (from its second line to the first that is not a comment) and its
# usage, and exits; anything else exits 2. as_root runs a command as root,
# through sudo unless this already is root.
case "${1-}" in
  "") ;;
  -h | --help)
    sed -n '2,${/^#/!q;s/^# \{0,1\}//p}' "$0"
    echo "usage: $0 (no arguments)"
    exit 0
    ;;
  *)
    echo "$0: unknown argument: $1 (it takes none; see --help)" >&2
    exit 2
    ;;
esac
as_root() {
  if [ "$(id -u)" -ne 0 ]; then
    sudo "$@"
  else
    "$@"
  fi
}
