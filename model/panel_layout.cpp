// Where the panels of a frame go.
#include "model/panel_layout.h"
#include "analysis/work_counts.h"

#include <algorithm>

bool stackedWindow(int xwide, int yhigh) { return yhigh > xwide; }

namespace {

// A window one pixel wide gives an eye of width 0; the 1 keeps the division from failing.
double aspectOf(const Viewport& v) { return v.w > 0 && v.h > 0 ? static_cast<double>(v.w) / v.h : 1; }

}  // namespace

PanelLayout panelLayout(int xwide, int yhigh, int band) {
  countWork(Work::PanelLayout);
  PanelLayout p;
  if (xwide <= 0 || yhigh <= 0) return p;
  // At least one row stays for the picture: a band of 700 in a height of 600 becomes 599. The
  // early return above keeps the upper limit from going negative.
  band = std::clamp(band, 0, yhigh - 1);
  const int w = xwide, h = yhigh - band, y0 = band;
  p.picture = {0, y0, w, h};
  // The whole window decides, not the part above the band, so a band that comes or goes never
  // switches the arrangement.
  p.stacked = stackedWindow(xwide, yhigh);
  if (!p.stacked) {
    p.transform = p.picture;
    p.leftEye = {0, y0 + h / 4, w / 2, h / 2};
    p.rightEye = {w / 2, y0 + h / 4, w / 2, h / 2};
    p.slate = {w / 2, y0 + h / 2, w / 2, h / 2};
    p.convolution = {w / 2, y0, w / 2, h / 2};
    // The quarters have the picture's shape: the frusta keep its exact
    // aspect, so an odd size's dropped pixel moves nothing.
    p.slateAspect = p.transformAspect = p.eyeAspect = static_cast<double>(w) / h;
    return p;
  }
  const int slateH = static_cast<int>(h * kStackedSlateShare), panelH = static_cast<int>(h * kStackedPanelShare);
  // The view takes the remainder, so the rows lost to truncation land here and the three heights
  // add up to h.
  const int viewH = h - slateH - panelH;
  p.slate = {0, y0 + h - slateH, w, slateH};
  p.convolution = {0, y0 + viewH, w, panelH};
  p.transform = {0, y0, w, viewH};
  p.leftEye = {0, y0, w / 2, viewH};
  p.rightEye = {w / 2, y0, w / 2, viewH};
  p.slateAspect = aspectOf(p.slate);
  p.transformAspect = aspectOf(p.transform);
  p.eyeAspect = aspectOf(p.leftEye);
  return p;
}
