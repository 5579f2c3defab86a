#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::Label;

QSize fitted(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// A label sized to its text measures it when the text comes, shown or not;
// an empty one not shown yet is measured when it is first shown.
TEST(Label, AutosizedLabelFitsItsTextAtOnceAndAnEmptyOneWhenFirstShown)
{
    QWidget window;
    window.resize(200, 100);
    window.setFont(platform::designFont(11));
    Label named(&window), empty(&window);
    empty.resize(37, 5); // any size but the fitted one
    for (Label* label : {&named, &empty})
        label->setAutoSize(true);
    named.setText(QStringLiteral("c:\\&obrazky"));
    EXPECT_EQ(named.size(), fitted(window.font(), QStringLiteral("c:\\obrazky"))) << "hidden, with a text";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(empty.size(), fitted(window.font(), QString())) << "empty, once shown";

    const QFont larger = platform::designFont(15);
    empty.setFont(larger);
    EXPECT_EQ(empty.size(), fitted(larger, QString())) << "a new font, once shown";
    named.setText(QString());
    EXPECT_EQ(named.size(), fitted(window.font(), QString())) << "emptied, once shown";
}

} // namespace
