// Plays the web build in Debian's Chromium with a real mouse: past the intro, one picture of the album at
// the baby level piece by piece onto its outline, the canvas through three window shapes, then after a reload a
// tap on the album must show that picture finished. Then as a phone (touch only, 915x412 at 2.625 device
// pixels): the web app's manifest and service worker, a picture played by finger, and again after an offline
// reload, every drag there made while a palm rests on a corner or an edge of the screen.
// Usage: node play.mjs SITE_DIR [SCREENSHOT_DIR]
import { chromium } from 'playwright-core';
import { mkdtempSync, mkdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { byFinger, byMouse, chromiumArgs, chromiumPath, click, closeWith, closed, drag, fail, fingerDrag, inScene, named, open,
         palmDrag, pieces, playPicture, serve, state, tap, toAlbum, waitFor } from './browser.mjs';

const site = resolve(process.argv[2] ?? '../../build-web/site');
const shots = resolve(process.argv[3] ?? join(site, '..', 'screenshots'));
const picture = 2;              // the album entry played; any unlocked-or-locked entry opens its board

// The phone: an installable app (manifest fields, the service worker in control), sharp at the device's
// pixel ratio, played by finger; then the network is cut, the page reloads from the cache and plays again.
async function phoneRun(browser, server) {
  const context = await browser.newContext({
    viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', e => problems.push(`page error: ${e.message}`));
  closeWith(byFinger);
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
    closeWith(byMouse);
    await context.close();
  }
}

async function main() {
  mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const profile = mkdtempSync(join(tmpdir(), 'sj-chromium-'));
  const args = chromiumArgs;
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

    let album = await toAlbum(page, picture);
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
    album = await toAlbum(page, picture, tap);
    await page.screenshot({ path: join(shots, 'album-after-reload.png') });
    const after = named(album, `album${picture}`).sprite;
    if (after !== `pictures/${picture}/all`) fail(`after the reload album${picture} shows ${after}, not the finished picture`);
    if (problems.length) fail(problems.join('\n'));

    const phone = await chromium.launch({ executablePath: chromiumPath, args, headless: false });
    try { await phoneRun(phone, server); } finally { await phone.close(); }

    const total = ['index.html', 'data.js', 'data-start.data', 'data-rest.data', 'starry-jigsaw.js', 'starry-jigsaw.wasm']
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
