// What the browser tests share: the page's own server, Chromium's flags, the page's state, and a child's taps and
// drags (mouse or finger) with whatever pops up in the way closed as a parent would.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { extname, join } from 'node:path';

export const pieces = 5;        // the baby level
export const chromiumPath = process.env.SJ_CHROMIUM ?? '/usr/bin/chromium';
// Headless Debian Chromium with nothing of its own going on; no sandbox only as root.
export const chromiumArgs = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                             '--disable-sync', '--no-first-run', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// A static server that counts the bytes it sends, so the page's download size is measured, not guessed.
// `answer(name)`, when given, may stand in for a file: a promise of { type, body } or of nothing (the file).
export function serve(dir, answer = () => null) {
  let sent = 0;
  const server = createServer(async (req, res) => {
    const path = join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html'));
    if (!path.startsWith(dir)) { res.writeHead(403).end(); return; }
    try {
      const other = await answer(path.slice(dir.length + 1));
      const body = other?.body ?? readFileSync(path);
      sent += body.length;
      res.writeHead(200, { 'Content-Type': other?.type ?? types[extname(path)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise(done => server.listen(0, '127.0.0.1', () =>
    done({ url: `http://127.0.0.1:${server.address().port}/`, sent: () => sent, close: () => server.close() })));
}

export function fail(why) { throw new Error(why); }

export const state = page => page.evaluate(() => JSON.parse(Module.ccall('sj_web_state', 'string', [], [])));

export const named = (s, name) => s.objects.find(o => o.name === name);
export const inScene = (scene, name) => s => s.scene === scene && (!name || named(s, name)) ? s : null;

// What a parent closes when it pops up in the way: the test ad page, the privacy note, the rating prompt.
const closers = s => [s.adClose, named(s, 'privacyClose'), named(s, 'btnRateNo')].filter(Boolean);
export const closed = [];

// How a popup in the way is closed: a mouse click on the desktop, a finger on the phone.
export const byMouse = (page, x, y) => page.mouse.click(x, y, { delay: 80 });
export const byFinger = (page, x, y) => page.touchscreen.tap(x, y);
let closeAt = byMouse;
export function closeWith(press) { closeAt = press; }

// Waits until `test` passes on the page's state, closing whatever pops up in the way.
export async function waitFor(page, what, test, seconds = 30) {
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
export async function tap(page, name) {
  const o = named(await state(page), name) ?? fail(`no active ${name} to tap`);
  await page.touchscreen.tap(o.x, o.y);
  await page.waitForTimeout(150);
}

export async function click(page, name) {
  const o = named(await state(page), name) ?? fail(`no active ${name} to click`);
  await page.mouse.move(o.x, o.y);
  await page.mouse.down();
  await page.waitForTimeout(80);
  await page.mouse.up();
  await page.waitForTimeout(150);
}

// A child's drag: press on the piece, glide over to its outline in small steps, hold a moment, let go.
export async function drag(page, from, to) {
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
export async function fingerDrag(page, from, to) {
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
export async function palmDrag(page, from, to) {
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

export async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => sjTimes.firstFrame !== null, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => sjTimes.firstFrame);
  await waitFor(page, 'the menu after the intro', inScene('menu', 'btnAlbum'), 30);
  await page.waitForTimeout(1500);
  await waitFor(page, 'the menu with nothing in the way', inScene('menu', 'btnAlbum'), 10);
  return firstFrame;
}

// Switches the music off in the options, by finger, and comes back to the menu: music that plays keeps the
// sound device (and the page's main thread) busy, so an idle screen is measured without it.
export async function switchMusicOff(page) {
  await tap(page, 'btnOptions');
  await waitFor(page, 'the options', inScene('opcje', 'btnMusic'), 20);
  await page.waitForTimeout(500);
  await tap(page, 'btnMusic');
  await page.waitForTimeout(300);
  await tap(page, 'btnMenu');
  await waitFor(page, 'the menu after the options', inScene('menu', 'btnAlbum'), 20);
  await page.waitForTimeout(500);
}

// Goes to the album and gives it a moment to dress its entries (it does so after its first frame).
export async function toAlbum(page, picture, press = click) {
  await press(page, 'btnAlbum');
  await waitFor(page, 'the album', inScene('album', `album${picture}`), 30);
  await page.waitForTimeout(500);
  return waitFor(page, 'the album without an ad page', inScene('album', `album${picture}`), 10);
}

// Plays album picture `n` on a fresh board with `press` for taps and `move` for drags; all pieces must lock,
// then a save must have reached IndexedDB (or, with `saved` false, a save must have been tried).
export async function playPicture(page, n, press, move, { saved = true } = {}) {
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
  await page.waitForFunction(saved => !Module.sjSaveBusy() && (saved ? Module.sjSavesDone() : Module.sjSavesFailed()) > 0, saved,
                             { timeout: 10000 });
}

