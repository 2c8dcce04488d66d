// The grown-ups' photos and pages to print, in the browser (window.tillyPictures, used by
// the game through photos_library.js):
// - photos come from the page's file picker (on a tablet: the camera or the gallery); each
//   is read as bytes, looked over by the game (its kind, its size, a cut file), then
//   decoded by the browser off the page's thread, turned by its orientation tag and made
//   no larger than the game asks (createImageBitmap), and cut to its middle square;
// - the game's own pictures (/data/pictures) and its copies of the drawings saved
//   (/data/drawings) are kept in IndexedDB and put back into the game's files before it
//   starts; nothing is sent anywhere;
// - a page to print is put on a print-only part of the page (a landscape sheet, the
//   picture as large as the paper takes) and handed to the browser's print dialog.
(function () {
  'use strict';
  var DB = 'tilly pictures', STORE = 'files', FOLDERS = ['/data/pictures', '/data/drawings'];
  // Only names the game makes: its puzzles (letters, digits, dashes, a twin's "@2x") and
  // the copies of the drawings saved ("Tilly 2027-01-02 09-30-00 (2).png").
  var NAMES = /^(\/data\/pictures\/[A-Za-z0-9_-]+(@[0-9]+x)?|\/data\/drawings\/[A-Za-z0-9 ()_-]+)\.png$/;
  var db = null, failed = false;

  // A browser that keeps nothing (private mode, a refused quota) keeps the pictures for this
  // visit only, and says so once.
  function failure(e) {
    if (!failed) console.warn('cannot keep the own pictures: ' + e + ' (they last this visit only)');
    failed = true;
  }

  function open() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(DB, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  // Every kept picture back into the game's files, with the time it was made (the newest
  // come first in the menu).
  function load(Module) {
    FOLDERS.forEach(function (f) {
      try { Module.FS.mkdirTree(f); } catch (e) { /* there already */ }
    });
    if (!window.indexedDB) { failure('this browser has no IndexedDB'); return Promise.resolve(); }
    return open().then(function (opened) {
      db = opened;
      return new Promise(function (resolve) {
        var cursor = db.transaction(STORE, 'readonly').objectStore(STORE).openCursor();
        cursor.onsuccess = function () {
          var c = cursor.result;
          if (!c) { resolve(); return; }
          var path = String(c.key), kept = c.value;
          if (kept && kept.bytes instanceof Uint8Array && NAMES.test(path)) {
            try {
              Module.FS.writeFile(path, kept.bytes);
              Module.FS.utime(path, kept.time, kept.time);
            } catch (e) { failure(e); }
          }
          c.continue();
        };
        cursor.onerror = function () { failure(cursor.error); resolve(); };
      });
    }).catch(function (e) { db = null; failure(e); });
  }

  function change(write) {
    if (!db) return;
    try {
      var t = db.transaction(STORE, 'readwrite');
      write(t.objectStore(STORE));
      t.onerror = function () { failure(t.error); };
      t.onabort = function () { failure(t.error); };
    } catch (e) { failure(e); }
  }
  function keep(path, bytes) { change(function (s) { s.put({ bytes: bytes, time: Date.now() }, path); }); }
  function drop(path) { change(function (s) { s.delete(path); }); }

  // One photo: its bytes looked over by the game, then decoded at the size it asks for and
  // cut to the middle square. Only the square comes into the game's memory.
  function readOne(file, side, game) {
    return file.arrayBuffer().then(function (buffer) {
      return game.look(new Uint8Array(buffer));
    }, function () {
      return game.look(null);
    }).then(function (looked) {
      if (!looked.width || !looked.height) return;
      return createImageBitmap(file, {
        imageOrientation: 'from-image', resizeWidth: looked.width, resizeHeight: looked.height, resizeQuality: 'high',
      }).then(function (bitmap) {
        var s = Math.min(bitmap.width, bitmap.height, side);
        var canvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(s, s) : document.createElement('canvas');
        canvas.width = canvas.height = s;
        var ctx = canvas.getContext('2d', { willReadFrequently: true });
        var cut = Math.min(bitmap.width, bitmap.height);
        ctx.drawImage(bitmap, (bitmap.width - cut) / 2, (bitmap.height - cut) / 2, cut, cut, 0, 0, s, s);
        bitmap.close();
        game.pixels(looked.id, ctx.getImageData(0, 0, s, s).data, s);
      }).catch(function () { game.pixels(looked.id, null, 0); });
    });
  }

  var input = null, asked = null;
  function take(files) {
    var game = asked;
    asked = null;
    if (!game) return;
    var chain = Promise.resolve();
    files.forEach(function (file) { chain = chain.then(function () { return readOne(file, game.side, game); }); });
    chain.catch(function (e) { console.warn('a photo could not be read: ' + e); }).then(function () { game.done(); });
  }
  function choose(side, game) {
    if (!input) {
      input = document.createElement('input');
      input.type = 'file';
      input.accept = 'image/*';
      input.multiple = true;
      input.hidden = true;
      input.id = 'tilly-photos';
      document.body.appendChild(input);
      input.addEventListener('change', function () {
        var files = Array.prototype.slice.call(input.files || []);
        input.value = '';
        take(files);
      });
      input.addEventListener('cancel', function () { take([]); });
    }
    game.side = side;
    asked = game;
    input.click();
    return true;
  }

  // The print-only part: hidden on the screen; on paper the only thing there, the sheet
  // as large as the landscape paper takes (its white margin is in the picture).
  var sheet = null, shown = null;
  function print(bytes) {
    if (typeof window.print !== 'function') return false;
    if (!sheet) {
      var style = document.createElement('style');
      style.textContent = '#tilly-print { display: none; }\n' +
        '@media print {\n' +
        '  @page { size: landscape; margin: 0; }\n' +
        '  html, body { height: 100%; overflow: visible; background: #fff; }\n' +
        '  body > :not(#tilly-print) { display: none !important; }\n' +
        '  #tilly-print { display: flex; width: 100%; height: 100%; align-items: center; justify-content: center; }\n' +
        '  #tilly-print img { display: block; width: 100%; height: 100%; object-fit: contain; }\n' +
        '}\n';
      document.head.appendChild(style);
      sheet = document.createElement('div');
      sheet.id = 'tilly-print';
      document.body.appendChild(sheet);
    }
    var url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    var img = new Image();
    img.alt = '';
    img.onload = function () {
      if (shown) URL.revokeObjectURL(shown);
      shown = url;
      sheet.replaceChildren(img);
      window.print();
    };
    img.onerror = function () { URL.revokeObjectURL(url); console.warn('the page to print could not be shown'); };
    img.src = url;
    return true;
  }

  window.tillyPictures = { load: load, keep: keep, drop: drop, choose: choose, print: print };
})();
