// Colours of what the picture teaches with, in one table: the curves'
// colours as the views have always drawn them, and the colours of the
// slide's shading, dot and readout, the shadows and the dimmed legend.
// A palette for other backgrounds replaces the values here.
//
// Usage: glColor3f(c.r, c.g, c.b) for a ColourRGB c; faint(c, background)
// mixes a colour towards the background (flag `background`: 1 black).
#pragma once

struct ColourRGB {
  float r, g, b;
};

// The curves.
inline constexpr ColourRGB kColourF{1, 1, 1};              // F in the slate, F^
inline constexpr ColourRGB kColourG{1, 0, 1};              // G in the slate, G^
inline constexpr ColourRGB kColourConvolution{0, 0.5f, 1}; // F*G in the panel
inline constexpr ColourRGB kColourFGhat{0.5f, 1, 0};       // (F*G)^
inline constexpr ColourRGB kColourFhatGhat{1, 0.5f, 0};    // F^.G^
inline constexpr ColourRGB kColourSlideLines{1, 0.3f, 0.3f};

// The slide and the readouts.
inline constexpr ColourRGB kColourProductShade{0.55f, 0.22f, 0.6f};  // F(tau) G(t - tau) in the slate
inline constexpr ColourRGB kColourSlideDot{1, 1, 0};                  // (t, (F*G)(t)) in the panel
inline constexpr ColourRGB kColourReadout = kColourConvolution;      // t, (F*G)(t) and the area
inline constexpr ColourRGB kColourLegendKeys{1, 0, 1};               // the overlay's lines of keys and switches
inline constexpr ColourRGB kColourAgreement = kColourLegendKeys;     // the theorem's agreement line

// Shadows and dimmed legend lines keep this share of their colour, the
// rest is background.
inline constexpr float kFaintShare = 0.35f;

constexpr ColourRGB faint(ColourRGB c, int background) {
  const float bg = background == 1 ? 0.0f : 1.0f;
  return {bg + kFaintShare * (c.r - bg), bg + kFaintShare * (c.g - bg), bg + kFaintShare * (c.b - bg)};
}
