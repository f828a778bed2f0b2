#!/usr/bin/env bash
# Prepares the data folder the program runs in ($ZORV_DATA, default ~/zorv-data):
#   - copies the master period file and the sample company's period file there, each only
#     when no file of that name exists;
#   - writes QXDBPATH.txt (the remembered period file, one line in code page 932 with CR LF)
#     naming the sample file, only when there is none;
#   - copies the sample payroll database there and writes jvDBPath.txt naming it (the same
#     form), each only when absent.
# It never overwrites a file of the user; run again, it changes nothing.
#
#   scripts/prepare_data.sh [BUILT_DATA_DIR]   (default: $ZORV_BUILD/data or build/data)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SOURCE="${1:-${ZORV_BUILD:-$ROOT/build}/data}"
TARGET="${ZORV_DATA:-$HOME/zorv-data}"
MASTER_FILE="法定ﾏｽﾀｰ第1期.mdb"
SAMPLE_FILE="さくら商事第1期.mdb"
PAYROLL_FILE="給与明細.db"

mkdir -p "$TARGET"
TARGET="$(cd "$TARGET" && pwd)"

# Puts a file into place only when the name is free: written under a temporary name first,
# then moved without replacing anything that appeared meanwhile.
place_if_absent() {
  local target="$1" tmp="$2"
  if [[ -e "$target" ]]; then
    rm -f "$tmp"
  else
    mv -n "$tmp" "$target"
    rm -f "$tmp"
  fi
}

for name in "$MASTER_FILE" "$SAMPLE_FILE" "$PAYROLL_FILE"; do
  [[ -e "$TARGET/$name" ]] && continue
  if [[ ! -f "$SOURCE/$name" ]]; then
    echo "prepare_data: $SOURCE/$name is missing; build the project first" >&2
    exit 1
  fi
  tmp="$TARGET/.copying.$$"
  cp "$SOURCE/$name" "$tmp"
  place_if_absent "$TARGET/$name" "$tmp"
done

# Writes a one-line text file in code page 932 with CR LF naming a file of the data folder,
# only when there is none.
write_path_file_if_absent() {
  local file="$1" named="$2" tmp="$TARGET/.writing.$$"
  [[ -e "$file" ]] && return 0
  if printf '%s\r\n' "$named" | iconv -f UTF-8 -t CP932 >"$tmp" 2>/dev/null; then
    place_if_absent "$file" "$tmp"
  else
    # A folder name outside code page 932 cannot be written; the program then asks or reports.
    rm -f "$tmp"
    echo "prepare_data: $TARGET cannot be written in code page 932; $(basename "$file") not written" >&2
  fi
}

write_path_file_if_absent "$TARGET/QXDBPATH.txt" "$TARGET/$SAMPLE_FILE"
write_path_file_if_absent "$TARGET/jvDBPath.txt" "$TARGET/$PAYROLL_FILE"
