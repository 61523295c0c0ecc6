// The transform view's standard turns: the start view, which looks down the
// imaginary axis with frequency across and the real part up, and the
// three-quarter view, turned so that the frequency, real and imaginary axes
// all show with room for their names. Key R goes from any view to the
// three-quarter one and from there back to the start view; lessons take
// the same matrix from --describe-state.
//
// Usage: toArray(threeQuarterAff(), s.mats.aff);
//        if (isThreeQuarterView(s.mats.aff)) ...
#pragma once

#include "model/matrix4.h"

// The three-quarter view's turn about the real axis (the vertical) and its
// tilt about the screen's horizontal, degrees: the imaginary axis's positive
// end comes out to the lower left, the frequency axis's to the right, the
// real axis stays up.
inline constexpr float kThreeQuarterTurn = -35;
inline constexpr float kThreeQuarterTilt = 25;

// The start view's aff (the default of Matrices::aff).
Mat4 startAff();
// The three-quarter view's aff: the start view's distance, then the tilt,
// then the turn (glTranslatef, glRotatef(tilt, 1, 0, 0), glRotatef(turn, 0,
// 1, 0)).
Mat4 threeQuarterAff();
// True when aff is the three-quarter view to within 1e-5 in every entry, so
// a matrix written to six digits (a lesson, a saved state) counts as it.
bool isThreeQuarterView(const float aff[16]);
