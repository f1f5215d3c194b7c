// scripts/web --serve as a player's browser meets it: the precompressed copies go out
// gzip-encoded to a client that accepts gzip, the plain files to one that does not, and a port
// already in use is said in one line.
'use strict';
const http = require('http');
const net = require('net');
const path = require('path');
const zlib = require('zlib');
const fs = require('fs');
const {spawn} = require('child_process');

const REPO = path.resolve(__dirname, '../../..');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
    return new Promise((resolve, reject) => {
        const s = net.createServer();
        s.once('error', reject);
        s.listen(0, '127.0.0.1', () => {
            const port = s.address().port;
            s.close(() => resolve(port));
        });
    });
}

function get(port, file, headers) {
    return new Promise((resolve, reject) => {
        const req = http.get({host: '127.0.0.1', port, path: file, headers}, (res) => {
            const parts = [];
            res.on('data', (d) => parts.push(d));
            res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(parts)}));
        });
        req.on('error', reject);
    });
}

function start(port) {
    const p = spawn(path.join(REPO, 'scripts/web'), ['--serve', String(port)],
                    {cwd: REPO, detached: true, stdio: ['ignore', 'pipe', 'pipe']});
    const run = {p, out: '', err: '', code: null};
    p.stdout.on('data', (d) => (run.out += d));
    p.stderr.on('data', (d) => (run.err += d));
    run.ended = new Promise((resolve) => p.on('close', (code) => resolve((run.code = code))));
    return run;
}

async function serveTest(webDir) {
    const port = await freePort();
    const first = start(port);
    try {
        const started = Date.now();
        for (;;) {
            if (first.code !== null) throw new Error(`scripts/web --serve ended (${first.code}):\n${first.err}`);
            if (first.out.includes('serving')) {
                try {
                    await get(port, '/index.html', {});
                    break;
                } catch (e) {
                    // Not listening yet.
                }
            }
            if (Date.now() - started > 240000) throw new Error('scripts/web --serve never answered');
            await sleep(200);
        }
        if (!/gzip/.test(first.out)) throw new Error(`the serving line does not say gzip: ${first.out.trim()}`);
        const lines = [];
        for (const [file, type] of [['/wordgame.wasm', 'application/wasm'], ['/wordgame.data', null],
                                    ['/wordgame.js', 'text/javascript'], ['/', 'text/html']]) {
            const plain = fs.readFileSync(path.join(webDir, file === '/' ? 'index.html' : file));
            const gz = await get(port, file, {'Accept-Encoding': 'gzip, deflate, br'});
            if (gz.status !== 200 || gz.headers['content-encoding'] !== 'gzip')
                throw new Error(`${file} with gzip accepted: ${gz.status}, encoding ${gz.headers['content-encoding']}`);
            if (type && !String(gz.headers['content-type']).startsWith(type))
                throw new Error(`${file} comes as ${gz.headers['content-type']}`);
            if (!zlib.gunzipSync(gz.body).equals(plain)) throw new Error(`${file}: the gzip copy is not the file`);
            const raw = await get(port, file, {'Accept-Encoding': 'identity'});
            if (raw.headers['content-encoding'] || !raw.body.equals(plain))
                throw new Error(`${file} without gzip: encoding ${raw.headers['content-encoding']}, ${raw.body.length} bytes`);
            lines.push(`${path.basename(file) || 'index.html'} ${plain.length} → ${gz.body.length}`);
        }
        // The same port again: one line, no traceback, a failing status.
        const second = start(port);
        const code = await Promise.race([second.ended, sleep(240000).then(() => 'hung')]);
        if (code === 'hung') {
            process.kill(-second.p.pid, 'SIGTERM');
            throw new Error('a second server on the same port did not end');
        }
        const said = second.err.trim().split('\n').filter((l) => l.trim() !== '');
        if (code === 0 || said.length !== 1 || !/port|address/i.test(said[0]) || /Traceback/.test(second.err))
            throw new Error(`a port in use gave status ${code} and:\n${second.err}`);
        return {detail: `${lines.join(', ')} bytes; port in use: "${said[0]}"`};
    } finally {
        try {
            process.kill(-first.p.pid, 'SIGTERM');
        } catch (e) {
            // Already gone.
        }
    }
}

module.exports = {
    serveTest
};
