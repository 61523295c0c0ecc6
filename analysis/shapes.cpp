// The table of built-in shapes.
#include "analysis/shapes.h"

#include <cmath>

namespace {

// F and G alike, except that G's bell is centred on its grid's middle, 4.
const ShapeRow kShapeRows[] = {
    {"constant", [](double) { return 1.0; }, [](double) { return 1.0; }},
    {"bell", [](double x) { return std::pow(2.718, -(x * x)); },
     [](double x) { return std::pow(2.718, -((x - 4.0) * (x - 4.0))); }},
    {"parabola", [](double x) { return x * x; }, [](double x) { return x * x; }},
    {"line", [](double x) { return x + 2.0; }, [](double x) { return x + 2.0; }},
};

}  // namespace

std::span<const ShapeRow> shapeRows() { return kShapeRows; }
