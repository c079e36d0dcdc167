// Plays the browser build (build/web/) in a headless Chromium as a player would: taps through
// the welcome (one click of the mouse too), fires and flies one flight with taps, reads its distance from the page, reloads
// and finds the saves kept; then plays the golden replay in the page and compares its hash
// with the desktop's. Run by web/test/run.sh.
//
//   node web/test/browser_test.js --web build/web --replay tests/data/golden_flight.replay \
//        [--desktop-hash HASH] [--shots DIR]
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const webDir = path.resolve(args.web || 'build/web');
const replayFile = path.resolve(args.replay || 'tests/data/golden_flight.replay');
const shots = args.shots ? path.resolve(args.shots) : null;

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures += 1;
  return ok;
}

// The page's files, and the replay under /replays/.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = url.pathname === '/replays/game.replay' ? replayFile
      : path.join(webDir, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(webDir) && file !== replayFile) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (Debian package: chromium)');
}

// Waits, by the page's own clock, until the page's status says so.
async function until(page, what, test, arg, timeoutMs) {
  try {
    await page.waitForFunction(test, { timeout: timeoutMs || 60000, polling: 100 }, arg);
    return true;
  } catch (e) {
    check(false, what + ' (gave up waiting; the page shows ' +
      JSON.stringify(await page.evaluate(() => Object.assign({}, document.body.dataset))) + ')');
    return false;
  }
}
const status = (page) => page.evaluate(() => Object.assign({}, document.body.dataset));
const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  const step = (left) => (left <= 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
  step(count);
}), n);
async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function playAFlight(page) {
  await until(page, 'the game starts', () => document.body.dataset.scene === 'GameScene');
  await frames(page, 60);
  await shot(page, 'web-welcome.png');
  const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  // (Headless Chromium lets sound start without a gesture, so the wait before it is not seen here.)
  // The welcome card's "Let's fly!" button, tapped with a finger.
  await page.touchscreen.tap(640, 595);
  await frames(page, 60);
  check((await sound()) === 'running', 'the sound starts at the first tap: ' + (await sound()));
  await shot(page, 'web-menu.png');
  // The menu's "Play!", clicked with the mouse as on a desktop.
  await page.mouse.click(1000, 272);
  await frames(page, 90);
  await shot(page, 'web-cannon.png');
  // Two taps fix the barrel's angle and the shot's power; then taps flap until the chicken lands.
  await page.touchscreen.tap(640, 360);
  await frames(page, 40);
  await page.touchscreen.tap(640, 360);
  let shotTaken = false;
  // A card that opens on the way (the ice-cream van's guide) closes with Enter, as on a desktop.
  for (let i = 0; i < 600 && (await status(page)).flights === '0'; i++) {
    await frames(page, 12);
    await page.touchscreen.tap(640, 360);
    await page.keyboard.press('Enter');
    if (i === 20 && !shotTaken) {
      shotTaken = true;
      await shot(page, 'web-flight.png');
      // For the reader only: speed is measured, never tested.
      console.log('     the flight draws at ' + (await status(page)).fps + ' frames a second');
    }
  }
  const after = await status(page);
  check(after.flights === '1', 'one flight ended');
  check(Number(after.distance) > 0, 'the page shows the flight\'s distance: ' + after.distance + ' m');
  check((await page.title()).includes(after.distance), 'the page title shows it: ' + (await page.title()));
  return Number(after.distance);
}

async function savesSurviveAReload(page, distance) {
  // The results are saved when the flight ends; the page copies them to IndexedDB.
  await until(page, 'the flight is saved', (d) => {
    const saved = JSON.parse(window.vortelanSaveShow());
    return saved.datos && Math.abs(saved.datos.mejorVuelo - d) < 0.1;
  }, distance);
  await until(page, 'the saves are copied to the browser\'s storage', () => document.body.dataset.synced === 'yes');
  const before = await page.evaluate(() => window.vortelanSaveShow());
  const saved = JSON.parse(before);
  check(saved.datos && Math.abs(saved.datos.mejorVuelo - distance) < 0.1,
    'the save keeps the flight as the best one: ' + (saved.datos && saved.datos.mejorVuelo));
  await shot(page, 'web-results.png');
  await page.reload();
  await until(page, 'the game starts again', () => document.body.dataset.scene === 'GameScene');
  const after = await page.evaluate(() => window.vortelanSaveShow());
  check(after === before, 'after a reload the saves read the same');
  // The backup links: the saves as JSON, and each save file.
  await page.click('#saves');
  const links = await page.evaluate(() => [...document.querySelectorAll('#backups a')].map((a) => a.textContent));
  check(links[0] === 'vortelan-saves.json' && links.includes('datos.dat'), 'the page offers the saves to download: ' + links.join(', '));
  await frames(page, 60);
  await shot(page, 'web-reloaded.png');
}

// The canvas fills the page at any size, the game's picture letterboxed in it at 16:9.
async function fillsEveryViewport(browser, port) {
  const sizes = [
    { name: 'desktop', width: 1280, height: 720, deviceScaleFactor: 1 },
    { name: 'phone-portrait', width: 390, height: 844, deviceScaleFactor: 2, isMobile: true },
    { name: 'phone-landscape', width: 844, height: 390, deviceScaleFactor: 2, isMobile: true },
  ];
  for (const size of sizes) {
    const page = await browser.newPage();
    await page.setViewport(Object.assign({ hasTouch: true }, size));
    await page.goto(`http://127.0.0.1:${port}/`);
    await until(page, 'the game starts at ' + size.name + ' size', () => document.body.dataset.scene === 'GameScene');
    await frames(page, 60);
    const canvas = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { width: r.width, height: r.height, pixels: Module.canvas.width };
    });
    check(canvas.width === size.width && canvas.height === size.height &&
      canvas.pixels === size.width * size.deviceScaleFactor,
    `at ${size.name} size the canvas fills the page (${canvas.width}x${canvas.height}, ${canvas.pixels} pixels wide)`);
    await shot(page, `web-${size.name}.png`);
    if (size.name === 'desktop') {
      await page.click('#fullscreen');
      await until(page, 'the page goes full screen on request', () => document.fullscreenElement !== null);
      await page.click('#fullscreen');
      await until(page, 'and back', () => document.fullscreenElement === null);
    }
    await page.close();
  }
}

async function replayMatchesTheDesktop(browser, port) {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${port}/?replay=/replays/game.replay`);
  await until(page, 'the replay plays to its end', () => document.body.dataset.exit !== undefined, null, 180000);
  const output = await page.evaluate(() => window.vortelanOutput.join('\n'));
  const match = output.match(/trajectory hash ([0-9a-f]{16}) over (\d+) fixed steps/);
  check(match !== null, 'the replay reports its hash');
  if (match && args['desktop-hash']) {
    check(match[1] === args['desktop-hash'], `the page's hash ${match[1]} is the desktop's ${args['desktop-hash']}`);
  }
  check(/The replay matches the recording\./.test(output), 'the replay matches its recording');
  check((await status(page)).exit === '0', 'the replay ends with exit code 0');
  await page.close();
}

async function main() {
  const server = await serve();
  const port = server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vortelan-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args: flags,
    defaultViewport: { width: 1280, height: 720, hasTouch: true },
  });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`http://127.0.0.1:${port}/`);
    const distance = await playAFlight(page);
    await savesSurviveAReload(page, distance);
    check(errors.length === 0, 'the page raised no error' + (errors.length ? ': ' + errors.join('; ') : ''));
    await page.close();
    await fillsEveryViewport(browser, port);
    await replayMatchesTheDesktop(browser, port);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures === 0 ? 'The browser test passed.' : `The browser test failed (${failures} checks).`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); process.exit(1); });
