// Runs before the program starts. The game's files come as one package (scripts/web writes it:
// "CMPK1\n", the length of a JSON index as a 32-bit little-endian number, the index
// {"files":[{"path","size"}]} and the files' bytes in index order). A page downloads it (with its
// progress bar) and hands it over as Module.cookContent; under Node it is read from beside the
// program. Its files are put at their paths in the in-memory file system before main() runs.
(function () {
  var isNode = typeof process === 'object' && typeof process.versions === 'object' &&
      typeof process.versions.node === 'string';

  function unpack(bytes) {
    var magic = 'CMPK1\n';
    for (var i = 0; i < magic.length; ++i)
      if (bytes[i] !== magic.charCodeAt(i)) throw new Error('the game package is not a package');
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var indexLength = view.getUint32(magic.length, true);
    var at = magic.length + 4;
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(at, at + indexLength)));
    at += indexLength;
    index.files.forEach(function (file) {
      if (at + file.size > bytes.length) throw new Error('the game package is cut short at ' + file.path);
      var folder = file.path.substring(0, file.path.lastIndexOf('/'));
      if (folder) FS.mkdirTree(folder);
      // The package outlives the files, so they may share its memory instead of copying it.
      FS.writeFile(file.path, bytes.subarray(at, at + file.size), {canOwn: true});
      at += file.size;
    });
  }

  if (isNode) {
    // Emscripten's own loader would fetch() the module, which Node cannot do with a file path.
    var fs = require('fs');
    var path = require('path');
    if (!Module.wasmBinary) Module.wasmBinary = fs.readFileSync(path.join(__dirname, 'cookmatch.wasm'));
    if (!Module.cookContent)
      Module.cookContent = new Uint8Array(fs.readFileSync(path.join(__dirname, 'cookmatch-content.bin')));
  }

  Module.preRun = [].concat(Module.preRun || [], function () {
    if (Module.cookContent) unpack(Module.cookContent);
    if (Module.cookPage && Module.cookPage.beforeMain) Module.cookPage.beforeMain(FS, ENV);
  });
})();
