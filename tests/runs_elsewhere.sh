#!/usr/bin/env bash
# The program runs from any folder: a copy of the built program, with the source and build
# folders out of its reach, opens its menu and its function windows on a prepared data folder.
#   tests/runs_elsewhere.sh ZORV_BINARY BUILT_DATA_DIR SOURCE_DIR BUILD_DIR ARTIFACTS_DIR
# 1. The program holds no path of those folders (its debug information aside, which names
#    the sources it was compiled from and is never read).
# 2. In a mount namespace of its own (skipped, status 77, where none can be made) the source and
#    build folders are covered by empty ones while the copy runs.
set -euo pipefail
binary="$1" built="$2" source_dir="$3" build_dir="$4" artifacts="$5"
work="$(mktemp -d "${TMPDIR:-/tmp}/zorv-elsewhere.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts" "$work/bin"

cp "$binary" "$work/bin/zorv"
objcopy --strip-debug "$work/bin/zorv" "$work/bin/zorv-nodebug"
for folder in "$source_dir" "$build_dir"; do
  if grep -a -q -F "$folder" "$work/bin/zorv-nodebug"; then
    echo "the program holds the path $folder:" >&2
    grep -a -o -F "$folder" "$work/bin/zorv-nodebug" | head -5 >&2
    exit 1
  fi
done

ZORV_DATA="$work/zorv-data" bash "$source_dir/scripts/prepare_data.sh" "$built" >/dev/null

# Runs "$@" where the source and build folders are empty.
cat >"$work/hide-and-run.sh" <<'INNER'
set -eu
source_dir="$1" build_dir="$2"
shift 2
mount -t tmpfs -o size=1m zorv-hidden "$source_dir"
case "$build_dir/" in "$source_dir"/*) ;; *) mount -t tmpfs -o size=1m zorv-hidden "$build_dir" ;; esac
if [ -e "$source_dir/data" ] || [ -e "$build_dir/src" ]; then echo "the folders are still there" >&2; exit 1; fi
exec "$@"
INNER
hidden() {
  unshare --mount --propagation private bash "$work/hide-and-run.sh" "$source_dir" "$build_dir" "$@" 2>"$work/err" ||
    { status=$?; cat "$work/err" >&2; return $status; }
}
if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "no mount namespace can be made here: the run with the folders out of reach is skipped" >&2
  exit 77
fi

cd "$work/zorv-data"
export QT_QPA_PLATFORM=offscreen
# The pictures are saved outside the hidden folders, then kept with the artifacts.
shots="$work/shots"
mkdir -p "$shots"
hidden timeout 60 "$work/bin/zorv" --screenshot "$shots/elsewhere_Form1.png"
test -s "$shots/elsewhere_Form1.png"
# Each function window reads the period-file schema when it opens its file.
for form in Form9 Form34; do
  hidden timeout 60 "$work/bin/zorv" --screenshot "$shots/elsewhere_$form.png" --open "$form"
  test -s "$shots/elsewhere_$form.png"
  if cmp -s "$shots/elsewhere_Form1.png" "$shots/elsewhere_$form.png"; then
    echo "$form: the picture is the menu's, not the window's" >&2
    exit 1
  fi
done
cp "$shots"/*.png "$artifacts"/
echo "the program ran from $work/bin with $source_dir and $build_dir out of reach"
