// Bad values in the page's store, a few for each kind of key: each case plants one bad value
// under every key of one kind, then plays a guess in the page. The game must start, take the
// guess, exit cleanly and leave the keys it was not given alone. The keys are a small list of
// this file's own, one or more for each kind the game stores.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const {runHeadless} = require('./page');

const KEYS = {
    int: ['Currency_Coin', 'Currency_HintWord', 'ANSWER_WORD_INDEX', 'ANSWER_WORD_SEED', 'DailyReward_Day',
          'LuckySpin_State', 'WinStreak_State', 'WinStreak_Progress', 'AUDIO_SFX'],
    record: ['CurrentRoundSession', 'game_stats', 'CachedEconomyConfig'],
    moment: ['DailyReward_LastDate', 'LuckySpin_LastTime', 'WinStreak_RegisterTime', 'WinStreak_LastLossTime'],
    packed: ['FreeCoinButton_LastAdDate'],
};
// Left out of every case: it must read back as planted.
const SENTINEL = ['Currency_Skip', 4];

// A stored value: [type as the store writes it (0 int, 1 float, 2 text), SQL for the value].
const text = (s) => [2, `'${s.replace(/'/g, "''")}'`];
const bytes = (hex) => [2, `CAST(X'${hex}' AS TEXT)`];
const CASES = [
    {kind: 'int', name: 'as text', value: text('12')},
    {kind: 'int', name: 'INT_MIN', value: [0, '-2147483648']},
    {kind: 'int', name: 'INT_MAX', value: [0, '2147483647']},
    {kind: 'int', name: 'minus one', value: [0, '-1']},
    {kind: 'int', name: 'a float', value: [1, '1.5']},
    {kind: 'record', name: 'empty', value: text('')},
    {kind: 'record', name: 'garbage', value: bytes('017B5B7A7A7F225C')},
    {kind: 'record', name: 'invalid UTF-8', value: bytes('7B2276657273696F6E223A41FFC3D8EDA0807D')},
    {kind: 'record', name: 'nested 100k deep', value: [2, `'{"a":' || replace(hex(zeroblob(100000)), '00', '[') || '}'`]},
    {kind: 'record', name: 'the wrong shape', value: text('[1,2,3]')},
    {kind: 'record', name: 'an int', value: [0, '7']},
    {kind: 'moment', name: 'empty', value: text('')},
    {kind: 'moment', name: 'far future', value: text('9999-12-31T23:59:59')},
    {kind: 'moment', name: 'no such day', value: text('2027-02-30T25:61:61')},
    {kind: 'moment', name: 'an int', value: [0, '5']},
    {kind: 'packed', name: 'minus one', value: text('-1')},
    {kind: 'packed', name: 'not a number', value: text('abc')},
    {kind: 'packed', name: 'past 64 bits', value: text('99999999999999999999')},
];

const DATA = '/tmp/run';
const STORE = DATA + '/preferences.sqlite';
// A word of the list: a guess whatever the answer is.
const SCRIPT = 'frames 30\nclick Main/Pages/Main/Start\nwait 1\ntype آلوچه\nkey enter\nwait 3\n' +
    'dump dump.json\nprefs prefs.json\nquit\n';

// The store as the game lays it out, holding only the planted rows.
function plant(c) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wg-stored-'));
    const file = path.join(folder, 'preferences.sqlite');
    const rows = KEYS[c.kind].map((k) => `('${k}', ${c.value[0]}, ${c.value[1]})`);
    rows.push(`('${SENTINEL[0]}', 0, ${SENTINEL[1]})`);
    const sql = 'CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;' +
        `INSERT INTO prefs VALUES ${rows.join(',')}; PRAGMA user_version=1;`;
    const r = spawnSync('python3', ['-c', 'import sqlite3, sys\nsqlite3.connect(sys.argv[1]).executescript(sys.argv[2])', file, sql]);
    if (r.status !== 0) throw new Error(`planting failed: ${r.stderr}`);
    const store = fs.readFileSync(file);
    fs.rmSync(folder, {recursive: true, force: true});
    return store;
}

async function storedCase(browser, baseUrl, c) {
    const res = await runHeadless(browser, baseUrl, {
        args: ['--headless', '--data-dir', DATA, '--seed', '7', '--clock', '2026-03-01T09:00:00', '--pref',
               'TutorialShown=1', '--script', '/in/guess.script'],
        files: {[STORE]: plant(c), '/in/guess.script': Buffer.from(SCRIPT)},
        wanted: ['dump.json', 'prefs.json'],
        dataDir: DATA,
        timeoutMs: 120000,
    });
    const tail = res.output.slice(-12).map((l) => '    | ' + l).join('\n');
    if (res.errors.length > 0) throw new Error(`page error: ${res.errors.join(' | ')}`);
    if (res.status !== 0) throw new Error(`status ${res.status}\n${tail}`);
    const dump = JSON.parse(res.files['dump.json'].toString('utf8'));
    if (!(dump.game.row >= 1 || dump.game.gameOver)) throw new Error(`the guess was not taken: row ${dump.game.row}`);
    const prefs = JSON.parse(res.files['prefs.json'].toString('utf8'));
    if (prefs[SENTINEL[0]] !== SENTINEL[1])
        throw new Error(`${SENTINEL[0]} reads ${JSON.stringify(prefs[SENTINEL[0]])}, planted ${SENTINEL[1]}`);
    const end = dump.game.gameOver ? `the round over on row ${dump.game.row}` : `on row ${dump.game.row}`;
    return {detail: `${KEYS[c.kind].length} key(s), guess taken, ${end}`};
}

module.exports = {
    tests: CASES.map((c) => ({
        name: `${c.kind} keys ${c.name}`,
        run: (browser, baseUrl) => storedCase(browser, baseUrl, c),
    })),
};
