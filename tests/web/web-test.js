// The browser build played in Debian's Chromium: the title comes up, START opens the play screen,
// a cookie dragged out of the box lands and scores, a reload brings the records back, and the page
// logs no error. Screenshots go to SHOTS. usage: node web-test.js WWW SHOTS CHROMIUM
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const [wwwArg, shots, executablePath] = process.argv.slice(2);
const www = path.resolve(wwwArg);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// The page's files from WWW, on 127.0.0.1 only.
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(www, path.normalize(name));
    if (!file.startsWith(www + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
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

async function tap(page, name, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const at = await locate(page, name);
    if (at) {
      await page.mouse.click(at.x, at.y, { delay: 50 });
      return;
    }
    if (Date.now() > end) throw new Error('no ' + name + ' to press');
    await page.waitForTimeout(100);
  }
}

async function titleLive(page) {
  const r = await waitFor(page, 'the title', (r) => r.title && r.frames > r.title.liveFrame + 60, 60);
  return r;
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve();
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    viewport: { width: 540, height: 960 },
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
  const errors = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('response', (res) => { if (res.status() >= 400) errors.push(res.status() + ' ' + res.url()); });
    await page.goto(url);

    let r = await titleLive(page);
    check(r.boot === 'MAIN', 'the program boots to its main scene');
    const startFrames = r.frames, startTime = Date.now();
    await page.waitForTimeout(2000);
    const fps = ((await report(page)).frames - startFrames) / ((Date.now() - startTime) / 1000);
    console.log('     the title runs at ' + fps.toFixed(1) + ' frames a second');
    const fresh = r.record;
    await page.screenshot({ path: path.join(shots, '1-title.png') });

    await tap(page, 'ButtonStart', 20);
    r = await waitFor(page, 'the play screen', (r) => r.game && r.game.state === 'GAME_MAIN', 30);
    check(r.game.state === 'GAME_MAIN' && r.game.mode === 'endless', 'START opens the play screen');
    // The first game opens with a tutorial panel; it closes like any panel.
    // It answers once its opening animation is over: pressed again until it is gone.
    await tap(page, 'ButtonClose', 20);
    for (let i = 0; i < 20; ++i) {
      await page.waitForTimeout(700);
      const close = await locate(page, 'ButtonClose');
      if (!close) break;
      await page.mouse.click(close.x, close.y, { delay: 50 });
    }
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, '2-play.png') });

    // The middle cookie of the box, pressed, dragged down out of the box over the plate, let go.
    // Each step waits a few frames, so the game sees the press, the drag and the release apart.
    const from = await layoutPoint(page, 300, 110);
    await page.mouse.move(from.x, from.y);
    await page.waitForTimeout(100);
    await page.mouse.down();
    await page.waitForTimeout(250);
    for (const y of [160, 220, 300, 380, 450]) {
      const p = await layoutPoint(page, 300, y);
      await page.mouse.move(p.x, p.y, { steps: 4 });
      await page.waitForTimeout(100);
    }
    await page.waitForTimeout(300);
    if (process.env.WEB_TEST_DEBUG) await page.screenshot({ path: path.join(shots, 'drag.png') });
    await page.mouse.up();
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
    const stored = await page.evaluate(() => new Promise((resolve) => {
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
    check(stored > 0, 'the save folder is kept in IndexedDB (' + stored + ' entries)');
  } catch (e) {
    check(false, String(e.message || e));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // A browser set to Japanese gets the Japanese title, every glyph of it in the cut-down font.
  const jaProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-web-ja-'));
  const ja = await chromium.launchPersistentContext(jaProfile, {
    executablePath, headless: true, locale: 'ja-JP', viewport: { width: 540, height: 960 },
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--lang=ja-JP'],
  });
  try {
    const page = ja.pages()[0] || (await ja.newPage());
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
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
  check(errors.length === 0, 'the page logs no error' + (errors.length ? ': ' + errors.join(' | ') : ''));
  server.close();
  console.log(`${passes} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

main();
