// State dump as JSON, and its writing: a regular file is replaced
// atomically, a device or a pipe is written in place, anything else refused.
#include "formats/dump.h"

#include <cmath>

#include "formats/safe_write.h"
#include "model/flags.h"
#include "model/slide.h"
#include "model/state_fields.h"
#include "model/version.h"
#include "theorems/theorem_table.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <vector>

using json = nlohmann::ordered_json;

namespace {

json pairs(const SamplePair* p, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back({p[i].value, p[i].abscissa});
  return a;
}

json triples(const SpectrumTriple* t, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back({t[i].re, t[i].im, t[i].freq});
  return a;
}

json points(const ControlPoint* c) {
  json a = json::array();
  for (int i = 0; i < kControlPoints; ++i) a.push_back({c[i].value, c[i].abscissa, c[i].zero});
  return a;
}

json matrix(const float* m) {
  json a = json::array();
  for (int i = 0; i < 16; ++i) a.push_back(static_cast<double>(m[i]));
  return a;
}

// The rows of the field table the dump writes at `place`, in table order.
void putNumbers(json& j, const AppState& s, DumpPlace place) {
  for (const NumberField& f : kNumberFields) {
    if (f.place != place) continue;
    const double v = f.get(s);
    if (f.kind == NumberKind::Real)
      j[f.name] = v;
    else if (f.kind == NumberKind::Boolean)
      j[f.name] = v != 0;
    else
      j[f.name] = static_cast<long long>(v);
  }
}

}  // namespace

json stateJson(const AppState& s) {
  json j;
  j["version"] = kVersionText;
  const StaticValues& st = s.statics;
  j["win"] = st.win;
  j["numfunctions"] = st.numfunctions;
  j["axis"] = axis;
  j["pickxmin"] = st.pickxmin;
  j["pickxmax"] = st.pickxmax;
  j["pickymin"] = st.pickymin;
  j["pickymax"] = st.pickymax;
  j["splineF"] = splineF;
  j["splineG"] = splineG;

  for (const FlagRow& r : kFlagRows) j[r.name] = s.flags.*r.member;

  putNumbers(j, s, DumpPlace::View);
  for (const MatrixField& m : kMatrixFields) j[m.name] = matrix(m.in(s.mats));

  j["pickedcube"] = {s.pick.pickedcube[0], s.pick.pickedcube[1]};

  putNumbers(j, s, DumpPlace::Input);
  j["mousePosition"] = {s.pick.mousePosition[0], s.pick.mousePosition[1], s.pick.mousePosition[2]};

  const Analysis& a = s.an;
  for (const ShapeField& r : kShapeFields) j[r.samples] = pairs(a.*r.samplesMember, kSamples);
  j["funcFhat"] = triples(a.funcFhat, kSamples);
  j["funcGhat"] = triples(a.funcGhat, kSamples);
  j["funcFandG"] = pairs(a.funcFandG, kConvSamples);
  j["funcFandGhat"] = triples(a.funcFandGhat, kSamples);
  j["funcFhatGhat"] = triples(a.funcFhatGhat, kSamples);
  for (const ShapeField& r : kShapeFields) j[r.controls] = points(s.ctl.*r.controlsMember);
  j["pickF"] = pairs(s.ctl.pickF, kSamples);
  j["pickG"] = pairs(s.ctl.pickG, kSamples);
  for (const ShapeField& r : kShapeFields) {  // the functions before their shifts: values on their grids
    json values = json::array();
    for (const double v : s.ctl.*r.baseMember) values.push_back(v);
    j[r.base] = std::move(values);
  }

  putNumbers(j, s, DumpPlace::Scales);

  putNumbers(j, s, DumpPlace::Loop);
  const FrameTiming& t = s.timing;
  j["smoothrate"] = t.smoothrate;
  j["sum"] = t.sum;
  j["weight"] = t.weight;
  j["lastdeltat"] = t.lastdeltat;
  j["lnow"] = {t.lnow.seconds, t.lnow.millis};
  j["lthen"] = {t.lthen.seconds, t.lthen.millis};
  j["netdt"] = s.meter.netdt;
  j["rate"] = s.meter.rate;
  j["ii"] = s.meter.ii;

  const TorusModel& m = s.torus;
  j["torus"] = {{"light", m.light},   {"eyeLight", m.eyeLight}, {"ambient", m.ambient},
                {"power", m.power},   {"gap", m.gap},           {"sweep", m.sweep},
                {"steps", m.steps.size()}, {"stepIndex", m.stepIndex}, {"stepDone", m.stepDone}};

  // The slide as a convolution and the theorem's agreement, derived from
  // the state above: the slide position t, (F*G)(t), the area under
  // F(tau) G(t - tau) and its polygon, and max |(F*G)^ - F^.G^| / max |F^.G^| as a fraction.
  const double slideT = tForCreep(s.view.creep);
  static SlideProduct product;  // 4 kB
  slideProduct(a, slideT, product, theoremRow(s.flags.theorem));
  j["slideT"] = slideT;
  j["slideValue"] = convolutionAt(a, slideT);
  j["slideArea"] = product.area;
  json integrand = json::array();  // the integrand's polygon, [tau, F(tau) G(t - tau)] pairs
  for (int k = 0; k < product.count; ++k) integrand.push_back({product.tau[k], product.product[k]});
  j["slideIntegrand"] = std::move(integrand);
  j["theoremAgreement"] = theoremAgreement(a);
  putNumbers(j, s, DumpPlace::Playback);
  putNumbers(j, s, DumpPlace::Exercise);
  json prediction = json::array();  // null where nothing is drawn
  for (int k = 0; k < exerciseRow(s.exercise.kind).samples; ++k) {
    const double v = s.exercise.prediction[k];
    prediction.push_back(std::isfinite(v) ? json(v) : json(nullptr));
  }
  j[kPredictionField] = std::move(prediction);
  j["welcome"] = s.lecture.welcome ? 1 : 0;  // the welcome card is open (app/welcome.h)
  return j;
}

bool writeDump(const std::string& path, const json& j, std::string& error) {
  const std::string text = j.dump(1) + "\n";
  if (path == "-") {
    std::cout.flush();  // anything already sent through the stream goes first
    if (!writeAll(STDOUT_FILENO, text)) {
      error = std::string("cannot write the dump to standard output: ") + std::strerror(errno);
      return false;
    }
    return true;
  }
  if (path.empty()) {
    error = "cannot write the dump: the file name is empty";
    return false;
  }
  WriteFailure failure;
  if (writeFileSafely(path, text, failure)) return true;
  error = "cannot write the dump file " + failure.name + ": " + failure.why;
  return false;
}
