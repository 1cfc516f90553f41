// The browser build played in Debian's Chromium, as a desktop page with a mouse and as a phone with
// touch: the title comes up, START opens the play screen, a dragged cookie lands and scores, a
// reload brings the records back, and the page logs no error. The phone run also checks the
// loading screen, the second finger, scrolling and zoom, the manifest and the service worker,
// offline start, pause, the back key, the wake lock, an update, the frame times under CPU
// throttling, a saved replay's download, quitting from the title, and a browser that keeps no
// site data.
// Screenshots go to SHOTS. usage: node web-test.js WWW SHOTS CHROMIUM
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const [wwwArg, shots, executablePath] = process.argv.slice(2);
const www = path.resolve(wwwArg);
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.json': 'application/json', '.png': 'image/png',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};
const browserArgs = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];

// What the server does to the page's files, changed by the phone run between its steps.
const served = {
  slow: false,      // files trickle out in small pieces (the loading screen stays up)
  missing: null,    // this file answers 404
  nextVersion: '',  // appended to the service worker's version: a new deployment
};

// The page's files from WWW, on 127.0.0.1 only.
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(www, path.normalize(name));
    if (!file.startsWith(www + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        name === served.missing) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    if (name === 'sw.js' && served.nextVersion) {
      const text = fs.readFileSync(file, 'utf8').replace(/const VERSION = '([^']*)'/, `const VERSION = '$1${served.nextVersion}'`);
      res.end(text);
    } else if (served.slow) {
      const bytes = fs.readFileSync(file);
      let at = 0;
      const next = () => {
        if (at >= bytes.length) return res.end();
        res.write(bytes.subarray(at, at + 65536));
        at += 65536;
        setTimeout(next, 40);
      };
      next();
    } else {
      fs.createReadStream(file).pipe(res);
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
let passes = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (ok) ++passes;
  else failures.push(what);
}
function figure(name, value) {
  console.log(`     ${name}: ${value}`);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function report(page) {
  return page.evaluate(() =>
    typeof Module !== 'undefined' && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._app_report())) : null);
}

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await report(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error('timed out waiting for ' + what + (last ? ': ' + JSON.stringify(last.game || {}) : ''));
}

// The canvas point of a named object, in page coordinates.
async function locate(page, name) {
  return page.evaluate((n) => {
    const at = Module.UTF8ToString(Module.ccall('app_locate', 'number', ['string'], [n]));
    if (!at) return null;
    const [x, y] = at.split(' ').map(Number);
    const c = Module.canvas, r = c.getBoundingClientRect();
    return { x: r.left + x * r.width / c.width, y: r.top + y * r.height / c.height };
  }, name);
}

// A point of the 576 x 1024 layout, in page coordinates (the canvas keeps its 9:16 shape).
async function layoutPoint(page, x, y) {
  const r = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return { l: b.left, t: b.top, w: b.width, h: b.height }; });
  return { x: r.l + x * r.w / 576, y: r.t + y * r.h / 1024 };
}

// The mouse of a desktop page.
function mouseInput(page) {
  return {
    name: 'mouse',
    tap: (p) => page.mouse.click(p.x, p.y, { delay: 50 }),
    down: async (p) => { await page.mouse.move(p.x, p.y); await page.waitForTimeout(100); await page.mouse.down(); },
    move: (p) => page.mouse.move(p.x, p.y, { steps: 4 }),
    up: () => page.mouse.up(),
  };
}

// A phone's touch screen, driven through the DevTools protocol's touch events. A point may carry
// an id: the fingers listed are the ones on the screen after the event.
function touchInput(cdp) {
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id || 0, radiusX: 2, radiusY: 2, force: 1 })),
  });
  let at = null;
  return {
    name: 'touch',
    send,
    tap: async (p) => { await send('touchStart', [p]); await sleep(60); await send('touchEnd', []); },
    down: async (p) => { at = p; await send('touchStart', [p]); },
    move: async (p) => {
      // A few steps, as a finger moves.
      for (let i = 1; i <= 4; ++i) {
        await send('touchMove', [{ x: at.x + (p.x - at.x) * i / 4, y: at.y + (p.y - at.y) * i / 4 }]);
      }
      at = p;
    },
    up: () => send('touchEnd', []),
  };
}

async function tap(page, input, name, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const at = await locate(page, name);
    if (at) {
      await input.tap(at);
      return;
    }
    if (Date.now() > end) throw new Error('no ' + name + ' to press');
    await page.waitForTimeout(100);
  }
}

// Polls a page function until it answers true, across the page's own reloads.
async function until(page, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await page.evaluate(test).catch(() => false)) return true;
    await sleep(200);
  }
  return false;
}

async function titleLive(page) {
  return waitFor(page, 'the title', (r) => r.title && r.frames > r.title.liveFrame + 60, 90);
}

// START, then the first game's tutorial panel closed (it answers once its opening animation is
// over: pressed again until it is gone).
async function startGame(page, input) {
  await tap(page, input, 'ButtonStart', 20);
  const r = await waitFor(page, 'the play screen', (r) => r.game && r.game.state === 'GAME_MAIN', 30);
  await tap(page, input, 'ButtonClose', 20);
  for (let i = 0; i < 20; ++i) {
    await page.waitForTimeout(700);
    const close = await locate(page, 'ButtonClose');
    if (!close) break;
    await input.tap(close);
  }
  await page.waitForTimeout(500);
  return r;
}

// The middle cookie of the box, pressed, dragged down out of the box over the plate, let go.
// Each step waits a few frames, so the game sees the press, the drag and the release apart.
// `during` runs with the cookie held over the plate; `fromX` picks another cookie of the box.
async function dropCookie(page, input, during, fromX) {
  await input.down(await layoutPoint(page, fromX || 300, 110));
  await page.waitForTimeout(250);
  for (const y of [160, 220, 300, 380, 450]) {
    await input.move(await layoutPoint(page, 300, y));
    await page.waitForTimeout(100);
  }
  await page.waitForTimeout(300);
  if (during) await during();
  if (process.env.WEB_TEST_DEBUG) await page.screenshot({ path: path.join(shots, 'drag-' + input.name + '.png') });
  await input.up();
}

// The node path of the screen shown last.
function topScreen(r) {
  const paths = r && r.screen ? Object.keys(r.screen) : [];
  return paths.length ? paths[paths.length - 1] : '';
}

// A press on a button of the plug-in's open stand-in card, by name.
async function tapCardButton(page, input, name) {
  const r = await report(page);
  const b = r && r.desktopScreens.buttons.find((b) => b.name === name);
  if (!b) throw new Error('no ' + name + ' on the ' + (r ? r.desktopScreens.open : '?') + ' card');
  await input.tap(await layoutPoint(page, b.x + b.w / 2, b.y + b.h / 2));
}

// Errors the page logs, but for the failed loads the phone run asks for.
function watchErrors(page, errors) {
  page.on('console', (m) => { if (m.type() === 'error' && !served.missing) errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
}

async function storedEntries(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onsuccess = () => {
      const db = open.result;
      const names = Array.from(db.objectStoreNames);
      if (!names.length) return resolve(0);
      const count = db.transaction(names[0]).objectStore(names[0]).count();
      count.onsuccess = () => resolve(count.result);
      count.onerror = () => resolve(-1);
    };
    open.onerror = () => resolve(-1);
  }));
}

async function desktopRun(url, errors) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport: { width: 540, height: 960 }, args: browserArgs,
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    watchErrors(page, errors);
    page.on('response', (res) => { if (res.status() >= 400) errors.push(res.status() + ' ' + res.url()); });
    await page.goto(url);
    const input = mouseInput(page);

    let r = await titleLive(page);
    check(r.boot === 'MAIN', 'the program boots to its main scene');
    const startFrames = r.frames, startTime = Date.now();
    await page.waitForTimeout(2000);
    const fps = ((await report(page)).frames - startFrames) / ((Date.now() - startTime) / 1000);
    console.log('     the title runs at ' + fps.toFixed(1) + ' frames a second');
    const fresh = r.record;
    await page.screenshot({ path: path.join(shots, '1-title.png') });

    r = await startGame(page, input);
    check(r.game.state === 'GAME_MAIN' && r.game.mode === 'endless', 'START opens the play screen');
    await page.screenshot({ path: path.join(shots, '2-play.png') });

    await dropCookie(page, input);
    r = await waitFor(page, 'the cookie to land and score', (r) => r.game.cookies >= 1 && r.game.score > 0, 30);
    check(r.game.score > 0, 'a dropped cookie lands and the score rises to ' + r.game.score);
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(shots, '3-cookie-on-plate.png') });
    const afterPlay = await report(page);
    const played = afterPlay.record;
    check(afterPlay.log.errors === 0 && afterPlay.log.warnings === 0,
          'the program logs no warning or error (' + JSON.stringify(afterPlay.log) + ')');

    await page.reload();
    r = await titleLive(page);
    check(JSON.stringify(r.record) === JSON.stringify(played), 'a reload brings the records back');
    check(JSON.stringify(played) !== JSON.stringify(fresh), 'the game changed the records it keeps');
    await page.screenshot({ path: path.join(shots, '4-after-reload.png') });
    const stored = await storedEntries(page);
    check(stored > 0, 'the save folder is kept in IndexedDB (' + stored + ' entries)');

    // The privacy link opens the page's own privacy text in a tab of its own.
    await tap(page, input, 'ButtonOther', 20);
    const popup = context.waitForEvent('page', { timeout: 20000 });
    await tap(page, input, 'ButtonPrivacy', 20);
    const privacy = await popup;
    await privacy.waitForLoadState();
    check(privacy.url() === new URL('privacy.html', url).href && /privacy/.test(await privacy.title()),
          'the privacy link opens ' + privacy.url());
    await privacy.close();
  } catch (e) {
    check(false, String(e.message || e));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A browser set to Japanese gets the Japanese title, every glyph of it in the cut-down font.
async function japaneseRun(url, errors) {
  const jaProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-web-ja-'));
  const ja = await chromium.launchPersistentContext(jaProfile, {
    executablePath, headless: true, locale: 'ja-JP', viewport: { width: 540, height: 960 },
    args: browserArgs.concat(['--lang=ja-JP']),
  });
  try {
    const page = ja.pages()[0] || (await ja.newPage());
    watchErrors(page, errors);
    await page.goto(url);
    const r = await titleLive(page);
    check(r.log.warnings === 0, 'the Japanese title comes up without a warning (' + JSON.stringify(r.log) + ')');
    await page.screenshot({ path: path.join(shots, '5-title-ja.png') });
  } catch (e) {
    check(false, String(e.message || e));
  } finally {
    await ja.close();
    fs.rmSync(jaProfile, { recursive: true, force: true });
  }
}

// The page's scroll and zoom: all zero and one on a page that never moved.
async function viewport(page) {
  return page.evaluate(() => ({
    scrollX, scrollY, scale: visualViewport.scale, left: visualViewport.offsetLeft, top: visualViewport.offsetTop,
    marker: window.phoneMarker === 1,
  }));
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// Frame intervals of the page for MS milliseconds, as the program's main loop sees them, and the
// main thread's time in the frame callbacks (the program's own work, which CPU throttling slows).
async function frameTimes(page, ms) {
  const { gaps, work } = await page.evaluate((ms) => new Promise((resolve) => {
    const gaps = [];
    window.frameWork = [];
    let last = performance.now();
    const end = last + ms;
    function frame(now) {
      gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame);
      else resolve({ gaps, work: window.frameWork.splice(0) });
    }
    frame.own = true; // not the program's work
    requestAnimationFrame(frame);
  }), ms);
  const sorted = gaps.slice(1).sort((a, b) => a - b);
  const busy = work.sort((a, b) => a - b);
  return { fps: 1000 / percentile(sorted, 0.5), p95: percentile(sorted, 0.95),
           work50: percentile(busy, 0.5), work95: percentile(busy, 0.95) };
}

// Times every frame callback of the page (recorded while window.frameWork is a list).
function timeFrameCallbacks() {
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => raf((t) => {
    const start = performance.now();
    f(t);
    if (!f.own && window.frameWork && window.frameWork.length < 100000) window.frameWork.push(performance.now() - start);
  });
}

// Notes what the program had drawn when the loading panel went away (window.revealedAt).
function watchReveal() {
  document.addEventListener('DOMContentLoaded', () => {
    const panel = document.getElementById('loading');
    if (!panel) return; // another page of the context
    new MutationObserver(() => {
      if (panel.style.display !== 'none' || window.revealedAt) return;
      const title = Module.UTF8ToString(Module.ccall('app_section', 'number', ['string'], ['title']));
      const r = JSON.parse(Module.UTF8ToString(Module._app_report()));
      window.revealedAt = { frames: r.frames, liveFrame: title ? JSON.parse(title).liveFrame : null,
                            canvas: getComputedStyle(Module.canvas).visibility };
    }).observe(panel, { attributes: true, attributeFilter: ['style'] });
  });
}

async function pageMemory(page, cdp) {
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => Module.HEAP8.length);
  return { js: heap.usedSize, wasm };
}

async function phoneRun(url, errors, lang) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-web-phone-'));
  const ja = lang === 'ja';
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6,
    isMobile: true, hasTouch: true, locale: ja ? 'ja-JP' : 'en-US',
    args: browserArgs.concat(['--autoplay-policy=user-gesture-required'], ja ? ['--lang=ja-JP'] : []),
  });
  const shot = (name) => path.join(shots, `phone-${lang}-${name}.png`);
  try {
    const page = context.pages()[0] || (await context.newPage());
    watchErrors(page, errors);
    const cdp = await context.newCDPSession(page);
    const input = touchInput(cdp);
    await page.addInitScript(timeFrameCallbacks);
    await page.addInitScript(watchReveal);

    // A first visit whose content file is missing says so, and RETRY loads the game once it is back.
    served.missing = 'cookie-stack.data';
    await page.goto(url);
    await page.waitForSelector('#loading.failed', { timeout: 30000 });
    const failed = await page.textContent('#status');
    await page.screenshot({ path: shot('load-failed') });
    check(/cookie-stack\.data/.test(failed) && (await page.isVisible('#retry')),
          lang + ': a failed load says so with a retry button ("' + failed + '")');
    served.missing = null;
    served.slow = true;
    await page.evaluate(() => document.getElementById('retry').click()); // not a gesture: the sound stays locked
    await page.waitForFunction(() => parseFloat(document.getElementById('fill').style.width) > 5, null, { timeout: 30000 });
    const progress = await page.textContent('#amount');
    await page.screenshot({ path: shot('loading') });
    check(/MB/.test(progress), lang + ': the loading screen shows how far it is (' + progress + ')');
    served.slow = false;

    let r = await titleLive(page);
    check(r.boot === 'MAIN', lang + ': the title shows on the phone');
    const revealed = await page.evaluate(() => window.revealedAt);
    check(revealed && revealed.liveFrame !== null && revealed.frames > revealed.liveFrame && revealed.canvas === 'visible',
          lang + ': the loading screen gives way to the title itself, not the frames before it (' + JSON.stringify(revealed) + ')');
    await page.screenshot({ path: shot('title') });
    if (ja) {
      // A new version found during a game waits: the game goes on, on a screen the canvas fills the
      // notice keeps off the play field, and the version takes over back at the title.
      await page.setViewportSize({ width: 360, height: 640 });
      await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
      await startGame(page, input);
      await page.evaluate(() => { window.beforeUpdate = 1; });
      served.nextVersion = '-next';
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((reg) => reg.update()));
      const announced = await until(page, () => window.cookiePage.updateReady(), 30);
      await page.waitForTimeout(1200);
      const during = await page.evaluate(() => ({ same: window.beforeUpdate === 1, notice: window.cookiePage.noticeShown() }));
      const game = (await report(page)).game.state;
      await page.screenshot({ path: shot('update-in-game') });
      await page.evaluate(() => history.back()); // the pause card
      await tap(page, input, 'ButtonPauseTitle', 20);
      const taken = await until(page, () => !window.beforeUpdate, 40);
      r = await titleLive(page);
      check(announced && during.same && !during.notice && game === 'GAME_MAIN' && taken,
            'ja: an update found during a game waits for the title, its notice off the play field (' +
            JSON.stringify({ announced, during, game, taken }) + ')');
      await page.setViewportSize({ width: 412, height: 915 });

      // Back on the title asks whether to quit. A tab that cannot go back or close says the game
      // is over, and its button starts the game again.
      await page.evaluate(() => { history.go = () => {}; window.close = () => {}; });
      await input.tap(await layoutPoint(page, 288, 40)); // a touch first: the page keeps back to itself from then on
      await page.waitForTimeout(300);
      await page.evaluate(() => history.back());
      const asked = await until(page, () => JSON.parse(Module.UTF8ToString(Module._app_report())).desktopScreens.open === 'quit', 10);
      await page.screenshot({ path: shot('quit') });
      await tapCardButton(page, input, 'ButtonQuit');
      await page.waitForSelector('#loading.failed #retry', { state: 'visible', timeout: 10000 });
      const said = await page.textContent('#status');
      await page.screenshot({ path: shot('ended') });
      await Promise.all([page.waitForNavigation(), page.tap('#retry')]);
      r = await titleLive(page);
      check(asked && /ゲーム/.test(said) && r.boot === 'MAIN',
            'ja: the quit card ends the game, a tab with nowhere to go says so ("' + said + '") and plays again');
      return;
    }

    const box = await page.evaluate(() => {
      const c = Module.canvas.getBoundingClientRect();
      return { w: c.width, h: c.height, pw: Module.canvas.width, ph: Module.canvas.height };
    });
    check(Math.abs(box.w - 412) <= 1 && Math.abs(box.h / box.w - 16 / 9) < 0.01 && box.h <= 915 &&
          box.pw === 576 && box.ph === 1024,
          'the canvas fills the screen\'s width at 9:16, drawn at the layout\'s own resolution (' + box.w + ' x ' + box.h + ' CSS pixels, ' +
          box.pw + ' x ' + box.ph + ' drawn)');

    await page.evaluate(() => navigator.serviceWorker.ready);
    const controlled = await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 20000 })
      .then(() => true, () => false);
    check(controlled, 'the service worker controls the page');
    const manifest = await page.evaluate(async () => {
      const m = await (await fetch('manifest.json')).json();
      const icons = await Promise.all(m.icons.map((icon) => new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve(img.naturalWidth + 'x' + img.naturalHeight === icon.sizes);
        img.onerror = () => resolve(false);
        img.src = icon.src;
      })));
      return { m, icons };
    });
    const purposes = manifest.m.icons.map((i) => i.sizes + ' ' + (i.purpose || 'any'));
    check(manifest.icons.every(Boolean) && purposes.includes('192x192 any') && purposes.includes('512x512 any') &&
          purposes.includes('512x512 maskable'), 'the manifest parses and its icons load (' + purposes.join(', ') + ')');
    const installable = await cdp.send('Page.getInstallabilityErrors');
    check(installable.installabilityErrors.length === 0, 'Chromium finds the game installable' +
          (installable.installabilityErrors.length ? ': ' + JSON.stringify(installable.installabilityErrors) : ''));

    // The sound is held back as a phone holds it before a gesture (the test's own page calls count
    // as gestures): every tap tries again until it runs, not only the first.
    const audio = (suspend) => page.evaluate((suspend) => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (!ctx) return 'none';
      return suspend ? ctx.suspend().then(() => ctx.state) : ctx.state;
    }, suspend);
    const sound = [await audio(true)];
    await page.evaluate(() => { window.phoneMarker = 1; });
    r = await startGame(page, input);
    sound.push(await audio(false), await audio(true));
    check(r.game.state === 'GAME_MAIN', 'START opens the play screen under the finger');
    await page.screenshot({ path: shot('play') });

    // A second finger comes down at the far left while the first holds a cookie over the plate, and
    // moves, and lifts: the hand stays with the first finger, holding the cookie (its finger
    // picture hangs 0.69 units below a hand that holds something, at the hand when it does not),
    // and the cookie lands when the first finger lifts.
    let hand = null;
    await dropCookie(page, input, async () => {
      const first = await layoutPoint(page, 300, 450);
      const second = await layoutPoint(page, 30, 700);
      await input.send('touchStart', [first, { x: second.x, y: second.y, id: 1 }]);
      await page.waitForTimeout(150);
      for (const dy of [40, 80, 120]) {
        await input.send('touchMove', [first, { x: second.x, y: second.y + dy, id: 1 }]);
        await page.waitForTimeout(60);
      }
      await page.waitForTimeout(150);
      const picture = await locate(page, 'FingerPicture');
      const holding = await layoutPoint(page, 306, 519);
      hand = picture ? Math.round(Math.hypot(picture.x - holding.x, picture.y - holding.y)) : null;
      await input.send('touchMove', [first]); // the second finger lifts, the first stays
      await page.waitForTimeout(150);
    });
    await page.waitForTimeout(300);
    sound.push(await audio(false));
    check(sound.join() === 'suspended,running,suspended,running', 'a tap unlocks the sound, every time it is held (' + sound.join(', ') + ')');
    r = await waitFor(page, 'the cookie to land', (r) => r.game.cookies > 0 || r.game.lost > 0, 30);
    check(r.game.score > 0 && r.game.lost === 0, 'a touch-dragged cookie lands and the score rises to ' + r.game.score);
    check(hand !== null && hand < 12 && r.game.cookies === 1,
          'a second finger during a drag changes nothing (the hand holds on ' + hand + ' CSS px from the first finger)');
    await page.waitForTimeout(1000);
    await page.screenshot({ path: shot('game') });

    // Gestures a page would scroll, zoom or reload on: a pinch, a double tap, a pull from the top.
    const low = await layoutPoint(page, 288, 980), high = await layoutPoint(page, 288, 900);
    await input.send('touchStart', [{ x: low.x - 20, y: low.y, id: 0 }, { x: low.x + 20, y: low.y, id: 1 }]);
    for (let i = 1; i <= 6; ++i) {
      await input.send('touchMove', [{ x: low.x - 20 - 20 * i, y: low.y, id: 0 }, { x: low.x + 20 + 20 * i, y: low.y, id: 1 }]);
    }
    await input.send('touchEnd', []);
    for (let i = 0; i < 2; ++i) {
      await input.tap(high);
      await sleep(80);
    }
    await input.send('touchStart', [{ x: 206, y: 10 }]);
    for (let y = 60; y <= 700; y += 80) await input.send('touchMove', [{ x: 206, y }]);
    await input.send('touchEnd', []);
    await page.waitForTimeout(800);
    const vp = await viewport(page);
    check(vp.marker && vp.scrollX === 0 && vp.scrollY === 0 && vp.scale === 1 && vp.left === 0 && vp.top === 0,
          'the page did not scroll, zoom or reload (' + JSON.stringify(vp) + ')');

    // Hidden, the game stands still; shown again, it goes on.
    await cdp.send('Browser.setPermission', { permission: { name: 'screen-wake-lock' }, setting: 'granted' }).catch(() => {});
    await page.waitForTimeout(1200);
    const locked = await page.evaluate(() => window.cookiePage.wakeLockHeld());
    check(locked, 'the screen is kept awake during play');
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(300);
    const hiddenAt = (await report(page)).frames;
    await page.waitForTimeout(1000);
    const hiddenLater = (await report(page)).frames;
    await setHidden(false);
    await page.waitForTimeout(1000);
    const shownLater = (await report(page)).frames;
    check(hiddenLater === hiddenAt && shownLater > hiddenLater,
          'a hidden page pauses the game (frames ' + hiddenAt + ' -> ' + hiddenLater + ' hidden, ' + shownLater + ' shown)');

    // The browser's back, as Android's back button sends it, stays on the page.
    const url0 = page.url();
    await page.evaluate(() => history.back());
    await page.waitForTimeout(800);
    const afterBack = await viewport(page);
    r = await report(page);
    check(afterBack.marker && page.url() === url0 && r && r.game.state !== 'none',
          'back during a game stays in the page and reaches the game');

    // Throttled as a mid-range phone: a game with a pile of 60 cookies, and the title.
    const built = await page.evaluate(() => Module.ccall('app_call', 'number', ['string', 'number'], ['buildPile', 60]));
    r = await waitFor(page, 'the pile to settle', (r) => r.game.cookies >= 60, 60);
    await page.waitForTimeout(2000);
    await page.screenshot({ path: shot('pile') });
    check(built === 1 && r.game.lost === 0, 'a pile of 60 cookies stands on the plate (' + r.game.cookies + ' counted, ' +
          r.game.lost + ' lost)');
    // Unthrottled first, for comparison: what the machine's own (software) GPU allows.
    const gameFree = await frameTimes(page, 3000);
    figure('phone_game_unthrottled_fps_median', gameFree.fps.toFixed(1));
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const game = await frameTimes(page, 5000);
    const memory = await pageMemory(page, cdp);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    figure('phone_game_fps_median', game.fps.toFixed(1));
    figure('phone_game_frame_p95_ms', game.p95.toFixed(1));
    figure('phone_game_main_thread_median_ms', game.work50.toFixed(2));
    figure('phone_game_main_thread_p95_ms', game.work95.toFixed(2));
    figure('phone_wasm_heap_mb', (memory.wasm / 1048576).toFixed(1));
    figure('phone_js_heap_mb', (memory.js / 1048576).toFixed(1));
    check(game.fps >= 55 && game.p95 < 25, 'a game under 4x CPU throttling runs at ' + game.fps.toFixed(1) +
          ' frames a second, 95th percentile ' + game.p95.toFixed(1) + ' ms');
    check(memory.wasm + memory.js < 128 * 1048576, 'the page holds ' + ((memory.wasm + memory.js) / 1048576).toFixed(1) +
          ' MB (wasm heap and JS heap)');

    // Offline, a reload still starts the game and keeps the records.
    await page.waitForTimeout(2500);
    const played = (await report(page)).record;
    await context.setOffline(true);
    await page.reload();
    r = await titleLive(page);
    check(JSON.stringify(r.record) === JSON.stringify(played), 'a reload with the network off shows the title and keeps the records');
    await page.screenshot({ path: shot('offline-title') });

    const titleFree = await frameTimes(page, 3000);
    figure('phone_title_unthrottled_fps_median', titleFree.fps.toFixed(1));
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const title = await frameTimes(page, 4000);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    figure('phone_title_fps_median', title.fps.toFixed(1));
    figure('phone_title_frame_p95_ms', title.p95.toFixed(1));
    figure('phone_title_main_thread_median_ms', title.work50.toFixed(2));
    figure('phone_title_main_thread_p95_ms', title.work95.toFixed(2));
    check(title.fps >= 55 && title.p95 < 25, 'the title under 4x CPU throttling runs at ' + title.fps.toFixed(1) +
          ' frames a second, 95th percentile ' + title.p95.toFixed(1) + ' ms');
    await context.setOffline(false);

    // Held sideways, the game stays whole at 9:16 in the middle and answers the finger where it is
    // drawn; the space beside it asks for the phone upright, and upright again that goes.
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForTimeout(800);
    const side = await page.evaluate(() => {
      const c = Module.canvas.getBoundingClientRect(), turn = document.getElementById('turn');
      return { left: Math.round(c.left), w: Math.round(c.width), h: Math.round(c.height),
               turn: getComputedStyle(turn).display === 'block' && turn.getBoundingClientRect().right <= c.left };
    });
    await page.screenshot({ path: shot('sideways') });
    await tap(page, input, 'ButtonRecord', 20);
    const sideTap = await waitFor(page, 'the records page', (r) => topScreen(r).endsWith('Title/Record_eng'), 10)
      .then(() => true, () => false);
    await tap(page, input, 'ButtonBack', 20);
    await waitFor(page, 'the title', (r) => topScreen(r).endsWith('Title/Title_eng'), 10);
    await page.setViewportSize({ width: 412, height: 915 });
    await page.waitForTimeout(800);
    const upright = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    check(side.h === 412 && Math.abs(side.w - 232) <= 1 && Math.abs(side.left - (915 - side.w) / 2) <= 1 && side.turn &&
          sideTap && upright === 'none',
          'sideways the game stays whole in the middle, answers a tap and asks to be held upright (' +
          JSON.stringify(side) + ', tap ' + sideTap + ', upright: ' + upright + ')');

    // The game service's stand-in pages open under the finger as on the desktop; back closes them.
    await tap(page, input, 'LeaderboardsButton', 20);
    const opened = await until(page, () => JSON.parse(Module.UTF8ToString(Module._app_report())).desktopScreens.open === 'leaderboard', 10);
    await page.screenshot({ path: shot('leaderboard') });
    await page.evaluate(() => history.back());
    const closed = await until(page, () => JSON.parse(Module.UTF8ToString(Module._app_report())).desktopScreens.open === 'none', 10);
    check(opened && closed && page.url() === url0,
          'the leaderboard page opens under the finger and back closes it');

    // A new version on the server is fetched, announced, and takes over at the title: the page
    // reloads itself once, onto the new cache alone.
    const oldCaches = await page.evaluate(() => caches.keys());
    await page.evaluate(() => { window.beforeUpdate = 1; });
    served.nextVersion = '-next';
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((reg) => reg.update()));
    const announced = await until(page, () => window.cookiePage.updateReady() || !window.beforeUpdate, 30);
    const reloaded = await until(page, () => !window.beforeUpdate, 30);
    r = await titleLive(page);
    const newCaches = await page.evaluate(() => caches.keys());
    check(announced && reloaded && newCaches.length === 1 && !oldCaches.includes(newCaches[0]) &&
          JSON.stringify(r.record) === JSON.stringify(played),
          'a new version replaces the cache at the title (' + oldCaches.join(',') + ' -> ' + newCaches.join(',') + ')');

    // A mission lost by its first cookie, and its replay saved: the file is downloaded, since the
    // browser's store is out of the player's reach.
    await tap(page, input, 'ButtonMission', 20);
    await tap(page, input, 'Button1_on', 20);
    await waitFor(page, 'the mission', (r) => r.game && r.game.mode === 'mission' && r.game.state === 'GAME_MAIN', 30);
    await page.waitForTimeout(1500);
    await input.down(await layoutPoint(page, 288, 112));
    await page.waitForTimeout(200);
    for (const [x, y] of [[288, 160], [288, 260], [150, 400], [30, 430]]) {
      await input.move(await layoutPoint(page, x, y));
      await page.waitForTimeout(80);
    }
    await input.up();
    await waitFor(page, 'the lost mission', (r) => r.game.gameOver, 30);
    await page.waitForTimeout(1500); // the banner comes in before its buttons answer
    const downloaded = page.waitForEvent('download', { timeout: 10000 }).catch(() => null);
    await tap(page, input, 'ButtonSaveReplay', 20);
    const download = await downloaded;
    let replayHead = '';
    if (download) {
      const file = await download.path().catch(() => null);
      replayHead = file ? fs.readFileSync(file, 'utf8').split('\n').slice(0, 2).join(' / ') : '';
    }
    await page.screenshot({ path: shot('replay-saved') });
    check(download && /^game-.*\.txt$/.test(download.suggestedFilename()) && /^version /m.test(replayHead.split(' / ')[1] || ''),
          'a saved replay is downloaded (' + (download ? download.suggestedFilename() + ': ' + replayHead : 'none') + ')');
    await page.evaluate(() => history.back()); // from the finish banner to the mission list
    await waitFor(page, 'the mission list', (r) => topScreen(r).endsWith('Title/Mission_eng'), 20);
    await page.evaluate(() => history.back());
    await waitFor(page, 'the title', (r) => topScreen(r).endsWith('Title/Title_eng'), 20);
    await page.waitForTimeout(500);

    // Back on the title asks whether to quit: back again stays, QUIT leaves the page for the one it
    // was opened from.
    await page.evaluate(() => history.back());
    const quitAsked = await until(page, () => JSON.parse(Module.UTF8ToString(Module._app_report())).desktopScreens.open === 'quit', 10);
    await page.evaluate(() => history.back());
    const stayed = await until(page, () => JSON.parse(Module.UTF8ToString(Module._app_report())).desktopScreens.open === 'none', 10);
    await page.evaluate(() => history.back());
    await until(page, () => JSON.parse(Module.UTF8ToString(Module._app_report())).desktopScreens.open === 'quit', 10);
    await tapCardButton(page, input, 'ButtonQuit');
    const left = await until(page, () => location.href === 'about:blank', 10);
    check(quitAsked && stayed && left, 'back on the title asks whether to quit; back stays, QUIT leaves the page (' +
          [quitAsked, stayed, page.url()].join(', ') + ')');
  } catch (e) {
    check(false, lang + ': ' + String(e.message || e));
  } finally {
    served.slow = false;
    served.missing = null;
    served.nextVersion = '';
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A browser that keeps no site data (storage blocked for the site): the game plays, and says that
// progress cannot be saved instead of letting the records vanish with the page.
async function noStoreRun(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-web-nostore-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6,
    isMobile: true, hasTouch: true, args: browserArgs,
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('this site keeps no data', 'SecurityError'); };
    });
    const input = touchInput(await context.newCDPSession(page));
    await page.goto(url);
    await titleLive(page);
    await tap(page, input, 'ButtonSetting', 20);
    await tap(page, input, 'MusicDown', 20); // a setting changed is a save
    const told = await waitFor(page, 'the save notice',
                               (r) => Object.keys(r.screen || {}).some((k) => k.includes('Common/SaveNotice')), 20)
      .then(() => true, () => false);
    await page.screenshot({ path: path.join(shots, 'phone-en-no-store.png') });
    check(told, 'a browser that keeps no site data: the game says progress cannot be saved');
  } catch (e) {
    check(false, 'no store: ' + String(e.message || e));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve();
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  const errors = [];
  const only = process.env.WEB_TEST_ONLY || '';
  if (!only || only === 'desktop') {
    await desktopRun(url, errors);
    await japaneseRun(url, errors);
  }
  if (!only || only === 'phone') {
    console.log('phone (412 x 915, 2.6 device pixels a pixel, touch):');
    await phoneRun(url, errors, 'en');
    await phoneRun(url, errors, 'ja');
    await noStoreRun(url);
  }
  check(errors.length === 0, 'the page logs no error' + (errors.length ? ': ' + errors.join(' | ') : ''));
  server.close();
  console.log(`${passes} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

main();
