#pragma once

#include <QIcon>

// The program icon: the blue diagonal cross, 48 x 48, built into the program.
namespace ProgramIcon {

QIcon icon();

} // namespace ProgramIcon
