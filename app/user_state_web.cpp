// The browser's o: the state offered as a download, named and numbered as
// the desktop names its files (from 001 in each page visit, since the page
// cannot see the downloads folder; the browser renames a name it has).
#include "app/user_state.h"
#include "formats/numbered_file.h"
#include "formats/state_file.h"

#include <emscripten/emscripten.h>

// Hands size bytes at `bytes` to the browser as a JSON file called `name`.
EM_JS(void, vexo_offer_download, (const char* name, const char* bytes, int size), {
  const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'application/json' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);  // the download may still be reading it
});

bool saveStateForUser(const AppState& s, const std::string&, std::string& where, std::string&) {
  static long long saved = 0;
  const std::string name = numberedName(kStateFilePrefix, ++saved, kStateFileSuffix);
  const std::string text = savedStateText(s);
  vexo_offer_download(name.c_str(), text.data(), static_cast<int>(text.size()));
  where = name;
  return true;
}

std::string savedStateNotice(const std::string& where) { return "downloaded " + where; }

// The page's Copy link (web/vexoskel.html): the link into the address and
// onto the clipboard, the page's bar saying which.
EM_JS(void, vexo_page_copy_link, (), {
  if (typeof window.vexoCopyLink === 'function') window.vexoCopyLink();
});

std::string offerLink(const AppState&, const std::string&) {
  vexo_page_copy_link();
  return "the link: see the page's bar";
}
