// The start-up reset, what it restores and what survives it; the dump.
#include "formats/dump.h"
#include "input/keyboard.h"
#include "model/commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

TEST(StateReset, DefaultsAfterStartUp) {
  AppState s;
  deFault(s);
  const Flags& f = s.flags;
  EXPECT_EQ(f.selectF, 0);
  EXPECT_EQ(f.selectG, 0);
  EXPECT_EQ(f.msg, 1);
  EXPECT_EQ(f.mode, 1);
  EXPECT_EQ(f.friz, 1);
  // These switches hold 0 or 1, so a sum of 6 means all six are on.
  EXPECT_EQ(f.drawf + f.drawg + f.drawfg + f.drawcoord + f.drawcoordtopright + f.stars, 6);
  EXPECT_EQ(f.drawfhat + f.drawghat + f.drawfghat + f.drawfhatghat + f.drawcontrol + f.binoc + f.morph, 0);
  EXPECT_EQ(f.linewidth, 2);
  EXPECT_EQ(f.background, 1);
  EXPECT_EQ(f.scaleconvolution, 1);
  EXPECT_EQ(f.dragmode, 0);
  EXPECT_EQ(s.pick.pickedcube[0], -1);
  EXPECT_EQ(s.pick.pickedcube[1], -1);
  EXPECT_DOUBLE_EQ(s.view.speed, 0.02);
  EXPECT_DOUBLE_EQ(s.view.torq, 0.006);
  EXPECT_DOUBLE_EQ(s.view.zoom, 2.1);
  EXPECT_DOUBLE_EQ(s.view.nose, 0.06);
  EXPECT_DOUBLE_EQ(s.view.mysiz * s.view.focal, 0.02);
  EXPECT_DOUBLE_EQ(s.view.wfar, 1000);
  EXPECT_EQ(s.mats.aff[14], -4.2f);
  EXPECT_EQ(s.mats.slatemat[14], -5.0f);
  for (int i = 0; i < 16; ++i) {
    const float diag = (i % 5 == 0) ? 1.0f : 0.0f;
    EXPECT_EQ(s.mats.starmat[i], diag) << i;
    // Element 14, the z translation of a column-major matrix, is -4.2 as checked above, so it is
    // left out of the identity comparison.
    if (i != 14) {
      EXPECT_EQ(s.mats.aff[i], diag) << i;
    }
  }
  // Every table is valid before the first frame.
  EXPECT_DOUBLE_EQ(s.an.funcFhatGhat[60].re, 16.0);
  EXPECT_DOUBLE_EQ(s.scale3d.MX_3, 0.4375);
  EXPECT_EQ(s.ctl.controlF[0].value, s.ctl.controlF[1].value);
  // Control points sit on every tenth sample, so number 12 is sample 120 of G: 2 + 120/30 = 6.
  EXPECT_EQ(s.ctl.controlG[12].abscissa, 6.0);
  EXPECT_EQ(s.torus.steps.size(), 4u);
}

TEST(StateReset, ResetRestoresUserStateAndKeepsTheRest) {
  AppState s;
  s.torus.configuredLight = {0, 0, 1};  // as -L 0 0 1 would set it
  // Must be set before deFault, which takes the live gap from it.
  s.torus.configuredGap = 0.5;
  deFault(s);
  s.input.xwide = 640;
  s.input.yhigh = 480;
  s.statics.win = 2;
  s.ff = 0;
  for (char c : std::string("ggf48vbmmi 5")) keyboard(s, static_cast<unsigned char>(c));
  // From here to the F2 key, state is disturbed directly, so the reset has more to restore than
  // what the typed keys reach.
  s.mats.aff[12] = 3;
  s.mats.starmat[1] = 0.5f;
  s.ctl.controlF[4].value = 9;
  s.pick.pickedcube[0] = 1;
  s.flags.dragmode = 1;
  s.torus.advance();
  specialkeybo(s, kKeyF2);

  keyboard(s, 'Z');

  // The reference needs the same configured light and gap, because its reset copies them into the
  // torus that is compared below.
  AppState fresh;
  fresh.torus.configuredLight = {0, 0, 1};
  fresh.torus.configuredGap = 0.5;
  deFault(fresh);
  EXPECT_EQ(stateJson(s)["funcFandG"], stateJson(fresh)["funcFandG"]);
  for (const char* key : {"selectF", "selectG", "drawfhat", "drawcontrol", "binoc", "friz", "mode", "creep",
                          "zoom", "aff", "starmat", "controlF", "pickedcube", "dragmode", "MY_3", "torus"})
    EXPECT_EQ(stateJson(s)[key], stateJson(fresh)[key]) << key;
  EXPECT_EQ(s.torus.light, (std::array<double, 3>{0, 0, 1}));  // -L survives the reset
  EXPECT_EQ(s.torus.gap, 0.5);
  EXPECT_EQ(s.input.xwide, 640);
  EXPECT_EQ(s.statics.win, 2);
  EXPECT_EQ(s.ff, 0);
}

TEST(StateDump, LayoutAndExactRoundTrip) {
  AppState s;
  deFault(s);
  keyboard(s, 'g');
  const auto j = stateJson(s);
  EXPECT_EQ(j.begin().key(), "version");
  EXPECT_EQ(j["funcF"].size(), 121u);
  // Convolving two tables of 121 samples gives 121 + 121 - 1 = 241 entries, for index sums 0 to
  // 240.
  EXPECT_EQ(j["funcFandG"].size(), 241u);
  EXPECT_EQ(j["funcFandG"][120][1].get<double>(), s.an.funcFandG[120].abscissa);
  EXPECT_EQ(j["funcGhat"][7].size(), 3u);
  EXPECT_EQ(j["controlG"][3].size(), 3u);
  EXPECT_EQ(j["aff"].size(), 16u);
  EXPECT_EQ(j["clefs0"], 0);

  const std::string path = ::testing::TempDir() + "state_dump_test.json";
  std::string err;
  // Stops the test here on failure, since parsing an absent file would throw and hide the message
  // in err.
  ASSERT_TRUE(writeDump(path, j, err)) << err;
  std::ifstream in(path);
  const auto back = nlohmann::json::parse(in);
  for (int i = 0; i < kSamples; ++i) {
    ASSERT_EQ(back["funcGhat"][i][0].get<double>(), s.an.funcGhat[i].re) << i;  // bit-exact
    ASSERT_EQ(back["funcG"][i][0].get<double>(), s.an.funcG[i].value) << i;
  }
  EXPECT_EQ(back["aff"][14].get<float>(), -4.2f);
  std::remove(path.c_str());
}

TEST(StateDump, UnwritableFileFailsAndLeavesNothing) {
  std::string err;
  // The directory does not exist, so opening the file fails whatever the contents; an empty object
  // is enough.
  EXPECT_FALSE(writeDump("/nonexistent-dir/x.json", nlohmann::ordered_json::object(), err));
  EXPECT_NE(err.find("/nonexistent-dir/x.json"), std::string::npos);
}

TEST(TorusModel, SequencerRunsItsStepsAndRepeats) {
  TorusModel m;
  m.configuredGap = 1.0;
  m.reset();
  m.addStep(TorusModel::Action::Shrink, 2);
  m.addStep(TorusModel::Action::Grow, 1);
  m.advance();
  m.advance();
  // The first step lasts two advances, and the index moves on during the second one. Each advance
  // changes the gap by 0.001: 1.0 - 2 * 0.001 = 0.998, then one Grow gives 0.999.
  EXPECT_EQ(m.stepIndex, 1);
  EXPECT_DOUBLE_EQ(m.gap, 0.998);
  m.advance();
  EXPECT_EQ(m.stepIndex, 0);  // the programme repeats
  EXPECT_DOUBLE_EQ(m.gap, 0.999);
  const float turn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, -4, 1};  // 90 degrees about z
  m.takeViewMatrix(turn);
  // The columns send x to y and y to -x, so the light (1, 2, 3) becomes (-2, 1, 3). It is turned
  // as a direction: with the translation of -4 applied, z would be -1 instead of 3.
  EXPECT_DOUBLE_EQ(m.eyeLight[0], -2);
  EXPECT_DOUBLE_EQ(m.eyeLight[1], 1);
  EXPECT_DOUBLE_EQ(m.eyeLight[2], 3);
}

}  // namespace
