// The web build in a real browser: serves build/web on 127.0.0.1, drives Debian's headless
// Chromium (SwiftShader WebGL2) through the DevTools protocol with touch events as a phone
// sends them, and checks what a player would see:
//   1. the page loads with no console error and draws the splash, the privacy panel and the menu;
//   2. a tap on ACCEPT and on Start begins mission 1 (the analytics level_start event).
// Screenshots go to the output folder (argument 2) for a look.
//   node tests/web/browser_test.mjs build/web build/web-test
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import zlib from 'node:zlib';
import path from 'node:path';
import { connect } from './cdp.mjs';

const root = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || 'build/web-test');
const width = 1280, height = 720;
fs.mkdirSync(out, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html'));
  if (!file.startsWith(root) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const site = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sniper-chromium-'));
const browser = spawn('chromium', [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--remote-debugging-port=0', `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
  '--no-first-run', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe'] });
const wsUrl = await new Promise((resolve, reject) => {
  let text = '';
  browser.stderr.on('data', (d) => {
    text += d;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
    if (m) resolve(m[1]);
  });
  browser.on('exit', () => reject(new Error('chromium exited: ' + text.slice(-500))));
});

let failures = 0;
const fail = (what) => { failures++; console.log('FAIL ' + what); };
const pass = (what) => console.log('ok   ' + what);

const cdpPort = new URL(wsUrl).port;
const targets = await (await fetch(`http://127.0.0.1:${cdpPort}/json/list`)).json();
const page = await connect(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);

const consoleLines = [];
const errors = [];
page.on((method, p) => {
  if (method === 'Runtime.consoleAPICalled') {
    const text = p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
    consoleLines.push(text);
    if (p.type === 'error') errors.push(text);
  } else if (method === 'Runtime.exceptionThrown') {
    errors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text);
  } else if (method === 'Log.entryAdded') {
    const text = `[${p.entry.source} ${p.entry.level}] ${p.entry.text}` + (p.entry.url ? ' ' + p.entry.url : '');
    consoleLines.push(text);
    if (p.entry.level === 'error') errors.push(text);
  }
});
await page.send('Runtime.enable');
await page.send('Log.enable');
await page.send('Page.enable');
await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// A page being replaced may never answer: such a question counts as "not yet".
const evaluate = (expr) => Promise.race([
  page.send('Runtime.evaluate', { expression: expr, returnByValue: true }).then((r) => r.result.value, () => undefined),
  sleep(5000).then(() => undefined)]);
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return true;
    await sleep(100);
  }
  fail(`${what} (not within ${seconds} s)`);
  return false;
}
// A screenshot (what the page shows), kept as a file and returned as 64x36 cells of mean RGB.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    else if (kind === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], src = y * (stride + 1) + 1, row = y * stride;
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? px[row + x - bpp] : 0, b = y ? px[row - stride + x] : 0;
      const c = x >= bpp && y ? px[row - stride + x - bpp] : 0, v = raw[src + x];
      let p = v;
      if (f === 1) p = v + a; else if (f === 2) p = v + b; else if (f === 3) p = v + ((a + b) >> 1);
      else if (f === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c); }
      px[row + x] = p & 255;
    }
  }
  const cells = new Array(64 * 36 * 4).fill(0), counts = new Array(64 * 36).fill(0);
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) {
    const cell = Math.floor(y * 36 / height) * 64 + Math.floor(x * 64 / width), i = y * stride + x * bpp;
    cells[cell * 4] += px[i]; cells[cell * 4 + 1] += px[i + 1]; cells[cell * 4 + 2] += px[i + 2]; counts[cell]++;
  }
  return cells.map((v, i) => (i % 4 === 3 ? 255 : v / Math.max(1, counts[i >> 2])));
}
async function shot(name) {
  const got = await Promise.race([page.send('Page.captureScreenshot', { format: 'png' }).catch(() => null), sleep(10000)]);
  if (!got) return new Array(64 * 36 * 4).fill(0);
  const { data } = got;
  const png = Buffer.from(data, 'base64');
  fs.writeFileSync(path.join(out, name + '.png'), png);
  return decodePng(png);
}
const stats = (px) => {
  let sum = 0, sum2 = 0, n = 0;
  for (let i = 0; i < px.length; i += 4) {
    const l = 0.3 * px[i] + 0.59 * px[i + 1] + 0.11 * px[i + 2];
    sum += l; sum2 += l * l; n++;
  }
  const mean = sum / n;
  return { mean, spread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)) };
};
const region = (px, x0, y0, x1, y1) => {  // mean colour of a part, in 64x36 cells
  const c = [0, 0, 0]; let n = 0;
  for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) {
    const i = (y * 64 + x) * 4; c[0] += px[i]; c[1] += px[i + 1]; c[2] += px[i + 2]; n++;
  }
  return c.map((v) => v / n);
};
async function tap(x, y) {
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  // Held over a few frames: on SwiftShader a frame takes long, and a press and release in one
  // frame are one event the interface sees as no click.
  await sleep(400);
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
const seen = (re) => consoleLines.some((l) => re.test(l));

const started = Date.now();
await page.send('Page.navigate', { url: site + '?seed=1' + (process.env.SNIPER_WEB_QUERY || '') });
// Frames are drawn once the loading bar is gone and the game has set up its canvas.
if (await waitFor('the page loads and starts the game', () => evaluate("document.getElementById('loading').style.display === 'none'"), 60))
  pass(`the page loads and starts the game (${((Date.now() - started) / 1000).toFixed(1)} s)`);
await sleep(1500);
const splash = await shot('1-splash');
const s = stats(splash);
if (s.spread > 8) pass(`the splash is drawn (mean ${s.mean.toFixed(0)}, spread ${s.spread.toFixed(0)})`);
else fail(`the splash is blank (mean ${s.mean.toFixed(0)}, spread ${s.spread.toFixed(0)})`);

// The privacy panel: a light panel in the middle with a green ACCEPT button.
let privacy = null;
await waitFor('the privacy panel is drawn', async () => {
  privacy = await shot('2-privacy');
  const panel = region(privacy, 14, 9, 15, 28), button = region(privacy, 26, 24, 28, 27);
  return panel.every((v) => v > 200) && button[1] > button[0] + 40 && button[1] > button[2] + 40;
}, 30) && pass(`the privacy panel is drawn with its ACCEPT button (${((Date.now() - started) / 1000).toFixed(1)} s after navigation)`);

await tap(640, 510);
let menu = null;
await waitFor('the main menu follows ACCEPT', async () => {
  menu = await shot('3-menu');
  const panel = region(menu, 14, 9, 15, 28);
  // The menu stands over the first mission's scene once that has loaded.
  return !panel.every((v) => v > 200) && stats(menu).mean > 60 && region(menu, 24, 28, 40, 31)[1] > 120;
}, 30) && pass('the main menu is drawn after ACCEPT, over the mission\'s scene');
await sleep(1000);

const start = process.env.SNIPER_WEB_START ? process.env.SNIPER_WEB_START.split(',').map(Number) : [640, 590];
let taps = 0;
const startedMission = await waitFor('a tap on Start begins mission 1 (level_start)', async () => {
  if (seen(/analytics: .*"level_start"/)) return true;
  if (taps < 5) { taps++; await tap(start[0], start[1]); await sleep(3000); }
  return seen(/analytics: .*"level_start"/);
}, 40);
if (startedMission) pass(`a tap on Start begins mission 1 (level_start reported after ${taps} tap(s))`);
await sleep(1000);
await shot('4-mission');
const frameMs = await (await page.send('Runtime.evaluate', { awaitPromise: true, returnByValue: true, expression: `new Promise((done) => {
  let n = 0; const t0 = performance.now();
  const step = () => { if (++n < 30) requestAnimationFrame(step); else done((performance.now() - t0) / 30); };
  requestAnimationFrame(step); })` })).result.value;
console.log(`info frame time in mission 1, ${width}x${height}: ${frameMs.toFixed(1)} ms`);

// Reloaded, the page keeps what was committed: the accepted privacy policy does not ask again.
await sleep(1500);  // a commit's sync to IndexedDB is asynchronous
page.send('Page.reload', {}).catch(() => {});
await sleep(2000);
await waitFor('the reloaded page starts the game', () => evaluate("document.getElementById('loading').style.display === 'none'"), 60);
let asked = false;
const menuAgain = await waitFor('after a reload the menu comes back without the privacy panel', async () => {
  const px = await shot('5-reloaded');
  const panel = region(px, 14, 9, 15, 28);
  if (panel.every((v) => v > 200)) asked = true;
  return stats(px).mean > 60 && region(px, 24, 28, 40, 31)[1] > 120;
}, 40);
if (menuAgain && !asked) pass('after a reload the saved consent holds: straight to the menu');
else if (asked) fail('after a reload the privacy panel asks again: the saved progress was lost');

if (errors.length === 0) pass('no console error');
else fail('console errors:\n  ' + errors.join('\n  '));
fs.writeFileSync(path.join(out, 'console.log'), consoleLines.join('\n') + '\n');

page.close();
const exited = new Promise((r) => browser.once('exit', r));
browser.kill();
await exited;
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
