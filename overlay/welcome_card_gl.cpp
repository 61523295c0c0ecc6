// Drawing of the welcome card (overlay/welcome_card.h): quads in one draw,
// then the text with the overlay's glyph texture.
#include "overlay/welcome_card_gl.h"

#include "model/flags.h"
#include "model/state.h"
#include "overlay/control_strip_gl.h"

#include <algorithm>
#include <cmath>
#include <vector>

void drawWelcomeCard(const AppState& s, const OverlayFont& font, const WelcomeLayout& lay) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  if (xw <= 0 || yh <= 0 || lay.choices.empty()) return;
  const StripColours col = stripColours(paletteMode(s.flags));
  static PlateBatch batch;  // reused from frame to frame
  batch.reset(lay.textScale);
  auto& [xy, rgb, text] = batch;
  const double rim = std::max(1.0, std::round(lay.textScale));
  const PixelBox& c = lay.card;
  addQuad(xy, rgb, {c.x0 - rim, c.y0 - rim, c.x1 + rim, c.y1 + rim}, col.on);  // the rim sets it off the picture
  addQuad(xy, rgb, c, col.band);
  for (std::size_t i = 0; i < lay.choices.size(); ++i)
    addQuad(xy, rgb, lay.choices[i], i == 0 ? col.on : col.face);  // the first choice is Enter's
  for (const WelcomeLine& l : lay.lines) text.add(l.x, l.y, col.text, "%s", l.text.c_str());
  for (const WelcomeLine& l : lay.choiceText) text.add(l.x, l.y, col.text, "%s", l.text.c_str());

  batch.draw(xw, yh, font);
}
