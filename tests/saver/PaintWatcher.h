#pragma once

#include <QObject>
#include <QRegion>
#include <QWidget>

#include <initializer_list>
#include <map>

// Gathers the regions that some widgets are asked to paint.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(std::initializer_list<QWidget*> widgets);

    // What the widget was asked to paint since the last clear(), in its own coordinates.
    QRegion painted(QWidget* widget) const;
    bool paints(QWidget* widget) const { return painted_.contains(widget); }
    bool anyPaints() const { return !painted_.empty(); }
    void clear() { painted_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<QWidget*, QRegion> painted_;
};
