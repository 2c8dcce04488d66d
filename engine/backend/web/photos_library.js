// The own pictures' side of the page (declared in photos_bridge.hpp): the heap's part of
// the photos picked, their storage and the print dialog. The page's photos.js
// (window.tillyPictures) does the rest: the file picker, the decoding, IndexedDB, the
// print-only page.
mergeInto(LibraryManager.library, {
  // The file being looked over, held by the page (never copied whole into the game's memory).
  $tillyLooking: null,
  tilly_page_photo_read__deps: ['$tillyLooking'],
  tilly_page_photo_read: function (at, out, n) {
    HEAPU8.set(tillyLooking.subarray(at, at + n), out);
  },
  tilly_page_photos_choose__deps: ['malloc', 'free', '$tillyLooking'],
  tilly_page_photos_choose: function (side) {
    var pictures = window.tillyPictures;
    if (!pictures) return 0;
    return pictures.choose(side, {
      // The file's bytes looked over by the game, which reads them a window at a time
      // (tilly_page_photo_read): the size to decode at, upright.
      look: function (bytes) {
        var sizes = _malloc(8);
        tillyLooking = bytes;
        var id = _tilly_photo_look(bytes ? bytes.length : -1, sizes, sizes + 4);
        tillyLooking = null;
        var width = HEAP32[sizes >> 2], height = HEAP32[(sizes >> 2) + 1];
        _free(sizes);
        return { id: id, width: width, height: height };
      },
      // The middle square's RGBA, or nothing when the browser could not decode it.
      pixels: function (id, rgba, side) {
        var p = 0;
        if (rgba) {
          p = _malloc(rgba.length);
          HEAPU8.set(rgba, p);
        }
        _tilly_photo_pixels(id, p, rgba ? side : 0, rgba ? side : 0);
      },
      done: function () { _tilly_photos_chosen(); },
    }) ? 1 : 0;
  },
  tilly_page_file_keep: function (path, data, size) {
    if (window.tillyPictures) window.tillyPictures.keep(UTF8ToString(path), HEAPU8.slice(data, data + size));
  },
  // The pictures being encoded, one after another, so that a card (written last) is never
  // there before its picture; `pending` counts them for the automation, which waits.
  $tillyWrites: { queue: null, pending: 0 },
  tilly_page_picture_write__deps: ['$tillyWrites', '$FS'],
  tilly_page_picture_write: function (path, rgba, width, height) {
    if (typeof OffscreenCanvas === 'undefined' || !OffscreenCanvas.prototype.convertToBlob) return 0;
    var file = UTF8ToString(path);
    var pixels = new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer), width, height);
    var encode = function () {
      var canvas = new OffscreenCanvas(width, height);
      canvas.getContext('2d').putImageData(pixels, 0, 0);
      return canvas.convertToBlob({ type: 'image/png' }).then(function (blob) { return blob.arrayBuffer(); });
    };
    var write = function (buffer) {
      var bytes = new Uint8Array(buffer);
      FS.writeFile(file + '.part', bytes);
      FS.rename(file + '.part', file);
      if (window.tillyPictures) window.tillyPictures.keep(file, bytes);
    };
    ++tillyWrites.pending;
    tillyWrites.queue = (tillyWrites.queue || Promise.resolve()).then(encode).then(write)
      .catch(function (e) { console.warn('a puzzle picture could not be kept: ' + e); })
      .then(function () {
        if (--tillyWrites.pending === 0) tillyWrites.queue = null;
      });
    Module['tillyWriting'] = function () { return tillyWrites.queue; };
    return 1;
  },
  tilly_page_file_drop: function (path) {
    if (window.tillyPictures) window.tillyPictures.drop(UTF8ToString(path));
  },
  tilly_page_print: function (png, size) {
    return window.tillyPictures && window.tillyPictures.print(HEAPU8.slice(png, png + size)) ? 1 : 0;
  },
});
