// The page's lasting storage of what the player writes. The game runs in /game, a folder in
// memory that the page's data fills at each load; the player's files (settings, bindings,
// progress, best counts, the level packs with the levels made in the editor) are mirrored into
// /save, a folder kept in the browser's IndexedDB. At start the mirror is laid over /game; after
// each write of the game it is brought up to date and flushed, one flush at a time, each in one
// IndexedDB transaction: a reload in the middle of one loses that flush alone.
var Module = typeof Module != 'undefined' ? Module : {};
(function() {
  // The game's own data, the same at every load: never the player's.
  var shipped = {'graphics': 1, 'sound': 1, 'music': 1, 'skins': 1, 'glyphs': 1};
  var marker = '/save/.stackwit-saved';
  var flushing = false;
  var flushDue = false;

  function playerEntries(root) {
    var found = {};
    function walk(path, relative) {
      FS.readdir(path).forEach(function(name) {
        if (name == '.' || name == '..') return;
        if (!relative && shipped[name]) return;
        var full = path + '/' + name, rel = relative ? relative + '/' + name : name;
        var stat = FS.stat(full);
        if (FS.isDir(stat.mode)) {
          found[rel] = null;
          walk(full, rel);
        } else if (FS.isFile(stat.mode)) {
          found[rel] = full;
        }
      });
    }
    walk(root, '');
    return found;
  }

  function sameBytes(a, b) {
    if (a.length != b.length) return false;
    for (var i = 0; i < a.length; i++)
      if (a[i] != b[i]) return false;
    return true;
  }

  // Makes the player's part of target what it is in source: new and changed files copied,
  // files and folders that source no longer has removed.
  function mirror(source, target) {
    var from = playerEntries(source), to = playerEntries(target);
    var names = Object.keys(from).sort();
    names.forEach(function(name) {
      var path = target + '/' + name;
      if (from[name] === null) {
        if (!(name in to)) FS.mkdir(path);
        return;
      }
      var bytes = FS.readFile(from[name]);
      if (name in to && to[name] !== null && sameBytes(bytes, FS.readFile(path))) return;
      FS.writeFile(path, bytes);
    });
    Object.keys(to).sort().reverse().forEach(function(name) {
      if (name in from) return;
      var path = target + '/' + name;
      if (to[name] === null) FS.rmdir(path); else FS.unlink(path);
    });
  }

  function flush() {
    if (flushing) {
      flushDue = true;
      return;
    }
    flushing = true;
    try {
      mirror('/game', '/save');
    } catch (e) {
      console.log('The saves were not copied: error ' + e.errno);
    }
    FS.writeFile(marker, 'saved');
    FS.syncfs(false, function(error) {
      flushing = false;
      if (error) console.log('The saves were not stored: ' + error);
      if (Module.onStorageFlushed) Module.onStorageFlushed(error);
      if (flushDue) {
        flushDue = false;
        flush();
      }
    });
  }

  Module.onStorageWritten = flush;
  Module.storageFlushing = function() { return flushing || flushDue; };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('stackwit-saves');
    FS.syncfs(true, function(error) {
      if (error) console.log('The saves were not read: ' + error);
      removeRunDependency('stackwit-saves');
    });
  });
  // Called by the page before the game starts, once the data and the saves are both in.
  Module.restoreSaves = function() {
    var saved = false;
    try { FS.stat(marker); saved = true; } catch (e) {}
    if (saved) mirror('/save', '/game');
    FS.chdir('/game');
  };
})();
