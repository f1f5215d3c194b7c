// The page runner must read a script's directives as tests/e2e/run_script.sh does: a directive
// it missed would let a web run pass without the check the script asks for.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {parse} = require('./lib/directives');

function fixture(files) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wg-directives-'));
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
    return dir;
}

test('runs and then files make the relaunch sequence, each with its own options', () => {
    const dir = fixture({
        'a.script': '#! args: --size 540x960  --ads nofill\n#! runs: 2\n#! then: b.then --seed 99\nquit\n',
        'b.then': 'quit\n',
    });
    const p = parse(path.join(dir, 'a.script'));
    assert.deepStrictEqual(p.args, ['--pref', 'TutorialShown=1', '--size', '540x960', '--ads', 'nofill']);
    assert.deepStrictEqual(
        p.sequence.map((r) => [path.basename(r.file), r.extra]),
        [['a.script', []], ['a.script', []], ['b.then', ['--seed', '99']]]);
});

test('directive values are read as the shell runner reads them', () => {
    const cases = [
        {text: '#! first-run: yes\n', want: {firstRun: true, args: []}},
        {text: '#! first-run: no\n', want: {firstRun: false, args: ['--pref', 'TutorialShown=1']}},
        {text: '#! exit: 1\n', want: {exit: 1}},
        // One space after the colon goes; the text itself keeps its inner and trailing spaces.
        {text: '#! stderr:  two  spaces \n', want: {stderr: [' two  spaces ']}},
        {
            text: '#! stderr: x.script:7:\n#! stderr: no object\n',
            want: {stderr: ['x.script:7:', 'no object']}
        },
        // Not a directive: "#!" must open the line.
        {text: ' #! exit: 3\n# #! exit: 4\n', want: {exit: 0}},
    ];
    for (const c of cases) {
        const p = parse(path.join(fixture({'s.script': c.text}), 's.script'));
        for (const [k, v] of Object.entries(c.want))
            assert.deepStrictEqual(p[k], v, `${JSON.stringify(c.text)}: ${k}`);
    }
});

test('screenshots and their checks are gathered over the script and its then files', () => {
    const dir = fixture({
        'a.script': '#! then: b.then\n#! png: one.png --box 1,2,3,4:#ffffff\nscreenshot one.png\n' +
            '# screenshot commented.png\n',
        'b.then':
            '   screenshot two.png\n#! png: one.png --box 5,6,7,8:#000000\n#! png: two.png --tolerance 8\n',
    });
    const p = parse(path.join(dir, 'a.script'));
    assert.deepStrictEqual(p.shots, ['one.png', 'two.png']);
    assert.deepStrictEqual(p.pngChecks, {
        'one.png': ['--box', '1,2,3,4:#ffffff', '--box', '5,6,7,8:#000000'],
        'two.png': ['--tolerance', '8'],
    });
});
