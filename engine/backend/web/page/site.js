// What the page and its service worker agree on: the names of the offline copy's caches
// and of the pictures' twins (engine/display/twins.hpp names them the same way).
//
// Each copy of the site keeps its own caches, named by its path on the server, so two
// copies on one server ("/tilly/", "/school/tilly/") never evict each other's offline copy:
//   "tilly /school/tilly/ page VERSION"  the page's own files of one release
//   "tilly /school/tilly/ assets"        pictures and sounds, each at its hashed address
//                                        ("assets/hand.png?h=..."), shared by releases
'use strict';
var tillySite = (function () {
  function cacheNames(path, version) {
    var base = 'tilly ' + path + ' ';
    return { base: base, pages: base + 'page ', page: base + 'page ' + version, assets: base + 'assets' };
  }
  // A cache an older page made: one name for every copy on the server, by release.
  function isLegacyCache(name) { return /^tilly-[0-9a-f]{16}$/.test(name); }

  function assetAddress(name, hash) { return 'assets/' + name + '?h=' + hash; }
  // The asset a cached address under `scopePath` holds: { name, hash }, or null.
  function assetOf(url, scopePath) {
    var u = new URL(url);
    var at = scopePath + 'assets/';
    if (u.pathname.indexOf(at) !== 0 || !u.searchParams.get('h')) return null;
    return { name: decodeURIComponent(u.pathname.slice(at.length)), hash: u.searchParams.get('h') };
  }

  // "hand@3x.png" -> 3, "hand.png" -> 1; "hand@3x.png" -> "hand.png".
  function factorOf(name) {
    var m = /@(\d+)x(\.[^./]*)?$/.exec(name);
    return m ? +m[1] : 1;
  }
  function plainName(name) { return name.replace(/@\d+x(\.[^./]*)?$/, '$1'); }
  // The asset names of the list by their plain name, each family smallest twin first.
  function families(names) {
    var out = {};
    names.forEach(function (n) { (out[plainName(n)] = out[plainName(n)] || []).push(n); });
    Object.keys(out).forEach(function (k) { out[k].sort(function (a, b) { return factorOf(a) - factorOf(b); }); });
    return out;
  }

  return {
    cacheNames: cacheNames, isLegacyCache: isLegacyCache, assetAddress: assetAddress, assetOf: assetOf,
    factorOf: factorOf, plainName: plainName, families: families,
  };
})();
