// The web build in a real browser: headless Chromium through puppeteer-core.
//
//   node tests/web/browser_test.mjs [site folder]     (default build-web/site)
//
// Loads the page on a fresh profile, waits for the boot marks through the page's hook, taps the
// spin button and sees the run move on in the save the game writes, checks the audio resume
// hook ran for the spin's sound and the music delegation line was logged once, takes a
// screenshot that must not be blank, hides the tab (the game pauses and saves), reloads and
// finds the same run, and asks twice for the
// advert reward on one day. Prints the boot time and the game's mean frame time on the idle
// battle page (a figure to compare builds by, not a check), and exits non-zero on a failure.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web/site'));
const screenshotPath = path.join(root, 'build-web/browser_test.png');
const DELEGATION_LINE = '[OrvaneMini] BGM delegated to WeChat native audio; WAV SFX use WebAudio';
// The spin button's centre in the 720 x 1280 view; the test's viewport is the view itself.
const SPIN_BUTTON = { x: 360, y: 1192 };
// The first-play card's confirm button: the card sits in the upper half for the spin button
// (step 1) and in the lower half for a monster (steps 2 to 4).
const TUTORIAL_CONFIRM = { upper: { x: 360, y: 384 }, lower: { x: 360, y: 954 } };
const TIMEOUT_MS = 60000;
// The idle stretch the frame time is measured over, after the first-play card has gone.
const IDLE_SETTLE_MS = 1000;
const IDLE_MEASURE_MS = 3000;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'}  ${what}`);
  if (!ok) failures += 1;
  return ok;
}

// The save document the game wrote into its folder (null while there is none) and the number of
// saves the game had made by then, read in one go.
async function readSaveAndGeneration(page) {
  return page.evaluate(() => {
    const find = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const full = dir + '/' + name;
        if (FS.isDir(FS.stat(full).mode)) {
          const found = find(full);
          if (found) return found;
        } else if (name === 'orvane_mini.save') {
          return full;
        }
      }
      return null;
    };
    const file = find('/libsdl');
    return {
      save: file ? JSON.parse(FS.readFile(file, { encoding: 'utf8' })) : null,
      generation: Module.orvaneSaveGeneration,
    };
  });
}

async function readSave(page) {
  return (await readSaveAndGeneration(page)).save;
}

// Waits until IndexedDB holds every save up to `generation`; false on a timeout.
async function waitForPersisted(page, generation) {
  return page.waitForFunction((wanted) => Module.orvanePersistedGeneration >= wanted, { timeout: TIMEOUT_MS }, generation)
    .then(() => true, () => false);
}

async function waitForBoot(page, logs) {
  const start = Date.now();
  await page.waitForFunction(() => window.GameGlobal && GameGlobal.bootMarks.includes('first_frame'), {
    timeout: TIMEOUT_MS,
  });
  const marks = await page.evaluate(() => ({ marks: GameGlobal.bootMarks, times: GameGlobal.bootMarkTimes }));
  check(marks.marks.join(',') === 'engine_ready,first_frame', `boot marks in order: ${marks.marks.join(', ')}`);
  console.log(`      boot to first drawn frame: ${Math.round(marks.times.first_frame)} ms after navigation ` +
              `(${Date.now() - start} ms seen by the test)`);
  check(logs.filter((line) => line === DELEGATION_LINE).length === 1, 'music delegation line logged once');
}

// Waits until `predicate(save)` holds for the save on disk and that save reached IndexedDB;
// null on a timeout.
async function waitForSave(page, predicate) {
  const deadline = Date.now() + TIMEOUT_MS;
  while (Date.now() < deadline) {
    const { save, generation } = await readSaveAndGeneration(page);
    if (save && predicate(save)) return (await waitForPersisted(page, generation)) ? save : null;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return null;
}

// A new player meets a first-play card at stages 1 to 4 (step = stage) until it is confirmed;
// the save tells whether one is up. Confirms it by touch and waits for the save that records it.
async function confirmTutorialCard(page) {
  const save = await readSave(page);
  if (!save || !save.run_state) return true;
  const step = save.run_state.stage_number;
  const seen = save.tutorial_seen_steps || [];
  if (step < 1 || step > 4 || seen.includes(step)) return true;
  await new Promise((resolve) => setTimeout(resolve, 600));  // the card has grown in
  const at = step === 1 ? TUTORIAL_CONFIRM.upper : TUTORIAL_CONFIRM.lower;
  await page.touchscreen.tap(at.x, at.y);
  return (await waitForSave(page, (s) => (s.tutorial_seen_steps || []).includes(step))) !== null;
}

// The game's own time per frame (inside SceneTree::frame, as the App adds it up) while the page
// idles for `ms` of animation frames, and the frames per second the browser gave meanwhile.
async function idleFrameTiming(page, ms) {
  return page.evaluate((duration) => new Promise((resolve) => {
    let animationFrames = 0;
    let start = 0;
    const tick = (now) => {
      if (!start) {
        start = now;
        Module._orvane_frame_timing_reset();
      } else {
        animationFrames += 1;
      }
      if (start && now - start >= duration) {
        // Builds that cannot tell a presented frame from a kept one have no count of them.
        const presented = typeof Module._orvane_frame_timing_presented === 'function'
          ? Module._orvane_frame_timing_presented() : null;
        resolve({ seconds: Module._orvane_frame_timing_seconds(), frames: Module._orvane_frame_timing_frames(),
                  presented, animationFrames, elapsed: now - start });
        return;
      }
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), ms);
}

// Distinct colours in a PNG, counted by the browser itself on a sample of pixels.
async function distinctColours(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no web build at ${site} (run web/build.sh)`);
  const { server, url } = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-web-profile-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 720, height: 1280, hasTouch: true, isMobile: true });
    let logs = [];
    page.on('console', (message) => logs.push(message.text()));
    page.on('pageerror', (error) => check(false, `page error: ${error.message}`));

    // First start: a fresh profile has no save.
    await page.goto(url);
    await waitForBoot(page, logs);
    const firstSave = await waitForSave(page, () => true);
    check(firstSave !== null, 'the first start wrote a save');
    const spinsBefore = firstSave ? firstSave.run_state.spin_count : 0;
    // The first-play card's sound is the first effect: it asks the page to resume audio first.
    const resumesAtBoot = await page.evaluate(() => GameGlobal.audioResumes);
    check(resumesAtBoot.length >= 1 && resumesAtBoot.every((tag) => tag === 'sfx'),
          `the first card's sound resumed the audio (${resumesAtBoot.join(', ')})`);
    check(await confirmTutorialCard(page), 'the first-play card was confirmed and saved');

    // The idle battle page: no input while the card's exit has played out, then the frame time.
    await new Promise((resolve) => setTimeout(resolve, IDLE_SETTLE_MS));
    const idle = await idleFrameTiming(page, IDLE_MEASURE_MS);
    const meanMs = idle.frames > 0 ? (1000 * idle.seconds) / idle.frames : NaN;
    const presented = idle.presented === null ? '' : `, ${idle.presented} presented`;
    console.log(`      idle battle page: mean frame ${meanMs.toFixed(3)} ms over ${idle.frames} frames${presented} ` +
                `(${(1000 * idle.animationFrames / idle.elapsed).toFixed(1)} animation frames/s from the browser)`);

    // A tap on the spin button: the run moves on, and the spin's sound asked the page to resume.
    const resumesBefore = await page.evaluate(() => GameGlobal.audioResumes.length);
    await page.touchscreen.tap(SPIN_BUTTON.x, SPIN_BUTTON.y);
    const spunSave = await waitForSave(page, (save) => save.run_state.spin_count > spinsBefore);
    check(spunSave !== null, `the tap spun the reels (spin_count ${spinsBefore} -> ${spunSave && spunSave.run_state.spin_count}) and the save reached IndexedDB`);
    const resumes = await page.evaluate(() => GameGlobal.audioResumes);
    check(resumes.length > resumesBefore && resumes.every((tag) => tag === 'sfx'), `audio resume hook called for the sound effect (${resumes.join(', ')})`);
    const music = await page.waitForFunction(() => GameGlobal.musicPlaying, { timeout: 10000 }).then(() => true, () => false);
    check(music, 'the page plays the music after the first touch');

    // A mouse click works as a tap does, once per click. The tap's spin plays back first: while
    // it plays (reels 1.17 s, a show up to 1 s, the hits, a drop batch 1.2 s, a walk) the game
    // takes no second spin.
    await new Promise((resolve) => setTimeout(resolve, 6000));
    check(await confirmTutorialCard(page), 'a card for the new stage, if any, was confirmed');
    const spinsAfterTap = spunSave ? spunSave.run_state.spin_count : 0;
    await page.mouse.click(SPIN_BUTTON.x, SPIN_BUTTON.y);
    const clickedSave = await waitForSave(page, (save) => save.run_state.spin_count > spinsAfterTap);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const afterClick = await readSave(page);
    check(clickedSave !== null && afterClick.run_state.spin_count === spinsAfterTap + 1,
          `a mouse click spun once (spin_count ${spinsAfterTap} -> ${afterClick && afterClick.run_state.spin_count})`);

    // What the player sees.
    await new Promise((resolve) => setTimeout(resolve, 800));
    const png = await page.screenshot({ path: screenshotPath });
    const colours = await distinctColours(page, png);
    check(colours > 50, `screenshot is not blank (${colours} colours sampled; ${screenshotPath})`);

    // A hidden tab gets no frames: the game pauses (and saves) the moment the page hides, so the
    // time away counts as offline time.
    const savesBeforeHide = await page.evaluate(() => Module.orvaneSaveGeneration);
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await page.waitForFunction(
      (before) => document.visibilityState === 'hidden' && Module.orvaneSaveGeneration > before,
      { timeout: 10000 }, savesBeforeHide).then(() => true, () => false);
    const hiddenSaves = await page.evaluate(() => Module.orvaneSaveGeneration);
    check(hidden && (await waitForPersisted(page, hiddenSaves)), 'hiding the page paused the game and saved it');
    await other.close();
    await page.bringToFront();

    // A reload keeps the run: the same spin count comes back from IndexedDB.
    logs = [];
    await page.reload();
    await waitForBoot(page, logs);
    const reloaded = await readSave(page);
    const savedSpins = afterClick ? afterClick.run_state.spin_count : -1;
    check(reloaded !== null && reloaded.run_state.spin_count === savedSpins,
          `after the reload the saved run is back (spin_count ${reloaded && reloaded.run_state.spin_count})`);

    // The advert reward: one core on a day, however often the host asks.
    const coresBefore = reloaded ? reloaded.equipment.inverse_time_cores : 0;
    const answers = await page.evaluate(() => [GameGlobal.grant_rewarded_ad_inverse_time_core(),
                                               GameGlobal.grant_rewarded_ad_inverse_time_core()]);
    check(answers[0] === true && answers[1] === false, `advert reward granted once in two calls (${answers.join(', ')})`);
    const rewarded = await waitForSave(page, (save) => save.equipment.inverse_time_cores === coresBefore + 1);
    check(rewarded !== null, `one inverse time core saved (${coresBefore} -> ${rewarded && rewarded.equipment.inverse_time_cores})`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(
  () => {
    if (failures) {
      console.error(`browser test: ${failures} check(s) failed`);
      process.exit(1);
    }
    console.log('browser test: all checks passed');
  },
  (error) => {
    console.error(`browser test: ${error.stack || error}`);
    process.exit(1);
  });
