// The page's side of the game, run by wordgame.js before main (linked with --pre-js).
// It turns the page's address into program arguments, writes the files a test hands over,
// mounts the player's data on IndexedDB (one tab owning it), collects the program's output and exit status, keeps
// the safe-area insets where the engine reads them, and wakes audio on the first gesture.
(function () {
  var inBrowser = typeof window !== 'undefined' && typeof document !== 'undefined';

  // Chains a handler the page may already have set on Module.
  function chain(name, handler) {
    var before = Module[name];
    Module[name] = function () {
      handler.apply(null, arguments);
      if (typeof before === 'function') return before.apply(null, arguments);
    };
  }

  // ?arg=--headless&arg=--script&arg=/in/a.txt gives ["--headless", "--script", "/in/a.txt"];
  // no arg starts the game in a window on the canvas.
  if (inBrowser && !Module['arguments']) {
    Module['arguments'] = new URLSearchParams(window.location.search).getAll('arg');
  }

  // Every output line goes to window.wordgameOutput and the console.
  if (inBrowser) window.wordgameOutput = window.wordgameOutput || [];
  function output(line) {
    if (inBrowser) window.wordgameOutput.push(String(line));
    console.log(line);
  }
  Module['print'] = output;
  Module['printErr'] = output;
  chain('onExit', function (status) {
    if (inBrowser) window.wordgameExit = status;
  });
  chain('onAbort', function (what) {
    output('wordgame: aborted: ' + what);
    if (inBrowser && window.wordgameExit === undefined) window.wordgameExit = 134;
  });

  function writeFiles() {
    var files = inBrowser && window.wordgameFiles;
    if (!files) return;
    Object.keys(files).forEach(function (path) {
      var slash = path.lastIndexOf('/');
      if (slash > 0) FS.mkdirTree(path.substring(0, slash));
      FS.writeFile(path, files[path]);
    });
  }

  // The player's data (preferences) lives in /data, kept in IndexedDB and written back by the
  // engine after every commit of the store. One tab owns the store (a Web Lock): a second one
  // reads it but saves nothing, or two tabs would each put back their whole store over the
  // other's. Module.wordgameStorage says which: 'lasting' (this tab owns it), 'elsewhere'
  // (another tab does) or 'memory' (the browser refuses lasting storage: cookies blocked, a
  // sandboxed frame). The engine hears of the last two before main runs.
  var STORE_LOCK = 'wordgame-store';
  var TAKE_OVER = 'wordgame-take-over';
  var toEngine = [];
  function tellEngine(name) {
    if (typeof runtimeInitialized !== 'undefined' && runtimeInitialized) {
      if (typeof Module[name] === 'function') Module[name]();
    } else {
      toEngine.push(name);
    }
  }
  chain('onRuntimeInitialized', function () {
    toEngine.splice(0).forEach(tellEngine);
  });

  function storageDenied(why) {
    output('wordgame: the browser refuses lasting storage here (' + why + '); progress lives in this page only');
    Module['wordgameStorage'] = 'memory';
    tellEngine('_wordgame_storage_denied');
  }
  function storeElsewhere() {
    Module['wordgameStorage'] = 'elsewhere';
    tellEngine('_wordgame_store_elsewhere');
  }

  // A sandboxed frame's getter throws (SecurityError) instead of giving undefined.
  function hasIndexedDB() {
    try {
      return typeof indexedDB !== 'undefined' && !!indexedDB;
    } catch (e) {
      return false;
    }
  }

  // Takes the store's lock, then calls `then(owner)`; a lock taken over later tells the engine.
  // A page that asked to take over steals it from the tab that holds it.
  function claimStore(then) {
    var locks = inBrowser && navigator.locks;
    if (!locks || typeof locks.request !== 'function') return then(true);
    var steal = false;
    try {
      steal = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
    } catch (e) {
      // No session storage: no take-over was asked for.
    }
    var decided = false;
    function decide(owner) {
      if (decided) return;
      decided = true;
      then(owner);
    }
    locks.request(STORE_LOCK, steal ? { steal: true } : { ifAvailable: true }, function (lock) {
      decide(!!lock);
      // Held for as long as the page lives.
      if (lock) return new Promise(function () {});
    }).then(null, function (e) {
      if (!decided) {
        // Locks refused here (an opaque origin): nothing to guard against.
        decide(true);
        return;
      }
      output('wordgame: another tab took the store over; this one saves nothing more');
      storeElsewhere();
    });
  }

  Module['wordgameTakeOver'] = function () {
    try {
      sessionStorage.setItem(TAKE_OVER, '1');
    } catch (e) {
      // Without session storage the reloaded page cannot know; it asks for the lock as usual.
    }
    window.location.reload();
  };

  function mountData() {
    FS.mkdirTree('/data');
    if (typeof IDBFS === 'undefined' || !hasIndexedDB()) {
      storageDenied('no IndexedDB for this page');
      return;
    }
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('wordgame-data');
    // The store is read once the lock is settled, so a tab that took over reads what the other
    // one wrote last.
    claimStore(function (owner) {
      FS.syncfs(true, function (error) {
        // IDBFS passes a refused open on as no error: the database it keeps open tells.
        if (error || !IDBFS.dbs['/data']) {
          storageDenied(error ? String(error) : 'IndexedDB would not open');
        } else if (owner) {
          Module['wordgameStorage'] = 'lasting';
        } else {
          storeElsewhere();
        }
        removeRunDependency('wordgame-data');
      });
    });
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    writeFiles();
    mountData();
  });

  if (!inBrowser) return;

  // Saves that are still in memory go to IndexedDB when the page is hidden or left; a closed
  // tab may not finish the write (see README: what a closed tab loses).
  function pageHidden() {
    if (typeof Module['_wordgame_page_hidden'] === 'function' && runtimeInitialized) {
      try {
        Module['_wordgame_page_hidden']();
      } catch (e) {
        output('wordgame: saving on hide failed: ' + e);
      }
    }
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageHidden();
  });
  window.addEventListener('pagehide', pageHidden);

  // env(safe-area-inset-*) is only readable through CSS: a hidden probe carries it as padding.
  // The engine reads Module.wordgameInsets in device pixels every frame.
  var probe = null;
  function readInsets() {
    if (!document.body) return;
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText =
        'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
        'env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var ratio = window.devicePixelRatio || 1;
    function px(value) {
      var n = parseFloat(value);
      return isFinite(n) && n > 0 ? n * ratio : 0;
    }
    Module['wordgameInsets'] = {
      top: px(style.paddingTop),
      right: px(style.paddingRight),
      bottom: px(style.paddingBottom),
      left: px(style.paddingLeft)
    };
  }
  Module['wordgameInsets'] = { top: 0, right: 0, bottom: 0, left: 0 };
  window.addEventListener('resize', readInsets);
  window.addEventListener('orientationchange', readInsets);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', readInsets);
  else readInsets();

  // The game's loop stops asking for frames while nothing moves (src/app/App.cpp); whatever it
  // must answer wakes it: input, a resize, the page shown again.
  function wake() {
    if (typeof Module['wordgameWake'] === 'function') Module['wordgameWake']();
  }
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
    'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus',
    'blur', 'orientationchange', 'keypress'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', wake);

  // Browsers keep an AudioContext suspended until a gesture. SDL makes its context when audio
  // opens; every gesture until it runs tries to resume it, then the listeners go.
  var gestures = ['pointerdown', 'pointerup', 'touchend', 'keydown', 'mousedown', 'click'];
  function resumeAudio() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      gestures.forEach(function (type) {
        window.removeEventListener(type, resumeAudio, true);
      });
      return;
    }
    if (typeof context.resume === 'function') context.resume();
  }
  gestures.forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });
})();
