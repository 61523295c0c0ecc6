// The welcome card's choices, when it shows, its layout and its hit test.
#include "overlay/welcome_card.h"

#include "model/labels.h"
#include "overlay/lecture_text.h"

#include <algorithm>
#include <cmath>

// Decides whether the welcome card shows, lays it out for the window and maps a key or a point to
// one of its choices. The card shows only in a window with nothing else requested at the start and
// no earlier welcome. welcomeLayout reserves space for the choices first and gives the text what
// is left. Its boxes follow the order of kWelcomeChoices, so the index from welcomeChoiceAt also
// selects the choice.
bool welcomeShown(const WelcomeStart& start, bool welcomedBefore) {
  return start.window && !start.picture && !start.scripted && !start.loaded && !start.lesson && !welcomedBefore;
}

const WelcomeChoice* welcomeChoiceForKey(unsigned char key) {
  if (key == 13 || key == 10) return &kWelcomeChoices[0];  // Enter
  for (const WelcomeChoice& c : kWelcomeChoices)
    if (c.key == key) return &c;
  return nullptr;
}

std::string welcomeChoiceText(const WelcomeChoice& c) { return std::string(1, static_cast<char>(c.key)) + "  " + c.label; }

WelcomeLayout welcomeLayout(const StripView& v) {
  WelcomeLayout lay;
  const double ratio = std::max(1.0, v.pixelRatio);
  lay.target = minimumTarget(ratio, v.touch);
  lay.textScale = controlTextScale(v.xwide, v.yhigh, ratio);
  const double k = lay.textScale;
  const double glyphW = kLabelGlyphWidth * k, lineH = kLabelGlyphHeight * k;
  const double pad = std::round(10 * k), gap = std::round(6 * k), margin = std::round(8 * ratio);
  const double choiceH = std::max(lay.target, std::round(lineH + 2 * std::round(6 * k)));
  const int count = static_cast<int>(std::size(kWelcomeChoices));

  const double width = std::min(v.xwide - 2 * margin, 60 * glyphW + 2 * pad);
  const int chars = static_cast<int>((width - 2 * pad) / glyphW);
  const double choicesH = count * choiceH + (count - 1) * gap;
  // Returning here leaves the choices empty, so welcomeChoiceAt then gives -1 for every point.
  if (chars < 8 || choicesH + 2 * pad > v.yhigh - 2 * margin) return lay;  // no room for the choices

  // The heading, a blank half line, the sentence: as many lines as fit.
  std::vector<std::string> text = {kWelcomeTitle};
  for (std::string& l : wrapText(kWelcomeSentence, chars)) text.push_back(std::move(l));
  const double room = v.yhigh - 2 * margin - 2 * pad - choicesH - gap;
  // Half a line is set aside for the space under the heading: with lineH 15 and room 60, (60 -
  // 7.5) / 15 = 3.5, so 3 lines fit. Lines are dropped from the end, the heading last.
  const int fit = std::max(0, static_cast<int>(std::floor((room - lineH / 2) / lineH)));
  if (fit < static_cast<int>(text.size())) text.resize(static_cast<std::size_t>(fit));
  const double textH = text.empty() ? 0 : text.size() * lineH + lineH / 2 + gap;

  const double height = 2 * pad + textH + choicesH;
  const double x0 = std::floor((v.xwide - width) / 2), y0 = std::floor((v.yhigh - height) / 2);
  lay.card = {x0, y0, x0 + width, y0 + height};
  // y grows upwards, so the layout starts at the card's top edge and subtracts as it goes down.
  double top = y0 + height - pad;
  for (std::size_t i = 0; i < text.size(); ++i) {
    top -= lineH;
    // Moving the strings out leaves the vector's size as it was, so the empty test after the loop
    // still holds.
    lay.lines.push_back({x0 + pad, top + kLabelGlyphDescent * k, std::move(text[i])});
    if (i == 0) top -= lineH / 2;  // the heading stands apart
  }
  if (!text.empty()) top -= gap;
  for (const WelcomeChoice& c : kWelcomeChoices) {
    const PixelBox b{x0 + pad, top - choiceH, x0 + width - pad, top};
    lay.choices.push_back(b);
    const double inner = std::round(6 * k);
    std::string words = welcomeChoiceText(c);
    const int most = static_cast<int>((b.x1 - b.x0 - 2 * inner) / glyphW);
    // Words too long for the box are cut, and a box with no room inside gets an empty string.
    if (static_cast<int>(words.size()) > most) words.resize(static_cast<std::size_t>(std::max(0, most)));
    lay.choiceText.push_back(
        {b.x0 + inner, std::floor((b.y0 + b.y1 - lineH) / 2 + kLabelGlyphDescent * k), std::move(words)});
    top -= choiceH + gap;
  }
  return lay;
}

int welcomeChoiceAt(const WelcomeLayout& lay, double x, double y) {
  for (std::size_t i = 0; i < lay.choices.size(); ++i) {
    const PixelBox& b = lay.choices[i];
    // The lower edges belong to a box and the upper ones do not; a point in the gap between two
    // choices hits neither.
    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return static_cast<int>(i);
  }
  return -1;
}
