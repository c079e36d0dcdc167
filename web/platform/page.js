// The page's side of web/platform/WebPage.cpp (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL's browser sound calls these from its own JavaScript: Emscripten's SDL port would link
  // them in, the Debian-built SDL needs them named.
  page_saves_written__deps: ['$autoResumeAudioContext', '$dynCall'],
  page_saves_written: function() {
    if (Module.vortelanSaved) Module.vortelanSaved();
  },
  page_set_status: function(key, value) {
    if (Module.vortelanStatus) Module.vortelanStatus(UTF8ToString(key), UTF8ToString(value));
  },
  page_open_url: function(url) {
    return window.open(UTF8ToString(url), '_blank', 'noopener') !== null ? 1 : 0;
  },
});
