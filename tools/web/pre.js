// Runs inside the game's module before it starts: the game's data under /data from the page's two packages (the
// start package before main runs, the rest after the first frame, the game told when it is here), the player's
// folder on IndexedDB (loaded before main runs) and the save that copies it back after every store write, one
// at a time, telling the game when done. A browser that refuses IndexedDB (private browsing, full storage)
// keeps nothing: the page tells the parent.
var sjSaveFolder = '/save';   // the player's folder; IDBFS names its database after it
Module['arguments'] = ['--data-dir', sjSaveFolder];
// ?renderer=software or ?renderer=accelerated forces the renderer; otherwise the game picks the lighter one,
// knowing who draws WebGL: the unmasked renderer of a throwaway context on a canvas of its own, asked while the
// game downloads (null: no WebGL; empty: the browser hides it).
(function () {
  var asked = new URLSearchParams(location.search).get('renderer');
  if (asked === 'software' || asked === 'accelerated') { Module['arguments'].push('--renderer', asked); return; }
  if (asked !== null) console.warn('starry-jigsaw: ?renderer=' + asked + ' is not software or accelerated; the game picks one');
  var found;
  Module['sjWebGlRenderer'] = function () {
    if (found !== undefined) return found;
    found = null;
    try {
      var gl = document.createElement('canvas').getContext('webgl');
      if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        found = String((info && gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) || '');
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
      }
    } catch (e) { found = null; }
    return found;
  };
  setTimeout(Module['sjWebGlRenderer'], 0);
})();
var sjSave = { busy: false, again: false, done: 0, failed: 0 };
function sjSavingRefused(what, err) {
  console.error('starry-jigsaw: ' + what + ' IndexedDB failed', err);
  if (Module['sjSavingRefused']) Module['sjSavingRefused']();
}
// The database is opened at once, while the code compiles: the browser's first use of IndexedDB (a first visit
// creates the database) takes a while. Opened without a version, it leaves the database's layout to IDBFS.
try {
  indexedDB.open(sjSaveFolder).onsuccess = function (e) { e.target.result.close(); };
} catch (e) {}   // refused: the load below says so
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir(sjSaveFolder);
  FS.mount(IDBFS, {}, sjSaveFolder);
  addRunDependency('sj-load-save');
  FS.syncfs(true, function (err) {
    if (err) { sjSave.failed++; sjSavingRefused('reading the saved progress from', err); }
    removeRunDependency('sj-load-save');
  });
}]);

Module['sjSaveBusy'] = function () { return sjSave.busy; };
// Saves that reached IndexedDB, and saves that did not.
Module['sjSavesDone'] = function () { return sjSave.done; };
Module['sjSavesFailed'] = function () { return sjSave.failed; };
// The game's text under `key` in the player's language, once the game runs.
Module['sjText'] = function (key) { return Module['ccall']('sj_web_text', 'string', ['string'], [key]); };
// Copies the player's folder to IndexedDB, then calls sj_web_saved; a call while a copy runs adds one more.
Module['sjSaveFiles'] = function () {
  if (sjSave.busy) { sjSave.again = true; return; }
  sjSave.busy = true;
  var run = function () {
    FS.syncfs(false, function (err) {
      if (err) { sjSave.failed++; sjSavingRefused('saving the progress to', err); }
      if (sjSave.again) { sjSave.again = false; run(); return; }
      sjSave.busy = false;
      if (!err) sjSave.done++;
      Module['_sj_web_saved']();
    });
  };
  run();
};

// The browser's file picker for a family photo (image/*: a phone offers its camera too). The chosen file's bytes
// go into the page's memory, not its saved folder, and on to the game, which takes them as a dropped file.
Module['sjPickPhoto'] = function () {
  var input = document.getElementById('sj-photo-input');
  if (!input) {
    input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    input.id = 'sj-photo-input';
    input.style.display = 'none';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (bytes) {
        input.value = '';
        var path = '/tmp/chosen-photo';
        FS.writeFile(path, new Uint8Array(bytes));
        Module['ccall']('sj_web_photo_picked', null, ['string'], [path]);
      });
    });
    document.body.appendChild(input);
  }
  input.click();
};

// A package's files go under /data as views of its bytes (data.js lists them in order with their sizes). A
// package of another size than the build made (a cut-off download) starts the game afresh from the network.
function sjUnpack(name, body) {
  var pack = sjPackages[name];
  if (body.byteLength !== pack.size) {
    Module['sjStartFailed']('the data package ' + name + ' has ' + body.byteLength + ' bytes, not ' + pack.size);
    return false;
  }
  var bytes = new Uint8Array(body), at = 0;
  pack.files.forEach(function (file) {
    var path = '/data/' + file[0], folder = path.slice(0, path.lastIndexOf('/'));
    FS.mkdirTree(folder);
    FS.createDataFile(folder, path.slice(folder.length + 1), bytes.subarray(at, at + file[1]), true, false, true);
    at += file[1];
  });
  return true;
}

// What the game asks while the rest is on its way (the order of the engine's LaterData): 0 here, 1 coming, 2 lost.
Module['sjLaterData'] = 1;
function sjRestSettled(state) {
  Module['sjLaterData'] = state;
  if (Module['calledRun']) Module['_sj_web_wake']();
}
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  addRunDependency('sj-start-data');
  sjFiles.start.then(function (body) { if (sjUnpack('data-start.data', body)) removeRunDependency('sj-start-data'); });
  Promise.all([sjFiles.rest, sjFiles.drawn]).then(function (got) { sjRestSettled(sjUnpack('data-rest.data', got[0]) ? 0 : 2); },
    function (e) { console.error('starry-jigsaw: the rest of the game\'s data did not arrive', e); sjRestSettled(2); });
}]);
