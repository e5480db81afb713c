#include "widgets/Twips.h"

#include <cmath>

namespace Twips {

int toPixels(int twips)
{
    return int(std::lround(double(twips) / perPixel));
}

QRect rect(int left, int top, int width, int height)
{
    const int x = toPixels(left);
    const int y = toPixels(top);
    return QRect(x, y, toPixels(left + width) - x, toPixels(top + height) - y);
}

} // namespace Twips
