// The built-in shapes of F and G as one table: each row names a shape (the
// word the help of the f and g keys lists) and gives its formula on F's grid
// and on G's. The f and g keys,
// the reset, saved states and lessons select a shape by its row index.
//
// Usage: a new shape is one row in kShapeRows (analysis/shapes.cpp); the
// help of the f and g keys lists the names from the table, and
// make_key_tables writes them into the README's key table and
// web/help.html. Code that needs only the count calls shapeCount()
// (analysis/analysis.h), and the names are read through shapeRows() (the
// strip's shape buttons are as wide as the longest), so a new row
// recompiles shapes.cpp alone.
#pragma once

#include <span>


struct ShapeRow {
  const char* name;        // one word, as the help of the f and g keys lists it
  double (*f)(double x);   // F's value at x on [-2, 2]
  double (*g)(double x);   // G's value at x on [2, 6]
};

// Every built-in shape, in the order f and g cycle through them.
std::span<const ShapeRow> shapeRows();
