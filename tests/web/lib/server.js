// Serves the browser build on a loopback port of its own, with the types a browser insists on
// (a .wasm must come as application/wasm to be compiled while it streams).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.json': 'application/json',
    '.css': 'text/css',
    '.webmanifest': 'application/manifest+json',
};

// routes: optional {pathname: (req, res) => void} answered before the files.
function serve(root, routes = {}) {
    const base = path.resolve(root);
    const server = http.createServer((req, res) => {
        const route = routes[new URL(req.url, 'http://x').pathname];
        if (route) {
            route(req, res);
            return;
        }
        let rel;
        try {
            rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        } catch (e) {
            res.writeHead(400).end();
            return;
        }
        if (rel.endsWith('/')) rel += 'index.html';
        const file = path.join(base, rel);
        if (file !== base && !file.startsWith(base + path.sep)) {
            res.writeHead(403).end();
            return;
        }
        fs.readFile(file, (err, body) => {
            if (err) {
                res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
                return;
            }
            const type = TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
            res.writeHead(200, {'Content-Type': type, 'Cache-Control': 'no-store'}).end(body);
        });
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            resolve({server, url: `http://127.0.0.1:${server.address().port}`});
        });
    });
}

module.exports = {
    serve,
    TYPES
};
