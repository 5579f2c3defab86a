/*
 * Overrides only the height of the styled size hint and keeps its width; a negative height is
 * stored as 0, which returns rows to their natural height.
 */
#include "platform/widgets/ItemHeightDelegate.h"

#include <algorithm>

namespace platform {

ItemHeightDelegate::ItemHeightDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ItemHeightDelegate::setItemHeight(int height) { height_ = std::max(0, height); }

QSize ItemHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (height_ > 0)
        size.setHeight(height_);
    return size;
}

} // namespace platform
