// Runs before the program: the save folder lives in the browser's IndexedDB. It is read back before
// main starts, and written back after every save (the program calls Module.storeSaves) and when the
// page is hidden or closed, so the last save is not lost with the tab.
Module['arguments'] = Module['arguments'] || ['--data-dir', '/save', '--assets', '/assets'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('cannot read the saved records: ' + err);
    removeRunDependency('saves');
  });
});

(function () {
  var busy = false;   // a write-back is running
  var again = false;  // another save came while it ran
  Module['storeSaves'] = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('cannot store the records: ' + err);
      // The game tells the player when the records cannot be kept.
      if (Module['_app_saves_stored']) Module['_app_saves_stored'](err ? 0 : 1);
      if (again) {
        again = false;
        Module['storeSaves']();
      }
    });
  };
  // A file the player keeps (a saved replay) leaves the page's store as a download.
  Module['offerFile'] = function (path) {
    try {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'text/plain' }));
      link.download = path.substring(path.lastIndexOf('/') + 1);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    } catch (e) {
      console.warn('cannot hand over ' + path + ': ' + e);
    }
  };
  var storeNow = function () {
    if (typeof FS !== 'undefined' && Module['calledRun']) Module['storeSaves']();
  };
  addEventListener('pagehide', storeNow);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storeNow();
  });
})();
