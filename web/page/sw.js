'use strict';
// Keeps the page's files so that it opens without a network after the first visit; the parts it loads only
// when first used (the command line's code, the "any value" section) are kept once they have been used, so
// that a first visit sends nothing it does not show (those parts hold the core again). The cache's name
// carries a digest of the files (web/build.sh writes it in), so a new build takes a new cache and drops the old.
const kCache = 'halvrin-web-@VERSION@';
// Each file with its SHA-256 as subresource integrity (web/build.sh writes them in): those of a first visit,
// kept at once, and those kept when first used.
const kFiles = @FILES@;
const kLater = @LATER@;

// What the page fetched itself moments ago (it registers this worker once its core runs) is taken from the
// browser's cache, so that a first visit does not send it twice; the digest makes sure it is this build's,
// and anything else (an older build's copy, none at all) comes from the network.
function take(name, integrity) {
    return fetch(name, {cache: 'force-cache', integrity})
        .catch(() => fetch(name, {cache: 'reload', integrity}))
        .then((response) => {
            if (!response.ok) throw new Error(`${name}: ${response.status}`);
            return response;
        });
}

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(kCache).then((cache) => Promise.all(Object.entries(kFiles).map(([name, integrity]) =>
        // The page is asked for by its folder's address; both names keep the same copy.
        take(name === 'index.html' ? './' : name, integrity).then((response) => name !== 'index.html'
            ? cache.put(name, response)
            : Promise.all([cache.put('./', response.clone()), cache.put(name, response)])))))
        .then(() => self.skipWaiting()));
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
    const name = new URL(event.request.url).pathname.split('/').pop();
    event.respondWith(caches.open(kCache).then((cache) => cache.match(event.request, {ignoreSearch: true})
        .then((kept) => kept || fetch(event.request, name in kLater ? {integrity: kLater[name]} : {}).then((response) => {
            if (response.ok) cache.put(event.request, response.clone());
            return response;
        }))));
});
