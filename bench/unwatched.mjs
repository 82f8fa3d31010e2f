// A page in a browser context Playwright does not attach to, driven through one DevTools session of its own
// that never enables the Network domain: Playwright's sessions keep every response body the page and its
// service worker fetch (the data package and the wasm, in base64) inside the tab's renderer, memory no
// player's browser holds. The page answers what the browser tests ask of one (evaluate, waits, taps).
export async function unwatchedPage(browser, phone) {
  const cdp = await browser.newBrowserCDPSession();
  const { browserContextId } = await cdp.send('Target.createBrowserContext', { disposeOnDetach: true });
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank', browserContextId });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: false });
  let id = 0;
  const waiting = new Map();
  cdp.on('Target.receivedMessageFromTarget', e => {
    const m = e.sessionId === sessionId ? JSON.parse(e.message) : {};
    const w = waiting.get(m.id);
    if (!w) return;
    waiting.delete(m.id);
    if (m.error) w.no(new Error(m.error.message)); else w.yes(m.result);
  });
  const send = (method, params = {}) => new Promise((yes, no) => {
    waiting.set(++id, { yes, no });
    cdp.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id, method, params }) }).catch(no);
  });
  await send('Emulation.setDeviceMetricsOverride', { width: phone.viewport.width, height: phone.viewport.height,
                                                      deviceScaleFactor: phone.deviceScaleFactor, mobile: phone.isMobile });
  await send('Emulation.setTouchEmulationEnabled', { enabled: phone.hasTouch, maxTouchPoints: 5 });
  const sleep = ms => new Promise(done => setTimeout(done, ms));
  const evaluate = async (fn, arg) => {
    const r = await send('Runtime.evaluate', { expression: `(${fn})(${JSON.stringify(arg)})`, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description ?? r.exceptionDetails.text);
    return r.result.value;
  };
  const tap = async (x, y) => {
    await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  return {
    evaluate,
    waitForTimeout: sleep,
    goto: url => send('Page.navigate', { url }),
    async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
      for (const end = Date.now() + timeout; !(await evaluate(fn, arg).catch(() => false)); await sleep(100))
        if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    },
    touchscreen: { tap },
    mouse: { click: tap },
  };
}
