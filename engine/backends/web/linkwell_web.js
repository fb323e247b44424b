// The page's side of the web backend (see WebJs.h for what the game calls): input events, the
// display, the painters (WebGL, or the 2D context), text by the browser's text engine, Web Audio,
// and the data directory in the browser's storage.

var LinkwellWebLibrary = {
  $LW: {
    canvas: null,
    events: [],
    backTrapped: false,
    backUsed: false,
    backDelivered: false,
    suspended: false,
    safe: null,
    painter: null,
    textures: [null],
    freeHandles: [],
    measure: null,
    audio: null,
    audioPaused: false,
    buffers: [null],
    voices: {},
    nextVoice: 1,
    drawMs: 0,
    // Pointers held down on the canvas: browser id to kind (0 mouse, 1 touch or pen), x, y.
    down: {},
    drawFrames: 0,

    push: function(kind, id, touch, x, y, dx, dy) {
      LW.events.push([kind, id, touch, x, y, dx || 0, dy || 0]);
    },

    // Client coordinates to device pixels of the canvas, from its top left.
    at: function(e) {
      var c = LW.canvas;
      var r = c.getBoundingClientRect();
      return [(e.clientX - r.left) * c.width / Math.max(1, r.width),
              (e.clientY - r.top) * c.height / Math.max(1, r.height)];
    },

    readSafeArea: function() {
      var probe = document.getElementById('linkwell-safe-area');
      if (!probe) {
        probe = document.createElement('div');
        probe.id = 'linkwell-safe-area';
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
            'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
      }
      var s = getComputedStyle(probe);
      LW.safe = [parseFloat(s.paddingTop) || 0, parseFloat(s.paddingRight) || 0,
                 parseFloat(s.paddingBottom) || 0, parseFloat(s.paddingLeft) || 0];
    },

    suspend: function() {
      if (LW.suspended) return;
      LW.suspended = true;
      LW.push(6, 0, 0, 0, 0);
      if (Module['_linkwell_web_suspend']) Module['_linkwell_web_suspend']();
    },

    unlockAudio: function() {
      if (LW.audio && LW.audio.state === 'suspended' && !LW.audioPaused) LW.audio.resume();
    },

    handle: function(texture) {
      var h = LW.freeHandles.length ? LW.freeHandles.pop() : LW.textures.length;
      LW.textures[h] = texture;
      return h;
    },

    // The font of a text: the display language's faces for Chinese characters first, then the
    // system's. The fonts named are Debian's Noto and DejaVu faces; elsewhere sans-serif serves.
    font: function(px, bold, language) {
      var cjk = {Japanese: '"Noto Sans CJK JP"', Korean: '"Noto Sans CJK KR"',
                 Chinese: '"Noto Sans CJK SC"'}[language] || '"Noto Sans CJK JP"';
      return (bold ? 'bold ' : '') + px + 'px "Noto Sans", "DejaVu Sans", "Noto Sans Arabic", ' +
             cjk + ', "Noto Sans CJK SC", sans-serif';
    },

    // Lines of a text wrapped at `wrap` pixels (no wrapping at 0): at spaces, anywhere between
    // Chinese and Japanese characters, and between letters of a word wider than the line.
    layout: function(text, px, bold, wrap, language) {
      if (!LW.measure) LW.measure = document.createElement('canvas').getContext('2d');
      var ctx = LW.measure;
      ctx.font = LW.font(px, bold, language);
      var width = function(s) { return ctx.measureText(s).width; };
      var cjk = '\u2E80-\u9FFF\uF900-\uFAFF\uFF00-\uFFEF';
      var tokenRe = new RegExp('[' + cjk + ']|\\s+|[^\\s' + cjk + ']+', 'g');
      var lines = [];
      var splitsWord = false;
      text.split('\n').forEach(function(paragraph) {
        var rtl = /^[^A-Za-z\u00C0-\u024F\u0370-\u03FF\u0400-\u04FF\u3040-\u9FFF\uAC00-\uD7AF]*[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/.test(paragraph);
        var out = [];
        if (wrap <= 0) {
          out.push(paragraph);
        } else {
          var line = '';
          (paragraph.match(tokenRe) || ['']).forEach(function(t) {
            var blank = /^\s+$/.test(t);
            if (line === '' && blank) return;
            if (width(line + t) <= wrap) { line += t; return; }
            if (blank) { out.push(line); line = ''; return; }
            if (line !== '') { out.push(line.replace(/\s+$/, '')); line = ''; }
            if (width(t) <= wrap) { line = t; return; }
            splitsWord = true;
            Array.from(t).forEach(function(ch) {
              if (line !== '' && width(line + ch) > wrap) { out.push(line); line = ch; }
              else line += ch;
            });
          });
          out.push(line.replace(/\s+$/, ''));
        }
        out.forEach(function(l) { lines.push({text: l, width: width(l), rtl: rtl}); });
      });
      var m = ctx.measureText('Mg');
      var ascent = m.fontBoundingBoxAscent || px * 0.9;
      var descent = m.fontBoundingBoxDescent || px * 0.25;
      var lineHeight = Math.ceil(ascent + descent);
      var w = 0;
      lines.forEach(function(l) { w = Math.max(w, l.width); });
      return {lines: lines, width: Math.ceil(w), height: lines.length * lineHeight,
              splitsWord: splitsWord,
              lineHeight: lineHeight, ascent: ascent, font: ctx.font};
    },

    // The canvas's own events: pointers, the wheel, no context menu.
    listen: function(c) {
      c.style.touchAction = 'none';
      var kind = function(e) { return e.pointerType === 'mouse' ? 0 : 1; };
      c.addEventListener('pointerdown', function(e) {
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        LW.unlockAudio();
        try { c.setPointerCapture(e.pointerId); } catch (err) {}
        var p = LW.at(e);
        LW.down[e.pointerId] = [kind(e), p[0], p[1]];
        LW.push(0, e.pointerId, kind(e), p[0], p[1]);
        e.preventDefault();
      });
      c.addEventListener('pointermove', function(e) {
        // Every position the browser saw since the last event, so fast strokes keep their path.
        var all = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
        if (!all.length) all = [e];
        all.forEach(function(ev) {
          var p = LW.at(ev);
          LW.push(1, e.pointerId, kind(e), p[0], p[1]);
          if (LW.down[e.pointerId]) LW.down[e.pointerId] = [kind(e), p[0], p[1]];
        });
      });
      var up = function(code) {
        return function(e) {
          if (e.pointerType === 'mouse' && e.button !== 0) return;
          delete LW.down[e.pointerId];
          var p = LW.at(e);
          LW.push(code, e.pointerId, kind(e), p[0], p[1]);
        };
      };
      c.addEventListener('pointerup', up(2));
      c.addEventListener('pointercancel', up(3));
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      c.addEventListener('wheel', function(e) {
        // Notches, positive away from the player: a line is a third of a notch, a page three.
        var per = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 / 3 : 100;
        var p = LW.at(e);
        LW.push(4, 0, 0, p[0], p[1], e.deltaX / per, -e.deltaY / per);
        e.preventDefault();
      }, {passive: false});
    },

    // A lost WebGL context: the game runs on and drawing waits; given back, every picture is
    // uploaded again. One not given back within a few seconds of the page being shown, or one
    // that cannot draw again: the game goes on with the 2D context, on a new canvas in the old
    // one's place (a canvas keeps the first kind of context it gives).
    restoreWaitMs: 3000,
    fallbackTimer: 0,
    watchContext: function(canvas) {
      canvas.addEventListener('webglcontextlost', function(e) {
        // Asks the browser to give the context back.
        e.preventDefault();
        if (canvas !== LW.canvas || LW.painter.name !== 'webgl') return;
        console.warn('[Renderer] The WebGL context was lost: the game goes on, its drawing waits for it');
        // The wait counts while the page is shown: a browser may give a hidden page's context back
        // only when it is shown again.
        var wait = function() {
          LW.fallbackTimer = setTimeout(function() {
            if (canvas !== LW.canvas || LW.painter.name !== 'webgl' || !LW.painter.lost()) return;
            if (document.visibilityState === 'hidden') wait();
            else LW.fallBackTo2D('was not given back');
          }, LW.restoreWaitMs);
        };
        clearTimeout(LW.fallbackTimer);
        wait();
      });
      canvas.addEventListener('webglcontextrestored', function() {
        if (canvas !== LW.canvas || LW.painter.name !== 'webgl') return;
        clearTimeout(LW.fallbackTimer);
        var n = LW.painter.restore();
        if (n < 0) LW.fallBackTo2D('came back unable to draw');
        else console.log('[Renderer] The WebGL context is back: ' + n + ' pictures uploaded again');
      });
    },

    fallBackTo2D: function(why) {
      var old = LW.canvas;
      var c = old.cloneNode(false);
      old.parentNode.replaceChild(c, old);
      LW.canvas = Module['canvas'] = c;
      LW.listen(c);
      // Fingers and the mouse held on the old canvas are lifted where they were.
      Object.keys(LW.down).forEach(function(id) {
        var d = LW.down[id];
        LW.push(3, +id, d[0], d[1], d[2]);
      });
      LW.down = {};
      var webgl = LW.painter;
      var painter = Linkwell2D(c.getContext('2d', {alpha: false}));
      for (var h = 1; h < LW.textures.length; ++h) {
        var t = LW.textures[h];
        if (!t) continue;
        var made = webgl.sources(t);
        LW.textures[h] = made.bytes ? painter.fromPixels(made.bytes, t.width, t.height)
                                    : painter.fromCanvas(made.canvas);
      }
      LW.painter = painter;
      console.warn('[Renderer] The WebGL context ' + why + ': drawing with the 2D canvas');
    },
  },

  lw_start__deps: ['$LW'],
  lw_start: function() {
    LW.listen(LW.canvas = Module['canvas'] || document.getElementById('canvas'));
    window.addEventListener('keydown', function(e) {
      LW.unlockAudio();
      if (e.key === 'Escape' && !e.repeat) { LW.push(5, 0, 0, 0, 0); e.preventDefault(); }
    });
    // The browser's back button: one history entry of the page's own catches it (a reloaded page
    // is on it already).
    if (!(history.state && history.state.linkwell)) history.pushState({linkwell: true}, '');
    LW.backTrapped = true;
    window.addEventListener('popstate', function() {
      LW.backTrapped = false;
      LW.backUsed = true;
      LW.push(5, 1, 0, 0, 0);
    });
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') {
        LW.suspend();
      } else if (LW.suspended) {
        LW.suspended = false;
        LW.push(7, 0, 0, 0, 0);
      }
    });
    window.addEventListener('pagehide', LW.suspend);
    window.addEventListener('focus', function() { LW.push(8, 0, 0, 0, 0); });
    window.addEventListener('blur', function() { LW.push(9, 0, 0, 0, 0); });
    window.addEventListener('resize', function() { LW.safe = null; LW.push(10, 0, 0, 0, 0); });
  },

  lw_poll_events__deps: ['$LW'],
  lw_poll_events: function(out, capacity) {
    // The back button was caught, the game had a frame for it and did not leave: catch the next
    // one too.
    if (LW.backDelivered && !Module['linkwellQuit']) {
      history.pushState({linkwell: true}, '');
      LW.backTrapped = true;
      LW.backUsed = false;
      LW.backDelivered = false;
    }
    var n = Math.min(capacity, LW.events.length);
    for (var i = 0; i < n; ++i) {
      var e = LW.events[i];
      if (e[0] === 5 && e[1] === 1) LW.backDelivered = true;
      for (var k = 0; k < 7; ++k) HEAPF32[(out >> 2) + i * 7 + k] = e[k];
    }
    LW.events.splice(0, n);
    return n;
  },

  lw_display__deps: ['$LW'],
  lw_display: function(out) {
    var c = LW.canvas;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * ratio));
    var h = Math.max(1, Math.round(c.clientHeight * ratio));
    if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
    if (!LW.safe) LW.readSafeArea();
    // A CSS pixel is a 160 dpi point on a touch screen (as phones set their ratio) and a 96 dpi
    // one on a desktop.
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    var s = LW.safe;
    var f = out >> 2;
    HEAPF32[f] = w;
    HEAPF32[f + 1] = h;
    HEAPF32[f + 2] = (coarse ? 160 : 96) * ratio;
    HEAPF32[f + 3] = s[3] * ratio;
    HEAPF32[f + 4] = s[2] * ratio;
    HEAPF32[f + 5] = Math.max(1, w - (s[1] + s[3]) * ratio);
    HEAPF32[f + 6] = Math.max(1, h - (s[0] + s[2]) * ratio);
  },

  lw_open_url: function(url) {
    var address = UTF8ToString(url);
    // Only web addresses: anything else (a script, a local file) is not the game's to open.
    if (!/^https?:\/\//i.test(address)) return 0;
    window.open(address, '_blank', 'noopener,noreferrer');
    return 1;
  },

  lw_quit__deps: ['$LW'],
  lw_quit: function() {
    Module['linkwellQuit'] = true;
    var closed = document.getElementById('linkwell-closed');
    if (closed) closed.hidden = false;
    // The player pressed the browser's back button to leave: leave.
    if (LW.backUsed) history.back();
  },

  lw_console: function(level, text) {
    var line = UTF8ToString(text);
    if (level === 0) console.log(line);
    else if (level === 1) console.warn(line);
    else console.error(line);
  },

  lw_page_time: function() {
    return performance.now();
  },

  // ---- Drawing ---------------------------------------------------------------------------

  lw_gfx_init__deps: ['$LW'],
  lw_gfx_init: function(mode) {
    var c = LW.canvas;
    var options = {alpha: false, antialias: false, depth: false, stencil: false,
                   premultipliedAlpha: false, failIfMajorPerformanceCaveat: mode === 1};
    var webgl = function(canvas) {
      try { return canvas.getContext('webgl', options); } catch (e) { return null; }
    };
    var useWebGL = mode > 0;
    if (mode === 1) {
      // Unless asked for, no WebGL drawn in software (headless browsers hand it out all the
      // same): the 2D context is faster there. Asked on a canvas of its own, as a canvas keeps
      // the first kind of context it gives.
      var probe = webgl(document.createElement('canvas'));
      var info = probe && probe.getExtension('WEBGL_debug_renderer_info');
      var renderer = info ? String(probe.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
      useWebGL = !!probe && !/swiftshader|llvmpipe|software/i.test(renderer);
      if (probe && probe.getExtension('WEBGL_lose_context'))
        probe.getExtension('WEBGL_lose_context').loseContext();
    }
    var gl = useWebGL ? webgl(c) : null;
    if (gl) {
      LW.painter = LinkwellWebGL(gl);
      if (LW.painter) {
        LW.watchContext(c);
        return 1;
      }
    }
    LW.painter = Linkwell2D(c.getContext('2d', {alpha: false}));
    return 2;
  },

  lw_tex_create__deps: ['$LW'],
  lw_tex_create: function(rgba, width, height) {
    var bytes = HEAPU8.slice(rgba, rgba + width * height * 4);
    return LW.handle(LW.painter.fromPixels(bytes, width, height));
  },

  lw_tex_delete__deps: ['$LW'],
  lw_tex_delete: function(handle) {
    var t = LW.textures[handle];
    if (!t) return;
    LW.painter.release(t);
    LW.textures[handle] = null;
    LW.freeHandles.push(handle);
  },

  lw_draw__deps: ['$LW'],
  lw_draw: function(commands, quads, r, g, b) {
    var started = performance.now();
    var list = HEAPF32.subarray(commands >> 2, (commands >> 2) + quads * 20);
    LW.painter.draw(list, quads, r, g, b, LW.textures);
    // What tests/web/measure.mjs reads: the painters' time per frame.
    LW.drawMs += performance.now() - started;
    LW.drawFrames += 1;
    Module['linkwellDrawStats'] = {frames: LW.drawFrames, milliseconds: LW.drawMs,
                                   painter: LW.painter.name, quads: quads};
  },

  lw_picture_decode: function(token, bytes, length, type) {
    var answer = function(rgba, width, height, why) {
      var text = 0;
      if (why) {
        var size = lengthBytesUTF8(why) + 1;
        text = _malloc(size);
        stringToUTF8(why, text, size);
      }
      var pixels = 0;
      if (rgba) {
        pixels = _malloc(rgba.length);
        HEAPU8.set(rgba, pixels);
      }
      Module['_linkwell_web_picture_decoded'](token, pixels, width, height, text);
      if (pixels) _free(pixels);
      if (text) _free(text);
    };
    var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: UTF8ToString(type)});
    createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'}).then(
        function(bitmap) {
          var c = document.createElement('canvas');
          c.width = bitmap.width;
          c.height = bitmap.height;
          var ctx = c.getContext('2d');
          ctx.drawImage(bitmap, 0, 0);
          if (bitmap.close) bitmap.close();
          answer(ctx.getImageData(0, 0, c.width, c.height).data, c.width, c.height, '');
        },
        function(error) { answer(null, 0, 0, String((error && error.message) || error)); });
  },

  // ---- Text ------------------------------------------------------------------------------

  lw_text_measure__deps: ['$LW'],
  lw_text_measure: function(text, px, bold, wrap, language, out) {
    var l = LW.layout(UTF8ToString(text), px, bold, wrap, UTF8ToString(language));
    HEAPF32[out >> 2] = l.width;
    HEAPF32[(out >> 2) + 1] = l.height;
    HEAPF32[(out >> 2) + 2] = l.splitsWord ? 1 : 0;
  },

  lw_text_create__deps: ['$LW'],
  lw_text_create: function(text, px, bold, wrap, align, language, out) {
    var l = LW.layout(UTF8ToString(text), px, bold, wrap, UTF8ToString(language));
    HEAP32[out >> 2] = l.width;
    HEAP32[(out >> 2) + 1] = l.height;
    if (l.width <= 0 || l.height <= 0) return 0;
    var canvas = document.createElement('canvas');
    canvas.width = l.width;
    canvas.height = l.height;
    var ctx = canvas.getContext('2d');
    ctx.font = l.font;
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    l.lines.forEach(function(line, i) {
      ctx.direction = line.rtl ? 'rtl' : 'ltr';
      var x = align === 0 ? 0 : align === 1 ? (l.width - line.width) / 2 : l.width - line.width;
      ctx.fillText(line.text, x, i * l.lineHeight + l.ascent);
    });
    return LW.handle(LW.painter.fromCanvas(canvas));
  },

  // ---- Sound -----------------------------------------------------------------------------

  lw_audio_clip__deps: ['$LW'],
  lw_audio_clip__postset: "Module['linkwellAudioState'] = function() { return LW.audio ? LW.audio.state : 'none'; };",
  lw_audio_clip: function(samples, frames, channels, rate) {
    if (!LW.audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return 0;
      LW.audio = new Context();
    }
    var buffer = LW.audio.createBuffer(channels, frames, rate);
    var base = samples >> 2;
    for (var ch = 0; ch < channels; ++ch) {
      var data = buffer.getChannelData(ch);
      for (var i = 0; i < frames; ++i) data[i] = HEAPF32[base + i * channels + ch];
    }
    LW.buffers.push(buffer);
    return LW.buffers.length - 1;
  },

  lw_audio_clip_delete__deps: ['$LW'],
  lw_audio_clip_delete: function(clip) {
    LW.buffers[clip] = null;
  },

  lw_audio_play__deps: ['$LW'],
  lw_audio_play: function(clip, loop, volume, offset) {
    var ctx = LW.audio, buffer = LW.buffers[clip];
    if (!ctx || !buffer) return 0;
    // Before the player first touches the page the browser holds all sound: a one-shot then
    // stays silent instead of sounding late; a loop starts and is heard from the first touch.
    if (ctx.state !== 'running' && !loop) return 0;
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    var gain = ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(ctx.destination);
    var id = LW.nextVoice++;
    LW.voices[id] = {source: source, gain: gain};
    source.onended = function() { delete LW.voices[id]; };
    source.start(0, buffer.duration > 0 ? offset % buffer.duration : 0);
    Module['linkwellSoundsStarted'] = (Module['linkwellSoundsStarted'] || 0) + 1;
    return id;
  },

  lw_audio_stop__deps: ['$LW'],
  lw_audio_stop: function(voice) {
    var v = LW.voices[voice];
    if (!v) return;
    try { v.source.stop(); } catch (e) {}
    delete LW.voices[voice];
  },

  lw_audio_volume__deps: ['$LW'],
  lw_audio_volume: function(voice, volume) {
    var v = LW.voices[voice];
    if (v) v.gain.gain.value = volume;
  },

  lw_audio_pause__deps: ['$LW'],
  lw_audio_pause: function(paused) {
    LW.audioPaused = !!paused;
    if (!LW.audio) return;
    if (paused) LW.audio.suspend(); else LW.audio.resume();
  },

  // ---- Storage ---------------------------------------------------------------------------

  lw_storage_folder: function() {
    var folder = LinkwellStorage.folder;
    var size = lengthBytesUTF8(folder) + 1;
    var out = _malloc(size);
    stringToUTF8(folder, out, size);
    return out;
  },

  lw_storage_persist: function() {
    LinkwellStorage.persist();
  },
};

mergeInto(LibraryManager.library, LinkwellWebLibrary);
