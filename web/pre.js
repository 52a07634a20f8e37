// Runs inside the game's module before start-up: keeps the save folder in IndexedDB.
//
// SDL puts the per-user folder under /libsdl, so that tree is mounted on IDBFS and read back
// from IndexedDB before the game starts (the start-up reads the save). After every save the
// game calls Module.orvanePersistSaves(), which copies the folder back; a save made while a copy
// runs is copied by one more pass once it ends, so the last write always reaches IndexedDB.
//
// Each save call gets a generation number; Module.orvanePersistedGeneration is the newest one a
// finished copy took in. When the folder could not be read back, nothing is ever copied out:
// the game then runs on a fresh start, and copying that would overwrite the real save.
Module.orvaneSaveGeneration = 0;
Module.orvanePersistedGeneration = 0;
Module.orvaneSavesUnreadable = false;

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('orvane-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      Module.orvaneSavesUnreadable = true;
      console.warn('[OrvaneMini] the saved game could not be read from IndexedDB; this session is not saved: ' + error);
    }
    removeRunDependency('orvane-saves');
  });
});

(function () {
  var copying = false;
  var again = false;
  function copyOut() {
    copying = true;
    again = false;
    var generation = Module.orvaneSaveGeneration;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('[OrvaneMini] the game could not be saved to IndexedDB: ' + error);
      else Module.orvanePersistedGeneration = Math.max(Module.orvanePersistedGeneration, generation);
      if (again) copyOut();
    });
  }
  Module.orvanePersistSaves = function () {
    if (Module.orvaneSavesUnreadable) return;
    Module.orvaneSaveGeneration += 1;
    if (copying) again = true;
    else copyOut();
  };
})();
