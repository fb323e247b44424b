// The data directory in the browser's storage (see WebBackend.h). Before the game starts: one game
// per browser at a time (a second tab says so and waits, as a second game on one data folder does
// on a desktop), then the folder is filled from the storage. While it runs: persist() writes what
// changed.
//
//   files at the top of the folder   local storage, key "linkwell/<name>": one setItem replaces
//                                    the whole text, so a closed tab leaves the old or the new one
//   files in sub-folders             IndexedDB "linkwell", store "files", key "<folder>/<name>":
//                                    all changes of one persist() in one transaction
// Temporaries of a write in progress ("<name>.tmp-<n>-<n>") are never stored.

var LinkwellStorage = {
  folder: '/linkwell',
  prefix: 'linkwell/',
  kept: {},        // top-level name -> the text stored
  signatures: {},  // sub-folder path -> size and time of what was stored
  db: null,
  warned: {},

  warn: function(what, error) {
    if (LinkwellStorage.warned[what]) return;
    LinkwellStorage.warned[what] = true;
    console.warn('[Storage] ' + what + ': ' + (error && error.message ? error.message : error));
  },

  restore: function(done) {
    var S = LinkwellStorage;
    FS.mkdirTree(S.folder);
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf(S.prefix) !== 0) continue;
        var name = key.substring(S.prefix.length);
        if (!name || name.indexOf('/') >= 0 || name === '.' || name === '..') continue;
        var text = localStorage.getItem(key);
        FS.writeFile(S.folder + '/' + name, text);
        S.kept[name] = text;
      }
    } catch (e) {
      S.warn('Could not read the saved game from local storage', e);
    }
    if (typeof indexedDB === 'undefined') { done(); return; }
    var request;
    try { request = indexedDB.open('linkwell', 1); } catch (e) { S.warn('No IndexedDB', e); done(); return; }
    request.onupgradeneeded = function() { request.result.createObjectStore('files'); };
    request.onerror = function() { S.warn('Could not open IndexedDB', request.error); done(); };
    request.onsuccess = function() {
      S.db = request.result;
      var store = S.db.transaction('files', 'readonly').objectStore('files');
      var cursor = store.openCursor();
      cursor.onsuccess = function() {
        var c = cursor.result;
        if (!c) { done(); return; }
        var path = String(c.key);
        if (path.split('/').every(function(p) { return p && p !== '.' && p !== '..'; })) {
          var full = S.folder + '/' + path;
          FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
          FS.writeFile(full, new Uint8Array(c.value));
          var stat = FS.stat(full);
          S.signatures[path] = stat.size + ':' + stat.mtime.getTime();
        }
        c.continue();
      };
      cursor.onerror = function() { S.warn('Could not read IndexedDB', cursor.error); done(); };
    };
  },

  // Calls visit(relative path, full path) for each regular file under the folder.
  walk: function(visit) {
    var S = LinkwellStorage;
    (function walkFolder(relative) {
      var full = relative ? S.folder + '/' + relative : S.folder;
      var names;
      try { names = FS.readdir(full); } catch (e) { return; }
      names.forEach(function(name) {
        if (name === '.' || name === '..') return;
        var rel = relative ? relative + '/' + name : name;
        var stat;
        try { stat = FS.stat(S.folder + '/' + rel); } catch (e) { return; }
        if (FS.isDir(stat.mode)) walkFolder(rel);
        else if (FS.isFile(stat.mode) && !/\.tmp-\d+-\d+$/.test(name)) visit(rel, S.folder + '/' + rel, stat);
      });
    })('');
  },

  persist: function() {
    var S = LinkwellStorage;
    var seen = {};
    var puts = [];
    S.walk(function(rel, full, stat) {
      seen[rel] = true;
      if (rel.indexOf('/') < 0) {
        var text = FS.readFile(full, {encoding: 'utf8'});
        if (S.kept[rel] === text) return;
        try {
          localStorage.setItem(S.prefix + rel, text);
          S.kept[rel] = text;
        } catch (e) {
          S.warn('Could not keep ' + rel + ' in local storage', e);
        }
      } else {
        var signature = stat.size + ':' + stat.mtime.getTime();
        if (S.signatures[rel] !== signature) puts.push([rel, signature, FS.readFile(full)]);
      }
    });
    Object.keys(S.kept).forEach(function(rel) {
      if (seen[rel]) return;
      try { localStorage.removeItem(S.prefix + rel); } catch (e) {}
      delete S.kept[rel];
    });
    var deletes = Object.keys(S.signatures).filter(function(rel) { return !seen[rel]; });
    if (!S.db || (!puts.length && !deletes.length)) return;
    var tx;
    try { tx = S.db.transaction('files', 'readwrite'); } catch (e) { S.warn('Could not write IndexedDB', e); return; }
    var store = tx.objectStore('files');
    // Committed at once: a page being closed gets its last changes in if the browser allows.
    puts.forEach(function(p) { store.put(p[2], p[0]); S.signatures[p[0]] = p[1]; });
    deletes.forEach(function(rel) { store.delete(rel); delete S.signatures[rel]; });
    if (tx.commit) tx.commit();
    // A transaction that fails leaves the stored files as they were; write them again next time.
    tx.onabort = tx.onerror = function() {
      puts.forEach(function(p) { delete S.signatures[p[0]]; });
      S.warn('Could not write IndexedDB', tx.error);
    };
  },
};

if (typeof window !== 'undefined' && typeof importScripts !== 'function') {
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    addRunDependency('linkwell-storage');
    var start = function() {
      LinkwellStorage.restore(function() { removeRunDependency('linkwell-storage'); });
    };
    if (!navigator.locks) { start(); return; }
    navigator.locks.request('linkwell-game', {ifAvailable: true}, function(lock) {
      if (!lock) {
        var busy = document.getElementById('linkwell-busy');
        if (busy) busy.hidden = false;
        console.warn('[Linkwell] Linkwell is already open in another tab of this browser; ' +
                     'waiting for it to close');
        // Wait for the other tab: the game starts when it closes.
        navigator.locks.request('linkwell-game', function() {
          if (busy) busy.hidden = true;
          start();
          return new Promise(function() {});
        });
        return undefined;
      }
      start();
      // Held for as long as the page is open.
      return new Promise(function() {});
    });
  });
}
