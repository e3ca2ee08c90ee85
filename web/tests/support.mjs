// What the browser tests share: the served build, Debian's Chromium driven by playwright-core, and
// a page's game seen through its test hooks (launcher/PageHooks.cpp) and touched through the
// page's real input (mouse and touch events on the canvas).
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const buildDir = path.resolve(process.env.COOK_WEB_BUILD || path.join(here, '..', '..', 'build-web'));
export const chromiumPath = process.env.COOK_CHROMIUM || '/usr/bin/chromium';

// Why the browser tests cannot run here, or '' when they can.
export function browserMissing() {
  if (!fs.existsSync(chromiumPath)) return `Chromium is not installed (${chromiumPath})`;
  if (!fs.existsSync(path.join(buildDir, 'cookmatch.wasm'))) return `the browser build is missing (${buildDir}; scripts/web)`;
  try {
    fs.accessSync(path.join(here, '..', 'node_modules', 'playwright-core'));
  } catch {
    return 'playwright-core is not installed (npm ci in web/)';
  }
  return '';
}

export async function startBrowser() {
  const {chromium} = await import('playwright-core');
  const {server, url} = await serve(buildDir);
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    // WebGL on the software rasteriser: there is no GPU on a test machine.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required',
           // Nothing of the browser's own reaches out: a test machine's network is closed.
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-quic', '--no-first-run'],
  });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A phone-shaped window with touch.
export async function newContext(browser) {
  return browser.newContext({viewport: {width: 405, height: 720}, deviceScaleFactor: 2, hasTouch: true});
}

export class Game {
  constructor(page) {
    this.page = page;
    this.logs = [];
    page.on('console', (message) => this.logs.push(message.text()));
    page.on('pageerror', (error) => this.logs.push('page error: ' + error.message));
  }

  static async open(context, base, query = '') {
    const game = new Game(await context.newPage());
    await game.page.goto(base + query);
    await game.firstFrame();
    return game;
  }

  // Resolves once the game's first frame is on the canvas.
  async firstFrame(what = 'the first frame') {
    await this.waitFor(() => window.Module && Module.cookPage && Module.cookPage.firstFrameMs > 0, what, 60000);
  }

  async reload() {
    await this.page.reload();
    await this.firstFrame('the first frame after the reload');
  }

  async waitFor(predicate, what, timeout = 30000, arg = undefined) {
    try {
      await this.page.waitForFunction(predicate, arg, {timeout, polling: 50});
    } catch (error) {
      throw new Error(`waiting for ${what}: ${error.message.split('\n')[0]}\nlog:\n${this.logs.slice(-20).join('\n')}`);
    }
  }

  async state() {
    return this.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._cook_page_state())));
  }

  async waitForState(check, what, timeout = 30000) {
    const started = Date.now();
    let last = null;
    while (Date.now() - started < timeout) {
      last = await this.state();
      if (check(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`waiting for ${what}; the state is ${JSON.stringify(last).slice(0, 400)}\nlog:\n${this.logs.slice(-20).join('\n')}`);
  }

  // A hook's JSON reply; a text argument is handed over in the program's memory.
  async hook(name, text = undefined) {
    return this.page.evaluate(([hook, argument]) => {
      if (argument === undefined) return JSON.parse(Module.UTF8ToString(Module['_' + hook]()));
      const size = Module.lengthBytesUTF8(argument) + 1;
      const memory = Module._malloc(size);
      Module.stringToUTF8(argument, memory, size);
      const reply = Module.UTF8ToString(Module['_' + hook](memory));
      Module._free(memory);
      return JSON.parse(reply);
    }, [name, text]);
  }

  // Canvas fractions ([x, y] from the top left) to the page's CSS pixels.
  async toPage([fx, fy]) {
    const box = await this.page.locator('#canvas').boundingBox();
    return {x: box.x + fx * box.width, y: box.y + fy * box.height};
  }

  // Where a widget is, once it is shown and standing still (a dialog that pops in takes touches
  // where it ends up, as a player sees it).
  async locate(name, timeout = 10000) {
    const started = Date.now();
    for (;;) {
      const where = await this.hook('cook_page_locate', name);
      if (where) return where;
      if (Date.now() - started > timeout)
        throw new Error(`no shown widget named ${name} standing still\nlog:\n${this.logs.slice(-20).join('\n')}`);
      await this.page.waitForTimeout(50);
    }
  }

  async tap(fractions) {
    const {x, y} = await this.toPage(fractions);
    await this.page.touchscreen.tap(x, y);
  }

  async click(fractions) {
    const {x, y} = await this.toPage(fractions);
    await this.page.mouse.click(x, y);
  }

  // A finger put down on one point, slid onto another over a few frames, lifted there.
  async swipe(from, to) {
    const a = await this.toPage(from);
    const b = await this.toPage(to);
    const cdp = await this.page.context().newCDPSession(this.page);
    const touch = (type, point) =>
      cdp.send('Input.dispatchTouchEvent', {type, touchPoints: point ? [{x: point.x, y: point.y, id: 1}] : []});
    await touch('touchStart', a);
    for (let i = 1; i <= 4; ++i) {
      await this.page.waitForTimeout(20);
      await touch('touchMove', {x: a.x + ((b.x - a.x) * i) / 4, y: a.y + ((b.y - a.y) * i) / 4});
    }
    await this.page.waitForTimeout(20);
    await touch('touchEnd', null);
    await cdp.detach();
  }

  // From the main menu into a level, as a player goes: Play, the level's button in level selection,
  // then the loading screen (or the gift box, from level 6 on) until the level is shown.
  async playLevel(level) {
    await this.tap(await this.locate('btn_play'));
    await this.waitForState((s) => s.scene === 'selection', 'level selection');
    await this.page.waitForTimeout(300);
    await this.tap(await this.locate('level:' + level));
    return this.waitForState((s) => s.scene === 'level' && s.level === level, 'level ' + level, 30000);
  }

  // What the bot would do now (launcher/PageHooks.cpp): a swap, a tap on a tutorial's text, wait.
  async nextMove() {
    return this.hook('cook_page_move');
  }

  // Takes a tutorial's lessons as a player does (taps its texts away) until the level offers a swap
  // (the lesson's, or the greedy bot's), and returns it.
  async waitForSwap(timeout = 30000) {
    const started = Date.now();
    while (Date.now() - started < timeout) {
      const move = await this.nextMove();
      if (move && move.kind === 'swap') return move;
      if (move && move.kind === 'tap') {
        await this.tap(move.at);
        await this.page.waitForTimeout(600);
      } else {
        await this.page.waitForTimeout(100);
      }
    }
    throw new Error('the level never took a swap\nlog:\n' + this.logs.slice(-20).join('\n'));
  }

  // Plays the bot's moves by touch until `done(state)`, or fails after `timeout` ms.
  async playUntil(done, timeout) {
    const started = Date.now();
    for (;;) {
      const state = await this.state();
      if (done(state)) return state;
      if (Date.now() - started > timeout)
        throw new Error(`playing: the state is ${JSON.stringify(state).slice(0, 300)}\nlog:\n${this.logs.slice(-20).join('\n')}`);
      const move = state.scene === 'level' ? await this.nextMove() : null;
      if (move && move.kind === 'swap') {
        const before = state.dump ? state.dump.moves_used : 0;
        await this.swipe(move.from, move.to);
        // The move counts once the pieces have changed places; then the board settles.
        await this.waitForState((s) => !s.dump || s.dump.moves_used > before || s.over.length > 0, 'the move', 5000)
          .catch(() => {});
      } else if (move && move.kind === 'tap') {
        await this.tap(move.at);
        await this.page.waitForTimeout(600);
      }
      await this.page.waitForTimeout(200);
    }
  }

  // What the canvas shows: how many different colours and how much is not the page's background.
  async canvasPixels() {
    const box = await this.page.locator('#canvas').boundingBox();
    const png = await this.page.screenshot({clip: box});
    return this.page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const colours = new Set();
      let dark = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        colours.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
        if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 30) ++dark;
      }
      return {colours: colours.size, darkShare: dark / (pixels.length / 4)};
    }, png.toString('base64'));
  }

  // Resolves once the page has nothing left to write to IndexedDB.
  async saved() {
    await this.page.evaluate(() => Module.cookPage.save.idle());
  }
}
