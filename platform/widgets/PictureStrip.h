#pragma once

#include "platform/painting/ScreenPicture.h"

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ReplyChannel;
class TileLoad;

// One picture for the strip: the file as a listing found it, and its drive-letter name (its kind).
struct StripPicture {
    std::filesystem::path hostFile;
    std::string fileName;
};

// A row of small pictures: the first few files of a folder, each decoded on the worker by the program's own
// readers, fitted to a tile and shown as it comes. A file that fails leaves its tile empty; nothing is reported.
class PictureStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int tileCount = 6;
    static constexpr int tileSide = 80;
    static constexpr int tileGap = 6;

    explicit PictureStrip(QWidget* parent = nullptr);
    // The loads under way are cancelled.
    ~PictureStrip() override;

    // Shows the first tileCount pictures; the loads of the set before are cancelled, and none of them lands after
    // this call. An empty list leaves the strip empty.
    void setPictures(const std::vector<StripPicture>& pictures);

    // Where tile `index` lies in the strip.
    static QRect tileRect(int index);
    // Whether the tile shows a picture (not while it loads, nor after a failure).
    bool showsPicture(int index) const;
    // Whether every tile of the current set has come back.
    bool settled() const { return waiting_ == 0; }

    QSize sizeHint() const override;

signals:
    // Every tile of the current set has come back, a picture or empty.
    void picturesShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loaded(int index, std::uint64_t set, std::optional<ScreenPicture> picture);

    std::shared_ptr<ReplyChannel> reply_;
    // Counts the calls of setPictures: a reply of an earlier set is dropped.
    std::uint64_t set_ = 0;
    std::vector<std::shared_ptr<TileLoad>> loads_;
    std::vector<std::optional<ScreenPicture>> tiles_;
    int waiting_ = 0;
};

} // namespace platform
