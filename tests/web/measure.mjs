// Measures the web build by hand (not a test): its download, compressed as a server would send it,
// the time from the page's start to the game's first frame, and how long each painter (WebGL and
// the 2D canvas) takes to draw a frame of a screen, in the system's Chromium.
//
//   node tests/web/measure.mjs [ADDRESS_QUERY ...]
//     default queries: a 15 x 15 board and the gallery, on a 1080 x 1920 display
//   LINKWELL_WEB_BUILD   the built page's folder (build/web/app/web)
//   LINKWELL_CHROMIUM    the browser (default: chromium on PATH)
//   LINKWELL_CHROMIUM_ARGS  more switches, e.g. "--enable-unsafe-swiftshader"
//
// Each painter runs three times per screen; the median is printed.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const build = process.env.LINKWELL_WEB_BUILD || join(root, 'build/web/app/web');
const { serve } = await import(join(root, 'app/web/serve.mjs'));

let raw = 0, gz = 0, br = 0;
for (const name of ['index.html', 'linkwell.js', 'linkwell.worker.js', 'linkwell.wasm', 'linkwell.data']) {
  const bytes = readFileSync(join(build, name));
  const g = gzipSync(bytes, { level: 9 }).length;
  const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  raw += bytes.length; gz += g; br += b;
  console.log(`${name.padEnd(20)} ${String(bytes.length).padStart(9)} bytes, gzip ${String(g).padStart(8)}, brotli ${String(b).padStart(8)}`);
}
console.log(`${'download'.padEnd(20)} ${String(raw).padStart(9)} bytes, gzip ${String(gz).padStart(8)}, brotli ${String(br).padStart(8)}`);

const chromium = process.env.LINKWELL_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              ...(process.env.LINKWELL_CHROMIUM_ARGS || '').split(' ').filter(Boolean)];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = mkdtempSync(join(tmpdir(), 'linkwell-measure-'));
const server = await serve(build);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
const queries = process.argv.slice(2);
if (!queries.length) queries.push('?board=levels/grand_15x15/1.txt', '?lang=en');
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

for (const query of queries) {
  for (const painter of ['webgl', '2d']) {
    const runs = [];
    for (let run = 0; run < 3; ++run) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1080, height: 1920, deviceScaleFactor: 1 });
      let first = null;
      page.on('console', (m) => {
        const f = m.text().match(/First frame presented (\d+)/);
        if (f) first = Number(f[1]);
      });
      await page.goto(`${address}${query}&painter=${painter}&loopback-only`);
      await new Promise((r) => setTimeout(r, 2000));
      const a = await page.evaluate(() => Module.linkwellDrawStats);
      await new Promise((r) => setTimeout(r, 4000));
      const b = await page.evaluate(() => Module.linkwellDrawStats);
      runs.push({ ms: (b.milliseconds - a.milliseconds) / (b.frames - a.frames),
                  fps: (b.frames - a.frames) / 4, quads: b.quads, painter: b.painter, first });
      await page.close();
    }
    console.log(`${query} ${painter}: ${runs[0].quads} quads, drawn by ${runs[0].painter} in ` +
                `${median(runs.map((r) => r.ms)).toFixed(2)} ms a frame at ` +
                `${median(runs.map((r) => r.fps))} frames a second; first frame after ` +
                `${median(runs.map((r) => r.first))} ms`);
  }
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
