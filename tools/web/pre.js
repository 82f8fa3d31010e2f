// Runs inside the game's module before it starts: the player's folder on IndexedDB (loaded before main
// runs) and the save that copies it back after every store write, one at a time, telling the game when done.
Module['arguments'] = ['--data-dir', '/save'];
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('sj-load-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('starry-jigsaw: cannot read the saved progress from IndexedDB', err);
    removeRunDependency('sj-load-save');
  });
}]);

var sjSave = { busy: false, again: false, done: 0 };
Module['sjSaveBusy'] = function () { return sjSave.busy; };
Module['sjSavesDone'] = function () { return sjSave.done; };
// Copies the player's folder to IndexedDB, then calls sj_web_saved; a call while a copy runs adds one more.
Module['sjSaveFiles'] = function () {
  if (sjSave.busy) { sjSave.again = true; return; }
  sjSave.busy = true;
  var run = function () {
    FS.syncfs(false, function (err) {
      if (err) console.error('starry-jigsaw: saving the progress to IndexedDB failed', err);
      if (sjSave.again) { sjSave.again = false; run(); return; }
      sjSave.busy = false;
      sjSave.done++;
      Module['_sj_web_saved']();
    });
  };
  run();
};
