// The page around the program: it keeps the canvas at 9:16 inside the safe area, loads the
// program's files behind a progress bar, keeps the phone's own gestures away from the game, unlocks
// audio on the first tap, holds a wake lock during play, turns the browser's back into the game's
// back key, and runs the service worker that lets the game start offline.
'use strict';
(function () {
  var texts = JSON.parse(document.getElementById('texts').textContent);
  var lang = /^ja\b/i.test(navigator.language || '') ? 'ja' : 'en';
  document.documentElement.lang = lang;
  function say(key, a, b) {
    return texts[lang][key].replace('{0}', a).replace('{1}', b);
  }

  document.querySelector('#turn span').textContent = say('turn');

  var stage = document.getElementById('stage');
  var canvas = document.getElementById('canvas');
  function fitCanvas() {
    var w = stage.clientWidth, h = stage.clientHeight;
    if (w * 16 > h * 9) w = Math.floor(h * 9 / 16); else h = Math.floor(w * 16 / 9);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }
  // Registered before the program's own listener, so it reads the new size.
  addEventListener('resize', fitCanvas);
  fitCanvas();

  // The pictures are made for the 1024-pixel-high layout: a canvas drawn with more pixels than
  // that only magnifies them, and a phone's 2.6 device pixels a pixel would fill three times as
  // many every frame. The program sizes its canvas by the ratio it reads here.
  var ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        var screen = ratio.get.call(window) || 1;
        // A hair over the layout's height: the canvas's pixel size is rounded down, and 1023 rows
        // would draw every picture resampled at 1023/1024.
        return Math.max(1, Math.min(screen, (1024 + 0.25) / Math.max(canvas.clientHeight, 1)));
      },
    });
  }

  // No long-press menu, text selection, drag of the picture, pinch or double-tap zoom.
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // Phone browsers start audio suspended until a gesture, and a touchstart does not count as one:
  // every tap tries again until the sound runs.
  function unlockAudio() {
    var sdl = window.Module && Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockAudio, true);
  });

  // --- Loading, with a progress bar over the bytes of the three big files.
  var loading = document.getElementById('loading');
  var statusText = document.getElementById('status');
  var fill = document.getElementById('fill');
  var amount = document.getElementById('amount');
  var retry = document.getElementById('retry');
  retry.textContent = say('retry');
  var programFiles = ['cookie-stack.js', 'cookie-stack.wasm', 'cookie-stack.data'];
  var loadStarted = false;

  // The loading panel shows while the program loads, and when it failed or ended.
  function showPanel(shown) {
    loading.style.display = shown ? '' : 'none';
    document.body.classList.toggle('panel', shown);
  }

  function fail(text) {
    showPanel(true);
    loading.className = 'failed';
    statusText.textContent = text;
  }

  function megabytes(n) {
    return (n / 1048576).toFixed(1);
  }

  // A file as bytes, counting them as they come; rejects with what went wrong.
  function fetchBytes(name, version, counted) {
    return fetch(name + '?v=' + version).then(function (res) {
      if (!res.ok) throw { missing: name };
      if (!res.body || !res.body.getReader) {
        return res.arrayBuffer().then(function (b) { counted(b.byteLength); return b; });
      }
      var reader = res.body.getReader(), chunks = [], got = 0;
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) return;
          chunks.push(r.value);
          got += r.value.length;
          counted(r.value.length);
          return pump();
        });
      }
      return pump().then(function () {
        var whole = new Uint8Array(got), at = 0;
        chunks.forEach(function (c) { whole.set(c, at); at += c.length; });
        return whole.buffer;
      });
    }, function () { throw { offline: true }; });
  }

  function load() {
    loading.className = '';
    showPanel(true);
    statusText.textContent = say('loading');
    fill.style.width = '0';
    amount.textContent = '';
    fetch('files.json', { cache: 'no-cache' }).then(function (res) {
      if (!res.ok) throw { missing: 'files.json' };
      return res.json();
    }, function () { throw { offline: true }; }).then(function (list) {
      var total = 0, got = 0;
      programFiles.forEach(function (f) { total += list.files[f] || 0; });
      function counted(n) {
        got += n;
        fill.style.width = Math.min(100, 100 * got / Math.max(total, 1)) + '%';
        amount.textContent = say('amount', megabytes(Math.min(got, total)), megabytes(total));
      }
      counted(0);
      return Promise.all(programFiles.map(function (f) { return fetchBytes(f, list.version, counted); }));
    }).then(function (parts) {
      statusText.textContent = say('starting');
      start(parts[0], parts[1], parts[2]);
    }, function (e) {
      fail(e && e.missing ? say('missing', e.missing) : say('offline'));
    });
  }
  retry.addEventListener('click', function () {
    if (loadStarted) location.reload(); else load();
  });

  var ended = false;
  function start(js, wasm, data) {
    loadStarted = true;
    registerWorker();
    window.Module = {
      canvas: canvas,
      wasmBinary: wasm,
      // The content package was fetched above with the rest.
      getPreloadedPackage: function () { var d = data; data = null; return d; },
      locateFile: function (path) { return path; },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      setStatus: function (text) { if (!text) revealAtTitle(); },
      onAbort: function () { fail(say('stopped')); },
      // The player chose to leave (the quit card of the title): the page goes where it came from.
      onProgramEnd: function () { ended = true; leave(); },
    };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([js], { type: 'text/javascript' }));
    document.body.appendChild(script);
  }

  // The program runs: the panel stays up until the title has been drawn, so the boot's own frames
  // (a plain green, long ones on a slow phone) never flash between the loading screen and the title.
  var revealing = false;
  function revealAtTitle() {
    if (revealing) return;
    revealing = true;
    canvas.style.visibility = 'hidden';
    var since = Date.now(), framesAtTitle = 0;
    (function poll() {
      if (ended) return;
      if (running() && section('title')) ++framesAtTitle;
      if (framesAtTitle < 3 && Date.now() - since < 15000) {
        requestAnimationFrame(poll);
        return;
      }
      canvas.style.visibility = '';
      showPanel(false);
    })();
  }

  function running() {
    return window.Module && Module.calledRun && !ended;
  }
  // One section of the running program's report, or null.
  function section(name) {
    if (!running()) return null;
    var text = Module.UTF8ToString(Module.ccall('app_section', 'number', ['string'], [name]));
    return text ? JSON.parse(text) : null;
  }
  function playing() {
    var game = section('game');
    return !!game && game.state !== 'none';
  }
  function atTitle() {
    if (!running() || playing()) return false;
    return Module.UTF8ToString(Module.ccall('app_locate', 'number', ['string'], ['ButtonStart'])) !== '';
  }

  window.addEventListener('error', function (e) {
    console.error('page error: ' + e.message);
  });

  // --- Back: while the page is open, the browser's back is the game's back key. A guard entry is
  // added once the player has touched the page (entries added before are skipped by the browser).
  // A reload (an update taking over) comes back on the guard entry itself.
  var guarded = !!(history.state && history.state.cookieStack === 'guard');
  function guard() {
    if (guarded || ended) return;
    guarded = true;
    history.pushState({ cookieStack: 'guard' }, '');
  }
  ['pointerup', 'keydown'].forEach(function (type) { document.addEventListener(type, guard, true); });
  addEventListener('popstate', function () {
    if (!guarded) return;
    guarded = false;
    if (ended) {
      history.back();
      return;
    }
    guard();
    if (running()) Module._app_back();
  });
  function leave() {
    if (guarded) {
      guarded = false;
      history.go(-2);
    } else {
      history.back();
    }
    window.close(); // an installed game closes
    // A tab opened on the game has nowhere to go back to and may not close itself: it says the
    // game is over and offers to play again, rather than showing a game that no longer answers.
    setTimeout(function () {
      canvas.style.visibility = 'hidden';
      fail(say('ended'));
      retry.textContent = say('again');
    }, 1000);
  }

  // --- Wake lock: the screen stays on while a game is up.
  var lock = null, asking = false, refused = false;
  function keepAwake(want) {
    if (want && !lock && !asking && !refused && navigator.wakeLock && document.visibilityState === 'visible') {
      asking = true;
      navigator.wakeLock.request('screen').then(function (l) {
        asking = false;
        lock = l;
        l.addEventListener('release', function () { if (lock === l) lock = null; });
      }, function () { asking = false; refused = true; });
    } else if (!want && lock) {
      var l = lock;
      lock = null;
      l.release();
    }
  }
  document.addEventListener('visibilitychange', function () {
    refused = false; // a hidden page loses its lock; visible again, it may ask once more
  });

  // --- Service worker: the page's files are kept for offline use; a new version, once fetched,
  // takes over at the title screen, never in the middle of a game.
  var notice = document.getElementById('notice');
  var update = null, applying = false;
  function updateReady(worker) {
    if (!worker || !navigator.serviceWorker.controller) return; // the first install needs no switch
    update = worker;
    notice.textContent = say('update');
    placeNotice();
  }
  // The notice sits below the canvas where the screen leaves room for it; where the canvas fills
  // the screen it would cover the play field's bottom, so during a game it waits for the next screen.
  function placeNotice() {
    notice.style.display = update && !applying ? 'block' : 'none'; // shown to be measured; not drawn yet
    var room = stage.getBoundingClientRect().bottom - canvas.getBoundingClientRect().bottom;
    if (room < notice.offsetHeight + 12 && playing()) notice.style.display = 'none';
  }
  // Asked again once the program's files have come: an install that failed with them can retry.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      updateReady(reg.waiting);
      reg.onupdatefound = function () {
        var w = reg.installing;
        w.addEventListener('statechange', function () { if (w.state === 'installed') updateReady(w); });
      };
    }, function (e) { console.warn('no offline copy: ' + e); });
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (applying) location.reload();
    });
  }
  registerWorker();

  setInterval(function () {
    if (!running()) return;
    keepAwake(playing());
    placeNotice();
    if (update && !applying && atTitle()) {
      applying = true;
      if (Module.storeSaves) Module.storeSaves();
      update.postMessage('apply');
    }
  }, 500);

  // What the page's own test reads.
  window.cookiePage = {
    wakeLockHeld: function () { return !!lock && !lock.released; },
    updateReady: function () { return !!update; },
    noticeShown: function () { return notice.style.display === 'block'; },
  };

  load();
})();
