// The order a first visit fetches the game's files in (files.json's "fetch", from the
// asset manifest): the logo screen's wave before the game starts, then the menu's, then
// the puzzles' and the colouring book's, one wave after another in the background. A
// scene needs the first two waves and its own: the game asks before it enters one
// (tilly_page_scene_ready) and waits, its time standing still, until they are there; a
// wave asked for before its turn is fetched at once. `allIn` resolves once every wave is.
// Of the later scenes' waves (the puzzles', the colouring book's) the background brings
// the light twins, enough to play them offline at half the sharpness and a third of the
// bytes; their sharp twins come when the scene is first opened, and it waits for them.
'use strict';
var tillyWaves = (function () {
  // The plans (one a family of twins, by its plain name) in their waves; a family no wave
  // names comes last, with every scene that no wave names.
  function split(list, plans) {
    var fetch = list.fetch || { waves: [], scenes: {} };
    var waveOf = {};
    fetch.waves.forEach(function (names, i) { names.forEach(function (n) { waveOf[n] = i; }); });
    var waves = fetch.waves.map(function () { return []; });
    waves.push([]);
    plans.forEach(function (plan) {
      var i = Object.prototype.hasOwnProperty.call(waveOf, plan.key) ? waveOf[plan.key] : waves.length - 1;
      waves[i].push(plan);
    });
    return waves;
  }

  // `loadWave(plans, sharp)` fetches one wave (a promise): the plans' sharp twins, or of a
  // later scene's wave in the background their light ones. Wave 0 is in when this is made.
  function fetcher(list, waves, loadWave) {
    var scenes = (list.fetch && list.fetch.scenes) || {};
    var named = list.fetch ? list.fetch.waves.length : 0;
    function later(i) { return i >= 2 && i < named; }
    var state = waves.map(function (w, i) { return i === 0 ? 'in' : 'due'; });
    var sharpState = waves.map(function (w, i) { return later(i) ? 'due' : null; });
    function lightOf(plans) {
      return plans.map(function (p) { return Object.assign({}, p, { sharp: p.light }); });
    }
    var started = false;
    var waveOfFamily = {};
    waves.forEach(function (plans, i) { plans.forEach(function (p) { waveOfFamily[p.key] = i; }); });
    var allIn;
    var allInPromise = new Promise(function (resolve) { allIn = resolve; });

    function needs(scene) {
      if (!Object.prototype.hasOwnProperty.call(scenes, scene)) return waves.map(function (w, i) { return i; });
      var own = scenes[scene];
      return (own <= 1 ? [0, own] : [0, 1, own]).filter(function (i, at, all) { return all.indexOf(i) === at; });
    }
    function isIn(scene) {
      return needs(scene).every(function (i) { return (later(i) ? sharpState[i] : state[i]) === 'in'; });
    }
    function settle() {
      if (state.every(function (s) { return s === 'in'; })) allIn();
    }
    // A wave that cannot be fetched (the network is gone) is tried again, ever more slowly:
    // a scene waits for it, and never fails for a file the server has.
    // `states` is `state` (the background's) or `sharpState` (a later scene's sharp twins).
    function fetchWave(i, wait, states) {
      states = states || state;
      if (states[i] !== 'due') return Promise.resolve();
      states[i] = 'coming';
      var sharp = states === sharpState || !later(i);
      return loadWave(sharp ? waves[i] : lightOf(waves[i]), sharp).then(function () {
        states[i] = 'in';
        settle();
      }, function (e) {
        if (wait === 2000) console.warn('still fetching' + (e && e.missing ? ' ' + e.missing : '') + '; the game waits for it');
        states[i] = 'due';
        return new Promise(function (resolve) { setTimeout(resolve, wait); })
          .then(function () { return fetchWave(i, Math.min(wait * 1.5, 15000), states); });
      });
    }
    function next(i) {
      if (i >= waves.length) return Promise.resolve();
      return fetchWave(i, 2000).then(function () { return next(i + 1); });
    }
    return {
      // After the first frame: every wave in turn.
      start: function () {
        if (started) return;
        started = true;
        next(1);
      },
      // Whether the scene's waves are in; a wave it needs that is not is fetched now.
      ready: function (scene) {
        if (isIn(scene)) return true;
        needs(scene).forEach(function (i) { fetchWave(i, 2000, later(i) ? sharpState : state); });
        return false;
      },
      // Whether a file of the game (its name as shipped) is one a later wave brings.
      coming: function (name) {
        var i = waveOfFamily[tillySite.plainName(name)];
        return i !== undefined && state[i] !== 'in';
      },
      allIn: allInPromise,
    };
  }

  return { split: split, fetcher: fetcher };
})();
