/*
 * Draws one row of a folder list by hand instead of leaving it to the style. The row comes from
 * the option (rectangle, state, font, palette) and from the index, which holds depth, picture and
 * name. Painting goes from left to right over an optional highlight, with the focus frame last so
 * that nothing covers it. Both methods share the header's spacing constants.
 */
#include "platform/widgets/FolderLineDelegate.h"

#include "platform/widgets/FolderPictures.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace platform {

FolderLineDelegate::FolderLineDelegate(QObject* parent) : ItemHeightDelegate(parent) {}

QSize FolderLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = ItemHeightDelegate::sizeHint(option, index);
    // Height stays with the base class; the width is fixed at 2 + 16 + 3 = 21 pixels, whatever the
    // name's length or depth.
    size.setWidth(margin + folderPictureWidth + gap);
    return size;
}

void FolderLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    QPalette::ColorGroup group = QPalette::Disabled;
    if (option.state & QStyle::State_Enabled)
        group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;

    painter->save();
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

    const QRect& row = option.rect;
    // At depth 2 in a row starting at 0, the picture goes to 2 + 2 * 8 = 18 and the text to 18 +
    // 16 + 3 = 37. A missing depth reads as 0.
    const int left = row.left() + margin + index.data(depthRole).toInt() * indent;
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!picture.isNull())
        painter->drawPixmap(left, row.top() + (row.height() - picture.height()) / 2, picture);

    const QRect textArea(left + folderPictureWidth + gap, row.top(), row.right() - left - folderPictureWidth - gap,
                         row.height());
    // Deep indents in a narrow list can leave no room, and then the name is skipped.
    if (textArea.width() > 0) {
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const QString text =
            option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textArea.width());
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}

} // namespace platform
