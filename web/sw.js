// The page's service worker: the game's files under one cache per release, so the game starts
// with the network off after one visit. RELEASE and FILES are filled in by the build
// (tools/make_service_worker): RELEASE is a hash of the files' contents, so any change to any
// of them is a new worker, which the browser installs beside the running one.
//
// A release is never mixed with another: a page is served only from the cache of the worker
// that controls it, and a new worker waits (no skipWaiting of its own) until a page that has
// not loaded the game yet asks it to take over (index.html does, at the next start).
'use strict';
const RELEASE = '@RELEASE@';
const FILES = @FILES@;
const CACHE = 'wordgame-' + RELEASE;

self.addEventListener('install', (event) => {
    // no-cache: revalidated with the server, so a file the HTTP cache holds from an older
    // release is never stored under this one.
    event.waitUntil(caches.open(CACHE).then(
        (cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'})))));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys().then((keys) => Promise.all(
        keys.filter((k) => k.startsWith('wordgame-') && k !== CACHE).map((k) => caches.delete(k)))));
});

self.addEventListener('message', (event) => {
    if (event.data === 'take-over') self.skipWaiting();
    else if (event.data === 'release' && event.source) event.source.postMessage({release: RELEASE});
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET') return;
    const url = new URL(request.url);
    if (url.origin !== self.location.origin) return;
    // The page itself comes whatever its query (the program's arguments ride in it).
    const page = request.mode === 'navigate';
    event.respondWith(caches.open(CACHE).then((cache) =>
        cache.match(page ? 'index.html' : request, {ignoreSearch: page}).then((hit) => hit || fetch(request))));
});
