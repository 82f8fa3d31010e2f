// A family photo in the web build, as a parent adds one: the options' photo button, the grown-ups' gate passed
// by reading its sum, the panel's button opening the browser's file picker and a JPEG chosen there; then the
// album's photo page opens a board cut from it, five drags finish it, and after a reload the photo is still kept.
// The photo is drawn by the page's own canvas and encoded there as a JPEG. Usage: node photos.mjs SITE_DIR
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromiumArgs, chromiumPath, click, drag, fail, inScene, named, open, pieces, serve, state, waitFor } from './browser.mjs';

const site = resolve(process.argv[2] ?? '../../build-web/site');

// A 1600x1200 JPEG of stripes and a busy corner, made by the browser's canvas.
async function drawnPhoto(page) {
  const base64 = await page.evaluate(async () => {
    const canvas = new OffscreenCanvas(1600, 1200), g = canvas.getContext('2d');
    for (let x = 0; x < 1600; x += 40) { g.fillStyle = x % 80 ? '#f0e0d0' : '#2040c0'; g.fillRect(x, 0, 40, 1200); }
    for (let i = 0; i < 400; ++i) { g.fillStyle = `hsl(${i * 37 % 360} 80% 50%)`; g.fillRect(1100 + i % 20 * 25, i / 20 * 25, 20, 20); }
    const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.9 })).arrayBuffer());
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  });
  return { name: 'family.jpg', mimeType: 'image/jpeg', buffer: Buffer.from(base64, 'base64') };
}

async function passGate(page) {
  const s = await waitFor(page, 'the gate', inScene('opcje', 'gateQuestion'), 10);
  const [first, second] = named(s, 'gateQuestion').text.match(/\d+/g).map(Number);
  await page.waitForTimeout(1200);   // a grown-up reads the sum first
  for (const digit of String(first + second)) await click(page, `gateDigit${digit}`);
  await click(page, 'gateEnter');
}

async function toPhotoPage(page) {
  await click(page, 'btnAlbum');
  await waitFor(page, 'the album', inScene('album', 'btnNext'), 30);
  await page.waitForTimeout(500);
  for (let i = 0; i < 8; ++i) await click(page, 'btnNext');
  return waitFor(page, 'the photo page', inScene('album', 'photo0'), 10);
}

async function main() {
  const server = await serve(site);
  const profile = mkdtempSync(join(tmpdir(), 'sj-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: chromiumArgs, headless: false, viewport: { width: 1280, height: 720 },
  });
  const page = browser.pages()[0] ?? await browser.newPage();
  const problems = [];
  page.on('pageerror', e => problems.push(`page error: ${e.message}`));
  try {
    await open(page, server.url);
    await click(page, 'btnOptions');
    await waitFor(page, 'the options', inScene('opcje', 'btnPhotos'), 20);
    await click(page, 'btnPhotos');
    await passGate(page);
    await waitFor(page, 'the photo panel', inScene('opcje', 'photoPick'), 10);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser', { timeout: 10000 }), click(page, 'photoPick')]);
    if (!chooser.element() || (await chooser.element().getAttribute('accept')) !== 'image/*') fail('the picker does not ask for images');
    await chooser.setFiles(await drawnPhoto(page));
    await waitFor(page, 'the chosen photo in the panel', inScene('opcje', 'photoSlot0'), 20);
    await page.waitForFunction(() => !Module.sjSaveBusy() && Module.sjSavesDone() > 0, null, { timeout: 20000 });
    await click(page, 'btnMenu');   // the panel's backdrop closes it
    await waitFor(page, 'the options without the panel', s => s.scene === 'opcje' && !named(s, 'photoPanel') ? s : null, 10);
    await click(page, 'btnMenu');
    await waitFor(page, 'the menu', inScene('menu', 'btnAlbum'), 20);

    await toPhotoPage(page);
    await click(page, 'photo0');
    const board = await waitFor(page, 'the photo board', inScene('gra', 'piece0'), 30);
    if (!named(board, 'piece0').sprite.startsWith('photos/1/')) fail(`the board's pieces are ${named(board, 'piece0').sprite}, not the photo's`);
    await page.waitForTimeout(800);
    for (let k = 0; k < pieces; ++k) await drag(page, `piece${k}`, `trig${k}`);
    await page.waitForTimeout(1500);
    const loose = (await state(page)).objects.filter(o => /^piece\d+$/.test(o.name) && o.collider).map(o => o.name);
    if (loose.length) fail(`pieces still loose after the drags: ${loose.join(' ')}`);
    if (!named(await state(page), 'obrazek_all')) fail('the photo board shows no finished picture after five drops');
    await page.waitForFunction(() => !Module.sjSaveBusy(), null, { timeout: 10000 });

    await page.reload();
    await page.waitForFunction(() => sjTimes.firstFrame !== null, null, { timeout: 60000 });
    await waitFor(page, 'the menu after the reload', inScene('menu', 'btnAlbum'), 30);
    await page.waitForTimeout(1500);
    const album = await toPhotoPage(page);
    if (named(album, 'photo0').sprite !== 'photos/1/album') fail(`after the reload the photo entry shows ${named(album, 'photo0').sprite}`);
    if (problems.length) fail(problems.join('\n'));
    console.log('web test: a photo chosen in the file picker past the gate became a board, was finished, and was kept after a reload');
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch(e => { console.error(`web test failed: ${e.message}`); process.exit(1); });
