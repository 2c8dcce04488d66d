#!/usr/bin/env bash
# The commit-msg hook: which messages it takes and which it turns away.
set -uo pipefail
hook="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/scripts/hooks/commit-msg"
msg="$(mktemp)"
trap 'rm -f "$msg"' EXIT
long72="$(printf 'a%.0s' $(seq 72))"
failed=0
check() {  # expected-status message
  printf '%b' "$2" >"$msg"
  "$hook" "$msg" 2>/dev/null
  local got=$?
  [ "$got" = 0 ] && got=take || got=refuse
  if [ "$got" != "$1" ]; then
    echo "FAIL: expected $1, got $got for: $2"
    failed=1
  fi
}
check take "Kept pages open as the child left them\n"
check take "Kept pages open as the child left them\n\nBecause a reload lost them.\n"
check take "$long72\n"
check take "# a comment git put first\nA subject after the comment\n"
check take "Über die Größe: 72 Zeichen, nicht Bytes, ääääääääääääääääääääääääääääää\n"
check refuse "${long72}b\n"
check refuse "\n"
check refuse "   \n\nbody only\n"
check refuse "A subject\nrunning straight on into the body\n"
exit $failed
