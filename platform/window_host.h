// window_host: the Qt widget behind a child window_t.
//
// A scroll area: its frame is the window's border, its scroll bars are the
// window's scroll bars, and its viewport is the client area. It forwards the
// viewport's paint, resize, mouse and leave events and the user's moves of
// the bars to the owning window_t, and never scrolls anything itself: the
// owner decides what a bar's position shows. Internal to the window layer.
#pragma once

#include <QAbstractScrollArea>

#include "platform/window.h"

namespace Platform {

class window_host : public QAbstractScrollArea, public host_link {
public:
    window_host(window_t* owner, QWidget* parent);
    ~window_host() override;

    void release_owner() override { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void bar_moved(scroll_bar bar, int pos);

    window_t* owner_;
};

}  // namespace Platform
