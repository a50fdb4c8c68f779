#pragma once

#include <QSize>
#include <QWidget>

// The windows' designed sizes are outer sizes: title bar and borders included. The window system
// reports a window's frame only once the window is shown; until then a window takes the whole
// size for its own area, and corrects it the next time it is placed (every window is placed again
// when it gets the focus).

namespace corvane {

// The size of `window`'s own area that makes its frame `outer` in size.
inline QSize InsideFrame(const QWidget& window, QSize outer) {
    return outer - (window.frameGeometry().size() - window.geometry().size());
}

}  // namespace corvane
