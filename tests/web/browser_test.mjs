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
const evaluate = async (expr) => (await page.send('Runtime.evaluate', { expression: expr, returnByValue: true })).result.value;
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return true;
    await sleep(100);
  }
  fail(`${what} (not within ${seconds} s)`);
  return false;
}
// The canvas's pixels as RGBA, read back through a 2D canvas in the page.
async function shot(name) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(out, name + '.png'), Buffer.from(data, 'base64'));
  return evaluate(`(() => {
    const c = document.getElementById('canvas');
    const t = document.createElement('canvas'); t.width = 64; t.height = 36;
    const g = t.getContext('2d'); g.drawImage(c, 0, 0, 64, 36);
    return Array.from(g.getImageData(0, 0, 64, 36).data);
  })()`);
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
  await sleep(80);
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
  const panel = region(privacy, 24, 6, 40, 10), button = region(privacy, 28, 26, 36, 29);
  return panel.every((v) => v > 200) && button[1] > button[0] + 40 && button[1] > button[2] + 40;
}, 30) && pass('the privacy panel is drawn with its ACCEPT button');

await tap(640, 510);
let menu = null;
await waitFor('the main menu follows ACCEPT', async () => {
  menu = await shot('3-menu');
  const panel = region(menu, 24, 6, 40, 10);
  return !panel.every((v) => v > 200) && stats(menu).spread > 8;
}, 20) && pass('the main menu is drawn after ACCEPT');
await sleep(2000);
menu = await shot('3-menu');

const start = process.env.SNIPER_WEB_START ? process.env.SNIPER_WEB_START.split(',').map(Number) : [640, 620];
await tap(start[0], start[1]);
if (await waitFor('a tap on Start begins mission 1 (level_start)', () => seen(/analytics: .*"level_start"/), 30))
  pass('a tap on Start begins mission 1 (level_start reported)');
await sleep(1000);
await shot('4-mission');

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
