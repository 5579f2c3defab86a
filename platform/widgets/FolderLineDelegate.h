#pragma once

#include "platform/widgets/ItemHeightDelegate.h"

namespace platform {

// Draws a folder list's line: indented by its depth, its picture, then its name, cut with "..." when the list is
// too narrow. A highlighted line is filled across the list's width.
class FolderLineDelegate : public ItemHeightDelegate {
    Q_OBJECT

public:
    // The item data the delegate reads besides the text and the picture (Qt::DecorationRole, a QPixmap).
    static constexpr int depthRole = Qt::UserRole + 1;
    static constexpr int margin = 2;
    static constexpr int indent = 8;
    static constexpr int gap = 3;

    explicit FolderLineDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // No wider than the picture: a line takes the list's width, and a long name is cut rather than scrolled to.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace platform
