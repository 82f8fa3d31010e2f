// The page's service worker: on install it caches every file of this build under a name made from their
// content, serves them from that cache first (so the game starts with no network), and on activation drops
// the caches of older builds. Made from tools/web/sw.js by tools/web/make-app.
const CACHE = 'starry-jigsaw-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('starry-jigsaw-') && n !== CACHE).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(cache =>
    cache.match(event.request, { ignoreSearch: true }).then(hit => hit || fetch(event.request))));
});
