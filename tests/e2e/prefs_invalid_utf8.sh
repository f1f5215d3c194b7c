#!/usr/bin/env bash
# A stored text that is not valid UTF-8 is printed escaped by `prefs` and `dump`, never aborts.
# usage: prefs_invalid_utf8.sh WORDGAME OUTDIR
set -euo pipefail
exe=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"; cd "$out"
common=(--headless --data-dir "$out/data" --seed 7 --clock 2026-03-01T09:00:00)
echo quit | "$exe" "${common[@]}" --script - >first.out 2>&1
# Plant bytes the game never writes: a lone 0xff, a cut-off sequence and a UTF-16 surrogate.
python3 - "$out/data/preferences.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('planted', 2, CAST(X'41FF42D8EDA080C3' AS TEXT))")
db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (CAST(X'6BFE' AS TEXT), 2, 'ok')")
db.commit()
PY
set +e
printf 'prefs\nprefs prefs.json\ndump dump.json\nquit\n' | "$exe" "${common[@]}" --script - >stdout 2>stderr
status=$?
set -e
if [ "$status" -ne 0 ]; then
  echo "the run ended with status $status, expected 0" >&2
  cat stderr >&2
  exit 1
fi
python3 - <<'PY'
import json, sys
text = open("stdout", encoding="utf-8").read()
printed = json.loads(text[text.index("{"):text.rindex("}") + 1])
stored = json.load(open("prefs.json", encoding="utf-8"))
want = "A\\xffB\\xd8\\xed\\xa0\\x80\\xc3"
for name, j in (("stdout", printed), ("prefs.json", stored)):
    if j.get("planted") != want or j.get("k\\xfe") != "ok":
        sys.exit(f"{name}: planted is {j.get('planted')!r}, keys {sorted(j)}")
json.load(open("dump.json", encoding="utf-8"))
PY
echo "ok: invalid UTF-8 in the store printed escaped"
