#include "widgets/ProgramIcon.h"

#include "widgets/ProgramIconPixels.h"

#include <QImage>
#include <QPixmap>

namespace ProgramIcon {

QIcon icon()
{
    // Made once from the pixels compiled into the program: every window but the card shares it.
    // No image file is read, so no image-format plugin is loaded at start-up.
    static const QIcon shared(QPixmap::fromImage(
            QImage(reinterpret_cast<const uchar *>(pixels.data()), 48, 48, QImage::Format_ARGB32)));
    return shared;
}

} // namespace ProgramIcon
