// Plays the web build in Debian's Chromium with a real mouse: past the intro, one picture of the album at
// the baby level piece by piece onto its outline, the canvas through three window shapes, then after a reload a
// tap on the album must show that picture finished. Then as a phone (touch only, 915x412 at 2.625 device
// pixels): the web app's manifest and service worker, a picture played by finger, and again after an offline
// reload, every drag there made while a palm rests on a corner or an edge of the screen.
// Usage: node play.mjs SITE_DIR [SCREENSHOT_DIR]
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';

const site = resolve(process.argv[2] ?? '../../build-web/site');
const shots = resolve(process.argv[3] ?? join(site, '..', 'screenshots'));
const picture = 2;              // the album entry played; any unlocked-or-locked entry opens its board
const pieces = 5;               // the baby level
const chromiumPath = process.env.SJ_CHROMIUM ?? '/usr/bin/chromium';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// A static server that counts the bytes it sends, so the page's download size is measured, not guessed.
function serve(dir) {
  let sent = 0;
  const server = createServer((req, res) => {
    const path = join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html'));
    if (!path.startsWith(dir)) { res.writeHead(403).end(); return; }
    try {
      const body = readFileSync(path);
      sent += body.length;
      res.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise(done => server.listen(0, '127.0.0.1', () =>
    done({ url: `http://127.0.0.1:${server.address().port}/`, sent: () => sent, close: () => server.close() })));
}

function fail(why) { throw new Error(why); }

const state = page => page.evaluate(() => JSON.parse(Module.ccall('sj_web_state', 'string', [], [])));

const named = (s, name) => s.objects.find(o => o.name === name);
const inScene = (scene, name) => s => s.scene === scene && (!name || named(s, name)) ? s : null;

// What a parent closes when it pops up in the way: the test ad page, the privacy note, the rating prompt.
const closers = s => [s.adClose, named(s, 'privacyClose'), named(s, 'btnRateNo')].filter(Boolean);
const closed = [];

// How a popup in the way is closed: a mouse click on the desktop, a finger on the phone.
const byMouse = (page, x, y) => page.mouse.click(x, y, { delay: 80 });
const byFinger = (page, x, y) => page.touchscreen.tap(x, y);
let closeAt = byMouse;

// Waits until `test` passes on the page's state, closing whatever pops up in the way.
async function waitFor(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page).catch(() => null);
    const [closer] = s ? closers(s) : [];
    if (Date.now() > end) fail(`timed out waiting for ${what}; last scene: ${s?.scene}; in the way: ${closer?.name ?? closer ? 'ad page' : 'nothing'}`);
    if (closer) {
      await closeAt(page, closer.x, closer.y);
      closed.push(closer.name ?? 'ad page');
      await page.waitForTimeout(300);
      continue;
    }
    const found = s && test(s);
    if (found) return found;
    await page.waitForTimeout(100);
  }
}

// A finger's tap, for the screens a phone or tablet reaches by touch.
async function tap(page, name) {
  const o = named(await state(page), name) ?? fail(`no active ${name} to tap`);
  await page.touchscreen.tap(o.x, o.y);
  await page.waitForTimeout(150);
}

async function click(page, name) {
  const o = named(await state(page), name) ?? fail(`no active ${name} to click`);
  await page.mouse.move(o.x, o.y);
  await page.mouse.down();
  await page.waitForTimeout(80);
  await page.mouse.up();
  await page.waitForTimeout(150);
}

// A child's drag: press on the piece, glide over to its outline in small steps, hold a moment, let go.
async function drag(page, from, to) {
  const s = await state(page);
  const a = named(s, from) ?? fail(`no active ${from}`), b = named(s, to) ?? fail(`no active ${to}`);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.waitForTimeout(100);
  await page.mouse.move(b.x, b.y, { steps: 20 });
  await page.waitForTimeout(150);
  await page.mouse.up();
  await page.waitForTimeout(400);
}

// A finger's drag, as the phone's touch screen sends it: touch start on the piece, 20 moves, touch end.
async function fingerDrag(page, from, to) {
  const s = await state(page);
  const a = named(s, from) ?? fail(`no active ${from}`), b = named(s, to) ?? fail(`no active ${to}`);
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  await touch('touchStart', a.x, a.y);
  await page.waitForTimeout(100);
  for (let i = 1; i <= 20; ++i) {
    await touch('touchMove', a.x + (b.x - a.x) * i / 20, a.y + (b.y - a.y) * i / 20);
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(150);
  await touch('touchEnd', b.x, b.y);
  await cdp.detach();
  await page.waitForTimeout(400);
}

// A finger's drag while a palm rests on the screen's edge: the palm touches first (a corner or an edge's
// middle, a different one for each drag), then the finger lands on the piece and drags it; both lift at the end.
let palmSpot = 0;
async function palmDrag(page, from, to) {
  const s = await state(page);
  const a = named(s, from) ?? fail(`no active ${from}`), b = named(s, to) ?? fail(`no active ${to}`);
  const { width, height } = page.viewportSize();
  const spots = [[2, height - 2], [2, 2], [width - 2, 2], [width - 2, height - 2],
                 [width / 2, height - 2], [2, height / 2], [width / 2, 2], [width - 2, height / 2]];
  const [px, py] = spots[palmSpot++ % spots.length];
  const palm = { x: px, y: py, id: 1 };
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [palm]);
  await page.waitForTimeout(100);
  await touch('touchStart', [palm, { x: a.x, y: a.y, id: 2 }]);
  await page.waitForTimeout(100);
  for (let i = 1; i <= 20; ++i) {
    await touch('touchMove', [palm, { x: a.x + (b.x - a.x) * i / 20, y: a.y + (b.y - a.y) * i / 20, id: 2 }]);
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(150);
  await touch('touchEnd', []);
  await cdp.detach();
  await page.waitForTimeout(400);
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => sjTimes.firstFrame !== null, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => sjTimes.firstFrame);
  await waitFor(page, 'the menu after the intro', inScene('menu', 'btnAlbum'), 30);
  await page.waitForTimeout(1500);
  await waitFor(page, 'the menu with nothing in the way', inScene('menu', 'btnAlbum'), 10);
  return firstFrame;
}

// Goes to the album and gives it a moment to dress its entries (it does so after its first frame).
async function toAlbum(page, press = click) {
  await press(page, 'btnAlbum');
  await waitFor(page, 'the album', inScene('album', `album${picture}`), 30);
  await page.waitForTimeout(500);
  return waitFor(page, 'the album without an ad page', inScene('album', `album${picture}`), 10);
}

// Plays album picture `n` on a fresh board with `press` for taps and `move` for drags; all pieces must lock.
async function playPicture(page, n, press, move) {
  await press(page, 'btnAlbum');
  await waitFor(page, 'the album', inScene('album', `album${n}`), 30);
  await page.waitForTimeout(500);
  await waitFor(page, 'the album without an ad page', inScene('album', `album${n}`), 10);
  await press(page, `album${n}`);
  await waitFor(page, 'the board', inScene('gra', 'piece0'), 30);
  await page.waitForTimeout(800);
  for (let k = 0; k < pieces; ++k) await move(page, `piece${k}`, `trig${k}`);
  await page.waitForTimeout(1500);
  const loose = (await state(page)).objects.filter(o => /^piece\d+$/.test(o.name) && o.collider).map(o => o.name);
  if (loose.length) fail(`pieces still loose after the drags: ${loose.join(' ')}`);
  await page.waitForFunction(() => !Module.sjSaveBusy() && Module.sjSavesDone() > 0, null, { timeout: 10000 });
}

// The phone: an installable app (manifest fields, the service worker in control), sharp at the device's
// pixel ratio, played by finger; then the network is cut, the page reloads from the cache and plays again.
async function phoneRun(browser, server) {
  const context = await browser.newContext({
    viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', e => problems.push(`page error: ${e.message}`));
  closeAt = byFinger;
  try {
    await open(page, server.url);
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then(r => r.json()));
    const want = { display: 'fullscreen', orientation: 'landscape', name: 'Starry Jigsaw' };
    for (const [key, value] of Object.entries(want))
      if (manifest[key] !== value) fail(`manifest ${key} is ${manifest[key]}, not ${value}`);
    for (const size of ['192x192', '512x512'])
      if (!manifest.icons.some(i => i.sizes === size)) fail(`the manifest has no ${size} icon`);
    if (!manifest.icons.some(i => i.purpose === 'maskable')) fail('the manifest has no maskable icon');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    const sharp = await page.evaluate(() => [Module.canvas.width, Module.canvas.getBoundingClientRect().width, devicePixelRatio]);
    if (Math.abs(sharp[0] - sharp[1] * sharp[2]) > 2) fail(`the canvas has ${sharp[0]} pixels for ${sharp[1]} CSS pixels at ratio ${sharp[2]}`);
    const tapByFinger = (p, name) => tap(p, name);
    await playPicture(page, 3, tapByFinger, fingerDrag);
    await page.screenshot({ path: join(shots, 'phone-finished.png') });

    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => sjTimes.firstFrame !== null, null, { timeout: 60000 });
    await waitFor(page, 'the menu after an offline reload', inScene('menu', 'btnAlbum'), 30);
    await page.waitForTimeout(1500);
    await waitFor(page, 'the menu with nothing in the way', inScene('menu', 'btnAlbum'), 10);
    await playPicture(page, 4, tapByFinger, palmDrag);
    await page.screenshot({ path: join(shots, 'phone-offline-finished.png') });
    if (problems.length) fail(problems.join('\n'));
    console.log('web test: the phone (915x412, touch, 2.625 device pixels) played a picture online and one offline (a palm resting on an edge), manifest and service worker checked');
  } finally {
    closeAt = byMouse;
    await context.close();
  }
}

async function main() {
  mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const profile = mkdtempSync(join(tmpdir(), 'sj-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args, headless: false,   // the flags above carry --headless
    viewport: { width: 1280, height: 720 }, hasTouch: true,
  });
  const problems = [];
  const page = browser.pages()[0] ?? await browser.newPage();
  try {
    page.on('pageerror', e => problems.push(`page error: ${e.message}`));
    page.on('console', m => { if (/abort|exception|RuntimeError/i.test(m.text())) problems.push(`console: ${m.text()}`); });

    const firstFrame = await open(page, server.url);
    const download = server.sent();
    await page.screenshot({ path: join(shots, 'menu.png') });

    let album = await toAlbum(page);
    const before = named(album, `album${picture}`).sprite;
    if (before === `pictures/${picture}/all`) fail(`album${picture} shows finished in a fresh browser profile`);
    await page.screenshot({ path: join(shots, 'album-before.png') });

    await click(page, `album${picture}`);
    await waitFor(page, 'the board', inScene('gra', 'piece0'), 30);
    await page.waitForTimeout(800);
    await page.screenshot({ path: join(shots, 'board.png') });
    const board = await state(page);
    const onBoard = board.objects.filter(o => /^piece\d+$/.test(o.name)).length;
    if (onBoard !== pieces) fail(`the baby level should have ${pieces} pieces, the board has ${onBoard}`);
    for (let k = 0; k < pieces; ++k) await drag(page, `piece${k}`, `trig${k}`);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'finished.png') });
    const loose = (await state(page)).objects.filter(o => /^piece\d+$/.test(o.name) && o.collider).map(o => o.name);
    if (loose.length) fail(`pieces still loose after the drags: ${loose.join(' ')}`);
    await page.waitForFunction(() => !Module.sjSaveBusy() && Module.sjSavesDone() > 0, null, { timeout: 10000 });

    // The canvas follows the window through the shapes the game supports, from 4:3 to 20:9.
    for (const [width, height] of [[1024, 768], [2400, 1080], [1280, 720]]) {
      await page.setViewportSize({ width, height });
      await waitFor(page, `a ${width}x${height} screen`, s => Math.abs(s.screen[0] - width) < 1 && Math.abs(s.screen[1] - height) < 1, 5);
      const canvas = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.width, r.height]; });
      if (Math.abs(canvas[0] - width) > 1 || Math.abs(canvas[1] - height) > 1) fail(`the canvas is ${canvas} in a ${width}x${height} window`);
      await page.waitForTimeout(300);
      await page.screenshot({ path: join(shots, `finished-${width}x${height}.png`) });
    }

    await open(page, server.url);
    album = await toAlbum(page, tap);
    await page.screenshot({ path: join(shots, 'album-after-reload.png') });
    const after = named(album, `album${picture}`).sprite;
    if (after !== `pictures/${picture}/all`) fail(`after the reload album${picture} shows ${after}, not the finished picture`);
    if (problems.length) fail(problems.join('\n'));

    const phone = await chromium.launch({ executablePath: chromiumPath, args, headless: false });
    try { await phoneRun(phone, server); } finally { await phone.close(); }

    const total = ['index.html', 'data.js', 'data.data', 'starry-jigsaw.js', 'starry-jigsaw.wasm']
      .reduce((n, f) => n + statSync(join(site, f)).size, 0);
    console.log(`web test: picture ${picture} played with the mouse and found finished after a reload (closed on the way: ${closed.join(', ') || 'nothing'})`);
    console.log(`web test: first frame ${Math.round(firstFrame)} ms after navigation; page download ${(download / 1e6).toFixed(1)} MB` +
                ` (site ${(total / 1e6).toFixed(1)} MB); screenshots in ${shots}`);
  } catch (e) {
    await page.screenshot({ path: join(shots, 'failure.png') }).catch(() => {});
    throw e;
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch(e => { console.error(`web test FAILED: ${e.message}`); process.exit(1); });
