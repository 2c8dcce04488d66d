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
  // "keep-settings": an automation run keeps its settings in the page's storage, as a
  // player's game does, so a script can see them remembered across a reload.
  var keepSettings = false;
  new URLSearchParams(location.hash.slice(1)).forEach(function (value, key) {
    if (key === 'keep-settings') keepSettings = true;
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

  // Opened straight from a folder (a file:// address), the browser lets the page fetch
  // none of its files. A teacher who copied the site onto a computer is told what to do.
  if (location.protocol === 'file:') {
    var folder = decodeURIComponent(location.pathname.replace(/[^/]*$/, ''));
    show('Tilly has to be opened through a web server, not straight from its folder.\n\n' +
         'To start one on this computer, open a terminal in the folder\n' + folder + '\n' +
         'and type:  python3 -m http.server 8080\n' +
         '(on Windows:  py -m http.server 8080)\n' +
         'then open http://localhost:8080/ in this browser.\n\n' +
         'Or put every file of the folder on the school\'s web server.');
    window.tillyFailed = 'opened from a file';
    return;
  }

  // Offline play: the service worker keeps the game after the first visit. Its failures
  // (no secure context, a full disk) never stop the game; the first is told, once (a full
  // disk would refuse every one of hundreds of files).
  var cacheFailed = false;
  function cacheFailure(e) {
    if (!cacheFailed) console.warn('offline cache: ' + e + ' (the game plays on; it will need the network)');
    cacheFailed = true;
  }
  var VERSION = '@TILLY_SITE_VERSION@';  // the site build writes it
  var workers = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;
  var scopePath = new URL('./', location.href).pathname;
  function controlled() { return Boolean(workers && workers.controller); }
  // Whether the worker that answers is of another release than this page (it took over
  // while the page was loading, or during the game).
  function releaseOf(worker) { return new URL(worker.scriptURL).searchParams.get('v'); }
  function otherRelease() { return controlled() && releaseOf(workers.controller) !== VERSION; }
  var gameStarted = false;
  // The worker of a release is registered at an address of its own, so the browser fetches
  // a new release's worker from the server even where the server says of every file that
  // it has not changed; and never through the HTTP cache.
  function register(version) {
    if (!workers) return Promise.resolve(null);
    return workers.register('service-worker.js?v=' + encodeURIComponent(version), { updateViaCache: 'none' })
      .catch(function (e) { cacheFailure(e); return null; });
  }

  // A release that took over while this page was loading (the page came from the one
  // before): the page starts again from the new one, so a game never mixes releases.
  function newReleaseFirst() {
    if (!workers) return;
    // (a first visit's worker taking over is of this release: nothing to start again)
    workers.addEventListener('controllerchange', function () {
      if (!gameStarted && !window.tillyFailed && otherRelease()) location.reload();
    });
  }
  function startAgainIfOtherRelease() {
    if (!otherRelease()) return false;
    location.reload();
    return true;
  }
  // Whether the page, the program and this script are of one release: a plain server hands a
  // first visit during an upload files of two, and its "not modified" keeps a mix in the
  // browser's cache; the worker's copy is whole, but a page may load while one release
  // takes over from another.
  function whole() {
    var meta = document.querySelector('meta[name="tilly-release"]');
    return Boolean(meta) && meta.content === VERSION && window.tillyCodeRelease === VERSION;
  }
  // Files of two releases: the page starts again once the browser's cache holds the server's
  // files of now (fetched from the server itself), soon at first, then every few seconds
  // while the upload lasts. It never runs a mix.
  var pageFiles = ['./', 'index.html', 'page.js', 'site.js', 'waves.js', 'photos.js', 'tilly.js', 'tilly.wasm'];
  function startAgainFresh() {
    var tries = 0;
    try { tries = +sessionStorage.getItem('tilly fresh starts') || 0; sessionStorage.setItem('tilly fresh starts', tries + 1); } catch (e) { /* kept nowhere */ }
    setTimeout(function () {
      Promise.all(pageFiles.map(function (f) { return fetch(f, { cache: 'reload' }).catch(function () {}); }))
        .then(function () { location.reload(); });
    }, tries < 3 ? 0 : 5000);
    return new Promise(function () {});
  }
  // Each start asks the server itself (no cache at all: "no-store") which release it has;
  // a new one installs while this game plays.
  // `own` is this release's registration (a promise); the check is done once both are.
  function checkForRelease(own) {
    window.tillyReleaseCheck = !workers ? Promise.resolve() : Promise.all([own,
      fetch('files.json', { cache: 'no-store' }).then(function (r) { return r.ok ? r.json() : null; })
        .then(function (list) { if (list && list.version !== VERSION) return register(list.version); })
        .catch(function () { /* offline: the next start asks again */ })]);
  }

  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    show('Tilly cannot start: this browser cannot draw with WebGL 2.\n' +
         'Try a current Chrome, Edge, Firefox or Safari, or turn on hardware acceleration.');
    window.tillyFailed = 'no WebGL 2';
    return;
  }

  var tilly = { outboxFiles: [], records: [], keepSettings: keepSettings };
  // "#automation&sound": the tests' runs sound too, as a child's would.
  var withSound = !automation || new URLSearchParams(location.hash.slice(1)).has('sound');
  if (withSound) tilly.audio = makeAudio();
  if (automation) {
    tilly.outbox = function (path, bytes) { tilly.outboxFiles.push({ path: path, bytes: bytes }); };
    // Addresses, mail drafts and saved drawings are not handed on: the protocol's events
    // report them, and the relay stores the saved drawings.
    tilly.record = function (kind, what, bytes) { tilly.records.push({ kind: kind, what: what, bytes: bytes }); };
  }

  // Web Audio: may sound only after the first touch, and the context runs a moment after
  // it (a quarter to a whole second), when the game has often started the menu's music
  // already. So a voice started before the context runs, or before its sound is decoded,
  // is held and starts once both are there, from where it would be by then; one that has
  // ended by then or was stopped is dropped. Without Web Audio voices are silent (the game
  // keeps their real lengths). `sounding` lists each voice that started, for the tests.
  function makeAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    var context;
    try { context = new Context(); } catch (e) { return null; }
    var buffers = {}, names = {}, voices = {}, held = {}, paused = false, pausedAt = 0;
    var sounding = window.tillySounding = [];
    window.tillyAudioContext = context;
    var master = context.createGain();  // the parents' sound switch
    master.connect(context.destination);
    function unlock() {
      if (context.state !== 'running' && !paused) context.resume().catch(function () {});
    }
    ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
    function start(voice) {
      var h = held[voice];
      if (!h || context.state !== 'running' || paused || !buffers[h.id]) return;
      delete held[voice];
      var buffer = buffers[h.id];
      var offset = (performance.now() - h.at) / 1000;
      if (offset >= buffer.duration) return;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(master);
      source.onended = function () { if (voices[voice] === source) delete voices[voice]; };
      voices[voice] = source;
      source.start(0, offset);
      sounding.push({ file: names[h.id], offset: offset });
    }
    function startHeld() { Object.keys(held).forEach(start); }
    context.addEventListener('statechange', startHeld);
    return {
      load: function (id, data, name) {
        names[id] = name;
        context.decodeAudioData(data).then(function (b) { buffers[id] = b; startHeld(); }, function (e) {
          console.warn('sound ' + name + ' cannot be decoded: ' + e);
        });
      },
      play: function (id, voice) {
        held[voice] = { id: id, at: performance.now() };
        start(voice);
      },
      stop: function (voice) {
        delete held[voice];
        var v = voices[voice];
        if (!v) return;
        delete voices[voice];
        try { v.stop(); } catch (e) { /* not started */ }
      },
      release: function (id) {
        delete buffers[id];
        Object.keys(held).forEach(function (v) { if (held[v].id === id) delete held[v]; });
      },
      mute: function (m) { master.gain.value = m ? 0 : 1; },
      // The game's clock stands still while the page is hidden: so does a held voice's.
      pause: function (p) {
        if (p === paused) return;
        paused = p;
        if (p) {
          pausedAt = performance.now();
          context.suspend().catch(function () {});
        } else {
          var gone = performance.now() - pausedAt;
          Object.keys(held).forEach(function (v) { held[v].at += gone; });
          context.resume().catch(function () {});
        }
      },
    };
  }

  // A picture ships at one pixel a content unit and as twins with more ("hand@3x.png").
  // The page fetches the game's own names and, of each picture, the one twin the engine
  // will draw on this screen held either way (the smallest with a texel for every device
  // pixel, else the largest that fits the GPU's largest texture), not all of them: a phone
  // needs a fifth of the pixels a 4K screen does. A picture the game shows at another scale
  // than its own (a star thrown at twice its size, the balloons' frames) needs its twin for
  // that scale: twinScales says so, by the picture's plain name.
  // What the offline copy holds is used first: a twin kept that is sharp here is not
  // fetched again, and without the network the best twin kept stands in (softer, never
  // missing) until the sharp one can be fetched.
  var largestTexture = probe.getParameter(probe.MAX_TEXTURE_SIZE) || 0;  // the GPU's limit
  function screenScale() {
    var w = canvas.width, h = canvas.height;
    return Math.max(Math.min(w / 480, h / 320), Math.min(h / 480, w / 320));
  }
  function fits(list, name) {
    var size = list.sizes && list.sizes[name];
    return !size || !largestTexture || Math.max(size[0], size[1]) <= largestTexture;
  }
  // Of each family: `first` (always there, the game's own name or the atlas's smallest),
  // `sharp` (the twin wanted here), `light` (the one sharp at half this screen's scale,
  // which the offline copy keeps of a scene not opened yet), `ladder` (the twins that fit,
  // smallest first).
  function plans(list) {
    var screen = screenScale();
    var families = tillySite.families(Object.keys(list.assets));
    return Object.keys(families).map(function (k) {
      var members = families[k];
      var own = list.twinScales && Object.prototype.hasOwnProperty.call(list.twinScales, k) && +list.twinScales[k];
      var scale = screen * (own > 0 ? own : 1);
      var ladder = members.filter(function (n, i) { return i === 0 || fits(list, n); });
      function sharpAt(s) { return ladder.filter(function (n) { return tillySite.factorOf(n) + 1e-4 >= s; })[0] || ladder[ladder.length - 1]; }
      var sharp = sharpAt(scale), light = sharpAt(scale / 2);
      if (tillySite.factorOf(light) > tillySite.factorOf(sharp)) light = sharp;
      return { key: k, first: members[0], sharp: sharp, light: light, ladder: ladder };
    });
  }

  function writeAsset(Module, name, bytes) {
    var parts = ('/assets/' + name).split('/');
    for (var i = 2; i < parts.length; ++i) {
      var dir = parts.slice(0, i).join('/');
      try { Module.FS.mkdir(dir); } catch (e) { /* there already */ }
    }
    Module.FS.writeFile('/assets/' + name, bytes);
  }

  // The offline copy of the assets, and what of the current release it holds.
  function openKept(list) {
    var name = tillySite.cacheNames(scopePath, list.version).assets;
    if (!window.caches) return Promise.resolve({ cache: null, has: {} });
    return caches.open(name).then(function (cache) {
      return cache.keys().then(function (keys) {
        var has = {};
        keys.forEach(function (request) {
          var a = tillySite.assetOf(request.url, scopePath);
          if (a && list.assets[a.name] === a.hash) has[a.name] = true;
        });
        return { cache: cache, has: has };
      });
    }).catch(function (e) { cacheFailure(e); return { cache: null, has: {} }; });
  }

  function assetLoader(Module, list, kept) {
    window.tillyInUse = [];  // the addresses of the files the game has
    var written = {};
    return function (name) {
      if (written[name]) return Promise.resolve();
      var address = tillySite.assetAddress(name, list.assets[name]);
      var hit = kept.has[name] && kept.cache ? kept.cache.match(address).catch(function () { return null; })
                                              : Promise.resolve(null);
      return hit.then(function (response) {
        if (response) return response;
        // The worker keeps what it fetches; what the page asks for before the worker runs (a
        // first visit) goes past it, and the page keeps it, even if the worker has taken
        // over by the time it arrives.
        var past = !controlled();
        return fetch(address).then(function (r) {
          if (!r.ok) throw { missing: name };
          if (kept.cache && past) kept.cache.put(address, r.clone()).catch(cacheFailure);
          return r;
        }, function () { throw { missing: name }; });
      }).then(function (r) { return r.arrayBuffer(); }).then(function (data) {
        writeAsset(Module, name, new Uint8Array(data));
        written[name] = true;
        kept.has[name] = true;
        window.tillyInUse.push(address);
      });
    };
  }

  // Each family's first file and its twin for this screen. Resolves to the twins still to
  // fetch (the network was gone and a softer twin stands in).
  var load = null;
  function loadAssets(Module, list, kept, wave, progress) {
    load = load || assetLoader(Module, list, kept);
    var owed = [];
    return Promise.all(wave.map(function (plan) {
      var twin = plan.sharp === plan.first ? null : plan.sharp;
      var better = twin && plan.ladder.filter(function (n) {
        return n !== plan.first && kept.has[n] && tillySite.factorOf(n) >= tillySite.factorOf(twin);
      })[0];
      var loads = [load(plan.first).then(progress)];
      if (twin) loads.push(load(better || twin).then(progress, function () {
        // (the first file of the family, loaded already, when no twin is kept)
        var soft = plan.ladder.filter(function (n) { return n !== plan.first && kept.has[n]; }).pop();
        plan.soft = soft || plan.first;
        owed.push(plan);
        return soft ? load(soft).then(progress) : progress();
      }));
      return Promise.all(loads);
    })).then(function () { return { owed: owed, load: load }; });
  }

  // The sharp twins owed are fetched as soon as the network answers; the game draws each
  // from the next scene that shows it.
  function fetchOwed(loaded) {
    if (loaded.owing) return;  // a round is under way, and takes what was added meanwhile
    loaded.owing = true;
    var wait = 2000;
    function attempt() {
      if (otherRelease()) return;  // the twins of this release are no longer the server's
      var still = [], tried = loaded.owed.slice();
      Promise.all(tried.map(function (plan) {
        return loaded.load(plan.sharp).then(function () {
          if (plan.soft === plan.first) return;
          var soft = tillySite.assetAddress(plan.soft, loaded.list.assets[plan.soft]);
          window.tillyInUse = window.tillyInUse.filter(function (a) { return a !== soft; });
        }, function () { still.push(plan); });
      })).then(function () {
        var added = loaded.owed.filter(function (plan) { return tried.indexOf(plan) < 0; });
        loaded.owed = still.concat(added);
        if (loaded.owed.length) setTimeout(attempt, wait = Math.min(wait * 1.5, 15000));
        else { loaded.owing = false; dropUnused(loaded.list, loaded.kept); }
      });
    }
    if (loaded.owed.length) setTimeout(attempt, wait);
    window.addEventListener('online', function () { if (loaded.owed.length) attempt(); });
  }

  // A scene's sharp twins came (it was opened): the light twins kept for it offline go from
  // the copy, but where the sharp one could not be fetched and the light one stands in.
  function sharpened(loaded, wave, owed) {
    var light = {};
    wave.forEach(function (plan) {
      if (plan.light !== plan.sharp && plan.light !== plan.first && owed.indexOf(plan) < 0)
        light[tillySite.assetAddress(plan.light, loaded.list.assets[plan.light])] = true;
    });
    window.tillyInUse = window.tillyInUse.filter(function (a) { return !light[a]; });
    if (window.tillyFetched) {
      if (loaded.owed.length) fetchOwed(loaded);
      else dropUnused(loaded.list, loaded.kept);
    }
  }

  // The offline copy keeps one set: of each family the first file and the twin in use
  // here; twins for other sizes, and files of other releases, go.
  function dropUnused(list, kept) {
    if (!kept.cache) return;
    var inUse = {};
    window.tillyInUse.forEach(function (a) { inUse[a] = true; });
    kept.cache.keys().then(function (keys) {
      var plansByName = {};
      plans(list).forEach(function (p) { p.ladder.forEach(function (n) { plansByName[n] = p; }); });
      return Promise.all(keys.filter(function (request) {
        var a = tillySite.assetOf(request.url, scopePath);
        if (!a || list.assets[a.name] !== a.hash) return true;
        return !inUse[tillySite.assetAddress(a.name, a.hash)] && plansByName[a.name] &&
          plansByName[a.name].first !== a.name;
      }).map(function (request) { return kept.cache.delete(request); }));
    }).catch(cacheFailure);
  }

  function fetchAll(Module) {
    // The list of the release the worker keeps, else the server's own (never a cache's guess).
    return fetch('files.json', { cache: controlled() ? 'default' : 'reload' }).then(function (r) {
      if (!r.ok) throw new Error('files.json: ' + r.status);
      return r.json();
    }).then(function (list) {
      // A page of one release and the list of another: the worker changed under the page,
      // or the server's release is not the one the browser's cache holds.
      if (list.version !== VERSION) {
        if (!controlled()) return startAgainFresh();
        location.reload();
        return new Promise(function () {});
      }
      window.tillyVersion = list.version;
      return openKept(list).then(function (kept) {
        var waves = tillyWaves.split(list, plans(list));
        var done = 0, total = waves[0].length * 2;
        // Fetches still under way when one failed must not cover its message.
        function progress() {
          if (++done % 5 === 0 && !window.tillyFailed && !gameStarted) show('Loading… ' + Math.min(100, Math.round(100 * done / total)) + ' %');
        }
        // The logo screen's wave before the game starts; the others after its first frame.
        return loadAssets(Module, list, kept, waves[0], progress).then(function (loaded) {
          loaded.list = list;
          loaded.kept = kept;
          loaded.waves = tillyWaves.fetcher(list, waves, function (wave, sharp) {
            return loadAssets(Module, list, kept, wave, function () {}).then(function (more) {
              loaded.owed = loaded.owed.concat(more.owed);
              if (sharp) sharpened(loaded, wave, more.owed);
            });
          });
          return loaded;
        });
      });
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
    // A grown-up at a keyboard may type the gate's answer: the digit as the layout gives it,
    // the number pad's too; not a shortcut, not a key held down.
    window.addEventListener('keydown', function (e) {
      if (e.repeat || e.ctrlKey || e.metaKey || e.altKey || !/^[0-9]$/.test(e.key)) return;
      Module._tilly_digit(e.key.charCodeAt(0) - 48);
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
  newReleaseFirst();
  Promise.resolve().then(function () {
    if (startAgainIfOtherRelease()) return new Promise(function () {});
    if (!whole()) return startAgainFresh();
    return createTilly({
      canvas: canvas,
      tilly: tilly,
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); errors.push(t); },
    }).then(function (Module) {
      Module.tilly = tilly;
      return Promise.all([fetchAll(Module), loadPages(), tillyPictures.load(Module)]).then(function (done) {
        var loaded = done[0];
        // The game asks before it enters a scene whether its pictures are there.
        tilly.sceneReady = function (scene) { return loaded.waves.ready(scene); };
        tilly.coming = function (name) { return loaded.waves.coming(name); };
        fitCanvas(null);
        if (startAgainIfOtherRelease()) return new Promise(function () {});
        gameStarted = true;
        try { sessionStorage.removeItem('tilly fresh starts'); } catch (e) { /* kept nowhere */ }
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
          // A command waits for the pictures the browser is still encoding, so that a
          // scripted run finds them at the same step every time.
          var runLine = function (line) {
            var n = Module.lengthBytesUTF8(line) + 1;
            var ptr = Module._malloc(n);
            Module.stringToUTF8(line, ptr, n);
            var out = Module.UTF8ToString(Module._tilly_automation_line(ptr));
            Module._free(ptr);
            // An advance that reached a scene whose pictures are still coming goes on, and
            // is answered, once they are there; the game's time stood still meanwhile.
            if (Module._tilly_automation_waiting()) {
              return new Promise(function (resolve) {
                (function goOn() {
                  if (Module._tilly_automation_waiting()) {
                    out += Module.UTF8ToString(Module._tilly_automation_go_on());
                    if (Module._tilly_automation_waiting()) { setTimeout(goOn, 20); return; }
                  }
                  resolve(answer(out));
                })();
              });
            }
            return answer(out);
          };
          var answer = function (out) {
            var files = tilly.outboxFiles.map(function (f) { return { path: f.path, base64: encode64(f.bytes) }; });
            var saves = tilly.records.filter(function (r) { return r.kind === 'save'; })
              .map(function (r) { return { name: r.what, base64: encode64(r.bytes) }; });
            tilly.outboxFiles = [];
            tilly.records = [];
            return { text: out, files: files, saves: saves };
          };
          window.tillyAutomation = function (line) {
            var writing = Module.tillyWriting && Module.tillyWriting();
            return writing ? writing.then(function () { return runLine(line); }) : runLine(line);
          };
        }
        window.tillyReady = true;
        // When the first frame reaches the screen, for the benchmarks (bench/web); then
        // what can wait for it.
        requestAnimationFrame(function () {
          window.tillyFirstFrame = performance.now();
          // The offline copy's worker installs (the page's files once more) after the first
          // frame, not in its way.
          checkForRelease(register(loaded.list.version));
          loaded.waves.start();
          loaded.waves.allIn.then(function () {
            window.tillyFetched = performance.now();
            if (loaded.owed.length) fetchOwed(loaded);
            else dropUnused(loaded.list, loaded.kept);
          });
        });
      });
    });
  }).catch(function (e) {
    var text = e && e.missing ? 'Tilly cannot start: a file is missing: ' + e.missing
                              : 'Tilly cannot start: ' + (e && e.message ? e.message : e);
    show(text);
    window.tillyFailed = text;
  });
})();
