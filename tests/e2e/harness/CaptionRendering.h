#pragma once

#include <QGuiApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// The bottom-left corner of a screen of one colour as the saver's caption should show a text there, drawn here with
// Qt's painter in the credit's style: the letters white at 6 px from the left, their black shadow 3 px right and down,
// the shadow's bottom 6 px above the screen's. Brings a Qt application of its own (offscreen) where there is none.
class CaptionRendering {
public:
    CaptionRendering();
    ~CaptionRendering();
    CaptionRendering(const CaptionRendering&) = delete;
    CaptionRendering& operator=(const CaptionRendering&) = delete;

    // The corner's pixels (0xRRGGBB, rows top first) over the ground colour; an empty text is the ground alone.
    std::vector<std::uint32_t> corner(const std::string& text, std::uint32_t ground, int width, int height) const;

private:
    std::vector<std::string> arguments_{"screensa_e2e", "-platform", "offscreen"};
    int argc_ = 3;
    std::vector<char*> argv_;
    std::unique_ptr<QGuiApplication> application_;
};

// How many pixels of two equally sized corners differ by more than `tolerance` in a channel.
int differingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance);

} // namespace e2e
