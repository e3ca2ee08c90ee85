// The same game on two platforms: the browser build under Node plays every shipped level with the
// bot and must print the native build's line for each level and seed (wall time aside).
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {buildDir} from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const native = path.resolve(process.env.COOK_NATIVE || path.join(root, 'build', 'cookmatch'));
const program = path.join(buildDir, 'cookmatch.js');
const levels = fs.readdirSync(path.join(root, 'content', 'CookLevel'))
  .map((name) => /^(\d+)\.json$/.exec(name))
  .filter(Boolean)
  .map((match) => Number(match[1]))
  .sort((a, b) => a - b);
const seeds = [1, 2, 3];

const missing = !fs.existsSync(native) ? `the native build is missing (${native})`
              : !fs.existsSync(program) ? `the browser build is missing (${program})` : '';
if (missing) console.log(`# the determinism check is skipped: ${missing}`);

function line(command, args) {
  return new Promise((resolve) => {
    execFile(command, args, {timeout: 300000, maxBuffer: 1 << 20}, (error, stdout, stderr) => {
      resolve({status: error ? error.code ?? 1 : 0, line: stdout.trim().replace(/,"wall_ms":[0-9.]+/, ''), stderr});
    });
  });
}

// Runs `jobs` with at most `width` at once.
async function inParallel(jobs, width) {
  const results = new Array(jobs.length);
  let next = 0;
  const worker = async () => {
    while (next < jobs.length) {
      const i = next++;
      results[i] = await jobs[i]();
    }
  };
  await Promise.all(Array.from({length: Math.min(width, jobs.length)}, worker));
  return results;
}

test('the bot plays every level alike natively and in the browser build', {skip: missing || false}, async () => {
  const cases = levels.flatMap((level) => seeds.map((seed) => ({level, seed})));
  const args = ({level, seed}) => ['--headless', '--level', String(level), '--autoplay', '--seed', String(seed)];
  const width = Math.max(1, os.availableParallelism ? os.availableParallelism() : os.cpus().length);
  const results = await inParallel(
    cases.map((c) => async () => [await line(native, args(c)), await line(process.execPath, [program, ...args(c)])]),
    width);
  const differing = [];
  results.forEach(([nativeRun, webRun], i) => {
    const {level, seed} = cases[i];
    assert.ok(nativeRun.line.startsWith('{'), `level ${level} seed ${seed}: the native build printed no line: ${nativeRun.stderr}`);
    assert.ok(webRun.line.startsWith('{'), `level ${level} seed ${seed}: the browser build printed no line: ${webRun.stderr}`);
    assert.equal(webRun.status, nativeRun.status, `level ${level} seed ${seed}: exit status`);
    if (webRun.line !== nativeRun.line) differing.push(`native ${nativeRun.line}\n   web ${webRun.line}`);
  });
  assert.deepEqual(differing, [], `${differing.length} of ${cases.length} lines differ`);
});
