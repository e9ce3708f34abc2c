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

    void setPicture(const QImage& picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }
    // For transient drawing; call update() with the touched area afterwards.
    QImage& canvas() { return m_picture; }

signals:
    // Positions in display coordinates; every button counts alike.
    void pressed(QPoint position);
    void moved(QPoint position);
    void released(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};
