// The web build's figures in Chromium as a phone (915x412 touch viewport at 2.625 device pixels), interleaved
// with a bare canvas page of the same size that draws with putImageData every frame: bytes sent and first frame
// on a first and a second visit (and when the rest of the data, the second package, was here), idle main-thread
// time, main-thread time per frame while a finger drags a piece and while the star shower falls at 1x, 4x and 6x
// CPU throttling, and the tab's renderer memory. Music is switched off first: playing music is something going
// on, not idle. The game runs twice in each round: as it chooses its renderer (here, WebGL on SwiftShader, the
// software canvas), and through WebGL (?renderer=accelerated), to compare the two drawing paths.
// The memory is taken in runs of its own, in a page no DevTools client watches the network of (bench/unwatched.mjs).
// Usage: node bench/web.mjs SITE_DIR [RUNS]   (bench/web.sh runs it)
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { byFinger, chromiumArgs, chromiumPath, closeWith, fingerDrag, inScene, named, open, pieces, serve, state, switchMusicOff, tap,
         waitFor } from '../tests/web/browser.mjs';
import { unwatchedPage } from './unwatched.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const site = resolve(process.argv[2] ?? 'build-web/site');
const runs = Number(process.argv[3] ?? 3);
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const rates = [1, 4, 6];
const idleSeconds = 10;
const pictureChanges = 30;

const built = Object.keys(JSON.parse(/const FILES = (\{[\s\S]*?\n\});/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1]));
const siteBytes = readdirSync(site).reduce((sum, n) => sum + statSync(join(site, n)).size, 0);

// The reference: a canvas at the device's pixels, a fresh putImageData of the whole of it every frame.
const barePage = `<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio); c.height = Math.round(innerHeight * devicePixelRatio);
const g = c.getContext('2d'), image = g.createImageData(c.width, c.height), words = new Uint32Array(image.data.buffer);
let n = 0;
function frame() { words.fill(0xff000000 | (n++ & 0xff) * 0x010101); g.putImageData(image, 0, 0); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script></body></html>`;

function serveBare() {
  const server = createServer((req, res) => res.writeHead(200, { 'Content-Type': 'text/html' }).end(barePage));
  return new Promise(done => server.listen(0, '127.0.0.1', () =>
    done({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

// Resident memory of the largest renderer process (the tab's), in MiB: Chromium names its processes, /proc
// gives their size.
async function tabMiB(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  let most = 0;
  for (const p of processInfo.filter(p => p.type === 'renderer')) {
    const rss = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${p.id}/status`, 'utf8'));
    if (rss) most = Math.max(most, Number(rss[1]) / 1024);
  }
  return most;
}

async function launch() {
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  const context = await browser.newContext(phone);
  return { context, browser, close: () => browser.close() };
}

// Main-thread time (ms) while `work` ran, and with `countFrames` the animation frames the page saw (counted by
// a frame callback of the bench's own, which keeps the page drawing, so an idle figure is taken without it).
async function mainThread(page, cdp, work, countFrames = true) {
  const taskMs = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value * 1000;
  const frames = () => page.evaluate(() => window.sjBenchFrames ?? 0);
  if (countFrames) await page.evaluate(() => {
    window.sjBenchCounting = true;
    const count = () => { if (!window.sjBenchCounting) return; window.sjBenchFrames = (window.sjBenchFrames ?? 0) + 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const before = await taskMs(), f0 = await frames();
  await work();
  const ms = await taskMs() - before, seen = await frames() - f0;
  await page.evaluate(() => { window.sjBenchCounting = false; });
  return { ms, frames: seen, perFrame: ms / Math.max(1, seen) };
}

// A finger moving a piece around a small circle near where it lies (never onto its outline), two seconds.
async function wiggle(page, name) {
  const o = named(await state(page), name);
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  await touch('touchStart', o.x, o.y);
  await page.waitForTimeout(100);
  const at = i => [o.x + 25 * Math.sin(i / 8), o.y + 25 - 25 * Math.cos(i / 8)];
  const result = { move: async () => { for (let i = 1; i <= 120; ++i) { await touch('touchMove', ...at(i)); await page.waitForTimeout(16); } } };
  result.end = async () => { await touch('touchEnd', ...at(120)); await cdp.detach(); await page.waitForTimeout(400); };
  return result;
}

async function openBoard(page) {
  await tap(page, 'btnAlbum');
  await waitFor(page, 'the album', inScene('album', 'album2'), 30);
  await page.waitForTimeout(500);
  await waitFor(page, 'the album without an ad page', inScene('album', 'album2'), 10);
  await tap(page, 'album2');
  await waitFor(page, 'the board', inScene('gra', 'piece0'), 30);
  await page.waitForTimeout(3000);
}

async function gameRun(query) {
  const out = {};
  const server = await serve(site);
  const address = server.url + query;
  const { context, close } = await launch();
  try {
    closeWith(byFinger);
    const page = await context.newPage();
    const visit = async () => {
      await page.goto(address);
      await page.waitForFunction(() => sjTimes.firstFrame !== null && sjTimes.restData !== null, null, { timeout: 60000 });
      return page.evaluate(() => [sjTimes.firstFrame, sjTimes.restData]);
    };
    [out.firstFrame, out.firstRest] = await visit();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    await page.waitForFunction(async n => (await caches.keys()).length > 0 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length >= n, built.length, { timeout: 60000, polling: 500 });
    await page.waitForTimeout(1000);
    out.firstVisitBytes = server.sent();
    [out.secondFrame, out.secondRest] = await visit();
    await open(page, address);
    await switchMusicOff(page);
    await openBoard(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    out.idle = (await mainThread(page, cdp, () => page.waitForTimeout(idleSeconds * 1000), false)).ms / idleSeconds;
    for (const rate of rates) {
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      const finger = await wiggle(page, 'piece0');
      out[`drag${rate}x`] = (await mainThread(page, cdp, finger.move)).perFrame;
      await finger.end();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
    // Each rate finishes a board: its last piece starts the shower, measured over the two seconds after it.
    for (const rate of rates) {
      for (let k = 0; k < pieces - 1; ++k) await fingerDrag(page, `piece${k}`, `trig${k}`);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await fingerDrag(page, `piece${pieces - 1}`, `trig${pieces - 1}`);
      out[`shower${rate}x`] = (await mainThread(page, cdp, () => page.waitForTimeout(2000))).perFrame;
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await waitFor(page, 'the next button', inScene('gra', 'btnNext'), 10);
      await tap(page, 'btnNext');
      await waitFor(page, 'the next board', inScene('gra', 'piece0'), 30);
      await page.waitForTimeout(1500);
    }
  } finally {
    await close();
    server.close();
  }
  return out;
}

async function bareRun() {
  const out = {};
  const server = await serveBare();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForTimeout(2000);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    out.idle = (await mainThread(page, cdp, () => page.waitForTimeout(idleSeconds * 1000), false)).ms / idleSeconds;
    for (const rate of rates) {
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      out[`drag${rate}x`] = (await mainThread(page, cdp, () => page.waitForTimeout(2000))).perFrame;
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
  } finally {
    await close();
    server.close();
  }
  return out;
}

// The tab's memory (MiB): the game's after `pictureChanges` picture changes (`query` as for gameRun), or with
// `query` null the bare page's after 15 s of drawing.
async function memoryRun(query) {
  const server = query === null ? await serveBare() : await serve(site);
  const { browser, close } = await launch();
  try {
    const page = await unwatchedPage(browser, phone);
    if (query === null) {
      await page.goto(server.url);
      await page.waitForTimeout(15000);
      return await tabMiB(browser);
    }
    await open(page, server.url + query);
    await switchMusicOff(page);
    await openBoard(page);
    for (let i = 0; i < pictureChanges; ++i) {
      await waitFor(page, 'the next button', inScene('gra', 'btnNext'), 10);
      await tap(page, 'btnNext');
      await page.waitForTimeout(500);
    }
    await page.waitForTimeout(2000);
    return await tabMiB(browser);
  } finally {
    await close();
    server.close();
  }
}

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const span = xs => `median ${median(xs).toFixed(1)} (${Math.min(...xs).toFixed(1)}-${Math.max(...xs).toFixed(1)})`;

const variants = { game: '', webgl: '?renderer=accelerated' };
const results = { game: [], webgl: [] }, bare = [];
const rounded = r => JSON.stringify(r, (k, v) => typeof v === 'number' ? +v.toFixed(2) : v);
for (let i = 0; i < runs; ++i) {
  for (const [name, query] of Object.entries(variants)) {
    results[name].push({ ...await gameRun(query), memory: await memoryRun(query) });
    console.log(`run ${i + 1}: ${name} ${rounded(results[name].at(-1))}`);
  }
  bare.push({ ...await bareRun(), memory: await memoryRun(null) });
  console.log(`run ${i + 1}: bare ${rounded(bare.at(-1))}`);
}
const of = (list, key) => list.map(r => r[key]);
console.log(`site ${(siteBytes / 1e6).toFixed(2)} MB; ${runs} interleaved runs: the game as it chooses (game), through ` +
            `WebGL (webgl), the bare canvas page (bare)`);
for (const [name, game] of Object.entries(results)) {
  console.log(`${name} first visit: ${span(of(game, 'firstVisitBytes').map(b => b / 1e6))} MB sent, ` +
              `${span(of(game, 'firstVisitBytes').map(b => b / siteBytes))} times the site`);
  console.log(`${name} first frame: first visit ${span(of(game, 'firstFrame'))} ms, second visit ${span(of(game, 'secondFrame'))} ms`);
  console.log(`${name} rest of the data here: first visit ${span(of(game, 'firstRest'))} ms, second visit ${span(of(game, 'secondRest'))} ms`);
  console.log(`${name} idle main thread: ${span(of(game, 'idle'))} ms a second (bare page ${span(of(bare, 'idle'))})`);
  for (const rate of rates)
    console.log(`${name} ${rate}x CPU: drag frame ${span(of(game, `drag${rate}x`))} ms, shower frame ${span(of(game, `shower${rate}x`))} ms, ` +
                `bare frame ${span(of(bare, `drag${rate}x`))} ms of main thread`);
  console.log(`${name} tab memory after ${pictureChanges} picture changes: ${span(of(game, 'memory'))} MiB, ` +
              `bare page ${span(of(bare, 'memory'))} MiB, ratio ${(median(of(game, 'memory')) / median(of(bare, 'memory'))).toFixed(2)}`);
}
