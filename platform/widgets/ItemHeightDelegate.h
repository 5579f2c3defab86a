#pragma once

#include <QStyledItemDelegate>

namespace platform {

// Gives every item of a list box one height, as the old list boxes had it; 0 leaves the height to the font.
class ItemHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ItemHeightDelegate(QObject* parent = nullptr);

    int itemHeight() const { return height_; }
    void setItemHeight(int height);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int height_ = 0;
};

} // namespace platform
