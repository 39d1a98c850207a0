// Plays the browser build in Debian's chromium, as a player would: loads the page from a local
// server, clicks to start, plays the teaching pack's first level by holding keys, checks the
// solved message, the level's picture against stackwit-shot's and the saves kept across a reload,
// also across a reload in the middle of a write.
// Usage: node play-in-browser.mjs BUILD_WEB_DIR SHOT_TOOL GAME_DIR OUT_DIR
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { extname, join } from 'node:path';

const [webDir, shotTool, gameDir, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const failures = [];
const fail = (message) => { failures.push(message); console.log('FAIL: ' + message); };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const name = request.url == '/' ? 'index.html' : request.url.slice(1).split('?')[0];
  const path = join(webDir, name);
  if (name.includes('..') || !existsSync(path)) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
  response.end(readFileSync(path));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

// The picture stackwit-shot renders of a level at its start, as PNG bytes.
function shotOf(level) {
  const file = join(outDir, 'pc-' + level.replace(/\W/g, '-') + '.png');
  execFileSync(shotTool, ['--level', join(gameDir, 'levelpacks', level), file],
    { cwd: gameDir, env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
  return readFileSync(file);
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage({ viewport: { width: 700, height: 520 } });
page.on('pageerror', (error) => fail('page error: ' + error.message + ' ' + error.stack));
page.on('console', (message) => { if (process.env.STACKWIT_WEB_LOG) console.log('page: ' + message.text()); });

// A press shorter than a frame is lost: each key is held about 120 ms, then let go.
async function press(key, after = 300) {
  await page.keyboard.down(key);
  await page.waitForTimeout(120);
  await page.keyboard.up(key);
  await page.waitForTimeout(after);
}

async function start(label) {
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById('card').textContent == 'Click to start', null,
    { timeout: 60000 });
  const clicked = await page.evaluate(() => performance.now());
  await page.click('#card');
  await page.waitForFunction(() => Module.frames > 0, null, { timeout: 10000 });
  const first = await page.evaluate(() => Module.firstFrameAt - Module.startedAt);
  console.log(`${label}: first frame ${first.toFixed(0)} ms after the click`);
  void clicked;
}

// The share of the canvas's pixels within tolerance of the PNG's, each channel compared.
async function sameAsPicture(png, name) {
  await page.screenshot({ path: join(outDir, name + '.png') });
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const reference = document.createElement('canvas');
    reference.width = 320;
    reference.height = 240;
    const context = reference.getContext('2d');
    context.drawImage(image, 0, 0);
    const expected = context.getImageData(0, 0, 320, 240).data;
    const actual = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 320, 240).data;
    let close = 0;
    for (let i = 0; i < expected.length; i += 4) {
      if (Math.abs(expected[i] - actual[i]) <= 8 && Math.abs(expected[i + 1] - actual[i + 1]) <= 8
          && Math.abs(expected[i + 2] - actual[i + 2]) <= 8)
        close++;
    }
    return close / (320 * 240);
  }, png.toString('base64'));
}

// How many pixels of the dialog box's area changed against an earlier picture of the canvas.
async function canvasPixels() {
  return page.evaluate(() => Array.from(document.getElementById('canvas').getContext('2d').getImageData(0, 0, 320, 240).data));
}

function changedInBox(before, after) {
  let changed = 0;
  for (let y = 80; y <= 160; y++)
    for (let x = 60; x <= 260; x++) {
      const i = (y * 320 + x) * 4;
      if (before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2]) changed++;
    }
  return changed / (201 * 81);
}

async function fileInGame(name) {
  return page.evaluate((path) => { try { return Array.from(FS.readFile(path)); } catch (e) { return null; } }, '/game/' + name);
}

try {
  await start('first load');
  await press('Control', 800);   // skip the intro
  await press('Control', 1000);  // play the selected pack: the stage select
  await press('Control', 1500);  // level 1: a new player sees the key legend first
  await press('Enter', 1200);    // close the legend
  const level1 = await sameAsPicture(shotOf('Green_Hills/level1.lev'), 'level1');
  console.log(`level 1: ${(level1 * 100).toFixed(2)} % of the pixels as stackwit-shot draws them`);
  if (level1 < 0.99) fail('the first level does not look as stackwit-shot draws it');
  const walking = await canvasPixels();
  for (let cell = 0; cell < 10; cell++) await press('ArrowRight', 160);
  await page.waitForTimeout(1500);
  const solved = await canvasPixels();
  await page.screenshot({ path: join(outDir, 'solved.png') });
  if (changedInBox(walking, solved) < 0.5) fail('no solved message after walking to the door');
  await press('Control', 1000);  // continue: back to the stage select
  await page.waitForFunction(() => !Module.storageFlushing(), null, { timeout: 10000 });
  const progress = await fileInGame('Green_Hills.dat');
  if (!progress) fail('the progress of the teaching pack was not written');

  await page.reload();
  await start('after a reload');
  const kept = await fileInGame('Green_Hills.dat');
  if (!kept || JSON.stringify(kept) != JSON.stringify(progress)) fail('the progress did not survive the reload');
  if (!(await fileInGame('settings.dat'))) fail('the settings did not survive the reload');
  if (!(await fileInGame('legend.txt'))) fail('the seen key legend did not survive the reload');
  await press('Control', 800);   // skip the intro
  await press('Control', 1000);  // the stage select, open on the last level unlocked
  await press('Control', 1500);  // play it: level 2, and the legend was seen before the reload
  const level2 = await sameAsPicture(shotOf('Green_Hills/level2.lev'), 'level2-after-reload');
  console.log(`level 2 after the reload: ${(level2 * 100).toFixed(2)} % of the pixels as stackwit-shot draws them`);
  if (level2 < 0.99) fail('level 2 is not open after the reload, or does not look as stackwit-shot draws it');
  const cost = await page.evaluate(() => [Module.frameMilliseconds / Module.framesRun, Module.framesRun]);
  console.log(`the game's own time per frame: ${cost[0].toFixed(2)} ms over ${cost[1]} frames`);

  // A reload while a write is on its way to the storage: back to the stage select, which saves
  // the settings, and the page reloaded at once. What was stored before stays, whole.
  const settings = await fileInGame('settings.dat');
  await press('Escape', 0);
  await page.reload();
  await start('after a reload during a write');
  const progressAfter = await fileInGame('Green_Hills.dat');
  if (!progressAfter || JSON.stringify(progressAfter) != JSON.stringify(progress))
    fail('the progress stored before a write was lost by a reload during the write');
  const settingsAfter = await fileInGame('settings.dat');
  if (!settingsAfter || !settings || settingsAfter.length != settings.length)
    fail('a reload during a write left the settings missing or cut');
} catch (error) {
  fail(String(error && error.stack || error));
}
await browser.close();
server.close();
writeFileSync(join(outDir, 'result.txt'), failures.length ? failures.join('\n') + '\n' : 'passed\n');
console.log(failures.length ? `${failures.length} failed` : 'browser play passed');
process.exit(failures.length ? 1 : 0);
