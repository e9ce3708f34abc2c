#pragma once

#include <QLabel>

// A label of the status bar: a text longer than its room ends in "…" and shows
// whole as its tool tip, and the label never asks for more width than an
// ellipsis, so that no text widens the window. text() is the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // What the label shows of its text in its width now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
