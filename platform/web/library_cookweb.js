// The browser side of the web backend (linked with --js-library): the page's description of itself
// (Module.cookPage), the canvas's place on the page, and Web Audio. Declared in C++ as extern "C".
mergeInto(LibraryManager.library, {
  // A string the page gives, in memory the program frees ('' when the page gives none).
  cookweb_page_string: function (name) {
    var page = Module['cookPage'];
    var value = page ? page[UTF8ToString(name)] : undefined;
    var text = value === undefined || value === null ? '' : String(value);
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
  },
  cookweb_page_string__deps: ['malloc'],

  cookweb_page_flag: function (name) {
    var page = Module['cookPage'];
    return page && page[UTF8ToString(name)] ? 1 : 0;
  },

  cookweb_page_call: function (name, text) {
    var page = Module['cookPage'];
    var method = page ? page[UTF8ToString(name)] : undefined;
    if (typeof method === 'function') method.call(page, text ? UTF8ToString(text) : undefined);
  },

  // The canvas's place on the page in CSS pixels and its drawing buffer's size: six doubles.
  cookweb_canvas_rect: function (selector, out) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas.getBoundingClientRect();
    var at = out >> 3;
    HEAPF64[at] = rect.left;
    HEAPF64[at + 1] = rect.top;
    HEAPF64[at + 2] = rect.width;
    HEAPF64[at + 3] = rect.height;
    HEAPF64[at + 4] = canvas.width;
    HEAPF64[at + 5] = canvas.height;
  },

  // Opens Web Audio at `rate` if the browser lets it choose (it resamples for its device); a
  // script node pulls the mix in blocks from cook_web_audio_mix. Returns the rate, or 0 without
  // Web Audio. Browsers start the context only after a gesture: the first one resumes it.
  cookweb_audio_open: function (rate, block) {
    var Context = typeof AudioContext !== 'undefined' ? AudioContext
                : typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
    if (!Context) return 0;
    var context;
    try {
      context = new Context({sampleRate: rate});
    } catch (e) {
      try {
        context = new Context();
      } catch (e2) {
        return 0;
      }
    }
    var node = context.createScriptProcessor(block, 0, 2);
    node.onaudioprocess = function (event) {
      var output = event.outputBuffer;
      var frames = output.length;
      var left = output.getChannelData(0);
      var right = output.getChannelData(1);
      var mixed = Module['_cook_web_audio_mix'](frames);
      if (!mixed) {
        left.fill(0);
        right.fill(0);
        return;
      }
      var samples = HEAPF32.subarray(mixed >> 2, (mixed >> 2) + frames * 2);
      for (var i = 0; i < frames; ++i) {
        left[i] = samples[2 * i];
        right[i] = samples[2 * i + 1];
      }
    };
    node.connect(context.destination);
    var resume = function () {
      if (context.state !== 'running') context.resume();
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
      window.addEventListener(name, resume, {capture: true});
    });
    Module['cookAudio'] = {context: context, node: node, resume: resume};
    return context.sampleRate | 0;
  },

  cookweb_audio_close: function () {
    var audio = Module['cookAudio'];
    if (!audio) return;
    ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
      window.removeEventListener(name, audio.resume, {capture: true});
    });
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.context.close();
    delete Module['cookAudio'];
  },
});
