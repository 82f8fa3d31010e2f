// How light the page is on a phone (915x412 touch at 2.625 device pixels): a first visit asks the server for
// each of the game's files once and sends little more than the site, and the service worker still ends up
// holding them all; an idle board runs no frames (main-thread time near nothing) and wakes for a finger; the
// page draws on the software canvas at the device's pixels where WebGL is drawn in software (here SwiftShader)
// or missing, through WebGL where a graphics device draws it or the browser hides who does, and as
// ?renderer=software|accelerated asks.
// Usage: node light.mjs SITE_DIR
import { chromium } from 'playwright-core';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { byFinger, chromiumArgs, chromiumPath, closeWith, fail, fingerDrag, inScene, named, open, serve, state, switchMusicOff, tap,
         waitFor } from './browser.mjs';

const site = resolve(process.argv[2] ?? '../../build-web/site');
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const built = Object.keys(JSON.parse(/const FILES = (\{[\s\S]*?\n\});/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1]));
const gameFiles = ['data.js', 'data-start.data', 'data-rest.data', 'starry-jigsaw.js', 'starry-jigsaw.wasm'];   // fetched once each
const mostSent = 1.05;       // a first visit's bytes over the site's (the page and the worker share the small files' second fetch)
const idleMsPerSecond = 5;   // an awake board costs about 50 ms a second here

// Main-thread milliseconds a second while `seconds` pass.
async function mainThreadPerSecond(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskMs = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value * 1000;
  const before = await taskMs();
  await page.waitForTimeout(seconds * 1000);
  const spent = await taskMs() - before;
  await cdp.detach();
  return spent / seconds;
}

const cachedNames = page => page.evaluate(async () => {
  const names = [];
  for (const key of await caches.keys())
    for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname.slice(1) || 'index.html');
  return names;
});

async function firstVisitAndIdle(browser) {
  const asked = new Map();
  const server = await serve(site, name => { asked.set(name, (asked.get(name) ?? 0) + 1); return null; });
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  try {
    await open(page, server.url);
    await page.waitForFunction(n => caches.keys().then(async keys => keys.length > 0 &&
      (await (await caches.open(keys[0])).keys()).length >= n), built.length, { timeout: 30000, polling: 250 });
    const twice = gameFiles.filter(n => asked.get(n) !== 1);
    if (twice.length) fail(`a first visit asked for ${twice.map(n => `${n} ${asked.get(n) ?? 0} times`).join(', ')}, not once each`);
    const siteBytes = readdirSync(site).reduce((sum, n) => sum + statSync(join(site, n)).size, 0);
    if (server.sent() > mostSent * siteBytes) fail(`a first visit sent ${server.sent()} bytes for a site of ${siteBytes}`);
    const held = new Set(await cachedNames(page));
    const missing = built.filter(n => !held.has(n));
    if (missing.length) fail(`the worker does not hold ${missing.join(' ')} after a first visit`);
    closeWith(byFinger);
    await switchMusicOff(page);
    await tap(page, 'btnAlbum');
    await waitFor(page, 'the album', inScene('album', 'album2'), 30);
    await page.waitForTimeout(500);
    await tap(page, 'album2');
    await waitFor(page, 'the board', inScene('gra', 'piece0'), 30);
    await page.waitForTimeout(3000);
    const idle = await mainThreadPerSecond(page, 5);
    if (idle > idleMsPerSecond) fail(`the idle board takes ${idle.toFixed(1)} ms of main thread a second (at most ${idleMsPerSecond})`);
    const from = named(await state(page), 'piece0');
    await fingerDrag(page, 'piece0', 'trig0');
    const to = named(await state(page), 'piece0');
    if (Math.hypot(to.x - from.x, to.y - from.y) < 20) fail('a finger on the sleeping board did not move its piece');
    console.log(`web light: a first visit asked for each game file once, ${(server.sent() / 1e6).toFixed(2)} MB sent; the idle board took ${idle.toFixed(2)} ms a second and woke for a finger`);
  } finally {
    await context.close();
    server.close();
  }
}

// What a browser may say of its WebGL, put in place before the page runs: a graphics card's name, nothing (the
// debug extension refused), or no WebGL context at all (the game's 2D canvas still works).
const webGlSays = {
  card: () => {
    const real = WebGLRenderingContext.prototype.getParameter;
    WebGLRenderingContext.prototype.getParameter = function (p) { return p === 0x9246 ? 'ANGLE (NVIDIA GeForce GTX 1050)' : real.call(this, p); };
  },
  hidden: () => {
    const real = WebGLRenderingContext.prototype.getExtension;
    WebGLRenderingContext.prototype.getExtension = function (n) { return n === 'WEBGL_debug_renderer_info' ? null : real.call(this, n); };
  },
  nothing: () => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return /webgl/.test(kind) ? null : real.call(this, kind, ...rest); };
  },
};

// The renderer as the page chooses it and as ?renderer= forces it: the software renderer draws a 2D canvas of
// the device's pixels, WebGL a WebGL one; the console says which and why; a bad value is refused with a line.
async function rendererChoice(browser) {
  const server = await serve(site);
  try {
    for (const [query, says, context2d, line] of [
      ['', null, true, /renderer: software canvas \(WebGL is drawn in software: .*SwiftShader/],
      ['', 'card', false, /renderer: accelerated, .*\(WebGL is drawn by ANGLE \(NVIDIA GeForce GTX 1050\)\)/],
      ['', 'hidden', false, /renderer: accelerated, .*\(the browser hides who draws WebGL\)/],
      ['', 'nothing', true, /renderer: software canvas \(no WebGL here\)/],
      ['?renderer=accelerated', null, false, /renderer: accelerated, .*\(asked for with --renderer\)/],
      ['?renderer=software', 'card', true, /renderer: software canvas \(asked for\)/],
      ['?renderer=fast', null, true, /\?renderer=fast is not software or accelerated/]]) {
      const what = `${query || 'the default'}${says ? ` with WebGL saying ${says}` : ''}`;
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      if (says) await page.addInitScript(webGlSays[says]);
      const lines = [];
      page.on('console', m => lines.push(m.text()));
      try {
        await open(page, server.url + query);
        const [is2d, pixels, css, ratio] = await page.evaluate(() =>
          [Module.canvas.getContext('2d') !== null, Module.canvas.width, Module.canvas.getBoundingClientRect().width, devicePixelRatio]);
        if (is2d !== context2d) fail(`${what} draws ${is2d ? 'into a 2D canvas' : 'through WebGL'}`);
        if (Math.abs(pixels - css * ratio) > 2) fail(`${what}: the canvas has ${pixels} pixels for ${css} CSS pixels at ${ratio}`);
        if (!lines.some(l => line.test(l))) fail(`${what}: the console never said ${line} (it said: ${lines.filter(l => /renderer/.test(l)).join(' | ')})`);
      } finally {
        await context.close();
      }
    }
    console.log('web light: the page drew on the software canvas where WebGL is SwiftShader or missing, through WebGL on a ' +
                'graphics card or a hidden one, as ?renderer= asked, and refused a bad value');
  } finally {
    server.close();
  }
}

async function main() {
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs, headless: false });
  try {
    await firstVisitAndIdle(browser);
    await rendererChoice(browser);
  } finally {
    await browser.close();
  }
}

main().catch(e => { console.error(`web light FAILED: ${e.message}`); process.exit(1); });
