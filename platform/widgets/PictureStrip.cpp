/*
 * Decodes the first files of a list on the worker and paints each result centred in its own tile
 * of a row. setPictures cancels the old loads, raises the set number and posts one TileLoad per
 * tile; a load sends its picture, or nothing on failure, through the shared ReplyChannel to loaded
 * on the GUI thread. Tiles, set number and waiting count are touched on the GUI thread alone, so
 * they need no lock.
 */
#include "platform/widgets/PictureStrip.h"

#include "platform/base/Worker.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ReplyChannel.h"

#include <QPaintEvent>
#include <QPainter>

#include <functional>

namespace platform {

// One tile's decode on the worker; its outcome goes back to the strip unless cancelled first.
class TileLoad : public Worker::Job {
public:
    using Done = std::function<void(std::optional<ScreenPicture>)>;

    TileLoad(StripPicture picture, std::shared_ptr<ReplyChannel> reply, Done done)
        : picture_(std::move(picture)), reply_(std::move(reply)), done_(std::move(done))
    {}

    void run() override
    {
        if (cancelled())
            return;
        std::optional<ScreenPicture> decoded;
        try {
            // The cancel flag goes in by address, so a cancel made while the file is being opened
            // can still be seen there.
            const OpenedPicture opened(picture_.hostFile, picture_.fileName, &cancelled());
            decoded = opened.decode({PictureStrip::tileSide, PictureStrip::tileSide}, PictureFit::FitToScreen);
        } catch (...) {
            // Any failure leaves the tile empty: the strip only shows what would show.
        }
        // A load cancelled during the decode posts nothing; a cancel after this check is caught by
        // the set number in loaded or by the closed channel.
        if (cancelled())
            return;
        reply_->post([done = done_, decoded = std::move(decoded)] { done(decoded); });
    }

private:
    StripPicture picture_;
    std::shared_ptr<ReplyChannel> reply_;
    Done done_;
};

PictureStrip::PictureStrip(QWidget* parent) : QWidget(parent), reply_(ReplyChannel::to(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

PictureStrip::~PictureStrip()
{
    // Closed before the cancels: done holds a bare pointer to the strip, and a load already past
    // its last check could still post.
    reply_->close();
    for (const auto& load : loads_)
        load->cancel();
}

void PictureStrip::setPictures(const std::vector<StripPicture>& pictures)
{
    for (const auto& load : loads_)
        load->cancel();
    loads_.clear();
    ++set_;
    const std::size_t count = std::min<std::size_t>(pictures.size(), tileCount);
    tiles_.assign(count, std::nullopt);
    // Replies are queued to this thread, so none can count this down before setPictures has
    // returned.
    waiting_ = static_cast<int>(count);
    for (std::size_t index = 0; index < count; ++index) {
        auto load = std::make_shared<TileLoad>(pictures[index], reply_,
                                               [this, index = static_cast<int>(index), set = set_](auto picture) {
                                                   loaded(index, set, std::move(picture));
                                               });
        try {
            Application::current().worker().post(load);
        } catch (const std::system_error&) {
            // No thread to be had: the tiles stay empty.
            tiles_.clear();
            waiting_ = 0;
            break;
        }
        loads_.push_back(std::move(load));
    }
    update();
    if (waiting_ == 0)
        emit picturesShown();
}

void PictureStrip::loaded(int index, std::uint64_t set, std::optional<ScreenPicture> picture)
{
    // A reply posted just before its set was superseded.
    if (set != set_)
        return;
    tiles_[static_cast<std::size_t>(index)] = std::move(picture);
    update(tileRect(index));
    if (--waiting_ == 0) {
        loads_.clear();
        emit picturesShown();
    }
}

QRect PictureStrip::tileRect(int index) { return {index * (tileSide + tileGap), 0, tileSide, tileSide}; }

bool PictureStrip::showsPicture(int index) const
{
    // A short list leaves fewer entries than tiles, while paintEvent asks for all six.
    return index >= 0 && static_cast<std::size_t>(index) < tiles_.size() &&
           tiles_[static_cast<std::size_t>(index)].has_value();
}

QSize PictureStrip::sizeHint() const { return {tileCount * tileSide + (tileCount - 1) * tileGap, tileSide}; }

void PictureStrip::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (int index = 0; index < tileCount; ++index) {
        const QRect tile = tileRect(index);
        if (!tile.intersects(event->rect()))
            continue;
        painter.fillRect(tile, palette().color(QPalette::Mid));
        if (!showsPicture(index))
            continue;
        // Centred as the saver centres it; a picture larger than the tile (an icon or metafile keeps its
        // size) shows its middle.
        const ScreenPicture& picture = *tiles_[static_cast<std::size_t>(index)];
        // A picture 60 wide starts 10 pixels inside the tile; one 100 wide starts 10 pixels before
        // it, and the clip cuts both sides.
        const QPoint origin =
            tile.topLeft() + QPoint((tileSide - picture.size.width()) / 2, (tileSide - picture.size.height()) / 2);
        // Without the restore below, the clip would stay and cut off the background of the next
        // tile.
        painter.save();
        painter.setClipRect(tile);
        painter.drawImage(origin + picture.visible.topLeft(), picture.image);
        painter.restore();
    }
}

} // namespace platform
