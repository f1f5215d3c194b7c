// Runs the game in a browser page through the page's contract: files in through
// window.wordgameFiles, arguments as `arg` query parameters, the exit status from
// window.wordgameExit, files out through Module.FS.
'use strict';

// Each run gets a browser context of its own: nothing (IndexedDB, caches) leaks between tests.
async function openPage(browser, options = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (options.viewport) await page.setViewport(options.viewport);
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e && e.message ? e.message : e)));
    page.on('crash', () => errors.push('the page crashed'));
    return {context, page, errors};
}

function queryOf(args) { return args.map((a) => 'arg=' + encodeURIComponent(a)).join('&'); }

// Rejects as soon as the page throws (an abort in the wasm is an uncaught RuntimeError), so a
// broken run fails with its reason instead of at the time-out.
async function waitFor(page, errors, fn, timeoutMs, what) {
    const started = Date.now();
    for (;;) {
        if (errors.length > 0) throw new Error(`page error while waiting for ${what}: ${errors.join(' | ')}`);
        let done = false;
        try {
            done = await page.evaluate(fn);
        } catch (e) {
            // A navigation in progress destroys the context; try again.
            if (!/context|navigation|Target closed/i.test(String(e))) throw e;
        }
        if (done) return;
        if (Date.now() - started > timeoutMs)
            throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 50));
    }
}

async function setFiles(page, files) {
    const entries = Object.entries(files).map(([p, data]) => [p, Buffer.from(data).toString('base64')]);
    await page.evaluateOnNewDocument((list) => {
        const out = {};
        for (const [p, b64] of list) {
            const bin = atob(b64);
            const bytes = new Uint8Array(bin.length);
            for (let i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
            out[p] = bytes;
        }
        window.wordgameFiles = out;
    }, entries);
}

// Runs the program once to its exit. Returns the status, the output lines, the named files
// that exist afterwards (relative names resolve against the program's working folder) and
// every file under dataDir, all as Buffers.
async function runHeadless(browser, baseUrl, {args, files, wanted, dataDir, timeoutMs}) {
    const {context, page, errors} = await openPage(browser);
    try {
        await setFiles(page, files);
        await page.goto(`${baseUrl}/index.html?${queryOf(args)}`, {waitUntil: 'load', timeout: timeoutMs});
        await waitFor(
            page, errors, () => window.wordgameExit !== undefined, timeoutMs, 'window.wordgameExit');
        const got = await page.evaluate((wanted, dataDir) => {
            const FS = Module.FS;
            const b64 = (u8) => {
                let s = '';
                for (let i = 0; i < u8.length; i += 0x8000)
                    s += String.fromCharCode.apply(null, u8.subarray(i, i + 0x8000));
                return btoa(s);
            };
            const cwd = FS.cwd();
            const res = {
                status: window.wordgameExit,
                output: (window.wordgameOutput || []).slice(),
                files: {},
                data: {}
            };
            for (const name of wanted) {
                const p = name.startsWith('/') ? name : (cwd === '/' ? '' : cwd) + '/' + name;
                try {
                    res.files[name] = b64(FS.readFile(p));
                } catch (e) {
                    // Not written: the caller says so.
                }
            }
            const walk = (dir) => {
                for (const n of FS.readdir(dir)) {
                    if (n === '.' || n === '..') continue;
                    const p = dir + '/' + n;
                    if (FS.isDir(FS.stat(p).mode))
                        walk(p);
                    else
                        res.data[p] = b64(FS.readFile(p));
                }
            };
            try {
                walk(dataDir);
            } catch (e) {
                // No data folder: the next run starts without one.
            }
            return res;
        }, wanted, dataDir);
        const decode = (o) =>
            Object.fromEntries(Object.entries(o).map(([k, v]) => [k, Buffer.from(v, 'base64')]));
        return {
            status: got.status,
            output: got.output,
            files: decode(got.files),
            data: decode(got.data),
            errors
        };
    } finally {
        await context.close();
    }
}

// The game's own state, the JSON text the script's `dump` prints.
async function gameState(page) {
    const text = await page.evaluate(() => {
        if (typeof window.wordgame_state === 'function') return window.wordgame_state();
        if (typeof Module.ccall === 'function') return Module.ccall('wordgame_state', 'string', [], []);
        const ptr = Module._wordgame_state();
        if (typeof Module.UTF8ToString === 'function') return Module.UTF8ToString(ptr);
        const heap = Module.HEAPU8;
        let end = ptr;
        while (heap[end]) end++;
        return new TextDecoder().decode(heap.subarray(ptr, end));
    });
    return JSON.parse(text);
}

module.exports = {
    openPage,
    queryOf,
    waitFor,
    setFiles,
    runHeadless,
    gameState
};
