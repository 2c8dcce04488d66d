// Keeps every file of the game after the first visit, so that it plays offline. The site
// build writes this version and files.json; a new version replaces the old cache whole.
// A cache that cannot be filled (private mode, a full disk) never stops play: the
// network answers then.
'use strict';
var VERSION = '@TILLY_SITE_VERSION@';
var CACHE = 'tilly-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(
    fetch('files.json', { cache: 'no-store' })
      .then(function (r) { return r.json(); })
      .then(function (list) {
        var files = list.page.concat(list.assets.map(function (n) { return 'assets/' + n; }));
        return caches.open(CACHE).then(function (cache) { return cache.addAll(files); });
      })
      .catch(function (e) { console.warn('offline cache not filled: ' + e); })
      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches.keys()
      .then(function (keys) {
        return Promise.all(keys.filter(function (k) { return k.indexOf('tilly-') === 0 && k !== CACHE; })
          .map(function (k) { return caches.delete(k); }));
      })
      .catch(function () {})
      .then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then(function (cache) { return cache.match(event.request, { ignoreSearch: true }); })
      .catch(function () { return undefined; })
      .then(function (hit) { return hit || fetch(event.request); }));
});
