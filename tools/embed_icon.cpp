// Build tool: turns resources/icon.png into a C++ table of its pixels, so that the program makes
// its icon from memory. Reading a PNG at run time goes through QImageReader, which asks every
// image-format plugin whether it can read the file and so loads them all at start-up.
//   embed_icon INPUT.png OUTPUT.cpp
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: embed_icon INPUT.png OUTPUT.cpp\n");
        return 2;
    }
    const QImage image
            = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() != 48 || image.height() != 48) {
        std::fprintf(stderr, "embed_icon: %s is not a 48 x 48 image\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "embed_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    QTextStream s(&out);
    s << "// Generated from resources/icon.png at build time; edit that file instead.\n"
         "#include \"widgets/ProgramIconPixels.h\"\n\n"
         "namespace ProgramIcon {\n\n"
         "alignas(4) const std::array<quint32, 48 * 48> pixels = {\n";
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 8) {
            s << "       ";
            for (int i = x; i < x + 8; ++i)
                s << " 0x" << QString::number(line[i], 16).rightJustified(8, u'0') << "u,";
            s << '\n';
        }
    }
    s << "};\n\n} // namespace ProgramIcon\n";
    s.flush();
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
