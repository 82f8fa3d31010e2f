// Calm motion follows the browser: Chromium asking for reduced motion (prefers-reduced-motion: reduce, as a
// system setting would) starts the game with calm motion on, and Chromium without that asking starts it with
// calm motion off, as the game's log says at its first scene.
// Usage: node calm.mjs SITE_DIR
import { chromium } from 'playwright-core';
import { resolve } from 'node:path';
import { chromiumArgs, chromiumPath, fail, open, serve } from './browser.mjs';

const site = resolve(process.argv[2] ?? '../../build-web/site');
const cases = [
  { name: 'reduced motion emulated', context: { reducedMotion: 'reduce' }, said: 'Calm motion on' },
  { name: 'no emulation', context: {}, said: 'Calm motion off' },
];

// The motion the game says it plays with, once the menu is up.
async function motionSaid(browser, url, context) {
  const tab = await browser.newContext(context);
  const page = await tab.newPage();
  const lines = [];
  page.on('console', m => lines.push(m.text().trim()));
  try {
    await open(page, url);
    return lines.filter(l => /^Calm motion (on|off)$/.test(l));
  } finally {
    await tab.close();
  }
}

async function main() {
  const server = await serve(site);
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs, headless: false });
  try {
    for (const c of cases) {
      const said = await motionSaid(browser, server.url, c.context);
      if (said.length !== 1 || said[0] !== c.said) fail(`${c.name}: the game said ${said.join(', ') || 'nothing'}, not once "${c.said}"`);
      console.log(`web calm: ${c.name}: the game starts with "${c.said}"`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch(e => { console.error(`web calm FAILED: ${e.message}`); process.exit(1); });
