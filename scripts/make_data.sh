#!/usr/bin/env bash
# Builds the two period files from data/: the master period file "法定ﾏｽﾀｰ第1期.mdb" (the schema
# and the master data of a new company) and the sample company's "さくら商事第1期.mdb".
#
#   scripts/make_data.sh OUT_DIR
#
# Needs only the sqlite3 command-line tool. Each file is built under a temporary name in
# OUT_DIR and renamed into place when it is complete, so a failed build leaves no half file.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 OUT_DIR" >&2
  exit 2
fi
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DATA="$ROOT/data"
OUT="$1"
mkdir -p "$OUT"

# The CSV files of every period file, with the base table each one fills.
MASTER_TABLES=(
  "master/deposit_kinds.csv:預金種別"
  "master/accounts.csv:T_勘定科目"
  "master/eras.csv:T_年号"
  "master/tax_rates.csv:T_消費税率"
  "master/banks.csv:T_銀行"
  "master/branches.csv:T_支店"
  "master/templates.csv:T_仕訳定型"
)
SAMPLE_TABLES=(
  "sample/company_banks.csv:T_取引銀行"
  "sample/customers.csv:T_取引先"
  "sample/fixed_assets.csv:T_固定資産"
  "sample/journal.csv:T_仕訳"
)

# Quotes a value for a dot-command of the sqlite3 shell.
dot_quote() {
  local s="${1//\\/\\\\}"
  printf '"%s"' "${s//\"/\\\"}"
}

# Imports a CSV file (header line = column names) into a temp table of the given name.
emit_import_temp() {
  local csv="$1" temp="$2"
  echo "DROP TABLE IF EXISTS temp.\"$temp\";"
  echo ".import --csv --schema temp $(dot_quote "$csv") \"$temp\""
}

# Imports a CSV file into a base table by the column names of its header line. An empty field
# becomes Null, so a column the file leaves empty keeps no value; a column the file does not
# name takes the table's default.
emit_import() {
  local csv="$1" table="$2" header columns="" values="" column
  header="$(head -n 1 "$csv" | sed -e $'1s/^\xef\xbb\xbf//' -e $'s/\r$//')"
  IFS=',' read -r -a fields <<<"$header"
  for column in "${fields[@]}"; do
    columns+="${columns:+, }\"$column\""
    values+="${values:+, }NULLIF(\"$column\", '')"
  done
  emit_import_temp "$csv" zorv_import
  echo "INSERT INTO \"$table\" ($columns) SELECT $values FROM temp.zorv_import;"
  echo "DROP TABLE temp.zorv_import;"
}

# The credit-side copy of the chart, one row per account.
emit_account_copy() {
  cat <<'SQL'
DELETE FROM "T_勘定科目2";
INSERT INTO "T_勘定科目2" ("勘定科目コード2", "勘定科目名2", "消費税2", "簡易課税2", "大分類2", "中分類2", "小分類2")
SELECT "勘定科目コード", "勘定科目名", "消費税", "簡易課税", "大分類", "中分類", "小分類" FROM "T_勘定科目" ORDER BY rid;
SQL
}

# Writes the sqlite3 script of one period file: settings CSV, then the extra table list.
emit_period_file() {
  local settings="$1" entry
  shift
  echo ".bail on"
  echo ".read $(dot_quote "$DATA/schema.sql")"
  echo "BEGIN;"
  emit_import "$DATA/$settings" "会計設定"
  for entry in "${MASTER_TABLES[@]}" "$@"; do
    emit_import "$DATA/${entry%%:*}" "${entry#*:}"
  done
}

# Runs a script from stdin against a new file and renames it into place when it is whole.
build_file() {
  local name="$1" tmp check
  tmp="$(mktemp "$OUT/.building.XXXXXX")"
  rm -f "$tmp"
  if ! sqlite3 -batch "$tmp" >/dev/null; then
    rm -f "$tmp"
    echo "make_data: building $name failed" >&2
    return 1
  fi
  check="$(sqlite3 -batch "$tmp" 'PRAGMA integrity_check;')"
  if [[ "$check" != ok ]]; then
    rm -f "$tmp"
    echo "make_data: $name failed the integrity check: $check" >&2
    return 1
  fi
  mv -f "$tmp" "$OUT/$name"
}

{
  emit_period_file master/settings.csv
  emit_account_copy
  echo "COMMIT;"
} | build_file "法定ﾏｽﾀｰ第1期.mdb"

{
  emit_period_file sample/settings.csv "${SAMPLE_TABLES[@]}"
  emit_import_temp "$DATA/sample/opening_balances.csv" sample_opening
  emit_import_temp "$DATA/sample/banks_in_use.csv" sample_banks_in_use
  echo ".read $(dot_quote "$DATA/sample/finish.sql")"
  emit_account_copy
  echo "COMMIT;"
} | build_file "さくら商事第1期.mdb"
