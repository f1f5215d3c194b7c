// The page as an installed phone app: offline after one visit, an update picked up at the next
// start with the saves kept, Chromium's installability check, the download's size, and the
// figures on a phone-class CPU (first frame, frame rates of a guess's flips and the score show,
// the idle page's animation frames and CPU).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const zlib = require('zlib');
const {TYPES} = require('./server');
const {waitFor, gameState} = require('./page');
const {tap, keyPath, waitState, openRound, GUESS} = require('./window');

const PHONE = {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};
// The goal is 1,000,000; until the page gets there this bound keeps what was won (1,647,528 now).
const MAX_DOWNLOAD = 1680000;  // bytes, gzip-compressed, every file the page loads
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const find = (state, p) => state.objects.find((o) => o.path === p);

// A loopback server whose folder can change under it (one release, then the next) and which
// can go away and come back on the same port (the same origin: the same worker and storage).
// Sends the .gz copy gzip-encoded to a browser that takes it, as scripts/web --serve does.
class SwitchServer {
    constructor(root) { this.root = path.resolve(root); }
    handle(req, res) {
        let rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        if (rel.endsWith('/')) rel += 'index.html';
        const file = path.join(this.root, rel);
        if (!file.startsWith(this.root + path.sep) || !fs.existsSync(file)) {
            res.writeHead(404).end();
            return;
        }
        const type = TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
        const headers = {'Content-Type': type, 'Cache-Control': 'no-cache'};
        let body = fs.readFileSync(file);
        if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz') &&
            fs.statSync(file + '.gz').mtimeMs >= fs.statSync(file).mtimeMs) {
            body = fs.readFileSync(file + '.gz');
            headers['Content-Encoding'] = 'gzip';
        }
        res.writeHead(200, headers).end(body);
    }
    start(port = 0) {
        this.server = http.createServer((q, s) => this.handle(q, s));
        this.sockets = new Set();
        this.server.on('connection', (s) => {
            this.sockets.add(s);
            s.on('close', () => this.sockets.delete(s));
        });
        return new Promise((resolve, reject) => {
            this.server.once('error', reject);
            this.server.listen(port, '127.0.0.1', () => {
                this.port = this.server.address().port;
                this.url = `http://127.0.0.1:${this.port}`;
                resolve(this);
            });
        });
    }
    // Gone: the port refuses connections, as a phone with no network would find it.
    stop() {
        for (const s of this.sockets) s.destroy();
        return new Promise((r) => this.server.close(() => r()));
    }
}

// A browser of its own (its profile holds the worker and the caches between pages).
async function launch(puppeteer) {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage', '--mute-audio'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args,
        userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'wg-pwa-')),
    });
}

async function phonePage(browser) {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e && e.message ? e.message : e)));
    page.on('crash', () => errors.push('the page crashed'));
    return {page, errors};
}

async function waitMain(page, errors, timeoutMs = 90000) {
    await waitFor(page, errors, () => window.wordgameReady === true, timeoutMs, 'the first frame');
    const started = Date.now();
    for (;;) {
        const s = await gameState(page);
        if (s && s.game && s.game.page === 'Main') return s;
        if (Date.now() - started > timeoutMs) throw new Error('the main page never showed');
        await sleep(100);
    }
}

async function waitWorker(page) {
    await page.waitForFunction(
        () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active && r.active.state === 'activated')),
        {timeout: 60000, polling: 200});
}

// The release the worker that controls the page serves (its cache's name).
async function controllingRelease(page) {
    return page.evaluate(() => caches.keys().then((k) => k.filter((n) => n.startsWith('wordgame-')).join(',')));
}

// Types a word by touch, a tap per letter, and submits it; waits until it counted.
async function typeWord(page, errors, word) {
    let s = await gameState(page);
    const row = s.game.row;
    for (const letter of word) {
        await tap(page, errors, keyPath(s, letter));
        await sleep(120);
    }
    await waitState(page, errors, 'five letters', (x) => x.game.typed === word, 10000);
    await tap(page, errors, 'Main/Pages/Game/Keyboard/Row3/Enter');
    return waitState(page, errors, 'the guess to count', (x) => x.game.row === row + 1 || x.game.gameOver, 20000);
}

// Opens the page at the address, waits for the main page and starts (or brings back) the round.
const startRound = (page, errors, url) => openRound(page, errors, () => page.goto(url, {waitUntil: 'load'}));

// --- offline after one visit
async function offlineTest(puppeteer, webDir) {
    const srv = await new SwitchServer(webDir).start();
    const browser = await launch(puppeteer);
    const word = GUESS.join('');
    try {
        let {page, errors} = await phonePage(browser);
        await startRound(page, errors, srv.url + '/');
        await waitWorker(page);
        const row = (await typeWord(page, errors, word)).game.row;
        await page.close();
        await srv.stop();
        ({page, errors} = await phonePage(browser));
        const s = await startRound(page, errors, srv.url + '/');
        if (!(await page.evaluate(() => !!navigator.serviceWorker.controller)))
            throw new Error('the offline page is not served by the worker');
        if (s.game.row !== row) throw new Error(`offline, the round came back at row ${s.game.row}, not ${row}`);
        const after = (await typeWord(page, errors, word)).game.row;
        await page.close();
        return {detail: `with the server gone: started, the round back at row ${row}, a guess taken (row ${after})`};
    } finally {
        await browser.close();
        await srv.stop().catch(() => {});
    }
}

// A second release of a build: the same game with a stamp in the page and the script, and its
// worker remade over them, as the build makes it (a real new release to the browser).
function makeRelease(webDir, outDir, stamp) {
    fs.rmSync(outDir, {recursive: true, force: true});
    fs.mkdirSync(outDir, {recursive: true});
    for (const f of fs.readdirSync(webDir)) {
        if (f.endsWith('.gz')) continue;
        fs.copyFileSync(path.join(webDir, f), path.join(outDir, f));
    }
    const add = (f, text) => fs.appendFileSync(path.join(outDir, f), text);
    add('index.html', `<script>window.pageRelease = '${stamp}';</script>\n`);
    add('wordgame.js', `\nwindow.scriptRelease = '${stamp}';\n`);
    const sw = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8');
    const files = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(sw)[1]);
    const {execFileSync} = require('child_process');
    const tools = path.resolve(__dirname, '../../../tools');
    execFileSync('python3', [path.join(tools, 'make_service_worker'), path.resolve(__dirname, '../../../web/sw.js'), outDir, ...files]);
    return JSON.parse(JSON.stringify(files));
}

async function releases(page) {
    return page.evaluate(() => ({page: window.pageRelease || null, script: window.scriptRelease || null}));
}

// --- an update from one release to the next, picked up at the next start, saves kept
async function updateTest(puppeteer, webDir, outDir) {
    const a = path.join(outDir, 'release-a'), b = path.join(outDir, 'release-b');
    makeRelease(webDir, a, 'A');
    makeRelease(webDir, b, 'B');
    const srv = await new SwitchServer(a).start();
    const browser = await launch(puppeteer);
    const seen = [];
    try {
        let {page, errors} = await phonePage(browser);
        await startRound(page, errors, srv.url + '/');
        await waitWorker(page);
        const before = (await typeWord(page, errors, GUESS.join(''))).game;
        seen.push(await releases(page));
        await page.close();

        srv.root = path.resolve(b);  // the next release goes up
        // The first start after it: the old release still runs, whole, while the new one installs.
        ({page, errors} = await phonePage(browser));
        await page.goto(srv.url + '/', {waitUntil: 'load'});
        await waitMain(page, errors);
        seen.push(await releases(page));
        await page.waitForFunction(
            () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)),
            {timeout: 60000, polling: 200});
        await page.close();
        // The next start: the new release, whole, over the same saves.
        ({page, errors} = await phonePage(browser));
        const after = (await startRound(page, errors, srv.url + '/')).game;
        seen.push(await releases(page));
        const kept = await controllingRelease(page);
        await page.close();
        const want = ['A', 'A', 'B'];
        seen.forEach((r, i) => {
            if (r.page !== r.script)
                throw new Error(`start ${i + 1}: the page of release ${r.page} ran the script of ${r.script}`);
            if (r.page !== want[i]) throw new Error(`start ${i + 1}: release ${r.page}, expected ${want[i]}`);
        });
        if (kept.split(',').length !== 1) throw new Error(`old caches kept: ${kept}`);
        if (after.row !== before.row || after.answer !== before.answer)
            throw new Error(`the save was lost across the update: row ${before.row} -> ${after.row}`);
        return {detail: `releases by start: ${seen.map((r) => r.page).join(' ')}; the round kept at row ${
            after.row}; one cache left (${kept})`};
    } finally {
        await browser.close();
        await srv.stop().catch(() => {});
    }
}

// --- Chromium's installability check, the favicon and the manifest's icons
async function installTest(puppeteer, webDir) {
    const srv = await new SwitchServer(webDir).start();
    const browser = await launch(puppeteer);
    try {
        const {page, errors} = await phonePage(browser);
        await page.goto(srv.url + '/', {waitUntil: 'load'});
        await waitMain(page, errors);
        await waitWorker(page);
        await page.reload({waitUntil: 'load'});
        await waitMain(page, errors);
        const cdp = await page.target().createCDPSession();
        const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
        if (installabilityErrors.length > 0)
            throw new Error('not installable: ' + installabilityErrors.map((e) => e.errorId).join(', '));
        const m = await cdp.send('Page.getAppManifest');
        const manifest = JSON.parse(m.data);
        if (manifest.name !== 'واژه‌یاب' || manifest.display !== 'standalone' || manifest.orientation !== 'portrait')
            throw new Error(`manifest: ${m.data}`);
        const icon = await page.evaluate(() => document.querySelector('link[rel=icon]').href);
        const res = await page.evaluate((u) => fetch(u).then((r) => r.headers.get('content-type')), icon);
        if (!/image\/png/.test(res)) throw new Error(`favicon ${icon} comes as ${res}`);
        return {detail: `installable; manifest ${manifest.name}, ${manifest.icons.length} icons`};
    } finally {
        await browser.close();
        await srv.stop().catch(() => {});
    }
}

// --- the download: every file the page and its worker load, as gzip sends them
function sizeTest(webDir) {
    const sw = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8');
    const files = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(sw)[1]).concat(['sw.js']);
    let total = 0;
    const lines = [];
    for (const f of files) {
        const raw = fs.readFileSync(path.join(webDir, f));
        // Already compressed (PNG): sent as they are.
        const sent = /\.png$/.test(f) ? raw.length : zlib.gzipSync(raw, {level: 9}).length;
        total += sent;
        lines.push(`${f} ${sent}`);
    }
    if (total >= MAX_DOWNLOAD)
        throw new Error(`the page downloads ${total} bytes gzipped, over ${MAX_DOWNLOAD}: ${lines.join(', ')}`);
    return {detail: `${total} bytes gzipped (${lines.join(', ')})`};
}

// Counts the page's animation-frame requests and keeps their times.
// A frame asked for inside the one before runs on from it: only those gaps are frame times (a
// loop that slept between two animations asked for none meanwhile, and that gap is no frame).
function frameProbe() {
    window.wgFrames = [];
    window.wgRequests = 0;
    const raf = window.requestAnimationFrame.bind(window);
    let inside = false;
    window.requestAnimationFrame = (cb) => {
        window.wgRequests++;
        const chained = inside;
        return raf((t) => {
            window.wgFrames.push([t, chained]);
            inside = true;
            try {
                cb(t);
            } finally {
                inside = false;
            }
        });
    };
}

function stats(times) {
    const d = [];
    let worstAt = 0, worst = 0;
    for (let i = 1; i < times.length; i++) {
        if (!times[i][1]) continue;
        const gap = times[i][0] - times[i - 1][0];
        d.push(gap);
        if (gap > worst) worst = gap, worstAt = times[i][0];
    }
    d.sort((x, y) => x - y);
    if (d.length === 0) return {frames: 0, medianFps: 0, worstMs: 0, worstAt: 0};
    return {frames: d.length, medianFps: 1000 / d[Math.floor(d.length / 2)], worstMs: worst, worstAt};
}

async function cpuSeconds(cdp) {
    const {metrics} = await cdp.send('Performance.getMetrics');
    const get = (n) => (metrics.find((m) => m.name === n) || {}).value || 0;
    return get('TaskDuration');
}

// --- the figures on a phone-class CPU: measured and printed; only bounds that cannot flake
async function throttledTest(puppeteer, webDir) {
    const srv = await new SwitchServer(webDir).start();
    const browser = await launch(puppeteer);
    const out = [];
    try {
        // An empty page's CPU first, alone: a second tab in front would hide the game's.
        const blank = await browser.newPage();
        const bcdp = await blank.target().createCDPSession();
        await bcdp.send('Performance.enable');
        await bcdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
        await blank.goto('about:blank');
        const b0 = await cpuSeconds(bcdp);
        await sleep(10000);
        const blankCpu = ((await cpuSeconds(bcdp)) - b0) * 1000;
        await blank.close();
        const {page, errors} = await phonePage(browser);
        await page.evaluateOnNewDocument(frameProbe);
        const cdp = await page.target().createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
                       {offline: false, latency: 60, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8});
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
        await cdp.send('Performance.enable');
        const t0 = Date.now();
        await page.goto(srv.url + '/', {waitUntil: 'load'});
        await waitFor(page, errors, () => window.wordgameReady === true, 120000, 'the first frame');
        const first = Date.now() - t0;
        await waitMain(page, errors, 120000);
        const main = Date.now() - t0;
        out.push(`first frame ${first} ms, main page ${main} ms (10 Mbit/s, 60 ms, CPU 4x)`);

        // Idle: 5 s of frame requests and 10 s of CPU against an empty page's, first on the
        // main page as a new player finds it (its badges pulse: a daily reward and a free spin
        // wait), then on the game page of a round, where nothing moves.
        const idle = async (where) => {
            await sleep(3000);
            const r0 = await page.evaluate(() => window.wgRequests);
            const c0 = await cpuSeconds(cdp);
            await sleep(5000);
            const frames = (await page.evaluate(() => window.wgRequests)) - r0;
            await sleep(5000);
            const cpu = (await cpuSeconds(cdp)) - c0;
            out.push(`${where}: ${frames} animation frames in 5 s, CPU ${(cpu * 1000).toFixed(0)} ms in 10 s`);
            return frames;
        };
        await idle('main page, badges pulsing');
        const s = await openRound(page, errors, async () => {});
        const stillFrames = await idle('game page, still');
        out.push(`empty page: CPU ${blankCpu.toFixed(0)} ms in 10 s`);
        // A still page asks for none; a few allow for a wake that finds nothing to draw.
        if (stillFrames > 5) throw new Error(`the still game page asked for ${stillFrames} frames in 5 s; ${out.join('; ')}`);

        // A winning guess: the flips (the first 2 s after it is submitted), then the score show
        // until the round-end popup. Nothing polls the page meanwhile: a dump costs frames.
        const answer = s.game.answer;
        for (const letter of answer) {
            await tap(page, errors, keyPath(s, letter));
            await sleep(120);
        }
        await waitState(page, errors, 'the answer typed', (x) => x.game.typed === answer, 10000);
        const enter = await page.evaluate(() => performance.now());
        await tap(page, errors, 'Main/Pages/Game/Keyboard/Row3/Enter');
        await page.evaluate(() => { window.wgFrames = []; });
        await sleep(15000);
        const end = await gameState(page);
        if (!end.game.roundEndOpen)
            throw new Error(`no round-end popup 15 s after the winning guess (${JSON.stringify(end.game).slice(0, 600)}); ${out.join('; ')}`);
        const times = await page.evaluate(() => window.wgFrames.splice(0));
        const flipTimes = times.filter((t) => t[0] < enter + 2000);
        const showTimes = times.filter((t) => t[0] >= enter + 2000);
        const flips = stats(flipTimes), show = stats(showTimes);
        const fmt = (x) => `median ${x.medianFps.toFixed(1)} fps, worst ${x.worstMs.toFixed(1)} ms (at ${
            (x.worstAt - enter).toFixed(0)} ms after the guess) over ${x.frames} frames`;
        out.push(`flips: ${fmt(flips)}`);
        out.push(`score show: ${fmt(show)}`);
        // Loose bounds only: a throttled, shared machine must not fail these.
        if (first > 60000) throw new Error(`no first frame within 60 s; ${out.join('; ')}`);
        if (flips.frames < 5 || show.frames < 5) throw new Error(`too few frames measured; ${out.join('; ')}`);
        await page.close();
        return {detail: out.join('; ')};
    } finally {
        await browser.close();
        await srv.stop().catch(() => {});
    }
}

const tests = [
    {name: 'download within its size bound (goal: under 1 MB gzipped)', run: (p, web) => sizeTest(web)},
    {name: 'installable', run: installTest},
    {name: 'offline after one visit', run: offlineTest},
    {name: 'update at the next start', run: updateTest},
    {name: 'throttled figures', run: throttledTest},
];

module.exports = {tests, SwitchServer};
