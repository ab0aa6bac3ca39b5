// Plays the web build in headless Chromium by touch, as a phone would:
// consent, the daily reward, the menu to beginner level 1, a look at the
// picture, and a reload that keeps the coins. Prints the load time, the frame
// cost and the sizes of what the page downloads.
//
//   node tools/web/web-test.mjs [build/web/app] [--shot FILE]
//
// Chromium is the one on PATH, or CHROMIUM=/path/to/chrome. Exits non-zero
// with one line saying what went wrong.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
const shotAt = args.indexOf('--shot');
const shot = shotAt >= 0 ? args.splice(shotAt, 2)[1] : join(tmpdir(), 'truckgame-web.png');
const folder = resolve(args[0] || join(here, '../../build/web/app'));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no Chromium found: put it on PATH or set CHROMIUM');
}

const log = [];
let failed = null;
function fail(why) {
  failed = why;
  throw new Error(why);
}
function step(text) { console.log('web-test: ' + text); }

async function waitFor(page, what, fn, seconds, ...fnArgs) {
  try {
    return await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 100 }, ...fnArgs);
  } catch {
    fail(`${what} did not happen within ${seconds} s`);
  }
}

// Where the game shows a widget, in CSS pixels; waits until it is on screen.
async function locate(page, address, seconds = 10) {
  const handle = await waitFor(page, `"${address}" on screen`,
    (a) => window.truckgameReady && Module.ccall('truckgame_locate', 'string', ['string'], [a]), seconds, address);
  const [x, y] = (await handle.jsonValue()).split(' ').map(Number);
  return { x, y };
}

async function tap(page, address) {
  const at = await locate(page, address);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

const getInt = (page, key) => page.evaluate((k) => Module.ccall('truckgame_get_int', 'number', ['string', 'number'], [k, -1]), key);
const sceneIs = (page, name, seconds) =>
  waitFor(page, `the scene "${name}"`, (n) => window.truckgameReady && Module.ccall('truckgame_scene', 'string', [], []) === n,
    seconds, name);
const pause = (s) => new Promise((ok) => setTimeout(ok, s * 1000));

// A look at the picture the game just drew: how much of it is not black and
// how many colours it has (a blank or broken frame has one or two).
const lookAtPicture = (page) => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => {
  const c = document.createElement('canvas');
  c.width = 192; c.height = 108;
  const g = c.getContext('2d');
  g.drawImage(Module.canvas, 0, 0, c.width, c.height);
  const px = g.getImageData(0, 0, c.width, c.height).data;
  const colours = new Set();
  let lit = 0;
  for (let i = 0; i < px.length; i += 4) {
    colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
    if (px[i] + px[i + 1] + px[i + 2] > 30) ++lit;
  }
  ok({ colours: colours.size, lit: lit / (px.length / 4) });
})));

async function sizes() {
  const out = {};
  for (const name of ['truckgame.wasm', 'truckgame.js', 'truckgame.data', 'truckgame.html']) {
    const body = readFileSync(join(folder, name));
    out[name] = { raw: statSync(join(folder, name)).size, gzip: gzipSync(body, { level: 6 }).length };
  }
  return out;
}

const server = await serve(folder);
const url = `http://127.0.0.1:${server.address().port}/truckgame.html`;
const profile = mkdtempSync(join(tmpdir(), 'truckgame-chromium-'));
const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', '--mute-audio'];
if (process.getuid?.() === 0) browserArgs.push('--no-sandbox');  // Chromium refuses to start as root otherwise
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: browserArgs, userDataDir: profile });
let code = 0;
try {
  const page = await browser.newPage();
  // A phone on its side: touch only, twice the CSS pixels in the picture.
  await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, isLandscape: true });
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));

  step(`opening ${url}`);
  const t0 = Date.now();
  await page.goto(url);
  await waitFor(page, 'the game starting', () => window.truckgameReady === true, 120);
  const loadSeconds = (Date.now() - t0) / 1000;
  step(`the game runs after ${loadSeconds.toFixed(1)} s`);

  step('consent: allow personalised ads');
  await sceneIs(page, 'Startup', 10);
  await tap(page, 'Startup:Canvas/GDPR_Popup/Dialog/Accept');
  await waitFor(page, 'the consent being stored', () => Module.ccall('truckgame_get_int', 'number', ['string', 'number'], ['SetGDPRonce', 0]) === 1, 5);

  step('the menu and its daily reward');
  await sceneIs(page, 'MenuLiveFinal', 40);
  await tap(page, 'bound:DailyRewardCheck.DailyReward_Claim_Btn_Click');
  await waitFor(page, 'the reward of 100 coins', () => Module.ccall('truckgame_get_int', 'number', ['string', 'number'], ['GameScore', 0]) === 100, 5);

  step('play, the beginner list, level 1, drive');
  await pause(1);
  await tap(page, 'bound:CarCarrierMenu.Play_Click');
  await pause(1);
  await tap(page, 'MenuLiveFinal:Canvas/SelectModePanel/Beginner/Card');
  await pause(1);
  await tap(page, 'MenuLiveFinal:Canvas/BeginnerSelectLevelPanel/Level1/Tile');
  await waitFor(page, 'level 1 being chosen', () => Module.ccall('truckgame_get_int', 'number', ['string', 'number'], ['CurrentLevel', 0]) === 1, 5);
  await pause(2);
  await tap(page, 'bound:CarCarrierMenu.LevelLoad_Click');
  await sceneIs(page, 'BeginnerMode', 40);
  // The menu's clicks opened the sound device; the touches since let it play.
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  step(`sound: ${audio}`);
  if (audio !== 'running') fail(`touching the page did not start the sound (it is "${audio}")`);

  step('the level: its opening skipped, the on-foot start with its stick, two fingers at once');
  const skip = 'Level01:CutScene/DialogueCanvas/SkipBtn';
  const walk = 'BeginnerMode:OnFoot/Character/OnFootControls/WalkStick';
  const first = await waitFor(page, 'the opening or the walk', (a, b) => {
    const at = (x) => Module.ccall('truckgame_locate', 'string', ['string'], [x]);
    return at(a) ? 'skip' : at(b) ? 'walk' : '';
  }, 60, skip, walk);
  if ((await first.jsonValue()) === 'skip') await tap(page, skip);
  const stick = await locate(page, walk, 60);
  await page.evaluate(() => Module.ccall('truckgame_frame_ms', 'number', [], []));
  // One finger pushes the stick up while a second rests elsewhere on the screen.
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const other = { x: 480, y: 60, id: 2 };
  await touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }]);
  await touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }, other]);
  for (let i = 1; i <= 10; ++i) {
    await touch('touchMove', [{ x: stick.x, y: stick.y - 6 * i, id: 1 }, other]);
    await pause(0.05);
  }
  await locate(page, 'BeginnerMode:HUD/OpenDoorBtn', 10);  // the stick walked him to the truck's door
  await touch('touchEnd', [other]);
  await touch('touchEnd', []);
  const frameMs = await page.evaluate(() => Module.ccall('truckgame_frame_ms', 'number', [], []));
  const fps = await page.evaluate(() => new Promise((ok) => {
    let n = 0;
    const t = performance.now();
    const f = () => (++n, performance.now() - t < 2000 ? requestAnimationFrame(f) : ok(n / ((performance.now() - t) / 1000)));
    requestAnimationFrame(f);
  }));
  step(`a frame costs ${frameMs.toFixed(1)} ms in the game; the page shows ${fps.toFixed(1)} frames a second`);

  const picture = await lookAtPicture(page);
  await page.screenshot({ path: shot });
  step(`screenshot ${shot}: ${picture.colours} colours, ${(picture.lit * 100).toFixed(0)} % lit`);
  if (picture.colours < 20 || picture.lit < 0.3) fail('the level\'s picture looks empty');

  step('held upright, the page asks to turn the phone');
  const hint = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
  if ((await hint()) !== 'none') fail('the rotate hint shows in landscape');
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, isLandscape: false });
  if ((await hint()) === 'none') fail('no rotate hint in portrait');
  await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, isLandscape: true });

  step('reload: the coins are kept');
  await pause(2);  // the game saves within a second of a change
  await page.reload();
  await waitFor(page, 'the game starting again', () => window.truckgameReady === true, 120);
  const coins = await getInt(page, 'GameScore');
  if (coins !== 100) fail(`after a reload the coins are ${coins}, not 100`);

  const errors = log.filter((l) => /^(error|pageerror)|Exception/.test(l));
  if (errors.length) fail(`the page logged errors:\n  ${errors.join('\n  ')}`);

  const s = await sizes();
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  for (const [name, v] of Object.entries(s)) step(`${name}: ${kb(v.raw)} (${kb(v.gzip)} gzipped)`);
  step(`passed (load ${loadSeconds.toFixed(1)} s, frame ${frameMs.toFixed(1)} ms)`);
} catch (e) {
  code = 1;
  console.error('web-test: FAILED: ' + (failed || e.message));
  console.error('web-test: the page\'s log:\n  ' + log.slice(-40).join('\n  '));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(code);
