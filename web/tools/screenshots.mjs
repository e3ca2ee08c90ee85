// The browser build's screens in headless Chromium, played by touch as in the page tests:
//   node web/tools/screenshots.mjs OUT_DIR   (after scripts/web; the build is COOK_WEB_BUILD or build-web/)
// writes menu.png, selection.png, level-in-play.png, win.png (a phone-shaped window) and
// menu-wide-window.png (a wide window at device pixel ratio 2: the letterboxed canvas).
import fs from 'node:fs';
import path from 'node:path';

import {browserMissing, Game, startBrowser} from '../tests/support.mjs';

const kTagWin = 4001;
const kNext = 50013;

async function shot(game, out, name, wholePage = false) {
  const file = path.join(out, name);
  if (wholePage) {
    await game.page.screenshot({path: file});
  } else {
    const box = await game.page.locator('#canvas').boundingBox();
    await game.page.screenshot({path: file, clip: box});
  }
  console.log(file);
}

async function main() {
  const out = process.argv[2];
  if (!out) throw new Error('usage: node web/tools/screenshots.mjs OUT_DIR');
  const missing = browserMissing();
  if (missing) throw new Error(missing);
  fs.mkdirSync(out, {recursive: true});
  const chrome = await startBrowser();
  try {
    const phone = await chrome.browser.newContext({viewport: {width: 450, height: 800}, deviceScaleFactor: 1, hasTouch: true});
    const game = await Game.open(phone, chrome.url, '?seed=1');
    await game.page.waitForTimeout(1500);
    await shot(game, out, 'menu.png');
    await game.tap(await game.locate('btn_play'));
    await game.waitForState((s) => s.scene === 'selection', 'level selection');
    await game.page.waitForTimeout(1500);
    await shot(game, out, 'selection.png');
    await game.tap(await game.locate('level:1'));
    await game.waitForState((s) => s.scene === 'level' && s.level === 1, 'level 1');
    for (let i = 0; i < 2; ++i) {
      const swap = await game.waitForSwap();
      const before = (await game.state()).dump.moves_used;
      await game.swipe(swap.from, swap.to);
      await game.waitForState((s) => s.dump && s.dump.moves_used > before, 'the swap');
    }
    await game.page.waitForTimeout(700);
    await shot(game, out, 'level-in-play.png');
    await game.playUntil((s) => s.over.includes(kTagWin), 180000);
    await game.locate('tag:' + kNext, 30000);
    await game.page.waitForTimeout(2500);
    await shot(game, out, 'win.png');
    await phone.close();

    const wide = await chrome.browser.newContext({viewport: {width: 1000, height: 600}, deviceScaleFactor: 2});
    const menu = await Game.open(wide, chrome.url);
    await menu.page.waitForTimeout(1500);
    await shot(menu, out, 'menu-wide-window.png', true);
    await wide.close();
  } finally {
    await chrome.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
