// The browser build in headless Chromium (WebGL on the software rasteriser), played as a player
// plays it: taps and swipes on the canvas, the back key, reloads and a second tab.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {browserMissing, Game, newContext, startBrowser} from './support.mjs';

const missing = browserMissing();
if (missing) console.log(`# the page tests are skipped: ${missing}`);

describe('the game in a page', {skip: missing || false}, () => {
  let chrome;
  before(async () => {
    chrome = await startBrowser();
  });
  after(async () => {
    await chrome?.close();
  });

  test('loads behind a progress bar and draws the main menu', async () => {
    const context = await newContext(chrome.browser);
    const page = await context.newPage();
    await page.goto(chrome.url);
    assert.equal(await page.locator('#progress').count(), 1);
    const game = new Game(page);
    await game.firstFrame();
    assert.ok(await page.locator('#loading').isHidden(), 'the loading screen is gone');
    const state = await game.state();
    assert.equal(state.scene, 'menu');
    assert.equal(state.coins, 50, 'a first run has the first-run coins');
    const pixels = await game.canvasPixels();
    assert.ok(pixels.colours > 200, `the menu is drawn (${pixels.colours} colours)`);
    assert.ok(pixels.darkShare < 0.2, `the canvas is not blank (${(100 * pixels.darkShare).toFixed(1)} % dark)`);
    await context.close();
  });

  test('taps on Play and on a level open it and a touch swap scores', async () => {
    const context = await newContext(chrome.browser);
    const game = await Game.open(context, chrome.url, '?seed=1');
    await game.playLevel(1);
    const swap = await game.waitForSwap();
    const before = (await game.state()).dump;
    assert.equal(before.score, 0);
    await game.swipe(swap.from, swap.to);
    const after = await game.waitForState((s) => s.dump && s.dump.score > 0, 'the score of the swap');
    assert.equal(after.dump.moves_used, 1);
    await context.close();
  });

  test('the pause button and the back key pause the level, Resume goes on', async () => {
    const kPause = 4003;
    const kResume = 50019;
    const context = await newContext(chrome.browser);
    // A level without a tutorial: a lesson may forbid pausing.
    const game = await Game.open(context, chrome.url, '?level=6&seed=2');
    await game.waitForState((s) => s.scene === 'level' && s.level === 6, 'level 6 from the query');
    const swap = await game.waitForSwap();
    await game.click(await game.locate('btn_paused'));
    await game.waitForState((s) => s.over.includes(kPause), 'the pause screen');
    await game.tap(await game.locate('tag:' + kResume));
    await game.waitForState((s) => s.over.length === 0, 'the pause screen to close');
    await game.page.keyboard.press('Escape');
    await game.waitForState((s) => s.over.includes(kPause), 'the pause screen from the back key');
    await game.tap(await game.locate('tag:' + kResume));
    await game.waitForState((s) => s.over.length === 0, 'the pause screen to close again');
    await game.swipe(swap.from, swap.to);
    await game.waitForState((s) => s.dump.moves_used === 1, 'a swap after resuming');
    await context.close();
  });

  test('a hidden tab pauses the game and its music; coming back resumes them', async () => {
    const context = await newContext(chrome.browser);
    const game = await Game.open(context, chrome.url, '?level=8&seed=3');
    await game.waitForSwap();
    const playing = await game.waitForState((s) => s.musicPlaying && s.mixedSeconds > 0.2, 'music being mixed');
    assert.equal(playing.animating, true);
    const setHidden = (hidden) => game.page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (value ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hidden = await game.waitForState((s) => !s.animating, 'the game to stand still');
    assert.equal(hidden.musicPlaying, false, 'the music pauses');
    await game.page.waitForTimeout(500);
    assert.equal((await game.state()).dump.frame, hidden.dump.frame, 'no frame runs while hidden');
    await setHidden(false);
    const back = await game.waitForState((s) => s.animating && s.dump.frame > hidden.dump.frame, 'the game to go on');
    assert.equal(back.musicPlaying, true, 'the music resumes');
    await context.close();
  });

  test('a won level and the coins survive a reload', async () => {
    const context = await newContext(chrome.browser);
    const game = await Game.open(context, chrome.url, '?seed=1');
    await game.playLevel(1);
    await game.waitForSwap();
    const won = await game.playUntil((s) => s.unlocked >= 1, 120000);
    await game.saved();
    await game.reload();
    const reloaded = await game.state();
    assert.equal(reloaded.scene, 'menu');
    assert.equal(reloaded.unlocked, won.unlocked);
    assert.equal(reloaded.coins, won.coins);
    await game.playLevel(2);
    await context.close();
  });

  test('a second tab reads the save but cannot overwrite what the first keeps', async () => {
    const context = await newContext(chrome.browser);
    const first = await Game.open(context, chrome.url);
    const second = await Game.open(context, chrome.url);
    assert.match(await second.page.locator('#notice').innerText(), /another tab/);
    assert.ok(second.logs.some((line) => line.includes('progress made in this tab is not kept')));
    // The second tab switches the music off, the first the sound; only the first's is kept.
    await second.tap(await second.locate('CheckBox_music'));
    await second.waitForState((s) => s.music === false, 'music off in the second tab');
    await first.tap(await first.locate('CheckBox_sound'));
    await first.waitForState((s) => s.sound === false, 'sound off in the first tab');
    await first.saved();
    await second.page.close();
    await first.reload();
    const kept = await first.state();
    assert.equal(kept.sound, false, "the first tab's change is kept");
    assert.equal(kept.music, true, "the second tab's is not");
    await context.close();
  });

  test('records in IndexedDB that are no saved file are set aside and the save beside them is kept', async () => {
    const context = await newContext(chrome.browser);
    const game = await Game.open(context, chrome.url);
    await game.tap(await game.locate('CheckBox_sound'));
    await game.waitForState((s) => s.sound === false, 'sound off');
    await game.saved();
    await game.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('cookmatch', 1);
      open.onsuccess = () => {
        const transaction = open.result.transaction('files', 'readwrite');
        const store = transaction.objectStore('files');
        store.put({bytes: 42}, 'journal.bin');
        store.put({bytes: new Uint8Array([1, 2, 3]), savedAt: 0}, '../outside.sqlite3');
        transaction.oncomplete = () => { open.result.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
      open.onerror = () => reject(open.error);
    }));
    await game.reload();
    const state = await game.state();
    assert.equal(state.sound, false, 'the save is read');
    assert.equal(state.coins, 50);
    await game.saved();
    assert.ok(game.logs.some((line) => line.includes('"journal.bin": it is not a saved file; kept as')), game.logs.join('\n'));
    assert.ok(game.logs.some((line) => line.includes('"../outside.sqlite3": its name is not a file name; kept as')),
              game.logs.join('\n'));
    const names = await game.page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('cookmatch', 1);
      open.onsuccess = () => {
        const keys = open.result.transaction('files').objectStore('files').getAllKeys();
        keys.onsuccess = () => resolve(keys.result);
      };
    }));
    assert.ok(names.includes('store.sqlite3'), names.join(', '));
    assert.ok(!names.includes('journal.bin') && !names.includes('../outside.sqlite3'), names.join(', '));
    assert.ok(names.some((name) => /^journal\.bin\.damaged-/.test(name)), names.join(', '));
    assert.ok(names.some((name) => /^\.\._outside\.sqlite3\.damaged-/.test(name)), names.join(', '));
    await context.close();
  });

  test('a damaged save in IndexedDB is set aside and the game starts afresh', async () => {
    const context = await newContext(chrome.browser);
    const game = await Game.open(context, chrome.url);
    await game.saved();
    // The save's record holds something that is not a database; another record is no file at all.
    await game.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('cookmatch', 1);
      open.onsuccess = () => {
        const transaction = open.result.transaction('files', 'readwrite');
        const store = transaction.objectStore('files');
        store.put({bytes: new TextEncoder().encode('not a database, but the save of a broken disk'), savedAt: 0},
                  'store.sqlite3');
        store.put('a text, not a file', 'notes.txt');
        transaction.oncomplete = () => { open.result.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
      open.onerror = () => reject(open.error);
    }));
    await game.reload();
    const state = await game.state();
    assert.equal(state.scene, 'menu');
    assert.equal(state.coins, 50, 'the game starts with the first-run defaults');
    await game.saved();
    assert.ok(game.logs.some((line) => /store\.sqlite3: the saved data cannot be read .*kept as .*damaged-/.test(line)),
              game.logs.join('\n'));
    assert.ok(game.logs.some((line) => line.includes('"notes.txt": it is not a saved file; kept as')));
    const names = await game.page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('cookmatch', 1);
      open.onsuccess = () => {
        const keys = open.result.transaction('files').objectStore('files').getAllKeys();
        keys.onsuccess = () => resolve(keys.result);
      };
    }));
    assert.ok(names.includes('store.sqlite3'), names.join(', '));
    assert.ok(names.some((name) => /^store\.sqlite3\.damaged-/.test(name)), 'the damaged save is kept: ' + names.join(', '));
    assert.ok(names.some((name) => /^notes\.txt\.damaged-/.test(name)), names.join(', '));
    await context.close();
  });

  test('the back key on the main menu closes the game and the page says so', async () => {
    const context = await newContext(chrome.browser);
    const game = await Game.open(context, chrome.url);
    await game.page.keyboard.press('Escape');
    await game.waitForState((s) => s.scene === 'closed', 'the game to close');
    assert.match(await game.page.locator('#notice').innerText(), /has closed/);
    await context.close();
  });

  test('the URL query sets the phone stand-in but never a key', async () => {
    const context = await newContext(chrome.browser);
    const game = await Game.open(context, chrome.url, '?video_ready=1&scramble_key=abcde&level=x&colour=red');
    const state = await game.state();
    assert.equal(state.scene, 'menu', 'a level that is no number opens the menu');
    const log = game.logs.join('\n');
    assert.match(log, /URL query: scramble_key is a secret and is not taken from URL query; the default is kept/);
    assert.match(log, /URL query: level must be a whole number from 1; ignored/);
    assert.match(log, /URL query: unknown setting 'colour'/);
    assert.doesNotMatch(log, /abcde/);
    await context.close();
  });
});
