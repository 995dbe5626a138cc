// Runs before the game: the address's parameters become its command line, and the saved store
// is mounted on IndexedDB and loaded before main. After each commit the game asks for a sync.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var params = new URLSearchParams(location.search);
  var args = [];
  ['seed', 'scene', 'missions', 'quality'].forEach(function (k) {
    if (params.has(k)) args.push('--' + k, params.get(k));
  });
  if (params.has('autoplay')) args.push('--autoplay');
  if (params.has('quick')) args.push('--quick-bot');
  if (params.has('fps')) args.push('--show-fps');
  if (params.has('verbose')) args.push('--verbose');
  Module.arguments = args;

  Module.sniperShowError = function (text) {
    console.error(text);
    if (Module.onPageError) Module.onPageError(text);
  };

  var syncing = false, again = false;
  Module.sniperSyncStore = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) Module.sniperShowError('Your progress could not be saved in this browser (' + err + ').');
      else if (Module.onStoreSaved) Module.onStoreSaved();
      if (again) { again = false; Module.sniperSyncStore(); }
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('sniper-store');
    FS.syncfs(true, function (err) {
      if (err) {
        Module.sniperStoreError = String(err);
        Module.sniperShowError('Your saved progress could not be read from this browser (' + err +
                               '); the game does not start over it.');
      }
      removeRunDependency('sniper-store');
    });
  });
})();
