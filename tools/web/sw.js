// The page's service worker: it keeps this build's files under a cache named after their content, serves them
// from there first (so the game starts with no network), and on activation drops the caches of older builds.
// A file is downloaded once: the worker keeps the reply it hands to the page, and on a first visit (before it
// controls the page) the page hands it the game's files it fetched itself.
// Only a reply that is the very file the build made (its size and SHA-256 below) goes into the cache: a
// captive portal's page or a cut-off download is fetched again, and a cached copy of the wrong size is
// dropped and fetched again. Made from tools/web/sw.js by tools/web/make-app.
const CACHE = 'starry-jigsaw-@VERSION@';
const FILES = @FILES@;   // name: { size, sha256, type }
const HANDED_BY_PAGE = ['data.js', 'data-start.data', 'data-rest.data', 'starry-jigsaw.js', 'starry-jigsaw.wasm'];
const ATTEMPTS = 2;      // network tries for a file before the worker gives up keeping it

const scope = new URL(self.registration.scope);
// The build's name for a request ("" is the page), or null for anything the build did not make.
function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.hasOwn(FILES, name) ? name : null;
}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, b => b.toString(16).padStart(2, '0')).join('');
}

// Why `body` is not the build's file `name`, or null when it is.
async function notTheBuilt(name, body) {
  const want = FILES[name];
  if (body.byteLength !== want.size) return `${body.byteLength} bytes, not ${want.size}`;
  if (await sha256(body) !== want.sha256) return 'its content differs from the build';
  return null;
}

const fromNetwork = name => fetch(new Request(name, { cache: 'reload' }));

// The network's reply for `name`, with the body if it is the build's file, else null (the reason logged).
async function fetchChecked(name) {
  const reply = await fromNetwork(name);
  if (!reply.ok) return { reply, body: null, why: `status ${reply.status}` };
  const body = await reply.clone().arrayBuffer();
  const why = await notTheBuilt(name, body);
  return why ? { reply, body: null, why } : { reply, body };
}

const keptReply = (name, body) => new Response(body, { headers: { 'Content-Type': FILES[name].type } });

// Fetches `name` until it checks, puts it in the cache and returns the reply; after the last failed try
// returns the network's reply uncached (an error when the network itself failed).
async function fetchAndKeep(cache, name) {
  let last = null;
  for (let attempt = 1; attempt <= ATTEMPTS; ++attempt) {
    try {
      const got = await fetchChecked(name);
      if (got.body) {
        const kept = keptReply(name, got.body);
        await cache.put(name, kept.clone());
        return kept;
      }
      console.warn(`starry-jigsaw: ${name} from the network is not this build's file (${got.why})`);
      last = got.reply;
    } catch (e) {
      console.warn(`starry-jigsaw: fetching ${name} failed`, e);
    }
  }
  return last ?? Response.error();
}

// The cached copy of `name` if it still has the build's size; a damaged copy is dropped.
async function cached(cache, name) {
  const hit = await cache.match(name);
  if (!hit) return null;
  if ((await hit.clone().blob()).size === FILES[name].size) return hit;
  console.warn(`starry-jigsaw: the offline copy of ${name} is damaged; fetching it again`);
  await cache.delete(name);
  return null;
}

// Every file of the build not yet in the cache (or damaged there) is fetched, checked and kept.
async function keepAll(names) {
  const cache = await caches.open(CACHE);
  await Promise.all(names.map(async name => (await cached(cache, name)) ?? fetchAndKeep(cache, name)));
}

// The install keeps the page, its icons and its manifest; the game's files the page hands over (or the worker keeps as it serves them),
// so none is downloaded twice, and the page asks for whatever is still missing once its game has all its data.
self.addEventListener('install', event => {
  event.waitUntil(keepAll(Object.keys(FILES).filter(name => !HANDED_BY_PAGE.includes(name))).then(() => self.skipWaiting()));
});

// The page's messages, one at a time in the order sent: a file it fetched ({ keep: name, body }), kept when it
// is the build's; 'keep-all' after the files it hands over.
async function handOver(name, body) {
  if (!Object.hasOwn(FILES, name)) return;
  const why = await notTheBuilt(name, body);
  if (why) console.warn(`starry-jigsaw: ${name} from the page is not this build's file (${why})`);
  else await (await caches.open(CACHE)).put(name, keptReply(name, body));
}
let pageWork = Promise.resolve();
self.addEventListener('message', event => {
  const job = event.data === 'keep-all' ? () => keepAll(Object.keys(FILES))
            : event.data?.keep ? () => handOver(event.data.keep, event.data.body) : null;
  if (!job) return;
  pageWork = pageWork.then(job).catch(e => console.warn('starry-jigsaw: keeping the offline copy failed', e));
  event.waitUntil(pageWork);
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('starry-jigsaw-') && n !== CACHE).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// A file the page asks for and the cache lacks: the network's reply goes on to the page as it arrives (the wasm
// compiles while it downloads), and a copy of it is checked and kept; one that is not the build's file is
// not kept (the page itself starts afresh when its game cannot start).
async function passOnAndKeep(event, cache, name) {
  let reply;
  try { reply = await fromNetwork(name); } catch (e) { console.warn(`starry-jigsaw: fetching ${name} failed`, e); return Response.error(); }
  if (!reply.ok || !reply.body) return reply;
  const [forPage, forCache] = reply.body.tee();
  event.waitUntil(new Response(forCache).arrayBuffer().then(async body => {
    const why = await notTheBuilt(name, body);
    if (why) console.warn(`starry-jigsaw: ${name} from the network is not this build's file (${why})`);
    else await cache.put(name, keptReply(name, body));
  }));
  return new Response(forPage, { status: reply.status, headers: reply.headers });
}

self.addEventListener('fetch', event => {
  const name = event.request.method === 'GET' ? fileOf(event.request) : null;
  if (!name) return;
  event.respondWith(caches.open(CACHE).then(async cache => (await cached(cache, name)) ?? passOnAndKeep(event, cache, name)));
});
