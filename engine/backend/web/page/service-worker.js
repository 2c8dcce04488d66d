// Keeps the game so that after the first visit it plays with the network gone, and brings
// every new release whole.
//
// - A release's page files are fetched from the server itself (`cache: "reload"`), never
//   from the browser's HTTP cache: a plain static server sends old Last-Modified times and
//   no Cache-Control, and a cache's guess would hand the new release the old files.
// - Pictures and sounds are fetched at addresses carrying their hash, so no cache can mix
//   releases, and a file the new release did not change is kept, not fetched again.
// - A new release installs beside the running one, with the twins this device uses, and
//   answers once it is whole; only then do the old release's files go. A game under way
//   plays on with what it holds (its page fetches nothing more once another release
//   answers), so the next start is the new release, whole, never a mix.
// - Each copy of the site keeps caches of its own (site.js names them by its path).
// A cache that cannot be filled (private mode, a full disk) never stops play on a first
// visit: the network answers then. The site build writes the version below.
'use strict';
importScripts('site.js');
var VERSION = '@TILLY_SITE_VERSION@';
var scopePath = new URL(self.registration.scope).pathname;
var names = tillySite.cacheNames(scopePath, VERSION);

function fetchWhole(request) {
  return fetch(request).then(function (r) {
    if (!r.ok) throw new Error(new URL(request.url || request).pathname + ': ' + r.status);
    return r;
  });
}

// A short hex SHA-256 of the bytes, as the site build writes them in files.json.
function hashOf(bytes) {
  return crypto.subtle.digest('SHA-256', bytes).then(function (d) {
    return Array.prototype.map.call(new Uint8Array(d), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
  });
}

// A release put on the server while this one installs: files.json said this release, a page
// file is of the next one. Nothing of it may be kept (the page would run two releases).
function OtherRelease(text) { this.message = text; }
OtherRelease.prototype.toString = function () { return this.message; };

// Each page file is kept only when it is the one files.json names (its hash): a plain
// server hands out whatever it holds at the moment of each request.
function fillPage(list, listResponse) {
  var hashes = list.pageHashes || {};
  return caches.open(names.page).then(function (cache) {
    return Promise.all(list.page.map(function (file) {
      return fetchWhole(new Request(file, { cache: 'reload' })).then(function (r) {
        return r.clone().arrayBuffer().then(hashOf).then(function (h) {
          if (!hashes[file] || h.indexOf(hashes[file]) !== 0) throw new OtherRelease(file + ' is not of release ' + VERSION);
          return cache.put(file, r);
        });
      });
    })).then(function () { return cache.put('files.json', listResponse); });
  });
}

// The new release's twins of every picture this device keeps: a file it did not change
// is there already under the same address; of one it changed, or dropped, the nearest of
// its family that it ships is fetched.
function fillAssets(list) {
  return caches.open(names.assets).then(function (cache) {
    return cache.keys().then(function (keys) {
      var families = tillySite.families(Object.keys(list.assets));
      var wanted = {};
      keys.forEach(function (request) {
        var a = tillySite.assetOf(request.url, scopePath);
        if (!a) return;
        if (list.assets[a.name]) { wanted[a.name] = true; return; }
        var members = families[tillySite.plainName(a.name)];
        if (!members) return;
        var f = tillySite.factorOf(a.name);
        wanted[members.filter(function (n) { return tillySite.factorOf(n) >= f; })[0] || members[members.length - 1]] = true;
      });
      return Promise.all(Object.keys(wanted).map(function (name) {
        var address = tillySite.assetAddress(name, list.assets[name]);
        return cache.match(address).then(function (hit) {
          if (hit) return null;
          return fetchWhole(address).then(function (r) { return cache.put(address, r); });
        });
      }));
    });
  });
}

self.addEventListener('install', function (event) {
  var first = !self.registration.active;
  event.waitUntil(
    fetchWhole(new Request('files.json', { cache: 'reload' }))
      .then(function (r) {
        var kept = r.clone();
        return r.json().then(function (list) {
          // A release put on the server since this worker was fetched: the next check
          // finds its own worker.
          if (list.version !== VERSION) throw new OtherRelease('files.json is of release ' + list.version);
          return Promise.all([fillPage(list, kept), fillAssets(list)]);
        });
      })
      .then(function () {
        // It answers from now on: a game under way goes on with what it holds (its page
        // stops fetching once another release answers it), and the next start is all new.
        return self.skipWaiting();
      }, function (e) {
        return caches.delete(names.page).then(function () {
          // The old release plays on (or, on a first visit, the network answers, as with no
          // worker at all); the next start tries again.
          if (!first || e instanceof OtherRelease) throw e;
          console.warn('offline cache not filled: ' + e);
          return self.skipWaiting();
        });
      }));
});

// The other releases of this copy go, and what an older page kept for every copy at once;
// the caches of other copies on the server stay.
function dropOthers() {
  return caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return (k.indexOf(names.pages) === 0 && k !== names.page) || tillySite.isLegacyCache(k);
    }).map(function (k) { return caches.delete(k); }));
  }).then(function () {
    return Promise.all([caches.open(names.page), caches.open(names.assets)]);
  }).then(function (c) {
    return c[0].match('files.json').then(function (r) { return r && r.json(); }).then(function (list) {
      if (!list) return null;
      return c[1].keys().then(function (keys) {
        return Promise.all(keys.filter(function (request) {
          var a = tillySite.assetOf(request.url, scopePath);
          return !a || list.assets[a.name] !== a.hash;
        }).map(function (request) { return c[1].delete(request); }));
      });
    });
  });
}

self.addEventListener('activate', function (event) {
  event.waitUntil(dropOthers().catch(function (e) { console.warn('offline cache: ' + e); })
    .then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== location.origin || url.pathname.indexOf(scopePath) !== 0) return;
  // The page asking the server itself which release it has.
  if (event.request.cache === 'no-store') return;
  var asset = tillySite.assetOf(event.request.url, scopePath);
  event.respondWith(
    caches.open(asset ? names.assets : names.page)
      .then(function (cache) {
        return cache.match(event.request, { ignoreSearch: !asset }).then(function (hit) {
          if (hit) return hit;
          return fetch(event.request).then(function (response) {
            if (asset && response.ok) cache.put(event.request, response.clone()).catch(function (e) {
              console.warn('offline cache: ' + e);
            });
            return response;
          });
        });
      }, function () { return fetch(event.request); }));
});
