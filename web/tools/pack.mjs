// Writes the browser build's game package and its manifest (scripts/web runs it):
//   node web/tools/pack.mjs OUT_DIR CONTENT_DIR [EXTRA_FILE...]
// The package holds every file of CONTENT_DIR under /content and each extra file (the fonts the
// game finds at their Debian paths) at its own absolute path, in a fixed order, so the same input
// gives the same bytes. Format (read by platform/web/web_pre.js): "CMPK1\n", the index length as a
// 32-bit little-endian number, the JSON index {"files":[{"path","size"}]}, the files' bytes.
// The manifest (cookmatch-files.json) gives the page the sizes it shows progress against.
import fs from 'node:fs';
import path from 'node:path';

const [outDir, contentDir, ...extras] = process.argv.slice(2);
if (!outDir || !contentDir) {
  console.error('usage: node web/tools/pack.mjs OUT_DIR CONTENT_DIR [EXTRA_FILE...]');
  process.exit(2);
}

function listFiles(dir) {
  const found = [];
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) found.push(...listFiles(full));
    else if (entry.isFile()) found.push(full);
  }
  return found;
}

const byName = (a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0);
const files = listFiles(contentDir)
  // The designers' guide is not read by the game.
  .filter((file) => !file.endsWith('.md'))
  .map((file) => ({source: file, path: '/content/' + path.relative(contentDir, file).split(path.sep).join('/')}))
  .sort(byName);
for (const extra of extras) {
  if (!path.isAbsolute(extra) || !fs.statSync(extra, {throwIfNoEntry: false})?.isFile()) {
    console.error(`pack: ${extra} is not an absolute path of a file`);
    process.exit(1);
  }
  files.push({source: extra, path: extra});
}

const bodies = files.map((file) => fs.readFileSync(file.source));
const index = Buffer.from(JSON.stringify({files: files.map((file, i) => ({path: file.path, size: bodies[i].length}))}));
const head = Buffer.alloc(10);
head.write('CMPK1\n', 0, 'latin1');
head.writeUInt32LE(index.length, 6);
const packageBytes = Buffer.concat([head, index, ...bodies]);

fs.mkdirSync(outDir, {recursive: true});
fs.writeFileSync(path.join(outDir, 'cookmatch-content.bin'), packageBytes);
const wasm = fs.statSync(path.join(outDir, 'cookmatch.wasm'), {throwIfNoEntry: false});
const manifest = {
  content: {file: 'cookmatch-content.bin', bytes: packageBytes.length},
  wasm: {file: 'cookmatch.wasm', bytes: wasm ? wasm.size : 0},
};
fs.writeFileSync(path.join(outDir, 'cookmatch-files.json'), JSON.stringify(manifest, null, 2) + '\n');
console.log(`pack: ${files.length} files, ${(packageBytes.length / 1048576).toFixed(1)} MiB`);
