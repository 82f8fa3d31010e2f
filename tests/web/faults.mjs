// The page under a hostile browser and network: a damaged offline copy of the game, a captive portal answering
// while the service worker installs, a cut-off data package (the first scene's or the rest), the rest of the data
// arriving after the intro's end (the intro waits for it), and a browser that refuses IndexedDB. In each the game
// must draw again (online), or tell the parent in the parent's language that nothing is kept.
// Usage: node faults.mjs SITE_DIR
import { chromium } from 'playwright-core';
import { readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromiumArgs, chromiumPath, drag, fail, inScene, named, open, playPicture, serve, state, tap, waitFor } from './browser.mjs';

const site = resolve(process.argv[2] ?? '../../build-web/site');
const texts = resolve(process.argv[3] ?? join(site, '..', '..', 'assets', 'texts'));
const wasmSize = statSync(join(site, 'starry-jigsaw.wasm')).size;
const portalPage = Buffer.from('<!doctype html><title>Sign in</title><p>Sign in to use this network.</p>');

// A server whose answers the test can change: `portal` answers the wasm with a sign-in page, `cutData` names a
// data package to send cut in half the next time, and `held` keeps a file (the service worker's script unless
// another is named) until released.
function faultyServer() {
  const faults = { portal: false, cutData: null, held: null };
  const answer = async name => {
    if (name === faults.held?.name) await faults.held.promise;
    if (name === 'starry-jigsaw.wasm' && faults.portal) return { type: 'text/html', body: portalPage };
    if (name === faults.cutData) {
      faults.cutData = null;
      const body = readFileSync(join(site, name));
      return { type: 'application/octet-stream', body: body.subarray(0, body.length >> 1) };
    }
    return null;
  };
  const hold = (name = 'sw.js') => { let release; const promise = new Promise(r => { release = r; }); faults.held = { name, promise, release }; };
  const release = () => { faults.held?.release(); faults.held = null; };
  return { faults, answer, hold, release };
}

const drawn = page => page.waitForFunction(() => sjTimes.firstFrame !== null, null, { timeout: 60000 });
const workerReady = page => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
const cachedSize = (page, name) => page.evaluate(async name => {
  for (const key of await caches.keys()) {
    const hit = await (await caches.open(key)).match(name);
    if (hit) return (await hit.blob()).size;
  }
  return null;
}, name);
const damageCached = (page, name, bytes) => page.evaluate(async ([name, bytes]) => {
  for (const key of await caches.keys())
    await (await caches.open(key)).put(name, new Response(new Uint8Array(bytes), { headers: { 'Content-Type': 'application/wasm' } }));
}, [name, bytes]);

// Each case: how the page is broken, and what must hold after the online reloads that follow.
const healing = [
  { name: 'a cached wasm of 1,000 zero bytes', reloads: 1,
    async before(page) { await open(page, server.url); await workerReady(page); await damageCached(page, 'starry-jigsaw.wasm', 1000); } },
  { name: 'a cached wasm of zero bytes at the right size (it does not compile)', reloads: 1, console: /dropping it and loading from the network/,
    async before(page) { await open(page, server.url); await workerReady(page); await damageCached(page, 'starry-jigsaw.wasm', wasmSize); } },
  { name: 'a captive portal answering the wasm while the worker installs', reloads: 2,
    async before(page, net) {
      net.hold();
      await open(page, server.url);
      net.faults.portal = true;
      net.release();
      await workerReady(page);
      const kept = await cachedSize(page, 'starry-jigsaw.wasm');
      if (kept !== null && kept !== wasmSize) fail(`the worker kept the portal's page (${kept} bytes) as the wasm`);
      net.faults.portal = false;
    } },
  { name: 'the first scene\'s data package cut in half on the first visit', reloads: 0, console: /dropping it and loading from the network/,
    async before(page, net) { net.hold(); net.faults.cutData = 'data-start.data'; await page.goto(server.url); await drawn(page); net.release(); } },
  { name: 'the rest of the data cut in half on the first visit', reloads: 0, console: /dropping it and loading from the network/,
    async before(page, net, lines) {
      net.hold();
      net.faults.cutData = 'data-rest.data';
      let loads = 0;
      page.on('load', () => ++loads);
      await page.goto(server.url);
      await drawn(page);
      for (let i = 0; i < 100 && !lines.some(l => /dropping it/.test(l)); ++i) await page.waitForTimeout(100);
      net.release();
      if (net.faults.cutData) fail('the rest of the data was never asked for');
      for (let i = 0; i < 100 && loads < 2; ++i) await page.waitForTimeout(100);   // the page's own reload
      await drawn(page);
    } },
  { name: 'the rest of the data slower than the intro', reloads: 0,
    async before(page, net) {
      net.hold('data-rest.data');
      await page.goto(server.url);
      await drawn(page);
      await page.waitForTimeout(4500);
      const waiting = await state(page);
      if (waiting.scene !== 'intro') fail(`with the rest of the data held back the game went on to ${waiting.scene}`);
      if (!named(waiting, 'title')) fail('the intro lost its picture while it waited for the rest of the data');
      net.release();
      await waitFor(page, 'the menu once the rest of the data is here', inScene('menu', 'btnAlbum'), 30);
    } },
];

let server;

async function healingCase(browser, net, c) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  try {
    await c.before(page, net, lines);
    for (let k = 1; k <= c.reloads; ++k) {
      await page.reload();
      await drawn(page).catch(() => fail(`${c.name}: online reload ${k} never drew the game`));
    }
    await open(page, server.url);
    if (c.console && !lines.some(l => c.console.test(l))) fail(`${c.name}: the console never said ${c.console}`);
    const kept = await cachedSize(page, 'starry-jigsaw.wasm');
    if (kept !== null && kept !== wasmSize) fail(`${c.name}: the offline wasm is ${kept} bytes, not ${wasmSize}`);
    console.log(`web faults: ${c.name}: the game draws again`);
  } finally {
    net.release();
    await context.close();
  }
}

// IndexedDB refused: the parent's line in the browser's language; played through, no save counts as done.
const refusing = [
  { locale: 'en-US', table: 'en', play: true },
  { locale: 'de-DE', table: 'de', play: false },
];

async function refusedCase(browser, c) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, locale: c.locale });
  await context.addInitScript(() => { IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); }; });
  const page = await context.newPage();
  try {
    await open(page, server.url);
    const want = JSON.parse(readFileSync(join(texts, `${c.table}.json`), 'utf8'))['web.savesNotKept'];
    const line = page.locator('#not-kept');
    if (!await line.isVisible()) fail(`${c.locale}: no line for the parent with IndexedDB refused`);
    if (await line.textContent() !== want) fail(`${c.locale}: the parent's line is "${await line.textContent()}", not "${want}"`);
    if (c.play) {
      await playPicture(page, 2, tap, drag, { saved: false });
      await page.waitForFunction(() => !Module.sjSaveBusy() && Module.sjSavesFailed() > 1, null, { timeout: 10000 });
      const done = await page.evaluate(() => Module.sjSavesDone());
      if (done !== 0) fail(`${c.locale}: ${done} saves counted as done with IndexedDB refused`);
    }
    console.log(`web faults: IndexedDB refused (${c.locale}): the parent reads "${want}"${c.play ? '; a finished picture counted no save' : ''}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const net = faultyServer();
  server = await serve(site, net.answer);
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs, headless: false });
  try {
    for (const c of healing) await healingCase(browser, net, c);
    for (const c of refusing) await refusedCase(browser, c);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch(e => { console.error(`web faults FAILED: ${e.message}`); process.exit(1); });
