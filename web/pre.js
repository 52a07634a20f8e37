// Runs inside the game's module before start-up: keeps the save folder in IndexedDB.
//
// SDL puts the per-user folder under /libsdl, so that tree is mounted on IDBFS and read back
// from IndexedDB before the game starts (the start-up reads the save). After every save the
// game calls Module.orvanePersistSaves(), which copies the folder back; a save made while a copy
// runs is copied by one more pass once it ends, so the last write always reaches IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('orvane-saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('[OrvaneMini] the saved game could not be read from IndexedDB: ' + error);
    removeRunDependency('orvane-saves');
  });
});

Module.orvaneSavesPersisted = 0;
(function () {
  var copying = false;
  var again = false;
  Module.orvanePersistSaves = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('[OrvaneMini] the game could not be saved to IndexedDB: ' + error);
      else Module.orvaneSavesPersisted += 1;
      if (again) {
        again = false;
        Module.orvanePersistSaves();
      }
    });
  };
})();
