// Tilly's page: puts every picture and sound in the game's file system, starts the game
// on the canvas, and hands it the browser's pointer, size, visibility and sound.
// In automation mode (#automation in the address of a page served from this machine)
// frames run only when a command asks, and window.tillyAutomation answers the protocol's
// lines.
'use strict';
(function () {
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  function show(text) { message.textContent = text; message.hidden = false; }

  // Options: "#automation&seed=3&lang=de" -> --automation --seed 3 --lang de. Only the
  // options that make sense in a browser pass. Anyone can send a child a link: the
  // protocol (which freezes the game for a driver's commands) and the faults made for
  // tests obey only a page served from this machine itself, as the test relay serves it.
  var allowed = ['seed', 'lang', 'clock', 'os-version', 'verbose', 'quiet'];
  var localOnly = ['automation', 'mail', 'save', 'open'];
  var local = ['127.0.0.1', 'localhost', '[::1]'].indexOf(location.hostname) >= 0;
  var args = [];
  var automation = false;
  new URLSearchParams(location.hash.slice(1)).forEach(function (value, key) {
    if (localOnly.indexOf(key) >= 0 && !local) {
      console.warn('the address asks for ' + key + ', which only a page served from this machine takes');
      return;
    }
    if (allowed.indexOf(key) < 0 && localOnly.indexOf(key) < 0) return;
    args.push('--' + key);
    if (value !== '') args.push(value);
    if (key === 'automation') automation = true;
  });
  // What the game found wrong with an option, without the value the address gave it: a
  // stranger's words never reach the screen ("--seed wants a number ..., not '...'").
  function withoutValue(line) { return line.replace(/,? not '[\s\S]*$/, '').replace(/'[^']*'?/g, '…'); }

  // Offline play: the service worker keeps every file after the first visit. Its
  // failures (no secure context, a full disk) never stop the game; the first is told, once
  // (a full disk would refuse every one of hundreds of files).
  var cacheFailed = false;
  function cacheFailure(e) {
    if (!cacheFailed) console.warn('offline cache: ' + e + ' (the game plays on; it will need the network)');
    cacheFailed = true;
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch(cacheFailure);
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    show('Tilly cannot start: this browser cannot draw with WebGL 2.\n' +
         'Try a current Chrome, Edge, Firefox or Safari, or turn on hardware acceleration.');
    window.tillyFailed = 'no WebGL 2';
    return;
  }

  var tilly = { outboxFiles: [], records: [] };
  if (automation) {
    tilly.outbox = function (path, bytes) { tilly.outboxFiles.push({ path: path, bytes: bytes }); };
    // Addresses, mail drafts and saved drawings are not handed on: the protocol's events
    // report them, and the relay stores the saved drawings.
    tilly.record = function (kind, what, bytes) { tilly.records.push({ kind: kind, what: what, bytes: bytes }); };
  } else {
    tilly.audio = makeAudio();
  }

  // Web Audio: may sound only after the first touch. Until then voices are silent (the
  // game keeps their real lengths), and so without Web Audio at all.
  function makeAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    var context;
    try { context = new Context(); } catch (e) { return null; }
    var buffers = {}, voices = {}, paused = false;
    var master = context.createGain();  // the parents' sound switch
    master.connect(context.destination);
    function unlock() {
      if (context.state !== 'running' && !paused) context.resume().catch(function () {});
    }
    ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
    return {
      load: function (id, data) {
        context.decodeAudioData(data).then(function (b) { buffers[id] = b; }, function (e) {
          console.warn('sound ' + id + ' cannot be decoded: ' + e);
        });
      },
      play: function (id, voice) {
        if (context.state !== 'running' || !buffers[id]) return;
        var source = context.createBufferSource();
        source.buffer = buffers[id];
        source.connect(master);
        source.onended = function () { delete voices[voice]; };
        voices[voice] = source;
        source.start();
      },
      stop: function (voice) {
        var v = voices[voice];
        if (!v) return;
        delete voices[voice];
        try { v.stop(); } catch (e) { /* not started */ }
      },
      release: function (id) { delete buffers[id]; },
      mute: function (m) { master.gain.value = m ? 0 : 1; },
      pause: function (p) {
        paused = p;
        if (p) context.suspend().catch(function () {}); else context.resume().catch(function () {});
      },
    };
  }

  // A picture ships at one pixel a content unit and as twins with more ("hand@3x.png").
  // The page fetches the game's own names and, of each picture, the one twin the engine
  // will draw on this screen held either way (the smallest with a texel for every device
  // pixel, else the largest), not all of them: a phone needs a fifth of the pixels a 4K
  // screen does. A window made bigger later draws the largest fetched. A picture the game
  // shows at another scale than its own (a star thrown at twice its size, the balloons'
  // frames) needs its twin for that scale: twinScales says so, by the picture's plain name.
  function factorOf(name) {
    var m = /@(\d+)x(\.[^./]*)?$/.exec(name);
    return m ? +m[1] : 1;
  }
  function plainName(name) { return name.replace(/@\d+x(\.[^./]*)?$/, '$1'); }
  function wantedAssets(names, twinScales) {
    var w = canvas.width, h = canvas.height;
    var screen = Math.max(Math.min(w / 480, h / 320), Math.min(h / 480, w / 320));
    var families = {};
    names.forEach(function (n) { (families[plainName(n)] = families[plainName(n)] || []).push(n); });
    var wanted = [];
    Object.keys(families).forEach(function (k) {
      var members = families[k].sort(function (a, b) { return factorOf(a) - factorOf(b); });
      var own = twinScales && Object.prototype.hasOwnProperty.call(twinScales, k) && +twinScales[k];
      var scale = screen * (own > 0 ? own : 1);
      wanted.push(members[0]);
      var sharp = members.filter(function (n) { return factorOf(n) + 1e-4 >= scale; })[0] || members[members.length - 1];
      if (sharp !== members[0]) wanted.push(sharp);
    });
    return wanted;
  }

  function fetchAll(Module) {
    return fetch('files.json').then(function (r) {
      if (!r.ok) throw new Error('files.json: ' + r.status);
      return r.json();
    }).then(function (list) {
      var done = 0;
      var names = wantedAssets(list.assets, list.twinScales);
      // The offline copy: the page's fetches may come before the service worker runs, so
      // the page keeps what it fetched itself, in the worker's cache. Never fatal.
      var cache = window.caches ? caches.open('tilly-' + list.version).catch(function () { return null; })
                                : Promise.resolve(null);
      return Promise.all(names.map(function (name) {
        return fetch('assets/' + name).then(function (r) {
          if (!r.ok) throw { missing: name };
          var copy = r.clone();
          cache.then(function (c) {
            if (c) return c.put('assets/' + name, copy);
          }).catch(cacheFailure);
          return r.arrayBuffer();
        }, function () { throw { missing: name }; }).then(function (data) {
          var parts = ('/assets/' + name).split('/');
          for (var i = 2; i < parts.length; ++i) {
            var dir = parts.slice(0, i).join('/');
            try { Module.FS.mkdir(dir); } catch (e) { /* there already */ }
          }
          Module.FS.writeFile('/assets/' + name, new Uint8Array(data));
          // Fetches still under way when one failed must not cover its message.
          if (++done % 20 === 0 && !window.tillyFailed) show('Loading… ' + Math.round(100 * done / names.length) + ' %');
        });
      }));
    });
  }

  function fitCanvas(Module) {
    var dpr = window.devicePixelRatio || 1;
    var rect = canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(rect.width * dpr)), h = Math.max(1, Math.round(rect.height * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    if (Module) Module._tilly_resize(w, h);
  }

  function listen(Module) {
    var phases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
    Object.keys(phases).forEach(function (type) {
      canvas.addEventListener(type, function (e) {
        if (type === 'pointerdown') {
          if (e.pointerType === 'mouse' && e.button !== 0) return;
          try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* gone already */ }
        }
        if (type === 'pointermove' && e.buttons === 0 && e.pointerType === 'mouse') return;
        var rect = canvas.getBoundingClientRect();
        var sx = canvas.width / rect.width, sy = canvas.height / rect.height;
        Module._tilly_pointer(phases[type], e.pointerId, e.pointerType === 'mouse' ? 1 : 0, (e.clientX - rect.left) * sx, (e.clientY - rect.top) * sy);
        e.preventDefault();
      });
    });
    ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(function (type) {
      document.addEventListener(type, function (e) { e.preventDefault(); });
    });
    document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
    window.addEventListener('resize', function () { fitCanvas(Module); showTurn(Module); });
    if (window.screen && screen.orientation)
      screen.orientation.addEventListener('change', function () { fitCanvas(Module); showTurn(Module); });
    document.addEventListener('visibilitychange', function () { play(Module); });
    // preventDefault: the browser may give the context back, and the game then makes its
    // pictures again.
    canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); });
    canvas.addEventListener('webglcontextrestored', function () { Module._tilly_context_restored(); });
  }

  // A touch screen held upright shows a tablet turning, over the game paused where it was,
  // until it is turned; a desktop's tall window plays on (its backdrops run on upwards),
  // and the installed app keeps to landscape by its manifest.
  var turn = document.getElementById('turn');
  var coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : { matches: false };
  var playing = true;
  function upright() { return coarse.matches && window.innerHeight > window.innerWidth; }
  function play(Module) {
    var on = !document.hidden && turn.hidden;
    if (on !== playing) Module._tilly_visible(on ? 1 : 0);
    playing = on;
  }
  function showTurn(Module) {
    turn.hidden = !upright();
    play(Module);
  }

  function encode64(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  // The colouring book's pages, kept in IndexedDB: all read before the game starts, so the
  // game reads a page at once when the child opens it; each kept page is written back as
  // it changes. A browser that keeps nothing (private mode, no IndexedDB, a refused quota)
  // keeps the pages for this visit only, and says so once.
  var pagesFailed = false;
  function pagesFailure(e) {
    if (!pagesFailed) console.warn('cannot keep the drawing: ' + e + ' (the game plays on; the pages last this visit only)');
    pagesFailed = true;
  }
  function openPages() {
    return new Promise(function (resolve, reject) {
      var open = indexedDB.open('tilly', 1);
      open.onupgradeneeded = function () { open.result.createObjectStore('pages'); };
      open.onsuccess = function () { resolve(open.result); };
      open.onerror = function () { reject(open.error); };
    });
  }
  function loadPages() {
    tilly.pages = {};
    var db = null;
    tilly.keepPage = function (name, bytes) {
      tilly.pages[name] = bytes;
      if (!db) return true;
      try {
        var t = db.transaction('pages', 'readwrite');
        t.objectStore('pages').put(bytes, name);
        t.onerror = function () { pagesFailure(t.error); };
        t.onabort = function () { pagesFailure(t.error); };
      } catch (e) { pagesFailure(e); }
      return true;
    };
    if (!window.indexedDB) { pagesFailure('this browser has no IndexedDB'); return Promise.resolve(); }
    return openPages().then(function (opened) {
      db = opened;
      return new Promise(function (resolve) {
        var t = db.transaction('pages', 'readonly');
        var cursor = t.objectStore('pages').openCursor();
        cursor.onsuccess = function () {
          var c = cursor.result;
          if (!c) { resolve(); return; }
          if (c.value instanceof Uint8Array) tilly.pages[String(c.key)] = c.value;
          c.continue();
        };
        cursor.onerror = function () { pagesFailure(cursor.error); resolve(); };
      });
    }).catch(function (e) { db = null; pagesFailure(e); });
  }

  var errors = [];
  fitCanvas(null);
  createTilly({
    canvas: canvas,
    tilly: tilly,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); errors.push(t); },
  }).then(function (Module) {
    Module.tilly = tilly;
    return Promise.all([fetchAll(Module), loadPages()]).then(function () {
      fitCanvas(null);
      Module.callMain(args);
      if (!Module._tilly_started()) {
        var lines = errors.filter(function (l) { return l.indexOf('tilly: ') === 0; }).map(function (l) { return withoutValue(l.slice(7)); });
        throw new Error(lines.join('\n') || 'the game did not start');
      }
      message.hidden = true;
      fitCanvas(Module);
      listen(Module);
      showTurn(Module);
      if (automation) {
        window.tillyAutomation = function (line) {
          var n = Module.lengthBytesUTF8(line) + 1;
          var ptr = Module._malloc(n);
          Module.stringToUTF8(line, ptr, n);
          var out = Module.UTF8ToString(Module._tilly_automation_line(ptr));
          Module._free(ptr);
          var files = tilly.outboxFiles.map(function (f) { return { path: f.path, base64: encode64(f.bytes) }; });
          var saves = tilly.records.filter(function (r) { return r.kind === 'save'; })
            .map(function (r) { return { name: r.what, base64: encode64(r.bytes) }; });
          tilly.outboxFiles = [];
          tilly.records = [];
          return { text: out, files: files, saves: saves };
        };
      }
      window.tillyReady = true;
      // When the first frame reaches the screen, for the benchmarks (bench/web).
      requestAnimationFrame(function () { window.tillyFirstFrame = performance.now(); });
    });
  }).catch(function (e) {
    var text = e && e.missing ? 'Tilly cannot start: a file is missing: ' + e.missing
                              : 'Tilly cannot start: ' + (e && e.message ? e.message : e);
    show(text);
    window.tillyFailed = text;
  });
})();
