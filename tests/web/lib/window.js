// The window mode as a phone plays it: real touches on the canvas, progress kept in
// IndexedDB across a reload.
'use strict';
const {openPage, waitFor, gameState} = require('./page');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// A guess the word list knows (the e2e relaunch script plays it), typed right to left.
const GUESS = ['ل', 'و', 'ب', 'ی', 'ا'];

function find(state, path) { return state.objects.find((o) => o.path === path); }

async function waitState(page, errors, what, pred, timeoutMs = 20000) {
    const started = Date.now();
    let state = null;
    for (;;) {
        if (errors.length > 0) throw new Error(`page error while waiting for ${what}: ${errors.join(' | ')}`);
        state = await gameState(page);
        if (pred(state)) return state;
        if (Date.now() - started > timeoutMs) {
            throw new Error(`timed out waiting for ${what}; game state: ${JSON.stringify(state.game)}`);
        }
        await sleep(100);
    }
}

// Taps the middle of an object with a touch, mapping the game's window pixels to CSS pixels
// through the canvas's box (the canvas may hold device pixels, the page counts CSS ones).
async function tap(page, errors, path) {
    const state = await waitState(page, errors, `${path} to show`, (s) => {
        const o = find(s, path);
        return o && o.active && o.interactable !== false;
    });
    const o = find(state, path);
    if (!o.rect || !state.screen) throw new Error(`the dump gives no rect for ${path}`);
    const box = await page.evaluate(() => {
        const c = (window.Module && Module.canvas) || document.querySelector('canvas');
        const r = c.getBoundingClientRect();
        return {left: r.left, top: r.top, width: r.width, height: r.height};
    });
    const [sw, sh] = state.screen;
    const x = box.left + (o.rect[0] + o.rect[2] / 2) * (box.width / sw);
    const y = box.top + (o.rect[1] + o.rect[3] / 2) * (box.height / sh);
    await page.touchscreen.tap(x, y);
}

const keyPath = (state, letter) => {
    const o =
        state.objects.find((x) => /\/Keyboard\/Row\d\/[^/]+$/.test(x.path) && x.path.endsWith('/' + letter));
    if (!o) throw new Error(`no key for ${letter}`);
    return o.path;
};

// A first start shows the how-to-play panel over everything: close it as a player would.
async function closeTutorial(page, errors) {
    const state = await gameState(page);
    const t = find(state, 'Main/Popups/Tutorial');
    if (!t || !t.active) return;
    await tap(page, errors, 'Main/Popups/Tutorial/Panel/CloseButton');
    await waitState(page, errors, 'the tutorial to close', (s) => !find(s, 'Main/Popups/Tutorial').active);
}

// Opens the page as a player does, starts (or brings back) the round, ready for keys.
async function openRound(page, errors, navigate) {
    await navigate();
    await waitFor(page, errors, () => window.wordgameReady === true, 90000, 'window.wordgameReady');
    await waitState(page, errors, 'the main page', (s) => s.game && s.game.page === 'Main', 60000);
    await closeTutorial(page, errors);
    await tap(page, errors, 'Main/Pages/Main/Start');
    await waitState(page, errors, 'the game page', (s) => s.game.page === 'Game');
    await closeTutorial(page, errors);
    // The page slides in: wait until the keys stop moving.
    let prev = null;
    return waitState(page, errors, 'the keyboard to settle', (s) => {
        const k = find(s, keyPath(s, GUESS[0]));
        const same = prev && JSON.stringify(prev) === JSON.stringify(k.rect);
        prev = k.rect;
        return same && s.game.popups.length === 0;
    });
}

// A phone's screen is sharp only when the canvas holds a pixel for each device pixel and the
// game draws to all of them.
async function checkCanvas(page, dpr) {
    const c = await page.evaluate(() => {
        const canvas = (window.Module && Module.canvas) || document.querySelector('canvas');
        const r = canvas.getBoundingClientRect();
        return {
            w: canvas.width,
            h: canvas.height,
            cssW: r.width,
            cssH: r.height,
            vw: innerWidth,
            vh: innerHeight
        };
    });
    if (c.cssW !== c.vw || c.cssH !== c.vh) {
        throw new Error(`the canvas covers ${c.cssW}x${c.cssH} CSS pixels of a ${c.vw}x${c.vh} page`);
    }
    if (c.w !== Math.round(c.cssW * dpr) || c.h !== Math.round(c.cssH * dpr)) {
        throw new Error(
            `the canvas holds ${c.w}x${c.h} pixels for ${c.cssW}x${c.cssH} CSS pixels at ${dpr}x`);
    }
}

async function framesPerSecond(page, ms) {
    return page.evaluate(
        (ms) => new Promise((resolve) => {
            let n = 0;
            const t0 = performance.now();
            const step = (t) => {
                n++;
                if (t - t0 < ms)
                    requestAnimationFrame(step);
                else
                    resolve((n * 1000) / (t - t0));
            };
            requestAnimationFrame(step);
        }),
        ms);
}

async function windowTest(browser, baseUrl, dpr) {
    const viewport = {width: 450, height: 800, deviceScaleFactor: dpr, isMobile: true, hasTouch: true};
    const {context, page, errors} = await openPage(browser, {viewport});
    try {
        const url = `${baseUrl}/index.html`;
        let s = await openRound(page, errors, () => page.goto(url, {waitUntil: 'load'}));
        await checkCanvas(page, dpr);
        const fps = await framesPerSecond(page, 5000);
        const startRow = s.game.row;

        // One touch types one letter: SDL also makes a mouse click of every finger.
        await tap(page, errors, keyPath(s, GUESS[0]));
        await sleep(300);
        s = await gameState(page);
        if (s.game.typed !== GUESS[0])
            throw new Error(`one tap typed '${s.game.typed}', expected '${GUESS[0]}'`);
        for (const letter of GUESS.slice(1)) {
            await tap(page, errors, keyPath(s, letter));
            await sleep(150);
        }
        s = await waitState(page, errors, 'five letters', (x) => x.game.typed === GUESS.join(''), 5000);
        await tap(page, errors, 'Main/Pages/Game/Keyboard/Row3/Enter');
        s = await waitState(
            page, errors, 'the guess to be taken', (x) => x.game.row === startRow + 1 || x.game.gameOver);
        // Reloaded at once: the save must reach IndexedDB even when the page goes right after it.

        const after = await openRound(page, errors, () => page.reload({waitUntil: 'load'}));
        if (after.game.row !== startRow + 1 && !after.game.gameOver) {
            throw new Error(
                `after the reload the round is on row ${after.game.row}, expected ${startRow + 1}`);
        }
        const tiles =
            GUESS.map((_, c) => find(after, `Main/Pages/Game/Board/Tile${startRow}_${c}/MainText`).text);
        if (tiles.join('') !== GUESS.join(''))
            throw new Error(`after the reload row ${startRow} reads '${tiles.join('')}'`);

        // The phone turns (or the browser's bars come and go): the canvas follows the new size
        // and a tap still lands on the key under the finger.
        await page.setViewport({...viewport, width: 600, height: 700});
        s = await waitState(page, errors, 'the canvas to follow the new size', (x) => {
            const [w, h] = x.screen;
            return w === 600 * dpr && h === 700 * dpr;
        });
        await checkCanvas(page, dpr);
        const letter = 'ک';
        await tap(page, errors, keyPath(s, letter));
        s = await waitState(page, errors, `${letter} to be typed`, (x) => x.game.typed !== '', 5000);
        if (s.game.typed !== letter)
            throw new Error(`after the resize a tap on ${letter} typed '${s.game.typed}'`);
        if (errors.length > 0) throw new Error(`page errors: ${errors.join(' | ')}`);
        return {
            detail: `typed once, guess kept across the reload, taps right after a resize, ${
                fps.toFixed(1)} frames/s`
        };
    } finally {
        await context.close();
    }
}

// A phone turned on its side (915x412 CSS pixels): board and keyboard side by side, keys a
// finger wide, and a whole round played by touch, each tap typing the key drawn under it.
async function landscapeTest(browser, baseUrl) {
    const dpr = 2;
    const viewport = {width: 915, height: 412, deviceScaleFactor: dpr, isMobile: true, hasTouch: true};
    const {context, page, errors} = await openPage(browser, {viewport});
    try {
        let s = await openRound(page, errors, () => page.goto(`${baseUrl}/index.html`, {waitUntil: 'load'}));
        await checkCanvas(page, dpr);
        const css = (o) => o.rect.map((v) => v / dpr);
        const board = css(find(s, 'Main/Pages/Game/Board'));
        const keys = css(find(s, 'Main/Pages/Game/Keyboard'));
        if (board[0] < keys[0] + keys[2] && keys[0] < board[0] + board[2])
            throw new Error(`board [${board}] and keyboard [${keys}] are not side by side`);
        const key = css(find(s, keyPath(s, GUESS[0])));
        if (key[2] < 28 || key[3] < 48) throw new Error(`a key is ${key[2]}x${key[3]} CSS pixels`);

        // A guess, then the answer: every tap must add the letter under the finger.
        const answer = Array.from(s.game.answer);
        const words = GUESS.join('') === answer.join('') ? [answer] : [GUESS, answer];
        for (const word of words) {
            const row = s.game.row;
            for (const letter of word) {
                const before = s.game.typed;
                await tap(page, errors, keyPath(s, letter));
                s = await waitState(page, errors, `${letter} to be typed`, (x) => x.game.typed !== before, 5000);
                if (s.game.typed !== before + letter)
                    throw new Error(`a tap on ${letter} made '${before}' into '${s.game.typed}'`);
            }
            await tap(page, errors, 'Main/Pages/Game/Keyboard/Row3/Enter');
            s = await waitState(page, errors, 'the guess to be taken', (x) => x.game.row === row + 1 || x.game.gameOver);
        }
        if (!s.game.gameOver) throw new Error(`the answer left the round open on row ${s.game.row}`);
        if (errors.length > 0) throw new Error(`page errors: ${errors.join(' | ')}`);
        return {detail: `keys ${key[2].toFixed(1)}x${key[3].toFixed(1)} CSS px, won in ${words.length} by touch`};
    } finally {
        await context.close();
    }
}

// The rate button opens the store's page in one new tab (a touch is also a mouse click: not
// two tabs), and the game's page stays.
async function storeLinkTest(browser, baseUrl) {
    const viewport = {width: 450, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
    const {context, page, errors} = await openPage(browser, {viewport});
    try {
        const opened = [];
        // Tabs only: the page's service worker is a target of its own.
        context.on('targetcreated', (t) => {
            if (t.type() === 'page') opened.push(t);
        });
        await page.goto(`${baseUrl}/index.html`, {waitUntil: 'load'});
        await waitFor(page, errors, () => window.wordgameReady === true, 90000, 'window.wordgameReady');
        await waitState(page, errors, 'the main page', (x) => x.game && x.game.page === 'Main', 60000);
        await closeTutorial(page, errors);
        await tap(page, errors, 'Main/Pages/Main/Rate');
        const started = Date.now();
        while (opened.length === 0 && Date.now() - started < 10000) await sleep(50);
        // Long enough for a second tab from the same tap to show.
        await sleep(1500);
        const urls = opened.map((t) => t.url());
        if (urls.length !== 1) throw new Error(`the tap opened ${urls.length} tab(s): ${urls.join(' ')}`);
        if (!urls[0].startsWith('https://myket.ir/app/')) throw new Error(`the new tab shows ${urls[0]}`);
        const s = await gameState(page);
        if (s.game.page !== 'Main') throw new Error(`the game's page moved to ${s.game.page}`);
        if (errors.length > 0) throw new Error(`page errors: ${errors.join(' | ')}`);
        return {detail: urls[0]};
    } finally {
        await context.close();
    }
}

module.exports = {
    windowTest,
    landscapeTest,
    storeLinkTest,
    GUESS,
    sleep,
    find,
    waitState,
    tap,
    keyPath,
    closeTutorial,
    openRound
};
