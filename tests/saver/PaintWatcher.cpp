/*
 * Collects paint events through an event filter, adding up the regions for each widget. The filter
 * returns false, so the events still reach the widgets and painting goes on as usual.
 */
#include "tests/saver/PaintWatcher.h"

#include <QPaintEvent>

PaintWatcher::PaintWatcher(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->installEventFilter(this);
}

QRegion PaintWatcher::painted(QWidget* widget) const
{
    const auto found = painted_.find(widget);
    return found == painted_.end() ? QRegion() : found->second;
}

bool PaintWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        painted_[static_cast<QWidget*>(watched)] += static_cast<QPaintEvent*>(event)->region();
    return false;
}
