// The page's service worker: keeps a copy of the page's files, so that a
// second visit works with no network and the page can be installed from
// the browser. Every request still goes to the network first (the server
// answers 304 for what did not change), so a rebuilt page is never shown
// stale while online; the copy answers only when the network does not.
// The page registers it (vexoskel.html) when served, not from a file.
'use strict';

const CACHE = 'vexoskel';
const FILES = ['vexoskel.html', 'vexoskel.js', 'vexoskel.wasm', 'help.html', 'vexoskel.webmanifest', 'vexoskel.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());  // the page that installed it works offline from now on
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's address carries options (?keys=4567): one copy serves them all.
  const key = url.origin + url.pathname;
  event.respondWith((async () => {
    try {
      const answer = await fetch(event.request);
      if (answer.ok) {
        const copy = answer.clone();
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(key, copy)));
      }
      return answer;
    } catch (offline) {
      const kept = await caches.match(key);
      if (kept) return kept;
      throw offline;
    }
  })());
});
