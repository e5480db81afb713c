#pragma once

#include <QRect>

// Design places and sizes are in twips; 15 twips make one logical pixel. Edges are converted,
// not sizes, so that neighbours that touch in twips still touch in pixels.
namespace Twips {

constexpr int perPixel = 15;

// A place of a design, as the designs give it: left, top, width, height.
struct Place
{
    int left, top, width, height;
};

int toPixels(int twips);
QRect rect(int left, int top, int width, int height);
inline QRect rect(const Place &place)
{
    return rect(place.left, place.top, place.width, place.height);
}

} // namespace Twips
