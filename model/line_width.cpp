// The widths of lines and points from the L flag, the projector option and
// the screen's density.
#include "model/line_width.h"

#include <algorithm>
#include <cmath>

LineWidths lineWidths(int linewidthFlag, double baseCss, double pixelRatio) {
  if (!(pixelRatio > 1) || !std::isfinite(pixelRatio)) pixelRatio = 1;
  if (!std::isfinite(baseCss)) baseCss = kLineCssLeast;
  baseCss = std::clamp(baseCss, kLineCssLeast, kLineCssMost);
  const double css = baseCss + std::max(0, linewidthFlag);
  LineWidths w;
  w.line = static_cast<float>(css * pixelRatio);
  w.panelPoint = static_cast<float>((css + 4) * pixelRatio);
  w.marker = static_cast<int>(std::lround(css * pixelRatio));
  return w;
}
