'use strict';
// Keeps the page's files so that it opens without a network after the first visit. The cache's name carries
// a digest of the files (web/build.sh writes it in), so a new build takes a new cache and drops the old.
const kCache = 'halvrin-web-@VERSION@';
const kFiles = ['./', 'index.html', 'binding.js', 'app.js', 'any.js', 'core.js', 'core.wasm', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith('halvrin-web-') && name !== kCache)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// From the cache first: the files of one version never change. The address's query is the calculator's
// state, not another file.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
    event.respondWith(caches.open(kCache).then((cache) => cache.match(event.request, {ignoreSearch: true})
        .then((kept) => kept || fetch(event.request).then((response) => {
            if (response.ok) cache.put(event.request, response.clone());
            return response;
        }))));
});
