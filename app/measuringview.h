#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class ImageControl;
class QScrollArea;

// The tab "Messen" (`TabSheet1`): the image control `Image1` in its scroll
// area `scroller`. It keeps a point in place while the zoom changes, scrolls
// an area into view and reports the pointer's gestures and Ctrl+wheel zooms;
// what they do is the window's, and the picture is drawn by the core.
class MeasuringView : public QWidget {
    Q_OBJECT

public:
    explicit MeasuringView(QWidget* parent = nullptr);

    ImageControl* image() const { return m_image; }
    QScrollArea* scroller() const { return m_scroller; }

    // Scrolls the display area into view, unless it is shown whole.
    void ensureVisible(const QRect& area);
    // The picture takes the size of a new zoom with the viewport point kept
    // under the pointer.
    void zoomKeeping(QPoint inViewport, int zoomBefore, int zoomAfter, QSize pictureSize);

signals:
    void pressed(QPoint at);
    void moved(QPoint at);
    void released(QPoint at);
    // Ctrl with the wheel over the picture: zoom in or out round the pointer.
    void wheelZoom(QPoint inViewport, bool in);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* m_scroller = nullptr;
    ImageControl* m_image = nullptr;
};
