// The welcome card's setting in the browser: the page keeps it in
// localStorage (web/vexoskel.html, Module.vexoWelcomed).
#include "app/welcome_store.h"

#include <emscripten/emscripten.h>

// The page's function, when it has one; storage that throws is the page's to catch.
EM_JS(void, vexo_tell_page_welcomed, (), {
  if (typeof Module.vexoWelcomed === 'function') Module.vexoWelcomed();
});

bool welcomedBefore() { return false; }  // the page asks localStorage itself (vexo_welcome)

void rememberWelcomed() { vexo_tell_page_welcomed(); }
