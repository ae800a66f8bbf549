// Draws the program's title picture and icons into a folder:
//   title.bmp      the About box picture, 277 x 244, 24-bit
//   title@2x.png   the same drawn at twice the size, for screens scaled by 2
//   zav-<N>.png    the application icon at the sizes a desktop uses
//   zav-<N>.bmp    the window icon's sizes again, as 32-bit BMPs with transparency, which the
//                  program reads with Qt's built-in BMP reader and so never loads a PNG decoder
// Usage: zav_draw_artwork OUTPUT_DIR
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdio>

namespace {

const QColor Ink(0x1f, 0x3a, 0x5f);
const QColor Accent(0xe0, 0x7a, 0x1f);
const QColor Paper(0xfb, 0xf8, 0xf0);
const QColor GridLine(0x9a, 0xab, 0xc4);

constexpr std::array<int, 9> FirstMagicSquare{2, 7, 6, 9, 5, 1, 4, 3, 8};

QFont Font(const char* family, int pixelSize, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A 3 x 3 grid of numbers with its centre cell picked out.
void DrawMagicSquare(QPainter& p, QRectF area, bool withNumbers)
{
    const qreal cell = area.width() / 3;
    for (int k = 0; k < 9; ++k) {
        const QRectF box(area.left() + (k % 3) * cell, area.top() + (k / 3) * cell, cell, cell);
        p.setPen(QPen(Ink, std::max<qreal>(1, cell / 16)));
        p.setBrush(k == 4 ? Accent : Paper);
        p.drawRect(box);
        if (withNumbers) {
            p.setPen(k == 4 ? Paper : Ink);
            p.setFont(Font("DejaVu Sans", static_cast<int>(cell * 0.6), true));
            p.drawText(box, Qt::AlignCenter, QString::number(FirstMagicSquare[k]));
        }
    }
}

QImage TitlePicture(int scale)
{
    QImage image(277 * scale, 244 * scale, QImage::Format_RGB888);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 244);
    sky.setColorAt(0, QColor(0xe8, 0xee, 0xf7));
    sky.setColorAt(1, QColor(0xc9, 0xd6, 0xea));
    p.fillRect(QRect(0, 0, 277, 244), sky);

    // The cryptarithm, laid out as an addition on paper, with its solution beside it.
    const QRectF sheet(12, 12, 150, 120);
    p.setPen(QPen(GridLine, 1));
    p.setBrush(Paper);
    p.drawRoundedRect(sheet, 6, 6);
    p.setFont(Font("DejaVu Sans Mono", 20, true));
    p.setPen(Ink);
    const QRectF column(sheet.left() + 10, sheet.top() + 8, sheet.width() - 24, 28);
    p.drawText(column, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("SEND"));
    p.drawText(column.translated(0, 28), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("MORE"));
    p.drawText(column.translated(0, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("+"));
    p.drawLine(QPointF(column.left(), column.top() + 60), QPointF(column.right(), column.top() + 60));
    p.setPen(Accent);
    p.drawText(column.translated(0, 66), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("MONEY"));

    p.setPen(Ink);
    p.setFont(Font("DejaVu Sans Mono", 13, false));
    const QRectF solution(172, 20, 96, 100);
    p.drawText(solution, Qt::AlignRight | Qt::AlignTop, QStringLiteral(" 9567\n+1085\n10652"));

    // The first magic square, every line adding up to 15.
    DrawMagicSquare(p, QRectF(20, 144, 78, 78), true);
    p.setPen(Ink);
    p.setFont(Font("DejaVu Sans", 14, true));
    p.drawText(QRectF(110, 150, 150, 66), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Σ = 15\nlignes, colonnes\net diagonales"));
    return image;
}

QImage Icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal margin = size / 16.0;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRoundedRect(tile, size / 6.0, size / 6.0);
    const qreal inset = size / 6.0;
    DrawMagicSquare(p, tile.adjusted(inset, inset, -inset, -inset), size >= 48);
    return image;
}

// Qt writes BMPs without transparency, so the icons are written here: a BITMAPV4HEADER
// with BI_BITFIELDS masks for blue, green, red and alpha, rows from the bottom up.
bool SaveBmpWithAlpha(const QImage& picture, const QString& path)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    constexpr quint32 FileHeaderSize = 14;
    constexpr quint32 InfoHeaderSize = 108;
    const quint32 pixelBytes = quint32(image.width()) * quint32(image.height()) * 4;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << FileHeaderSize + InfoHeaderSize + pixelBytes << quint32(0) << FileHeaderSize + InfoHeaderSize;
    out << InfoHeaderSize << qint32(image.width()) << qint32(image.height()) << quint16(1) << quint16(32);
    out << quint32(3) /* BI_BITFIELDS */ << pixelBytes << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    out << quint32(0x00ff0000) << quint32(0x0000ff00) << quint32(0x000000ff) << quint32(0xff000000);
    out << quint32(0x73524742); // 'sRGB'
    for (int unused = 0; unused < 12; ++unused) { // end points and gamma, unused with sRGB
        out << quint32(0);
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << quint32(row[x]); // ARGB32 as a little-endian word is B, G, R, A
        }
    }
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: zav_draw_artwork OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool saved = TitlePicture(1).save(out.filePath(QStringLiteral("title.bmp")), "BMP");
    saved = TitlePicture(2).save(out.filePath(QStringLiteral("title@2x.png")), "PNG") && saved;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        saved = Icon(size).save(out.filePath(QStringLiteral("zav-%1.png").arg(size)), "PNG") && saved;
    }
    for (int size : {16, 32, 48}) {
        saved = SaveBmpWithAlpha(Icon(size), out.filePath(QStringLiteral("zav-%1.bmp").arg(size))) && saved;
    }
    return saved ? 0 : 1;
}
