#!/usr/bin/env bash
# The browser's configuration fetch under AddressSanitizer: the game built with the web-asan
# preset (scripts/web --asan, build/web-asan), its fetch tests in headless Chromium. A fault ends
# the page with the sanitizer's report, which the failing test prints.
# usage: tests/web/asan.sh   (WEB_ONLY=TEXT narrows the tests as in run.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ ! -x /usr/bin/chromium ]; then
  echo "web asan tests: /usr/bin/chromium is missing (scripts/setup installs it)" >&2
  exit 1
fi
echo "== web build under AddressSanitizer (scripts/web --asan)"
scripts/web --asan
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
  [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  echo "== web tests: npm ci (puppeteer-core)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
echo "== web fetch tests under AddressSanitizer in headless Chromium"
exec node tests/web/run.js --web build/web-asan --out build/web-asan-tests --jobs "${WEB_PAGES:-2}" \
  --only "${WEB_ONLY:-config fetch}"
