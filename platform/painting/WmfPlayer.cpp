#include "platform/painting/WmfPlayer.h"

#include "platform/base/TextCodec.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/PackedDib.h"
#include "platform/picture/PictureFailure.h"
#include "platform/painting/WmfBudget.h"
#include "platform/painting/WmfObjects.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>
#include <functional>
#include <new>
#include <optional>
#include <queue>
#include <variant>

namespace platform {
namespace {

enum Function : std::uint16_t {
    saveDc = 0x001E,
    setBkMode = 0x0102,
    setPolyFillMode = 0x0106,
    restoreDc = 0x0127,
    selectObject = 0x012D,
    setTextAlign = 0x012E,
    deleteObject = 0x01F0,
    setBkColor = 0x0201,
    setTextColor = 0x0209,
    setWindowOrg = 0x020B,
    setWindowExt = 0x020C,
    lineTo = 0x0213,
    moveTo = 0x0214,
    createPenIndirect = 0x02FA,
    createFontIndirect = 0x02FB,
    createBrushIndirect = 0x02FC,
    polygon = 0x0324,
    polyline = 0x0325,
    intersectClipRect = 0x0416,
    ellipse = 0x0418,
    rectangle = 0x041B,
    textOut = 0x0521,
    polyPolygon = 0x0538,
    roundRect = 0x061C,
    patBlt = 0x061D,
    arc = 0x0817,
    pie = 0x081A,
    chord = 0x0830,
    dibBitBlt = 0x0940,
    extTextOut = 0x0A32,
    dibStretchBlt = 0x0B41,
    setDibToDev = 0x0D33,
    stretchDib = 0x0F43,
    // Objects that take a slot but that this player does not draw with.
    createPalette = 0x00F7,
    createPatternBrush = 0x01F9,
    dibCreatePatternBrush = 0x0142,
    createRegion = 0x06FF,
};

constexpr std::uint16_t textAlignUpdateCp = 1;
constexpr std::uint16_t textAlignHorizontal = 6;
constexpr std::uint16_t textAlignRight = 2;
constexpr std::uint16_t textAlignCentre = 6;
constexpr std::uint16_t textAlignVertical = 24;
constexpr std::uint16_t textAlignBottom = 8;
constexpr std::uint16_t textAlignBaseline = 24;
constexpr std::uint16_t extTextOpaque = 2;
constexpr std::uint16_t extTextClipped = 4;
constexpr std::uint32_t ropBlackness = 0x00000042;
constexpr std::uint32_t ropWhiteness = 0x00FF0062;
// Text whose glyphs would be thinner than this on the device shows nothing.
constexpr double thinnestGlyphPixels = 1;
// Glyphs whose em square the window mapping stretches more than this, or shears to less than half its area, are
// filled as outlines: Qt's glyph cache copies from nothing for glyphs squeezed to slivers.
constexpr double mostStretchedGlyph = 2;

struct Unused {};
using WmfObject = std::variant<QPen, QBrush, WmfFont, Unused>;

// What the old device context held while a metafile played.
struct DrawingState {
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    WmfFont font;
    QColor textColour{Qt::black};
    QColor backColour{Qt::white};
    bool opaqueBackground = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    std::uint16_t textAlign = 0;
    QPointF position;
    QPointF windowOrigin;
    QSizeF windowExtent;
};

// Keeps the painter's state for a scope, also when a record fails in it.
class PainterStateKept {
public:
    explicit PainterStateKept(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~PainterStateKept() { painter_.restore(); }
    PainterStateKept(const PainterStateKept&) = delete;
    PainterStateKept& operator=(const PainterStateKept&) = delete;

private:
    QPainter& painter_;
};

QRectF rectFrom(int left, int top, int right, int bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

class Player {
public:
    Player(const Metafile& metafile, QPainter& painter, const QRect& visible, QSize size)
        : metafile_(metafile), painter_(painter), visible_(visible), size_(size),
          budget_(QRectF(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height())))
    {
        state_.pen.setCosmetic(true);
        state_.windowOrigin = QPointF(metafile.frame.left, metafile.frame.top);
        state_.windowExtent = QSizeF(metafile.frame.width, metafile.frame.height);
        applyState();
    }

    void play()
    {
        for (const WmfRecord& record : metafile_.records) {
            ByteReader parameters(record.parameters, PictureKind::Metafile);
            playRecord(record.function, parameters);
        }
    }

    // A metafile may leave states saved, or fail with states saved; the painter must not keep them.
    ~Player()
    {
        for (; !saved_.empty(); saved_.pop_back())
            painter_.restore();
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

private:
    void playRecord(std::uint16_t function, ByteReader& in)
    {
        switch (function) {
        case saveDc:
            budget_.saveState(saved_.size());
            saved_.push_back(state_);
            painter_.save();
            break;
        case restoreDc: restore(in.i16()); break;
        case setBkMode: state_.opaqueBackground = in.u16() == 2; break;
        case setPolyFillMode: state_.fillRule = in.u16() == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case setTextAlign: state_.textAlign = in.u16(); break;
        case setBkColor: state_.backColour = colourOfColorRef(in.u32()); break;
        case setTextColor: state_.textColour = colourOfColorRef(in.u32()); break;
        case setWindowOrg: {
            const int y = in.i16();
            state_.windowOrigin = QPointF(in.i16(), y);
            applyState();
            break;
        }
        case setWindowExt: {
            const int y = in.i16();
            state_.windowExtent = QSizeF(in.i16(), y);
            applyState();
            break;
        }
        case moveTo: state_.position = point(in); break;
        case lineTo: drawLineTo(point(in)); break;
        case createPenIndirect: create(penFromRecord(in)); break;
        case createBrushIndirect: create(brushFromRecord(in)); break;
        case createFontIndirect: create(fontFromRecord(in)); break;
        case createPalette:
        case createPatternBrush:
        case dibCreatePatternBrush:
        case createRegion: create(Unused{}); break;
        case selectObject: select(in.u16()); break;
        case deleteObject: remove(in.u16()); break;
        case rectangle: {
            const QRectF r = box(in);
            drawing(r);
            painter_.drawRect(r);
            break;
        }
        case roundRect: drawRoundRect(in); break;
        case ellipse: {
            const QRectF r = box(in);
            drawing(r);
            painter_.drawEllipse(r);
            break;
        }
        case arc:
        case pie:
        case chord: drawArc(function, in); break;
        case polygon: drawPolygon(points(in, in.i16())); break;
        case polyline: drawPolyline(points(in, in.i16())); break;
        case polyPolygon: drawPolyPolygon(in); break;
        case intersectClipRect: {
            const QRectF r = box(in);
            budget_.check(onDevice(r));
            painter_.setClipRect(r, Qt::IntersectClip);
            break;
        }
        case textOut: drawTextOut(in); break;
        case extTextOut: drawExtTextOut(in); break;
        case patBlt: {
            const std::uint32_t rop = in.u32();
            fillForRop(rop, sizedBox(in));
            break;
        }
        case dibBitBlt: drawDibBitBlt(in); break;
        case dibStretchBlt: drawDibStretchBlt(in); break;
        case stretchDib: drawStretchDib(in); break;
        case setDibToDev: drawSetDibToDev(in); break;
        default: break;
        }
    }

    // Logical units to the picture's pixels, then to the visible part's.
    void applyState()
    {
        const QSizeF extent = state_.windowExtent;
        if (extent.width() != 0 && extent.height() != 0) {
            const double sx = size_.width() / extent.width();
            const double sy = size_.height() / extent.height();
            const QTransform toPicture(sx, 0, 0, sy, -state_.windowOrigin.x() * sx, -state_.windowOrigin.y() * sy);
            painter_.setWorldTransform(toPicture * QTransform::fromTranslate(-visible_.x(), -visible_.y()));
        }
        painter_.setPen(state_.pen);
        painter_.setBrush(state_.brush);
        painter_.setBackground(state_.backColour);
        painter_.setBackgroundMode(state_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    }

    void restore(int which)
    {
        // Negative: that many levels back; positive: the level of that number.
        const std::size_t levels = which < 0 ? static_cast<std::size_t>(-which)
                                   : static_cast<std::size_t>(which) <= saved_.size()
                                       ? saved_.size() - static_cast<std::size_t>(which) + 1
                                       : 0;
        for (std::size_t i = 0; i < levels && !saved_.empty(); ++i) {
            state_ = saved_.back();
            saved_.pop_back();
            painter_.restore();
        }
        applyState();
    }

    // A new object takes the lowest free slot, as the old system's table
    // gave them out; slots past the table's end are all free.
    void create(WmfObject object)
    {
        if (!freedSlots_.empty()) {
            objects_[freedSlots_.top()] = std::move(object);
            freedSlots_.pop();
            return;
        }
        budget_.createObject(objects_.size());
        objects_.push_back(std::move(object));
    }

    void select(std::uint16_t index)
    {
        if (index >= objects_.size() || !objects_[index])
            return; // a stock object of the old system, or one already gone
        if (const auto* pen = std::get_if<QPen>(&*objects_[index]))
            state_.pen = *pen;
        else if (const auto* brush = std::get_if<QBrush>(&*objects_[index]))
            state_.brush = *brush;
        else if (const auto* font = std::get_if<WmfFont>(&*objects_[index]))
            state_.font = *font;
        applyState();
    }

    void remove(std::uint16_t index)
    {
        if (index >= objects_.size() || !objects_[index])
            return;
        objects_[index].reset();
        freedSlots_.push(index);
    }

    // Logical bounds on the device, and with the pen's width around them.
    QRectF onDevice(const QRectF& bounds) const { return painter_.worldTransform().mapRect(bounds); }
    QRectF strokedOnDevice(const QRectF& bounds) const
    {
        const QRectF device = onDevice(bounds);
        const QTransform& m = painter_.worldTransform();
        const double scale = std::max(std::abs(m.m11()) + std::abs(m.m21()), std::abs(m.m12()) + std::abs(m.m22()));
        const QPen& pen = state_.pen;
        const double half = (pen.isCosmetic() ? std::max(1.0, pen.widthF()) : pen.widthF() * scale) / 2 + 1;
        return device.adjusted(-half, -half, half, half);
    }

    // Every drawing is checked and charged before it reaches the painter.
    void drawing(const QRectF& logicalBounds, std::int64_t items = 0)
    {
        budget_.draw(strokedOnDevice(logicalBounds), items);
    }

    void drawLineTo(QPointF to)
    {
        drawing(QRectF(state_.position, to).normalized());
        painter_.drawLine(state_.position, to);
        state_.position = to;
    }

    void drawRoundRect(ByteReader& in)
    {
        const int h = in.i16();
        const int w = in.i16();
        const QRectF bounds = box(in);
        drawing(bounds);
        painter_.drawRoundedRect(bounds, w / 2.0, h / 2.0);
    }

    void drawPolygon(const QPolygonF& polygon)
    {
        drawing(polygon.boundingRect(), polygon.size());
        painter_.drawPolygon(polygon, state_.fillRule);
    }

    void drawPolyline(const QPolygonF& polygon)
    {
        drawing(polygon.boundingRect(), polygon.size());
        painter_.drawPolyline(polygon);
    }

    static QPointF point(ByteReader& in)
    {
        const int y = in.i16();
        return QPointF(in.i16(), y);
    }

    // Parameters stored bottom, right, top, left.
    static QRectF box(ByteReader& in)
    {
        const int bottom = in.i16();
        const int right = in.i16();
        const int top = in.i16();
        const int left = in.i16();
        return rectFrom(left, top, right, bottom);
    }

    // Parameters stored height, width, y, x.
    static QRectF sizedBox(ByteReader& in)
    {
        const int height = in.i16();
        const int width = in.i16();
        const int y = in.i16();
        const int x = in.i16();
        return rectFrom(x, y, x + width, y + height);
    }

    static QPolygonF points(ByteReader& in, int count)
    {
        if (count < 0)
            in.fail();
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i) {
            const int x = in.i16();
            polygon.append(QPointF(x, in.i16()));
        }
        return polygon;
    }

    void drawPolyPolygon(ByteReader& in)
    {
        const int count = in.u16();
        std::vector<int> sizes;
        for (int i = 0; i < count; ++i)
            sizes.push_back(in.u16());
        QPainterPath path;
        path.setFillRule(state_.fillRule);
        std::int64_t allPoints = 0;
        for (const int size : sizes) {
            path.addPolygon(points(in, size));
            allPoints += size;
        }
        path.closeSubpath();
        drawing(path.boundingRect(), allPoints);
        painter_.drawPath(path);
    }

    void drawArc(std::uint16_t function, ByteReader& in)
    {
        const QPointF end = point(in);
        const QPointF start = point(in);
        const QRectF bounds = box(in);
        const QPointF centre = bounds.center();
        const auto angleOf = [centre](QPointF p) {
            return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180 / std::numbers::pi;
        };
        const double from = angleOf(start);
        double span = angleOf(end) - from;
        if (span <= 0)
            span += 360;
        const int qtFrom = static_cast<int>(std::lround(from * 16));
        const int qtSpan = static_cast<int>(std::lround(span * 16));
        drawing(bounds);
        if (function == arc)
            painter_.drawArc(bounds, qtFrom, qtSpan);
        else if (function == pie)
            painter_.drawPie(bounds, qtFrom, qtSpan);
        else
            painter_.drawChord(bounds, qtFrom, qtSpan);
    }

    QString decodeText(Bytes bytes) const
    {
        const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (state_.font.symbolCharset)
            return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
        // The old system's code page for text in its own files.
        return QString::fromStdString(utf8FromCp1250(raw));
    }

    void drawText(QPointF at, const QString& text, bool updatesPosition)
    {
        const std::uint16_t align = state_.textAlign;
        if ((align & textAlignUpdateCp) != 0 && updatesPosition)
            at = state_.position;
        const QFontMetricsF metrics(state_.font.font);
        const double width = metrics.horizontalAdvance(text);
        QPointF offset;
        if ((align & textAlignHorizontal) == textAlignCentre)
            offset.setX(-width / 2);
        else if ((align & textAlignHorizontal) == textAlignRight)
            offset.setX(-width);
        if ((align & textAlignVertical) == textAlignBaseline)
            offset.setY(0);
        else if ((align & textAlignVertical) == textAlignBottom)
            offset.setY(-metrics.descent());
        else
            offset.setY(metrics.ascent());
        const PainterStateKept kept(painter_);
        painter_.translate(at);
        painter_.rotate(-state_.font.angleDegrees);
        painter_.setFont(state_.font.font);
        const QRectF cell(offset.x(), offset.y() - metrics.ascent(), width, metrics.height());
        budget_.draw(onDevice(cell), text.size());
        if (state_.opaqueBackground)
            painter_.fillRect(cell, state_.backColour);
        drawGlyphs(offset, text);
        if ((align & textAlignUpdateCp) != 0 && updatesPosition)
            state_.position = at + QPointF(width, 0);
    }

    // Draws the text's glyphs by how the painter's mapping shapes the font's em square on the device. A window that
    // squeezes one axis to nearly nothing (an extent of -1 against one of -25710) leaves slivers.
    void drawGlyphs(QPointF at, const QString& text)
    {
        const QTransform& m = painter_.worldTransform();
        // The size the font resolves to: a font left at its default has a point size only.
        const double size = QFontInfo(state_.font.font).pixelSize();
        const double across = std::hypot(m.m11(), m.m12()) * size;
        const double down = std::hypot(m.m21(), m.m22()) * size;
        const double area = std::abs(m.determinant()) * size * size;
        const double longest = std::max(across, down);
        if (!(area / longest >= thinnestGlyphPixels))
            return;
        if (longest <= mostStretchedGlyph * std::min(across, down) && 2 * area >= across * down) {
            painter_.setPen(state_.textColour);
            painter_.drawText(at, text);
            return;
        }
        QPainterPath outlines;
        outlines.addText(at, state_.font.font, text);
        painter_.fillPath(outlines, state_.textColour);
    }

    void drawTextOut(ByteReader& in)
    {
        const int length = in.i16();
        if (length < 0)
            in.fail();
        const Bytes text = in.take(static_cast<std::size_t>(length));
        in.skip(static_cast<std::size_t>(length % 2));
        const QPointF at = point(in);
        drawText(at, decodeText(text), true);
    }

    void drawExtTextOut(ByteReader& in)
    {
        const QPointF at = point(in);
        const int length = in.i16();
        const std::uint16_t options = in.u16();
        std::optional<QRectF> bounds;
        if ((options & (extTextOpaque | extTextClipped)) != 0) {
            const int left = in.i16();
            const int top = in.i16();
            const int right = in.i16();
            const int bottom = in.i16();
            bounds = rectFrom(left, top, right, bottom);
        }
        if (length < 0)
            in.fail();
        const QString text = decodeText(in.take(static_cast<std::size_t>(length)));
        if (bounds)
            budget_.draw(onDevice(*bounds));
        const PainterStateKept kept(painter_);
        if (bounds && (options & extTextOpaque) != 0)
            painter_.fillRect(*bounds, state_.backColour);
        if (bounds && (options & extTextClipped) != 0)
            painter_.setClipRect(*bounds, Qt::IntersectClip);
        drawText(at, text, true);
    }

    void fillForRop(std::uint32_t rop, const QRectF& target)
    {
        budget_.draw(onDevice(target));
        if (rop == ropBlackness)
            painter_.fillRect(target, Qt::black);
        else if (rop == ropWhiteness)
            painter_.fillRect(target, Qt::white);
        else
            painter_.fillRect(target, state_.brush);
    }

    // A packed bitmap (header, colour table, pixels) at the end of a record.
    QImage packedDib(ByteReader& in)
    {
        MemorySource bytes(in.take(in.remaining()));
        const DibImage image = readPackedDib(bytes, 0, bytes.size(), PictureKind::Metafile).image;
        budget_.decodeBitmap(image.width, image.height);
        QImage decoded(image.width, image.height, QImage::Format_RGB32);
        if (decoded.isNull())
            failInvalid(PictureKind::Metafile);
        const PixelTarget target{reinterpret_cast<std::uint32_t*>(decoded.bits()), decoded.bytesPerLine() / 4};
        if (decodeDibWindow(image, bytes, {0, 0, image.width, image.height}, target, PictureKind::Metafile) ==
            Opacity::Transparent)
            decoded.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        return decoded;
    }

    void drawDib(ByteReader& in, const QRectF& target, const QRectF& source, std::uint32_t rop)
    {
        if (in.remaining() == 0) {
            fillForRop(rop, target);
            return;
        }
        const QImage image = packedDib(in);
        // Qt reads outside the image for a source that is empty or not inside it: only the part of the source the
        // image holds is drawn, onto the matching part of the target.
        const QRectF shown = source.normalized().intersected(QRectF(image.rect()));
        if (shown.isEmpty() || target.isEmpty())
            return;
        const double sx = target.width() / source.width();
        const double sy = target.height() / source.height();
        const QRectF part(target.x() + (shown.x() - source.x()) * sx, target.y() + (shown.y() - source.y()) * sy,
                          shown.width() * sx, shown.height() * sy);
        budget_.draw(onDevice(part.normalized()));
        painter_.drawImage(part, image, shown);
    }

    // Without a bitmap these two records fill with the brush, and carry an unused word before the target.
    static constexpr std::size_t bitBltWithoutBitmap = 14;
    static constexpr std::size_t stretchBltWithoutBitmap = 18;

    void drawDibBitBlt(ByteReader& in)
    {
        const std::uint32_t rop = in.u32();
        const bool withoutBitmap = in.remaining() == bitBltWithoutBitmap;
        const QPointF source = point(in);
        if (withoutBitmap)
            in.skip(2);
        const QRectF target = sizedBox(in);
        drawDib(in, target, QRectF(source, target.size()), rop);
    }

    void drawDibStretchBlt(ByteReader& in)
    {
        const std::uint32_t rop = in.u32();
        const bool withoutBitmap = in.remaining() == stretchBltWithoutBitmap;
        const QRectF source = sizedBox(in);
        if (withoutBitmap)
            in.skip(2);
        const QRectF target = sizedBox(in);
        drawDib(in, target, source, rop);
    }

    void drawStretchDib(ByteReader& in)
    {
        const std::uint32_t rop = in.u32();
        in.skip(2); // colour usage: tables of RGB entries are all this player reads
        const QRectF source = sizedBox(in);
        const QRectF target = sizedBox(in);
        drawDib(in, target, source, rop);
    }

    void drawSetDibToDev(ByteReader& in)
    {
        in.skip(6); // colour usage, scan count and first scan: the whole bitmap is drawn
        const QPointF source = point(in);
        const QRectF target = sizedBox(in);
        drawDib(in, target, QRectF(source, target.size()), 0);
    }

    const Metafile& metafile_;
    QPainter& painter_;
    QRect visible_;
    QSize size_;
    DrawingState state_;
    std::vector<DrawingState> saved_;
    std::vector<std::optional<WmfObject>> objects_;
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freedSlots_;
    WmfBudget budget_;
};

} // namespace

void playMetafile(const Metafile& metafile, QPainter& painter, const QRect& visible, QSize size)
{
    Player(metafile, painter, visible, size.isEmpty() ? QSize(metafile.pixelWidth, metafile.pixelHeight) : size).play();
}

QImage drawMetafilePart(const Metafile& metafile, const QRect& visible, QSize size)
{
    QImage image;
    if (!visible.isEmpty()) {
        image = QImage(visible.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            throw std::bad_alloc();
        image.fill(Qt::transparent);
    }
    QImage nothingShows(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(visible.isEmpty() ? &nothingShows : &image);
    painter.setRenderHint(QPainter::Antialiasing);
    playMetafile(metafile, painter, visible, size);
    painter.end();
    return image;
}

} // namespace platform
