#pragma once

#include <QRect>

// Design places and sizes are in twips; 15 twips make one logical pixel. Edges are converted,
// not sizes, so that neighbours that touch in twips still touch in pixels.
namespace Twips {

constexpr int perPixel = 15;

int toPixels(int twips);
QRect rect(int left, int top, int width, int height);

} // namespace Twips
