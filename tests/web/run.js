#!/usr/bin/env node
// Plays the browser build in headless Chromium: every e2e script inside the page, each
// screenshot against the native binary's, the window mode driven by touch across a reload and a
// resize, the store link, bad values in the page's store, the configuration fetch through the
// browser, and the installed page (offline, updates, installability, size, throttled frames).
// usage: node run.js --web DIR [--native WORDGAME] [--assets DIR] [--out DIR] [--jobs N] [--only SUBSTRING]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const puppeteer = require('puppeteer-core');
const {serve} = require('./lib/server');
const {parse} = require('./lib/directives');
const {runHeadless} = require('./lib/page');
const {windowTest, landscapeTest, storeLinkTest} = require('./lib/window');
const configFetch = require('./lib/config');
const storage = require('./lib/storage');
const stored = require('./lib/stored');
const {serveTest} = require('./lib/serve');
const pwa = require('./lib/pwa');

const E2E = path.resolve(process.env.WG_E2E_DIR || path.join(__dirname, '../e2e'));
const RUN_TIMEOUT_MS = 180000;

// Shell tests that have no meaning in a page, and why.
const SKIPPED = {
    'display_lost.sh': 'loses the X display under Xvfb; a page has no display server to lose',
    'slow_config_server.sh':
        'starts a slow HTTP server from the shell and relies on libcurl\'s time-out; the page fetches through the browser',
    'window_matches_headless.sh':
        'compares an Xvfb window with headless; the page\'s window mode is the window test here',
    'install.sh': 'installs the native binary into a prefix',
    'web_assets.sh': 'compares the build\'s staged asset folder with an installed one, on disk',
    'dump_rects.sh':
        'checks the dump\'s rects on native screenshots; in the page the window test taps by them',
    'libraries_at_start.sh': 'reads the shared libraries a native process maps from /proc; a page maps none',
};
// Shell tests with a page version below.
const PORTED = new Set(['prefs_invalid_utf8.sh']);
const TOOLS = new Set(['run_script.sh', 'check_png.py', 'compare_png.py']);

function options(argv) {
    const o = {web: null, native: null, out: path.resolve('build/web-tests'), jobs: 2, only: null, assets: null};
    for (let i = 2; i < argv.length; i++) {
        const k = argv[i], v = argv[i + 1];
        if (k === '--web')
            o.web = path.resolve(v), i++;
        else if (k === '--native')
            o.native = path.resolve(v), i++;
        else if (k === '--out')
            o.out = path.resolve(v), i++;
        else if (k === '--jobs')
            o.jobs = Math.max(1, parseInt(v, 10) || 1), i++;
        else if (k === '--only')
            o.only = v, i++;
        else if (k === '--assets')
            o.assets = path.resolve(v), i++;
        else
            throw new Error(`unknown option ${k}`);
    }
    if (!o.web) throw new Error('--web DIR is required');
    return o;
}

function run(cmd, args, opts = {}) {
    return new Promise((resolve) => {
        const p = spawn(cmd, args, {...opts, stdio: ['ignore', 'pipe', 'pipe']});
        let out = '';
        p.stdout.on('data', (d) => (out += d));
        p.stderr.on('data', (d) => (out += d));
        p.on('error', (e) => resolve({code: -1, out: out + String(e)}));
        p.on('close', (code) => resolve({code, out}));
    });
}

const PNG_MAGIC = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const tail = (lines, n = 15) => lines.slice(-n).map((l) => '    | ' + l).join('\n');

// One e2e script in the page, checked as run_script.sh checks it natively.
async function e2eTest(browser, baseUrl, scriptPath, outDir) {
    const plan = parse(scriptPath);
    fs.rmSync(outDir, {recursive: true, force: true});
    fs.mkdirSync(outDir, {recursive: true});
    const dataDir = '/tmp/run';
    const inputs = {};
    for (const f of plan.files) inputs['/in/' + path.basename(f)] = fs.readFileSync(f);
    let data = {};
    const shots = {};
    let last = null;
    for (let i = 0; i < plan.sequence.length; i++) {
        const r = plan.sequence[i];
        const args = [
            '--headless', '--data-dir', dataDir, '--seed', '7', '--clock', '2026-03-01T09:00:00',
            ...plan.args, ...r.extra, '--script', '/in/' + path.basename(r.file)
        ];
        // A relaunch starts a fresh page over the data folder the last run left.
        const res = await runHeadless(
            browser, baseUrl,
            {args, files: {...inputs, ...data}, wanted: plan.shots, dataDir, timeoutMs: RUN_TIMEOUT_MS});
        fs.writeFileSync(path.join(outDir, `output.${i + 1}`), res.output.join('\n') + '\n');
        if (res.errors.length > 0) throw new Error(`run ${i + 1}: page error: ${res.errors.join(' | ')}`);
        if (res.status !== plan.exit) {
            throw new Error(
                `run ${i + 1} (${path.basename(r.file)}) ended with status ${res.status}, expected ${
                    plan.exit}\n` +
                tail(res.output));
        }
        data = res.data;
        Object.assign(shots, res.files);
        last = res;
    }
    for (const s of plan.stderr) {
        if (!last.output.some((l) => l.includes(s)))
            throw new Error(`the output lacks: ${s}\n${tail(last.output)}`);
    }
    for (const name of plan.shots) {
        const png = shots[name];
        if (!png) throw new Error(`screenshot ${name} was not written`);
        if (!png.subarray(0, 8).equals(PNG_MAGIC)) throw new Error(`screenshot ${name} is not a PNG`);
        const file = path.join(outDir, name);
        fs.mkdirSync(path.dirname(file), {recursive: true});
        fs.writeFileSync(file, png);
        const c =
            await run('python3', [path.join(E2E, 'check_png.py'), file, ...(plan.pngChecks[name] || [])]);
        if (c.code !== 0) throw new Error(`screenshot ${name} lacks what it must show:\n${c.out.trim()}`);
    }
    for (const name of Object.keys(plan.pngChecks)) {
        if (!plan.shots.includes(name))
            throw new Error(`a png check names ${name}, which no screenshot line writes`);
    }
    return {
        detail: `${plan.sequence.length} run(s), status ${last.status}, ${plan.shots.length} screenshot(s)`,
        plan
    };
}

// prefs_invalid_utf8.sh in the page: bytes the game never writes, planted in the store between
// two runs, come out escaped from the wasm SQLite and JSON writer instead of aborting.
async function invalidUtf8Test(browser, baseUrl, outDir) {
    fs.rmSync(outDir, {recursive: true, force: true});
    fs.mkdirSync(outDir, {recursive: true});
    const dataDir = '/tmp/run';
    const common = ['--headless', '--data-dir', dataDir, '--seed', '7', '--clock', '2026-03-01T09:00:00'];
    const first = await runHeadless(browser, baseUrl, {
        args: [...common, '--script', '/in/quit.script'],
        files: {'/in/quit.script': Buffer.from('quit\n')},
        wanted: [],
        dataDir,
        timeoutMs: RUN_TIMEOUT_MS
    });
    const store = dataDir + '/preferences.sqlite';
    if (first.status !== 0 || !first.data[store])
        throw new Error(`the first run left no store (status ${first.status})`);
    // The whole folder goes out and back: the store's last commits may still sit in its -wal file.
    const host = path.join(outDir, 'data');
    fs.mkdirSync(host, {recursive: true});
    for (const [p, bytes] of Object.entries(first.data))
        fs.writeFileSync(path.join(host, path.basename(p)), bytes);
    const db = path.join(host, 'preferences.sqlite');
    const plant = await run('python3', [
        '-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('planted', 2, CAST(X'41FF42D8EDA080C3' AS TEXT))")
db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (CAST(X'6BFE' AS TEXT), 2, 'ok')")
db.commit()
`,
        db
    ]);
    if (plant.code !== 0) throw new Error(`planting failed: ${plant.out}`);
    const second = await runHeadless(browser, baseUrl, {
        args: [...common, '--script', '/in/read.script'],
        files: {
            ...Object.fromEntries(
                fs.readdirSync(host).map((n) => [dataDir + '/' + n, fs.readFileSync(path.join(host, n))])),
            '/in/read.script': Buffer.from('prefs\nprefs prefs.json\ndump dump.json\nquit\n')
        },
        wanted: ['prefs.json', 'dump.json'],
        dataDir,
        timeoutMs: RUN_TIMEOUT_MS
    });
    fs.writeFileSync(path.join(outDir, 'output'), second.output.join('\n') + '\n');
    if (second.status !== 0)
        throw new Error(`the run ended with status ${second.status}, expected 0\n${tail(second.output)}`);
    // Standard output and error share the page's lines: the printed record runs from a line
    // "{" to the next line "}".
    const open = second.output.indexOf('{');
    const close = second.output.indexOf('}', open);
    if (open < 0 || close < 0) throw new Error(`prefs printed no record\n${tail(second.output)}`);
    const want = 'A\\xffB\\xd8\\xed\\xa0\\x80\\xc3';
    const records = [
        ['the printed record', second.output.slice(open, close + 1).join('\n')],
        ['prefs.json', second.files['prefs.json'] && second.files['prefs.json'].toString('utf8')],
    ];
    for (const [name, text] of records) {
        if (!text) throw new Error(`${name} was not written`);
        const j = JSON.parse(text);
        if (j.planted !== want || j['k\\xfe'] !== 'ok') {
            throw new Error(
                `${name}: planted is ${JSON.stringify(j.planted)}, keys ${Object.keys(j).sort().join(' ')}`);
        }
    }
    if (!second.files['dump.json']) throw new Error('dump.json was not written');
    JSON.parse(second.files['dump.json'].toString('utf8'));
    return {detail: 'invalid UTF-8 in the store printed escaped'};
}

// The same script natively: every screenshot must match the page's within a few units. The
// native game reads the page's own assets (smaller fonts, art and sounds), so what is compared
// is the drawing, not the packing.
const MAX_CHANNEL_DIFF = 4;
async function compareTest(nativeExe, plan, webDir, outDir, assets) {
    const env = assets ? {...process.env, WORDGAME_ASSETS: assets} : process.env;
    const r = await run(path.join(E2E, 'run_script.sh'), [nativeExe, plan.script, outDir], {env});
    if (r.code !== 0) throw new Error(`the native run failed:\n${r.out.trim()}`);
    const lines = [];
    for (const name of plan.shots) {
        const c = await run('python3', [
            path.join(E2E, 'compare_png.py'), path.join(outDir, name), path.join(webDir, name), '--threshold',
            String(MAX_CHANNEL_DIFF), '--max-differing', '0'
        ]);
        if (c.code !== 0)
            throw new Error(`${name}: native and web differ by more than ${MAX_CHANNEL_DIFF} per channel: ${
                c.out.trim()}`);
        lines.push(name);
    }
    return {detail: `${lines.length} screenshot(s) within ${MAX_CHANNEL_DIFF} per channel`};
}

async function pool(jobs, tasks) {
    let next = 0;
    const worker = async () => {
        while (next < tasks.length) await tasks[next++]();
    };
    await Promise.all(Array.from({length: Math.min(jobs, tasks.length)}, worker));
}

async function main() {
    const o = options(process.argv);
    for (const f of ['index.html', 'wordgame.js', 'wordgame.wasm']) {
        if (!fs.existsSync(path.join(o.web, f)))
            throw new Error(`${o.web} lacks ${f}: build it with scripts/web`);
    }
    fs.mkdirSync(o.out, {recursive: true});
    const started = Date.now();
    const results = {ok: 0, failed: [], skipped: 0};
    const report = (kind, name, status, ms, text) => {
        const secs = ms === null ? '' : ` (${(ms / 1000).toFixed(1)} s)`;
        console.log(`${status.padEnd(4)} ${kind} ${name}${secs}${text ? ': ' + text : ''}`);
    };
    const wrap = (kind, name, fn) => async () => {
        const t0 = Date.now();
        try {
            const r = await fn();
            results.ok++;
            report(kind, name, 'ok', Date.now() - t0, r && r.detail);
            return r;
        } catch (e) {
            results.failed.push(`${kind} ${name}`);
            report(kind, name, 'FAIL', Date.now() - t0, e.message);
            return null;
        }
    };

    // --only keeps a test when its group ("e2e", "window", "config fetch"), its name or the line
    // the report prints for it ("config fetch same origin") holds the text.
    const selected = (kind, name) =>
        !o.only || kind.includes(o.only) || name.includes(o.only) || `${kind} ${name}`.includes(o.only);
    const entries = fs.readdirSync(E2E).sort();
    for (const f of entries) {
        if (f.endsWith('.script') || TOOLS.has(f) || f.endsWith('.then') || PORTED.has(f)) continue;
        if (!selected('e2e', f)) continue;
        results.skipped++;
        report('e2e', f, 'skip', null, SKIPPED[f] || 'a shell test with no page version');
    }

    const configRoutes = configFetch.routes();
    // scripts/web --serve builds before it serves: alone and first, so a rebuild never rewrites
    // build/web under a page that is loading it.
    if (selected('scripts/web', '--serve') && o.web === path.resolve('build/web'))
        await wrap('scripts/web', '--serve', () => serveTest(o.web))();
    const {server, url} = await serve(o.web, configRoutes.own);
    const args =
        ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage', '--mute-audio'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args,
        userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'wg-chromium-')),
    });
    let config = null;
    try {
        const tasks = [];
        for (const f of entries.filter((f) => f.endsWith('.script'))) {
            if (!selected('e2e', f) && !selected('native-vs-web', f)) continue;
            const name = f.replace(/\.script$/, '');
            const webOut = path.join(o.out, 'e2e', name);
            tasks.push(async () => {
                const r = await wrap('e2e', f, () => e2eTest(browser, url, path.join(E2E, f), webOut))();
                if (r && o.native && r.plan.exit === 0 && r.plan.shots.length > 0) {
                    await wrap(
                        'native-vs-web', f,
                        () => compareTest(o.native, r.plan, webOut, path.join(o.out, 'native', name), o.assets))();
                }
            });
        }
        if (selected('e2e', 'prefs_invalid_utf8.sh')) {
            tasks.push(wrap(
                'e2e', 'prefs_invalid_utf8.sh',
                () => invalidUtf8Test(browser, url, path.join(o.out, 'e2e', 'prefs_invalid_utf8'))));
        }
        // Phones draw at two or three device pixels per CSS pixel; taps must land the same. One
        // page at a time, before the others, so the frame rate it reports is the page's own.
        for (const dpr of [1, 3]) {
            if (!selected('window', `touch and reload at ${dpr}x`)) continue;
            await wrap('window', `touch and reload at ${dpr}x`, () => windowTest(browser, url, dpr))();
        }
        if (selected('window', 'round in landscape by touch')) {
            tasks.push(wrap('window', 'round in landscape by touch', () => landscapeTest(browser, url)));
        }
        if (selected('window', 'store link')) {
            tasks.push(wrap('window', 'store link', () => storeLinkTest(browser, url)));
        }
        for (const t of storage.tests.filter((t) => selected('storage', t.name)))
            tasks.push(wrap('storage', t.name, () => t.run(browser, url)));
        for (const t of stored.tests.filter((t) => selected('stored data', t.name)))
            tasks.push(wrap('stored data', t.name, () => t.run(browser, url)));
        if (configFetch.names().some((n) => selected('config fetch', n))) {
            config = await configFetch.configTests(browser, url, configRoutes.other);
            for (const t of config.tests.filter((t) => selected('config fetch', t.name)))
                tasks.push(wrap('config fetch', t.name, async () => ({detail: await t.run()})));
        }
        await pool(o.jobs, tasks);
        // Each in a browser of its own, one at a time: the figures are the page's alone.
        for (const t of pwa.tests.filter((t) => selected('installed', t.name)))
            await wrap('installed', t.name, () => t.run(puppeteer, o.web, path.join(o.out, 'installed')))();
    } finally {
        if (config) config.stop();
        await browser.close();
        server.close();
    }
    const secs = ((Date.now() - started) / 1000).toFixed(1);
    console.log(`web tests: ${results.ok} passed, ${results.failed.length} failed, ${
        results.skipped} skipped in ${secs} s`);
    for (const f of results.failed) console.log(`  failed: ${f}`);
    process.exit(results.failed.length > 0 ? 1 : 0);
}

main().catch((e) => {
    console.error(`web tests: ${e.stack || e}`);
    process.exit(2);
});
