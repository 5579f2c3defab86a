#pragma once

class QWidget;

namespace testing_support {

// Expects the window to ask for none of the border icons: system menu,
// close, minimise, maximise.
void expectNoBorderIcons(const QWidget& window);

} // namespace testing_support
