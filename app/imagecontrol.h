#pragma once

#include <QImage>
#include <QWidget>

// The image control on the "Messbild" tab: shows its own copy of the display
// bitmap and sizes itself to it. Transient drawing (rubber-band lines, label
// previews) goes onto this copy only and is gone with the next picture.
class ImageControl : public QWidget {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);

    // Shows the picture; it stays shared with the caller until takeOwnCopy().
    void setPicture(const QImage& picture);
    // Copies the shown picture into the control's own buffer, which is reused
    // from picture to picture, so that transient drawing never has to copy a
    // whole picture while the pointer moves.
    void takeOwnCopy();
    bool hasPicture() const { return !picture().isNull(); }
    const QImage& picture() const { return m_showsOwn ? m_own : m_handedOver; }
    // For transient drawing; call update() with the touched area afterwards.
    QImage& canvas();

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
    QImage m_handedOver;
    QImage m_own;
    bool m_showsOwn = false;
};
