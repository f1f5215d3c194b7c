// The configuration fetch through the browser: the page's own origin, another origin with and
// without CORS, a server that never answers and one whose answer is too big. The game must
// take a good answer and start on its built-in economy after any failure.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve} = require('./server');
const {openPage, waitFor, gameState} = require('./page');

const SERVED_COINS = 777;
const BUILT_IN =
    JSON.parse(fs.readFileSync(path.resolve(__dirname, '../../../assets/data/economy.json'), 'utf8'));

function servedConfig() {
    return Buffer.from(
        JSON.stringify({...BUILT_IN, version: BUILT_IN.version + 1, defaultCoins: SERVED_COINS}));
}

function answer(body, headers = {}, status = 200) {
    return (req, res) => {
        res.writeHead(status, {'Content-Type': 'application/json', 'Content-Length': body.length, ...headers});
        res.end(body);
    };
}

// Routes for the page's own server and for a second server, which is another origin (another port).
function routes() {
    const body = servedConfig();
    const cors = {'Access-Control-Allow-Origin': '*'};
    return {
        own: {'/config/served.json': answer(body)},
        other: {
            '/plain.json': answer(body),
            '/cors.json': answer(body, cors),
            // Holds the request until the server closes.
            '/never': () => {},
            // Over the 1 MB cap, with CORS so that only the size refuses it.
            '/big.json': answer(Buffer.alloc(2 * 1024 * 1024 + 7, 0x20), cors),
            // The faults below all allow the page's origin: only the answer itself refuses them.
            '/500.json': answer(body, cors, 500),
            '/404.json': answer(body, cors, 404),
            '/html': answer(Buffer.from('<!doctype html><html><body>Welcome</body></html>'),
                            {...cors, 'Content-Type': 'text/html'}),
            '/bad.json': answer(body.subarray(0, body.length - 9), cors),
            '/empty.json': answer(Buffer.alloc(0), cors),
            '/mistyped.json': answer(
                Buffer.from(JSON.stringify({...JSON.parse(body), retryPrice: 'free'})), cors),
            // Headers at once, then nothing: only the fetch's own time-out ends it.
            '/stall-after-headers': (req, res) => {
                res.writeHead(200, {...cors, 'Content-Type': 'application/json', 'Content-Length': 1000});
                res.write('{"version":');
            },
        },
    };
}

const CASES = [
    {name: 'same origin', url: (own) => `${own}/config/served.json`, applied: true},
    {name: 'other origin with CORS', url: (own, other) => `${other}/cors.json`, applied: true},
    {name: 'other origin without CORS', url: (own, other) => `${other}/plain.json`, applied: false},
    {name: 'a server that never answers', url: (own, other) => `${other}/never`, applied: false},
    {name: 'an answer over the size cap', url: (own, other) => `${other}/big.json`, applied: false},
    {name: 'status 500', url: (own, other) => `${other}/500.json`, applied: false},
    {name: 'status 404', url: (own, other) => `${other}/404.json`, applied: false},
    {name: 'an HTML page', url: (own, other) => `${other}/html`, applied: false},
    {name: 'JSON cut short', url: (own, other) => `${other}/bad.json`, applied: false},
    {name: 'an empty answer', url: (own, other) => `${other}/empty.json`, applied: false},
    {name: 'a price as text', url: (own, other) => `${other}/mistyped.json`, applied: false},
    {name: 'a stall after the headers', url: (own, other) => `${other}/stall-after-headers`, applied: false},
];

// The first lines of a sanitizer's report in the page's output, or null.
function sanitizerReport(output) {
    const at = output.findIndex((l) => /ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:/.test(l));
    return at < 0 ? null : output.slice(at, at + 24).map((l) => '    | ' + l).join('\n');
}

async function configCase(browser, ownUrl, otherUrl, c) {
    const {context, page, errors} = await openPage(browser, {viewport: {width: 450, height: 800}});
    try {
        const url = c.url(ownUrl, otherUrl);
        await page.goto(
            `${ownUrl}/index.html?arg=--config-url&arg=${encodeURIComponent(url)}`, {waitUntil: 'load'});
        const applied = 'New Config Downloaded and Applied';
        const failed = 'Failed to fetch config';
        // The fetch's own time-out is 5 s on the real clock; this only bounds a hung test.
        // A record that arrives but cannot be read ends the fetch with a parse error.
        const t0 = Date.now();
        await waitFor(
            page, errors,
            () => (window.wordgameOutput || [])
                      .some((l) => /New Config Downloaded and Applied|Failed to fetch config|Failed to parse remote/.test(l)),
            60000, 'the fetch to end');
        const waited = Date.now() - t0;
        const output = await page.evaluate(() => window.wordgameOutput.slice());
        const got = output.some((l) => l.includes(applied));
        if (got !== c.applied) {
            const line = output.find((l) => l.includes(applied) || l.includes(failed));
            throw new Error(`expected the served configuration ${c.applied ? 'taken' : 'refused'}: ${line}`);
        }
        await waitFor(page, errors, () => window.wordgameReady === true, 60000, 'window.wordgameReady');
        const started = Date.now();
        let s = await gameState(page);
        while (!(s.game && s.game.page === 'Main') && Date.now() - started < 30000) {
            await new Promise((r) => setTimeout(r, 100));
            s = await gameState(page);
        }
        if (!s.game || s.game.page !== 'Main')
            throw new Error(`the main page never opened: ${JSON.stringify(s.game)}`);
        const want = c.applied ? SERVED_COINS : BUILT_IN.defaultCoins;
        if (s.game.coins !== want)
            throw new Error(`a new player has ${s.game.coins} coins, expected ${want}`);
        const report = sanitizerReport(output);
        if (report) throw new Error(report);
        return `${c.applied ? 'taken' : 'refused'}, ${s.game.coins} coins, fetch ended after ${waited} ms`;
    } catch (e) {
        // Under AddressSanitizer a fault ends the page: its report says where.
        let output = [];
        try {
            output = await page.evaluate(() => (window.wordgameOutput || []).slice());
        } catch (ignored) {
            // The page is gone; the first error stands.
        }
        const report = sanitizerReport(output);
        if (report && !e.message.includes(report)) e.message += '\n' + report;
        throw e;
    } finally {
        await context.close();
    }
}

// Starts the second server; returns the tests and a stop function.
async function configTests(browser, ownUrl, otherRoutes) {
    const other = await serve(fs.mkdtempSync(path.join(os.tmpdir(), 'wg-config-')), otherRoutes);
    const sockets = new Set();
    other.server.on('connection', (s) => {
        sockets.add(s);
        s.on('close', () => sockets.delete(s));
    });
    const tests = CASES.map((c) => ({name: c.name, run: () => configCase(browser, ownUrl, other.url, c)}));
    const stop = () => {
        for (const s of sockets) s.destroy();
        other.server.close();
    };
    return {tests, stop};
}

module.exports = {
    names: () => CASES.map((c) => c.name),
    routes,
    configTests
};
