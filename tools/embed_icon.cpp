// Build tool: turns resources/icon.png into a C++ table of its pixels, so that the program makes
// its icon from memory. Reading a PNG at run time goes through QImageReader, which asks every
// image-format plugin whether it can read the file and so loads them all at start-up.
// With --ico it writes the icon file that a Windows program carries as its resource instead: the
// small sizes from the pixels of the PNG, the large ones drawn from the SVG.
//   embed_icon INPUT.png OUTPUT.cpp
//   embed_icon --ico INPUT.png INPUT.svg OUTPUT.ico
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <QtEndian>
#include <cstdio>

namespace {

// The sizes Windows asks for at 100 % to 250 % (small icons), and for the large icons of Explorer's
// views up to "Extra large" (256), each as PNG data, which icon files may hold since Windows
// Vista. Above the PNG's own 48 pixels the picture is drawn from the SVG rather than blown up.
int writeIco(const QImage &image, QSvgRenderer &drawing, QFile &out)
{
    constexpr int sizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
    constexpr int count = int(std::size(sizes));
    QByteArray header(6 + 16 * count, '\0');
    auto put16 = [&header](int at, int value) {
        qToLittleEndian<quint16>(value, header.data() + at);
    };
    auto put32 = [&header](int at, qint64 value) {
        qToLittleEndian<quint32>(value, header.data() + at);
    };
    put16(2, 1); // an icon, not a cursor
    put16(4, count);
    QByteArray images;
    for (int i = 0; i < count; ++i) {
        const int size = sizes[i];
        QImage scaled;
        if (size == image.width()) {
            scaled = image;
        } else if (size < image.width()) {
            scaled = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            scaled = QImage(size, size, QImage::Format_ARGB32);
            scaled.fill(Qt::transparent);
            QPainter painter(&scaled);
            drawing.render(&painter);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!scaled.save(&buffer, "PNG"))
            return 1;
        const int entry = 6 + 16 * i;
        // 0 stands for 256.
        header[entry] = char(size & 0xFF);
        header[entry + 1] = char(size & 0xFF);
        put16(entry + 4, 1); // colour planes
        put16(entry + 6, 32); // bits per pixel
        put32(entry + 8, png.size());
        put32(entry + 12, header.size() + images.size());
        images += png;
    }
    out.write(header);
    out.write(images);
    return out.error() == QFileDevice::NoError ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool ico = argc == 5 && qstrcmp(argv[1], "--ico") == 0;
    if (argc != 3 && !ico) {
        std::fprintf(stderr,
                     "usage: embed_icon INPUT.png OUTPUT.cpp\n"
                     "       embed_icon --ico INPUT.png INPUT.svg OUTPUT.ico\n");
        return 2;
    }
    const char *input = argv[ico ? 2 : 1];
    const char *output = argv[ico ? 4 : 2];
    const QImage image
            = QImage(QString::fromLocal8Bit(input)).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() != 48 || image.height() != 48) {
        std::fprintf(stderr, "embed_icon: %s is not a 48 x 48 image\n", input);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(output));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "embed_icon: cannot write %s\n", output);
        return 1;
    }
    if (ico) {
        QSvgRenderer drawing(QString::fromLocal8Bit(argv[3]));
        if (!drawing.isValid()) {
            std::fprintf(stderr, "embed_icon: %s is not an SVG drawing\n", argv[3]);
            return 1;
        }
        return writeIco(image, drawing, out);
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
