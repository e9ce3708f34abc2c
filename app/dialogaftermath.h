#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Watches the windows of the application: when a dialog or message box
// closes, the pop-ups it left open (a file name's completion list shown when
// the dialog was done) close with it instead of staying over the picture, and
// the picture is painted anew where they lay.
class DialogAftermath : public QObject {
    Q_OBJECT

public:
    // picture: the control painted anew; the filter goes with parent.
    DialogAftermath(QWidget* picture, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_picture;
};
