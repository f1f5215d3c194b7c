#!/usr/bin/env bash
# Builds the browser version (scripts/web) and plays it in headless Chromium: the e2e scripts
# inside the page, their screenshots against the native binary's, touch and reload in window mode.
# usage: tests/web/run.sh [NATIVE_WORDGAME]   (default build/ci/wordgame)
#   WEB_PAGES=N   pages at once (default 2); WEB_ONLY=TEXT   only tests whose group or name holds TEXT
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ ! -x /usr/bin/chromium ]; then
  echo "web tests: /usr/bin/chromium is missing (scripts/setup installs it)" >&2
  exit 1
fi
echo "== web tests: the runner reads the e2e directives as run_script.sh does"
log=$(mktemp)
node --test tests/web/directives.test.js >"$log" 2>&1 || {
  cat "$log" >&2
  exit 1
}
echo "== web build (scripts/web)"
scripts/web
# Missing, or older than the lock file (a pinned version moved): npm ci installs it afresh.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
  [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  echo "== web tests: npm ci (puppeteer-core)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
native=${1:-build/ci/wordgame}
args=(--web build/web --assets build/web-cmake/web-assets --out build/web-tests --jobs "${WEB_PAGES:-2}")
if [ -x "$native" ]; then
  args+=(--native "$native")
else
  echo "web tests: no native binary at $native, so no native-vs-web comparison" >&2
fi
if [ -n "${WEB_ONLY:-}" ]; then args+=(--only "$WEB_ONLY"); fi
echo "== web tests in headless Chromium"
exec node tests/web/run.js "${args[@]}"
