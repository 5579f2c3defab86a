/*
 * Draws the expected caption with Qt into an image in memory and compares pixel lists, so a test
 * can hold a screen's corner against it. Qt needs an application object before fonts work, so a
 * CaptionRendering must exist while corners are drawn. Both sides use 0xRRGGBB, rows from the top,
 * which makes the lists comparable item by item.
 */
#include "tests/e2e/harness/CaptionRendering.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace e2e {
namespace {

constexpr int margin = 6;
constexpr int shadow = 3;

} // namespace

CaptionRendering::CaptionRendering()
{
    // Qt allows one application object per process, so an existing one is used.
    if (QGuiApplication::instance() != nullptr)
        return;
    // Qt keeps referring to argc_ and argv_, whose pointers lead into arguments_. These members
    // are declared before application_ and so outlive it.
    for (std::string& argument : arguments_)
        argv_.push_back(argument.data());
    argv_.push_back(nullptr);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_.data());
}

CaptionRendering::~CaptionRendering() = default;

std::vector<std::uint32_t> CaptionRendering::corner(const std::string& text, std::uint32_t ground, int width,
                                                    int height) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(ground));
    {
        // The saver's font: Arial (Liberation Sans here), bold, 15 pixels high.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(15);
        font.setBold(true);
        QPainter painter(&image);
        painter.setFont(font);
        const QString shown = QString::fromStdString(text);
        const QFontMetrics metrics(font);
        // With a height of 40 and a font 17 high, the letters start at row 14; the shadow takes
        // rows 17 to 33, leaving 6 below.
        const QRect letters(margin, height - margin - shadow - metrics.height(), width, metrics.height());
        // The shadow comes first so that the white letters cover it where they overlap.
        painter.setPen(Qt::black);
        painter.drawText(letters.translated(shadow, shadow), Qt::AlignLeft | Qt::AlignTop, shown);
        painter.setPen(Qt::white);
        painter.drawText(letters, Qt::AlignLeft | Qt::AlignTop, shown);
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
    return pixels;
}

int differingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance)
{
    // Lists of unequal size count as wholly different.
    if (a.size() != b.size())
        return static_cast<int>(std::max(a.size(), b.size()));
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift <= 16; shift += 8) {
            const int difference =
                std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
            // A pixel counts once however many channels stray. At tolerance 8, 0x4088B0 still
            // matches 0x4080B0, but 0x4089B0 does not.
            if (difference > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

} // namespace e2e
