// The browser's lasting storage as players meet it: a full quota that is freed again, two tabs
// of the game at once, and a page the browser refuses storage to.
'use strict';
const {openPage, waitFor, gameState} = require('./page');
const {GUESS, sleep, find, waitState, tap, keyPath, closeTutorial, openRound} = require('./window');

const VIEWPORT = {width: 450, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
// Bits of wordgame_store_problems(), as engine::StoreProblem counts them.
const PROBLEM = {SavesFailing: 1, StorageFull: 2, StorageDenied: 4, OpenElsewhere: 8};
const ELSEWHERE_POPUP = 'Main/Popups/OpenElsewhere';

const problems = (page) => page.evaluate(() => Module._wordgame_store_problems());
const popups = (s) => (s.game.popups ? s.game.popups.split(',') : []);

// The message the game shows for a store problem must come on screen (it rises and fades).
async function checkNotice(page, errors, text, what) {
    await waitState(page, errors, `the notice for ${what}`,
                    (x) => x.objects.some((o) => o.active && typeof o.text === 'string' && o.text.includes(text)),
                    10000);
    return 'notice shown';
}

async function typeGuess(page, errors, s) {
    const row = s.game.row;
    for (const letter of GUESS) {
        await tap(page, errors, keyPath(s, letter));
        await sleep(150);
    }
    await waitState(page, errors, 'five letters', (x) => x.game.typed === GUESS.join(''), 5000);
    await tap(page, errors, 'Main/Pages/Game/Keyboard/Row3/Enter');
    await waitState(page, errors, 'the guess to be taken', (x) => x.game.row === row + 1 || x.game.gameOver);
    return row;
}

function checkRow(state, row) {
    const tiles = GUESS.map((_, c) => find(state, `Main/Pages/Game/Board/Tile${row}_${c}/MainText`).text);
    if (tiles.join('') !== GUESS.join('')) throw new Error(`row ${row} reads '${tiles.join('')}'`);
}

// A full quota, as the browser gives it: the write-back's transaction aborts with
// QuotaExceededError once its first put lands. Switched by window.wordgameQuotaFull.
function quotaStub() {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        const tx = this.transaction;
        if (window.wordgameQuotaFull && !tx.wordgameFull) {
            tx.wordgameFull = true;
            Object.defineProperty(tx, 'error', {
                get: () => new DOMException('The quota has been exceeded.', 'QuotaExceededError')
            });
            request.addEventListener('success', () => tx.abort());
        }
        return request;
    };
}

// A guess made while the quota is full is kept once space is freed: the failed write-back
// ended, the player was told, and the next save wrote it.
async function storageFullTest(browser, baseUrl) {
    const {context, page, errors} = await openPage(browser, {viewport: VIEWPORT});
    try {
        await page.evaluateOnNewDocument(quotaStub);
        const url = `${baseUrl}/index.html`;
        let s = await openRound(page, errors, () => page.goto(url, {waitUntil: 'load'}));
        await page.evaluate(() => (window.wordgameQuotaFull = true));
        const row = await typeGuess(page, errors, s);
        await waitFor(page, errors, () => (Module._wordgame_store_problems() & 2) !== 0, 10000,
                      'the storage-full report');
        const notice = await checkNotice(page, errors, 'حافظه پر است', 'a full quota');
        // Space is freed; the next save (here the page being hidden) writes the whole store.
        await page.evaluate(() => {
            window.wordgameQuotaFull = false;
            Module._wordgame_page_hidden();
        });
        await waitFor(page, errors, () => (Module._wordgame_store_problems() & 2) === 0, 10000,
                      'the write-back after space was freed');
        const after = await openRound(page, errors, () => page.reload({waitUntil: 'load'}));
        if (after.game.row !== row + 1 && !after.game.gameOver)
            throw new Error(`after the reload the round is on row ${after.game.row}, expected ${row + 1}`);
        checkRow(after, row);
        const output = await page.evaluate(() => window.wordgameOutput.slice());
        if (errors.length > 0) throw new Error(`page errors: ${errors.join(' | ')}`);
        return {detail: `told once (${notice}), the guess kept once space was freed (${output.length} lines)`};
    } finally {
        await context.close();
    }
}

// Cookies blocked or a sandboxed frame: the indexedDB getter throws.
function throwingGetter() {
    Object.defineProperty(window, 'indexedDB', {
        configurable: true,
        get() {
            throw new DOMException('The operation is insecure.', 'SecurityError');
        }
    });
}

// Private windows of some browsers and a full profile: the database exists but will not open.
function refusedOpen() {
    IDBFactory.prototype.open = function () {
        const request = {error: new DOMException('The user denied permission to access the database.', 'UnknownError')};
        setTimeout(() => request.onerror && request.onerror.call(request, {preventDefault() {}}), 10);
        return request;
    };
}

// The game still starts, plays in memory and says progress will not be kept.
async function storageDeniedTest(browser, baseUrl, deny = throwingGetter) {
    const {context, page, errors} = await openPage(browser, {viewport: VIEWPORT});
    try {
        await page.evaluateOnNewDocument(deny);
        await page.goto(`${baseUrl}/index.html`, {waitUntil: 'load'});
        await waitFor(page, errors, () => window.wordgameReady === true, 60000, 'window.wordgameReady');
        await waitState(page, errors, 'the main page', (x) => x.game && x.game.page === 'Main', 30000);
        const bits = await problems(page);
        if (!(bits & PROBLEM.StorageDenied)) throw new Error(`the store reports ${bits}, not storage denied`);
        const output = await page.evaluate(() => window.wordgameOutput.slice());
        if (!output.some((l) => l.includes('refuses lasting storage')))
            throw new Error('the output does not say storage is refused');
        const misleading = output.find((l) => /IndexedDB failed/.test(l));
        if (misleading) throw new Error(`a misleading line: ${misleading}`);
        const notice = await checkNotice(page, errors, 'مرورگر اجازهٔ ذخیره نمی‌دهد', 'refused storage');
        return {detail: `main page reached, ${notice}`};
    } finally {
        await context.close();
    }
}

async function tabIn(context) {
    const page = await context.newPage();
    await page.setViewport(VIEWPORT);
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e && e.message ? e.message : e)));
    page.on('crash', () => errors.push('the page crashed'));
    return {page, errors};
}

async function mainPage(tab) {
    await waitFor(tab.page, tab.errors, () => window.wordgameReady === true, 90000, 'window.wordgameReady');
    return waitState(tab.page, tab.errors, 'the main page', (x) => x.game && x.game.page === 'Main', 60000);
}

// Two tabs of one browser: the first owns the store, the second says so and saves nothing until
// the player takes over there; it then reads what the first saved, and the first stops.
async function twoTabsTest(browser, baseUrl) {
    const context = await browser.createBrowserContext();
    try {
        const url = `${baseUrl}/index.html`;
        const a = await tabIn(context);
        let sa = await openRound(a.page, a.errors, () => a.page.goto(url, {waitUntil: 'load'}));
        const row = await typeGuess(a.page, a.errors, sa);

        const b = await tabIn(context);
        await b.page.goto(url, {waitUntil: 'load'});
        let sb = await mainPage(b);
        sb = await waitState(b.page, b.errors, 'the open-elsewhere popup in the second tab',
                             (x) => popups(x).includes(ELSEWHERE_POPUP), 10000);
        if (!((await problems(b.page)) & PROBLEM.OpenElsewhere))
            throw new Error('the second tab does not report the store held elsewhere');
        sa = await gameState(a.page);
        if (popups(sa).includes(ELSEWHERE_POPUP) || (await problems(a.page)))
            throw new Error(`the first tab shows a store problem: ${sa.game.popups}`);
        // The back key cannot dismiss it.
        await b.page.keyboard.press('Escape');
        await sleep(500);
        if (!popups(await gameState(b.page)).includes(ELSEWHERE_POPUP))
            throw new Error('the back key closed the open-elsewhere popup');

        await Promise.all([
            b.page.waitForNavigation({waitUntil: 'load', timeout: 30000}),
            tap(b.page, b.errors, `${ELSEWHERE_POPUP}/Panel/TakeOver`),
        ]);
        sb = await mainPage(b);
        await closeTutorial(b.page, b.errors);
        if (popups(await gameState(b.page)).includes(ELSEWHERE_POPUP) || (await problems(b.page)))
            throw new Error('the tab that took over still shows the popup');
        sa = await waitState(a.page, a.errors, 'the first tab to see the take-over',
                             (x) => popups(x).includes(ELSEWHERE_POPUP), 10000);
        if (!((await problems(a.page)) & PROBLEM.OpenElsewhere))
            throw new Error('the first tab does not report the store held elsewhere');
        // The tab that took over reads the store the first one wrote.
        await tap(b.page, b.errors, 'Main/Pages/Main/Start');
        sb = await waitState(b.page, b.errors, 'the game page', (x) => x.game.page === 'Game');
        sb = await waitState(b.page, b.errors, 'the round', (x) => x.game.row === row + 1 || x.game.gameOver);
        checkRow(sb, row);
        for (const t of [a, b])
            if (t.errors.length > 0) throw new Error(`page errors: ${t.errors.join(' | ')}`);
        return {detail: 'second tab held off, took over with the first tab\'s guess, first tab told'};
    } finally {
        await context.close();
    }
}

module.exports = {
    tests: [
        {name: 'storage full then freed', run: storageFullTest},
        {name: 'storage denied', run: storageDeniedTest},
        {name: 'storage denied at open', run: (browser, url) => storageDeniedTest(browser, url, refusedOpen)},
        {name: 'two tabs', run: twoTabsTest},
    ]
};
