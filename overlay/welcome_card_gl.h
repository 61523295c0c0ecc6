// The welcome card's drawing (its choices, layout and hit test are GL-free,
// overlay/welcome_card.h).
//
// Usage: last in a frame, over everything else,
// drawWelcomeCard(s, font, welcomeLayout(stripView(s))). Leaves the
// projection matrix current.
#pragma once

#include "overlay/messages.h"
#include "overlay/welcome_card.h"

// Draws the card with a rim, its heading and sentence, and each choice as a
// lit face with its key and words, in the control strip's colours.
void drawWelcomeCard(const AppState& s, const OverlayFont& font, const WelcomeLayout& lay);
