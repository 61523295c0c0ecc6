// The welcome card on screen: drawn over the picture and the strip where
// its layout puts it, each choice's face lit with its text on it; a press
// on a pixel of a choice's face, through the shell's press handling, runs
// that choice; a closed card leaves the picture as it was.
#include "tests/gl/frame_fixture.h"

#include "app/welcome.h"
#include "model/lecture.h"
#include "overlay/control_strip.h"
#include "overlay/welcome_card.h"

namespace {

class WelcomeFrame : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    s.input.controlStrip = true;
    s.flags.msg = 1;  // the overlay's lines under it, as a first start has them
  }
};

TEST_F(WelcomeFrame, TheCardIsDrawnOverEverythingAndAPressOnAChoiceRunsIt) {
  frame();
  const WelcomeLayout lay = welcomeLayout(stripView(s));
  ASSERT_EQ(lay.choices.size(), std::size(kWelcomeChoices));
  const StripColours col = stripColours(paletteMode(s.flags));
  const PixelBox& card = lay.card;
  const int cardPixels = int(card.x1 - card.x0) * int(card.y1 - card.y0);
  const int cardBefore = countColour(int(card.x0), int(card.y0), int(card.x1 - card.x0), int(card.y1 - card.y0),
                                     colourBytes(col.band), 4);
  EXPECT_LT(cardBefore, cardPixels / 2) << "closed, the picture shows there";

  showWelcome(s.lecture);
  frame();
  // Its backdrop at its top-left corner, inside the rim.
  EXPECT_TRUE(pixelNear(int(card.x0) + 2, int(card.y1) - 3, colourBytes(col.band)));
  for (std::size_t i = 0; i < lay.choices.size(); ++i) {
    const PixelBox& b = lay.choices[i];
    const auto face = colourBytes(i == 0 ? col.on : col.face);
    const auto at = pixelAt(int(b.x0) + 2, int(b.y1) - 3);
    EXPECT_TRUE(pixelNear(int(b.x0) + 2, int(b.y1) - 3, face)) << kWelcomeChoices[i].label << ": " << at[0] << ","
                                                               << at[1] << "," << at[2];
    EXPECT_GT(countColour(int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0), colourBytes(col.text), 30), 20)
        << kWelcomeChoices[i].label << ": its words are drawn on it";
  }
  // The heading's text is drawn above the choices.
  const PixelBox& top = lay.choices.front();
  EXPECT_GT(countColour(int(card.x0), int(top.y1), int(card.x1 - card.x0), int(card.y1 - top.y1), colourBytes(col.text), 30),
            40);

  // A press on the exercise's face, at a pixel read back as its face:
  // the card closes and the picture is the start view again.
  for (std::size_t i = 0; i < lay.choices.size(); ++i) {
    if (kWelcomeChoices[i].action != WelcomeAction::Exercise) continue;
    const PixelBox& b = lay.choices[i];
    const int x = int(b.x0) + 4, yFromBottom = int(b.y0) + 3;
    ASSERT_TRUE(pixelNear(x, yFromBottom, colourBytes(col.face)));
    Lecture lecture;
    int told = 0;
    lecture.welcomed = [&] { ++told; };
    EXPECT_TRUE(welcomePress(s, lecture, x, s.input.yhigh - 1 - yFromBottom));
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(lecture.lesson.has_value()) << "the exercise opened";
    EXPECT_NE(s.exercise.kind, 0);
  }
  frame();
  EXPECT_FALSE(pixelNear(int(card.x0) + 2, int(card.y1) - 3, colourBytes(col.band)) &&
               pixelNear(int(top.x0) + 2, int(top.y1) - 3, colourBytes(col.on)))
      << "closed: the card is no longer drawn";
}

}  // namespace
