// The canvas's patches (declared in page_bridge.hpp): a transparent 2D canvas laid exactly
// over the game's canvas, on which a frame that changed in a few small rectangles is
// shown by putting only their pixels, so that the WebGL canvas below is not presented
// again and the browser composites only what changed. A whole frame presented on the
// WebGL canvas clears the patches.
mergeInto(LibraryManager.library, {
  // { canvas, context, box: the game canvas's layout box it was laid over, dirty }, or
  // null where the browser gives no 2D context.
  $tillyPatches: null,
  $tillyPatchLayer__deps: ['$tillyPatches'],
  $tillyPatchLayer: function (width, height) {
    var game = Module['canvas'];
    if (!game || !game.parentNode) return null;
    var p = tillyPatches;
    if (!p) {
      var canvas = document.createElement('canvas');
      canvas.id = 'patches';
      canvas.setAttribute('aria-hidden', 'true');
      // Touches go through to the game's canvas below.
      canvas.style.cssText = 'position:fixed;display:block;margin:0;padding:0;border:0;pointer-events:none';
      var context = canvas.getContext('2d');
      if (!context) return null;
      game.parentNode.insertBefore(canvas, game.nextSibling);
      p = tillyPatches = { canvas: canvas, context: context, box: null, dirty: false };
    }
    if (p.canvas.width !== width || p.canvas.height !== height) {
      p.canvas.width = width;  // which clears it
      p.canvas.height = height;
      p.dirty = false;
    }
    return p;
  },
  // Whether the patches lie exactly over the game's canvas as it is laid out now.
  $tillyPatchesInPlace: function (p) {
    var r = Module['canvas'].getBoundingClientRect();
    var b = p.box;
    return b && b.left === r.left && b.top === r.top && b.width === r.width && b.height === r.height;
  },

  // Puts w x h pixels (RGBA, opaque, top row first) at x, y of a width x height canvas;
  // 0 when patches cannot be shown now (no 2D context, the canvas moved), and the frame
  // must be presented whole.
  tilly_page_patch__deps: ['$tillyPatchLayer', '$tillyPatchesInPlace'],
  tilly_page_patch: function (data, x, y, w, h, width, height) {
    var p = tillyPatchLayer(width, height);
    if (!p || !tillyPatchesInPlace(p)) return 0;
    p.context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, data, w * h * 4), w, h), x, y);
    p.dirty = true;
    return 1;
  },
  // The whole frame is on the WebGL canvas: the patches are cleared and laid over it again.
  tilly_page_patches_clear__deps: ['$tillyPatchLayer'],
  tilly_page_patches_clear: function (width, height) {
    var p = tillyPatchLayer(width, height);
    if (!p) return;
    if (p.dirty) p.context.clearRect(0, 0, width, height);
    p.dirty = false;
    var r = Module['canvas'].getBoundingClientRect();
    var b = p.box;
    if (!b || b.left !== r.left || b.top !== r.top || b.width !== r.width || b.height !== r.height) {
      var s = p.canvas.style;
      s.left = r.left + 'px';
      s.top = r.top + 'px';
      s.width = r.width + 'px';
      s.height = r.height + 'px';
      p.box = { left: r.left, top: r.top, width: r.width, height: r.height };
    }
  },
});
