// The web build played in the system's Chromium: the page is served from 127.0.0.1; a new player
// walks from the home screen to the first level of a pack and solves it by pointer events (the
// mouse for the first line, a finger for the others) at the cells the game logs; the page is
// reloaded to find what the game keeps.
//
//   LINKWELL_WEB_BUILD   the built page's folder (build/web/app/web)
//   LINKWELL_CHROMIUM    the browser (default: chromium on PATH)
//   LINKWELL_WEB_SHOTS   where the screenshots go (default: out/web)

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const build = process.env.LINKWELL_WEB_BUILD || join(root, 'build/web/app/web');
const shots = process.env.LINKWELL_WEB_SHOTS || join(root, 'out/web');
const level = 'levels/classic_5x5/1.txt';

function chromium() {
  if (process.env.LINKWELL_CHROMIUM) return process.env.LINKWELL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no Chromium found (install Debian\'s chromium: scripts/setup does)');
}

// Everything a missing piece needs is said at once, so that a machine without it fails loudly.
let puppeteer, serve;
try {
  ({ default: puppeteer } = await import('puppeteer-core'));
} catch {
  throw new Error(`puppeteer-core is not installed: run "npm ci" in ${here} (scripts/setup does)`);
}
({ serve } = await import(join(root, 'app/web/serve.mjs')));
if (!existsSync(join(build, 'linkwell.wasm')))
  throw new Error(`no web build in ${build}: run scripts/web --build-only`);

let server, browser, page, profile, address;
const lines = [];
const offMachine = [];

// Resolves with the match of the first console line (from now on, or already seen when `seen`)
// that matches, or fails after `seconds`.
function consoleLine(pattern, { seconds = 30, from = 0 } = {}) {
  return new Promise((done, fail) => {
    const look = () => {
      for (let i = from; i < lines.length; ++i) {
        const m = lines[i].match(pattern);
        if (m) return m;
      }
      return null;
    };
    const found = look();
    if (found) return done(found);
    const timer = setTimeout(() => {
      clearInterval(poll);
      fail(new Error(`no console line ${pattern} in ${seconds} s; the page said:\n${lines.join('\n')}`));
    }, seconds * 1000);
    const poll = setInterval(() => {
      const m = look();
      if (m) { clearTimeout(timer); clearInterval(poll); done(m); }
    }, 20);
  });
}

async function storage() {
  return page.evaluate(() => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      out[key] = localStorage.getItem(key);
    }
    return out;
  });
}

async function storedEventFile(name) {
  return page.evaluate((name) => new Promise((done, fail) => {
    const open = indexedDB.open('linkwell', 1);
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('files').objectStore('files').get(name);
      get.onsuccess = () => done(get.result ? new TextDecoder().decode(get.result) : null);
      get.onerror = () => fail(get.error);
    };
  }), name);
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(build);
  address = `http://127.0.0.1:${server.address().port}/`;
  profile = mkdtempSync(join(tmpdir(), 'linkwell-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium will not start as root without it; a player's browser keeps its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args,
                                     userDataDir: profile });
  page = await browser.newPage();
  // A phone: a 360 x 640 point screen at three device pixels a point, with touch.
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true,
                           isMobile: true });
  await watch(page);
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Collects the page's console, and holds it to this machine: the game is told so
// (loopback-only), and any other request is refused and remembered.
async function watch(target) {
  target.on('console', (m) => lines.push(m.text()));
  target.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  await target.setRequestInterception(true);
  target.on('request', (request) => {
    const host = new URL(request.url()).hostname;
    if (host === '127.0.0.1' || request.url().startsWith('data:')) return request.continue();
    offMachine.push(request.url());
    return request.abort();
  });
}

// The centre of a cell in CSS pixels, from the layout the board logs in device pixels.
function cellAt(layout, row, col, ratio) {
  return { x: (layout.x0 + col * layout.cell) / ratio, y: (layout.y0 + row * layout.cell) / ratio };
}

async function drag(target, points, kind) {
  const steps = [];
  for (let i = 1; i < points.length; ++i)
    for (let s = 1; s <= 3; ++s)
      steps.push({ x: points[i - 1].x + (points[i].x - points[i - 1].x) * s / 3,
                   y: points[i - 1].y + (points[i].y - points[i - 1].y) * s / 3 });
  if (kind === 'mouse') {
    await target.mouse.move(points[0].x, points[0].y);
    await target.mouse.down();
    for (const p of steps) await target.mouse.move(p.x, p.y);
    await target.mouse.up();
  } else {
    await target.touchscreen.touchStart(points[0].x, points[0].y);
    for (const p of steps) await target.touchscreen.touchMove(p.x, p.y);
    await target.touchscreen.touchEnd();
  }
}

// Solves the level the page's board set up (its layout logged after console line `from`) along
// the solution in its level file: the mouse for the first line, a finger for the others; only
// the solution's lines [begin, end) when `lines` says so.
async function solve(target, from, { file, lines: [begin, end] = [0, Infinity] } = {}) {
  const m = await consoleLine(/Board layout rows=(\d+) cols=(\d+) cell=([\d.]+) x0=([\d.]+) y0=([\d.]+)/, { from });
  const layout = { rows: +m[1], cols: +m[2], cell: +m[3], x0: +m[4], y0: +m[5] };
  const text = readFileSync(join(root, 'assets', file || level), 'utf8');
  const body = JSON.parse(text.slice(text.indexOf('\n') + 1));
  assert.equal(layout.rows, body.rows);
  assert.equal(layout.cols, body.cols);
  const ratio = await target.evaluate(() => window.devicePixelRatio);
  for (const [i, coords] of body.line_coords.entries()) {
    if (i < begin || i >= end) continue;
    const points = [];
    for (let k = 0; k < coords.length; k += 2) points.push(cellAt(layout, coords[k], coords[k + 1], ratio));
    await drag(target, points, i === 0 ? 'mouse' : 'touch');
  }
  return body;
}

// Waits until the game shows the `nth` object of that name taking input, in the same place for
// two looks in a row (a screen sliding in has stopped), and taps its middle with a finger: what
// an input script's `press NAME [N]` does on the desktop.
async function press(target, name, { nth = 1, seconds = 20 } = {}) {
  let last = null;
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const at = await target.evaluate((name, nth) => window.Module?.linkwellLocate?.(name, nth) ?? null,
                                     name, nth);
    if (at && at.takesInput && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) {
      const ratio = await target.evaluate(() => window.devicePixelRatio);
      await target.touchscreen.tap(at.x / ratio, at.y / ratio);
      return at;
    }
    last = at && at.takesInput ? at : null;
    if (Date.now() > deadline)
      throw new Error(`no ${name} (${nth}) to press in ${seconds} s; the page said:\n${lines.join('\n')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Waits until the text the game shows in the object of that name matches `pattern`.
async function shownText(target, name, pattern, seconds = 10) {
  const handle = await target.waitForFunction(
      (name, source) => {
        const text = window.Module?.linkwellText?.(name);
        return text != null && new RegExp(source).test(text) ? text : null;
      },
      { timeout: seconds * 1000, polling: 50 }, name, pattern.source);
  return handle.jsonValue();
}

// The share of pixels (0 to 1) that differ between two screenshots, decoded by the browser.
async function difference(target, a, b) {
  return target.evaluate(async (a, b) => {
    const pixels = async (base64) => {
      const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.width !== q.width || p.height !== q.height) return 1;
    let differing = 0;
    for (let i = 0; i < p.data.length; i += 4)
      for (let c = 0; c < 3; ++c)
        if (Math.abs(p.data[i + c] - q.data[i + c]) > 16) { ++differing; break; }
    return differing / (p.width * p.height);
  }, a.toString('base64'), b.toString('base64'));
}

// Takes the page's WebGL context away, the way a graphics card's reset does.
async function loseContext(target) {
  await target.evaluate(() => {
    window.linkwellLoseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    window.linkwellLoseContext.loseContext();
  });
}

// A phone of a player of its own: a browser profile of its own, a 360 x 640 point screen at three
// device pixels a point, with touch; `answered`: a player who has answered the question about
// personalised ads.
async function phone({ answered = false } = {}) {
  const context = await browser.createBrowserContext();
  const target = await context.newPage();
  await target.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true,
                             isMobile: true });
  if (answered) {
    const consent = readFileSync(join(root, 'tests/fixtures/saves/ad_consent_declined.json'), 'utf8');
    await target.evaluateOnNewDocument((text) => {
      if (!localStorage.getItem('linkwell/save.json')) localStorage.setItem('linkwell/save.json', text);
    }, consent);
  }
  await watch(target);
  return { context, target };
}

const settle = (seconds) => new Promise((r) => setTimeout(r, seconds * 1000));

test('a level opened on the board is solved by pointer events in Chromium', async () => {
  await page.goto(`${address}?board=${level}&lang=en&loopback-only`);
  const first = await consoleLine(/First frame presented (\d+) ms/);
  const painter = lines.find((l) => l.startsWith('[Renderer] Drawing with'));
  console.log(`first frame after ${first[1]} ms; ${painter}`);
  await page.screenshot({ path: join(shots, 'board-start.png') });
  const solved = lines.length;
  const body = await solve(page, 0);
  const done = await consoleLine(/Board solved moves=(\d+) lines=(\d+)/, { from: solved });
  assert.equal(+done[1], body.line_coords.length, 'one move a line');
  assert.equal(+done[2], body.line_coords.length);
  // The strokes were heard: the first touch let the page's sound start, and the drawing played.
  const sound = await page.evaluate(() => ({ state: Module.linkwellAudioState?.(),
                                             started: Module.linkwellSoundsStarted || 0 }));
  assert.equal(sound.state, 'running');
  assert.ok(sound.started > 0, 'sounds played while drawing');
  // The banner eases in.
  await new Promise((r) => setTimeout(r, 800));
  await page.screenshot({ path: join(shots, 'board-solved.png') });
});

test('a reload finds what the game keeps in the browser\'s storage', async () => {
  const before = await storage();
  const preferences = JSON.parse(before['linkwell/preferences.json']);
  assert.equal(preferences.StartedLevels, 1);

  // Reloading closes the page the way a closed tab does: the game is paused and writes its save.
  const seen = lines.length;
  await page.reload();
  await consoleLine(/Board layout rows=/, { from: seen });
  const after = await storage();
  assert.ok(after['linkwell/save.json'], 'the save file is kept');
  const save = JSON.parse(after['linkwell/save.json']);
  assert.ok(save.sound_manager, `the save has the sound settings: ${after['linkwell/save.json']}`);
  // The second start counted on from what the first one kept (stored within half a second).
  await new Promise((r) => setTimeout(r, 1000));
  const counted = JSON.parse((await storage())['linkwell/preferences.json']);
  assert.equal(counted.StartedLevels, 2);

  // The analytics files live in IndexedDB, written within a second of a change: the file the
  // first session kept, restored and written on by the second, holds both sessions' starts.
  let starts = [];
  for (let tries = 0; tries < 50 && starts.length < 2; ++tries) {
    const events = (await storedEventFile('analytics/product_analytics.jsonl')) || '';
    starts = events.split('\n').filter((l) => l.includes('"level_started"'));
    if (starts.length < 2) await new Promise((r) => setTimeout(r, 100));
  }
  assert.equal(starts.length, 2, `two level starts in the kept events:\n${starts.join('\n')}`);
  assert.notEqual(JSON.parse(starts[0]).session, JSON.parse(starts[1]).session);
  await page.screenshot({ path: join(shots, 'board-reloaded.png') });
});

test('Escape is the back key: the board quits and the page says the game has closed', async () => {
  const seen = lines.length;
  await page.reload();
  await consoleLine(/Board layout rows=/, { from: seen });
  await page.keyboard.press('Escape');
  await consoleLine(/quitting/, { from: seen });
  await page.waitForFunction(() => !document.getElementById('linkwell-closed').hidden);
  await page.screenshot({ path: join(shots, 'board-closed.png') });
});

test('the browser\'s back button is the back key too: the game quits and the page goes back', async () => {
  await page.goto('about:blank');
  const seen = lines.length;
  await page.goto(`${address}?board=${level}&lang=en&loopback-only`);
  await consoleLine(/Board layout rows=/, { from: seen });
  await page.goBack();
  await consoleLine(/quitting/, { from: seen });
  await page.waitForFunction(() => location.href === 'about:blank', { timeout: 10000 });
});

test('a level of the catalogue through the game: solved, its popup, Next, and the progress kept', async () => {
  // A player of this browser who has answered the question about personalised ads, in a browser
  // profile of its own.
  const context = await browser.createBrowserContext();
  const game = await context.newPage();
  await game.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const consent = readFileSync(join(root, 'tests/fixtures/saves/ad_consent_declined.json'), 'utf8');
  await game.evaluateOnNewDocument((text) => {
    if (!localStorage.getItem('linkwell/save.json')) localStorage.setItem('linkwell/save.json', text);
  }, consent);
  await watch(game);
  const seen = lines.length;
  await game.goto(`${address}?level=classic_5x5:1&lang=en&loopback-only`);
  await solve(game, seen);
  const popup = await consoleLine(/Level complete popup level=1 moves=(\d+) lines=(\d+) star=(\d)/, { from: seen });
  assert.deepEqual(popup.slice(1, 4).map(Number), [6, 6, 1]);
  const buttons = await consoleLine(/Level complete popup buttons next=(\d+),(\d+) /, { from: seen });
  await game.screenshot({ path: join(shots, 'game-popup.png') });
  const ratio = await game.evaluate(() => window.devicePixelRatio);
  const level2 = lines.length;
  await game.touchscreen.tap(+buttons[1] / ratio, +buttons[2] / ratio);
  await consoleLine(/Board layout rows=/, { from: level2 });
  await game.screenshot({ path: join(shots, 'game-level2.png') });

  // Closed and opened again: the first level completed with its star, the second begun.
  const again = lines.length;
  await game.reload();
  await consoleLine(/Board layout rows=/, { from: again });
  const save = JSON.parse(await game.evaluate(() => localStorage.getItem('linkwell/save.json')));
  assert.equal(save.game.level_statuses[0].level_statuses, '0_1');
  assert.equal(save.game.star_amount, 1);
  assert.equal(save.game.level_save_datas[0].id, 'classic_5x5_2');
  await context.close();
});

test('a new player walks from the home screen to a solved first level, and a reload keeps it', async () => {
  const { context, target } = await phone();
  let seen = lines.length;
  await target.goto(`${address}?lang=en&loopback-only`);
  await consoleLine(/Showing screen main/, { from: seen });
  // The first start asks about personalised ads: declined, as a tap on its button.
  await press(target, 'DeclineButton');
  await consoleLine(/Personalised ads declined/, { from: seen });
  // The first level started shows an interstitial once one has loaded.
  await consoleLine(/Inter Loaded/, { from: seen });
  await settle(0.5);
  await target.screenshot({ path: join(shots, 'walk-1-home.png') });

  await press(target, 'HomePlay');
  await consoleLine(/Showing screen bundles/, { from: seen });
  await settle(0.8);
  await target.screenshot({ path: join(shots, 'walk-2-bundles.png') });
  await press(target, 'PackRow');
  await consoleLine(/Showing screen pack_levels/, { from: seen });
  await settle(0.8);
  await target.screenshot({ path: join(shots, 'walk-3-pack.png') });
  // Every level but the first shows its lock.
  const locks = await target.evaluate(() => Module.linkwellCount('LevelLock'));
  assert.ok(locks >= 1, 'the levels after the first are locked');

  const started = lines.length;
  await press(target, 'LevelButton');
  await consoleLine(/Showing screen game/, { from: started });
  await consoleLine(/Inter showed/, { from: started });
  await settle(0.5);
  await target.screenshot({ path: join(shots, 'walk-4-interstitial.png') });
  // Its close button comes after the countdown.
  await press(target, 'AdClose', { seconds: 15 });
  await consoleLine(/OnInterstitialDismissedEvent/, { from: started });
  await settle(0.5);
  await target.screenshot({ path: join(shots, 'walk-5-level.png') });

  await solve(target, started);
  const popup = await consoleLine(/Level complete popup level=1 moves=(\d+) lines=(\d+) star=(\d)/, { from: started });
  assert.deepEqual(popup.slice(1, 4).map(Number), [6, 6, 1], 'one move a line earns the star');
  await consoleLine(/Level complete popup buttons next=\d+,\d+ /, { from: started });
  // The star fills in.
  await settle(1);
  await target.screenshot({ path: join(shots, 'walk-6-popup.png') });

  // Closed and opened again: the home screen shows the star, and the second level is open.
  seen = lines.length;
  await target.reload();
  await consoleLine(/Showing screen main/, { from: seen });
  assert.equal(await shownText(target, 'HomeStars', /^1$/), '1');
  await settle(0.5);
  await target.screenshot({ path: join(shots, 'walk-7-home-again.png') });
  await press(target, 'HomePlay');
  await consoleLine(/Showing screen bundles/, { from: seen });
  await press(target, 'PackRow');
  await consoleLine(/Showing screen pack_levels/, { from: seen });
  await settle(0.8);
  await target.screenshot({ path: join(shots, 'walk-8-pack-again.png') });
  assert.equal(await target.evaluate(() => Module.linkwellCount('LevelLock')), locks - 1,
               'one lock fewer: the second level is open');
  const second = lines.length;
  await press(target, 'LevelButton', { nth: 2 });
  await consoleLine(/Showing screen game/, { from: second });
  await consoleLine(/Board layout rows=/, { from: second });
  await shownText(target, 'TopBarHeader', /\b2\b/);
  await target.screenshot({ path: join(shots, 'walk-9-level2-starts.png') });
  await context.close();
});

test('a lost WebGL context: the game plays on and repaints all when it is back, or on the 2D canvas', async () => {
  const board = `${address}?board=${level}&lang=en&loopback-only`;
  const { context, target } = await phone();
  let seen = lines.length;
  await target.goto(`${board}&painter=webgl`);
  await consoleLine(/Board layout rows=/, { from: seen });
  await consoleLine(/Drawing with WebGL/, { from: seen });
  await settle(1);
  const start = await target.screenshot({ path: join(shots, 'context-1-start.png') });

  // Lost and given back: every picture uploaded again, the same board on the screen.
  await loseContext(target);
  await consoleLine(/The WebGL context was lost/, { from: seen });
  await target.evaluate(() => window.linkwellLoseContext.restoreContext());
  const back = await consoleLine(/The WebGL context is back: (\d+) pictures uploaded again/, { from: seen });
  assert.ok(+back[1] > 0, 'pictures uploaded again');
  await settle(0.5);
  const restored = await target.screenshot({ path: join(shots, 'context-2-restored.png') });
  assert.ok(await difference(target, start, restored) < 0.002, 'the board as it was before');

  // Lost for good: the game takes the strokes meanwhile, then draws on the 2D canvas and takes
  // the rest of the solution there.
  const loaded = seen;
  seen = lines.length;
  await loseContext(target);
  await consoleLine(/The WebGL context was lost/, { from: seen });
  await solve(target, loaded, { lines: [0, 3] });
  await consoleLine(/The WebGL context was not given back: drawing with the 2D canvas/, { from: seen, seconds: 10 });
  assert.equal(await target.evaluate(() => Module.linkwellDrawStats.painter), '2d');
  await solve(target, loaded, { lines: [3] });
  await consoleLine(/Board solved moves=\d+ lines=\d+/, { from: seen });
  await settle(1);
  const fallen = await target.screenshot({ path: join(shots, 'context-3-on-2d.png') });

  // What a page drawn with the 2D canvas from the start shows for the same solve.
  seen = lines.length;
  await target.goto(`${board}&painter=2d`);
  await solve(target, seen);
  await consoleLine(/Board solved/, { from: seen });
  await settle(1);
  const reference = await target.screenshot({ path: join(shots, 'context-4-reference-2d.png') });
  assert.ok(await difference(target, fallen, reference) < 0.002, 'the solved board, all of it');
  await context.close();
});

test('pictures from bytes: decoded by the browser and drawn; bytes that are none refused', async () => {
  const { context, target } = await phone({ answered: true });
  const seen = lines.length;
  await target.goto(`${address}?lang=en&loopback-only`);
  await consoleLine(/Showing screen main/, { from: seen });
  await settle(1);
  // Pixels of the green the test's picture shows through the star's tint, which the home screen
  // has nowhere of its own.
  const green = (shot) => target.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const ctx = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const d = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i + 1] > 120 && d[i] < 60 && d[i + 2] < 60) ++n;
    return n;
  }, shot.toString('base64'));
  assert.equal(await green(await target.screenshot()), 0);

  // Pictures the browser itself encodes, given to the game as a download would be; a picture
  // under the id of the game's own star is drawn in its place.
  const give = (id, type, width, height, cut) => target.evaluate(async (id, type, width, height, cut) => {
    const canvas = new OffscreenCanvas(width, height);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#00ff00';
    ctx.fillRect(0, 0, width, height);
    let bytes = new Uint8Array(await (await canvas.convertToBlob({ type })).arrayBuffer());
    if (cut) bytes = bytes.slice(0, cut);
    return Module.linkwellPicture(id, bytes);
  }, id, type, width, height, cut || 0);
  assert.deepEqual(await give('star', 'image/png', 64, 64), { width: 64, height: 64 });
  assert.deepEqual(await give('test/jpeg', 'image/jpeg', 40, 30), { width: 40, height: 30 });
  assert.deepEqual(await give('test/webp', 'image/webp', 24, 12), { width: 24, height: 12 });
  await settle(0.5);
  const drawn = await target.screenshot({ path: join(shots, 'picture-star.png') });
  assert.ok(await green(drawn) > 1000, 'the star is drawn from the picture');

  // Refused at once, with the reason.
  const refused = [
    [[], /empty/],
    [[...new TextEncoder().encode('<html></html>')], /not a picture/],
  ];
  for (const [bytes, reason] of refused) {
    const r = await target.evaluate((b) => Module.linkwellPicture('test/bad', new Uint8Array(b)), bytes);
    assert.match(r.error, reason);
  }
  assert.match((await give('test/bad', 'image/png', 4097, 1)).error, /more than 4096 a side/);
  // Its size is there but not the rest: the browser cannot decode it, it says so, and the star's
  // picture stays.
  const cutFrom = lines.length;
  assert.deepEqual(await give('star', 'image/png', 32, 32, 40), { width: 32, height: 32 });
  await consoleLine(/The browser could not decode the picture 'star'/, { from: cutFrom });
  await settle(0.3);
  assert.ok(await green(await target.screenshot()) > 1000, 'the star keeps its picture');
  assert.ok(!lines.slice(seen).some((l) => /could not decode the picture 'test\/(jpeg|webp)'/.test(l)));
  await context.close();
});

test('the page asks nothing of any machine but this one', () => {
  assert.deepEqual(offMachine, []);
});
