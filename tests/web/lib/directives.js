// Reads an e2e script's `#!` directives the way tests/e2e/run_script.sh does, so a script means
// the same natively and in the page.
'use strict';
const fs = require('fs');
const path = require('path');

const words = (text) => text.trim().split(/\s+/).filter((w) => w.length > 0);
const after = (line, key) => line.slice(key.length);

function parse(scriptPath) {
    const text = fs.readFileSync(scriptPath, 'utf8');
    const plan = {
        script: scriptPath,
        args: [],
        firstRun: false,
        exit: 0,
        stderr: [],
        runs: 1,
        then: [],  // [{file, extra: [...]}]
    };
    for (const line of text.split('\n')) {
        if (line.startsWith('#! args:'))
            plan.args.push(...words(after(line, '#! args:')));
        else if (line.startsWith('#! first-run:'))
            plan.firstRun = after(line, '#! first-run:').trim() === 'yes';
        else if (line.startsWith('#! exit:'))
            plan.exit = parseInt(after(line, '#! exit:').trim(), 10);
        else if (line.startsWith('#! stderr:'))
            plan.stderr.push(after(line, '#! stderr:').replace(/^ /, ''));
        else if (line.startsWith('#! runs:'))
            plan.runs = parseInt(after(line, '#! runs:').trim(), 10);
        else if (line.startsWith('#! then:')) {
            const [file, ...extra] = words(after(line, '#! then:'));
            plan.then.push({file: path.join(path.dirname(scriptPath), file), extra});
        }
    }
    if (!plan.firstRun) plan.args.unshift('--pref', 'TutorialShown=1');
    // The runs in order: the script `runs` times, then each `then` file with its own options.
    plan.sequence = [];
    for (let i = 0; i < plan.runs; i++) plan.sequence.push({file: scriptPath, extra: []});
    plan.sequence.push(...plan.then);

    // Screenshot names and what each must show, over the script and its `then` files.
    const files = [...new Set(plan.sequence.map((r) => r.file))];
    plan.files = files;
    plan.shots = [];
    plan.pngChecks = {};
    for (const f of files) {
        for (const line of fs.readFileSync(f, 'utf8').split('\n')) {
            const shot = line.match(/^\s*screenshot\s+(\S+)/);
            if (shot && !plan.shots.includes(shot[1])) plan.shots.push(shot[1]);
            if (line.startsWith('#! png:')) {
                const [png, ...checks] = words(after(line, '#! png:'));
                (plan.pngChecks[png] = plan.pngChecks[png] || []).push(...checks);
            }
        }
    }
    return plan;
}

module.exports = {parse};
