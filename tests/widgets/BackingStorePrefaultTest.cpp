#include "platform/widgets/BackingStorePrefault.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class Striped : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGreen);
        painter.fillRect(QRect(0, 0, width(), height() / 2), Qt::magenta);
    }
};

QImage storeImage(QWidget& window)
{
    auto* image = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
    return image ? image->copy() : QImage();
}

// Filling the memory in makes the store at the window's size and leaves what
// it holds as it was.
TEST(BackingStorePrefault, FillsTheStoreInWithoutChangingWhatItHolds)
{
    Striped window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    const QImage painted = storeImage(window);
    ASSERT_EQ(painted.pixelColor(10, 10), QColor(Qt::magenta));
    {
        platform::BackingStorePrefault prefault;
        prefault.start(window);
        prefault.start(window); // waits for the first; the last ends with the object
    }
    EXPECT_EQ(window.backingStore()->size(), window.size());
    EXPECT_EQ(storeImage(window), painted);

    // A window not painted yet gets its store now, at its size.
    Striped fresh;
    fresh.resize(640, 480);
    fresh.show();
    platform::BackingStorePrefault prefault;
    prefault.start(fresh);
    EXPECT_EQ(fresh.backingStore()->size(), QSize(640, 480));
    EXPECT_FALSE(storeImage(fresh).isNull());
}

} // namespace
