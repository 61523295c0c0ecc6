// The page's service worker: keeps one whole release of the page's files
// (the page, its program vexoskel.js and vexoskel.wasm, its help, manifest
// and icons), so that the page works with no network and can be installed
// from the browser. The page registers it (vexoskel.html) when served, not
// from a file.
//
// The build writes into this file the release it belongs to and the
// SHA-256 of each of the release's files (web/stamp_release.py), so every
// new build is a new worker to the browser, which looks for one whenever
// the page is visited and whenever the open page asks (hourly).
// - Installing, a worker fetches every file of its release past the
//   browser's HTTP cache (a server that sends only Last-Modified would have
//   it hand back an older build's file) and checks each against its digest.
//   Only when all have come whole does it take over and drop the copy of
//   the release before; a fetch that fails, or brings other bytes (another
//   build's file, one cut short), fails the install, and the release before
//   goes on serving whole, until the browser tries the new one again.
// - The page's files are answered from the copy, on line or off: the copy
//   is one release whole, which a mix of the network's and the copy's files
//   need not be. The folder's bare address is the page. The page asks for
//   its program's parts by its release (vexoskel.js?v=RELEASE); a part of a
//   release other than this worker's comes from the network.
// - An open page asks which release the worker holds ('release?'): one that
//   is not its own is a new version, ready on the next load.
'use strict';

const RELEASE = '@VEXO_RELEASE@';
// Each file of the release, by its name in the page's folder, with the
// SHA-256 (hex) of its bytes.
const FILES = @VEXO_RELEASE_FILES@;
const PAGE = 'vexoskel.html';

const SCOPE = self.registration.scope;  // the page's folder, ending in /
// The copies of this folder's releases (another folder of the same site
// has its own), and this worker's.
const PREFIX = `vexoskel ${SCOPE} `;
const CACHE = PREFIX + RELEASE;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file's bytes as the server has them now, checked against the
// release's digest; a failed fetch or other bytes throw.
async function fetchWhole(name) {
  const url = new URL(name, SCOPE);
  url.searchParams.set('v', RELEASE);  // past caches between here and the server too
  const answer = await fetch(url, { cache: 'reload' });
  if (!answer.ok) throw new Error(`${name}: ${answer.status} ${answer.statusText}`);
  const body = await answer.arrayBuffer();  // rejects when the connection breaks
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== FILES[name])
    throw new Error(`${name} is not the file of release ${RELEASE}`);
  const type = answer.headers.get('Content-Type');
  return new Response(body, { headers: type ? { 'Content-Type': type } : {} });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(FILES);
    const answers = await Promise.all(names.map(fetchWhole));
    await caches.delete(CACHE);  // what an earlier install of this release left, if it failed half way
    const cache = await caches.open(CACHE);
    try {
      for (let i = 0; i < names.length; ++i) await cache.put(new URL(names[i], SCOPE).href, answers[i]);
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
    // Whole: this release serves from now on. An open page keeps running
    // the release it loaded (it has all its files) and says a new one is ready.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      // Earlier releases of this folder, and the copy of the worker before
      // releases, which kept the latest of each file.
      if ((name.startsWith(PREFIX) && name !== CACHE) || name === 'vexoskel') await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  const url = new URL(request.url);
  // The page's address carries options (?keys=4567): one copy serves them all.
  const name = url.pathname.slice(new URL(SCOPE).pathname.length) || PAGE;
  if (!Object.hasOwn(FILES, name)) return;
  const asked = url.searchParams.get('v');
  if (asked !== null && asked !== RELEASE) return;
  event.respondWith((async () => {
    const kept = await caches.match(new URL(name, SCOPE).href, { cacheName: CACHE });
    return kept ?? fetch(request);
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'release?') event.source?.postMessage({ release: RELEASE });
});
