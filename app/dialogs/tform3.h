#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Beschriftung eingeben": a free text label placed on the image. Not modal;
// the main window stays usable beside it. What the label needs from the
// picture and the font, the dialog asks for by its signals.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    // Brings the dialog to the front with the label's position fields.
    void showAt(const QString& left, const QString& top);
    // The answer to bottomLeftRequested.
    void setLabelTop(const QString& top);

signals:
    // OK with a position of whole numbers; the dialog is hidden.
    void labelAccepted(const QString& left, const QString& top, const QString& text);
    // "Schriftart festlegen".
    void fontRequested();
    // "links unten": the left field is reset; the top that ends the text's last
    // line above the picture's lower edge comes back through setLabelTop.
    void bottomLeftRequested(const QString& text);

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Button1Click();

private:
    QPlainTextEdit* RichEdit1 = nullptr;
    QLineEdit* abstandlinks = nullptr;
    QLineEdit* abstandoben = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* Button1 = nullptr;
};
