// The browser build's performance report (scripts/web --bench; a measurement, not a test):
//   - the download: every file the page loads, as served (gzip) and as built;
//   - the time to the first menu frame on loopback, from the start of the navigation;
//   - the frame time of level 3 (seed 1) in headless Chromium on its software WebGL, measured with
//     the browser's clock around each drawn frame, which reads a pixel back so that the GL has drawn it
//     (?frame_timing=1): at rest after the intro, and while the greedy bot's swaps cascade;
//   - beside it, the native off-screen frame of the same scenes (GameFrame benchmarks), when the
//     native benchmarks are built.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {buildDir, Game, newContext, startBrowser} from '../tests/support.mjs';

const kPageFiles = ['index.html', 'save.js', 'loader.js', 'cookmatch-files.json', 'cookmatch.js', 'cookmatch.wasm',
                    'cookmatch-content.bin'];

function sizes() {
  let served = 0;
  let built = 0;
  const rows = kPageFiles.map((file) => {
    const raw = fs.statSync(path.join(buildDir, file)).size;
    const gz = fs.existsSync(path.join(buildDir, file + '.gz')) ? fs.statSync(path.join(buildDir, file + '.gz')).size : raw;
    served += gz;
    built += raw;
    return `  ${file.padEnd(24)} ${(gz / 1048576).toFixed(2).padStart(6)} MiB served  ${(raw / 1048576).toFixed(2).padStart(6)} MiB built`;
  });
  return {served, built, rows};
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] : NaN;
};

// Processor time (ms) of every process this one started (the browser's, with its GPU process and
// its software rasteriser's threads): beside the wall times, the work a frame takes, which the
// machine's load does not inflate.
function browserCpuMs() {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // Gone meanwhile.
    }
  }
  const mine = (pid) => {
    for (let p = parents.get(pid); p; p = parents.get(p)) if (p === process.pid) return true;
    return false;
  };
  let total = 0;
  for (const [pid, t] of ticks) if (mine(pid)) total += t;
  return (total * 1000) / 100;  // USER_HZ
}

async function frameTimes(game) {
  return game.hook('cook_page_frame_times');
}

async function main() {
  // Times follow the machine's load (software GL draws on every core): say what it was.
  const load = () => `load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`;
  console.log(`Measured at ${load()}`);
  const download = sizes();
  console.log('Download (all the page loads):');
  download.rows.forEach((row) => console.log(row));
  console.log(`  total                    ${(download.served / 1048576).toFixed(2).padStart(6)} MiB served  ${(download.built / 1048576).toFixed(2).padStart(6)} MiB built`);

  const chrome = await startBrowser();
  try {
    const firsts = [];
    for (let i = 0; i < 5; ++i) {
      const context = await newContext(chrome.browser);
      const game = await Game.open(context, chrome.url);
      firsts.push(await game.page.evaluate(() => Module.cookPage.firstFrameMs));
      await context.close();
    }
    console.log(`First menu frame on loopback: median ${median(firsts).toFixed(0)} ms of ${firsts.map((ms) => ms.toFixed(0)).join(', ')}`);

    // The canvas as large as the native benchmark's target: 720 × 1280 pixels.
    const context = await chrome.browser.newContext({viewport: {width: 360, height: 640}, deviceScaleFactor: 2, hasTouch: true});
    const game = await Game.open(context, chrome.url, '?level=3&seed=1&frame_timing=1');
    const canvas = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await game.waitForSwap(60000);
    // At rest: nobody touches, for 300 drawn frames (or 20 s).
    const quietStart = (await frameTimes(game)).length;
    const quietBegan = Date.now();
    const quietCpu = browserCpuMs();
    while ((await frameTimes(game)).length - quietStart < 300 && Date.now() - quietBegan < 20000)
      await game.page.waitForTimeout(250);
    const quiet = (await frameTimes(game)).slice(quietStart);
    const quietSeconds = (Date.now() - quietBegan) / 1000;
    const quietCpuMs = browserCpuMs() - quietCpu;
    // In play: the greedy bot's swaps, for 600 drawn frames (or 40 s, or the level's end).
    const playStart = (await frameTimes(game)).length;
    const playBegan = Date.now();
    const playCpu = browserCpuMs();
    await game.playUntil((s) => s.over.length > 0 || s.dump?.outcome !== 'playing' ||
                                Date.now() - playBegan > 40000, 60000).catch(() => {});
    const play = (await frameTimes(game)).slice(playStart);
    const playSeconds = (Date.now() - playBegan) / 1000;
    const playCpuMs = browserCpuMs() - playCpu;
    const report = (name, values, seconds, cpuMs) =>
      console.log(`  ${name.padEnd(8)} ${values.length} frames (${(values.length / seconds).toFixed(0)} a second): ` +
                  `median ${median(values).toFixed(2)} ms, 90th percentile ${percentile(values, 0.9).toFixed(2)} ms; ` +
                  `the browser's processor time ${(cpuMs / values.length).toFixed(2)} ms a frame`);
    console.log(`Level 3 (seed 1) in headless Chromium, software WebGL, a ${canvas[0]} × ${canvas[1]} canvas, each drawn frame until its pixels are drawn:`);
    report('at rest', quiet, quietSeconds, quietCpuMs);
    report('in play', play, playSeconds, playCpuMs);
    await context.close();
  } finally {
    await chrome.close();
  }

  console.log(`(${load()})`);
  const bench = process.env.COOK_NATIVE_BENCH || path.join(buildDir, '..', 'build', 'cook_bench');
  if (fs.existsSync(bench)) {
    const out = execFileSync(bench, ['--benchmark_filter=GameFrame/(QuietBoard|Cascade)', '--benchmark_format=json'], {
      env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_RENDER_DRIVER: 'opengles2', SDL_AUDIODRIVER: 'dummy'},
      maxBuffer: 16 << 20,
    });
    const json = JSON.parse(out.toString());
    console.log('The same scenes natively, drawn off-screen (GameFrame benchmarks, per frame):');
    for (const b of json.benchmarks) {
      const ms = b.real_time / (b.time_unit === 'us' ? 1000 : b.time_unit === 'ns' ? 1e6 : 1);
      const cpu = b.cpu_ms !== undefined ? `; processor time ${b.cpu_ms.toFixed(2)} ms a frame` : '';
      console.log(`  ${b.name.padEnd(24)} ${ms.toFixed(2)} ms${cpu}`);
    }
  } else {
    console.log(`(no native benchmarks at ${bench}: scripts/test --bench builds them)`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
