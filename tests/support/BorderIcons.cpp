/*
 * Tests the window's Qt flags one hint at a time, so each unwanted icon gives a failure of its own
 * and the check goes on.
 */
#include "tests/support/BorderIcons.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

void expectNoBorderIcons(const QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    for (const auto hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                            Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(flags & hint) << "no border icons";
}

} // namespace testing_support
