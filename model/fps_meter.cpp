// Frame-rate meter of the overlay.
#include "model/fps_meter.h"

float speedometer(FpsMeter& m, float deltat0) {
  m.netdt += deltat0;
  ++m.ii;
  if (m.ii % 8 == 0 && m.netdt > 0) {
    m.rate = 8 / m.netdt;
    m.netdt = 0;
  }
  return static_cast<float>(m.rate);
}
