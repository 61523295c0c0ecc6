// The palette: every colour the program draws (curves, axes, cubes, slide
// lines, overlay text, background) in one table, and its variants for the
// white background and the high-contrast switch. GL-free.
//
// Usage: drawing code asks for a colour by its ink instead of writing it
// out: inkColour(Ink::FHat, paletteMode(s.flags)) (paletteMode of the flags
// and the shorthand inkColour(ink, s.flags) are in model/flags.h). On the black background
// with high contrast off every ink is its table colour, unchanged. On the
// white background white becomes black and any ink whose contrast ratio
// against the background (WCAG 2 relative luminance) is under 4.5:1 is
// darkened, keeping its hue; with high contrast (key k) every ink reaches
// 7:1 on either background, darkened on white and lightened on black.
// Outside the default mode every ink is in whole steps of 1/255, so a
// framebuffer holds it exactly and the contrast holds for the stored pixels.
#pragma once


struct Rgb {
  float r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Everything drawn in a colour of its own.
enum class Ink {
  F,              // F's curve in the slate; its legend line
  G,              // G's curve in the slate; its legend line
  Convolution,    // the convolution curve; its legend line
  FHat,           // spectrum F^
  GHat,           // spectrum G^
  FGHat,          // spectrum (F*G)^
  FHatGHat,       // spectrum F^.G^
  AxisReal,       // transform view axis of the real part (y)
  AxisFrequency,  // transform view axis of the frequency (x)
  AxisImaginary,  // transform view axis of the imaginary part (z)
  SlateAxes,      // the slate's axes
  CubesF,         // F's control cubes
  CubesG,         // G's control cubes
  SlideLines,     // the slide's lines under the convolution
  Integrand,      // the integrand F(tau) G(t - tau) in the slate; faint, its positive area
  IntegrandNegative,  // faint, the integrand's negative area
  SlideDot,       // (t, (F*G)(t)) in the convolution panel
  TextTurnMode,   // marker, rate and status lines in turn mode
  TextFlyMode,    // the same lines in fly mode
  TextCredits,    // the credits line
  TextLegend,     // legend lines that name no curve
};

struct InkRow {
  Ink ink;
  const char* name;  // a short name for messages and tests; a curve's ink is
                     // named by its curve (inkName, model/curves.h)
  Rgb rgb;           // the colour on the black background
};

// Every ink with its colour on the default black background, in Ink order.
inline constexpr InkRow kInkRows[] = {
    {Ink::F, nullptr, {1, 1, 1}},
    {Ink::G, nullptr, {1, 0, 1}},
    {Ink::Convolution, nullptr, {0, 0.5f, 1}},
    {Ink::FHat, nullptr, {1, 1, 1}},
    {Ink::GHat, nullptr, {1, 0, 1}},
    {Ink::FGHat, nullptr, {0.5f, 1, 0}},
    {Ink::FHatGHat, nullptr, {1, 0.5f, 0}},
    {Ink::AxisReal, "real axis", {0, 1, 1}},
    {Ink::AxisFrequency, "frequency axis", {0.6f, 0.2f, 1}},
    {Ink::AxisImaginary, "imaginary axis", {1, 1, 0}},
    {Ink::SlateAxes, "slate axes", {0.3f, 0.3f, 0.3f}},
    {Ink::CubesF, "F cubes", {1, 0.5f, 0}},
    {Ink::CubesG, "G cubes", {0.3f, 0.4f, 0.9f}},
    {Ink::SlideLines, "slide lines", {1, 0.3f, 0.3f}},
    {Ink::Integrand, nullptr, {0.25f, 0.95f, 0.6f}},
    {Ink::IntegrandNegative, "integrand's negative area", {1, 0.55f, 0.15f}},
    {Ink::SlideDot, "slide dot", {1, 1, 0}},
    {Ink::TextTurnMode, "turn mode text", {1, 0, 1}},
    {Ink::TextFlyMode, "fly mode text", {1, 1, 0}},
    {Ink::TextCredits, "credits", {1, 1, 0}},
    {Ink::TextLegend, "legend", {1, 0, 1}},
};
inline constexpr int kInkCount = static_cast<int>(sizeof kInkRows / sizeof kInkRows[0]);

// Which variant of the palette a frame uses.
struct PaletteMode {
  bool whiteBackground = false;  // background flag not 1
  bool highContrast = false;     // the k switch
  friend bool operator==(const PaletteMode&, const PaletteMode&) = default;
};

// The clear colour: black, or white when whiteBackground.
Rgb backgroundColour(PaletteMode m);
// The colour of an ink in a mode.
Rgb inkColour(Ink ink, PaletteMode m);

// Shadows and the legend lines of switched-off curves keep this share of
// their ink, the rest is background.
inline constexpr float kFaintShare = 0.35f;
// An ink's colour faded toward the background. In the default mode simply
// mixed; in the others no further than faintContrast allows, so faint
// things stay visible and still read as fainter than the inks.
Rgb faint(Rgb c, PaletteMode m);
// The contrast faint things keep: 0 on black, 3 on white (WCAG's floor for
// marks that are not body text), 4.5 with high contrast.
double faintContrast(PaletteMode m);

// The contrast every ink keeps against the background in a mode: 0 (no
// adjustment) on black, 4.5 on white, 7 with high contrast.
double minimumContrast(PaletteMode m);

// WCAG 2 relative luminance of an sRGB colour (channels 0..1), 0 .. 1.
double relativeLuminance(Rgb c);
// WCAG 2 contrast ratio of two colours, 1 .. 21, in either order.
double contrastRatio(Rgb a, Rgb b);
// The colour as an 8-bit framebuffer stores it: channel * 255 in single
// precision, rounded to nearest with halves to even, over 255.
Rgb quantised(Rgb c);
// c (rounded to whole 1/255 steps) when it already reaches `target` against
// a black or white background `bg`; otherwise the nearest colour of the same
// hue that does, in whole steps: scaled toward black on white, mixed toward
// white on black. White on white is black.
Rgb adjustForBackground(Rgb c, Rgb bg, double target);
