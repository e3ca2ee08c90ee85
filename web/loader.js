// Loads the game into the page: the program and the game's package, downloaded with a progress
// bar, and the save from IndexedDB (save.js); then starts the program, which draws into the canvas.
// What the program asks of the page is Module.cookPage (platform/web/WebPage).
'use strict';

(() => {
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const noticeBox = document.getElementById('notice');

  function notice(text) {
    noticeBox.textContent = text;
    noticeBox.hidden = false;
  }

  // Downloads one file of the manifest into memory, counting what has come.
  async function download(entry, onBytes) {
    const response = await fetch(entry.file);
    if (!response.ok) throw new Error(`${entry.file}: ${response.status} ${response.statusText}`);
    if (!response.body || !response.body.getReader) {
      const whole = new Uint8Array(await response.arrayBuffer());
      onBytes(whole.length);
      return whole;
    }
    const reader = response.body.getReader();
    let bytes = new Uint8Array(entry.bytes || 1 << 20);
    let at = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      if (at + value.length > bytes.length) {
        const larger = new Uint8Array(Math.max(bytes.length * 2, at + value.length));
        larger.set(bytes.subarray(0, at));
        bytes = larger;
      }
      bytes.set(value, at);
      at += value.length;
      onBytes(at);
    }
    return at === bytes.length ? bytes : bytes.slice(0, at);
  }

  async function start() {
    const manifestResponse = await fetch('cookmatch-files.json');
    if (!manifestResponse.ok) throw new Error('cookmatch-files.json: ' + manifestResponse.status);
    const manifest = await manifestResponse.json();
    const total = Math.max(1, manifest.wasm.bytes + manifest.content.bytes);
    const got = {wasm: 0, content: 0};
    const show = () => {
      const part = Math.min(1, (got.wasm + got.content) / total);
      progress.style.width = (100 * part).toFixed(1) + '%';
      status.textContent = `Loading… ${Math.round(100 * part)} %`;
    };
    const [wasm, content, save] = await Promise.all([
      download(manifest.wasm, (n) => { got.wasm = n; show(); }),
      download(manifest.content, (n) => { got.content = n; show(); }),
      CookSave.open(),
    ]);
    status.textContent = 'Starting…';
    if (save.reason) notice(`Progress made in this tab is not kept: ${save.reason}.`);

    let ended = false;
    const page = {
      inBrowser: true,
      query: location.search,
      dataFolder: CookSave.folder,
      saveNotKept: save.reason,
      beforeMain: (FS) => save.restore(FS),
      persist: () => { save.persist(); },
      notice,
      // The first frame is on the canvas: the loading screen goes.
      drawn: () => {
        loading.hidden = true;
        // From the start of the navigation, as the browser times it.
        page.firstFrameMs = performance.now();
      },
      ended: () => {
        ended = true;
        notice('Cook Match has closed. Reload the page to play again.');
      },
      save,
    };
    // The page's back navigation is the back key: one step of history is kept in front of the
    // page, and a step back is put again, until the game has closed.
    history.pushState({cookmatch: true}, '');
    window.addEventListener('popstate', () => {
      if (ended) return;
      if (window.Module && Module._cook_web_back) Module._cook_web_back();
      history.pushState({cookmatch: true}, '');
    });
    window.Module = {
      wasmBinary: wasm,
      cookContent: content,
      cookPage: page,
      canvas: document.getElementById('canvas'),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => notice(`Cook Match stopped: ${what}`),
    };
    const script = document.createElement('script');
    script.src = 'cookmatch.js';
    script.onerror = () => notice('Cook Match could not load its program (cookmatch.js).');
    document.body.appendChild(script);
  }

  start().catch((error) => {
    status.textContent = '';
    notice(`Cook Match could not load: ${error && error.message ? error.message : error}`);
  });
})();
