#pragma once

#include "render/transientdrawing.h"

#include <QImage>
#include <QWidget>
#include <functional>

// The image control on the "Messbild" tab. It has the size of the whole
// display bitmap, but holds and paints only the part the scroll area shows:
// whatever else comes into view is asked for anew. Transient drawing
// (rubber-band lines, label previews) lies over what it shows until the
// next picture.
class ImageControl : public QWidget {
    Q_OBJECT

public:
    // Draws the given part of the display bitmap and shows it with
    // showRegion(); it must not throw.
    using RegionSource = std::function<void(const QRect& area)>;

    explicit ImageControl(QWidget* parent = nullptr);

    void setRegionSource(RegionSource source) { m_source = std::move(source); }
    // A new picture of this size: the transient drawing is gone, and what
    // the control holds is drawn anew when painted.
    void startPicture(QSize displaySize);
    // Shows pixels of the display bitmap whose top-left stands at origin.
    // The memory stays the caller's, shared until the next call; pixels of
    // a part asked for by the control are copied into what it holds.
    void showRegion(const QImage& pixels, QPoint origin);
    // A whole picture at once (it is shared, not copied): a picture of its
    // own, shown until the next startPicture().
    void showWholePicture(const QImage& picture);

    bool hasPicture() const { return !m_displaySize.isEmpty(); }
    QSize displaySize() const { return m_displaySize; }
    // The part of the control the scroll area shows, in display coordinates.
    QRect visibleArea() const;
    // The drawing that lies over what the control shows; the control's own
    // until one is given, which must outlive the control.
    void setTransientDrawing(mensorix::TransientDrawing* drawing);

    // The whole picture as the control shows it, with the transient drawing:
    // drawn for the asking, so only for small pictures (tests, checks).
    QImage picture();

signals:
    // Positions in display coordinates; presses and releases of the left
    // button only.
    void pressed(QPoint position);
    void moved(QPoint position);
    void released(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect heldArea() const { return QRect(m_origin, m_pixels.size()); }
    void requestRegion(const QRect& area);
    // Holds the area, keeping what is already held of it.
    void holdArea(const QRect& area);

    RegionSource m_source;
    QSize m_displaySize;
    QImage m_pixels;
    QPoint m_origin;
    // The held pixels are the control's own memory, not the caller's; the
    // spare is own memory too, kept for the next scroll step.
    bool m_ownsPixels = false;
    QImage m_spare;
    // Parts missing from the held area are being asked for.
    bool m_assembling = false;
    // A whole picture handed over as it is, not drawn region by region.
    bool m_holdsWholePicture = false;
    bool m_painting = false;
    mensorix::TransientDrawing m_ownTransient;
    mensorix::TransientDrawing* m_transient = &m_ownTransient;
};
