// Keeps every file of the game the page has fetched, so that after the first visit it
// plays offline: the page itself on install, each picture and sound as it comes (the page
// fetches only the twins its screen needs). The site build writes this version; a new
// version replaces the old cache whole. A cache that cannot be filled (private mode, a
// full disk) never stops play: the network answers then.
'use strict';
var VERSION = '@TILLY_SITE_VERSION@';
var CACHE = 'tilly-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(
    fetch('files.json', { cache: 'no-store' })
      .then(function (r) { return r.json(); })
      .then(function (list) {
        return caches.open(CACHE).then(function (cache) { return cache.addAll(list.page.concat(['files.json'])); });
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
      .then(function (cache) {
        return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
          if (hit) return hit;
          return fetch(event.request).then(function (response) {
            if (response.ok) cache.put(event.request, response.clone()).catch(function (e) {
              console.warn('offline cache: ' + e);
            });
            return response;
          });
        });
      }, function () { return fetch(event.request); }));
});
