// What the game asks of the page (declared in page_bridge.hpp). The page's own part
// (page/tilly.js) sets Module.tilly: its audio context, its automation outbox.
mergeInto(LibraryManager.library, {
  $tillyHeapCopy: function (bytes) {
    var p = _malloc(bytes.length || 1);
    HEAPU8.set(bytes, p);
    return p;
  },
  $tillyString: function (text) {
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
  },

  // Text in the browser's own fonts. The game breaks the lines (web_text.cpp, with the
  // core's line breaker); here each line is drawn centred, as the alert card shows it.
  $tillyMeasure: function (pixelSize, bold) {
    var m = Module.tillyMeasureCanvas || (Module.tillyMeasureCanvas = document.createElement('canvas').getContext('2d'));
    if (m) m.font = (bold ? 'bold ' : '') + pixelSize + 'px sans-serif';
    return m;
  },
  tilly_page_text_width__deps: ['$tillyMeasure'],
  tilly_page_text_width: function (utf8, pixelSize, bold) {
    var ctx = tillyMeasure(pixelSize, bold);
    return ctx ? Math.ceil(ctx.measureText(UTF8ToString(utf8)).width) : 0;
  },
  // Where the browser's word segmenter starts words, as letter (code point) indices:
  // *count of them, malloc'd; none without a segmenter.
  tilly_page_word_starts: function (utf8, countOut) {
    var text = UTF8ToString(utf8);
    var starts = [];
    if (typeof Intl !== 'undefined' && Intl.Segmenter) {
      var letterAt = {};  // UTF-16 index -> letter index
      var k = 0, i = 0;
      for (var ch of text) { letterAt[i] = k++; i += ch.length; }
      for (var s of new Intl.Segmenter('th', { granularity: 'word' }).segment(text))
        if (s.index > 0 && letterAt[s.index] !== undefined) starts.push(letterAt[s.index]);
    }
    var p = _malloc(4 * Math.max(1, starts.length));
    for (var j = 0; j < starts.length; ++j) HEAP32[(p >> 2) + j] = starts[j];
    HEAP32[countOut >> 2] = starts.length;
    return p;
  },
  tilly_page_text__deps: ['$tillyHeapCopy'],
  tilly_page_text: function (utf8, pixelSize, r, g, b, a, maxWidth, bold, widthOut, heightOut) {
    var lines = UTF8ToString(utf8).split('\n');
    var canvas = document.createElement('canvas');
    var ctx = canvas.getContext('2d', { willReadFrequently: true });
    if (!ctx) return 0;
    var font = (bold ? 'bold ' : '') + pixelSize + 'px sans-serif';
    ctx.font = font;
    var lineHeight = Math.ceil(pixelSize * 1.25);
    var width = 1;
    lines.forEach(function (l) { width = Math.max(width, Math.ceil(ctx.measureText(l).width)); });
    if (maxWidth > 0) width = Math.min(width, maxWidth);
    canvas.width = width;
    canvas.height = Math.max(1, lines.length * lineHeight);
    ctx.font = font;
    ctx.textBaseline = 'middle';
    ctx.textAlign = 'center';
    ctx.fillStyle = 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
    lines.forEach(function (l, i) { ctx.fillText(l, width / 2, (i + 0.5) * lineHeight); });
    var pixels = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
    HEAP32[widthOut >> 2] = canvas.width;
    HEAP32[heightOut >> 2] = canvas.height;
    return tillyHeapCopy(pixels);
  },

  tilly_page_sound_load: function (sound, path) {
    var t = Module.tilly;
    if (!t || !t.audio) return;
    var file = UTF8ToString(path);
    var bytes = FS.readFile(file);
    t.audio.load(sound, bytes.slice().buffer, file.replace(/^\/assets\//, ''));
  },
  tilly_page_sound_play: function (sound, voice) {
    if (Module.tilly && Module.tilly.audio) Module.tilly.audio.play(sound, voice);
  },
  tilly_page_sound_stop: function (voice) {
    if (Module.tilly && Module.tilly.audio) Module.tilly.audio.stop(voice);
  },
  tilly_page_sound_release: function (sound) {
    if (Module.tilly && Module.tilly.audio) Module.tilly.audio.release(sound);
  },
  tilly_page_sound_pause: function (paused) {
    if (Module.tilly && Module.tilly.audio) Module.tilly.audio.pause(!!paused);
  },

  tilly_page_sound_mute: function (muted) {
    if (Module.tilly && Module.tilly.audio) Module.tilly.audio.mute(!!muted);
  },
  // Automation runs keep nothing between runs, as the headless desktop keeps its
  // settings in memory, unless the page was asked to keep them (keep-settings).
  tilly_page_settings_read__deps: ['$tillyString'],
  tilly_page_settings_read: function () {
    var text = '';
    try {
      if (Module.tilly && Module.tilly.record && !Module.tilly.keepSettings) text = Module.tilly.settings || '';
      else text = window.localStorage.getItem('tilly.settings') || '';
    } catch (e) { console.warn('settings: ' + e); }
    return tillyString(text);
  },
  tilly_page_settings_write: function (text) {
    try {
      if (Module.tilly && Module.tilly.record && !Module.tilly.keepSettings) Module.tilly.settings = UTF8ToString(text);
      else window.localStorage.setItem('tilly.settings', UTF8ToString(text));
      return 1;
    } catch (e) {
      console.warn('settings: ' + e);
      return 0;
    }
  },
  // The kept pages: page.js has read them from IndexedDB into Module.tilly.pages before
  // the game started, and writes each kept one back (Module.tilly.keepPage).
  tilly_page_kept_read: function (name, size) {
    var pages = Module.tilly && Module.tilly.pages;
    var bytes = pages && pages[UTF8ToString(name)];
    if (!bytes) return 0;
    var out = _malloc(bytes.length || 1);
    HEAPU8.set(bytes, out);
    HEAP32[size >> 2] = bytes.length;
    return out;
  },
  tilly_page_kept_write: function (name, data, size) {
    if (!Module.tilly || !Module.tilly.keepPage) return 0;
    return Module.tilly.keepPage(UTF8ToString(name), HEAPU8.slice(data, data + size)) ? 1 : 0;
  },
  tilly_page_open: function (address) {
    var url = UTF8ToString(address);
    if (Module.tilly && Module.tilly.record) { Module.tilly.record('open', url); return 1; }
    // noopener: the new tab gets no handle on the game's page (and window.open gives null).
    window.open(url, '_blank', 'noopener,noreferrer');
    return 1;
  },
  tilly_page_mail: function (address) {
    var url = UTF8ToString(address);
    if (Module.tilly && Module.tilly.record) { Module.tilly.record('mail', url); return 1; }
    var a = document.createElement('a');
    a.href = url;
    a.rel = 'noopener';
    a.click();
    return 1;
  },
  // The share sheet where files can be shared (tablets and phones: "Save image" puts it
  // in the photos), else a download. The answer to a ticket (tilly_page_save_answer):
  // a share is saved when its promise resolves and not saved when the person closes the
  // sheet (AbortError); a share the browser refuses otherwise becomes a download.
  $tillySaves: { next: 1, answers: {} },
  $tillyDownload: function (blob, name) {
    try {
      var url = URL.createObjectURL(blob);
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
      return 'saved';
    } catch (e) {
      console.warn('save: ' + e);
      return 'failed';
    }
  },
  tilly_page_save__deps: ['$tillySaves', '$tillyDownload'],
  tilly_page_save: function (png, size, fileName) {
    var name = UTF8ToString(fileName);
    var bytes = HEAPU8.slice(png, png + size);
    var ticket = tillySaves.next++;
    try {
      var blob = new Blob([bytes], { type: 'image/png' });
      var file = typeof File !== 'undefined' && navigator.canShare ? new File([blob], name, { type: 'image/png' }) : null;
      if (file && navigator.canShare({ files: [file] })) {
        tillySaves.answers[ticket] = 'pending';
        navigator.share({ files: [file] }).then(function () { tillySaves.answers[ticket] = 'shared'; }, function (e) {
          console.warn('share: ' + e);
          tillySaves.answers[ticket] = e && e.name === 'AbortError' ? 'cancelled' : tillyDownload(blob, name);
        });
        return ticket;
      }
      if (Module.tilly && Module.tilly.record) {
        Module.tilly.record('save', name, bytes);
        tillySaves.answers[ticket] = 'saved';
        return ticket;
      }
      tillySaves.answers[ticket] = tillyDownload(blob, name);
      return tillySaves.answers[ticket] === 'saved' ? ticket : 0;
    } catch (e) {
      console.warn('save: ' + e);
      return 0;
    }
  },
  tilly_page_save_answer__deps: ['$tillySaves'],
  tilly_page_save_answer: function (ticket) {
    var answer = tillySaves.answers[ticket];
    if (answer === 'pending') return 0;
    delete tillySaves.answers[ticket];
    return answer === 'saved' ? 1 : answer === 'cancelled' ? 2 : answer === 'shared' ? 4 : 3;
  },

  tilly_page_languages__deps: ['$tillyString'],
  tilly_page_languages: function () {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
    return tillyString(list.join(','));
  },
  tilly_page_os__deps: ['$tillyString'],
  tilly_page_os: function () { return tillyString(navigator.userAgent || 'a web browser'); },
  tilly_page_local_minutes: function () {
    var d = new Date();
    return d.getHours() * 60 + d.getMinutes();
  },
  tilly_page_scene_ready: function (scene) {
    var t = Module.tilly;
    return !t || !t.sceneReady || t.sceneReady(UTF8ToString(scene)) ? 1 : 0;
  },
  tilly_page_coming: function (name) {
    var t = Module.tilly;
    return t && t.coming && t.coming(UTF8ToString(name)) ? 1 : 0;
  },
  tilly_page_outbox: function (path, data, size) {
    if (Module.tilly && Module.tilly.outbox) Module.tilly.outbox(UTF8ToString(path), HEAPU8.slice(data, data + size));
  },
});
