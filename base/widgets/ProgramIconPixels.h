#pragma once

#include <QtGlobal>
#include <array>

namespace ProgramIcon {

// The program icon, 48 x 48 pixels, row by row, as QImage::Format_ARGB32 values. Generated at
// build time from resources/icon.png by tools/embed_icon.
extern const std::array<quint32, 48 * 48> pixels;

} // namespace ProgramIcon
