// What a browser tab closed right after a save loses. Each trial starts the game in window mode
// with a fresh profile (the start-up stores --pref Probe=K, one commit), closes or leaves the
// page D ms after the write-back's IndexedDB transaction opened, then a new page in the same
// profile prints the store (headless `prefs`) and the trial counts whether Probe=K is there.
//
//   scripts/web --serve 8765 &
//   NODE_PATH=tests/web/node_modules node bench/web_closed_tab.js http://127.0.0.1:8765/ \
//       [D,D,...] [TRIALS] [close|leave] [write|save]
//
// close: puppeteer closes the tab (the page's pagehide runs); leave: the page navigates away
// by itself at exactly D ms (timer in the page, no round trip to the driver).
'use strict';
const puppeteer = require('puppeteer-core');

const base = (process.argv[2] || 'http://127.0.0.1:8080/').replace(/\/?$/, '/');
const delays = (process.argv[3] || '0,50,200').split(',').map(Number);
const trials = Number(process.argv[4] || 10);
const mode = process.argv[5] || 'close';
// write: D counts from the write-back's readwrite transaction; save: from the write-back's
// first transaction, opened in the commit's own task.
const anchor = process.argv[6] || 'write';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function trial(browser, delay, k) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((delay, leave, fromSave) => {
        const open = IDBDatabase.prototype.transaction;
        let opened = 0;
        IDBDatabase.prototype.transaction = function (stores, access) {
            // The first transaction is the start-up's FS.syncfs(true); the second is the write-back's
            // first, opened in the commit's own task.
            const start = fromSave ? ++opened === 2 : access === 'readwrite';
            if (start && window.firstWrite === undefined) {
                window.firstWrite = performance.now();
                if (leave) setTimeout(() => { location.href = 'about:blank'; }, delay);
            }
            return open.apply(this, arguments);
        };
    }, delay, mode === 'leave', anchor === 'save');
    await page.goto(base + 'index.html?arg=--pref&arg=TutorialShown=1&arg=--pref&arg=Probe=' + k);
    const until = Date.now() + 60000;
    if (mode === 'leave') {
        while (page.url() !== 'about:blank' && Date.now() < until) await sleep(10);
        await sleep(300);
    } else {
        while (!(await page.evaluate('window.firstWrite !== undefined')) && Date.now() < until) await sleep(1);
        if (delay > 0) await sleep(delay);
    }
    await page.close();

    const reader = await context.newPage();
    await reader.evaluateOnNewDocument(() => { window.wordgameFiles = {'/in/prefs.txt': 'prefs\nquit\n'}; });
    await reader.goto(base + 'index.html?arg=--headless&arg=--script&arg=/in/prefs.txt');
    await reader.waitForFunction('window.wordgameExit !== undefined', {timeout: 60000});
    const output = (await reader.evaluate('window.wordgameOutput')).join('\n');
    await context.close();
    return output.includes('"Probe": ' + k);
}

(async () => {
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: 'new',
        args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
    });
    for (const delay of delays) {
        let kept = 0;
        for (let t = 0; t < trials; t++) if (await trial(browser, delay, 1000 + t)) kept++;
        const from = anchor === 'save' ? 'the save' : 'the write-back began';
        console.log(`${mode} ${delay} ms after ${from}: kept ${kept}/${trials}`);
    }
    await browser.close();
})().catch((e) => {
    console.error(e);
    process.exit(1);
});
