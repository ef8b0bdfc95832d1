#pragma once

class Graphic;

// Whether `a` is drawn after `b`, so lies over it, when both are on one canvas: a canvas draws
// its hierarchy depth first, each object's graphics in component order before its children, the
// children in order.
bool DrawnAbove(const Graphic& a, const Graphic& b);
